// The compact storage of parsed documents: names shared by the objects of a
// document, values copied out of the text (decoded from UTF-8 bytes for
// files), children referenced across the document's memory blocks, and
// scalars too long for the short length.

#include "json/JsonParser.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quillmar;

namespace {

// Many records whose members come in the same and in other orders, with
// nested objects, nulls and booleans: enough of them to fill several
// memory blocks of the document.
QString Records(int count)
{
    QString text = QStringLiteral("[");
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u',';
        if (i % 3 == 2)
            text += QStringLiteral("{\"name\":\"r%1\",\"id\":%1,\"ok\":false,\"sub\":{\"x\":null,\"y\":[%1,true]}}").arg(i);
        else
            text += QStringLiteral("{\"id\":%1,\"name\":\"r%1\",\"ok\":true,\"sub\":{\"y\":[],\"x\":\"\u00E9%1\"}}").arg(i);
    }
    return text + u']';
}

TEST(JsonDocument, RecordsSharingNamesAnswerTheirOwnMembers)
{
    constexpr int count = 5000;
    const QString text = Records(count);
    const auto root = ParseString(text);
    ASSERT_TRUE(root);
    // Every value and name came back through the storage as it was written.
    EXPECT_TRUE(root->ToString() == text);
    ASSERT_EQ(root->ElementCount(), count);
    for (int i : {0, 1, 2, 2999, count - 1}) {
        SCOPED_TRACE(i);
        const TJsonRef record = root->Elements(i);
        const bool reordered = i % 3 == 2;
        EXPECT_EQ(record.Names(0), reordered ? u"name" : u"id");
        EXPECT_EQ(record.Items(u"id").AsString(), QString::number(i));
        EXPECT_EQ(record.Items(u"name").AsString(), QStringLiteral("r%1").arg(i));
        EXPECT_EQ(record.Items(u"ok").Kind(), TdwsJSONValueKind::Boolean);
        EXPECT_EQ(record.Items(u"ok").AsString(), reordered ? u"false" : u"true");
        EXPECT_EQ(record.Items(u"sub").Items(u"x").AsString(), reordered ? QStringLiteral("null") : QStringLiteral("\u00E9%1").arg(i));
        EXPECT_EQ(record.Items(u"sub").Names(1), reordered ? u"y" : u"x");
        EXPECT_FALSE(record.Items(u"Name"));
    }
}

// Scalars of every length end the document's memory at every offset, so
// that containers after them need padding at every block end.
TEST(JsonDocument, DocumentsOfManySizesComeBackWhole)
{
    for (int n = 0; n < 300; ++n) {
        QString text = QStringLiteral("[");
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                text += u',';
            switch (i % 3) {
            case 0: text += u'"' + QString(i % 7, u'x') + u'"'; break;
            case 1: text += QStringLiteral("{\"k\":[1,{}]}"); break;
            default: text += QString::number(i); break;
            }
        }
        text += u']';
        SCOPED_TRACE(n);
        EXPECT_EQ(ParseString(text)->ToString(), text);
    }
}

// Names and shapes are kept for the parses that follow, in the parsing
// thread; a document must keep its own names readable when that thread has
// ended or has moved on to a new store, and records whose names differ from
// the ones before must not be given those.
TEST(JsonDocument, NamesStayWithTheirDocument)
{
    std::unique_ptr<TdwsJSONValue> first;
    std::thread([&first] { first = ParseString(u"{\"alpha\":1,\"beta\":{\"gamma\":[2]}}"); }).join();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ToString(), u"{\"alpha\":1,\"beta\":{\"gamma\":[2]}}");

    const auto before = ParseString(u"{\"alpha\":1,\"beta\":2}");
    // More names than a store is kept for.
    QString many = QStringLiteral("{");
    for (int i = 0; i < 70000; ++i)
        many += QStringLiteral("\"k%1\":%1,").arg(i);
    many += QStringLiteral("\"alpha\":0}");
    const auto large = ParseString(many);
    const auto after = ParseString(u"{\"alpha\":3,\"betb\":4,\"beta\":5}");
    ASSERT_TRUE(before && large && after);
    EXPECT_EQ(before->ToString(), u"{\"alpha\":1,\"beta\":2}");
    EXPECT_EQ(large->ToString(), many);
    EXPECT_EQ(TJsonRef(large).Items(u"k69999").AsString(), u"69999");
    EXPECT_EQ(after->ToString(), u"{\"alpha\":3,\"betb\":4,\"beta\":5}");
    EXPECT_EQ(TJsonRef(after).Items(u"beta").AsString(), u"5");
}

// A name written with escapes is the same name as written plainly: the
// later member wins, whichever way either is spelt.
TEST(JsonDocument, EscapedNamesAreTheSameNames)
{
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"{\"ab\":1,\"\\u0061b\":2}", u"{\"ab\":2}"},
        {u"{\"a\\u0062\":1,\"ab\":2,\"c\":3}", u"{\"ab\":2,\"c\":3}"},
        {u"[{\"\\u00e9\":1},{\"\u00E9\":2,\"\\u00E9\":3}]", u"[{\"\u00E9\":1},{\"\u00E9\":3}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ParseString(c.text)->ToString(), QString::fromUtf16(c.expected));
    }
}

