/*
 * Runs the folder (N to 1) wizard's run page against a new PostgreSQL database. The subclass
 * supplies only the connection and the database type; everything else comes from the shared
 * run-page fixture.
 */
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "ui/RunPagesFixture.h"
#include "ui/wizard/WizardNTo1.h"

#include <QDir>
#include <QLabel>

using namespace quillmar;
using namespace quillmar::test;
using namespace quillmar::ui;

namespace {

// The pages over a new database on the PostgreSQL test server.
class RunPagesPostgresTest : public RunPagesFixture {
protected:
    std::unique_ptr<TDbConnection> NewConnection() override { return ConnectToNewPostgresDatabase(); }
    QString DbType() const override { return S("PostgreSQL"); }
};

}  // namespace

TEST_F(RunPagesPostgresTest, TheFolderRunUpsertsOnTheKey)
{
    QDir(dir.Path()).mkdir(S("in"));
    dir.WriteFile(S("in/a.json"), Records(1, 4, {}, S("a")));
    dir.WriteFile(S("in/b.json"), Records(3, 6, {}, S("b")));
    // Both files feed ORDERS with LoadType=3 keyed on ID. The rows of b.json for ids 3 and 4 are
    // expected to replace those of a.json, leaving 6 rows from 4 + 4 = 8 records read.
    Open<TNTo1Wizard>("JsonSetToTable",
                      Session(S("orders.jin"), "DataFolder=" + dir.FilePath(S("in")).toUtf8() + "\r\nFilter=*.json\r\n",
                              "LoadType=3\r\nUpdateKey=ID\r\n"));
    RunFromSummary();

    EXPECT_EQ(Rows(),
              (QStringList{S("1|n1a"), S("2|n2a"), S("3|n3b"), S("4|n4b"), S("5|n5b"), S("6|n6b")}))
        << Output().toStdString();
    const QString batch = OnRun<QLabel>("lblBatchMessage").text();
    EXPECT_TRUE(batch.startsWith(S("2 files / 2 files"))) << batch.toStdString();
    EXPECT_TRUE(batch.endsWith(S("Total Records: 8"))) << batch.toStdString();
    EXPECT_TRUE(Output().contains(S("Succeeded 2 files"))) << Output().toStdString();
}
