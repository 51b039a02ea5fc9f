/*
 * Checks what the parser accepts beyond strict JSON, the kinds and texts of parsed values, how
 * duplicate member names are settled, how the root's EndLine counts line feeds, and that results
 * outlive the source text and survive very deep nesting. Most cases compare a compact rendering of
 * the result with an expected text.
 */
#include "json/JsonParser.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// The document's compact text, or "nothing" when the parse found no value.
QString Compact(QStringView text)
{
    // ParseString returns an owning pointer that is null when the text held no value, such as only
    // whitespace or comments.
    const std::unique_ptr<TdwsJSONValue> root = ParseString(text);
    return root ? root->ToString() : QStringLiteral("nothing");
}

struct TTextCase {
    const char16_t* text;
    const char16_t* expected;
};

class JsonToleranceTest : public testing::TestWithParam<TTextCase> {};

TEST_P(JsonToleranceTest, ParsesTo)
{
    EXPECT_EQ(Compact(GetParam().text), QString::fromUtf16(GetParam().expected));
}

const TTextCase TOLERANCE_CASES[] = {
    // No value at all.
    {u"", u"nothing"},
    {u" \t\r\n\v\f", u"nothing"},
    {u"// only a comment", u"nothing"},
    {u"/* only a comment */\r\n", u"nothing"},
    {u"/* never closed", u"nothing"},
    // Comments wherever a value, a member name or a closing bracket may come.
    {u"// leading\r\n{\"a\":1}", u"{\"a\":1}"},
    {u"// leading\n{\"a\":1}", u"{\"a\":1}"},
    {u"/* leading */{\"a\":1}", u"{\"a\":1}"},
    {u"{/* c */\"a\":1}", u"{\"a\":1}"},
    {u"{\"a\":/* c */1}", u"{\"a\":1}"},
    {u"{\"a\":1 /* c */}", u"{\"a\":1}"},
    {u"{\"a\":1, // c\r\n\"b\":2 // c\n}", u"{\"a\":1,\"b\":2}"},
    {u"[1,2 /* c */]", u"[1,2]"},
    {u"[1, /* c */ ]", u"[1]"},
    {u"[/* c */]", u"[]"},
    {u"{\"a\": /* 2*3 */ 5}", u"{\"a\":5}"},
    {u"/x{\"a\":1}", u"{\"a\":1}"},
    // A comma before the closing bracket of an array.
    {u"[1,2,]", u"[1,2]"},
    {u"[[],{},]", u"[[],{}]"},
    // Shell values are strings of their raw text up to "," or "}".
    {u"{\"d\":ISODate(\"2021-03-04T05:06:07Z\"),\"n\":1}", u"{\"d\":\"ISODate(\\\"2021-03-04T05:06:07Z\\\")\",\"n\":1}"},
    {u"{\"n\":NumberLong(42)}", u"{\"n\":\"NumberLong(42)\"}"},
    {u"{\"n\":NumberInt( 7 ) \r\n}", u"{\"n\":\"NumberInt( 7 ) \\r\\n\"}"},
    {u"{\"id\":ObjectId(\"5f1\"),\"x\":true}", u"{\"id\":\"ObjectId(\\\"5f1\\\")\",\"x\":true}"},
    {u"Infinity", u"\"Infinity\""},
    // Numbers keep their literal; it is not checked further.
    {u"[1.50,1E5,-0,1e-7,0.0]", u"[1.50,1E5,-0,1e-7,0.0]"},
    {u"[-,1.2.3,2e+]", u"[-,1.2.3,2e+]"},
    // Escapes, \' included.
    {u"\"it\\'s\"", u"\"it's\""},
    {u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\""},
    {u"\"\\u0041\\u00e9\\u4E2d\"", u"\"A\u00E9\\u4E2D\""},
    // Only the first top-level value counts.
    {u"{\"a\":1}{\"b\":2}", u"{\"a\":1}"},
    {u"{\"a\":1} trailing # garbage", u"{\"a\":1}"},
    {u"12 34", u"12"},
    {u"[true,false,null]", u"[true,false,null]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonToleranceTest, testing::ValuesIn(TOLERANCE_CASES));

TEST(JsonParser, KindsAndScalarTexts)
{
    // Every kind appears once, plus a shell value, which parses as a string of its raw text.
    const auto root = ParseString(u"{\"s\":\"x\",\"n\":1.50,\"t\":true,\"f\":false,\"z\":null,\"o\":{},\"a\":[],\"d\":ISODate(1)}");
    const TJsonRef r(root);
    const struct {
        const char16_t* name;
        TdwsJSONValueKind kind;
        const char* text;
    } expected[] = {
        {u"s", TdwsJSONValueKind::String, "x"},     {u"n", TdwsJSONValueKind::Number, "1.50"},
        {u"t", TdwsJSONValueKind::Boolean, "true"}, {u"f", TdwsJSONValueKind::Boolean, "false"},
        {u"z", TdwsJSONValueKind::Null, "null"},    {u"o", TdwsJSONValueKind::Object, "{}"},
        {u"a", TdwsJSONValueKind::Array, "[]"},     {u"d", TdwsJSONValueKind::String, "ISODate(1)"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        EXPECT_EQ(r.Items(e.name).Kind(), e.kind);
        EXPECT_EQ(r.Items(e.name).AsString(), QString::fromUtf8(e.text));
    }
    // The kind checks above show both values are booleans, hence the static casts; the assert
    // guards against a missing value.
    const auto* yes = static_cast<const TdwsJSONImmediate*>(r.Items(u"t").Value());
    const auto* no = static_cast<const TdwsJSONImmediate*>(r.Items(u"f").Value());
    ASSERT_TRUE(yes && no);
    EXPECT_TRUE(yes->AsBoolean());
    EXPECT_FALSE(no->AsBoolean());
}

TEST(JsonParser, DuplicateNamesKeepTheLastOccurrenceInItsPlace)
{
    EXPECT_EQ(Compact(u"{\"a\":1,\"a\":2,\"b\":3}"), u"{\"a\":2,\"b\":3}");
    // The last occurrence wins in value and position, so "a" moves after "b"; names compare
    // case-sensitively, so "a" and "A" both stay.
    EXPECT_EQ(Compact(u"{\"a\":1,\"b\":2,\"a\":3}"), u"{\"b\":2,\"a\":3}");
    EXPECT_EQ(Compact(u"{\"a\":1,\"A\":2}"), u"{\"a\":1,\"A\":2}");
    EXPECT_EQ(Compact(u"{\"a\":1,\"a\":2,\"a\":3}"), u"{\"a\":3}");
    // Duplicates inside nested objects are settled per object.
    EXPECT_EQ(Compact(u"{\"a\":{\"x\":1,\"x\":2},\"b\":{\"x\":3}}"), u"{\"a\":{\"x\":2},\"b\":{\"x\":3}}");
}

TEST(JsonParser, DuplicateNamesInLargeObjects)
{
    // Enough members to take the hashed path.
    QString text = QStringLiteral("{");
    QString expected = QStringLiteral("{");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("\"k%1\":%1,").arg(i);
    text += QStringLiteral("\"k5\":\"five\",\"k0\":\"zero\",\"k39\":true}");
    // The expected text skips k0, k5 and k39 at the front, since i runs from 1 to 38 without 5,
    // and the three then come last with their repeated values.
    for (int i = 1; i < 39; ++i) {
        if (i != 5)
            expected += QStringLiteral("\"k%1\":%1,").arg(i);
    }
    expected += QStringLiteral("\"k5\":\"five\",\"k0\":\"zero\",\"k39\":true}");
    EXPECT_EQ(Compact(text), expected);
}

TEST(JsonParser, EndLineCountsLineFeedsUpToTheEndOfTheTopLevelValue)
{
    // In "{\r\n\"a\":1\r\n}\r\n\r\n" two line feeds precede the closing brace and the trailing
    // ones are not counted; a second top-level value's line feeds never are.
    const struct {
        const char16_t* text;
        int endLine;
    } cases[] = {
        {u"{\"a\":1}", 0},
        {u"{\"a\":1}\n{\"b\":2}\n", 0},
        {u"{\r\n\"a\":1\r\n}\r\n\r\n", 2},
        {u"\n\n[1,\n2]", 3},
        {u"12\n", 0},
        {u"\"x\"\n\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(TJsonRef(ParseString(c.text)).EndLine(), c.endLine);
    }
}

// Line feeds are counted several characters at a time: a long document
// has them in every position of a step and in the tail after the last step.
TEST(JsonParser, EndLineCountsEveryLineFeedOfALongDocument)
{
    // Each element "d,\n" adds one line feed before the closing bracket, 200000 in all; the two
    // after it are not counted.
    constexpr int elements = 200000;
    QString text = QStringLiteral("[");
    for (int i = 0; i < elements; ++i)
        text += QStringLiteral("%1,\n").arg(i % 10);
    text += QStringLiteral("0]\n\n");
    EXPECT_EQ(ParseString(text)->EndLine(), elements);
    // Dropping the last five characters removes "0]\n\n" and the last element's line feed, leaving
    // a trailing comma that is accepted before the appended "]", so one line feed fewer is
    // counted.
    EXPECT_EQ(ParseString(text.left(text.size() - 5) + QStringLiteral("]"))->EndLine(), elements - 1);
}

TEST(JsonParser, OnlyTheRootKnowsTheEndLine)
{
    const auto root = ParseString(u"{\n\"a\":{\n}\n}");
    EXPECT_EQ(root->EndLine(), 3);
    // A nested object reports 0 even though it spans a line feed.
    EXPECT_EQ(TJsonRef(root).Items(u"a").EndLine(), 0);
}

TEST(JsonParser, ResultOutlivesTheParsedText)
{
    std::unique_ptr<TdwsJSONValue> root;
    {
        QString text = QStringLiteral("{\"plain\":\"abc\",\"escaped\":\"a\\tb\"}");
        root = ParseString(text);
        // Overwriting the source after the parse must change neither stored string, plain or
        // unescaped.
        text.fill(u'#');
    }
    EXPECT_EQ(TJsonRef(root).Items(u"plain").AsString(), u"abc");
    EXPECT_EQ(TJsonRef(root).Items(u"escaped").AsString(), u"a\tb");
}

TEST(JsonParser, NestingDeeperThanTheCallStack)
{
    // 200000 nested arrays; a root is expected, and its compact text must equal the input exactly.
    const int depth = 200000;
    const QString text = QString(depth, u'[') + QString(depth, u']');
    const auto root = ParseString(text);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ToString(), text);
}

}  // namespace
