#pragma once

#include "tasks/TaskScheduler.h"

#include <memory>

namespace quillmar {

// The scheduler of the system the program runs on: the Windows Task
// Scheduler on Windows, the current user's crontab elsewhere.
std::unique_ptr<TTaskScheduler> CreateNativeTaskScheduler();

}  // namespace quillmar
