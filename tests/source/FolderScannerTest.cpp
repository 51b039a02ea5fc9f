/*
 * Checks TFolderScanner: which files a mask selects, the order they are listed in, how recursion
 * walks subfolders, and how FirstFile and Reset behave. Each test builds a temporary tree, sets
 * Folder with a trailing separator, Mask and Recursive, then calls Scan. It compares the found
 * paths, made relative to the temporary folder. ExtractFileExt is checked at the end.
 */
#include "source/FolderScanner.h"

#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace quillmar {
namespace {

using test::TempDir;

const QByteArray Content = "{\"a\": 1}\n";
// Appended to Folder in every test.
const QString Sep = QDir::separator();

// The found files as paths relative to the scanned folder, "/" between
// folders, for readable expectations.
QStringList RelativeFiles(const TFolderScanner& scanner, const TempDir& dir)
{
    QStringList names;
    for (const QString& path : scanner.Files())
        names.append(QDir(dir.Path()).relativeFilePath(QDir::fromNativeSeparators(path)));
    return names;
}

TFolderScanner ScannerFor(const TempDir& dir, const QString& mask, bool recursive)
{
    TFolderScanner scanner;
    scanner.Folder = dir.Path() + Sep;
    scanner.Mask = mask;
    scanner.Recursive = recursive;
    // Scan runs here, so the returned scanner already holds its results.
    scanner.Scan();
    return scanner;
}

struct MaskCase {
    const char* mask;
    QStringList expected;
};

void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << '"';
}

class FolderScannerMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FolderScannerMaskTest, MatchesAsAShellDoesAndTakesASpelledOutExtensionExactly)
{
    TempDir dir;
    // The names include dot-prefixed files, a double extension and a name with no extension, to
    // exercise each mask.
    for (const char* name :
         {"a.json", "b.JSON", "c.txt", "noext", "d.json.bak", ".DS_Store", "x.DS_Store.json", ".upload.json"})
        dir.WriteFile(QString::fromLatin1(name), Content);
    dir.WriteFile(QStringLiteral("sub/e.json"), Content);

    const TFolderScanner scanner = ScannerFor(dir, QString::fromLatin1(GetParam().mask), false);

    EXPECT_EQ(RelativeFiles(scanner, dir), GetParam().expected);
    EXPECT_EQ(scanner.FileCount(), GetParam().expected.size());
}

// Traced from the cases: a spelled-out extension matches exactly and with case ("*.json" leaves
// out b.JSON and d.json.bak). A wildcard in the extension matches both cases. "*.*" and "*" also
// take noext. The dot-prefixed names and x.DS_Store.json appear in no result, and sub/e.json is
// missing because the scan is not recursive.
INSTANTIATE_TEST_SUITE_P(
    Masks, FolderScannerMaskTest,
    ::testing::Values(MaskCase{"*.json", {"a.json"}},
                      MaskCase{"*.JSON", {"b.JSON"}},
                      MaskCase{"*.*", {"a.json", "b.JSON", "c.txt", "d.json.bak", "noext"}},
                      MaskCase{"*", {"a.json", "b.JSON", "c.txt", "d.json.bak", "noext"}},
                      MaskCase{"a*", {"a.json"}},
                      MaskCase{"*.js?n", {"a.json", "b.JSON"}},
                      MaskCase{"a*.json", {"a.json"}},
                      MaskCase{"*.xml", {}}));

TEST(FolderScannerTest, ListsNamesInTheOrderOfTheirUpperCaseForm)
{
    TempDir dir;
    for (const char* name : {"b.json", "_x.json", "C.json", "a2.json", "A.json"})
        dir.WriteFile(QString::fromLatin1(name), Content);

    const TFolderScanner scanner = ScannerFor(dir, QStringLiteral("*.json"), false);

    // In upper case, "A.JSON" comes before "A2.JSON" because '.' sorts below '2'. "_X.JSON" comes
    // last because '_' sorts above every upper-case letter.
    EXPECT_EQ(RelativeFiles(scanner, dir),
              (QStringList{"A.json", "a2.json", "b.json", "C.json", "_x.json"}));
}

TEST(FolderScannerTest, RecursionTakesAFoldersOwnFilesBeforeItsSubfoldersDepthFirst)
{
    TempDir dir;
    for (const char* name : {"z.json", "a/x.json", "a/deep/y.json", "a/b.json", "c/w.json"})
        dir.WriteFile(QString::fromLatin1(name), Content);

    // Traced from the expectation: the root's z.json comes first. Inside a, the files b and x come
    // before the subfolder deep. Then c follows a.
    EXPECT_EQ(RelativeFiles(ScannerFor(dir, QStringLiteral("*.json"), true), dir),
              (QStringList{"z.json", "a/b.json", "a/x.json", "a/deep/y.json", "c/w.json"}));
    EXPECT_EQ(RelativeFiles(ScannerFor(dir, QStringLiteral("*.json"), false), dir), QStringList{"z.json"});
}

