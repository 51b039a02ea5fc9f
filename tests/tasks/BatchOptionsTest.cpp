/*
 * Tests the batch-launcher feature. Options are filled in and `Check` validates them in a fixed
 * order. `CreateFile` then writes the target logon into the session file's TargetDB section and
 * writes a launcher that only names the program, the session and the log. `LauncherLine` and
 * `LauncherText` shape that launcher as a cmd batch line or a POSIX shell script. `MaskPassword`
 * and the panel texts keep the password out of shown text. The shell launcher is run through a
 * real process to prove that its quoting holds.
 */
#include "connection/CryptUtil.h"
#include "connection/OracleDBLogonOption.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "tasks/BatchOptions.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Builds an Oracle logon in OCI mode. An empty argument leaves that field empty, which `Check`
// reports by field name; for example, an empty password gives "Please enter Password.".
TOracleDBLogonOption OracleLogon(const char* user, const char* password, const char* database)
{
    TOracleDBLogonOption logon;
    logon.Username = S(user);
    logon.Password = S(password);
    logon.Database = S(database);
    logon.Protocol = TOracleDBLogonOption::OciConnect;
    logon.Mode = S("normal");
    return logon;
}

// One row of the parameterized `Check` test. `sourceValid` only matters when `hasSource` is true,
// because otherwise SourceDB stays null and no source is checked.
struct CheckCase {
    const char* name;
    bool sourceValid;  // with a source connection: is it complete
    bool hasSource;
    bool targetValid;
    const char* sessionFile;
    const char* logFile;
    const char* batchFile;
    const char* expected;  // empty: passes
};

class BatchCheckTest : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

// The first failure wins: the source connection, the target connection,
// then the three names in order; names are taken as typed.
TEST_P(BatchCheckTest, StopsAtTheFirstFailure)
{
    const CheckCase& c = GetParam();
    // An invalid source differs from a complete one only by its missing password, so it fails on
    // Password. An invalid target has every field empty, so it fails first on Username.
    TOracleDBLogonOption source = OracleLogon("src", c.sourceValid ? "pw" : "", "SRC");
    TOracleDBLogonOption target = c.targetValid ? OracleLogon("scott", "tiger", "ORCL") : OracleLogon("", "", "");
    TLogonBatchOptions options;
    // A null SourceDB skips the source check, as the TargetBeforeNames row relies on.
    options.SourceDB = c.hasSource ? &source : nullptr;
    options.TargetDB = &target;
    options.SessionFile = S(c.sessionFile);
    options.LogFile = S(c.logFile);
    options.BatchFile = S(c.batchFile);
    const bool passed = options.Check();
    // A pass must coincide with an empty expected text. For example, the LogFile row has a session
    // name but no log name, so it must fail with exactly the log-file message.
    EXPECT_EQ(passed, S(c.expected).isEmpty());
    EXPECT_EQ(passed ? QString() : options.ErrorMessage, S(c.expected));
}

