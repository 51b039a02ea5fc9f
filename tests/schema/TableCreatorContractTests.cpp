/*
 * Checks that a kind's table creator writes statements its own dictionary and queries read back as
 * designed. Each test wraps the fixture's database in a Creation. Creation takes the creator for
 * the kind by name, points it at an executor on that database's connection, and runs Create on a
 * TTableInfo. The test then reads the table back through the dictionary, opens a query for the
 * field types, and inserts rows to see defaults, keys and constraints at work. Dialect, default
 * type and length limit come from the creator, so the same checks fit each kind.
 */
#include "TableCreatorContract.h"

#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreateStart.h"
#include "schema/TableCreatorRegistry.h"
#include "schema/TableProposal.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

namespace quillmar::test {

namespace {

using quillmar::test::S;

// Statements run as the program's own script executor runs them: one
// script on the connection.
class ConnectionScriptExecutor : public TSqlScriptExecutor {
public:
    explicit ConnectionScriptExecutor(TDbConnection& connection) : FConnection(connection) {}
    // A fresh TDbScript is built per call, so the creator's whole text runs as one script on the
    // connection.
    void ExecuteScript(const QString& scriptText) override { TDbScript(FConnection).Execute(scriptText); }

private:
    TDbConnection& FConnection;
};

class Creation {
public:
    // Members are built in declaration order, so Db has been moved in before Executor binds to its
    // connection. The executor holds only a reference, and both live in this one object.
    Creation(const CreatorKind& kind, DictionaryUnderTest database)
        : Db(std::move(database)), Creator(CreateTableCreator(kind.Kind)), Executor(*Db.Connection)
    {
        Creator->SetExecutor(Executor);
    }

    // Gives the creator the design, then builds and runs it. On failure the message carries the
    // full statement text, and the assertion ends only this helper, not the calling test.
    void Create(TTableInfo& info)
    {
        Creator->SetTableInfo(info);
        ASSERT_TRUE(Creator->BuildAndExecute()) << Creator->GetFullText().toStdString();
    }

    void Run(const QString& sql) { TDbScript(*Db.Connection).Execute(sql); }

    // Reads the first column of each row as text, writing <null> for a null so it differs from an
    // empty string. A result with no rows gives an empty list.
    QStringList Column(const QString& sql)
    {
        const auto query = Db.Connection->CreateQuery();
        query->SetSQL(sql);
        QStringList values;
        for (query->Open(); !query->Eof(); query->Next())
            values << (query->Value(0).IsNull() ? S("<null>") : query->Value(0).AsString());
        return values;
    }

    QString Qualified(const QString& table) const { return Creator->Dialect().QualifiedName(Db.Schema, table); }

