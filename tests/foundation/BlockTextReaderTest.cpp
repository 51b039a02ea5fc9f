#include "foundation/BlockTextReader.h"
#include "foundation/CharsetUtil.h"
#include "foundation/Exceptions.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QStringList ReadAll(TBlockTextReader& reader)
{
    QStringList lines;
    while (reader.HasMore())
        lines.append(reader.ReadLine());
    return lines;
}

QByteArray Encode(const QString& text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString encoding;
    QStringList lines;
};

// Every case is read with blocks so small that each kind of boundary falls
// inside a block end somewhere: a CR LF pair, a multi-byte UTF-8 character,
// a UTF-16 unit and surrogate pair, and lines longer than a block.
std::vector<ReadCase> ReadCases()
{
    const QString unicodeText = u"ab\r\nc\u20AC\n\U0001F600x\rlast"_qs;
    const QStringList unicodeLines{u"ab"_qs, u"c\u20AC"_qs, u"\U0001F600x"_qs, u"last"_qs};
    return {
        {"lf", "ab\ncd\n", ENCODING_UTF8, {u"ab"_qs, u"cd"_qs}},
        {"no final break", "ab\ncd", ENCODING_UTF8, {u"ab"_qs, u"cd"_qs}},
        {"crlf", "ab\r\ncd\r\n", ENCODING_UTF8, {u"ab"_qs, u"cd"_qs}},
        {"cr", "ab\rcd\r", ENCODING_UTF8, {u"ab"_qs, u"cd"_qs}},
        {"empty lines", "a\r\n\r\nb\n\nc\r\rd", ENCODING_UTF8,
         {u"a"_qs, QString(), u"b"_qs, QString(), u"c"_qs, QString(), u"d"_qs}},
        {"lf then cr", "a\n\rb", ENCODING_UTF8, {u"a"_qs, QString(), u"b"_qs}},
        {"only a break", "\r\n", ENCODING_UTF8, {QString()}},
        {"empty file", "", ENCODING_UTF8, {}},
        {"utf8", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\n\xC3\x9F", ENCODING_UTF8,
         {u"\u00E4\u20AC\U0001F600"_qs, u"\u00DF"_qs}},
        {"invalid utf8", "a\xFF\nb", ENCODING_UTF8, {u"a\uFFFD"_qs, u"b"_qs}},
        {"utf8 cut at the end", "ab\xE2\x82", ENCODING_UTF8, {u"ab\uFFFD"_qs}},
        {"utf8 bom stays", "\xEF\xBB\xBFx\ny", ENCODING_AUTO_DETECT, {u"\uFEFFx"_qs, u"y"_qs}},
        {"utf16le", Encode(unicodeText, QStringConverter::Utf16LE), ENCODING_UNICODE, unicodeLines},
        {"utf16be", Encode(unicodeText, QStringConverter::Utf16BE), ENCODING_UNICODE_BIG_ENDIAN, unicodeLines},
        {"utf16le bom stays", QByteArray("\xFF\xFE") + Encode(u"x\ny"_qs, QStringConverter::Utf16LE),
         ENCODING_AUTO_DETECT, {u"\uFEFFx"_qs, u"y"_qs}},
        {"utf16 odd last byte", QByteArray("a\0b", 3), ENCODING_UNICODE, {u"a\uFFFD"_qs}},
        {"system code page", Encode(u"\u00E9a\r\nb"_qs, QStringConverter::System), ENCODING_ANSI,
         {u"\u00E9a"_qs, u"b"_qs}},
    };
}

}  // namespace

TEST(BlockTextReaderTest, ReadsTheSameLinesWhateverTheBlockSize)
{
    test::TempDir dir;
    for (const ReadCase& c : ReadCases()) {
        const QString path = dir.WriteFile(QStringLiteral("f.txt"), c.bytes);
        for (qint64 blockSize : {qint64(1), qint64(2), qint64(3), qint64(5), qint64(7),
                                 TBlockTextReader::DefaultBlockSize}) {
            SCOPED_TRACE(std::string(c.name) + ", block size " + std::to_string(blockSize));
            TBlockTextReader reader(blockSize);
            reader.Open(path);
            reader.SetEncoding(c.encoding);
            EXPECT_EQ(ReadAll(reader), c.lines);
            EXPECT_EQ(reader.LinesRead(), c.lines.size());
        }
    }
}

TEST(BlockTextReaderTest, ReadingPastTheEndGivesEmptyLinesAndStillCounts)
{
    test::TempDir dir;
    TBlockTextReader reader;
    reader.Open(dir.WriteFile(QStringLiteral("f.txt"), "one\n"));
    EXPECT_EQ(reader.ReadLine(), u"one"_qs);
    EXPECT_FALSE(reader.HasMore());
    EXPECT_EQ(reader.ReadLine(), QString());
    EXPECT_EQ(reader.CurrentLine(), QString());
    EXPECT_EQ(reader.LinesRead(), 2);
}

