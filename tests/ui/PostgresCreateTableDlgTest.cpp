/*
 * Runs Create Table and View Table Struct against a fresh database on the test PostgreSQL server.
 * SetUp makes the database and a sales schema over a setup connection, closes it, then logs the
 * factory on with the same parameters. Both dialog calls therefore work over the factory's
 * connection. The test fills the design through a watcher and compares the SQL shown with the SQL
 * run. It then reads the table back from the dictionary and finally checks the design the
 * structure view loads.
 */
#include "access/DbConnection.h"
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "schema/DBDictionary.h"
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/CreateTableStarts.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// The object browser's Create Table and View Table Struct on a new
// database of the test PostgreSQL server with the schema "sales".
class PostgresCreateTableDlgTest : public ::testing::Test {
protected:
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("PostgreSQL"));

    void SetUp() override
    {
        const std::unique_ptr<TDbConnection> fresh = test::ConnectToNewPostgresDatabase();
        TDbScript(*fresh).Execute(S("create schema sales;"));
        TDbConnectParams params = fresh->Params();
        fresh->Close();
        ASSERT_TRUE(factory->Logon().LogonFromParams(test::PostgresLogonParams(params)));
    }
};

TEST_F(PostgresCreateTableDlgTest, CreateTableMakesTheTableItShowsInTheChosenSchema)
{
    QString schemaShown;
    bool publicListed = false;
    QString shownSql;
    test::TOkAnswer answer;
    const test::TModalWatcher design([&](QWidget& modal) {
        auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return;
        const QComboBox& schemas = FindControl<QComboBox>(*dialog, S("cbbSchema"));
        schemaShown = schemas.currentText();
        // The schema passed in is preselected, and public is still offered.
        publicListed = schemas.findText(S("public")) >= 0;
        TCreateTableDesign wanted = dialog->Design();
        wanted.SetTableName(S("Big Deals"));
        wanted.LoadFromFields(TNameValueList::FromLines({S("ID=integer"), S("Customer Name=varchar(100)")}));
        wanted.Columns[0].NotNull = wanted.Columns[0].PrimaryKey = true;
        // The index names its column in stored form, customer_name, not Customer Name.
        wanted.Indexes = {{S("ix_cust"), S("customer_name"), false}};
        dialog->SetDesign(wanted);
        shownSql = test::ViewSql(*dialog);
        answer = test::PressOk(*dialog);
    });
    EXPECT_TRUE(CreateNewTable(nullptr, *factory, S("sales")));
    EXPECT_TRUE(design.Acted());
    EXPECT_EQ(schemaShown, S("sales"));
    EXPECT_TRUE(publicListed);
    EXPECT_EQ(answer.Message, S("Table created."));
    // The SQL run on OK must be the one the dialog showed; table and column names are lowered and
    // spaces become underscores.
    EXPECT_EQ(answer.Sql, shownSql);
    EXPECT_TRUE(shownSql.startsWith(S("create table \"sales\".\"big_deals\" ("))) << shownSql.toStdString();

    const std::unique_ptr<TTableInfo> made = factory->Dictionary().GetTableInfo(S("sales"), S("big_deals"));
    EXPECT_EQ(made->FieldNames, (QStringList{S("id"), S("customer_name")}));
    // The key list must give the text -1 for the id column.
    EXPECT_EQ(made->PrimaryKeys.Value(S("id")), S("-1"));
    // The index is stored with the table name appended to the name given.
    EXPECT_EQ(made->Indexes.Value(S("ix_cust_big_deals")), S("customer_name"));
    // Nothing is created in the public schema.
    EXPECT_TRUE(factory->Dictionary().GetTables(S("public")).isEmpty());

    QStringList columns;
    QString indexes;
    const test::TModalWatcher view([&](QWidget& modal) {
        if (auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal)) {
            for (const TDesignColumn& column : dialog->Design().Columns)
                columns << column.Name + S(" ") + column.DataType + (column.PrimaryKey ? S(" key") : S(""));
            for (const TDesignIndex& index : dialog->Design().Indexes)
                indexes += index.Name + S("=") + index.Columns + S(";");
        }
        static_cast<QDialog&>(modal).accept();
    });
    ShowTableStruct(nullptr, *factory, S("sales"), S("big_deals"));
    EXPECT_TRUE(view.Acted());
    // Types come back in the server's spelling, so varchar(100) reads character varying(100).
    EXPECT_EQ(columns, (QStringList{S("id integer key"), S("customer_name character varying(100)")}));
    EXPECT_TRUE(indexes.contains(S("ix_cust_big_deals=customer_name;"))) << indexes.toStdString();
}

}  // namespace
