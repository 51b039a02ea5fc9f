/*
 * Checks the statement side of TSqlCreator. It covers the bind-variable names made from column
 * names, the statement shapes for each kind and load type, and which update keys are refused. It
 * also covers how columns are classed as number, date or LOB, the Oracle date expressions, empty
 * dates, null markers and number notation. Most tests call Prepare or BuildWriteStatement on the
 * fixture's table before they read per-column results such as ParamNames, NumberColumnsOut or
 * ValueExpressions.
 */
#include "SqlCreatorFixture.h"

#include "dialect/DBHelper.h"
#include "foundation/Exceptions.h"
#include "support/QtPrinting.h"

namespace quillmar {
namespace {

using test::SqlCreatorFixture;

const QString CRLF = QStringLiteral("\r\n");

// The source column names, and the variable names expected for them in the same order.
struct TParamNameCase {
    QStringList Columns;
    QStringList Expected;
};

class ParamNames : public SqlCreatorFixture, public ::testing::WithParamInterface<TParamNameCase> {};

// Each case checks the exact names and that none is longer than 30 characters.
TEST_P(ParamNames, AreValidUniqueAndAtMostThirtyCharacters)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), GetParam().Columns);
    FCreator.Prepare();
    EXPECT_EQ(FCreator.ParamNames(), GetParam().Expected);
    for (const QString& name : FCreator.ParamNames())
        EXPECT_LE(name.size(), 30) << name.toStdString();
}

// At 40 characters the name is too long: "p_" plus the first 26 characters plus "_0" makes exactly
// 30.
const QString LONG_NAME = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");  // 40 characters

// "Order No" and "Order-No" both clean to Order_No, so the second one gets _001. Text after a
// slash is dropped ("a/b" gives a), line breaks vanish, and quotes, brackets, tabs and no-break
// spaces become underscores. Letters such as ö stay. For long names that collide, the kept part
// shrinks to 24 characters so that "_001" still fits in 30.
INSTANTIATE_TEST_SUITE_P(
    Columns, ParamNames,
    ::testing::Values(
        TParamNameCase{{"Order No", "Order-No"}, {"p_Order_No_0", "p_Order_No_0_001"}},
        // Short names grow by _001 at each collision.
        TParamNameCase{{"a b", "a-b", "a.b"}, {"p_a_b_0", "p_a_b_0_001", "p_a_b_0_001_001"}},
        TParamNameCase{{"a/b", "x/y/z"}, {"p_a_0", "p_x_0"}},
        TParamNameCase{{"x\"y'z", "a\r\nb", "q?(1)[2]<3>"}, {"p_x_y_z_0", "p_ab_0", "p_q__1__2__3__0"}},
        // Nothing of an outside name can end the bind variable early.
        TParamNameCase{{"a;b,c=d+e{f}", "x\ty\u00a0z", "größe"}, {"p_a_b_c_d_e_f__0", "p_x_y_z_0", "p_größe_0"}},
        TParamNameCase{{LONG_NAME}, {"p_ABCDEFGHIJKLMNOPQRSTUVWXYZ_0"}},
        // Long names keep 26 characters and count on.
        TParamNameCase{{LONG_NAME, LONG_NAME + "x", LONG_NAME + "y"},
                       {"p_ABCDEFGHIJKLMNOPQRSTUVWXYZ_0", "p_ABCDEFGHIJKLMNOPQRSTUVWX_001",
                        "p_ABCDEFGHIJKLMNOPQRSTUVWX_002"}}));

// Statement shapes of the three dialects for the table ORDERS (columns ID
// and NAME, key ID).
struct TShapeCase {
    const char* Kind;
    const char* Schema;
    const char* LoadType;
    // The whole text BuildWriteStatement is expected to return.
    QString Expected;
};

class StatementShapes : public SqlCreatorFixture, public ::testing::WithParamInterface<TShapeCase> {};