TEST(BlockTextReaderTest, RewindAndStartPositionRestartReading)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("f.txt"), "ab\ncd\nef\n");
    TBlockTextReader reader(4);
    reader.Open(path);
    EXPECT_EQ(reader.ReadLine(), u"ab"_qs);
    EXPECT_EQ(reader.ReadLine(), u"cd"_qs);
    reader.Rewind();
    EXPECT_EQ(reader.LinesRead(), 0);
    EXPECT_EQ(ReadAll(reader), (QStringList{u"ab"_qs, u"cd"_qs, u"ef"_qs}));

    reader.SetStartPosition(3);
    EXPECT_EQ(reader.ReadLine(), u"cd"_qs);
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader), (QStringList{u"cd"_qs, u"ef"_qs}));
    EXPECT_EQ(reader.LinesRead(), 2);

    // Reopening starts again from the beginning of the new file.
    reader.Open(dir.WriteFile(QStringLiteral("g.txt"), "x\ny"));
    EXPECT_EQ(reader.StartPosition(), 0);
    EXPECT_EQ(ReadAll(reader), (QStringList{u"x"_qs, u"y"_qs}));
}

// A UTF-8 mark read in a Western code page shows as U+00EF U+00BB U+00BF;
// the reader drops it with everything before it, in the first line only.
TEST(BlockTextReaderTest, DropsAMarkDecodedAsAnsiFromTheFirstLineOnly)
{
    test::TempDir dir;
    const QString mark = u"\u00EF\u00BB\u00BF"_qs;
    const QString path = dir.WriteFile(QStringLiteral("f.txt"),
        Encode(u"junk"_qs + mark + u"{}\r\nnext"_qs + mark, QStringConverter::System));
    TBlockTextReader reader(2);
    reader.Open(path);
    reader.SetEncoding(ENCODING_ANSI);
    EXPECT_EQ(ReadAll(reader), (QStringList{u"{}"_qs, u"next"_qs + mark}));
}

TEST(BlockTextReaderTest, MissingFileRaisesInOutErrorNamingIt)
{
    test::TempDir dir;
    TBlockTextReader reader;
    const QString path = dir.FilePath(QStringLiteral("missing.json"));
    try {
        reader.Open(path);
        FAIL() << "no error raised";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(u"missing.json"_qs)) << e.what();
    }
}

// With the real block size, a line longer than a block comes back whole,
// with a multi-byte character cut by the block end.
TEST(BlockTextReaderTest, LineLongerThanABlockIsJoinedAcrossBlocks)
{
    test::TempDir dir;
    // "head" CR LF takes 6 bytes, so the first euro sign starts at the last
    // byte of the first block.
    QString longLine = QString(TBlockTextReader::DefaultBlockSize - 7, u'x') + u"\u20AC\u20AC"_qs;
    longLine += QString(TBlockTextReader::DefaultBlockSize, u'y');
    const QString path = dir.WriteFile(QStringLiteral("long.txt"),
        Encode(u"head\r\n"_qs + longLine + u"\r\ntail"_qs, QStringConverter::Utf8));
    TBlockTextReader reader;
    reader.Open(path);
    reader.SetEncoding(ENCODING_UTF8);
    EXPECT_EQ(reader.ReadLine(), u"head"_qs);
    EXPECT_TRUE(reader.ReadLine() == longLine) << "long line differs, length " << reader.CurrentLine().size();
    EXPECT_EQ(reader.ReadLine(), u"tail"_qs);
    EXPECT_FALSE(reader.HasMore());
}

// A file of many blocks, lines longer than a block among them, reads the
// same lines on every pass.
TEST(BlockTextReaderTest, LargeFileIsReadFromDisk)
{
    test::TempDir dir;
    const int lineCount = 101;
    QByteArray bytes;
    for (int i = 0; i < lineCount; ++i) {
        bytes += QByteArray(1048576 + i, char('a' + i % 26));
        bytes += "\r\n";
    }
    const QString path = dir.WriteFile(QStringLiteral("large.txt"), bytes);
    TBlockTextReader reader;
    reader.Open(path);
    ASSERT_GT(reader.FileSize(), 20 * reader.BlockSize());

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        for (int i = 0; i < lineCount; ++i) {
            const QString& line = reader.ReadLine();
            ASSERT_EQ(line.size(), 1048576 + i);
            ASSERT_EQ(line.front(), QChar(u'a' + i % 26));
            ASSERT_EQ(line.back(), QChar(u'a' + i % 26));
        }
        EXPECT_FALSE(reader.HasMore());
        reader.Rewind();
    }

    reader.SetStartPosition(1048576 + 2);
    EXPECT_EQ(reader.ReadLine().size(), 1048576 + 1);
}