// Each row's name becomes the test name. The BlanksAreNames row shows that a single blank counts
// as a given name, since names are not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCheckTest,
    ::testing::Values(CheckCase{"SourceBeforeTarget", false, true, false, "", "", "", "Please enter Password."},
                      CheckCase{"TargetBeforeNames", true, false, false, "", "", "", "Please enter Username."},
                      CheckCase{"SessionFirstOfAllEmpty", true, false, true, "", "", "", "Please enter sessoin file name."},
                      CheckCase{"LogFile", true, true, true, "a.jif", "", "", "Please enter log file name."},
                      CheckCase{"BatchFile", true, false, true, "a.jif", "a.log", "", "Please enter batch file name."},
                      CheckCase{"BlanksAreNames", true, false, true, " ", " ", " ", ""},
                      CheckCase{"Complete", true, true, true, "a.jif", "a.log", "a.sh", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LauncherLineTest, BatchLineIsTheProgramTwoBlanksAndTheQuotedFiles)
{
    // The batch form is: the quoted program, two blanks, the keyword with its quoted session, then
    // logfile with its quoted log path.
    EXPECT_EQ(LauncherLine(TLauncherKind::Bat, S("C:\\Apps\\Quillmar.exe"), S("session"), S("D:\\jobs\\orders.jif"),
                           S("D:\\jobs\\orders.log")),
              S("\"C:\\Apps\\Quillmar.exe\"  session=\"D:\\jobs\\orders.jif\" logfile=\"D:\\jobs\\orders.log\""));
    // cmd expands %NAME% even inside double quotes.
    EXPECT_EQ(LauncherLine(TLauncherKind::Bat, S("C:\\100%\\q.exe"), S("task"), S("D:\\my jobs\\%TEMP%.jif"), S("x.log")),
              S("\"C:\\100%%\\q.exe\"  task=\"D:\\my jobs\\%%TEMP%%.jif\" logfile=\"x.log\""));
    // The batch text only adds CRLF to the line, with no header line.
    EXPECT_EQ(LauncherText(TLauncherKind::Bat, S("line")), S("line\r\n"));
}

TEST(LauncherLineTest, ShellLineQuotesEveryPathAsOneWord)
{
    // The shell form wraps each path in single quotes and turns an embedded quote into '\''
    // (close, escaped quote, reopen), so it's becomes 'it'\''s'.
    EXPECT_EQ(LauncherLine(TLauncherKind::Sh, S("/opt/quillmar"), S("session"), S("/jobs/my orders.jif"), S("/jobs/it's.log")),
              S("'/opt/quillmar'  session='/jobs/my orders.jif' logfile='/jobs/it'\\''s.log'"));
    // The shell text puts a #!/bin/sh line before the command and ends with LF.
    EXPECT_EQ(LauncherText(TLauncherKind::Sh, S("line")), S("#!/bin/sh\nline\n"));
}

TEST(MaskPasswordTest, MasksTheFirstPasswordValueOnly)
{
    // Only the first password value is replaced by six asterisks. Empty and unclosed values are
    // masked as well, and the key must match in lower case, so PASSWORD is left as it is. Text
    // without the key is returned unchanged.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {" oracle_username=\"scott\" oracle_password=\"tiger\" oracle_database=\"ORCL\"",
         " oracle_username=\"scott\" oracle_password=\"******\" oracle_database=\"ORCL\""},
        {"password=\"a\" password=\"b\"", "password=\"******\" password=\"b\""},
        {"password=\"\"", "password=\"******\""},
        {"user=\"x\"", "user=\"x\""},
        {"password=\"unclosed", "password=\"******\""},
        {"PASSWORD=\"upper\"", "PASSWORD=\"upper\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskPassword(S(c.text)), S(c.expected)) << c.text;
}

TEST(BatchFileCreatorTest, TheTaskOverrideChangesKeyWordAndLabel)
{
    TOracleDBLogonOption target = OracleLogon("scott", "tiger", "ORCL");
    // Only the exact word task, in any letter case, switches the keyword to task and the label to
    // Task File. A trailing blank or another word falls back to session.
    const struct {
        const char* keyWordOverride;
        const char* keyWord;
        const char* label;
    } cases[] = {{"", "session", "Session File"},
                 {"task", "task", "Task File"},
                 {"TASK", "task", "Task File"},
                 {"task ", "session", "Session File"},
                 {"workspace", "session", "Session File"}};
    for (const auto& c : cases) {
        // The creator hands its source and target pointers to every options object it makes; here
        // the source is null.
        const TLogonBatchFileCreator creator(nullptr, &target, S(c.keyWordOverride));
        const auto options = creator.NewOptions();
        EXPECT_EQ(options->KeyWord, S(c.keyWord)) << c.keyWordOverride;
        EXPECT_EQ(creator.SessionFileLabel(), S(c.label)) << c.keyWordOverride;
        EXPECT_EQ(options->TargetDB, &target);
        EXPECT_EQ(options->SourceDB, nullptr);
    }
}

TEST(BatchFileCreatorTest, ProposesLogAndLauncherBesideTheSession)
{
    TBatchOptions options;
    options.LauncherKind = TLauncherKind::Sh;
    // The session path is kept. The log and launcher take its last suffix away and add .log and
    // the launcher kind's suffix, so the dot in v1.2 is not taken as a suffix.
    ProposeBatchFiles(options, S("/data/v1.2/orders.jif"));
    EXPECT_EQ(options.SessionFile, S("/data/v1.2/orders.jif"));
    EXPECT_EQ(options.LogFile, S("/data/v1.2/orders.log"));
    EXPECT_EQ(options.BatchFile, S("/data/v1.2/orders.sh"));
    options.LauncherKind = TLauncherKind::Bat;
    // A session path without a suffix gets the new suffixes appended: orders becomes orders.log
    // and orders.bat.
    ProposeBatchFiles(options, S("/data/v1.2/orders"));
    EXPECT_EQ(options.LogFile, S("/data/v1.2/orders.log"));
    EXPECT_EQ(options.BatchFile, S("/data/v1.2/orders.bat"));
}

TEST(BatchFileCreatorTest, PanelTextsNameTheKindAndHideThePassword)
{
    TOracleDBLogonOption target = OracleLogon("scott", "tiger", "ORCL");
    // The type text names the database kind and its role. A null source gives an empty text.
    EXPECT_EQ(TargetDBTypeText(&target), S("Oracle (Target DB)"));
    EXPECT_EQ(SourceDBTypeText(&target), S("Oracle (Source DB)"));
    EXPECT_EQ(SourceDBTypeText(nullptr), QString());
    // `DBOptionText` lists the logon as key="value" pairs with the password masked, and returns an
    // empty text for a null logon.
    const QString text = DBOptionText(&target);
    EXPECT_FALSE(text.contains(S("tiger"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("oracle_password=\"******\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("oracle_username=\"scott\""))) << text.toStdString();
    EXPECT_EQ(DBOptionText(nullptr), QString());
}

// Gives each test a temporary folder for sessions, launchers and scripts.
class CreateBatchFileTest : public ::testing::Test {
protected:
    // A stand-in program that writes each argument it gets on a line.
    QString ArgumentPrinter()
    {
        // The script prints each argument on its own line, so the test sees exactly how the shell
        // split the launcher's line. The blank in its name forces the launcher to quote the
        // program path.
        const QString path = dir.WriteFile(S("print args"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    test::TempDir dir;
};

// The launcher carries no logon: the session file's TargetDB section does,
// with the password protected as stored passwords are.
TEST_F(CreateBatchFileTest, StoresTheLogonInTheSessionAndWritesAShellLauncher)
{
    const QString session = dir.WriteFile(S("my orders.jif"), "[Load]\nConvertType=JsonToTable\n");
    // The password holds a dollar sign, blanks and double quotes, which would disturb a launcher
    // line if they appeared in it.
    TOracleDBLogonOption target = OracleLogon("scott", "s3cr$t \"pw\"", "ORCL");
    TLogonBatchOptions options;
    options.TargetDB = &target;
    options.LauncherKind = TLauncherKind::Sh;
    options.Program = ArgumentPrinter();
    options.SessionFile = session;
    // The log name holds a single quote and a command substitution, which stay inert only if the
    // quoting is right.
    options.LogFile = dir.FilePath(S("it's $(touch pwned).log"));
    // The launcher already exists with two lines, and the exact comparison below shows
    // `CreateFile` replaces its content.
    options.BatchFile = dir.WriteFile(S("run.sh"), "old content\nsecond line\n");
    // `Check` must pass before `CreateFile`. SourceDB is null here, so no source is checked or
    // stored.
    ASSERT_TRUE(options.Check()) << options.ErrorMessage.toStdString();
    options.CreateFile();

    // The session file is read back from disk. Its Load section must survive next to the added
    // TargetDB section.
    const TMyIniFile ini(session);
    EXPECT_EQ(ini.ReadString(S("Load"), S("ConvertType"), QString()), S("JsonToTable"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("Username"), QString()), S("scott"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("DBType"), QString()), S("Oracle"));
    EXPECT_TRUE(ini.ReadBool(S("TargetDB"), S("PasswordEncrypted"), false));
    const QString stored = ini.ReadString(S("TargetDB"), S("Password"), QString());
    // The stored password differs from the plain one, yet `UnprotectPassword` restores it, and
    // PasswordEncrypted marks it as protected.
    EXPECT_NE(stored, target.Password);
    EXPECT_EQ(UnprotectPassword(stored), target.Password);
    EXPECT_FALSE(ini.SectionExists(S("SourceDB")));

    const QByteArray launcher = dir.ReadFile(S("run.sh"));
    // The expected launcher is built by hand, with the log name's quote written as '\'' inside the
    // single quotes.
    EXPECT_EQ(launcher, (S("#!/bin/sh\n'") + options.Program + S("'  session='") + session + S("' logfile='")
                         + dir.FilePath(S("it'\\''s $(touch pwned).log")) + S("'\n"))
                            .toUtf8());
    EXPECT_FALSE(launcher.contains("s3cr")) << launcher.toStdString();
    // `CreateFile` sets the owner's execute bit, so the launcher can be started directly, as
    // below.
    EXPECT_TRUE(QFile::permissions(options.BatchFile) & QFileDevice::ExeOwner);

    // Run it: the program gets the two arguments exactly, and nothing in a
    // name is run.
    QProcess process;
    // The run happens in the temporary folder, so a command substitution that did run would create
    // pwned there, which the last check rules out.
    process.setWorkingDirectory(dir.Path());
    process.start(options.BatchFile, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    // The shell removes the quotes, so the program receives session=<path> and logfile=<path> as
    // two whole words, including the quote and $( in the log name.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              S("session=") + session + S("\nlogfile=") + options.LogFile + S("\n"));
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("pwned"))));
}

TEST_F(CreateBatchFileTest, BatchFileIsOneCrLfLineInTheSystemCodePage)
{
    TBatchOptions options;
    options.LauncherKind = TLauncherKind::Bat;
    options.Program = S("C:\\Apps\\Quillmar.exe");
    options.KeyWord = S("task");
    options.SessionFile = S("D:\\jobs\\orders.jif");
    options.LogFile = S("D:\\jobs\\orders.log");
    options.BatchFile = dir.FilePath(S("orders.bat"));
    // This options object carries no logon, and it uses the keyword task. Every character is
    // ASCII, so the system code page bytes equal the plain text, ending in one CRLF with no
    // header.
    options.CreateFile();
    EXPECT_EQ(dir.ReadFile(S("orders.bat")),
              QByteArray("\"C:\\Apps\\Quillmar.exe\"  task=\"D:\\jobs\\orders.jif\" logfile=\"D:\\jobs\\orders.log\"\r\n"));
}

TEST_F(CreateBatchFileTest, WriteFailuresRaiseAndAnnounceNothing)
{
    TOracleDBLogonOption target = OracleLogon("scott", "tiger", "ORCL");
    TLogonBatchOptions options;
    options.TargetDB = &target;
    options.SessionFile = dir.FilePath(S("orders.jif"));
    options.LogFile = dir.FilePath(S("orders.log"));
    // The launcher's folder does not exist. The resulting EInOutError message must begin with
    // Cannot create file.
    options.BatchFile = dir.FilePath(S("missing/orders.sh"));
    try {
        options.CreateFile();
        FAIL() << "no error raised";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().startsWith(S("Cannot create file"))) << e.Message().toStdString();
    }
    // No part of the launcher may be left behind after the failure.
    EXPECT_FALSE(QFile::exists(options.BatchFile));

    // This time the session file cannot be written while the launcher's folder exists. The error
    // still leaves no launcher file.
    options.SessionFile = dir.FilePath(S("missing/orders.jif"));
    options.BatchFile = dir.FilePath(S("orders.sh"));
    EXPECT_THROW(options.CreateFile(), EInOutError);
    EXPECT_FALSE(QFile::exists(options.BatchFile));
}

TEST(BatchOptionsTest, StartsWithTheSessionKeyWordAndTheRunningProgram)
{
    const TBatchOptions options;
    EXPECT_EQ(options.KeyWord, S("session"));
    // `ProgramPath` is the running executable, here the test binary whose name ends in
    // tasks_tests. The default keyword is session.
    EXPECT_TRUE(TBatchOptions::ProgramPath().endsWith(S("tasks_tests"))) << TBatchOptions::ProgramPath().toStdString();
}
