#include "CaseDatabase.h"
#include "RunAccounting.h"

#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::test;

namespace {

// Runs a session of the work folder into the database, expecting it to
// fail; returns the run log.
QString RunFailingImport(const TempDir& work, const TCaseDatabase& database,
                         const QString& session = QStringLiteral("big.jif"))
{
    const QString logFile = work.FilePath(QStringLiteral("run.log"));
    const TProcessResult run = RunQuillmar(work, QStringList{QStringLiteral("session=") + session,
                                                             QStringLiteral("logfile=") + logFile}
                                                     << database.LogonParams());
    EXPECT_EQ(run.ExitCode, 1) << run.StandardOutput.toStdString();
    EXPECT_FALSE(QFile::exists(work.FilePath(QStringLiteral("big_bad.txt"))))
        << "records the database never refused are in the bad file";
    return QString::fromUtf8(work.ReadFile(QStringLiteral("run.log")));
}

// Another connection reading the SQLite file in an open transaction: its
// lock lets an import insert but never commit.
class TReadingConnection {
public:
    explicit TReadingConnection(const QString& file)
        : FConnection(TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite")))
    {
        FConnection->Params().Database = file;
        FConnection->Open();
        FConnection->StartTransaction();
        auto read = FConnection->CreateQuery();
        read->SetSQL(QStringLiteral("select count(*) from big"));
        read->Open();
        read->Close();
    }
    ~TReadingConnection() { FConnection->Rollback(); }
    TReadingConnection(const TReadingConnection&) = delete;
    TReadingConnection& operator=(const TReadingConnection&) = delete;

private:
    std::unique_ptr<TDbConnection> FConnection;
};

}  // namespace

// Another connection reads the table in an open transaction: its lock lets
// the import insert but never commit. The first commit fails; the records
// of its batch are not in the table, so none may be counted or blamed.
TEST(RunFailureTest, ACommitThatALockPreventsStopsTheRunAndCountsNoUncommittedRow)
{
    TempDir work;
    TCaseDatabase database(QStringLiteral("SQLite"), QStringLiteral("locked"), work.Path());
    CreateNumberedTable(database);
    WriteNumberedImport(work, 2500);

    QString log;
    {
        const TReadingConnection reader(work.FilePath(QStringLiteral("e2e.db")));
        log = RunFailingImport(work, database);
    }

    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.left(3000).toStdString();
    ExpectOnlyCommittedRowsCounted(log, database);
}

// The database's disk fills up part-way: the batches committed before stay
// and are counted, the rest is named in the log as not written. SQLite
// commits every 100,000 rows: about 2.5 MB of these rows, which the 3 MB
// left free take, where 300,000 rows do not fit.
TEST(RunFailureTest, AFullDiskStopsTheRunAndCountsOnlyTheCommittedRows)
{
    TempDir work;
    const TSmallDisk disk(work.FilePath(QStringLiteral("disk")), 8 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    TCaseDatabase database(QStringLiteral("SQLite"), QStringLiteral("full"), disk.Folder());
    CreateNumberedTable(database);
    WriteNumberedImport(work, 300000);
    disk.Fill(3 * 1024 * 1024);

    const QString log = RunFailingImport(work, database);

    EXPECT_TRUE(log.contains(QStringLiteral("database or disk is full"))) << log.left(3000).toStdString();
    EXPECT_GT(database.Rows(QStringLiteral("select count(*) from big")).value(0).toLongLong(), 0)
        << "the disk was full before the first commit";
    ExpectOnlyCommittedRowsCounted(log, database);
}

// The server ends the import's session in the middle of a batch (a trigger
// does it at one row, so the place is always the same): the rows committed
// before stay and are counted, and the log names the first record of the
// batch that was lost with the session. With many records the reading is
// then waiting for the writing, groups ahead: it ends with the run.
TEST(RunFailureTest, ASessionEndedInTheMiddleOfABatchNamesTheFirstRecordNotWritten)
{
    for (const int records : {2500, 50000}) {
        SCOPED_TRACE(records);
        TempDir work;
        TCaseDatabase database(QStringLiteral("PostgreSQL"), QStringLiteral("ended"), work.Path());
        if (!database.Available())
            GTEST_SKIP() << database.UnavailableReason().toStdString();
        CreateNumberedTable(database);
        auto trigger = database.Connection().CreateQuery();
        trigger->SetSQL(QStringLiteral("create function end_session() returns trigger language plpgsql as $$ "
                                       "begin if new.id = 1500 then perform pg_terminate_backend(pg_backend_pid()); "
                                       "end if; return new; end $$"));
        trigger->Execute();
        trigger->SetSQL(QStringLiteral("create trigger end_session before insert on big for each row "
                                       "execute function end_session()"));
        trigger->Execute();
        WriteNumberedImport(work, records);

        const QString log = RunFailingImport(work, database);

        EXPECT_TRUE(log.contains(QStringLiteral("server closed the connection"))) << log.left(3000).toStdString();
        EXPECT_EQ(database.Rows(QStringLiteral("select count(*) from big")), QStringList{QStringLiteral("1000")});
        ExpectOnlyCommittedRowsCounted(log, database);
    }
}

// In a folder run the first file's records cannot be committed either: the
// run stops there, counts nothing and moves no file as converted.
TEST(RunFailureTest, AFolderRunWhoseFirstFileCannotBeCommittedMovesNoFile)
{
    TempDir work;
    TCaseDatabase database(QStringLiteral("SQLite"), QStringLiteral("locked_folder"), work.Path());
    CreateNumberedTable(database);
    work.WriteFile(QStringLiteral("in/a.json"), "{\"id\": 1, \"name\": \"a\"}\n{\"id\": 2, \"name\": \"b\"}\n");
    work.WriteFile(QStringLiteral("in/b.json"), "{\"id\": 3, \"name\": \"c\"}\n");
    work.WriteFile(QStringLiteral("big.jin"), "[Load]\r\nConvertType=JsonSetToTable\r\nDataFolder="
                                              + work.FilePath(QStringLiteral("in")).toUtf8()
                                              + "\r\nFilter=*.json\r\nMoveFiles=1\r\nMoveToFolder="
                                              + work.FilePath(QStringLiteral("done")).toUtf8()
                                              + "\r\nDataItem=[]\r\nSublevel=1\r\nMapColumns=1\r\nColumns=1|2\r\n"
                                                "SelectedColumnNames=id|name\r\nDestTable=BIG\r\nLoadType=0\r\n"
                                                "DestFields=ID***|NAME***\r\n");
    QString log;
    {
        const TReadingConnection reader(work.FilePath(QStringLiteral("e2e.db")));
        log = RunFailingImport(work, database, QStringLiteral("big.jin"));
    }

    ExpectOnlyCommittedRowsCounted(log, database);
    EXPECT_TRUE(QFile::exists(work.FilePath(QStringLiteral("in/a.json"))));
    EXPECT_FALSE(QFile::exists(work.FilePath(QStringLiteral("done/a.json"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed (partly) 1 files"))) << log.toStdString();
}
