/*
 * Tests how ft-prefixed field-type names map to column types for each database kind. They also
 * test how a configured default text type overrides that mapping and how the table-create helper
 * maps a whole field list. The sampled cases cover lower-case and alternative kind names, an empty
 * field type, and an unknown kind that maps to empty text. The fixture writes DefaultFieldType
 * into a temporary config.ini.
 */
#include "foundation/Config.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/TableCreateHelper.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Sets config.ini's DefaultFieldType for one test and forgets it after.
class DefaultFieldTypeTest : public ::testing::Test {
protected:
    // TConfig is used through static calls, so without Reset the last default would carry into
    // later tests.
    void TearDown() override { TConfig::Reset(); }
    void SetDefault(const char* type) { TConfig::SetDefaultFieldType(home.FilePath(S("config.ini")), S(type)); }

    // Temporary directory holding the config.ini that SetDefault writes.
    test::TempDir home;
};

// One sample: kind name, field-type name, and the expected column type text.
struct MapCase {
    const char* Kind;
    const char* FieldType;
    const char* Expected;
};

class FieldTypeMapCaseTest : public ::testing::TestWithParam<MapCase> {};

}  // namespace

TEST_P(FieldTypeMapCaseTest, MapsTheSampledTypeOfTheKind)
{
    TDelphiFieldTypeMap map;
    map.SelectDatabase(S(GetParam().Kind));
    EXPECT_EQ(map.MapFieldType(S(GetParam().FieldType)), S(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldTypeMapCaseTest,
    ::testing::Values(MapCase{"Oracle", "ftString", "varchar2(255)"}, MapCase{"oracle", "ftMemo", "clob"},
                      MapCase{"Oracle", "ftDateTime", "date"}, MapCase{"Oracle", "ftTimeStamp", "timestamp"},
                      MapCase{"Oracle", "ftInteger", "number"}, MapCase{"Oracle", "ftFloat", "number"},
                      MapCase{"Oracle", "ftBoolean", "number(1)"}, MapCase{"Oracle", "ftWideString", "nvarchar2(255)"},
                      MapCase{"Oracle", "ftGuid", "varchar2(255)"}, MapCase{"Oracle", "", "varchar2(255)"},
                      MapCase{"SQLite", "ftInteger", "integer"}, MapCase{"sqlite", "ftFloat", "real"},
                      MapCase{"SQLite", "ftDateTime", "datetime"}, MapCase{"SQLite", "ftMemo", "text"},
                      MapCase{"SQLite", "ftGuid", "varchar(255)"}, MapCase{"PostgreSQL", "ftInteger", "bigint"},
                      MapCase{"Postgres", "ftFloat", "numeric"}, MapCase{"PostgreSQL", "ftDateTime", "timestamp"},
                      MapCase{"PostgreSQL", "ftBytes", "bytea"}, MapCase{"PostgreSQL", "ftMemo", "text"},
                      MapCase{"MySQL", "ftString", ""}),
    [](const auto& param) {
        // Names join kind and field type, drop spaces and append the index, so the empty Oracle
        // field type at index 9 still gives the unique name Oracle__9.
        QString name = S(param.param.Kind) + S("_") + S(param.param.FieldType);
        return name.remove(QLatin1Char(' ')).toStdString() + "_" + std::to_string(param.index);
    });

TEST_F(DefaultFieldTypeTest, ReplacesTheTextTypeOfOracleAndOfAKindThatHasIt)
{
    // Mapped before any default is set, to show that setting one changes the result.
    TDelphiFieldTypeMap before;
    before.SelectDatabase(S("Oracle"));
    EXPECT_EQ(before.MapFieldType(S("ftString")), S("varchar2(255)"));

    SetDefault("nvarchar2(255)");
    TDelphiFieldTypeMap map;
    map.SelectDatabase(S("Oracle"));
    EXPECT_EQ(map.MapFieldType(S("ftString")), S("nvarchar2(255)"));
    // The default replaces only the text type; memo columns keep clob.
    EXPECT_EQ(map.MapFieldType(S("ftMemo")), S("clob"));  // only text columns take it
    // An Oracle type means nothing to SQLite.
    map.SelectDatabase(S("SQLite"));
    // The same map switched to SQLite falls back to its own text type, since the configured
    // default is an Oracle type.
    EXPECT_EQ(map.MapFieldType(S("ftString")), S("varchar(255)"));

    // A default that suits SQLite does replace its text type.
    SetDefault("text");
    TDelphiFieldTypeMap sqlite;
    sqlite.SelectDatabase(S("SQLite"));
    EXPECT_EQ(sqlite.MapFieldType(S("ftString")), S("text"));
}

TEST(TableCreateHelperTest, MapsEveryColumnInOrderWhateverItsName)
{
    TTableCreateHelper helper;
    // Entries split at the last '=', so a=b=ftDateTime keeps a=b as the column name; output keeps
    // input order.
    helper.MapFields({S("id=ftInteger"), S("a=b=ftDateTime"), S("note=ftMemo"), S("odd=ftGuid")}, S("Oracle"));
    EXPECT_EQ(helper.FieldTypes.ToLines(),
              (QStringList{S("id=number"), S("a=b=date"), S("note=clob"), S("odd=varchar2(255)")}));
}
