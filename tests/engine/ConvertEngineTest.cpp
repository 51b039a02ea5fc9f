#include "engine/ConvertSessionExecutor.h"
#include "engine/ConvertStatus.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "engine/Outputer.h"
#include "foundation/AppFolders.h"
#include "session/ConvertSession.h"
#include "support/QtPrinting.h"
#include "support/RecordingDestination.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;
using test::TRecordingDestOptions;

namespace {

using quillmar::test::S;

// Records "id", "name"; ids from 1.
QByteArray Records(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("{\"id\": %1, \"name\": \"n%1\"}\n").arg(i).toUtf8();
    return text;
}

class ConvertEngineTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseRecordingDestOptions(); }

    test::TWriterScript& Script() { return TRecordingDestOptions::Script(); }

    // Runs the session file and returns the run log's lines without time stamps.
    QStringList Run(const QString& sessionPath)
    {
        TLogConvertOutputer outputer(dir.FilePath(S("run.log")));
        return Run(sessionPath, outputer);
    }

    QStringList Run(const QString& sessionPath, TLogConvertOutputer& outputer)
    {
        const auto session = factory->LoadSession(sessionPath);
        TConvertSessionExecutor executor;
        executor.SetSession(*session);
        executor.SetOutputer(outputer);
        executor.Execute();
        outcome = executor.Outcome();
        runLog = QString::fromUtf8(dir.ReadFile(S("run.log")));
        QStringList lines;
        for (const QString& line : runLog.split(S("\r\n")))
            lines << line.mid(line.indexOf(S("] ")) + 2);
        return lines;
    }

    QString Session(const QByteArray& extraKeys, const QString& source)
    {
        return dir.WriteFile(S("s.jif"), "[Load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"
                                         "DestTable=T\r\nSourceFile=" + source.toUtf8() + "\r\n" + extraKeys);
    }

    // A session that imports the files of `folder` matching `filter`.
    QString FolderSession(const QString& folder, const QByteArray& filter)
    {
        return dir.WriteFile(S("f.jin"), "[Load]\r\nConvertType=JsonSetToTable\r\nSourceType=JsonSet\r\n"
                                         "DestType=Table\r\nDestTable=T\r\nDataFolder=" + folder.toUtf8() +
                                         "\r\nFilter=" + filter + "\r\n");
    }

    QStringList WrittenIds() const
    {
        QStringList ids;
        for (const QStringList& record : TRecordingDestOptions::Script().Written)
            ids << record.value(0);
        return ids;
    }

    test::TempDir dir;
    std::unique_ptr<TConvertSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
    TRunOutcome outcome = TRunOutcome::Failure;
    QString runLog;  // the whole file, record errors spanning several lines
};

}  // namespace

TEST_F(ConvertEngineTest, CleanRunLogsTotalsAndLeavesNoBadFile)
{
    const QString source = dir.WriteFile(S("data.json"), Records(10));
    dir.WriteFile(S("data_bad.txt"), "left over from an earlier run");
    const QStringList log = Run(Session("", source));

    EXPECT_EQ(WrittenIds().size(), 10);
    EXPECT_EQ(log.value(0), S("Start Convert"));
    EXPECT_EQ(log.value(1), S("From File: ") + source);
    EXPECT_EQ(log.value(2), S("To recording writer"));
    EXPECT_TRUE(log.value(3).startsWith(S("10 records    Elapsed: 00:00:"))) << log.value(3).toStdString();
    EXPECT_EQ(log.value(4), S("Total Convert Records: 10"));
    EXPECT_EQ(log.value(5), S("End Convert"));
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("data_bad.txt"))));
    EXPECT_EQ(outcome, TRunOutcome::Success);
}

TEST_F(ConvertEngineTest, PartOfTheRowsAfterSkipping)
{
    const QString source = dir.WriteFile(S("data.json"), Records(10));
    Run(Session("LoadRowsType=part\r\nSkipRows=3\r\nLoadRows=5\r\n", source));
    EXPECT_EQ(WrittenIds(), (QStringList{S("4"), S("5"), S("6"), S("7"), S("8")}));
}