TEST_P(StatementShapes, FollowTheLoadType)
{
    const TShapeCase& shape = GetParam();
    UseTable(QString::fromLatin1(shape.Kind), QString::fromLatin1(shape.Schema), QStringLiteral("ORDERS"),
             {QStringLiteral("ID"), QStringLiteral("NAME")});
    // The key is given as "id" against the column "ID", and the statements still use ID, so the
    // key is matched without case.
    SetLoad(QString::fromLatin1(shape.LoadType), QStringLiteral("id"));
    EXPECT_EQ(FCreator.BuildWriteStatement(), shape.Expected);
}

// The Oracle case uses the schema SALES and the other one uses no schema, which shows the schema
// being qualified before the table.
const QString ORACLE_INSERT = "insert into \"SALES\".\"ORDERS\" (\"ID\",\"NAME\") " + CRLF + "  values (:p_ID_0,:p_NAME_0) ";
const QString PLAIN_INSERT = "insert into \"ORDERS\" (\"ID\",\"NAME\") " + CRLF + "  values (:p_ID_0,:p_NAME_0) ";

// Load types that are not Update or Upsert, such as Replace or Anything, give a plain insert, and
// "UPDATE" counts as Update. An Oracle upsert is a MERGE USING dual. SQLite adds ON CONFLICT with
// excluded values. PostgreSQL folds the names but keeps the variable names as p_ID_0, and its
// MERGE uses SELECT 1 as its source.
INSTANTIATE_TEST_SUITE_P(
    Dialects, StatementShapes,
    ::testing::Values(
        TShapeCase{"Oracle", "SALES", "Append", ORACLE_INSERT},
        TShapeCase{"Oracle", "SALES", "Replace", ORACLE_INSERT},
        TShapeCase{"Oracle", "SALES", "Anything", ORACLE_INSERT},
        TShapeCase{"Oracle", "SALES", "UPDATE",
                   "update \"SALES\".\"ORDERS\" set \"NAME\"=:p_NAME_0" + CRLF + "where \"ID\"=:p_ID_0 "},
        TShapeCase{"Oracle", "SALES", "Upsert",
                   "MERGE INTO \"SALES\".\"ORDERS\" USING dual ON (\"ID\"=:p_ID_0)" + CRLF
                       + "WHEN MATCHED THEN UPDATE SET \"NAME\"=:p_NAME_0" + CRLF
                       + "WHEN NOT MATCHED THEN INSERT (\"ID\",\"NAME\")" + CRLF + "VALUES (:p_ID_0,:p_NAME_0)"},
        TShapeCase{"SQLite", "", "Append", PLAIN_INSERT},
        TShapeCase{"SQLite", "", "Update", "update \"ORDERS\" set \"NAME\"=:p_NAME_0" + CRLF + "where \"ID\"=:p_ID_0 "},
        TShapeCase{"SQLite", "", "Upsert",
                   PLAIN_INSERT + CRLF + "ON CONFLICT (\"ID\") DO UPDATE SET \"NAME\"=excluded.\"NAME\""},
        // PostgreSQL folds the upper-case names as it folds unquoted ones.
        TShapeCase{"PostgreSQL", "", "Append",
                   "insert into \"orders\" (\"id\",\"name\") " + CRLF + "  values (:p_ID_0,:p_NAME_0) "},
        TShapeCase{"PostgreSQL", "sales", "Upsert",
                   "MERGE INTO \"sales\".\"orders\" USING (SELECT 1) AS merge_source ON (\"id\"=:p_ID_0)" + CRLF
                       + "WHEN MATCHED THEN UPDATE SET \"name\"=:p_NAME_0" + CRLF
                       + "WHEN NOT MATCHED THEN INSERT (\"id\",\"name\")" + CRLF + "VALUES (:p_ID_0,:p_NAME_0)"}));

