/*
 * Checks the parser's error messages in full, reason and position, for a table of malformed texts,
 * and that the parse error can be caught as either of its base exceptions.
 */
#include "json/JsonParser.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// One malformed input as UTF-16 text with its expected message in UTF-8.
struct TErrorCase {
    const char16_t* text;
    const char* message;
};

// Positions count the characters read, the offending one included; before
// the first line feed as "col", after it from that line feed on.
const TErrorCase ERROR_CASES[] = {
    {u"#", R"(Invalid value start character "#", at line 1, col 1)"},
    {u"'a'", R"(Invalid value start character "'", at line 1, col 1)"},
    {u"True", R"(Invalid value start character "T", at line 1, col 1)"},
    {u"+1", R"(Invalid value start character "+", at line 1, col 1)"},
    {u"}", R"(Invalid value start character "}", at line 1, col 1)"},
    {u"[,1]", R"(Invalid value start character ",", at line 1, col 2)"},
    {u"[1,,2]", R"(Invalid value start character ",", at line 1, col 4)"},
    {u"[\u0001]", R"(Invalid value start character "1", at line 1, col 2)"},
    {u"[\u00E9]", R"(Invalid value start character "U+00E9", at line 1, col 2)"},
    {u"[\u4E2D]", R"(Invalid value start character "U+4E2D", at line 1, col 2)"},
    {u"{\"a\":1,}", R"(Invalid object pair name start character "}", at line 1, col 8)"},
    {u"{x}", R"(Invalid object pair name start character "x", at line 1, col 2)"},
    {u"{'a':1}", R"(Invalid object pair name start character "'", at line 1, col 2)"},
    {u"{\"a\":1,", R"(Invalid object pair name start character "0", at line 1, col 7)"},
    {u"{\"a\" 1}", R"(Invalid object pair name separator character "1", at line 1, col 6)"},
    {u"{\"a\"", R"(Invalid object pair name separator character "0", at line 1, col 4)"},
    {u"{\"a\":}", "Missing element value, at line 1, col 6"},
    {u"{\"a\":]", "Missing element value, at line 1, col 6"},
    {u"{\"a\":", "Missing element value, at line 1, col 5"},
    {u"{\"a\":1]", R"(Invalid object termination character "]", at line 1, col 7)"},
    {u"{\"a\":1 \"b\":2}", R"(Invalid object termination character """, at line 1, col 8)"},
    {u"{\"a\":1", R"(Invalid object termination character "0", at line 1, col 6)"},
    {u"[1}", R"(Invalid array termination character "}", at line 1, col 3)"},
    {u"[1 2]", R"(Invalid array termination character "2", at line 1, col 4)"},
    {u"[1", R"(Invalid array termination character "0", at line 1, col 2)"},
    {u"[", R"(Invalid array termination character "0", at line 1, col 1)"},
    {u"[}", R"(Invalid array termination character "}", at line 1, col 2)"},
    {u"tru", "Invalid immediate value, at line 1, col 3"},
    {u"nul1", "Invalid immediate value, at line 1, col 4"},
    {u"[fals]", "Invalid immediate value, at line 1, col 6"},
    {u"\"abc", "Unterminated UnicodeString, at line 1, col 4"},
    {u"\"a\\", "Unterminated UnicodeString, at line 1, col 3"},
    {u"\"a\\\"", "Unterminated UnicodeString, at line 1, col 4"},
    {u"\"\\u12", "Unterminated UnicodeString, at line 1, col 5"},
    {u"\"a\\x\"", R"(Invalid character "x" after escape, at line 1, col 4)"},
    {u"\"a\\U0041\"", R"(Invalid character "U" after escape, at line 1, col 4)"},
    {u"\"\\u12G4\"", R"(Invalid unicode hex character "G", at line 1, col 6)"},
    {u"{\n  \"a\": 1,\n  x\n}", R"(Invalid object pair name start character "x", at line 3, col 4 (offset 15))"},
    {u"\r\n#", R"(Invalid value start character "#", at line 2, col 2 (offset 3))"},
    {u"[1,\n2,\n\"x\\q\"]", R"(Invalid character "q" after escape, at line 3, col 5 (offset 11))"},
};

class JsonParseErrorTest : public testing::TestWithParam<TErrorCase> {};

TEST_P(JsonParseErrorTest, RaisesReasonAndPosition)
{
    const TErrorCase& errorCase = GetParam();
    // The parse result is discarded; only the thrown message is compared, in full, so any change
    // of wording or position fails the case.
    EXPECT_EQ(test::MessageOf<EdwsJSONParseError>([&] { ParseString(QStringView(errorCase.text)); }),
              QString::fromUtf8(errorCase.message));
}

// One instance per table entry, in table order.
INSTANTIATE_TEST_SUITE_P(Cases, JsonParseErrorTest, testing::ValuesIn(ERROR_CASES));

TEST(JsonParseError, IsAJsonExceptionAndACommonException)
{
    // Handlers written for either base, EdwsJSONException or Exception, are expected to catch a
    // parse failure.
    EXPECT_THROW(ParseString(u"#"), EdwsJSONException);
    EXPECT_THROW(ParseString(u"#"), Exception);
}

}  // namespace
