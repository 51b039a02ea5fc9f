#include "support/QtPrinting.h"
#include "support/ProcessRunner.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using quillmar::test::S;

class QuillmarProcessTest : public ::testing::Test {
protected:
    quillmar::test::TProcessResult Run(const QStringList& args) { return quillmar::test::RunQuillmar(home, args); }

    quillmar::test::TempDir home;
};

}  // namespace

TEST_F(QuillmarProcessTest, HelpAndVersionAnswerOnStandardOutput)
{
    for (const char* flag : {"--help", "-h"}) {
        const quillmar::test::TProcessResult result = Run({S(flag)});
        EXPECT_EQ(result.ExitCode, 0) << flag;
        EXPECT_TRUE(result.StandardOutput.contains(S("session=<file.jif|file.jin>"))) << flag;
        EXPECT_TRUE(result.StandardOutput.contains(S("Exit codes:"))) << flag;
        // The logon without a password in the process list.
        EXPECT_TRUE(result.StandardOutput.contains(S("password_file=<file>"))) << flag;
        EXPECT_TRUE(result.StandardOutput.contains(S("QUILLMAR_PASSWORD"))) << flag;
    }
    const quillmar::test::TProcessResult version = Run({S("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.StandardOutput, S("quillmar %1\n").arg(S(QUILLMAR_VERSION)));
}

TEST_F(QuillmarProcessTest, UnattendedRunLogsToTheRunLogAndFailsWithCode1)
{
    const QString log = home.FilePath(S("my run.log"));
    const quillmar::test::TProcessResult result = Run({S("LOGFILE=") + log, S("session=missing.jif")});
    EXPECT_EQ(result.ExitCode, 1);
    const QString text = QString::fromUtf8(home.ReadFile(S("my run.log")));
    // The logon comes first, and a missing session has no TargetDB section.
    EXPECT_TRUE(text.endsWith(S("] [error]\tCan not logon Target DB, no cmd params, no ini values.\r\n"))) << text.toStdString();
    // No window, so no exception log and not even its folder.
    EXPECT_FALSE(QDir(home.FilePath(S("data/Quillmar"))).exists());
}

TEST_F(QuillmarProcessTest, AnyParameterSelectsUnattendedModeAndWithoutLogfileNothingIsWritten)
{
    const quillmar::test::TProcessResult result = Run({S("whatever")});
    EXPECT_EQ(result.ExitCode, 1);  // nothing to do
    EXPECT_TRUE(result.StandardOutput.isEmpty());
    const QStringList left = QDir(home.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(S(", ")).toStdString();
}

TEST_F(QuillmarProcessTest, WithoutParametersAndWithoutADisplayTheWindowModeSaysSoAndEndsWith1)
{
    const quillmar::test::TProcessResult result = Run({});
    EXPECT_EQ(result.ExitCode, 1);
#if QUILLMAR_WITH_DESKTOP
    EXPECT_TRUE(result.StandardOutput.isEmpty()) << result.StandardOutput.toStdString();
    EXPECT_TRUE(result.StandardError.contains(S("there is no display to open the window on")))
        << result.StandardError.toStdString();
#else
    // A build without the desktop program says how to run unattended.
    EXPECT_TRUE(result.StandardOutput.startsWith(S("Usage: quillmar")));
#endif
    // The window mode opened its exception log before it looked for the
    // display: one folder for all the program's files, whatever the
    // executable is called ("quillmar" here).
    EXPECT_TRUE(QDir(home.FilePath(S("data/Quillmar"))).exists());
    EXPECT_FALSE(QDir(home.FilePath(S("data/quillmar"))).exists());
}
