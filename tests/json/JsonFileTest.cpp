#include "json/JsonParser.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

const QString DOCUMENT = QStringLiteral("{\"city\":\"K\u00F6ln \u4E2D\",\n\"n\":1}");

QByteArray Encoded(QStringConverter::Encoding encoding, const QByteArray& bom)
{
    QStringEncoder encoder(encoding);
    // The mark is prepended by hand because an encoder built with default flags writes none.
    return bom + QByteArray(encoder.encode(DOCUMENT));
}

TEST(JsonParseFile, DecodesByByteOrderMark)
{
    test::TempDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"plain.json", Encoded(QStringConverter::Utf8, "")},
        {"bom.json", Encoded(QStringConverter::Utf8, "\xEF\xBB\xBF")},
        {"le.json", Encoded(QStringConverter::Utf16LE, "\xFF\xFE")},
        {"be.json", Encoded(QStringConverter::Utf16BE, "\xFE\xFF")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto root = ParseFile(dir.WriteFile(QString::fromUtf8(file.name), file.bytes));
        ASSERT_TRUE(root);
        EXPECT_EQ(TJsonRef(root).Items(u"city").AsString(), QStringLiteral("K\u00F6ln \u4E2D"));
        EXPECT_EQ(root->EndLine(), 1);
    }
}

TEST(JsonParseFile, AMissingOrEmptyFileHoldsNoValue)
{
    test::TempDir dir;
    EXPECT_FALSE(ParseFile(dir.FilePath(QStringLiteral("missing.json"))));
    EXPECT_FALSE(ParseFile(dir.WriteFile(QStringLiteral("empty.json"), "")));
    EXPECT_FALSE(ParseFile(dir.WriteFile(QStringLiteral("bom-only.json"), "\xEF\xBB\xBF")));
}

TEST(JsonParseFile, AnUnreadableFileRaises)
{
    test::TempDir dir;
    // The path is the temporary directory itself, which cannot be read as a file.
    EXPECT_THROW(ParseFile(dir.Path()), EInOutError);
}

TEST(JsonParseFile, SyntaxErrorsRaiseParseErrors)
{
    test::TempDir dir;
    EXPECT_THROW(ParseFile(dir.WriteFile(QStringLiteral("bad.json"), "{\"a\":}")), EdwsJSONParseError);
}

}  // namespace
