/*
 * Checks that TLogger sends each message to its appenders in the order they were added, and that
 * each appender drops messages below its own level. Every line is tagged as "[level]", a tab, then
 * the message. It also checks TFileLogAppender and AppendLogLine, which write time-stamped CR LF
 * lines, skip an empty name and refuse a symbolic link; TMemoryLogAppender's trimming; and the
 * debug log kept by TDebugHelper. Each test removes the appenders it added before they go out of
 * scope.
 */
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// Records every tagged line it receives.
class RecordingAppender : public TLogAppender {
public:
    // Keeps each line exactly as the logger passes it, that is, tag and message without a time
    // stamp.
    void Append(const QString& line) override { lines << line; }
    QStringList lines;
};

// Attaches an appender to a fresh logger name for one test and detaches it
// again, so tests do not see each other's appenders.
TLogger& FreshLogger(const char* testName)
{
    // Each test uses a logger name of its own under "test.", so appenders added in one test never
    // receive another test's messages.
    return TLog::GetLogger(QStringLiteral("test.") + QLatin1String(testName));
}

}  // namespace

TEST(LoggerTest, ThresholdFiltersByLevel)
{
    TLogger& logger = FreshLogger("threshold");
    RecordingAppender errorOnly, infoAndUp;
    // Each appender filters by its own level. The Debug message reaches neither, and only the Info
    // appender sees "i".
    errorOnly.SetLevel(TLogLevel::Error);
    infoAndUp.SetLevel(TLogLevel::Info);
    logger.AddAppender(errorOnly);
    logger.AddAppender(infoAndUp);

    logger.Debug(QStringLiteral("d"));
    logger.Info(QStringLiteral("i"));
    logger.Error(QStringLiteral("e"));

    EXPECT_EQ(errorOnly.lines, QStringList{QStringLiteral("[error]\te")});
    EXPECT_EQ(infoAndUp.lines, (QStringList{QStringLiteral("[info]\ti"), QStringLiteral("[error]\te")}));
    logger.RemoveAppender(errorOnly);
    logger.RemoveAppender(infoAndUp);
}

TEST(LoggerTest, AppendersReceiveTheSameTextInOrderAdded)
{
    TLogger& logger = FreshLogger("order");
    QStringList calls;
    // Both appenders write to one shared list, so the list shows the order of calls: each message
    // reaches every appender before the next message is logged.
    struct Tracing : TLogAppender {
        Tracing(QStringList& c, QString n) : calls(c), name(std::move(n)) {}
        void Append(const QString& line) override { calls << name + QLatin1Char(':') + line; }
        QStringList& calls;
        QString name;
    } first(calls, QStringLiteral("1")), second(calls, QStringLiteral("2"));
    logger.AddAppender(first);
    logger.AddAppender(second);
    logger.Log(TLogLevel::Warn, QStringLiteral("x"));
    logger.Log(static_cast<TLogLevel>(7), QStringLiteral("y"));  // unknown ordinals are tagged debug
    EXPECT_EQ(calls, (QStringList{QStringLiteral("1:[warn]\tx"), QStringLiteral("2:[warn]\tx"),
                                  QStringLiteral("1:[debug]\ty"), QStringLiteral("2:[debug]\ty")}));
    logger.RemoveAppender(first);
    logger.RemoveAppender(second);
}

TEST(LoggerTest, LookupIgnoresCaseAndLoggerWithoutAppendersIsSilent)
{
    // Looking up "global" gives the same object as Global(), and names that differ only in case
    // give one logger.
    EXPECT_EQ(&TLog::GetLogger(QStringLiteral("global")), &TLog::Global());
    EXPECT_EQ(&TLog::GetLogger(QStringLiteral("CMDLINE")), &TLog::GetLogger(QStringLiteral("cmdline")));
    TLogger& silent = FreshLogger("silent");
    silent.Error(QStringLiteral("nobody listens"));  // must not fail
    SUCCEED();
}

