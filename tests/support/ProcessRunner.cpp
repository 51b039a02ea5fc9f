#include "support/ProcessRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quillmar::test {

std::unique_ptr<QProcess> StartQuillmar(const TempDir& home, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.Path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.FilePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.FilePath(QStringLiteral("config")));
    env.remove(QStringLiteral("DISPLAY"));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(home.Path());
    process->start(QStringLiteral(QUILLMAR_BINARY), args);
    return process;
}

TProcessResult RunQuillmar(const TempDir& home, const QStringList& args)
{
    const std::unique_ptr<QProcess> process = StartQuillmar(home, args);
    if (!process->waitForFinished(60000)) {
        process->kill();
        process->waitForFinished();
        return {};
    }
    return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
            QString::fromLocal8Bit(process->readAllStandardOutput())};
}

}  // namespace quillmar::test
