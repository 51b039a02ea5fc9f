#include "support/CronTestUser.h"

#include "tasks/CronTaskScheduler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <unistd.h>

namespace quillmar::test {

namespace {

struct TRun {
    int ExitCode = -1;
    QString Output;
};

TRun Run(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

TRun TestUsers(const QStringList& arguments)
{
    return Run(QStringLiteral("sh"), QStringList{QStringLiteral(QUILLMAR_SERVICE_SCRIPTS_DIR "/test-users.sh")} + arguments);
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
    const QString name = QStringLiteral("qmcron%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    if (TestUsers({QStringLiteral("add"), name, QString::number(getpid()), QStringLiteral("-M"), QStringLiteral("-d"),
                   FHome->path(), QStringLiteral("-s"), QStringLiteral("/bin/sh")})
            .ExitCode != 0) {
        FSkipReason = "useradd failed";
        return;
    }
    FName = name;
    QDir(FHome->path()).mkdir(QStringLiteral("records"));
    QFile::setPermissions(FHome->path(), QFile::permissions(FHome->path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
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
    Run(QStringLiteral("chown"), {QStringLiteral("-R"), FName, FHome->path()});
}

QString TCronTestUser::Crontab() const
{
    return Run(QStringLiteral("crontab"), {QStringLiteral("-u"), FName, QStringLiteral("-l")}).Output;
}

bool TCronTestUser::SetCrontab(const QString& text) const
{
    return Run(QStringLiteral("crontab"), {QStringLiteral("-u"), FName, QStringLiteral("-")}, text.toUtf8()).ExitCode == 0;
}

std::unique_ptr<TCronTaskScheduler> TCronTestUser::Scheduler() const
{
    return std::make_unique<TCronTaskScheduler>(FName, HomePath(QStringLiteral("records")));
}

}  // namespace quillmar::test