TEST_F(ConvertEngineTest, SkippingEveryRowFailsTheItem)
{
    // Ten records are counted when the first ones are read for the columns;
    // twelve are not counted ahead, and skipping finds how many there are.
    for (const auto& [records, skip] : {std::pair{10, 10}, {12, 12}, {12, 15}}) {
        // A file name of its own: the reader cache tells files apart by name and date.
        const QString source = dir.WriteFile(S("data%1.json").arg(records), Records(records));
        TRecordingDestOptions::Script().Written.clear();
        const QByteArray keys = "LoadRowsType=Part\r\nSkipRows=" + QByteArray::number(skip) + "\r\nLoadRows=5\r\n";
        const QStringList log = Run(Session(keys, source));
        EXPECT_TRUE(WrittenIds().isEmpty());
        EXPECT_TRUE(log.contains(S("Error: Skip rows (%1) >= Total rows (%2)").arg(skip).arg(records)))
            << log.join(S("\n")).toStdString();
        EXPECT_TRUE(log.contains(S("Convert Failed")));
        EXPECT_TRUE(log.contains(S("ConvertSessionExecutor.Convert GridDataConverter.Execute Exception")));
        EXPECT_EQ(outcome, TRunOutcome::Failure);
        dir.WriteFile(S("run.log"), "");
    }
}

namespace {

// Notes the total of rows as the window's progress shows it, at the start
// of each item and at its end.
class TTotalsOutputer : public TLogConvertOutputer {
public:
    using TLogConvertOutputer::TLogConvertOutputer;

    QStringList Totals;

protected:
    void OnStart() override
    {
        Totals << TotalRowsText(Status().TotalRows);
        TLogConvertOutputer::OnStart();
    }
    void OnEnd() override
    {
        Totals << TotalRowsText(Status().TotalRows);
        TLogConvertOutputer::OnEnd();
    }
};

}  // namespace

// Records are not counted before the run: the total is unknown at the start
// of a line file, and true at the end when the rows were read to their end.
TEST_F(ConvertEngineTest, TheTotalOfRowsIsKnownWhenTheRowsEnd)
{
    // More records than the reader reads ahead to name the columns.
    const QString source = dir.WriteFile(S("data.json"), Records(12));
    const struct {
        const char* Name;
        QByteArray Keys;
        QString FailingId;
        QString FailingName;
        QStringList Totals;
        QString Known;  // the total shown when the file was read to its end before
    } cases[] = {
        {"clean", "", QString(), QString(), {S("?"), S("12")}, S("12")},
        {"a rejected record", "", S("4"), QString(), {S("?"), S("12")}, S("12")},
        {"part of the rows", "LoadRowsType=part\r\nSkipRows=3\r\nLoadRows=5\r\n", S("5"), QString(), {S("5"), S("5")}, S("5")},
        {"part beyond the end", "LoadRowsType=part\r\nSkipRows=10\r\nLoadRows=5\r\n", S("11"), QString(),
         {S("5"), S("2")}, S("2")},
        // Stopped before the end: still unknown.
        {"stopped by the allowance", "ErrorsToAllow=1\r\n", S("1"), S("n2"), {S("?"), S("?")}, S("12")},
    };
    for (const auto& c : cases) {
        TRecordingDestOptions::Script().Written.clear();
        Script().FailWriteWhenFirstValueIs = c.FailingId;
        Script().FailSetValueOn = c.FailingName;
        TTotalsOutputer outputer(dir.FilePath(S("run.log")));
        Run(Session(c.Keys, source), outputer);
        // The file may have been read to its end before the run (the
        // source's sample): then the true total shows from the start.
        ASSERT_EQ(outputer.Totals.size(), 2) << c.Name;
        const QString shown = outputer.Totals.join(S(" "));
        EXPECT_TRUE(shown == c.Totals.join(S(" ")) || shown == c.Known + S(" ") + c.Known)
            << c.Name << ": " << shown.toStdString();
    }
}