TEST(FileLogAppenderTest, CreatesThenAppendsTimeStampedTaggedLines)
{
    test::TempDir dir;
    const QString path = dir.FilePath(QStringLiteral("run.log"));
    TFileLogAppender appender(path);
    TLogger& logger = FreshLogger("file");
    logger.AddAppender(appender);
    logger.Info(QStringLiteral("first"));
    logger.Error(QStringLiteral("second"));
    logger.RemoveAppender(appender);

    const QString text = QString::fromUtf8(dir.ReadFile(QStringLiteral("run.log")));
    // Each line is a bracketed time stamp whose milliseconds follow a colon, a space, the tag and
    // the message, ended by CR LF. The file must hold only these two lines.
    static const QRegularExpression shape(QStringLiteral(
        "^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] \\[info\\]\tfirst\r\n"
        "\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] \\[error\\]\tsecond\r\n$"));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

TEST(FileLogAppenderTest, EmptyFileNameWritesNothing)
{
    test::TempDir dir;
    // The braces are needed because TFileLogAppender appender(QString()) would be parsed as a
    // function declaration. With an empty name neither the appender nor AppendLogLine creates a
    // file.
    TFileLogAppender appender{QString()};
    appender.Append(QStringLiteral("ignored"));
    AppendLogLine(QString(), QStringLiteral("ignored"));
    EXPECT_TRUE(QDir(dir.Path()).isEmpty());
}

TEST(FileLogAppenderTest, UnwritableFileRaisesAndReleasesTheLock)
{
    test::TempDir dir;
    const QString missingFolder = dir.FilePath(QStringLiteral("no/such/folder/run.log"));
    // A missing folder raises EInOutError instead of creating the folders.
    EXPECT_THROW(AppendLogLine(missingFolder, QStringLiteral("x")), EInOutError);
    // The lock was released: the next write goes through.
    const QString ok = dir.FilePath(QStringLiteral("ok.log"));
    AppendLogLine(ok, QStringLiteral("x"));
    EXPECT_TRUE(QFile::exists(ok));
}

TEST(FileLogAppenderTest, ALinkPlantedAtTheLogsNameIsRefusedAndItsTargetKept)
{
    test::TempDir dir;
    const QString victim = dir.WriteFile(QStringLiteral("victim.txt"), "precious");
    const QString log = dir.FilePath(QStringLiteral("run.log"));
    ASSERT_TRUE(QFile::link(victim, log));

    try {
        // The write must raise an error naming the link rather than append through it, and the
        // target's content must stay unchanged.
        AppendLogLine(log, QStringLiteral("x"));
        ADD_FAILURE() << "the link was followed";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("is a symbolic link"))) << e.Message().toStdString();
    }
    EXPECT_EQ(dir.ReadFile(QStringLiteral("victim.txt")), "precious");
}

TEST(MemoryLogAppenderTest, TrimsOnEvery1001stAppendOnly)
{
    TMemoryLogAppender appender;
    appender.SetMaxSize(1024);
    const QString message = QStringLiteral("message number with some padding");
    // With a maximum of 1024, trimming happens only on appends 1001, 2002, 3003 and 4004. Each
    // leaves exactly 1024 characters starting with "......". Between those appends the text grows
    // past the maximum, as the check just before each trim shows.
    for (int i = 1; i <= 5000; ++i) {
        appender.Append(message);
        const QString text = appender.GetText();
        if (i % 1001 == 0) {
            EXPECT_EQ(text.size(), 1024) << "after append " << i;
            EXPECT_TRUE(text.startsWith(QStringLiteral("......"))) << "after append " << i;
        } else if (i % 1001 == 1000) {
            EXPECT_GT(text.size(), 1024) << "grows freely before append " << i + 1;
        }
    }
}

TEST(MemoryLogAppenderTest, ZeroMaxSizeNeverTrimsAndLinesCarryTimeStamp)
{
    // Without SetMaxSize all 3000 lines are kept. Each stored line is the time stamp, a tab and
    // the appended text, and GetText ends every line with CR LF.
    TMemoryLogAppender appender;
    for (int i = 0; i < 3000; ++i)
        appender.Append(QStringLiteral("[info]\tline"));
    EXPECT_EQ(appender.Lines().size(), 3000);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\t\\[info\\]\tline$"));
    EXPECT_TRUE(shape.match(appender.Lines().first()).hasMatch());
    EXPECT_TRUE(appender.GetText().endsWith(QStringLiteral("line\r\n")));
    appender.Clear();
    EXPECT_TRUE(appender.GetText().isEmpty());
}

TEST(DebugHelperTest, GlobalFeedsTheDebugLogAndDescribedKeysIgnoreCase)
{
    // Global's messages reach the debug log that GetLogText returns.
    TDebugHelper::ClearLog();
    TLog::Global().Debug(QStringLiteral("reached the debug log"));
    EXPECT_TRUE(TDebugHelper::GetLogText().contains(QStringLiteral("[debug]\treached the debug log\r\n")));

    TDebugHelper::MarkDescribed(QStringLiteral("/data/Orders.json"));
    // Described keys ignore case, and ClearLog forgets them along with the log text.
    EXPECT_TRUE(TDebugHelper::IsDescribed(QStringLiteral("/DATA/orders.JSON")));
    TDebugHelper::ClearLog();
    EXPECT_FALSE(TDebugHelper::IsDescribed(QStringLiteral("/data/Orders.json")));
    EXPECT_TRUE(TDebugHelper::GetLogText().isEmpty());
}
