#include "session/JsonSourceOptions.h"

#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

using quillmar::test::S;

TEST(JsonSourceOptionsTest, SavesTheSelectionTheFileAndThePathAndLoadsThemBack)
{
    TJsonSourceOptions options;
    options.SelectedIndexes = {2, 0};
    options.SelectedNames = {S("name"), S("id")};
    options.MapColumns = true;
    options.SetSource(S("/data/orders.json"));
    options.SetDataItem(S("{}|orders"));
    options.Sublevel = 3;
    // SourceUrl stays empty: an address would be downloaded on loading.
    test::ExpectOptionsRoundTrip(options, "Columns=3|1\r\nSelectedColumnNames=name|id\r\nMapColumns=1\r\n"
                                          "SourceFile=/data/orders.json\r\nSourceUrl=\r\n"
                                          "DataItem={}|orders\r\nSublevel=3\r\n");
}

TEST(JsonSourceOptionsTest, OlderSessionsNameTheFileDataFile)
{
    test::TempDir dir;
    TJsonSourceOptions options;
    options.LoadFromFile(dir.WriteFile(S("s.jif"), "[Load]\r\nDataFile=/data/old.json\r\n"), S("Load"));
    EXPECT_EQ(options.SourceFile, S("/data/old.json"));
    EXPECT_EQ(options.Sublevel, 1);
}

}  // namespace
}  // namespace quillmar
