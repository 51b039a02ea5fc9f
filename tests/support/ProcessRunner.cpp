/*
 * Runs external programs for tests: RunProgram runs system tools with the given standard input,
 * and StartQuillmar and RunQuillmar run the program under test inside a throw-away home. Both
 * runners wait only up to a time limit and kill a program that overruns it. When waiting fails,
 * they return a default TProcessResult with exit code -1.
 */
#include "support/ProcessRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quillmar::test {

std::unique_ptr<QProcess> StartQuillmar(const TempDir& home, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.Path());
    // Data and config folders lie inside home, so paths that Qt resolves through XDG stay in the
    // test's folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.FilePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.FilePath(QStringLiteral("config")));
    // No display: the program must never open a window under test.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(home.Path());
    process->start(QStringLiteral(QUILLMAR_BINARY), args);
    return process;
}

TProcessResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return {};
    // Closing the write channel after the input sends end-of-file, so a program that reads to the
    // end, such as crontab -, stops waiting.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash gives -1 whatever exit code QProcess reports.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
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
            QString::fromLocal8Bit(process->readAllStandardOutput()),
            QString::fromLocal8Bit(process->readAllStandardError())};
}

}  // namespace quillmar::test
