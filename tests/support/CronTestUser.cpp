/*
 * Makes a throw-away system user for cron tests through the test-users.sh script, and hands out
 * its crontab and a scheduler bound to it. The constructor sweeps leftover users first, then adds
 * the user with a temporary home. Any failure sets FSkipReason and leaves FName empty, so the
 * destructor removes only a user that was added. Crontab, SetCrontab and Scheduler act on FName,
 * so callers check SkipReason first.
 */
#include "support/CronTestUser.h"

#include "support/ProcessRunner.h"

#include "tasks/CronTaskScheduler.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <unistd.h>

namespace quillmar::test {

namespace {

TProcessResult TestUsers(const QStringList& arguments)
{
    return RunProgram(QStringLiteral("sh"), QStringList{QStringLiteral(QUILLMAR_SERVICE_SCRIPTS_DIR "/test-users.sh")} + arguments);
}

}  // namespace

TCronTestUser::TCronTestUser()
{
    if (geteuid() != 0) {
        FSkipReason = "needs root to create a throw-away crontab user";
        return;
    }
    TestUsers({QStringLiteral("sweep")});
    FHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillmar-cron-XXXXXX"));
    // The 24 random bits become six lowercase hex digits, zero-padded, so low bits of 0xABC give
    // qmcron000abc.
    const QString name = QStringLiteral("qmcron%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    // After the name and this process's pid come useradd-style options: -M with -d sets the
    // temporary folder as home without creating one, and -s sets /bin/sh as the shell.
    if (TestUsers({QStringLiteral("add"), name, QString::number(getpid()), QStringLiteral("-M"), QStringLiteral("-d"),
                   FHome->path(), QStringLiteral("-s"), QStringLiteral("/bin/sh")})
            .ExitCode != 0) {
        FSkipReason = "useradd failed";
        return;
    }
    FName = name;
    QDir(FHome->path()).mkdir(QStringLiteral("records"));
    // Keeps the existing mode and adds read and search rights for others, so processes not running
    // as the user can still enter the home.
    QFile::setPermissions(FHome->path(), QFile::permissions(FHome->path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The chown is recursive, so it also covers the records folder made just above.
    GiveHomeToUser();
}

TCronTestUser::~TCronTestUser()
{
    if (!FName.isEmpty())
        TestUsers({QStringLiteral("remove"), FName});
}

QString TCronTestUser::HomePath(const QString& name) const
{
    return FHome->filePath(name);
}

void TCronTestUser::GiveHomeToUser() const
{
    RunProgram(QStringLiteral("chown"), {QStringLiteral("-R"), FName, FHome->path()});
}

QString TCronTestUser::Crontab() const
{
    return RunProgram(QStringLiteral("crontab"), {QStringLiteral("-u"), FName, QStringLiteral("-l")}).StandardOutput;
}

bool TCronTestUser::SetCrontab(const QString& text) const
{
    return RunProgram(QStringLiteral("crontab"), {QStringLiteral("-u"), FName, QStringLiteral("-")}, text.toUtf8()).ExitCode == 0;
}

std::unique_ptr<TCronTaskScheduler> TCronTestUser::Scheduler() const
{
    return std::make_unique<TCronTaskScheduler>(FName, HomePath(QStringLiteral("records")));
}

}  // namespace quillmar::test
