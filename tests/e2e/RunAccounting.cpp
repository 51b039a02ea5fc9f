/*
 * Shared checks for imports that a failure stops part-way. WriteNumberedImport writes records
 * whose ids run from 1 to count in order, and the session that loads them; CreateNumberedTable
 * makes the table they go into. Because ids are written in order, the committed rows must be
 * exactly ids 1 to n, and ExpectOnlyCommittedRowsCounted compares the run log's totals with that.
 */
#include "RunAccounting.h"

#include "CaseDatabase.h"
#include "access/DbQuery.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillmar::test {

namespace {

// The number the pattern's first group finds in the log, or -1.
qint64 NumberIn(const QString& log, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(log);
    // -1 when the line is absent, so the check fails against any row count.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

}  // namespace

void WriteNumberedImport(const TempDir& work, int count)
{
    QByteArray text;
    // One JSON object per line, e.g. {"id": 3, "name": "name 3"}.
    for (int i = 1; i <= count; ++i)
        text += "{\"id\": " + QByteArray::number(i) + ", \"name\": \"name " + QByteArray::number(i) + "\"}\n";
    work.WriteFile(QStringLiteral("big.json"), text);
    work.WriteFile(QStringLiteral("big.jif"), "[Load]\r\nConvertType=JsonToTable\r\nSourceFile=big.json\r\nDataItem=[]\r\n"
                                               "Sublevel=1\r\nMapColumns=1\r\nColumns=1|2\r\nSelectedColumnNames=id|name\r\n"
                                               "DestTable=BIG\r\nLoadType=0\r\nDestFields=ID***|NAME***\r\n");
}

void CreateNumberedTable(TCaseDatabase& database)
{
    auto create = database.Connection().CreateQuery();
    create->SetSQL(QStringLiteral("create table big (id integer primary key, name varchar(20))"));
    create->Execute();
}

void ExpectOnlyCommittedRowsCounted(const QString& log, TCaseDatabase& database)
{
    // coalesce turns an empty table's max into 0, so zero rows still pass the first check.
    const QStringList table = database.Rows(QStringLiteral("select count(*), coalesce(max(id), 0) from big"));
    ASSERT_EQ(table.size(), 1);
    const qint64 rows = table.at(0).section(QLatin1Char('|'), 0, 0).toLongLong();
    const qint64 lastId = table.at(0).section(QLatin1Char('|'), 1, 1).toLongLong();
    const std::string shownLog = log.left(3000).toStdString();
    // With ids 1 to n committed in order, the row count equals the largest id, e.g. 1000 rows and
    // id 1000.
    EXPECT_EQ(lastId, rows) << "the table holds other rows than the first ones";
    EXPECT_EQ(NumberIn(log, QStringLiteral("Total Convert Records: (\\d+)")), rows) << shownLog;
    // The first record not written follows the committed ones: 1000 committed rows give Row 1001.
    EXPECT_EQ(NumberIn(log, QStringLiteral("Run stopped: nothing from Row (\\d+) on was written\\.")), rows + 1)
        << shownLog;
    EXPECT_FALSE(log.contains(QStringLiteral("Write Data Error"))) << shownLog;
    EXPECT_FALSE(log.contains(QStringLiteral("rows can not convert"))) << shownLog;
}

}  // namespace quillmar::test
