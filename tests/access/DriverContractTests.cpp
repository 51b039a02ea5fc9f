/*
 * Shared behaviour tests, run against each database kind through the parameterised DriverContract
 * fixture. SetUp gets a fresh connection from the kind's Connect, and every test creates its own
 * tables with Run, which hands a semicolon-separated script to TDbScript. CountRows opens a count
 * query on the same connection. The tests cover binding by name, typed nulls, large and empty
 * values, round trips of each value kind, and transactions. They also cover statement reuse across
 * reconnects, walking results, error contents, script splitting, column type mapping and the
 * metadata queries.
 */
#include "DriverContract.h"

#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "support/QtPrinting.h"

#include <algorithm>

namespace quillmar::test {

void DriverContract::Run(const QString& script)
{
    TDbScript(Db()).Execute(script);
}

qint64 DriverContract::CountRows(const QString& table)
{
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("select count(*) from ") + table);
    query->Open();
    // A count query always yields exactly one row, so the value is read right after Open without
    // testing Eof.
    return query->Value(0).AsInteger();
}

namespace {

QString LargeText()
{
    // Past any page, buffer or 64 KB length field; non-ASCII throughout.
    QString text;
    // Each line is numbered by the current length, so no two lines repeat; the loop stops at the
    // first length past 1.2 million characters.
    while (text.size() < 1'200'000)
        text += QStringLiteral("Zürich – 東京 – line %1\r\n").arg(text.size());
    return text;
}

QByteArray LargeBinary()
{
    QByteArray bytes;
    bytes.reserve(1'100'000);
    for (int i = 0; i < 1'100'000; ++i)
        bytes.append(static_cast<char>((i * 7 + i / 256) & 0xff));
    return bytes;
}

}  // namespace

TEST_P(DriverContract, SameNameTwiceAndPrefixNamesBindTheirOwnValues)
{
    Run(QStringLiteral("create table pairs (a varchar(20), b varchar(20), c varchar(20))"));
    const auto query = Db().CreateQuery();
    // :p_1 occurs twice and :p_10 begins with p_1. Two parameters show the duplicate collapsing
    // into one, and the read-back below shows the prefix name keeps its own value.
    query->SetSQL(QStringLiteral("insert into pairs (a, b, c) values (:p_1, :p_10, :p_1)"));
    ASSERT_EQ(query->Params().Count(), 2);
    query->ParamByName(QStringLiteral("p_1")).SetValue(TDbValue::FromString(QStringLiteral("one")));
    // The upper-case name shows that ParamByName ignores case; ValueByName with "B" checks the
    // same for columns.
    query->ParamByName(QStringLiteral("P_10")).SetValue(TDbValue::FromString(QStringLiteral("ten")));
    query->Execute();
    EXPECT_EQ(query->RowsAffected(), 1);

    query->SetSQL(QStringLiteral("select a, b, c from pairs where a = :p_1 and c = :p_1"));
    query->ParamByName(QStringLiteral("p_1")).SetValue(TDbValue::FromString(QStringLiteral("one")));
    query->Open();
    ASSERT_FALSE(query->Eof());
    EXPECT_EQ(query->ValueByName(QStringLiteral("a")).AsString(), QStringLiteral("one"));
    EXPECT_EQ(query->ValueByName(QStringLiteral("B")).AsString(), QStringLiteral("ten"));
    EXPECT_EQ(query->ValueByName(QStringLiteral("c")).AsString(), QStringLiteral("one"));
}

