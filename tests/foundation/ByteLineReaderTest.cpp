#include "foundation/BlockTextReader.h"
#include "foundation/ByteLineReader.h"
#include "foundation/Exceptions.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QList<QByteArray> ReadAll(TByteLineReader& reader)
{
    QList<QByteArray> lines;
    while (reader.HasMore())
        lines.append(reader.ReadLine().toByteArray());
    return lines;
}

// The block reader's lines of the same UTF-8 file, encoded again.
QList<QByteArray> DecodedLines(const QString& path)
{
    TBlockTextReader reader;
    reader.Open(path);
    reader.SetEncoding(QStringLiteral("UTF-8"));
    QList<QByteArray> lines;
    while (reader.HasMore())
        lines.append(reader.ReadLine().toUtf8());
    return lines;
}

// Each case is read with blocks so small that every kind of boundary falls
// at a block end somewhere: a CR LF pair, a CR alone, a multi-byte UTF-8
// character, and lines longer than a block.
TEST(ByteLineReaderTest, ReadsTheBlockReadersLinesWhateverTheBlockSize)
{
    const QByteArray cases[] = {
        "ab\ncd\n",
        "ab\ncd",
        "ab\r\ncd\r\n",
        "ab\rcd\r",
        "a\r\n\r\nb\n\nc\r\rd",
        "a\n\rb",
        "\r\n",
        "\n",
        "",
        "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\n\xC3\x9F",
        "a long line that is longer than any of the blocks\r\nand another\rlast\r",
        "\xEF\xBB\xBFx\ny",
    };
    test::TempDir dir;
    for (const QByteArray& bytes : cases) {
        const QString path = dir.WriteFile(QStringLiteral("f.txt"), bytes);
        const QList<QByteArray> expected = DecodedLines(path);
        for (qint64 blockSize : {qint64(1), qint64(2), qint64(3), qint64(5), qint64(7),
                                 TByteLineReader::DefaultBlockSize}) {
            SCOPED_TRACE(bytes.toStdString() + ", block size " + std::to_string(blockSize));
            TByteLineReader reader(blockSize);
            reader.Open(path);
            EXPECT_EQ(ReadAll(reader), expected);
            EXPECT_EQ(reader.LinesRead(), expected.size());
            // Past the end: empty lines, still counted.
            EXPECT_TRUE(reader.ReadLine().isEmpty());
            EXPECT_EQ(reader.LinesRead(), expected.size() + 1);
            reader.Rewind();
            EXPECT_EQ(reader.LinesRead(), 0);
            EXPECT_EQ(ReadAll(reader), expected);
        }
    }
}

TEST(ByteLineReaderTest, MissingFileRaisesInOutError)
{
    test::TempDir dir;
    TByteLineReader reader;
    EXPECT_THROW(reader.Open(dir.FilePath(QStringLiteral("missing.json"))), EInOutError);
}

TEST(ByteLineReaderTest, AFileThatShrinksWhileReadRaisesInOutError)
{
    test::TempDir dir;
    // Larger than what the file reads ahead of the blocks asked for.
    const QString path = dir.WriteFile(QStringLiteral("f.txt"), QByteArray("0123456789\n").repeated(100000));
    TByteLineReader reader(4096);
    reader.Open(path);
    EXPECT_EQ(reader.ReadLine().toByteArray(), QByteArray("0123456789"));
    ASSERT_TRUE(QFile::resize(path, 20));
    try {
        while (reader.HasMore())
            reader.ReadLine();
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_TRUE(error.Message().contains(" became shorter while it was read")) << error.Message().toStdString();
    }
}

}  // namespace
