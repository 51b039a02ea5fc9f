#pragma once

#include <QString>

#include <functional>

namespace quillmar::ui {

// Runs work that may block (a crontab command, a task start) on a worker
// thread while the windows keep painting; user input waits meanwhile.
// Returns the message of the error the work raised, empty when it ended
// well.
QString RunOffThread(const std::function<void()>& work);

}  // namespace quillmar::ui
