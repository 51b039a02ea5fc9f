// JSON Lines records read as UTF-8 bytes give what the decoded lines gave:
// every case is read by the one-line reader, which parses the bytes, and by
// the decoded path it replaces (the block reader's lines, trimmed, parsed
// as text), and both must agree on the records, their lines, their texts,
// the values and the parse errors.
#include "foundation/BlockTextReader.h"
#include "foundation/StringUtil.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonParser.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmar::test {
namespace {

// One record as a reader hands it out: its line, its text, and the compact
// JSON of its value or the parse error.
struct ReadRecord {
    qint64 Line = 0;
    QString Text;
    QString Outcome;

    bool operator==(const ReadRecord&) const = default;
};

void PrintTo(const ReadRecord& record, std::ostream* os)
{
    *os << record.Line << ": " << record.Text.toStdString() << " => " << record.Outcome.toStdString();
}

template <class TParse>
QString Outcome(TParse parse)
{
    try {
        const std::unique_ptr<TdwsJSONValue> value = parse();
        return value ? value->ToString() : QStringLiteral("(no value)");
    } catch (const EdwsJSONParseError& error) {
        return QStringLiteral("error: ") + error.Message();
    }
}

// The decoded path: the block reader's lines, the byte-order mark off the
// first, trimmed, blank and comment lines passed over, each parsed as text.
std::vector<ReadRecord> ReadDecoded(const QString& path)
{
    TBlockTextReader lines;
    lines.Open(path);
    std::vector<ReadRecord> records;
    while (lines.HasMore()) {
        const QString line = Trim(ReadLineWithoutBom(lines));
        if (IsBlankOrCommentLine(line))
            continue;
        records.push_back({lines.LinesRead(), line, Outcome([&] { return ParseString(line, TTextAfterValue::Refused); })});
    }
    return records;
}

std::vector<ReadRecord> ReadAsBytes(TOneLineJsonObjectReader& reader)
{
    std::vector<ReadRecord> records;
    reader.Rewind();
    while (reader.HasNext()) {
        reader.ReadNext();
        records.push_back({reader.CurrentLine(), reader.Text(), Outcome([&] { return reader.ParseRecord(); })});
    }
    return records;
}

struct LineCase {
    const char* Name;
    QByteArray Bytes;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.Name;
}

class JsonLineBytesTest : public ::testing::TestWithParam<LineCase> {
protected:
    TempDir Dir;
};

TEST_P(JsonLineBytesTest, ReadsTheRecordsTheDecodedLinesGave)
{
    // The first line parses in each case: the reader parses it when it opens.
    const QString path = Dir.WriteFile(QStringLiteral("lines.json"), "{\"first\": 0}\n" + GetParam().Bytes);
    TOneLineJsonObjectReader reader(path);
    ASSERT_TRUE(reader.ReadsBytes());
    const std::vector<ReadRecord> expected = ReadDecoded(path);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadAsBytes(reader), expected);
}

TEST_P(JsonLineBytesTest, ReadsTheSameAfterAByteOrderMark)
{
    const QString path =
        Dir.WriteFile(QStringLiteral("bom.json"), "\xEF\xBB\xBF  {\"first\": 0}\r\n" + GetParam().Bytes);
    TOneLineJsonObjectReader reader(path);
    ASSERT_TRUE(reader.ReadsBytes());
    EXPECT_EQ(ReadAsBytes(reader), ReadDecoded(path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLineBytesTest,
    ::testing::Values(
        LineCase{"Ascii", "{\"a\": 1, \"b\": \"x\", \"c\": [true, false, null], \"d\": {\"e\": -1.5e3}}\n"},
        LineCase{"NonAscii", "{\"name\": \"J\xC3\xBCrgen \xE2\x82\xAC \xE4\xB8\xAD\", \"k\xC3\xA9y\": \"\xC3\xA9\"}\n"},
        LineCase{"FourByteCharacters", "{\"s\": \"\xF0\x9F\x98\x80 and \xF0\x90\x80\x80\"}\n"},
        LineCase{"Escapes", "{\"s\": \"q\\\" b\\\\ s\\/ \\b\\f\\n\\r\\t \\' \\u00e9\\u20AC\"}\n"},
        LineCase{"EscapedSurrogatePair", "{\"s\": \"\\ud83d\\ude00\", \"lone\": \"\\ud800x\", \"low\": \"\\udc00\"}\n"},
        LineCase{"EscapesBesideNonAscii", "{\"s\": \"\xC3\xA9\\n\xE2\x82\xAC\\u00e9\xF0\x9F\x98\x80\"}\n"},
        LineCase{"BlanksAndComments", "  \t{\"a\": 1}  \t\n\n# note\n// note\n/* note */\n\t\n{\"a\": 2}\r\n"},
        LineCase{"LineBreaks", "{\"a\": 1}\r{\"a\": 2}\r\n{\"a\": 3}\n\r{\"a\": 4}"},
        LineCase{"ShellValuesAndComments", "{\"d\": ISODate(\"2020-01-01\"), \"n\": NumberLong(5)} // c\n"},
        LineCase{"TrailingCommaAfterRecord", "{\"a\": 1},\n{\"a\": [1, 2,]},\n"},
        LineCase{"ErrorAfterNonAscii", "{\"\xC3\xA9\xE2\x82\xAC\": \"\xF0\x9F\x98\x80\", \"b\": }\n"},
        LineCase{"ErrorInEscape", "{\"\xC3\xA9\": \"\\x\"}\n{\"\xC3\xA9\": \"\\u12G4\"}\n"},
        LineCase{"TextAfterTheValue", "{\"\xC3\xA9\": 1} \xC3\xA9\n{\"a\": 1} {\"a\": 2}\n"},
        LineCase{"Unterminated", "{\"s\": \"\xE2\x82\xAC\n"},
        LineCase{"InvalidByte", "{\"s\": \"a\xFF" "b\"}\n{\"s\": \"\xC0\xAF\"}\n"},
        LineCase{"StrayContinuationBytes", "{\"s\": \"\x80\x80x\"}\n"},
        LineCase{"EncodedSurrogate", "{\"s\": \"\xED\xA0\x80\"}\n"},
        LineCase{"BeyondUnicode", "{\"s\": \"\xF4\x90\x80\x80\"}\n"},
        LineCase{"CutCharacterBeforeLineBreak", "{\"s\": \"a\xE2\x82\n{\"s\": \"\xF0\x9F\x98\r\n"},
        LineCase{"CutCharacterAtTheEnd", "{\"s\": \"a\"}\n{\"s\": \"\xE2\x82"},
        LineCase{"CutCharacterBeforeBlanksAtTheEnd", "{\"s\": \"a\"}\n{\"s\": \"\xF0\x9F\x98 \t"},
        LineCase{"InvalidNameBytes", "{\"\xFE\": 1, \"ok\": \"\xC3\xA9\"}\n"},
        LineCase{"ByteOrderMarkOnALaterLine", "\xEF\xBB\xBF{\"a\": 1}\n"},
        LineCase{"LiteralCodePageMarkText", "{\"\xC3\xAF\xC2\xBB\xC2\xBF\": 1}\n"},
        LineCase{"NulAndControlBlanks", QByteArrayLiteral("\x01{\"a\": 1}\x1F\n\x00{\"a\": \"\x00\"}\n")}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace quillmar::test
