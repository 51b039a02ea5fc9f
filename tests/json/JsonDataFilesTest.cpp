/*
 * These tests read the same records stored in three layouts: one record per line, records spread
 * over several lines, and one whole document holding an array under "data". Each layout is
 * repeated in UTF-8 with and without a byte-order mark and in UTF-16 little- and big-endian. Each
 * test is run once per encoding name and checks which reader the node cache holds for the file
 * after opening. It also checks that the columns and rows match, non-ASCII text included.
 */
#include "JsonReaderTestSupport.h"

#include "json/JsonNodeCache.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonObjectReaderWhole.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

using Rows = QList<QStringList>;

// The files in tests/json/data hold the same records in every encoding.
const char* const Encodings[] = {"utf8", "utf8_bom", "utf16le", "utf16be"};

QString DataFile(const QString& layout, const char* encoding)
{
    // The file name is the layout, an underscore and the encoding, for example
    // "one_line_utf16le.json" under the data directory fixed at build time.
    return QStringLiteral(QUILLMAR_TEST_DATA_DIR "/json/data/%1_%2.json").arg(layout, QString::fromLatin1(encoding));
}

class JsonDataFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonDataFilesTest, OneLineFile)
{
    const QString path = DataFile("one_line", GetParam());
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"));
    // Opening with "[]" leaves a one-line reader in the cache for this path.
    EXPECT_NE(dynamic_cast<TOneLineJsonObjectReader*>(TJsonNodeCache::Get(path).get()), nullptr);
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "customer", "total", "note"}));
    EXPECT_EQ(ReadRows(*reader),
              Rows({{"1", QString::fromUtf8("Zo\u00eb"), "12.50", ""},
                    {"2", QString::fromUtf8("\u4e2d\u6587"), "7", ""},
                    {"3", "Ann", "1E3", "null"}}));
}

TEST_P(JsonDataFilesTest, MultipleLineFile)
{
    const QString path = DataFile("multiple_line", GetParam());
    // With 2 as the last argument, the nested "address" object is read into the column
    // "address.city".
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("[]"), 2);
    EXPECT_NE(dynamic_cast<TMultipleLineJsonObjectReader*>(TJsonNodeCache::Get(path).get()), nullptr);
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "customer", "address.city"}));
    EXPECT_EQ(ReadRows(*reader), Rows({{"1", QString::fromUtf8("Zo\u00eb"), "Oslo"},
                                       {"2", QString::fromUtf8("\u4e2d\u6587"), "Lyon"}}));
}

TEST_P(JsonDataFilesTest, WholeFile)
{
    const QString path = DataFile("whole", GetParam());
    auto reader = JsonDocumentFiles::OpenFile(path, QStringLiteral("{}|data|items"));
    // UTF-8 documents stream their array element by element, past the
    // cache; UTF-16 ones are parsed whole.
    if (QByteArray(GetParam()).startsWith("utf16"))
        EXPECT_NE(dynamic_cast<TWholeJsonObjectReader*>(TJsonNodeCache::Get(path).get()), nullptr);
    else
        EXPECT_EQ(TJsonNodeCache::Get(path), nullptr);
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "customer"}));
    EXPECT_EQ(ReadRows(*reader),
              Rows({{"1", QString::fromUtf8("Zo\u00eb")}, {"2", QString::fromUtf8("\u4e2d\u6587")}}));
}

// Each instance's name ends with its encoding string, for example "utf8_bom".
INSTANTIATE_TEST_SUITE_P(Encodings, JsonDataFilesTest, ::testing::ValuesIn(Encodings),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
}  // namespace quillmar::test
