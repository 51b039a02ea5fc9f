#include "CaseDatabase.h"
#include "RunAccounting.h"

#include "access/DbQuery.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::test;

namespace {

// Enough records that the reading runs groups of 1,000 ahead of the writing.
constexpr int RecordCount = 6000;

struct TGroupCase {
    const char* Name;
    QList<int> Refused;  // ids the table refuses
    int ErrorsToAllow;   // 0: no limit
    QList<int> InBadFile;
    int RowsInTable;
    int LastIdInTable;
};

const TGroupCase GroupCases[] = {
    // The first record of the run and of a group, one in the middle, the
    // last of a group and the last of the run.
    {"refused_first_middle_last", {1, 1001, 1500, 2000, 6000}, 0, {1, 1001, 1500, 2000, 6000}, 5995, 5999},
    // The allowance runs out at the third refusal, inside the second group:
    // the records before it are in the table, none after it.
    {"allowance_inside_a_group", {1001, 1500, 1700, 3000}, 2, {1001, 1500, 1700}, 1697, 1699},
};

class ReadAheadGroupsTest : public ::testing::TestWithParam<QString> {};

// The ids in the bad file, in its order.
QList<int> BadFileIds(const TempDir& work)
{
    QList<int> ids;
    const QString text = QString::fromUtf8(work.ReadFile(QStringLiteral("big_bad.txt")));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
        ids << line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')).toInt();
    return ids;
}

// The rows the run log names in its write errors, in its order.
QList<int> LoggedRows(const QString& log)
{
    QList<int> rows;
    auto matches = QRegularExpression(QStringLiteral("Write Data Error, at:  Row (\\d+)")).globalMatch(log);
    while (matches.hasNext())
        rows << matches.next().captured(1).toInt();
    return rows;
}

}  // namespace

// Records refused while the reading is groups ahead of the writing reach
// the bad file and the run log in record order, and the accounting holds:
// the run log's total is the rows in the table.
TEST_P(ReadAheadGroupsTest, RefusalsKeepTheirOrderAndTheCountsHold)
{
    for (const TGroupCase& groupCase : GroupCases) {
        SCOPED_TRACE(groupCase.Name);
        TempDir work;
        TCaseDatabase database(GetParam(), QString::fromLatin1(groupCase.Name), work.Path());
        if (!database.Available())
            GTEST_SKIP() << database.UnavailableReason().toStdString();
        QStringList refused;
        for (int id : groupCase.Refused)
            refused << QString::number(id);
        auto create = database.Connection().CreateQuery();
        create->SetSQL(
            QStringLiteral("create table big (id integer primary key check (id not in (%1)), name varchar(20))")
                .arg(refused.join(QLatin1Char(','))));
        create->Execute();
        WriteNumberedImport(work, RecordCount);
        if (groupCase.ErrorsToAllow > 0) {
            const QByteArray session = work.ReadFile(QStringLiteral("big.jif"));
            work.WriteFile(QStringLiteral("big.jif"),
                           session + "ErrorsToAllow=" + QByteArray::number(groupCase.ErrorsToAllow) + "\r\n");
        }

        const TProcessResult run = RunQuillmar(
            work, QStringList{QStringLiteral("session=big.jif"), QStringLiteral("logfile=run.log")} << database.LogonParams());
        const QString log = QString::fromUtf8(work.ReadFile(QStringLiteral("run.log")));

        EXPECT_EQ(run.ExitCode, 2) << log.left(3000).toStdString();
        EXPECT_EQ(BadFileIds(work), groupCase.InBadFile);
        EXPECT_EQ(LoggedRows(log), groupCase.InBadFile);
        EXPECT_EQ(database.Rows(QStringLiteral("select count(*), max(id) from big")),
                  QStringList{QStringLiteral("%1|%2").arg(groupCase.RowsInTable).arg(groupCase.LastIdInTable)});
        EXPECT_TRUE(log.contains(QStringLiteral("Total Convert Records: %1").arg(groupCase.RowsInTable)))
            << log.left(3000).toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("Maxinum error count (2) exceeded.")), groupCase.ErrorsToAllow > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadAheadGroupsTest,
                         ::testing::Values(QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")));
