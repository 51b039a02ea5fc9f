/*
 * Drives the wizard's destination page against a new PostgreSQL database to check three things:
 * the schema combo decides which tables the table combo offers, the column mapping follows the
 * chosen table, and the chosen schema, table and fields reach the session's table destination
 * options. SetUp creates the tables through a connection of its own, closes it and logs the
 * factory on with the same parameters. It then opens a one-record JSON file, so the page's source
 * fields are id and name. The second test saves a session from the page and reopens it on a fresh
 * page over the same factory.
 */
#include "access/DbConnection.h"
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "dbwrite/TableDestOptions.h"
#include "session/ConvertSession.h"
#include "support/PostgresTestServer.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "ui/DestinationPageDriver.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// Gathers every item text of a combo box in order, so a test can compare the whole list at once;
// an empty box gives an empty list.
QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// The destination page over a new database of the test PostgreSQL server:
// "orders" in public, "deals" in the schema "sales".
class PostgresDestinationPageTest : public ::testing::Test {
protected:
    std::unique_ptr<TDBObjectFactory> factory = TDBObjectFactory::Create(S("PostgreSQL"));
    test::TempDir dir;
    std::unique_ptr<test::TDestinationPage> page;

    void SetUp() override
    {
        const std::unique_ptr<TDbConnection> fresh = test::ConnectToNewPostgresDatabase();
        TDbScript(*fresh).Execute(S("create table orders (id integer primary key, name text);"
                                    "create schema sales; create table sales.deals (id integer, amount "
                                    "numeric, "
                                    "note text);"));
        // The parameters are taken before Close, so the factory's logon reaches the same new
        // database that now holds the tables.
        TDbConnectParams params = fresh->Params();
        fresh->Close();
        ASSERT_TRUE(factory->Logon().LogonFromParams(test::PostgresLogonParams(params)));
        page = std::make_unique<test::TDestinationPage>(factory.get());
        // The file's record gives the page its source fields id and name, the left side of each
        // mapping line.
        ASSERT_TRUE(page->Open(dir.WriteFile(S("orders.json"), R"([{"id": 1, "name": "a"}])")));
    }

    // The dynamic_cast on a reference throws std::bad_cast unless the session's item destination
    // options really are table options.
    const TTableDestOptions& Destination() const
    {
        return dynamic_cast<const TTableDestOptions&>(page->Wizard().Session().DestSetOptions().ItemOptions());
    }
};

TEST_F(PostgresDestinationPageTest, TheSchemaChoosesWhichTablesTheListOffers)
{
    QComboBox& schemas = page->Combo("cbbDestSchema");
    EXPECT_TRUE(schemas.isVisible());
    EXPECT_TRUE(Items(schemas).contains(S("public")));
    EXPECT_TRUE(Items(schemas).contains(S("sales")));
    // Starting in public, the page picks orders, whose columns match both source fields by name.
    EXPECT_EQ(schemas.currentText(), S("public"));
    EXPECT_EQ(page->Combo("cbbDestTable").currentText(), S("orders"));
    EXPECT_EQ(page->Mapping(), (QStringList{S("id -> id"), S("name -> name")}));

    // Switching to sales offers only deals, leaves no table chosen (index -1), empties the right
    // side of every mapping, and makes Next refuse until a table is picked.
    page->Choose("cbbDestSchema", S("sales"));
    EXPECT_EQ(Items(page->Combo("cbbDestTable")), QStringList{S("deals")});
    EXPECT_EQ(page->Combo("cbbDestTable").currentIndex(), -1);
    EXPECT_EQ(page->Mapping(), (QStringList{S("id -> "), S("name -> ")}));
    EXPECT_EQ(page->Next(), S("select table name"));

    page->Choose("cbbDestTable", S("deals"));
    // On deals only id finds a column of the same name; name stays unmapped until the test points
    // it at note.
    EXPECT_EQ(page->Mapping(), (QStringList{S("id -> id"), S("name -> ")}));
    page->SetTableField(1, S("note"));
    page->Choose("cbbLoadType", S("Upsert"));
    // With Upsert, every column of deals is offered as an update key, in table order.
    EXPECT_EQ(Items(page->Combo("cbbUpdateKey")), (QStringList{S("id"), S("amount"), S("note")}));
    page->Choose("cbbUpdateKey", S("amount"));
    // The page refuses amount, which no source field is mapped to, and accepts id, which is.
    EXPECT_EQ(page->Next(), S("Please check Update Key: amount"));
    page->Choose("cbbUpdateKey", S("id"));
    EXPECT_EQ(page->Next(), QString());
    // After a clean Next, the session options hold the schema, the table and the mapped
    // destination fields in source-field order.
    EXPECT_EQ(Destination().SchemaOptions().Schema, S("sales"));
    EXPECT_EQ(Destination().TableOptions().TableName, S("deals"));
    EXPECT_EQ(Destination().FieldNames, (QStringList{S("id"), S("note")}));
}

TEST_F(PostgresDestinationPageTest, ASessionReopensInItsSchemaWithItsTable)
{
    page->Choose("cbbDestSchema", S("sales"));
    page->Choose("cbbDestTable", S("deals"));
    page->Choose("cbbLoadType", S("Append"));
    // Field 1 (name) is left out of the load before the session is saved.
    page->SetIncluded(1, false);
    ASSERT_EQ(page->Next(), QString());
    const QString sessionFile = dir.FilePath(S("sales.jif"));
    page->Wizard().Session().SaveAs(sessionFile);

    // A second page on the same factory reads the saved file and must rebuild the sales schema,
    // its table list and the mapping without any help from the first page.
    test::TDestinationPage reopened{factory.get()};
    reopened.OpenSession(sessionFile);
    EXPECT_EQ(reopened.Combo("cbbDestSchema").currentText(), S("sales"));
    EXPECT_EQ(Items(reopened.Combo("cbbDestTable")), QStringList{S("deals")});
    EXPECT_EQ(reopened.Combo("cbbDestTable").currentText(), S("deals"));
    EXPECT_EQ(reopened.Mapping(), (QStringList{S("id -> id"), S("name -> ")}));
}

}  // namespace