TEST(FolderScannerTest, RecursionNeverEntersTheSkippedFolder)
{
    TempDir dir;
    for (const char* name : {"a.json", "done/a.json", "sub/b.json", "sub/done/c.json"})
        dir.WriteFile(QString::fromLatin1(name), Content);
    TFolderScanner scanner;
    scanner.Folder = dir.Path() + Sep;
    scanner.Mask = QStringLiteral("*.json");
    scanner.Recursive = true;
    // SkippedFolder holds the full path of the root's done folder, so sub/done, which has the same
    // name, is still scanned.
    scanner.SkippedFolder = dir.FilePath(QStringLiteral("done"));
    scanner.Scan();

    EXPECT_EQ(RelativeFiles(scanner, dir), (QStringList{"a.json", "sub/b.json", "sub/done/c.json"}));
}

TEST(FolderScannerTest, FirstFileIsTheFirstThatIsNotEmpty)
{
    TempDir dir;
    dir.WriteFile(QStringLiteral("a.json"), QByteArray());
    const QString second = dir.WriteFile(QStringLiteral("b.json"), Content);
    dir.WriteFile(QStringLiteral("c.json"), Content);

    const TFolderScanner scanner = ScannerFor(dir, QStringLiteral("*.json"), false);

    // FileCount includes the empty a.json, while FirstFile passes over it to b.json.
    EXPECT_EQ(scanner.FileCount(), 3);
    EXPECT_EQ(QDir::fromNativeSeparators(scanner.FirstFile()), second);
}

TEST(FolderScannerTest, FolderWithoutMatchingFilesGivesNoFirstFile)
{
    TempDir dir;
    dir.WriteFile(QStringLiteral("empty.json"), QByteArray());
    dir.WriteFile(QStringLiteral("other.txt"), Content);

    const TFolderScanner scanner = ScannerFor(dir, QStringLiteral("*.json"), false);

    // The empty file counts toward FileCount, but it cannot be FirstFile, so FirstFile is empty.
    EXPECT_EQ(scanner.FileCount(), 1);
    EXPECT_TRUE(scanner.FirstFile().isEmpty());
}

TEST(FolderScannerTest, ResetEmptiesTheResultsBeforeTheNextScan)
{
    TempDir dir;
    dir.WriteFile(QStringLiteral("a.json"), Content);
    TFolderScanner scanner = ScannerFor(dir, QStringLiteral("*.json"), false);
    ASSERT_EQ(scanner.FileCount(), 1);

    scanner.Reset();
    EXPECT_EQ(scanner.FileCount(), 0);
    EXPECT_TRUE(scanner.FirstFile().isEmpty());
    scanner.Scan();
    EXPECT_EQ(scanner.FileCount(), 1);
}

TEST(FolderScannerTest, MissingFolderGivesNoFiles)
{
    TempDir dir;
    TFolderScanner scanner;
    scanner.Folder = dir.FilePath(QStringLiteral("missing")) + Sep;
    scanner.Recursive = true;
    // A missing folder gives zero files rather than an error, even with recursion on.
    scanner.Scan();
    EXPECT_EQ(scanner.FileCount(), 0);
}

#ifndef Q_OS_WIN
TEST(FolderScannerTest, LinkBackToAParentFolderDoesNotMakeTheScanEndless)
{
    TempDir dir;
    dir.WriteFile(QStringLiteral("a.json"), Content);
    dir.WriteFile(QStringLiteral("sub/b.json"), Content);
    // sub/loop points back at the root, so following it would repeat the whole tree without end.
    // The expectation lists each real file once.
    ASSERT_TRUE(QFile::link(dir.Path(), dir.FilePath(QStringLiteral("sub/loop"))));

    EXPECT_EQ(RelativeFiles(ScannerFor(dir, QStringLiteral("*.json"), true), dir),
              (QStringList{"a.json", "sub/b.json"}));
}
#endif

TEST(ExtractFileExtTest, TakesTheLastDotOfTheLastSegment)
{
    // Only the last path segment counts: dir.d/noext has no extension despite the dot in the
    // folder name. "*.*" gives ".*".
    EXPECT_EQ(ExtractFileExt(QStringLiteral("a.b.json")), QStringLiteral(".json"));
    EXPECT_EQ(ExtractFileExt(QStringLiteral("*.*")), QStringLiteral(".*"));
    EXPECT_EQ(ExtractFileExt(QStringLiteral("dir.d/noext")), QString());
    EXPECT_EQ(ExtractFileExt(QStringLiteral("noext")), QString());
}

}  // namespace
}  // namespace quillmar
