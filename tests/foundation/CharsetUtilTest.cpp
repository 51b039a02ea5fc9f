/*
 * Checks how a file's leading bytes choose its encoding, through ReadBom, DetectEncoding and the
 * automatic detection done by TBlockTextReader::Open. It also covers SetEncoding, which goes back
 * to that detection when given an empty name, and DecodeWithBom, which strips a mark and otherwise
 * decodes with the system code page. Each case writes one fixture file and asks every function
 * about the same bytes, so they can be compared directly.
 */
#include "foundation/BlockTextReader.h"
#include "foundation/CharsetUtil.h"
#include "foundation/Logger.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// Passing the size keeps embedded zero bytes: building a QByteArray from a plain char pointer
// would stop at the first zero, which would shorten the UTF-16 cases.
QByteArray Bytes(const char* data, int size) { return QByteArray(data, size); }

}  // namespace

// The byte-order mark decides both the block reader's automatic encoding and
// DetectEncoding; without one both look for UTF-16 zero bytes, and else they
// part: the block reader falls back to the 8-bit code page, DetectEncoding
// says UTF-8.
TEST(CharsetUtilTest, EncodingFromByteOrderMarkAndZeroBytes)
{
    // autoDetected is what the block reader reports after Open; detected is what DetectEncoding
    // returns. The two differ only where neither a mark nor a zero byte decides.
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray bom;
        QString autoDetected;
        QString detected;
    };
    // A mark that is cut short, or a single byte of one, counts as no mark at all. Three bytes
    // with a zero among them still give the 8-bit and UTF-8 answers, so a zero byte alone decides
    // UTF-16 only with at least four bytes.
    const Case cases[] = {
        {"utf8 bom", Bytes("\xEF\xBB\xBF{}", 5), BOM_UTF8, ENCODING_UTF8, ENCODING_UTF8},
        {"utf16le bom", Bytes("\xFF\xFE{\0", 4), BOM_UTF16_LE, ENCODING_UNICODE, ENCODING_UNICODE},
        {"utf16be bom", Bytes("\xFE\xFF\0{", 4), BOM_UTF16_BE, ENCODING_UNICODE_BIG_ENDIAN, ENCODING_UNICODE_BIG_ENDIAN},
        {"utf8 without bom", QByteArray("{\"a\":\"\xC3\xA9\"}"), QByteArray(), ENCODING_ANSI, ENCODING_UTF8},
        {"utf16le without bom", Bytes("{\0\"\0", 4), QByteArray(), ENCODING_UNICODE, ENCODING_UNICODE},
        {"utf16be without bom", Bytes("\0{\0\"", 4), QByteArray(), ENCODING_UNICODE_BIG_ENDIAN, ENCODING_UNICODE_BIG_ENDIAN},
        {"three bytes only", Bytes("{\0\"", 3), QByteArray(), ENCODING_ANSI, ENCODING_UTF8},
        {"cut mark", Bytes("\xEF\xBB", 2), QByteArray(), ENCODING_ANSI, ENCODING_UTF8},
        {"one byte of a mark", Bytes("\xFF", 1), QByteArray(), ENCODING_ANSI, ENCODING_UTF8},
        {"empty", QByteArray(), QByteArray(), ENCODING_ANSI, ENCODING_UTF8},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.WriteFile(QStringLiteral("f.json"), c.bytes);
        // ReadBom and the reader's Bom must give the same bytes, and give an empty array when
        // there is no mark.
        EXPECT_EQ(ReadBom(path), c.bom);
        EXPECT_EQ(DetectEncoding(path), c.detected);
        TBlockTextReader reader;
        reader.Open(path);
        EXPECT_EQ(reader.Bom(), c.bom);
        EXPECT_EQ(reader.EncodingName(), c.autoDetected);
    }
}

TEST(CharsetUtilTest, MissingFileHasNoMarkAndCountsAsUtf8)
{
    test::TempDir dir;
    // A missing file is not an error here: ReadBom gives an empty array and DetectEncoding falls
    // back to UTF-8, the same as for an empty file.
    EXPECT_EQ(ReadBom(dir.FilePath(QStringLiteral("missing"))), QByteArray());
    EXPECT_EQ(DetectEncoding(dir.FilePath(QStringLiteral("missing"))), ENCODING_UTF8);
}

TEST(CharsetUtilTest, SetEncodingResolvesAutoDetectAndLogsTheName)
{
    test::TempDir dir;
    TBlockTextReader reader;
    reader.Open(dir.WriteFile(QStringLiteral("f.txt"), Bytes("\xFE\xFF\0a", 4)));

    reader.SetEncoding(QStringLiteral("Windows-1250"));
    EXPECT_EQ(reader.EncodingName(), u"Windows-1250"_qs);
    // An empty name goes back to what the mark says. The resolved name, not the empty one, is then
    // written to the debug log.
    reader.SetEncoding(QString());
    EXPECT_EQ(reader.EncodingName(), ENCODING_UNICODE_BIG_ENDIAN);
    EXPECT_TRUE(TDebugHelper::GetLogText().contains(u"BlockTextReader EncodingName Unicode Big Endian"_qs));
}

TEST(CharsetUtilTest, DecodeWithBomDropsTheMarkAndFallsBackToTheSystemCodePage)
{
    // The literal is split after the second escape because a hex escape takes in every hex digit
    // that follows, and 'a' would otherwise become part of it. The system-code-page check encodes
    // with the machine's own code page, so it holds on any locale.
    EXPECT_EQ(DecodeWithBom(Bytes("\xFF\xFE" "a\0", 4)), u"a"_qs);
    EXPECT_EQ(DecodeWithBom(Bytes("\xFE\xFF\0a", 4)), u"a"_qs);
    EXPECT_EQ(DecodeWithBom(Bytes("\xEF\xBB\xBF" "a", 4)), u"a"_qs);
    const QString text = u"\u00E9t\u00E9"_qs;
    const QByteArray systemBytes = QStringEncoder(QStringConverter::System).encode(text);
    EXPECT_EQ(DecodeWithBom(systemBytes), text);
}