// Files in UTF-8 are parsed from their bytes: the tree must be the one the
// decoded text gives, and an error must name the position in characters.
TEST(JsonDocument, Utf8FilesParseAsTheirDecodedText)
{
    const char* documents[] = {
        // Two-, three- and four-byte characters in values, names, shell
        // values and comments; escapes of surrogate pairs.
        "{\"K\xC3\xB6ln\":\"\xE4\xB8\xAD \xF0\x9F\x98\x80 x\",\"e\":\"\\ud83d\\ude00\\u00e9\\n\"}",
        "// \xE2\x82\xAC comment\r\n[ISODate(\"\xC3\xA9\"),NumberLong(1) ,\"\xF0\x9F\x98\x80\",1.50,-0,true,null]",
        "{\"\xC3\xA9\\t\":{\"\xC3\xA9\\t\":\"\xC3\xA9\"},\"x\":[]}",
        // Not UTF-8: decoded with replacement characters, as text would be.
        "{\"bad\":\"a\xFF\xC3(b\",\"\xE4\xB8\":1}",
        "\"\xED\xA0\x80 encoded surrogate\"",
    };
    test::TempDir dir;
    int n = 0;
    for (const char* bytes : documents) {
        SCOPED_TRACE(bytes);
        const QString decoded = QString::fromUtf8(bytes);
        const auto fromText = ParseString(decoded);
        const auto fromFile = ParseFile(dir.WriteFile(QStringLiteral("doc%1.json").arg(++n), bytes));
        ASSERT_TRUE(fromText && fromFile);
        EXPECT_EQ(fromFile->ToString(), fromText->ToString());
        EXPECT_EQ(fromFile->AsString(), fromText->AsString());
        EXPECT_EQ(TJsonRef(fromFile).Elements(0).AsString(), TJsonRef(fromText).Elements(0).AsString());
        EXPECT_EQ(fromFile->Names(0), fromText->Names(0));
    }

    const QByteArray broken = "{\"\xE4\xB8\xAD\xE4\xB8\xAD\":\n \"\xF0\x9F\x98\x80\" x}";
    const QString fromFile =
        test::MessageOf<EdwsJSONParseError>([&] { ParseFile(dir.WriteFile(QStringLiteral("broken.json"), broken)); });
    EXPECT_EQ(fromFile, test::MessageOf<EdwsJSONParseError>([&] { ParseString(QString::fromUtf8(broken)); }));
    // After "x", character 14 of the text though byte 20.
    EXPECT_TRUE(fromFile.endsWith(u"(offset 14)")) << fromFile.toStdString();
}

TEST(JsonDocument, ScalarsLongerThanTheShortLength)
{
    // Lengths of 2^24 characters and more are kept in a word of their own.
    const qsizetype length = (qsizetype(1) << 24) + 3;
    QString value(length, u'a');
    value[length - 1] = u'\u00E9';
    const QString text = QStringLiteral("[\"") + value + QStringLiteral("\",1]");
    const auto root = ParseString(text);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Elements(0)->AsStringView(), value);
    EXPECT_EQ(root->Elements(1)->AsString(), u"1");

    test::TempDir dir;
    const auto fromFile = ParseFile(dir.WriteFile(QStringLiteral("long.json"), text.toUtf8()));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->Elements(0)->AsStringView(), value);

    const auto alone = ParseString(QStringLiteral("\"") + value + QStringLiteral("\""));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->AsStringView(), value);
}

// A value alone is a root of its own, whatever it is.
TEST(JsonDocument, ScalarRoots)
{
    const struct {
        const char16_t* text;
        TdwsJSONValueKind kind;
        const char16_t* asString;
        int endLine;
    } cases[] = {
        {u"true", TdwsJSONValueKind::Boolean, u"true", 0},
        {u"\n false", TdwsJSONValueKind::Boolean, u"false", 1},
        {u"null\n", TdwsJSONValueKind::Null, u"null", 0},
        {u"\n\n\"a\\u00e9\"", TdwsJSONValueKind::String, u"a\u00E9", 2},
        {u"\"\"", TdwsJSONValueKind::String, u"", 0},
        {u"-1.50", TdwsJSONValueKind::Number, u"-1.50", 0},
        {u"NumberInt(2)", TdwsJSONValueKind::String, u"NumberInt(2)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const auto root = ParseString(c.text);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->Kind(), c.kind);
        EXPECT_EQ(root->AsString(), QString::fromUtf16(c.asString));
        EXPECT_EQ(root->EndLine(), c.endLine);
        EXPECT_EQ(root->ElementCount(), 0);
    }
}

}  // namespace
