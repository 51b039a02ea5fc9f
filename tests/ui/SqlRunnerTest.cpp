/*
 * Checks TSqlRunner against a 2500-row SQLite orders table. A script run reports progress through
 * a callback, counts affected rows, and ends at the first failing statement or at a stop request.
 * A select opens with or without a record count. Each test gets a fresh database and runner from
 * the fixture. Run passes the runner a callback that appends each reported total to progress,
 * together with the shared stop flag.
 */
#include "access/DbQuery.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/SqlRunner.h"
#include "ui/SqlTestDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

class SqlRunnerTest : public ::testing::Test {
protected:
    // 2500 rows let a script of one update per row pass the thousands 1000 and 2000 without
    // reaching 3000.
    test::TSqlTestDatabase db{2500};
    // Members initialize in declaration order, so db must stay declared above runner, which takes
    // db's connection.
    TSqlRunner runner{db.Factory().Connection()};
    // Shared by every Run, and read by the runner between statements.
    std::atomic<bool> stop = false;
    std::vector<qint64> progress;

    // Returns the runner's outcome, while progress collects every total reported on the way.
    TScriptOutcome Run(const QString& script)
    {
        return runner.RunScript(script, [this](qint64 total) { progress.push_back(total); }, stop);
    }

    static QString OneUpdatePerRow()
    {
        QStringList statements;
        // Each statement touches exactly one row, so the affected total grows by one per
        // statement.
        for (int id = 1; id <= 2500; ++id)
            statements.append(S("update orders set qty = 1 where id = %1;").arg(id));
        return statements.join(QLatin1Char('\n'));
    }
};

TEST_F(SqlRunnerTest, ProgressIsHeardAtEachThousandOfUpdatedRows)
{
    const TScriptOutcome outcome = Run(OneUpdatePerRow());
    // Totals 1000 and 2000 are heard; 2500 is not, because it stops short of 3000.
    EXPECT_EQ(progress, (std::vector<qint64>{1000, 2000}));
    EXPECT_EQ(outcome.Affected, 2500);
    EXPECT_TRUE(outcome.Error.isEmpty());
    // Every qty went from 0 to 1, so the sum equals the row count.
    EXPECT_EQ(db.Scalar(S("select sum(qty) from orders")), S("2500"));

    progress.clear();
    // One statement passing both thousands at once reports its total.
    EXPECT_EQ(Run(S("update orders set qty = 2")).Affected, 2500);
    // The jump from 0 to 2500 reaches a new thousand, but it is reported once, with the
    // statement's own total.
    EXPECT_EQ(progress, (std::vector<qint64>{2500}));
}

TEST_F(SqlRunnerTest, AFailingStatementEndsTheScriptWithTheServersMessage)
{
    const TScriptOutcome outcome =
        Run(S("update orders set qty = 7 where id = 1;\nupdate missing_table set qty = 7;\nupdate orders set qty = 7;"));
    EXPECT_TRUE(outcome.Error.contains(S("no such table: missing_table"))) << outcome.Error.toStdString();
    // The first statement changed one row; the third, after the failure, never ran, so the sum is
    // 7 and not 7 × 2500.
    EXPECT_EQ(outcome.Affected, 1);
    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(db.Scalar(S("select sum(qty) from orders")), S("7"));
}

TEST_F(SqlRunnerTest, AStopRequestEndsTheScriptBetweenStatements)
{
    // Set before the run, so the first check between statements already sees it and no update
    // runs.
    stop = true;
    const TScriptOutcome outcome = Run(OneUpdatePerRow());
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(outcome.Affected, 0);
    EXPECT_EQ(db.Scalar(S("select sum(qty) from orders")), S("0"));
}

TEST_F(SqlRunnerTest, ASelectThatCannotBeCountedOpensUncounted)
{
    struct Case {
        const char* Sql;
        qint64 Count;
    };
    const Case cases[] = {
        {"select * from orders where id <= 3", 3},
        {"select qty, count(*) from orders group by qty", 1},
        // Wrapped for counting, the comment would swallow the closing bracket.
        {"select * from orders where id <= 3 -- the first three", -1},
    };
    for (const Case& c : cases) {
        const TOpenedResultSet opened = runner.OpenResultSet(S(c.Sql), true);
        EXPECT_EQ(opened.RecordCount, c.Count) << c.Sql;
        // Even an uncounted result set is open and positioned on its first row.
        ASSERT_TRUE(opened.Query->Active()) << c.Sql;
        // The first column of the first row is id 1 for the plain selects, and qty 0 for the
        // grouped select, whose single group holds every row.
        EXPECT_EQ(opened.Query->Value(0).AsString(), c.Count == 1 ? S("0") : S("1")) << c.Sql;
    }
    // With counting switched off, even a countable select reports -1.
    EXPECT_EQ(runner.OpenResultSet(S("select * from orders"), false).RecordCount, -1);
}

}  // namespace
