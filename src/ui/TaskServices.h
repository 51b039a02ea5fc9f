#pragma once

#include "tasks/TaskScheduler.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillmar::ui {

// What the batch file and task windows reach outside the program: the
// system's task scheduler and the desktop's text editor. Tests put
// stand-ins in place (a throw-away user's crontab, a recorder instead of
// an editor).
using TTaskSchedulerMaker = std::function<std::unique_ptr<TTaskScheduler>()>;
using TFileOpener = std::function<void(const QString& fileName)>;

// A scheduler of the system's service: the maker set, else the native one.
std::unique_ptr<TTaskScheduler> NewTaskScheduler();
void SetTaskSchedulerMaker(TTaskSchedulerMaker maker);

// Opens a new launcher in the desktop's editor for text files.
void OpenLauncher(const QString& fileName);
void SetLauncherOpener(TFileOpener opener);

}  // namespace quillmar::ui