// SQLite gets a delete from BuildTruncate, because the expected text has no truncate for it.
TEST_F(SqlCreatorFixture, EmptyingStatementsPerDialect)
{
    UseTable(QStringLiteral("Oracle"), QStringLiteral("SALES"), QStringLiteral("ORDERS"), {QStringLiteral("ID")});
    EXPECT_EQ(FCreator.BuildTruncate(), QStringLiteral("truncate table \"SALES\".\"ORDERS\""));
    EXPECT_EQ(FCreator.BuildDelete(), QStringLiteral("delete from \"SALES\".\"ORDERS\""));
    UseTable(QStringLiteral("SQLite"), QString(), QStringLiteral("ORDERS"), {QStringLiteral("ID")});
    EXPECT_EQ(FCreator.BuildTruncate(), QStringLiteral("delete from \"ORDERS\""));
}

// With only the key mapped there is nothing to update. The MERGE loses its WHEN MATCHED branch,
// and SQLite does nothing on a conflict.
TEST_F(SqlCreatorFixture, UpsertWithOnlyTheKeyMappedOnlyInserts)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), {QStringLiteral("ID")});
    SetLoad(QStringLiteral("Upsert"), QStringLiteral("ID"));
    EXPECT_EQ(FCreator.BuildWriteStatement(), "MERGE INTO \"T\" USING dual ON (\"ID\"=:p_ID_0)" + CRLF
                                                  + "WHEN NOT MATCHED THEN INSERT (\"ID\")" + CRLF + "VALUES (:p_ID_0)");
    UseTable(QStringLiteral("SQLite"), QString(), QStringLiteral("T"), {QStringLiteral("ID")});
    EXPECT_TRUE(FCreator.BuildWriteStatement().endsWith(QStringLiteral("ON CONFLICT (\"ID\") DO NOTHING")));
}

// MessagePart only has to occur somewhere inside the raised message.
struct TKeyCase {
    const char* LoadType;
    const char* Key;
    QStringList Columns;
    const char* MessagePart;
};

class RefusedKeys : public SqlCreatorFixture, public ::testing::WithParamInterface<TKeyCase> {};

// The error must come out of BuildWriteStatement itself. Reaching FAIL means nothing was raised.
TEST_P(RefusedKeys, RaiseBeforeAnyStatementExists)
{
    const TKeyCase& keyCase = GetParam();
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), keyCase.Columns);
    SetLoad(QString::fromLatin1(keyCase.LoadType), QString::fromLatin1(keyCase.Key));
    try {
        FCreator.BuildWriteStatement();
        FAIL() << "no error raised";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(QString::fromLatin1(keyCase.MessagePart))) << error.Message().toStdString();
    }
}

// A key that is not mapped is refused, and so is an empty key or one of blanks only. An Update
// whose only mapped column is the key has nothing to set, so it is refused too.
INSTANTIATE_TEST_SUITE_P(
    Keys, RefusedKeys,
    ::testing::Values(
        TKeyCase{"Update", "CODE", {"ID", "NAME"}, "The update key CODE is not one of the mapped columns of \"T\""},
        TKeyCase{"Upsert", "CODE", {"ID", "NAME"}, "the load type Upsert needs it mapped"},
        TKeyCase{"Update", "", {"ID", "NAME"}, "The load type Update needs an update key"},
        TKeyCase{"Upsert", "  ", {"ID"}, "The load type Upsert needs an update key"},
        TKeyCase{"Update", "ID", {"ID"}, "only the key ID is mapped"}));

