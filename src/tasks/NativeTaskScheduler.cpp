/*
 * Chooses the scheduler when compiling: the Windows one under Q_OS_WIN, elsewhere a cron scheduler
 * of the current user's crontab.
 */
#include "tasks/NativeTaskScheduler.h"

#ifdef Q_OS_WIN
#include "tasks/WinTaskScheduler.h"
#else
#include "tasks/CronTaskScheduler.h"
#endif

namespace quillmar {

std::unique_ptr<TTaskScheduler> CreateNativeTaskScheduler()
{
#ifdef Q_OS_WIN
    return std::make_unique<TWinTaskScheduler>();
#else
    return std::make_unique<TCronTaskScheduler>();
#endif
}

}  // namespace quillmar
