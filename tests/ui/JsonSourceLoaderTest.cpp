/*
 * Tests the background JSON loader: LoadFile and ReadGrid start work off the caller's thread, and
 * results come back through four callbacks. Only the request made last for a file or node is
 * delivered. Record routes every callback into a TDelivered, and WaitUntilIdle spins the event
 * loop until IsBusy turns false. Each test therefore requests, waits, and then checks what arrived
 * and in what order. The cases cover superseded files and nodes, a first batch of rows sent before
 * their count, a count dropped when another file is chosen, and failures for bad or missing files.
 */
#include "support/TempDir.h"
#include "ui/source/JsonSourceLoader.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

// Records what the loader delivers.
struct TDelivered {
    // Names from each first view, so a superseded file shows up as an extra entry.
    QStringList files;
    QStringList previews;
    QStringList rootTexts;
    QList<int> gridRowCounts;
    // Counts delivered by OnRowCount, apart from the row counts the grid previews carry.
    QList<int> rowCounts;
    // What came, in order: "rows N" (uncounted rows shown), "grid" (rows that
    // knew their count) or "count N".
    QStringList sequence;
    QStringList failures;
};

// The callbacks capture delivered by reference, so it must outlive every callback. Each test
// declares it beside the loader for that reason.
void Record(TJsonSourceLoader& loader, TDelivered& delivered)
{
    loader.OnFirstView = [&](const TJsonFirstView& view) {
        delivered.files.append(view.FileName);
        delivered.previews.append(view.Preview);
        delivered.rootTexts.append(view.Root.Text);
    };
    loader.OnGrid = [&](const TJsonGridPreview& preview) {
        delivered.gridRowCounts.append(preview.RowCount);
        // An uncounted preview records how many rows it shows, and a counted one records just
        // "grid".
        delivered.sequence.append(preview.IsCounted() ? QStringLiteral("grid")
                                                      : QStringLiteral("rows %1").arg(preview.Rows.size()));
    };
    loader.OnRowCount = [&](int rowCount) {
        delivered.rowCounts.append(rowCount);
        delivered.sequence.append(QStringLiteral("count %1").arg(rowCount));
    };
    loader.OnFailure = [&](const QString& message) { delivered.failures.append(message); };
}

// Processes events until the loader has delivered everything.
bool WaitUntilIdle(const TJsonSourceLoader& loader)
{
    // A 60 second cap, so a loader that never goes idle fails the test instead of hanging it.
    const QDeadlineTimer deadline(60000);
    while (loader.IsBusy() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // False only when the deadline passed with the loader still busy. Callers ASSERT on it.
    return !loader.IsBusy();
}

TEST(JsonSourceLoaderTest, DeliversOnlyTheFileChosenLast)
{
    const quillmar::test::TempDir dir;
    const QString first = dir.WriteFile("first.json", "[{\"a\":1}]");
    const QString second = dir.WriteFile("second.json", "{\"b\":2}");
    TJsonSourceLoader loader;
    TDelivered delivered;
    Record(loader, delivered);
    loader.LoadFile(first);
    // The grid for the root "[]" of the first file is asked for at sublevel 1, then superseded by
    // the next LoadFile.
    loader.ReadGrid(first, QStringLiteral("[]"), 1);
    loader.LoadFile(second);
    ASSERT_TRUE(WaitUntilIdle(loader));
    EXPECT_EQ(delivered.files, QStringList{second});
    EXPECT_EQ(delivered.previews, QStringList{"{\"b\":2}"});
    // An object document's root shows as "{}".
    EXPECT_EQ(delivered.rootTexts, QStringList{"{}"});
    // The grid request belonged to the first file, so nothing of it is delivered.
    EXPECT_TRUE(delivered.gridRowCounts.isEmpty());
    EXPECT_TRUE(delivered.failures.isEmpty());
}

TEST(JsonSourceLoaderTest, DeliversTheGridOfTheNodeChosenLast)
{
    const quillmar::test::TempDir dir;
    const QString file = dir.WriteFile("doc.json", R"({"one": [{"a":1}], "three": [{"a":1},{"a":2},{"a":3}]})");
    TJsonSourceLoader loader;
    TDelivered delivered;
    Record(loader, delivered);
    loader.LoadFile(file);
    loader.ReadGrid(file, QStringLiteral("{}|one"), 1);
    // The second node of the same file replaces the first, so only the three-element grid arrives.
    loader.ReadGrid(file, QStringLiteral("{}|three"), 1);
    ASSERT_TRUE(WaitUntilIdle(loader));
    EXPECT_EQ(delivered.files, QStringList{file});
    EXPECT_EQ(delivered.gridRowCounts, QList<int>{3});
}

// Writes one object a line, numbered from 0 and padded with text so the file has some size.
QByteArray JsonLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "{\"n\":" + QByteArray::number(i) + ",\"text\":\"some words to make the line longer\"}\n";
    return text;
}