// The type of NAME is stored under "name", yet FieldType(1) is ftString, so field-type lookup
// ignores case. CLOB and BLOB both count as LOBs, and the BLOB makes HasBinaryLob true.
// HasColumnOfDBType does compare case, since "blob" fails.
TEST_F(SqlCreatorFixture, ColumnClassesFollowTheFieldTypes)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"),
             {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("NOTE"), QStringLiteral("PIC"),
              QStringLiteral("BORN"), QStringLiteral("SEEN")});
    FTable.FieldTypes.Set(QStringLiteral("ID"), TFieldType::ftInteger);
    FTable.FieldTypes.Set(QStringLiteral("name"), TFieldType::ftString);
    FTable.FieldTypes.Set(QStringLiteral("NOTE"), TFieldType::ftOraClob);
    FTable.FieldTypes.Set(QStringLiteral("PIC"), TFieldType::ftBlob);
    FTable.FieldTypes.Set(QStringLiteral("BORN"), TFieldType::ftDate);
    FTable.FieldTypes.Set(QStringLiteral("SEEN"), TFieldType::ftTimeStamp);
    FTable.ColumnDBTypes.Append(QStringLiteral("PIC"), QStringLiteral("BLOB"));
    FCreator.Prepare();
    EXPECT_EQ(FCreator.NumberColumnsOut(), QStringList{QStringLiteral("ID")});
    EXPECT_EQ(FCreator.DateColumns(), QStringList({QStringLiteral("BORN"), QStringLiteral("SEEN")}));
    EXPECT_EQ(FCreator.LobColumns(), QStringList({QStringLiteral("NOTE"), QStringLiteral("PIC")}));
    EXPECT_TRUE(FCreator.HasBinaryLob());
    EXPECT_EQ(FCreator.FieldType(1), TFieldType::ftString);
    EXPECT_TRUE(FCreator.HasColumnOfDBType(QStringLiteral("BLOB")));
    EXPECT_FALSE(FCreator.HasColumnOfDBType(QStringLiteral("blob")));
    // Dates without a format are bound as they come.
    EXPECT_EQ(FCreator.ValueExpressions()[4], QStringLiteral(":p_BORN_0"));
}

// Without table field types, FieldType gives ftUnknown. BORN is a date because of its format, and
// ID is a number from its Largeint source type. A Memo source type does not make NOTE a LOB.
TEST_F(SqlCreatorFixture, WithoutFieldTypesTheClassesComeFromFormatsAndSampling)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"),
             {QStringLiteral("ID"), QStringLiteral("BORN"), QStringLiteral("NOTE")});
    FTable.DateFormats().Append(QStringLiteral("BORN"), QStringLiteral("yyyy-mm-dd"));
    FCreator.SetSourceFieldTypes({{QStringLiteral("ID"), TFieldType::ftLargeint}, {QStringLiteral("NOTE"), TFieldType::ftMemo}});
    FCreator.Prepare();
    EXPECT_EQ(FCreator.FieldType(0), TFieldType::ftUnknown);
    EXPECT_EQ(FCreator.DateColumns(), QStringList{QStringLiteral("BORN")});
    EXPECT_EQ(FCreator.NumberColumnsOut(), QStringList{QStringLiteral("ID")});
    EXPECT_FALSE(FCreator.HasLobColumns());
    // Without field types a date column reads as a date-time.
    EXPECT_EQ(FCreator.ValueExpressions()[1], QStringLiteral("to_date(:p_BORN_0,'YYYY-MM-DD')"));
}

// Oracle value expressions of a date column by stored format and type.
struct TDateExpressionCase {
    const char* Format;
    TFieldType Type;
    QString Expected;
};

class OracleDateExpressions : public SqlCreatorFixture, public ::testing::WithParamInterface<TDateExpressionCase> {};

// One column X with the case's type and stored format. Prepare turns these into the Oracle
// expression around its variable.
TEST_P(OracleDateExpressions, WrapTheBindVariable)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), {QStringLiteral("X")});
    FTable.FieldTypes.Set(QStringLiteral("X"), GetParam().Type);
    FTable.DateFormats().Append(QStringLiteral("X"), QString::fromUtf8(GetParam().Format));
    FCreator.Prepare();
    EXPECT_EQ(FCreator.ValueExpressions().value(0), GetParam().Expected);
}

