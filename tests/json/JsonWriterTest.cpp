/*
 * Tests the JSON writer: escaping of single characters and of whole strings and member names,
 * compact output of parsed trees, output of a subtree on its own, and a round trip through the
 * parser. The round trip checks that writing then re-parsing reproduces both the text and the
 * decoded string values.
 */
#include "json/JsonParser.h"
#include "json/JsonWriter.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// Wraps WriteJSONString, which appends to a buffer, so that each case compares one returned
// string.
QString Quoted(QStringView text)
{
    QString out;
    WriteJSONString(text, out);
    return out;
}

TEST(JsonWriter, EscapesStrings)
{
    const struct {
        char16_t c;
        const char* written;
    } cases[] = {
        {u'"', R"("\"")"},      {u'\\', R"("\\")"},     {u'/', R"("\/")"},      {u'\b', R"("\b")"},
        {u'\t', R"("\t")"},     {u'\n', R"("\n")"},     {u'\f', R"("\f")"},     {u'\r', R"("\r")"},
        {u'\0', R"("\u0000")"}, {0x1F, R"("\u001F")"},  {0x0B, R"("\u000B")"},  {u' ', R"(" ")"},
        {0x7F, "\"\x7F\""},     {0xE9, "\"\xC3\xA9\""}, {0xFF, "\"\xC3\xBF\""}, {0x100, R"("\u0100")"},
        {0x4E2D, R"("\u4E2D")"}, {0xFEFF, R"("\uFEFF")"}, {0xD83D, R"("\uD83D")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quoted(QStringView(&c.c, 1)), QString::fromUtf8(c.written)) << int(c.c);
    EXPECT_EQ(Quoted(u"a\"b/c"), QStringLiteral(R"("a\"b\/c")"));
}

// Spacing and line breaks between tokens are dropped, but number literals keep their source
// spelling: 1.50 and -0 are not normalised.
TEST(JsonWriter, WritesCompactTextWithLiteralsKept)
{
    const auto root = ParseString(u"{ \"a\" : [ 1.50 , true , null , \"x\" , -0 ] ,\r\n \"b\" : { } , \"c\" : [ ] }");
    EXPECT_EQ(root->ToString(), QStringLiteral(R"({"a":[1.50,true,null,"x",-0],"b":{},"c":[]})"));
}

TEST(JsonWriter, NestedStringWithSlashAndWideCharacter)
{
    const auto root = ParseString(QStringLiteral("{\"o\":{\"p\":\"a/b\u4E2D\"}}"));
    EXPECT_EQ(root->ToString(), QStringLiteral(R"({"o":{"p":"a\/b\u4E2D"}})"));
}

TEST(JsonWriter, EscapesMemberNames)
{
    const auto root = ParseString(u"{\"a/\\\"b\\n\":1}");
    EXPECT_EQ(root->ToString(), QStringLiteral(R"({"a\/\"b\n":1})"));
}

// ToString on a reference writes just that subtree, whether it is an object, a nested array
// element or a bare number.
TEST(JsonWriter, WritesOneSubtreeAlone)
{
    const auto root = ParseString(u"{\"a\":{\"b\":[1,{\"c\":\"d\"}]},\"e\":2}");
    EXPECT_EQ(TJsonRef(root).Items(u"a").ToString(), QStringLiteral(R"({"b":[1,{"c":"d"}]})"));
    EXPECT_EQ(TJsonRef(root).Items(u"a").Items(u"b").Elements(1).ToString(), QStringLiteral(R"({"c":"d"})"));
    EXPECT_EQ(TJsonRef(root).Items(u"e").ToString(), QStringLiteral("2"));
}

// The input mixes escapes, a surrogate pair, an exponent and ISODate(...), so both the written
// text and the decoded string must come back unchanged after a second parse.
TEST(JsonWriter, ItsOutputParsesBackToTheSameText)
{
    const auto root = ParseString(
        u"{\"s\":\"\\u0001\\u00ff\\u0100\\uD83D\\uDE00\\\\\",\"n\":[1e5,ISODate(\"x\"),{\"k\":false}],\"z\":null}");
    const QString written = root->ToString();
    EXPECT_EQ(ParseString(written)->ToString(), written);
    EXPECT_EQ(TJsonRef(ParseString(written)).Items(u"s").AsString(), TJsonRef(root).Items(u"s").AsString());
}

}  // namespace