TEST_P(DriverContract, TypedNullsAreStoredAsNull)
{
    // The blob type is substituted, since its name differs by kind.
    Run(QStringLiteral("create table nulls (n integer, s varchar(10), d timestamp, b %1)").arg(GetParam().BlobType));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into nulls (n, s, d, b) values (:n, :s, :d, :b)"));
    query->ParamByName(QStringLiteral("n")).SetValue(TDbValue::Null(TFieldType::ftInteger));
    query->ParamByName(QStringLiteral("s")).SetValue(TDbValue::Null(TFieldType::ftString));
    query->ParamByName(QStringLiteral("d")).SetValue(TDbValue::Null(TFieldType::ftDateTime));
    // Each null carries its field type, so every column, the binary one included, must still store
    // a real NULL.
    query->ParamByName(QStringLiteral("b")).SetValue(TDbValue::Null(TFieldType::ftBlob));
    query->Execute();

    query->SetSQL(QStringLiteral("select count(*) from nulls where n is null and s is null and d is null and b is null"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 1);
    query->SetSQL(QStringLiteral("select n, s, d, b from nulls"));
    query->Open();
    for (int i = 0; i < query->FieldCount(); ++i)
        EXPECT_TRUE(query->Value(i).IsNull()) << query->Field(i).Name.toStdString();
}

TEST_P(DriverContract, LargeTextAndBinaryValuesRoundTrip)
{
    Run(QStringLiteral("create table lobs (id integer, t text, b %1)").arg(GetParam().BlobType));
    const QString text = LargeText();
    const QByteArray bytes = LargeBinary();
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into lobs (id, t, b) values (1, :t, :b)"));
    // ftMemo and ftBlob mark the values as large objects; at about 1.2 million characters and 1.1
    // million bytes, they exceed a 64 KB length field.
    query->ParamByName(QStringLiteral("t")).SetValue(TDbValue::FromString(text, TFieldType::ftMemo));
    query->ParamByName(QStringLiteral("b")).SetValue(TDbValue::FromBytes(bytes, TFieldType::ftBlob));
    query->Execute();

    query->SetSQL(QStringLiteral("select t, b from lobs where id = 1"));
    query->Open();
    ASSERT_FALSE(query->Eof());
    // Comparing with == inside EXPECT_TRUE makes a failure report only the size, not the whole
    // value.
    EXPECT_TRUE(query->Value(0).AsString() == text) << "text of " << text.size() << " characters changed";
    EXPECT_TRUE(query->Value(1).AsBytes() == bytes) << "binary value of " << bytes.size() << " bytes changed";
    query->Next();
    // Exactly one row must come back.
    EXPECT_TRUE(query->Eof());
}

TEST_P(DriverContract, EmptyBinaryValueIsNotNull)
{
    Run(QStringLiteral("create table bins (b %1)").arg(GetParam().BlobType));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into bins (b) values (:b)"));
    // An empty byte array must be stored as an empty value, distinct from NULL.
    query->ParamByName(QStringLiteral("b")).SetValue(TDbValue::FromBytes(QByteArray()));
    query->Execute();
    query->SetSQL(QStringLiteral("select b from bins"));
    query->Open();
    EXPECT_FALSE(query->Value(0).IsNull());
    EXPECT_TRUE(query->Value(0).AsBytes().isEmpty());
}

TEST_P(DriverContract, ValuesOfEachKindRoundTrip)
{
    Run(QStringLiteral("create table kinds (i bigint, f double precision, flag boolean, ts timestamp, s varchar(40))"));
    const QDateTime moment(QDate(2024, 3, 5), QTime(13, 45, 10));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into kinds (i, f, flag, ts, s) values (:i, :f, :flag, :ts, :s)"));
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so it survives only if
    // bound and read as a 64-bit integer.
    query->ParamByName(QStringLiteral("i")).SetValue(TDbValue::FromInteger(9007199254740993LL));
    // 0.5625 is 9/16, exact in binary, so the equality check is exact.
    query->ParamByName(QStringLiteral("f")).SetValue(TDbValue::FromFloat(-1234.5625));
    query->ParamByName(QStringLiteral("flag")).SetValue(TDbValue::FromBoolean(true));
    query->ParamByName(QStringLiteral("ts")).SetValue(TDbValue::FromDateTime(moment));
    // Quotes, a semicolon and a double dash inside a bound value must arrive unchanged.
    query->ParamByName(QStringLiteral("s")).SetValue(TDbValue::FromString(QStringLiteral("O'Brien \"q\" ; --"), TFieldType::ftWideString));
    query->Execute();

    query->SetSQL(QStringLiteral("select i, f, flag, ts, s from kinds"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 9007199254740993LL);
    EXPECT_EQ(query->Value(1).AsFloat(), -1234.5625);
    EXPECT_TRUE(query->Value(2).AsBoolean());
    EXPECT_EQ(query->Value(3).AsDateTime(), moment);
    EXPECT_EQ(query->Value(4).AsString(), QStringLiteral("O'Brien \"q\" ; --"));
}

TEST_P(DriverContract, RollbackDiscardsAndCommitKeeps)
{
    Run(QStringLiteral("create table tx (id integer)"));
    const auto insert = Db().CreateQuery();
    insert->SetSQL(QStringLiteral("insert into tx (id) values (:id)"));

    EXPECT_FALSE(Db().InTransaction());
    Db().StartTransaction();
    EXPECT_TRUE(Db().InTransaction());
    insert->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(1));
    insert->Execute();
    // Rollback ends the transaction, and the row inserted inside it is gone.
    Db().Rollback();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(CountRows(QStringLiteral("tx")), 0);

    Db().StartTransaction();
    insert->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(2));
    insert->Execute();
    Db().Commit();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(CountRows(QStringLiteral("tx")), 1);
}