TEST_F(ConvertEngineTest, RejectedRecordsGoToTheBadFileAndTheRunEndsWithAWarning)
{
    const QString source = dir.WriteFile(S("data.json"),
                                         "{\"id\": 1, \"name\": \"say \\\"hi\\\"\"}\n"
                                         "{\"id\": 2, \"name\": \"two\\r\\nlines\"}\n"
                                         "{\"id\": 3, \"name\": \"ok\"}\n");
    Script().FailWriteWhenFirstValueIs = S("1");
    Script().FailSetValueOn = S("two\r\nlines");
    const QStringList log = Run(Session("", source));

    EXPECT_EQ(WrittenIds(), QStringList{S("3")});
    EXPECT_EQ(dir.ReadFile(S("data_bad.txt")),
              QByteArray("\xEF\xBB\xBF\"id\",\"name\"\r\n\"1\",\"say "
                         "\"\"hi\"\"\"\r\n\"2\",\"two lines\"\r\n"));
    EXPECT_TRUE(log.contains(S("On record index 4, Please see the Bad File: ") + dir.FilePath(S("data_bad.txt")) + S(".")));
    EXPECT_TRUE(runLog.contains(S("Write Data Error, at:  Row 1\r\nCol: 0  Value: 1  Length: 1\r\n")));
    EXPECT_TRUE(runLog.contains(S("Set Value Error, at  Row 2, Col: 1 [name], Value: two\r\nlines")));
    EXPECT_TRUE(log.value(log.indexOf(S("Total Convert Records: 1")) - 1).endsWith(S(".  2 rows can not convert.")));
    EXPECT_EQ(outcome, TRunOutcome::Warning);
}

TEST_F(ConvertEngineTest, ErrorAllowanceStopsBeforeTheNextRecord)
{
    QByteArray text;
    for (int i = 1; i <= 10; ++i)
        text += QStringLiteral("{\"id\": \"%1\"}\n").arg(i <= 3 ? S("bad") : QString::number(i)).toUtf8();
    const QString source = dir.WriteFile(S("data.json"), text);
    Script().FailWriteWhenFirstValueIs = S("bad");
    const QStringList log = Run(Session("ErrorsToAllow=2\r\n", source));

    EXPECT_TRUE(WrittenIds().isEmpty());
    EXPECT_TRUE(log.contains(S("Maxinum error count (2) exceeded. ")));
    EXPECT_EQ(outcome, TRunOutcome::Warning);
}

TEST_F(ConvertEngineTest, NoAllowanceLimitRunsToTheEnd)
{
    const QString source = dir.WriteFile(S("data.json"), Records(10));
    Script().FailSetValueOn = S("n2");
    Run(Session("ErrorsToAllow=0\r\n", source));
    EXPECT_EQ(WrittenIds().size(), 9);
}

