#include "foundation/LineCounter.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

}  // namespace

// Small chunk sizes put the chunk ends everywhere, including exactly at the
// end of the file, where the last-line correction must still look at the
// file's last bytes.
TEST(LineCounterTest, CountsLineBreaksAndAnUnterminatedLastLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 lines;
    };
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"one line without break", "a", 1},
        {"a lf b", "a\nb", 2},
        {"a lf b lf", "a\nb\n", 2},
        {"only a break", "\n", 1},
        {"crlf", "a\r\nb\r\n", 2},
        {"cr is no line break here", "a\rb\rc", 1},
        {"empty lines", "\n\n\nx", 4},
        {"one zero byte", QByteArray(1, '\0'), 0},
        {"zero byte after lf", QByteArray("a\n\0", 3), 1},
        {"zero byte after text", QByteArray("a\0", 2), 1},
        {"utf16le a lf b", Utf16(u"a\nb"_qs, QStringConverter::Utf16LE), 2},
        {"utf16le a lf", Utf16(u"a\n"_qs, QStringConverter::Utf16LE), 1},
        {"utf16le with bom", QByteArray("\xFF\xFE") + Utf16(u"a\nb\n"_qs, QStringConverter::Utf16LE), 2},
        // U+0A0A holds 0A bytes at both offsets, neither of them a line feed.
        {"utf16le other units with 0A", Utf16(u"ab\u0A0Ab\n\u010Ac"_qs, QStringConverter::Utf16LE), 2},
        {"utf16be a lf b", Utf16(u"a\nb"_qs, QStringConverter::Utf16BE), 2},
        {"utf16be a lf", Utf16(u"ab\n"_qs, QStringConverter::Utf16BE), 1},
        {"utf16be other units with 0A", Utf16(u"ab\u0A00c\n\u0A0Ad"_qs, QStringConverter::Utf16BE), 2},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const QString path = dir.WriteFile(QStringLiteral("f.txt"), c.bytes);
        for (qint64 chunkSize : {qint64(2), qint64(3), qint64(4), qint64(6), TTxtFileLineCounter::DefaultChunkSize}) {
            SCOPED_TRACE(std::string(c.name) + ", chunk size " + std::to_string(chunkSize));
            EXPECT_EQ(TTxtFileLineCounter(path, chunkSize).Count(), c.lines);
        }
    }
}

TEST(LineCounterTest, FileThatCannotBeOpenedHasNoLines)
{
    test::TempDir dir;
    EXPECT_EQ(TTxtFileLineCounter(dir.FilePath(QStringLiteral("missing.txt"))).Count(), 0);
    EXPECT_EQ(GetLineCount(dir.FilePath(QStringLiteral("missing.txt"))), 0);
}

// The cache answers from memory while the last-write time is unchanged:
// changing the content behind its back with the old time keeps the old
// count; a new time makes it count again.
TEST(LineCounterTest, CacheCountsAgainOnlyWhenTheFileTimeChanges)
{
    test::TempDir dir;
    const QDateTime earlier = QDateTime::currentDateTime().addDays(-2);
    const QString path = dir.WriteFile(QStringLiteral("cached.txt"), "a\nb\n");
    SetModified(path, earlier);
    EXPECT_EQ(GetLineCount(path), 2);

    dir.WriteFile(QStringLiteral("cached.txt"), "a\nb\nc\n");
    SetModified(path, earlier);
    EXPECT_EQ(GetLineCount(path), 2);

    SetModified(path, earlier.addSecs(1));
    EXPECT_EQ(GetLineCount(path), 3);
}

TEST(LineCounterTest, CacheNoticesAFileCreatedAfterItWasCountedMissing)
{
    test::TempDir dir;
    const QString path = dir.FilePath(QStringLiteral("later.txt"));
    EXPECT_EQ(GetLineCount(path), 0);
    dir.WriteFile(QStringLiteral("later.txt"), "x\ny");
    EXPECT_EQ(GetLineCount(path), 2);
}
