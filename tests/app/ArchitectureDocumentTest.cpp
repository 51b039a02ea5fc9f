/*
 * Keeps docs/ARCHITECTURE.md in step with the source tree. LayoutPaths reads the fenced block
 * after the "## Layout" heading. The test checks that each path listed there exists under the
 * source folder and that each folder of src/ is listed.
 */
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using quillmar::test::S;

// The paths at the start of the lines of the layout block ("src/app  ...").
QStringList LayoutPaths(const QString& document)
{
    const qsizetype start = document.indexOf(S("## Layout"));
    const qsizetype open = document.indexOf(S("```"), start);
    const qsizetype close = document.indexOf(S("```"), open + 3);
    QStringList paths;
    for (const QString& line : document.mid(open + 3, close - open - 3).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.front().isSpace())
            continue;  // a continuation of the line before
        // The path is the text before the first space; a line without spaces is taken whole.
        const QString path = line.section(QLatin1Char(' '), 0, 0);
        // Entries containing '<' are left out of the list, so they are neither looked up on disk
        // nor counted toward the minimum below.
        if (!path.contains(QLatin1Char('<')))
            paths << path;
    }
    return paths;
}

}  // namespace

TEST(ArchitectureDocumentTest, EveryFolderTheLayoutNamesExists)
{
    const QDir source(S(QUILLMAR_SOURCE_DIR));
    QFile file(source.filePath(S("docs/ARCHITECTURE.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList paths = LayoutPaths(QString::fromUtf8(file.readAll()));
    // Requiring at least 15 paths catches a parse that finds an empty or wrong block, which would
    // otherwise pass the existence loop trivially.
    EXPECT_GE(paths.size(), 15);
    for (const QString& path : paths)
        EXPECT_TRUE(QFileInfo::exists(source.filePath(path))) << path.toStdString();

    // And every folder of src/ is named.
    for (const QString& folder : QDir(source.filePath(S("src"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(paths.contains(S("src/") + folder)) << folder.toStdString();
}
