/*
 * Checks TConvertTypeOptions. It splits a convert type at its first To into source and destination
 * types, and tells the 1-to-1, N-to-1 and N-to-N kinds apart. It finds which section of a session
 * file marks its kind, and builds or clones options from a session file or convert type.
 */
#include "session/ConvertTypeOptions.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

TEST(ConvertTypeOptionsTest, SplitsAtTheFirstToAndTellsTheKind)
{
    struct Case {
        const char* convertType;
        const char* source;
        const char* dest;
        bool oneToOne, nToOne, nToN;
    } const cases[] = {
        {"JsonToTable", "Json", "Table", true, false, false},
        {"JsonSetToTable", "JsonSet", "Table", false, true, false},
        {"JsonSetToTableSet", "JsonSet", "TableSet", false, false, true},
        {"JsonToTableSet", "Json", "TableSet", false, false, false},  // no valid kind
        {"TomlToTable", "", "mlToTable", true, false, false},        // the first "To" wins, even inside a name
    };
    // Json to TableSet fits none of the three kinds, so all three report false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convertType);
        const auto options = TConvertTypeOptions::FromConvertType(S(c.convertType));
        EXPECT_EQ(options->SourceType, S(c.source));
        EXPECT_EQ(options->DestType, S(c.dest));
        EXPECT_EQ(options->Is1To1(), c.oneToOne);
        EXPECT_EQ(options->IsNTo1(), c.nToOne);
        EXPECT_EQ(options->IsNToN(), c.nToN);
    }
    // TypeWithoutSet drops Set from JsonSet and leaves Table as it is.
    EXPECT_EQ(TypeWithoutSet(S("JsonSet")), S("Json"));
    EXPECT_EQ(TypeWithoutSet(S("Table")), S("Table"));
}

TEST(ConvertTypeOptionsTest, KindMarkerIsSearchedInFixedOrder)
{
    test::TempDir dir;
    struct Case {
        const char* text;
        const char* section;
    } const cases[] = {
        {"[IMPORT]\r\nConvertType=X\r\n[Load]\r\nConvertType=JsonToTable\r\n", "Load"},
        {"[export]\r\n[UNLOAD]\r\n", "Unload"},
        {"[Convert]\r\n", "Convert"},
        {"[Other]\r\nA=1\r\n", ""},
    };
    // The found section comes back in its canonical case. A Load section wins over an earlier
    // IMPORT one, so the search goes by a fixed order of names rather than file order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TConvertTypeOptions::GetSessionKind(dir.WriteFile(S("s.jif"), c.text)), S(c.section));
    }
    // A missing file gives an empty kind.
    EXPECT_TRUE(TConvertTypeOptions::GetSessionKind(dir.FilePath(S("missing.jif"))).isEmpty());
}

TEST(ConvertTypeOptionsTest, FromSessionFileNeedsBothTypes)
{
    test::TempDir dir;
    const auto complete = TConvertTypeOptions::FromSessionFile(
        dir.WriteFile(S("a.jif"), "[import]\r\n[load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"));
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->DescriptionText(), S("ConvertType: JsonToTable, SourceType: Json, DestType: Table, SourceStoreType: "));

    // A convert type alone, or no kind section, gives no options.
    EXPECT_FALSE(TConvertTypeOptions::FromSessionFile(dir.WriteFile(S("b.jif"), "[Load]\r\nConvertType=JsonToTable\r\n")));
    EXPECT_FALSE(TConvertTypeOptions::FromSessionFile(dir.WriteFile(S("c.jif"), "[Other]\r\n")));

    // A clone completes the types from the convert type.
    TConvertTypeOptions partial;
    partial.ConvertType = S("JsonSetToTable");
    // Clone fills SourceType and DestType from ConvertType.
    const auto clone = partial.Clone();
    EXPECT_EQ(clone->SourceType, S("JsonSet"));
    EXPECT_EQ(clone->DestType, S("Table"));
}