TEST_P(DriverContract, FailedStatementInTransactionUndoesOnlyItself)
{
    Run(QStringLiteral("create table keyed (id integer primary key)"));
    const auto insert = Db().CreateQuery();
    insert->SetSQL(QStringLiteral("insert into keyed (id) values (:id)"));
    insert->Prepare();
    Db().StartTransaction();
    // The second 1 violates the key, and only that insert may fail. Insert 2 still succeeds after
    // the failure, the transaction stays open, and the commit keeps two rows.
    for (const qint64 id : {1, 1, 2}) {
        insert->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(id));
        try {
            insert->Execute();
        } catch (const EDbStatementError&) {
            EXPECT_EQ(id, 1) << "only the duplicate may fail";
        }
    }
    EXPECT_TRUE(Db().InTransaction());
    Db().Commit();
    EXPECT_EQ(CountRows(QStringLiteral("keyed")), 2);
}

TEST_P(DriverContract, CommitAndRollbackWithoutTransactionDoNothing)
{
    // Run executes both statements outside any transaction; the Rollback and Commit that follow
    // must neither raise nor remove the row.
    Run(QStringLiteral("create table plain (id integer); insert into plain (id) values (1)"));
    Db().Rollback();
    Db().Commit();
    EXPECT_EQ(CountRows(QStringLiteral("plain")), 1);
}

TEST_P(DriverContract, PreparedStatementIsReusedWithNewValues)
{
    Run(QStringLiteral("create table reuse (id integer, name varchar(20))"));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into reuse (id, name) values (:id, :name)"));
    query->Prepare();
    EXPECT_TRUE(query->Prepared());
    for (int id = 1; id <= 3; ++id) {
        query->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(id));
        query->ParamByName(QStringLiteral("name")).SetValue(TDbValue::FromString(QStringLiteral("n%1").arg(id)));
        query->Execute();
        EXPECT_EQ(query->RowsAffected(), 1);
    }
    EXPECT_TRUE(query->Prepared());
    // Unprepare clears the prepared state; the query is then prepared again for a select and
    // queried in reverse id order.
    query->Unprepare();
    EXPECT_FALSE(query->Prepared());

    query->SetSQL(QStringLiteral("select name from reuse where id = :id"));
    query->Prepare();
    for (int id = 3; id >= 1; --id) {
        query->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(id));
        query->Open();
        EXPECT_EQ(query->Value(0).AsString(), QStringLiteral("n%1").arg(id));
    }
}

TEST_P(DriverContract, PreparedQueryRunsAgainAfterReconnect)
{
    Run(QStringLiteral("create table again (id integer); insert into again (id) values (7)"));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("select id from again"));
    query->Prepare();
    query->Open();
    // Closing the connection drops the query's prepared state and its open result; Open without a
    // connection raises, while after Db().Open the same query object runs again.
    Db().Close();
    EXPECT_FALSE(Db().Connected());
    EXPECT_FALSE(query->Prepared());
    EXPECT_FALSE(query->Active());
    EXPECT_THROW(query->Open(), EDbStatementError);
    Db().Open();
    query->Open();
    EXPECT_EQ(query->Value(0).AsInteger(), 7);
}

