#include "foundation/UrlText.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(UrlWithoutPassword, HidesOnlyThePasswordOfTheUserPart)
{
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://ann:s3cret@example.com/a.json", "https://ann:***@example.com/a.json"},
        {"http://ann:p@ss:w@example.com:8080/x?y=1", "http://ann:***@example.com:8080/x?y=1"},
        {"https://ann@example.com/a.json", "https://ann@example.com/a.json"},
        {"https://example.com:443/a@b:c.json", "https://example.com:443/a@b:c.json"},
        {"https://example.com/a.json?u=x:y@z", "https://example.com/a.json?u=x:y@z"},
        {"not a url", "not a url"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlWithoutPassword(QString::fromLatin1(c.url)), QString::fromLatin1(c.shown)) << c.url;
}

}  // namespace
}  // namespace quillmar
