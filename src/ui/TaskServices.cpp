/*
 * Holds two replaceable hooks, a scheduler maker and a file opener, each a function-local static
 * created on first use. An empty hook falls back to the native scheduler or to the desktop's
 * default handler for the file.
 */
#include "ui/TaskServices.h"

#include "tasks/NativeTaskScheduler.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillmar::ui {

namespace {

TTaskSchedulerMaker& SchedulerMaker()
{
    static TTaskSchedulerMaker maker;
    return maker;
}

TFileOpener& LauncherOpener()
{
    static TFileOpener opener;
    return opener;
}

}  // namespace

std::unique_ptr<TTaskScheduler> NewTaskScheduler()
{
    return SchedulerMaker() ? SchedulerMaker()() : CreateNativeTaskScheduler();
}

void SetTaskSchedulerMaker(TTaskSchedulerMaker maker)
{
    // Setting an empty function brings the native scheduler back.
    SchedulerMaker() = std::move(maker);
}

void OpenLauncher(const QString& fileName)
{
    if (LauncherOpener())
        LauncherOpener()(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void SetLauncherOpener(TFileOpener opener)
{
    LauncherOpener() = std::move(opener);
}

}  // namespace quillmar::ui