TEST_P(DriverContract, ResultWalksRowsWithNamesAndEnd)
{
    Run(QStringLiteral("create table walk (id integer, label varchar(10));"
                       "insert into walk (id, label) values (1, 'a');"
                       "insert into walk (id, label) values (2, 'b');"
                       "insert into walk (id, label) values (3, 'c')"));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("select id, label as name from walk order by id"));
    query->Open();
    // The alias "name" replaces the column name; FindField ignores case and gives -1 for an
    // unknown field.
    EXPECT_EQ(query->FieldNames(), (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
    EXPECT_EQ(query->FindField(QStringLiteral("NAME")), 1);
    EXPECT_EQ(query->FindField(QStringLiteral("missing")), -1);
    QStringList labels;
    for (; !query->Eof(); query->Next())
        labels.append(query->ValueByName(QStringLiteral("name")).AsString());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // After the last row, reading a value raises, as does an unknown column name.
    EXPECT_THROW(query->Value(0), EDatabaseError);
    EXPECT_THROW(query->ValueByName(QStringLiteral("missing")), EDatabaseError);
}

TEST_P(DriverContract, StatementErrorCarriesStatementAndServerMessage)
{
    const auto query = Db().CreateQuery();
    const QString sql = QStringLiteral("insert into no_such_table (x) values (:x)");
    query->SetSQL(sql);
    query->ParamByName(QStringLiteral("x")).SetValue(TDbValue::FromInteger(1));
    try {
        query->Execute();
        FAIL() << "insert into a missing table succeeded";
    } catch (const EDbStatementError& error) {
        EXPECT_EQ(error.Statement(), sql);
        EXPECT_TRUE(error.ServerMessage().contains(QStringLiteral("no_such_table"))) << error.what();
        // The message is the statement, CR LF, then the server's text.
        EXPECT_EQ(error.Message(), sql + QStringLiteral("\r\n") + error.ServerMessage());
    }
}

TEST_P(DriverContract, OpenRefusesStatementWithoutRows)
{
    Run(QStringLiteral("create table norows (id integer)"));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("insert into norows (id) values (1)"));
    EXPECT_THROW(query->Open(), EDbStatementError);
    // Open on a statement that returns no rows raises and leaves the query inactive.
    EXPECT_FALSE(query->Active());
}

TEST_P(DriverContract, ScriptStopsAtFirstErrorNamingTheStatement)
{
    const QString script = QStringLiteral(
        "create table steps (id integer);\n"
        "-- a comment; with a semicolon\n"
        "insert into steps (id) values (1);\n"
        "insert into steps_missing (id) values (2);\n"
        "insert into steps (id) values (3);\n");
    try {
        Run(script);
        FAIL() << "the script ran through a failing statement";
    } catch (const EDbStatementError& error) {
        EXPECT_EQ(error.Statement(), QStringLiteral("insert into steps_missing (id) values (2)"));
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("insert into steps_missing (id) values (2)\r\n")))
            << error.what();
        EXPECT_TRUE(error.ServerMessage().contains(QStringLiteral("steps_missing"))) << error.what();
    }
    EXPECT_EQ(CountRows(QStringLiteral("steps")), 1);
}

