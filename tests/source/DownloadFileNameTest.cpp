/*
 * Checks how DownloadFileName turns a URL and a source type into a local file name, and that
 * ProposedDownloadFile puts that name in the data folder. Each NameCase runs as its own
 * parameterised test and is printed by its URL.
 */
#include "source/DownloadFileName.h"

#include "foundation/AppFolders.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quillmar {
namespace {

struct NameCase {
    const char* url;
    const char* sourceType;
    const char* expected;
};

// Lets gtest name a failing case by its URL instead of dumping the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.url << '"';
}

class DownloadFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DownloadFileNameTest, NamesTheFileAfterTheLastPathSegment)
{
    EXPECT_EQ(DownloadFileName(QString::fromUtf8(GetParam().url), QString::fromLatin1(GetParam().sourceType)),
              QString::fromUtf8(GetParam().expected));
}

// Traced from the cases: the query is dropped (export?format=json gives export.json), and only the
// last extension is replaced by the source type's (orders.v2.txt gives orders.v2.json, Excel gives
// .xls). A segment that is empty or all dots gives a.json. Backslashes and the colon become
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Urls, DownloadFileNameTest,
    ::testing::Values(NameCase{"https://example.com/data/orders.json", "Json", "orders.json"},
                      NameCase{"https://example.com/api/export?format=json&x=1", "Json", "export.json"},
                      NameCase{"https://example.com/orders.v2.txt", "Json", "orders.v2.json"},
                      NameCase{"https://example.com/", "Json", "a.json"},
                      NameCase{"https://example.com/?q=1", "Json", "a.json"},
                      NameCase{"https://example.com/book.csv", "Excel", "book.xls"},
                      // Nothing of the address may lead out of the folder.
                      NameCase{"https://example.com/..", "Json", "a.json"},
                      NameCase{"https://example.com/...", "Json", "a.json"},
                      NameCase{"https://example.com/x\\..\\..\\evil.json", "Json", "x_.._.._evil.json"},
                      NameCase{"https://example.com/c:evil.json", "Json", "c_evil.json"}));

TEST(ProposedDownloadFileTest, LiesInTheDataFolder)
{
    // The expectation joins DataFolder() and the name with nothing in between.
    EXPECT_EQ(ProposedDownloadFile(QStringLiteral("http://example.com/a/b.json"), QStringLiteral("Json")),
              DataFolder() + QStringLiteral("b.json"));
}

}  // namespace
}  // namespace quillmar