    DictionaryUnderTest Db;
    std::unique_ptr<TTableCreator> Creator;
    ConnectionScriptExecutor Executor;
};

}  // namespace

TEST_P(TableCreatorContractTest, CreatesTheDesignTheDictionaryReadsBack)
{
    Creation db(GetParam(), std::move(FDatabase));
    TTableCreateHelper helper;
    helper.MapFields({S("id=ftInteger"), S("name=ftString"), S("code=ftString"), S("note=ftMemo"),
                      S("placed=ftDateTime")},
                     GetParam().Kind);
    // Types come from MapFields, which maps each generic type to the kind's own type; the
    // creator's default type is passed along too.
    TTableInfo info = DescribeTable(db.Db.Schema, S("orders"), helper.FieldTypes, db.Creator->DefaultType());
    SetPrimaryKey(info, S("id"));
    // A default holding a quote; it must read back unchanged after an insert that leaves note out.
    info.DefaultValues.SetValue(S("note"), S("it's"));
    info.DefaultValues.SetValue(S("placed"), S("current_timestamp"));
    info.Indexes.SetValue(S("ix_name"), S("name"));
    info.Uniqueness.SetValue(S("ix_name"), S("NON_UNIQUE"));
    info.Indexes.SetValue(S("ux_code"), S("code"));
    info.Uniqueness.SetValue(S("ux_code"), S("UNIQUE"));
    // Two index names that end up alike: the first is read back as ix_name_orders, this one as
    // ix_name_ord_01.
    info.Indexes.SetValue(S("ix.name"), S("name,code"));  // the same name once "." is gone
    db.Create(info);

    const std::unique_ptr<TTableInfo> read = db.Db.Dictionary->GetTableInfo(db.Db.Schema, S("orders"));
    EXPECT_EQ(read->FieldNames, (QStringList{S("id"), S("name"), S("code"), S("note"), S("placed")}));
    EXPECT_EQ(read->PrimaryKeys.Names(), QStringList{S("id")});
    // -1 marks a column as NOT NULL and 0 as nullable.
    EXPECT_EQ(read->NotNulls.Value(S("id")), S("-1"));
    EXPECT_EQ(read->NotNulls.Value(S("code")), S("-1"));
    EXPECT_EQ(read->NotNulls.Value(S("name")), S("0"));
    EXPECT_EQ(read->Indexes.Value(S("ix_name_orders")), S("name"));
    EXPECT_EQ(read->Uniqueness.Value(S("ix_name_orders")), S("NON_UNIQUE"));
    EXPECT_EQ(read->Indexes.Value(S("ux_code_orders")), S("code"));
    EXPECT_EQ(read->Uniqueness.Value(S("ux_code_orders")), S("UNIQUE"));
    EXPECT_EQ(read->Indexes.Value(S("ix_name_ord_01")), S("name,code"));

    // The types the writer goes by.
    const auto query = db.Db.Connection->CreateQuery();
    // The condition 1=0 opens the query with no rows, only to read the field types.
    query->SetSQL(S("select * from ") + db.Qualified(S("orders")) + S(" where 1=0"));
    query->Open();
    EXPECT_TRUE(IsNumericType(query->Field(0).DataType));
    EXPECT_EQ(query->Field(1).DataType, TFieldType::ftString);
    EXPECT_TRUE(IsTextLobType(query->Field(3).DataType));
    EXPECT_TRUE(IsDateTimeType(query->Field(4).DataType));
    query->Close();

    db.Run(S("insert into orders (id, name, code) values (1, 'Ann', 'A1')"));
    EXPECT_EQ(db.Column(S("select note from orders")), QStringList{S("it's")});
    EXPECT_NE(db.Column(S("select placed from orders")), QStringList{S("<null>")});
    // A second A1 breaks the unique index on code, and leaving code out in the next insert breaks
    // its NOT NULL.
    EXPECT_THROW(db.Run(S("insert into orders (id, name, code) values (2, 'Bob', 'A1')")), Exception);
    EXPECT_THROW(db.Run(S("insert into orders (id, name) values (3, 'Cy')")), Exception);
}

TEST_P(TableCreatorContractTest, OutsideTextStaysInsideNamesAndLiterals)
{
    Creation db(GetParam(), std::move(FDatabase));
    // The names and value below each carry text that tries to end its statement and drop this
    // table. The table still being there shows none of it ran.
    db.Run(S("create table victim (x integer)"));
    const QString table = S("t\"1; drop table victim; --");
    const QString column = S("a\"b; drop table victim; --");
    const QString value = S("x'); drop table victim; --");
    TNameValueList columns;
    columns.Append(S("id"), S("integer"));
    columns.Append(column, QString());
    TTableInfo info = DescribeTable(db.Db.Schema, table, columns, db.Creator->DefaultType());
    info.DefaultValues.SetValue(column, value);
    // An index whose name also holds a quote and statement text.
    info.Indexes.SetValue(S("i\"x; drop table victim"), column);
    db.Create(info);

    const QStringList tables = db.Db.Dictionary->GetTables(db.Db.Schema);
    EXPECT_TRUE(tables.contains(S("victim"))) << tables.join(S(", ")).toStdString();
    EXPECT_TRUE(tables.contains(table)) << tables.join(S(", ")).toStdString();
    // Asked for by its quoted name, which every dictionary takes as it stands.
    const std::unique_ptr<TTableInfo> read =
        db.Db.Dictionary->GetTableInfo(db.Db.Schema, db.Creator->Dialect().QuoteName(table));
    EXPECT_EQ(read->FieldNames, (QStringList{S("id"), column}));
    // Cut with left() to the creator's MaxFieldNameLength, so the expectation fits each kind's
    // limit.
    EXPECT_EQ(read->Indexes.Value(S("i\"x;droptablevictim_t1;droptablevictim;--").left(db.Creator->MaxFieldNameLength())),
              column);

    // Only id is given, so the odd column takes its default, which must come back as the exact
    // text.
    db.Run(S("insert into ") + db.Qualified(table) + S(" (id) values (1)"));
    EXPECT_EQ(db.Column(S("select ") + db.Creator->Dialect().QuoteName(column) + S(" from ") + db.Qualified(table)),
              QStringList{value});
}

TEST_P(TableCreatorContractTest, AnAutoIncrementKeyNumbersTheRows)
{
    Creation db(GetParam(), std::move(FDatabase));
    ASSERT_TRUE(db.Creator->SupportsAutoIncrement());
    TNameValueList columns;
    columns.Append(S("id"), S("integer"));
    columns.Append(S("label"), QString());
    TTableInfo info = DescribeTable(db.Db.Schema, S("counters"), columns, db.Creator->DefaultType());
    SetPrimaryKey(info, S("id"));
    info.AutoIncrements.SetValue(S("id"), S("-1"));
    db.Create(info);

    // Two inserts in one script leave id out; the database numbers them 1 and 2.
    db.Run(S("insert into counters (label) values ('a');\ninsert into counters (label) values ('b');"));
    EXPECT_EQ(db.Column(S("select id from counters order by id")), (QStringList{S("1"), S("2")}));
    EXPECT_EQ(db.Db.Dictionary->GetTableInfo(db.Db.Schema, S("counters"))->PrimaryKeys.Names(), QStringList{S("id")});
}

TEST_P(TableCreatorContractTest, LongNamesAreCutToTheLimitTheDatabaseCountsAndStayDistinct)
{
    Creation db(GetParam(), std::move(FDatabase));
    // 300 characters at two bytes each make 600 UTF-8 bytes. The two names differ only past that
    // point, so once cut they must be told apart.
    const QString longName(300, QChar(0x00E9));  // two bytes each in UTF-8
    TTableInfo info;
    info.Schema = db.Db.Schema;
    info.TableName = S("wide");
    info.FieldNames = {longName, longName + S("x")};
    db.Create(info);
    // UniqueNames gives the column names as the creator wrote them.
    const QStringList names = db.Creator->UniqueNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_NE(names[0], names[1]);
    EXPECT_TRUE(longName.startsWith(names[0]));
    EXPECT_EQ(db.Db.Dictionary->GetTableInfo(db.Db.Schema, S("wide"))->FieldNames, names);
}

TEST_P(TableCreatorContractTest, TheStarterProposesTheSampledTableUnderTheSchemaToUse)
{
    Creation db(GetParam(), std::move(FDatabase));
    // An empty schema asks for the current one. The field list holds two names that normalise
    // alike and one empty name.
    const TCreateTableStart start =
        StartFromSource(*db.Db.Dictionary, *db.Creator, GetParam().Kind, QString(), S("Order Lines (2024)"),
                        {S("Line No=ftInteger"), S("line-no=ftString"), S("when=ftDateTime"), S("=ftMemo")});
    EXPECT_EQ(start.Schema, db.Db.Schema);  // the current one
    // The current schema is in the list only when the dictionary has schemas at all.
    EXPECT_EQ(start.Schemas.contains(db.Db.Schema), db.Db.Dictionary->HasSchemas());
    // Without schemas, the asked-for schema is dropped to an empty one.
    EXPECT_EQ(StartEmpty(*db.Db.Dictionary, S("elsewhere")).Schema,
              db.Db.Dictionary->HasSchemas() ? S("elsewhere") : QString());
    ASSERT_EQ(start.Table.FieldNames.size(), 4);
    // The second name clashes with the first once normalised and gets a counter.
    EXPECT_TRUE(start.Table.FieldNames[1].endsWith(S("_001"))) << start.Table.FieldNames[1].toStdString();

    // What it proposes, the database takes as it stands.
    TTableInfo proposed = start.Table;
    // Create takes a non-const reference, so a copy goes in and start.Table stays as proposed.
    db.Create(proposed);
    EXPECT_TRUE(db.Db.Dictionary->GetTables(start.Schema).contains(start.Table.TableName));
    EXPECT_EQ(db.Db.Dictionary->GetTableInfo(start.Schema, start.Table.TableName)->FieldNames, start.Table.FieldNames);
    const auto query = db.Db.Connection->CreateQuery();
    query->SetSQL(S("select * from ") + db.Qualified(start.Table.TableName) + S(" where 1=0"));
    query->Open();
    // Types follow the sample's order: integer, string, date-time, memo.
    EXPECT_TRUE(IsNumericType(query->Field(0).DataType));
    EXPECT_EQ(query->Field(1).DataType, TFieldType::ftString);
    EXPECT_TRUE(IsDateTimeType(query->Field(2).DataType));
    EXPECT_TRUE(IsTextLobType(query->Field(3).DataType));
}

}  // namespace quillmar::test
