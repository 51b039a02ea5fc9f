/*
 * Checks TJsonSourceOptions: saving and loading its keys, and reading the file from the older
 * DataFile key. It also checks copying its settings, so a copy can refresh columns and preview
 * apart from the original and hand them back.
 */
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
    // Sublevel is 1 when the key is absent.
    EXPECT_EQ(options.Sublevel, 1);
}

// Options set up as a folder's first file: a nested path, flattened two
// levels, with the file name as a last column.
void SetUpNestedSource(TJsonSourceOptions& options, const QString& file)
{
    options.SetType = S("SetTypeNTo1");
    options.SourceFile = file;
    options.SetDataItem(S("{}|data|items"));
    options.Sublevel = 2;
    options.FileNameAsColumn = true;
}

TEST(JsonSourceOptionsTest, ACopyRefreshesLikeTheOriginalWithoutTouchingIt)
{
    test::TempDir dir;
    const QString file =
        dir.WriteFile(S("doc.json"), R"({"data": {"items": [{"a": 1, "b": {"c": 2}}, {"a": 3, "d": 4}]}})");
    TJsonSourceOptions options;
    SetUpNestedSource(options, file);
    // The copy compares equal and keeps FileNameAsColumn and SetType.
    const std::unique_ptr<TSourceOptions> copy = options.CopySettings();
    EXPECT_TRUE(copy->Equals(options));
    EXPECT_TRUE(dynamic_cast<TJsonSourceOptions&>(*copy).FileNameAsColumn);
    EXPECT_EQ(copy->SetType, S("SetTypeNTo1"));

    copy->Refresh();
    // Refreshing the copy leaves the original's columns empty until TakeRefreshed hands them over.
    EXPECT_TRUE(options.ColumnNames.isEmpty());
    options.TakeRefreshed(*copy);

    TJsonSourceOptions direct;
    SetUpNestedSource(direct, file);
    direct.Refresh();
    // The taken-over result matches a direct refresh of the same settings.
    EXPECT_EQ(options.ColumnNames, direct.ColumnNames);
    EXPECT_EQ(options.PreviewRows, direct.PreviewRows);
    EXPECT_EQ(options.DisplayName(), direct.DisplayName());
    // Sublevel 2 flattens b into b.c, d comes from the second record, and FileName is added last.
    EXPECT_EQ(options.ColumnNames, (QStringList{S("a"), S("b.c"), S("d"), S("FileName")}));
    EXPECT_EQ(options.PreviewRows.size(), 2U);
}

}  // namespace
}  // namespace quillmar