// A format becomes an Oracle mask: it is upper-cased, fff becomes FF3, the letters T and Z are
// quoted, and TZR becomes TZH:TZM for to_timestamp_tz. A timestamp format on a date column goes
// through TO_TIMESTAMP and to_char into TO_DATE. "Excel Date" maps to YYYY-MM-DD, "Auto Detect"
// and an empty format bind plainly, and quotes inside a format are doubled.
INSTANTIATE_TEST_SUITE_P(
    Masks, OracleDateExpressions,
    ::testing::Values(
        TDateExpressionCase{"yyyy-mm-dd", TFieldType::ftDate, "to_date(:p_X_0,'YYYY-MM-DD')"},
        TDateExpressionCase{"YYYY-MM-DD HH24:MI:SS", TFieldType::ftDateTime, "to_date(:p_X_0,'YYYY-MM-DD HH24:MI:SS')"},
        TDateExpressionCase{"dd mon yyyy", TFieldType::ftDate, "to_date(:p_X_0,'DD MON YYYY')"},
        TDateExpressionCase{"Excel Date", TFieldType::ftDate, "to_date(:p_X_0,'YYYY-MM-DD')"},
        TDateExpressionCase{"yyyy-mm-dd hh24:mi:ss.fff", TFieldType::ftTimeStamp,
                            "to_timestamp(:p_X_0,'YYYY-MM-DD HH24:MI:SS.FF3')"},
        TDateExpressionCase{"yyyy-mm-ddThh24:mi:ss.fffZ", TFieldType::ftTimeStamp,
                            "to_timestamp(:p_X_0,'YYYY-MM-DD\"T\"HH24:MI:SS.FF3\"Z\"')"},
        TDateExpressionCase{"yyyy-mm-dd hh24:mi:ss.fff", TFieldType::ftDate,
                            "TO_DATE(to_char(TO_TIMESTAMP(:p_X_0,'YYYY-MM-DD HH24:MI:SS.FF3'),'YYYY-MM-DD HH24:MI:SS'),"
                            "'YYYY-MM-DD HH24:MI:SS')"},
        TDateExpressionCase{"yyyy-mm-dd hh24:mi:ssTZR", TFieldType::ftTimeStampOffset,
                            "to_timestamp_tz(:p_X_0,'YYYY-MM-DD HH24:MI:SSTZH:TZM')"},
        TDateExpressionCase{"Auto Detect", TFieldType::ftDate, ":p_X_0"},
        TDateExpressionCase{"", TFieldType::ftDate, ":p_X_0"},
        // A format from a session file stays inside its quotes.
        TDateExpressionCase{"yyyy') || chr(65) || ('", TFieldType::ftDate,
                            "to_date(:p_X_0,'YYYY'') || CHR(65) || (''')"}));

// For both kinds the value is bound without a function, and DateValue turns dd/mm/yyyy text into
// ISO, so 15/03/2024 becomes 2024-03-15.
TEST_F(SqlCreatorFixture, IsoKindsBindDatesWithoutAFunction)
{
    for (const QString& kind : {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}) {
        UseTable(kind, QString(), QStringLiteral("T"), {QStringLiteral("X")});
        FTable.FieldTypes.Set(QStringLiteral("X"), TFieldType::ftDate);
        FTable.DateFormats().SetValue(QStringLiteral("X"), QStringLiteral("dd/mm/yyyy"));
        FCreator.Prepare();
        EXPECT_EQ(FCreator.ValueExpressions().value(0), QStringLiteral(":p_X_0")) << kind.toStdString();
        EXPECT_EQ(FCreator.DateValue(0, QStringLiteral("15/03/2024")), QStringLiteral("2024-03-15"));
    }
}