TEST(JsonSourceLoaderTest, ShowsTheFirstRowsBeforeTheirCount)
{
    const quillmar::test::TempDir dir;
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"lines.json", JsonLines(5000)},
        {"array.json", "[" + JsonLines(5000).replace("}\n{", "},\n{").chopped(1) + "]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.WriteFile(QString::fromLatin1(c.name), c.text);
        TJsonSourceLoader loader;
        TDelivered delivered;
        Record(loader, delivered);
        loader.LoadFile(file);
        loader.ReadGrid(file, QStringLiteral("[]"), 1);
        ASSERT_TRUE(WaitUntilIdle(loader));
        // With 5000 records, ten uncounted rows come first and the full count follows.
        EXPECT_EQ(delivered.sequence, (QStringList{"rows 10", "count 5000"}));
        EXPECT_TRUE(delivered.failures.isEmpty());
    }
}

TEST(JsonSourceLoaderTest, DropsTheRowCountOfAFileNoLongerChosen)
{
    const quillmar::test::TempDir dir;
    // 200000 lines, so counting them is still going on when the small file is chosen.
    const QString big = dir.WriteFile("big.json", JsonLines(200000));
    const QString small = dir.WriteFile("small.json", JsonLines(3));
    TJsonSourceLoader loader;
    TDelivered delivered;
    Record(loader, delivered);
    loader.LoadFile(big);
    loader.ReadGrid(big, QStringLiteral("[]"), 1);
    loader.LoadFile(small);
    loader.ReadGrid(small, QStringLiteral("[]"), 1);
    ASSERT_TRUE(WaitUntilIdle(loader));
    EXPECT_EQ(delivered.files, QStringList{small});
    // Three rows are read to their end: they know their count.
    EXPECT_EQ(delivered.sequence, QStringList{"grid"});
    EXPECT_EQ(delivered.gridRowCounts, QList<int>{3});
    EXPECT_TRUE(delivered.failures.isEmpty());
}

TEST(JsonSourceLoaderTest, ReportsFilesItCannotRead)
{
    const quillmar::test::TempDir dir;
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not-json.json", "just words"},
        {"broken.json", "[{\"a\":1},{\"a\":"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJsonSourceLoader loader;
        TDelivered delivered;
        Record(loader, delivered);
        loader.LoadFile(dir.WriteFile(QString::fromLatin1(c.name), c.text));
        ASSERT_TRUE(WaitUntilIdle(loader));
        // A file that fails gives no first view, only a failure message.
        EXPECT_TRUE(delivered.files.isEmpty());
        ASSERT_EQ(delivered.failures.size(), 1);
        EXPECT_FALSE(delivered.failures.first().isEmpty());
    }
    TJsonSourceLoader loader;
    TDelivered delivered;
    Record(loader, delivered);
    loader.LoadFile(dir.FilePath("missing.json"));
    ASSERT_TRUE(WaitUntilIdle(loader));
    ASSERT_EQ(delivered.failures.size(), 1);
    // For a missing file, the message names the path.
    EXPECT_TRUE(delivered.failures.first().contains(dir.FilePath("missing.json")));
}

}  // namespace
