/*
 * Tests the text helpers that run before JSON parsing: spotting comment lines, deciding from its
 * first line whether a file holds a JSON array, and repairing wrapped JSON text. Every file case
 * is written as raw bytes into a temporary folder, so byte-order marks and UTF-16 encodings reach
 * the helpers just as they would from disk. The last test ties repair to the parser: text the
 * parser refuses becomes parseable once repaired.
 */
#include "foundation/Exceptions.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

TEST(JsonTextUtil, IsCommentLine)
{
    const std::pair<const char*, bool> cases[] = {
        {"# note", true},     {"#", true},          {"// note", true},   {"/* note */", true},
        {"/**/", true},       {"/* open", false},   {"note */", false},  {" # note", false},
        {"x // note", false}, {"/ note", false},    {"", false},         {"{\"a\":1}", false},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(IsCommentLine(QString::fromUtf8(line)), expected) << line;
}

// The byte-order mark is prepended by hand because the encoder is built without the flag that
// writes one, so each case states its own mark and byte order.
QByteArray Utf16(QStringConverter::Encoding encoding, const QByteArray& bom, const QString& text)
{
    QStringEncoder encoder(encoding);
    return bom + QByteArray(encoder.encode(text));
}

// The first line is trimmed before its first character is checked, so leading spaces and tabs are
// skipped but a leading line break is not: "\r\n[1]" has an empty first line and fails. UTF-8 and
// both UTF-16 byte-order marks are skipped.
TEST(JsonTextUtil, IsJsonArrayFileLooksAtTheTrimmedFirstLine)
{
    test::TempDir dir;
    const std::pair<QByteArray, bool> files[] = {
        {"[{\"a\":1}]", true},
        {"  \t[\r\n{\"a\":1}]", true},
        {"{\"a\":[1]}", false},
        {"\r\n[1]", false},
        {"", false},
        {"\xEF\xBB\xBF[1]", true},
        {Utf16(QStringConverter::Utf16LE, "\xFF\xFE", QStringLiteral(" [1]\r\n")), true},
        {Utf16(QStringConverter::Utf16BE, "\xFE\xFF", QStringLiteral("[1]")), true},
        {Utf16(QStringConverter::Utf16LE, "\xFF\xFE", QStringLiteral("{}")), false},
    };
    // The counter gives each case its own file name, f0.json, f1.json and so on, so no case reads
    // bytes written for another.
    int n = 0;
    for (const auto& [bytes, expected] : files) {
        const QString path = dir.WriteFile(QStringLiteral("f%1.json").arg(n++), bytes);
        EXPECT_EQ(IsJsonArrayFile(path), expected) << bytes.toHex().toStdString();
    }
    // A missing file throws rather than being answered with false.
    EXPECT_THROW(IsJsonArrayFile(dir.FilePath(QStringLiteral("missing.json"))), EInOutError);
}

struct TRepairCase {
    QByteArray file;
    QString repaired;
};

class JsonRepairTest : public testing::TestWithParam<TRepairCase> {};

TEST_P(JsonRepairTest, Repairs)
{
    test::TempDir dir;
    EXPECT_EQ(RepairJsonText(dir.WriteFile(QStringLiteral("in.json"), GetParam().file)), GetParam().repaired);
}

// The expected texts fix the rules: a callback prefix is dropped up to its "(", and the trailing
// ")" only when it ends the trimmed text, so "data([1]);" keeps ");". Text before the first "{" is
// dropped, leading "#" lines and blank lines go, and lines that are kept are joined again with
// "\r\n". A file of nothing but comments or blanks repairs to an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRepairTest, testing::Values(
    // An array handed to a callback.
    TRepairCase{"data([{\"a\":1}])", QStringLiteral("[{\"a\":1}]")},
    TRepairCase{"  data([1])  \n\n", QStringLiteral("[1]")},
    TRepairCase{"data([1]);", QStringLiteral("[1]);")},
    TRepairCase{"\xEF\xBB\xBF" "data([1])", QStringLiteral("[1]")},
    TRepairCase{Utf16(QStringConverter::Utf16LE, "\xFF\xFE", QStringLiteral("data([\"\u4E2D\"])")),
                QStringLiteral("[\"\u4E2D\"]")},
    // An array wrapped in braces.
    TRepairCase{"{[1,2]}", QStringLiteral("[1,2]")},
    TRepairCase{"{ \n [1,2] \n}", QStringLiteral("[1,2] \r\n")},
    TRepairCase{"{[1,2]", QStringLiteral("[1,2]")},
    TRepairCase{"{\"a\":1}", QStringLiteral("{\"a\":1}")},
    // Whatever stands before the first brace.
    TRepairCase{"var x = {\"a\":1};", QStringLiteral("{\"a\":1};")},
    TRepairCase{"var x =\n{\"a\":\n1}", QStringLiteral("{\"a\":\r\n1}")},
    TRepairCase{"no braces", QStringLiteral("{")},
    // Leading "#" lines.
    TRepairCase{"# one\n#two\r\n  {\"a\":1}\n", QStringLiteral("{\"a\":1}")},
    TRepairCase{"# only", QString()},
    TRepairCase{"#a\n\n#b\n[1]", QStringLiteral("[1]")},
    // Arrays and empty files stay as they are.
    TRepairCase{"[1,2]", QStringLiteral("[1,2]")},
    TRepairCase{" \r\n ", QString()},
    TRepairCase{"", QString()}));

// The wrapped file must first fail to parse, so the test proves that repair, not the parser, makes
// it readable; the repaired text then gives both array elements.
TEST(JsonTextUtil, ARepairedTextParses)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("wrapped.json"), "data([{\"a\":1},{\"a\":2}])\r\n");
    EXPECT_THROW(ParseFile(path), EdwsJSONParseError);
    const auto root = ParseString(RepairJsonText(path));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ElementCount(), 2);
}

}  // namespace
