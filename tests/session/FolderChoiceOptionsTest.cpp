/*
 * Checks TFolderChoiceOptions, which picks a folder of source files. The tests cover how it loads
 * its filter, saves its keys and compares, and how AfterLoad scans the data folder into items
 * named relative to it. They also cover how an item maps back to a path, a table name or a file
 * source. Last, AfterConvert moves converted files elsewhere, logging each move and reporting each
 * file it cannot move. Item tests set folder, filter and recursion before calling AfterLoad.
 */
#include "session/FolderChoiceOptions.h"

#include "session/JsonSourceOptions.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"
#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace quillmar {
namespace {

using test::TempDir;

// Section read by the filter tests; Sep is the platform separator that relative item names are
// joined with.
const QString Section = QStringLiteral("Load");
const QString Sep = QDir::separator();
const QByteArray Content = "{\"a\": 1}\n";

// Paths come back with native separators, so expected paths are converted the same way.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

struct FilterCase {
    const char* sessionText;
    const char* expectedFilter;
};

// Shows the session text in the test name.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << '"' << c.sessionText << '"';
}

class FolderChoiceFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FolderChoiceFilterTest, LoadsTheFilterOrBuildsItFromTheOlderExtKey)
{
    TempDir dir;
    const QString session = dir.WriteFile(QStringLiteral("s.jin"), QByteArray("[Load]\n") + GetParam().sessionText);

    TFolderChoiceOptions options;
    options.LoadFromFile(session, Section);

    EXPECT_EQ(options.Filter, QString::fromLatin1(GetParam().expectedFilter));
}

// A Filter key wins over Ext, and an empty Filter falls back to Ext, turned into *.ext. Ext set to
// all, empty or absent gives *.*.
INSTANTIATE_TEST_SUITE_P(
    SessionKeys, FolderChoiceFilterTest,
    ::testing::Values(FilterCase{"Filter=*.txt\n", "*.txt"},
                      FilterCase{"Ext=json\n", "*.json"},
                      FilterCase{"Filter=\nExt=csv\n", "*.csv"},
                      FilterCase{"Ext=all\n", "*.*"},
                      FilterCase{"Ext=\n", "*.*"},
                      FilterCase{"", "*.*"},
                      FilterCase{"Filter=*.json\nExt=csv\n", "*.json"}));

TEST(FolderChoiceOptionsTest, SavesItsKeysInOrderAndLoadsThemBack)
{
    TempDir dir;
    TFolderChoiceOptions saved;
    saved.DataFolder = dir.Path();
    saved.Recursive = true;
    saved.Filter = QStringLiteral("*.json");
    saved.MoveFiles = true;
    saved.MoveToFolder = dir.FilePath(QStringLiteral("done"));
    // Chosen in the window for each run, never stored.
    saved.FileNameAsColumn = true;
    // Keys come in a fixed order with CRLF endings, and FileNameAsColumn does not appear among
    // them.
    test::ExpectOptionsRoundTrip(
        saved, QStringLiteral("DataFolder=%1\r\nRecursive=1\r\nFilter=*.json\r\nMoveFiles=1\r\nMoveToFolder=%2\r\n")
                   .arg(saved.DataFolder, saved.MoveToFolder)
                   .toUtf8());
}

TEST(FolderChoiceOptionsTest, EqualityCountsFolderFilterAndRecursionButNotTheMoveSettings)
{
    TFolderChoiceOptions a;
    a.DataFolder = QStringLiteral("/data/in");
    a.Filter = QStringLiteral("*.json");
    TFolderChoiceOptions b = a;
    b.MoveFiles = true;
    b.MoveToFolder = QStringLiteral("/data/done");
    // The move settings differ but do not count.
    EXPECT_TRUE(a.Equals(b));

    // Unary + turns each captureless lambda into a function pointer, so the list has one element
    // type. The first two changes only alter case, which counts.
    for (auto change : {+[](TFolderChoiceOptions& o) { o.DataFolder = QStringLiteral("/Data/in"); },
                        +[](TFolderChoiceOptions& o) { o.Filter = QStringLiteral("*.JSON"); },
                        +[](TFolderChoiceOptions& o) { o.Recursive = true; }}) {
        TFolderChoiceOptions changed = a;
        change(changed);
        EXPECT_FALSE(a.Equals(changed));
    }
}

class FolderChoiceItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty file that still matches the filter.
        FEmpty = FDir.WriteFile(QStringLiteral("a.json"), QByteArray());
        FTop = FDir.WriteFile(QStringLiteral("b.json"), Content);
        FNested = FDir.WriteFile(QStringLiteral("sub/orders.json"), Content);
        FDir.WriteFile(QStringLiteral("sub/notes.txt"), Content);
        FOptions.DataFolder = Native(FDir.Path());
        FOptions.Filter = QStringLiteral("*.json");
        FOptions.Recursive = true;
        FOptions.AfterLoad();
    }

    TempDir FDir;
    QString FEmpty, FTop, FNested;
    TFolderChoiceOptions FOptions;
};

TEST_F(FolderChoiceItemsTest, ItemsAreNamedRelativeToTheDataFolder)
{
    // The empty a.json counts as an item, yet FirstItem gives b.json.
    EXPECT_EQ(FOptions.ItemCount(), 3);
    EXPECT_EQ(FOptions.ItemNames(), (QStringList{"a.json", "b.json", "sub" + Sep + "orders.json"}));
    EXPECT_EQ(FOptions.FirstItem(), Native(FTop));
    EXPECT_EQ(FOptions.Location(), Native(FDir.Path()));
}

TEST_F(FolderChoiceItemsTest, ItemPathAndIndexOfItemFindTheFilesByName)
{
    const QString nestedName = "sub" + Sep + "orders.json";
    EXPECT_EQ(FOptions.ItemPath(nestedName), Native(FNested));
    // Leading separators are stripped from a name, and a full path comes back as it is.
    EXPECT_EQ(FOptions.ItemPath(Sep + Sep + "b.json"), Native(FTop));
    EXPECT_EQ(FOptions.ItemPath(Native(FTop)), Native(FTop));
    EXPECT_EQ(FOptions.IndexOfItem(nestedName), 2);
    EXPECT_EQ(FOptions.IndexOfItem(Native(FTop)), 1);
    EXPECT_EQ(FOptions.IndexOfItem(QStringLiteral("missing.json")), -1);

    // A data folder given with its final separator is not doubled.
    FOptions.DataFolder += Sep;
    EXPECT_EQ(FOptions.ItemPath(QStringLiteral("b.json")), Native(FTop));
    EXPECT_EQ(FOptions.ItemName(Native(FNested)), nestedName);
}

TEST_F(FolderChoiceItemsTest, ItemTableNameDropsTheExtensionAndJoinsFoldersWithBackslash)
{
    // Folders are joined with a backslash whatever the platform separator is, and the extension
    // goes.
    EXPECT_EQ(FOptions.ItemTableName(Native(FNested)), QStringLiteral("sub\\orders"));
    EXPECT_EQ(FOptions.ItemTableName(Native(FTop)), QStringLiteral("b"));
}

TEST_F(FolderChoiceItemsTest, RescanAfterLoadSeesNewFiles)
{
    FDir.WriteFile(QStringLiteral("c.json"), Content);
    // Without recursion the nested file drops out, and the new c.json is found on the rescan.
    FOptions.Recursive = false;
    FOptions.AfterLoad();
    EXPECT_EQ(FOptions.ItemNames(), (QStringList{"a.json", "b.json", "c.json"}));
}

TEST_F(FolderChoiceItemsTest, SelectItemPointsTheFileSourceAtTheItemWithTheFileNameFlags)
{
    TJsonSourceOptions item;
    FOptions.FileNameAsColumn = true;
    FOptions.WithoutExt = true;

    FOptions.SelectItem(item, 2);

    EXPECT_EQ(item.SourceFile, Native(FNested));
    EXPECT_TRUE(item.FileNameAsColumn);
    EXPECT_TRUE(item.WithoutExt);
    // Index 3 is one past the three items, so it throws.
    EXPECT_THROW(FOptions.SelectItem(item, 3), Exception);
}

class FolderChoiceMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFirst = FDir.WriteFile(QStringLiteral("in/a.json"), "first");
        FSecond = FDir.WriteFile(QStringLiteral("in/b.json"), "second");
        FDir.WriteFile(QStringLiteral("done/keep.txt"), "other");
        FOptions.DataFolder = FDir.FilePath(QStringLiteral("in"));
        FOptions.MoveToFolder = FDir.FilePath(QStringLiteral("done"));
        FLog = &TLog::Global();
        // The appender is attached to the global logger here and detached in TearDown, before the
        // fixture and its appender are destroyed.
        FLog->AddAppender(FAppender);
    }
    void TearDown() override { FLog->RemoveAppender(FAppender); }

    TempDir FDir;
    QString FFirst, FSecond;
    TFolderChoiceOptions FOptions;
    TMemoryLogAppender FAppender;
    TLogger* FLog = nullptr;
};

TEST_F(FolderChoiceMoveTest, MovesEveryConvertedFileEvenWhenOneCannotBeMoved)
{
    FOptions.MoveFiles = true;
    const QString missing = FDir.FilePath(QStringLiteral("in/missing.json"));

    // The missing file in the middle fails on its own; the files before and after it are still
    // moved.
    const QStringList failures = FOptions.AfterConvert({FFirst, missing, FSecond});

    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith(QStringLiteral("The file ") + missing + QStringLiteral(" was not moved to ")))
        << failures.first().toStdString();
    EXPECT_FALSE(QFile::exists(FFirst));
    EXPECT_FALSE(QFile::exists(FSecond));
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("done/a.json")), "first");
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("done/b.json")), "second");
    const QString target = FOptions.MoveToFolder + Sep + "a.json";
    // Each move is logged with its source and target path.
    EXPECT_TRUE(FAppender.GetText().contains(QStringLiteral("Move file ") + FFirst + QStringLiteral(" to ") + target));
}

TEST_F(FolderChoiceMoveTest, NeverOverwritesAFileOfTheSameNameInTheTargetFolderAndSaysSo)
{
    FOptions.MoveFiles = true;
    // A file of that name from an earlier run already sits in the target folder.
    FDir.WriteFile(QStringLiteral("done/a.json"), "earlier run");

    const QStringList failures = FOptions.AfterConvert({FFirst, FSecond});

    const QString target = FOptions.MoveToFolder + Sep + "a.json";
    EXPECT_EQ(failures, QStringList{QStringLiteral("The file %1 was not moved to %2: Destination file exists.")
                                        .arg(FFirst, target)});
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("done/a.json")), "earlier run");
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("in/a.json")), "first");
    EXPECT_EQ(FDir.ReadFile(QStringLiteral("done/b.json")), "second");
}

TEST_F(FolderChoiceMoveTest, WithoutAMoveFolderEveryFileStaysAndIsReported)
{
    FOptions.MoveFiles = true;
    // With no target folder, each file gets its own failure message and stays.
    FOptions.MoveToFolder.clear();

    const QStringList failures = FOptions.AfterConvert({FFirst, FSecond});

    EXPECT_EQ(failures, (QStringList{QStringLiteral("The file %1 was not moved: MoveToFolder is empty.").arg(FFirst),
                                     QStringLiteral("The file %1 was not moved: MoveToFolder is empty.").arg(FSecond)}));
    EXPECT_TRUE(QFile::exists(FFirst));
    EXPECT_TRUE(QFile::exists(FSecond));
}

TEST_F(FolderChoiceMoveTest, LeavesTheFilesInPlaceWhenMovingIsOff)
{
    // MoveFiles is left at its default here, which moves nothing and reports nothing.
    EXPECT_TRUE(FOptions.AfterConvert({FFirst, FSecond}).isEmpty());
    EXPECT_TRUE(QFile::exists(FFirst));
    EXPECT_TRUE(QFile::exists(FSecond));
}

TEST_F(FolderChoiceMoveTest, AMoveFolderInsideTheScannedFolderIsNeverScanned)
{
    FDir.WriteFile(QStringLiteral("in/done/moved.json"), "moved by an earlier run");
    FOptions.Filter = QStringLiteral("*.json");
    FOptions.Recursive = true;
    FOptions.MoveFiles = true;
    // The target folder lies inside the recursed data folder, and its files are left out of the
    // scan.
    FOptions.MoveToFolder = FDir.FilePath(QStringLiteral("in/done"));

    FOptions.AfterLoad();

    EXPECT_EQ(FOptions.ItemNames(), (QStringList{"a.json", "b.json"}));
}

}  // namespace
}  // namespace quillmar
