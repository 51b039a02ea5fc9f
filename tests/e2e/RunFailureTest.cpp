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

// Runs big.jif of the work folder into the database; returns the run log.
QString RunNumberedImport(const TempDir& work, const TCaseDatabase& database)
{
    const TProcessResult run = RunQuillmar(work, QStringList{QStringLiteral("session=big.jif"),
                                                             QStringLiteral("logfile=") + work.FilePath(QStringLiteral("run.log"))}
                                                     << database.LogonParams());
    EXPECT_EQ(run.ExitCode, 1) << run.StandardOutput.toStdString();
    EXPECT_FALSE(QFile::exists(work.FilePath(QStringLiteral("big_bad.txt"))))
        << "records the database never refused are in the bad file";
    return QString::fromUtf8(work.ReadFile(QStringLiteral("run.log")));
}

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

    std::unique_ptr<TDbConnection> reader = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    reader->Params().Database = work.FilePath(QStringLiteral("e2e.db"));
    reader->Open();
    reader->StartTransaction();
    auto read = reader->CreateQuery();
    read->SetSQL(QStringLiteral("select count(*) from big"));
    read->Open();
    read->Close();

    const QString log = RunNumberedImport(work, database);
    reader->Rollback();

    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.left(3000).toStdString();
    ExpectOnlyCommittedRowsCounted(log, database);
}

// The database's disk fills up part-way: the batches committed before stay
// and are counted, the rest is named in the log as not written.
TEST(RunFailureTest, AFullDiskStopsTheRunAndCountsOnlyTheCommittedRows)
{
    TempDir work;
    const TSmallDisk disk(work.FilePath(QStringLiteral("disk")), 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    TCaseDatabase database(QStringLiteral("SQLite"), QStringLiteral("full"), disk.Folder());
    CreateNumberedTable(database);
    WriteNumberedImport(work, 20000);
    disk.Fill(100 * 1024);

    const QString log = RunNumberedImport(work, database);

    EXPECT_TRUE(log.contains(QStringLiteral("database or disk is full"))) << log.left(3000).toStdString();
    EXPECT_GT(database.Rows(QStringLiteral("select count(*) from big")).value(0).toLongLong(), 0)
        << "the disk was full before the first commit";
    ExpectOnlyCommittedRowsCounted(log, database);
}
