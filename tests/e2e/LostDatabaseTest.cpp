#include "CaseDatabase.h"
#include "RunAccounting.h"

#include "access/DbQuery.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::test;

namespace {

constexpr int RecordCount = 200000;

qint64 RowCount(TCaseDatabase& database)
{
    return database.Rows(QStringLiteral("select count(*) from big")).value(0).toLongLong();
}

}  // namespace

// The server ends the import's session while records are being written:
// the run must end by itself, fail, say why in the run log, and count only
// the rows that were committed.
TEST(LostDatabaseTest, AnImportWhoseServerSessionEndsFailsWithTheServersReason)
{
    TempDir work;
    TCaseDatabase database(QStringLiteral("PostgreSQL"), QStringLiteral("lost_connection"), work.Path());
    if (!database.Available())
        GTEST_SKIP() << database.UnavailableReason().toStdString();
    CreateNumberedTable(database);
    WriteNumberedImport(work, RecordCount);

    const std::unique_ptr<QProcess> run =
        StartQuillmar(work, QStringList{QStringLiteral("session=big.jif"), QStringLiteral("logfile=run.log")}
                                << database.LogonParams());
    QElapsedTimer waited;
    waited.start();
    while (RowCount(database) == 0 && run->state() != QProcess::NotRunning && waited.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_GT(RowCount(database), 0) << "the import never committed a row";
    ASSERT_NE(run->state(), QProcess::NotRunning) << "the import ended before the server session could be ended";

    auto terminate = database.Connection().CreateQuery();
    terminate->SetSQL(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity"
                                     " where datname = current_database() and pid <> pg_backend_pid()"));
    terminate->Open();

    ASSERT_TRUE(run->waitForFinished(60000)) << "the import hangs after losing its server session";
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 1);
    EXPECT_LT(RowCount(database), RecordCount);
    const QString log = QString::fromUtf8(work.ReadFile(QStringLiteral("run.log")));
    // Which words reach the log depends on timing: the server's notice, the
    // closed socket, or a connection already found gone.
    const bool saysWhy = log.contains(QStringLiteral("terminating connection due to administrator command"))
                         || log.contains(QStringLiteral("server closed the connection unexpectedly"))
                         || log.contains(QStringLiteral("no connection to the server"));
    EXPECT_TRUE(saysWhy) << log.left(3000).toStdString();
    // A lost connection is not a rejected record: the run stops, counting
    // only what was committed before it.
    ExpectOnlyCommittedRowsCounted(log, database);
    EXPECT_FALSE(QFile::exists(work.FilePath(QStringLiteral("big_bad.txt"))));
}