// TakeSample finds BORN as a date from the sampled rows alone, before Prepare runs. Filling only
// column 1 puts '2024-03-17' in its place and leaves the other variables as they are.
TEST_F(SqlCreatorFixture, ASampleMakesTheDateColumnsOfAScriptFile)
{
    UseTable(QStringLiteral("SQLite"), QString(), QStringLiteral("T"),
             {QStringLiteral("ID"), QStringLiteral("BORN"), QStringLiteral("NAME")});
    FCreator.TakeSample({{QStringLiteral("1"), QStringLiteral("15/03/2024"), QStringLiteral("Ann")},
                         {QStringLiteral("2"), QStringLiteral("16/03/2024"), QStringLiteral("Bob")}});
    EXPECT_EQ(FCreator.DateColumns(), QStringList{QStringLiteral("BORN")});
    FCreator.Prepare();
    EXPECT_EQ(FCreator.NumberColumnsOut(), QStringList{QStringLiteral("ID")});
    EXPECT_EQ(FCreator.SetValueIntoText(FCreator.BuildInsert(), 1, QStringLiteral("17/03/2024")),
              "insert into \"T\" (\"ID\",\"BORN\",\"NAME\") " + CRLF + "  values (:p_ID_0,'2024-03-17',:p_NAME_0) ");
}

// These count as empty: the empty text, dashes, null, N/A and n/a, 1899-12-31 and 1900-01-01 with
// or without a zero time, and all-zero date-times. Upper-case NULL, a padded " - ", 1900-01-02 and
// a bare 0000-00-00 do not.
TEST(SqlCreatorValues, EmptyDates)
{
    for (const char* text : {"", "-", "--", "null", "N/A", "n/a", "1899-12-31", "1899-12-31 00:00:00", "1900-01-01",
                             "1900-01-01 00:00:00", "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0"})
        EXPECT_TRUE(TSqlCreator::IsEmptyDate(QString::fromLatin1(text))) << text;
    for (const char* text : {"NULL", " - ", "1900-01-02", "0000-00-00"})
        EXPECT_FALSE(TSqlCreator::IsEmptyDate(QString::fromLatin1(text))) << text;
}

// Column and marker both match without case. B has no marker, so not even the empty text is null
// for it.
TEST_F(SqlCreatorFixture, NullMarkersCompareWithoutCase)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")});
    FTable.NullValues.Append(QStringLiteral("A"), QStringLiteral("NULL"));
    EXPECT_TRUE(FCreator.IsNullValue(QStringLiteral("a"), QStringLiteral("null")));
    EXPECT_FALSE(FCreator.IsNullValue(QStringLiteral("A"), QStringLiteral("nul")));
    EXPECT_FALSE(FCreator.IsNullValue(QStringLiteral("B"), QStringLiteral("NULL")));
    EXPECT_FALSE(FCreator.IsNullValue(QStringLiteral("B"), QString()));
}

// "1.234,5" fixes a decimal comma for column 0, so a later "2,5" still gives 2.5. Column 1 decides
// on its own and reads "1,234" as 1234.
TEST_F(SqlCreatorFixture, NumberNotationIsTakenFromTheFirstValueAndKept)
{
    UseTable(QStringLiteral("Oracle"), QString(), QStringLiteral("T"), {QStringLiteral("N"), QStringLiteral("M")});
    FCreator.Prepare();
    EXPECT_EQ(FCreator.ParseNumber(0, QStringLiteral("1.234,5"), QStringLiteral("SQL")), QStringLiteral("1234.5"));
    // Kept: a later value in plain notation is still read with a decimal comma.
    EXPECT_EQ(FCreator.ParseNumber(0, QStringLiteral("2,5"), QStringLiteral("SQL")), QStringLiteral("2.5"));
    EXPECT_EQ(FCreator.ParseNumber(1, QStringLiteral("1,234"), QStringLiteral("SQL")), QStringLiteral("1234"));
    // A new run decides again.
    FCreator.Prepare();
    // After Prepare the notation is open again, and the new first value 1F gives 31.
    EXPECT_EQ(FCreator.ParseNumber(0, QStringLiteral("1F"), QStringLiteral("SQL")), QStringLiteral("31"));
}

}  // namespace
}  // namespace quillmar