TEST_P(DriverContract, ScriptLeavesColonNamesAndLiteralsToTheServer)
{
    // The semicolon and the :notaparam inside the literal stay part of the text, and the doubled
    // quote reads back as one.
    Run(QStringLiteral("create table texts (t varchar(40));"
                       "insert into texts (t) values ('a;b :notaparam');"
                       "insert into texts (t) values ('it''s')"));
    const auto query = Db().CreateQuery();
    query->SetSQL(QStringLiteral("select t from texts order by t"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsString(), QStringLiteral("a;b :notaparam"));
    query->Next();
    EXPECT_EQ(query->Value(0).AsString(), QStringLiteral("it's"));
}

TEST_P(DriverContract, FieldTypesOfCommonColumnTypes)
{
    // numeric(10,2) maps to ftFloat, while numeric(5,0), having scale zero, maps to ftInteger.
    Run(QStringLiteral("create table typed (c_int integer, c_big bigint, c_small smallint, c_vc varchar(20),"
                       " c_text text, c_num numeric(10,2), c_num5 numeric(5,0), c_dbl double precision, c_date date,"
                       " c_ts timestamp, c_bool boolean, c_blob %1)")
            .arg(GetParam().BlobType));
    const auto query = Db().CreateQuery();
    // The condition is never true, so no rows come back, but the result still describes every
    // column.
    query->SetSQL(QStringLiteral("select * from typed where 1 = 0"));
    query->Open();
    EXPECT_TRUE(query->Eof());
    const std::vector<std::pair<QString, TFieldType>> expected = {
        {QStringLiteral("c_int"), TFieldType::ftInteger},   {QStringLiteral("c_big"), TFieldType::ftLargeint},
        {QStringLiteral("c_small"), TFieldType::ftSmallint}, {QStringLiteral("c_vc"), TFieldType::ftString},
        {QStringLiteral("c_text"), TFieldType::ftMemo},     {QStringLiteral("c_num"), TFieldType::ftFloat},
        {QStringLiteral("c_num5"), TFieldType::ftInteger},  {QStringLiteral("c_dbl"), TFieldType::ftFloat},
        {QStringLiteral("c_date"), TFieldType::ftDate},     {QStringLiteral("c_ts"), TFieldType::ftDateTime},
        {QStringLiteral("c_bool"), TFieldType::ftBoolean},  {QStringLiteral("c_blob"), TFieldType::ftBlob},
    };
    ASSERT_EQ(query->FieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < query->FieldCount(); ++i) {
        EXPECT_EQ(query->Field(i).Name, expected[static_cast<size_t>(i)].first);
        // Types are compared by name, so a failure prints readable type names.
        EXPECT_EQ(FieldTypeName(query->Field(i).DataType), FieldTypeName(expected[static_cast<size_t>(i)].second))
            << expected[static_cast<size_t>(i)].first.toStdString();
    }
    // Field 3 is c_vc, declared varchar(20).
    EXPECT_EQ(query->Field(3).Size, 20);
}

TEST_P(DriverContract, MetaDataDescribesCompositeKeyAndUniqueIndex)
{
    Run(QStringLiteral("create table orders (region varchar(10) not null, order_no integer not null,"
                       " code varchar(30), amount numeric(12,3) default 0, primary key (region, order_no));"
                       "create unique index orders_code on orders (code);"
                       "create table other (x integer);"
                       "create view orders_view as select region, order_no from orders"));
    const auto meta = Db().CreateMetaData();

    const QList<TMetaColumn> columns = meta->GetColumns({QString(), QStringLiteral("orders"), QString()});
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns[0].ColumnName, QStringLiteral("region"));
    EXPECT_EQ(columns[0].Position, 1);
    EXPECT_EQ(columns[0].DataLength, 10);
    EXPECT_FALSE(columns[0].Nullable);
    EXPECT_FALSE(columns[1].Nullable);
    EXPECT_TRUE(columns[2].Nullable);
    EXPECT_EQ(columns[3].ColumnName, QStringLiteral("amount"));
    EXPECT_EQ(columns[3].DataPrecision, 12);
    EXPECT_EQ(columns[3].DataScale, 3);
    EXPECT_EQ(columns[3].DefaultValue, QStringLiteral("0"));
    EXPECT_TRUE(columns[3].DataType.contains(QStringLiteral("NUMERIC"), Qt::CaseInsensitive)) << columns[3].DataType.toStdString();

    const QList<TMetaIndex> indexes = meta->GetIndexes({QString(), QStringLiteral("orders"), QString()});
    // Exactly two indexes are expected on orders, the primary key and orders_code, and both are
    // unique; the other table and the view add none.
    ASSERT_EQ(indexes.size(), 2);
    EXPECT_TRUE(std::all_of(indexes.begin(), indexes.end(), [](const TMetaIndex& index) { return index.Unique; }));

    const QList<TMetaIndexColumn> keyColumns = meta->GetIndexColumns({QString(), QStringLiteral("orders"), QString()});
    QMap<QString, QStringList> byIndex;
    for (const TMetaIndexColumn& column : keyColumns)
        byIndex[column.IndexName].append(column.ColumnName);
    EXPECT_EQ(byIndex.value(QStringLiteral("orders_code")), QStringList{QStringLiteral("code")});
    byIndex.remove(QStringLiteral("orders_code"));
    // The primary key's index name is not fixed, so it is taken as the one remaining entry, and
    // its columns must come in key order.
    ASSERT_EQ(byIndex.size(), 1);
    EXPECT_EQ(byIndex.first(), (QStringList{QStringLiteral("region"), QStringLiteral("order_no")}));
}

TEST_P(DriverContract, MetaDataListsTablesAndViewsByType)
{
    Run(QStringLiteral("create table t_one (x integer); create table t_two (x integer);"
                       "create view v_one as select x from t_one"));
    const auto meta = Db().CreateMetaData();
    auto names = [&meta](const QString& type) {
        QStringList result;
        for (const TMetaTable& table : meta->GetTables({QString(), QString(), type}))
            result.append(table.TableName + QLatin1Char(':') + table.TableType);
        return result;
    };
    EXPECT_EQ(names(QStringLiteral("TABLE")), (QStringList{QStringLiteral("t_one:TABLE"), QStringLiteral("t_two:TABLE")}));
    EXPECT_EQ(names(QStringLiteral("VIEW")), QStringList{QStringLiteral("v_one:VIEW")});
    // An empty type lists both tables and the view.
    EXPECT_EQ(names(QString()).size(), 3);
    EXPECT_EQ(meta->GetTables({QString(), QStringLiteral("t_two"), QString()}).size(), 1);
    // A name is a value, never SQL: a quote in it matches nothing.
    EXPECT_TRUE(meta->GetTables({QString(), QStringLiteral("t_one' or '1'='1"), QString()}).isEmpty());
}

}  // namespace quillmar::test
