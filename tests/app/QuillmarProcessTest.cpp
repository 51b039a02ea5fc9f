#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

struct ProcessResult {
    int exitCode = -1;
    QString out;
};

// Runs the real program with a home of its own, so nothing it writes
// reaches the user's folders and the test can look at what it left.
class QuillmarProcessTest : public ::testing::Test {
protected:
    ProcessResult Run(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("HOME"), home.Path());
        env.insert(S("XDG_DATA_HOME"), home.FilePath(S("data")));
        env.insert(S("XDG_CONFIG_HOME"), home.FilePath(S("config")));
        env.remove(S("DISPLAY"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.Path());
        process.start(S(QUILLMAR_BINARY), args);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput())};
    }

    quillmar::test::TempDir home;
};

}  // namespace

TEST_F(QuillmarProcessTest, HelpAndVersionAnswerOnStandardOutput)
{
    for (const char* flag : {"--help", "-h"}) {
        const ProcessResult result = Run({S(flag)});
        EXPECT_EQ(result.exitCode, 0) << flag;
        EXPECT_TRUE(result.out.contains(S("session=<file.jif|file.jin>"))) << flag;
        EXPECT_TRUE(result.out.contains(S("Exit codes:"))) << flag;
    }
    const ProcessResult version = Run({S("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, S("quillmar %1\n").arg(S(QUILLMAR_VERSION)));
}

TEST_F(QuillmarProcessTest, UnattendedRunLogsToTheRunLogAndFailsWithCode1)
{
    const QString log = home.FilePath(S("my run.log"));
    const ProcessResult result = Run({S("LOGFILE=") + log, S("session=missing.jif")});
    EXPECT_EQ(result.exitCode, 1);
    const QString text = QString::fromUtf8(home.ReadFile(S("my run.log")));
    // The logon comes first, and a missing session has no TargetDB section.
    EXPECT_TRUE(text.endsWith(S("] [error]\tCan not logon Target DB, no cmd params, no ini values.\r\n"))) << text.toStdString();
    // No window, so no exception log and not even its folder.
    EXPECT_FALSE(QDir(home.FilePath(S("data/quillmar"))).exists());
}

TEST_F(QuillmarProcessTest, AnyParameterSelectsUnattendedModeAndWithoutLogfileNothingIsWritten)
{
    const ProcessResult result = Run({S("whatever")});
    EXPECT_EQ(result.exitCode, 1);  // nothing to do
    EXPECT_TRUE(result.out.isEmpty());
    const QStringList left = QDir(home.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(S(", ")).toStdString();
}

TEST_F(QuillmarProcessTest, WithoutParametersTheWindowModeOpensItsExceptionLogFolder)
{
    const ProcessResult result = Run({});
    // No desktop window is built yet: the usage stands in for it.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith(S("Usage: quillmar")));
    EXPECT_TRUE(QDir(home.FilePath(S("data/quillmar"))).exists());
}