TEST_F(ConvertEngineTest, AFailedFinalCommitIsAFailureNotASuccess)
{
    const QString source = dir.WriteFile(S("data.json"), Records(10));
    Script().FailAfterWork = true;
    const QStringList log = Run(Session("", source));
    EXPECT_TRUE(log.contains(S("On record index 11, commit failed")));
    EXPECT_EQ(Script().AfterWorkCalls, 1);
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(ConvertEngineTest, WriterWithFewerFieldsThanColumnsIsRefused)
{
    const QString source = dir.WriteFile(S("data.json"), Records(10));
    Script().FieldCount = 1;
    const QStringList log = Run(Session("", source));
    EXPECT_TRUE(log.contains(S("ReadColumnCount: 2 > WriteColumnCount: 1, "
                               "SourceOptions.SelectedColumnCount: 2, "
                               "SourceOptions.OriginColumnCount: 2. ")));
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(ConvertEngineTest, FolderOfFilesPreparesTheWriterOnceAndReportsPerFile)
{
    const QString folder = dir.FilePath(S("in"));
    QDir().mkpath(folder);
    dir.WriteFile(S("in/a.json"), "{\"id\": 1}\n{\"id\": 2}\n");
    dir.WriteFile(S("in/b.json"), "{\"id\": 3}\n");
    dir.WriteFile(S("in/c.json"), "{\"id\": 4}\n");
    const QStringList log = Run(FolderSession(folder, "*.json"));

    EXPECT_EQ(WrittenIds(), (QStringList{S("1"), S("2"), S("3"), S("4")}));
    EXPECT_EQ(Script().BeforeWorkCalls, 1);
    EXPECT_EQ(Script().AfterWorkCalls, 1);
    const qsizetype total = log.indexOf(S("Total Convert Records: 4"));
    ASSERT_GE(total, 0) << log.join(S("\n")).toStdString();
    EXPECT_EQ(log.mid(total, 6), (QStringList{S("Total Convert Records: 4"), S("End Convert"), S("Total 3 files"),
                                              S("Converted 3 files"), S("Succeeded 3 files"), S("Failed (partly) 0 files")}));
    EXPECT_EQ(outcome, TRunOutcome::Success);
}

// The bad file's disk is full, and the documents folder it would move to
// cannot take it either: a rejected record would be lost, so the run fails
// there instead of reporting a bad file that holds nothing.
TEST_F(ConvertEngineTest, ABadFileThatCannotBeWrittenFailsTheRun)
{
    const test::TSmallDisk disk(dir.FilePath(S("disk")), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    const QString source = dir.WriteFile(S("disk/data.json"), "{\"id\": 1}\n{\"id\": 2}\n{\"id\": 3}\n");
    disk.Fill();
    QDir().mkpath(DocumentsFolder());
    const QString blocker = DocumentsFolder() + S("/Quillmar");
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly)) << "a file where the documents fallback folder would be";
    Script().FailWriteWhenFirstValueIs = S("2");
    const QStringList log = Run(Session("", source));
    QFile::remove(blocker);

    EXPECT_EQ(WrittenIds(), QStringList{S("1")});
    // Beside the source, or in the documents folder, depending on where the full
    // disk shows first.
    const auto cannotWrite = [](const QString& path) { return S("The bad file \"") + path + S("\" cannot be written: "); };
    EXPECT_TRUE(runLog.contains(cannotWrite(dir.FilePath(S("disk/data_bad.txt"))))
                || runLog.contains(cannotWrite(blocker + S("/data_bad.txt"))))
        << runLog.toStdString();
    EXPECT_TRUE(log.contains(S("Run stopped: nothing from Row 2 on was written."))) << runLog.toStdString();
    EXPECT_FALSE(runLog.contains(S("Please see the Bad File"))) << runLog.toStdString();
    EXPECT_TRUE(log.contains(S("Total Convert Records: 1"))) << runLog.toStdString();
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

// Sources of one folder whose names differ only in the extension would
// share a bad file; the first in name order keeps the plain name, the
// other's bad file carries its whole file name.
TEST_F(ConvertEngineTest, ALinkPlantedAtTheBadFilesNameIsRefusedAndItsTargetKept)
{
    const QString victim = dir.WriteFile(S("victim.txt"), "precious");
    ASSERT_TRUE(QFile::link(victim, dir.FilePath(S("data_bad.txt"))));
    const QString source = dir.WriteFile(S("data.json"), "{\"id\": 1}\n{\"id\": 2}\n");
    Script().FailWriteWhenFirstValueIs = S("1");

    Run(Session("", source));

    EXPECT_EQ(dir.ReadFile(S("victim.txt")), "precious");
    EXPECT_TRUE(runLog.contains(S("is a symbolic link"))) << runLog.toStdString();
    EXPECT_EQ(outcome, TRunOutcome::Failure);
}

TEST_F(ConvertEngineTest, SourcesOfOneNameKeepTheirRejectsInBadFilesOfTheirOwn)
{
    const QString folder = dir.FilePath(S("in"));
    QDir().mkpath(folder);
    dir.WriteFile(S("in/a.json"), "{\"id\": 1, \"name\": \"bad\"}\n{\"id\": 2, \"name\": \"ok\"}\n");
    dir.WriteFile(S("in/a.jsonl"), "{\"id\": 3, \"name\": \"bad\"}\n{\"id\": 4, \"name\": \"ok\"}\n");
    Script().FailSetValueOn = S("bad");
    const QStringList log = Run(FolderSession(folder, "*.*"));

    EXPECT_EQ(WrittenIds(), (QStringList{S("2"), S("4")}));
    EXPECT_EQ(dir.ReadFile(S("in/a_bad.txt")), QByteArray("\xEF\xBB\xBF\"id\",\"name\"\r\n\"1\",\"bad\"\r\n"));
    EXPECT_EQ(dir.ReadFile(S("in/a.jsonl_bad.txt")), QByteArray("\xEF\xBB\xBF\"id\",\"name\"\r\n\"3\",\"bad\"\r\n"));
    const QString secondBadFile = dir.FilePath(S("in/a.jsonl_bad.txt"));
    EXPECT_TRUE(log.contains(S("On record index 3, Please see the Bad File: ") + secondBadFile + S("."))) << runLog.toStdString();
}

// Two sessions of one workspace on the same source, run one after the other
// in one process: a later session must neither remove nor truncate the bad
// file an earlier one left.
TEST_F(ConvertEngineTest, SessionsOnOneSourceNeverWipeEachOthersBadFile)
{
    const QString source = dir.WriteFile(S("orders.json"), "{\"id\": 1, \"name\": \"bad\"}\n{\"id\": 2, \"name\": \"ok\"}\n"
                                                           "{\"id\": 3, \"name\": \"worse\"}\n");
    const QByteArray firstRejects("\xEF\xBB\xBF\"id\",\"name\"\r\n\"1\",\"bad\"\r\n");

    Script().FailSetValueOn = S("bad");
    Run(Session("", source));
    ASSERT_EQ(dir.ReadFile(S("orders_bad.txt")), firstRejects);

    Script().FailSetValueOn = S("nothing of this");
    Run(Session("", source));
    EXPECT_EQ(dir.ReadFile(S("orders_bad.txt")), firstRejects) << "a clean later session removed it";

    Script().FailSetValueOn = S("worse");
    const QStringList log = Run(Session("", source));
    EXPECT_EQ(dir.ReadFile(S("orders_bad.txt")), firstRejects) << "a later session with rejects truncated it";
    EXPECT_EQ(dir.ReadFile(S("orders.json_bad.txt")), QByteArray("\xEF\xBB\xBF\"id\",\"name\"\r\n\"3\",\"worse\"\r\n"));
    EXPECT_TRUE(log.contains(S("On record index 4, Please see the Bad File: ") + dir.FilePath(S("orders.json_bad.txt"))
                             + S(".")))
        << runLog.toStdString();
}

// A session that rejected nothing leaves its name free: the next session on
// the same source writes its rejects under the usual name.
TEST_F(ConvertEngineTest, ACleanSessionLeavesTheBadFileNameToTheNext)
{
    const QString source = dir.WriteFile(S("orders.json"), "{\"id\": 1, \"name\": \"bad\"}\n{\"id\": 2, \"name\": \"ok\"}\n");
    Script().FailSetValueOn = S("nothing of this");
    Run(Session("", source));
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("orders_bad.txt"))));

    Script().FailSetValueOn = S("bad");
    Run(Session("", source));
    EXPECT_EQ(dir.ReadFile(S("orders_bad.txt")), QByteArray("\xEF\xBB\xBF\"id\",\"name\"\r\n\"1\",\"bad\"\r\n"));
}
