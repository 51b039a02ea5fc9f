/*
 * Checks how the number parser names a text's notation and how it converts the text, for the "DB"
 * target and for any other. The first test gives '.' as the separator, the second takes ',' from
 * the German locale. Check calls DetectNotation once and passes that notation to both
 * ConvertNumber calls, so each row pins the detection and both outputs together.
 */
#include "support/ExceptionMessage.h"
#include "values/ConvertError.h"
#include "values/NumberFormatParser.h"

#include "support/QtPrinting.h"
#include "values/LocaleGuard.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

struct TNumberCase {
    const char* Text;
    const char* Notation;
    const char* Plain;   // any target but "DB"
    const char* ForDb;   // target "DB"
};

void Check(const TNumberFormatParser& parser, const TNumberCase& c)
{
    const QString text = QString::fromUtf8(c.Text);
    const TNumberNotation notation = parser.DetectNotation(text);
    EXPECT_EQ(NumberNotationName(notation), QString::fromLatin1(c.Notation)) << c.Text;
    EXPECT_EQ(parser.ConvertNumber(text, notation, QStringLiteral("File")), QString::fromUtf8(c.Plain)) << c.Text;
    EXPECT_EQ(parser.ConvertNumber(text, notation, QStringLiteral("DB")), QString::fromUtf8(c.ForDb)) << c.Text;
}

TEST(NumberFormatParser, WithADecimalPoint)
{
    // Plain numbers pass as written, keeping leading zeros ('-0042') and trailing zeros
    // ('1819.50'). Hexadecimal needs upper-case letters, so '1f' stays nfNormal and comes back
    // unchanged. Likewise, lower-case 'numberint(7)' is not read as the NumberInt wrapper.
    const TNumberCase cases[] = {
        {"1.234,56", "nfNethedland", "1234.56", "1234.56"},
        {"0,123", "nfNethedland", "0.123", "0.123"},
        {"25-", "nfNethedland", "-25", "-25"},
        {"1,234", "nfNormal", "1234", "1234"},
        {"1,234,567.5", "nfNormal", "1234567.5", "1234567.5"},
        {"12.5", "nfNormal", "12.5", "12.5"},
        {"'3.5'", "nfNormal", "3.5", "3.5"},
        {"yes", "nfBoolean", "1", "1"},
        {" TRUE ", "nfBoolean", "1", "1"},
        {"n", "nfBoolean", "0", "0"},
        {"\xE6\x98\xAF", "nfBoolean", "1", "1"},  // 是
        {"\xE5\x90\xA6", "nfBoolean", "0", "0"},  // 否
        {"1F", "nfHex", "31", "31"},
        {"1f", "nfNormal", "1f", "1f"},           // hexadecimal letters are upper case
        {"123", "nfNormal", "123", "123"},
        {"-0042", "nfNormal", "-0042", "-0042"},
        {"1819.50", "nfNormal", "1819.50", "1819.50"},
        {"-.5", "nfNormal", "-.5", "-.5"},
        {"US$12", "nfDollar", "12", "12"},
        {"$ 7.25", "nfDollar", "7.25", "7.25"},
        {"NumberLong(42)", "nfNumberLong", "42", "42"},
        {"NumberInt(7)", "nfNumberInt", "7", "7"},
        {"numberint(7)", "nfNormal", "numberint(7)", "numberint(7)"},
    };
    const TNumberFormatParser parser(QLatin1Char('.'));
    for (const auto& c : cases)
        Check(parser, c);
}

TEST(NumberFormatParser, WithADecimalCommaSystem)
{
    // With ',' as the system separator, '1,234' is now a decimal comma, giving 1.234, and DB
    // output writes the comma: '12.5' becomes '12,5'.
    const TNumberCase cases[] = {
        {"1,234", "nfNethedland", "1.234", "1,234"},
        {"1.234,56", "nfNethedland", "1234.56", "1.234,56"},
        {"12.5", "nfNormal", "12.5", "12,5"},
        {"-1819.50", "nfNormal", "-1819.50", "-1819,50"},
        {"-0042", "nfNormal", "-0042", "-0042"},
        {"NumberLong(42)", "nfNumberLong", "42", "42"},
        {"yes", "nfBoolean", "1", "1"},
    };
    test::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // Default construction takes the separator from the locale in force, so the guard must be
    // created first.
    const TNumberFormatParser parser;
    EXPECT_EQ(parser.DecimalSeparator(), QLatin1Char(','));
    for (const auto& c : cases)
        Check(parser, c);
}

TEST(NumberFormatParser, HexBeyondSixtyFourBitsFails)
{
    const TNumberFormatParser parser(QLatin1Char('.'));
    // Eighteen hex digits need more than 64 bits, so the conversion fails, and the message shows
    // the text with a '$' prefix.
    EXPECT_EQ(test::MessageOf<EConvertError>([&] {
                  parser.ConvertNumber(QStringLiteral("1FFFFFFFFFFFFFFFFF"), TNumberNotation::nfHex, QStringLiteral("DB"));
              }),
              QStringLiteral("'$1FFFFFFFFFFFFFFFFF' is not a valid integer value"));
}

}  // namespace
}  // namespace quillmar
