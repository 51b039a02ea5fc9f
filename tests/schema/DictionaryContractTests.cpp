/*
 * Contract tests that each instantiated dictionary kind must pass against a fresh database made by
 * the test parameter. SetUp builds an orders table with a unique and a two-column index. It also
 * builds a table whose quoted name holds a space and doubled quotes, with a two-column key, and a
 * view over orders. The tests check that the dictionary lists tables and views apart, describes
 * columns, keys and indexes, unquotes odd names and finds nothing for unknown names. They also
 * check that its count and drop texts run on the server.
 */
#include "DictionaryContractTests.h"

#include "access/DbScript.h"
#include "foundation/Exceptions.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

namespace quillmar::test {

using quillmar::test::S;

void DictionaryContractTest::SetUp()
{
    // The parameter is a maker; calling it yields the connection, dictionary and schema the tests
    // use.
    db = GetParam()();
    // If making the database skipped the test, no script runs, and gtest then skips the test body
    // as well.
    if (IsSkipped())
        return;
    // The quoted name "Mixed ""Name""" is stored as the catalogue name Mixed "Name", which later
    // tests look up both quoted and unquoted.
    TDbScript(*db.Connection)
        .Execute(S("create table orders (id integer not null primary key, code varchar(12) not null,"
                   " amount numeric(10,2) default 0, note varchar(40));\n"
                   "create unique index orders_code on orders (code);\n"
                   "create index orders_pair on orders (amount, note);\n"
                   "create table \"Mixed \"\"Name\"\"\" (\"Key A\" integer, b integer, primary key (\"Key A\", b));\n"
                   "create view big_orders as select id, amount from orders where amount > 100;\n"));
}

TEST_P(DictionaryContractTest, TablesAndViewsAreListedApart)
{
    QStringList tables = db.Dictionary->GetTables(db.Schema);
    // Table order is not fixed, hence the sort; case-sensitive sorting puts Mixed "Name" before
    // orders because 'M' sorts before 'o'.
    tables.sort();
    EXPECT_EQ(tables, (QStringList{S("Mixed \"Name\""), S("orders")}));
    EXPECT_EQ(db.Dictionary->GetViews(db.Schema), QStringList{S("big_orders")});
}

TEST_P(DictionaryContractTest, TableInfoDescribesColumnsKeysAndIndexes)
{
    // FieldNames must keep the declaration order of the columns.
    const std::unique_ptr<TTableInfo> info = db.Dictionary->GetTableInfo(db.Schema, S("orders"));
    EXPECT_EQ(info->TableName, S("orders"));
    EXPECT_EQ(info->FieldNames, (QStringList{S("id"), S("code"), S("amount"), S("note")}));
    // The character type as the kind spells it ("varchar", "character varying"), with its length.
    const QString codeType = db.Dictionary->GetDBFieldTypes(db.Schema, S("orders")).Value(S("code")).toLower();
    // GetDBFieldTypes gives the bare type, which FieldTypes must extend with the declared length,
    // e.g. varchar becomes varchar(12).
    EXPECT_TRUE(codeType.contains(S("char"))) << codeType.toStdString();
    EXPECT_EQ(info->FieldTypes.Value(S("code")), codeType + S("(12)"));
    EXPECT_EQ(info->FieldTypes.Value(S("amount")), S("numeric(10,2)"));
    // NotNulls holds "-1" for a column declared not null and "0" for a nullable one.
    EXPECT_EQ(info->NotNulls.Value(S("code")), S("-1"));
    EXPECT_EQ(info->NotNulls.Value(S("note")), S("0"));
    EXPECT_EQ(info->DefaultValues.Value(S("amount")), S("0"));
    EXPECT_EQ(info->PrimaryKeys.Names(), QStringList{S("id")});
    EXPECT_EQ(info->Indexes.Value(S("orders_code")), S("code"));
    // Index columns are joined by commas in index order, with no spaces.
    EXPECT_EQ(info->Indexes.Value(S("orders_pair")), S("amount,note"));
    EXPECT_EQ(info->Uniqueness.Value(S("orders_code")), S("UNIQUE"));
    EXPECT_EQ(info->Uniqueness.Value(S("orders_pair")), S("NON_UNIQUE"));
    // Uniqueness is also keyed by column: note, covered only by a non-unique index, reads "No".
    EXPECT_EQ(info->Uniqueness.Value(S("note")), S("No"));
}

TEST_P(DictionaryContractTest, CompositeKeysAndOddNames)
{
    // Given in quoted form, the name must resolve to the same table that GetFieldNames below
    // receives unquoted.
    const std::unique_ptr<TTableInfo> info = db.Dictionary->GetTableInfo(db.Schema, S("\"Mixed \"\"Name\"\"\""));
    EXPECT_EQ(info->FieldNames, (QStringList{S("Key A"), S("b")}));
    EXPECT_EQ(info->PrimaryKeys.Names(), (QStringList{S("Key A"), S("b")}));
    EXPECT_EQ(db.Dictionary->GetFieldNames(db.Schema, S("Mixed \"Name\"")), (QStringList{S("Key A"), S("b")}));
}

TEST_P(DictionaryContractTest, UniqueKeyColumnsAreSingleColumnUniqueIndexes)
{
    // Only code qualifies; amount and note share a non-unique two-column index.
    QStringList columns = db.Dictionary->GetUniqueKeyColumns(db.Schema, S("orders"));
    columns.sort();
    EXPECT_TRUE(columns.contains(S("code"))) << columns.join(S(",")).toStdString();
    EXPECT_FALSE(columns.contains(S("amount")));
    EXPECT_FALSE(columns.contains(S("note")));
}

TEST_P(DictionaryContractTest, FieldNamesOfAViewAndOfNothing)
{
    EXPECT_EQ(db.Dictionary->GetFieldNames(db.Schema, S("big_orders")), (QStringList{S("id"), S("amount")}));
    // An unknown name yields an empty list rather than an exception.
    EXPECT_TRUE(db.Dictionary->GetFieldNames(db.Schema, S("no_such_table")).isEmpty());
    // A name that tries to end its quotes only names a missing table.
    EXPECT_TRUE(db.Dictionary->GetFieldNames(db.Schema, S("orders\" where 1=1 --")).isEmpty());
}

TEST_P(DictionaryContractTest, StatementTextsRunOnTheServer)
{
    const std::unique_ptr<TDbQuery> query = db.Connection->CreateQuery();
    // The table is empty, so the count is 0; the drop text must quote the odd name so that only
    // orders remains.
    query->SetSQL(db.Dictionary->GetCountText(db.Schema, S("orders")));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 0);
    query->SetSQL(db.Dictionary->GetDropTableText(db.Schema, S("Mixed \"Name\"")));
    query->Execute();
    EXPECT_EQ(db.Dictionary->GetTables(db.Schema), QStringList{S("orders")});
}

}  // namespace quillmar::test
