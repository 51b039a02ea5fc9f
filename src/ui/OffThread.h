#pragma once

#include <QString>

#include <functional>

class QThreadPool;

namespace quillmar::ui {

// What the windows do with the user's input while work runs off their thread.
enum class TUserInput {
    // It waits, under the wait cursor: the work is short and nothing may change meanwhile.
    Held,
    // It is handled: the work is long and the window offers a way to stop it.
    Handled,
};

// Runs work that may block (a crontab command, a task start, an import) on a
// worker thread while the windows keep painting, and returns when it has
// ended. The work gets a thread of its own, or queues on `thread` behind
// what was started there before when it must never overlap that. Returns
// the message of the error the work raised, empty when it ended well.
QString RunOffThread(const std::function<void()>& work, TUserInput input = TUserInput::Held,
                     QThreadPool* thread = nullptr);

}  // namespace quillmar::ui
