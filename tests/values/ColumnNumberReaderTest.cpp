/*
 * Checks that a column number reader settles a column's notation from the first text that reads as
 * a number, then reads each later text in that notation or refuses it with an EConvertError whose
 * message quotes the text. The reader sits over a number parser whose decimal separator each test
 * sets. In the parameterised suite one reader gets a column's values in order, so the notation
 * chosen by one Read call carries into the next. Separate tests pin the full refusal message, the
 * output for a decimal-comma parser and the static WholeNumberText helper.
 */
#include "support/ExceptionMessage.h"
#include "values/ColumnNumberReader.h"
#include "values/ConvertError.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmar {
namespace {

// The values of one column in order, and what each is read as ("File"
// target); nullptr where the value is refused.
struct TColumnCase {
    // Becomes the suffix of the generated test name, so it must be a valid identifier and unique
    // among the instances.
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Values;
};

class ColumnNumbers : public ::testing::TestWithParam<TColumnCase> {};

TEST_P(ColumnNumbers, AreReadAsWrittenOrRefused)
{
    // The separator is given explicitly, so the expected outputs do not depend on the locale of
    // the machine running the test.
    const TNumberFormatParser parser(QLatin1Char('.'));
    // One reader serves the whole column: its notation, once fixed by a value, stays for every
    // later value in the loop.
    TColumnNumberReader reader(parser);
    for (const auto& [text, expected] : GetParam().Values) {
        const QString value = QString::fromUtf8(text);
        if (expected) {
            EXPECT_EQ(reader.Read(value, QStringLiteral("File")), QString::fromUtf8(expected)) << text;
        } else {
            try {
                reader.Read(value, QStringLiteral("File"));
                ADD_FAILURE() << text << " was not refused";
            } catch (const EConvertError& e) {
                // Only the quoted-text prefix is checked here, e.g. '1,234.5' in the
                // DecimalCommaFirst row; the full wording is pinned by a separate test.
                EXPECT_TRUE(e.Message().startsWith(QLatin1Char('\'') + value + QLatin1Char('\''))) << e.Message().toStdString();
            }
        }
    }
}

// In DecimalCommaFirst, '2,5' fixes the decimal comma, so '1.234,5' reads as 1234.5, the trailing
// minus of '7-' gives -7, and '1,234.5' is refused.
INSTANTIATE_TEST_SUITE_P(
    FirstValues, ColumnNumbers,
    ::testing::Values(
        // A number token is taken as written, whichever value comes first.
        TColumnCase{"ExponentFirst", {{"1E3", "1E3"}, {"1000", "1000"}, {"2.5e-1", "2.5e-1"}, {"-0.5", "-0.5"}}},
        TColumnCase{"BooleanFirst", {{"true", "1"}, {"1000", "1000"}, {"false", "0"}, {"2.5", "2.5"}, {"maybe", nullptr}}},
        TColumnCase{"DecimalCommaFirst",
                    {{"2,5", "2.5"}, {"1.5", "1.5"}, {"1.234,5", "1234.5"}, {"7-", "-7"}, {"1,234.5", nullptr}}},
        TColumnCase{"ThousandsFirst", {{"1,234", "1234"}, {"1.5", "1.5"}, {"2,5", nullptr}, {"1,234,567.25", "1234567.25"}}},
        TColumnCase{"HexFirst", {{"1F", "31"}, {"A0", "160"}, {"12", "12"}, {"1G", nullptr}}},
        TColumnCase{"DollarFirst", {{"$7.25", "7.25"}, {"US$12", "12"}, {"3", "3"}, {"7,25", nullptr}}},
        TColumnCase{"ShellNumbersFirst", {{"NumberLong(42)", "42"}, {"NumberLong(\"43\")", "43"}, {"5", "5"}, {"x", nullptr}}},
        // A text that is no number decides nothing: the next one does.
        TColumnCase{"NoNumberFirst", {{"abc", nullptr}, {"2,5", "2.5"}, {"3,5", "3.5"}}},
        TColumnCase{"QuotedAndPadded", {{"'3.5'", "3.5"}, {" 4 ", "4"}, {"\"2.5\"", "2.5"}}}),
    [](const ::testing::TestParamInfo<TColumnCase>& c) { return c.param.Name; });

TEST(ColumnNumbers, ARefusedTextNamesTheNotationAndTheTextThatDecidedIt)
{
    const TNumberFormatParser parser(QLatin1Char('.'));
    TColumnNumberReader reader(parser);
    // This first Read fixes the decimal-comma notation, so the next text, which fits a different
    // notation, is refused, and its message names that notation and the deciding text.
    reader.Read(QStringLiteral("2,5"), QStringLiteral("DB"));
    EXPECT_EQ(test::MessageOf<EConvertError>([&] { reader.Read(QStringLiteral("1,234.5"), QStringLiteral("DB")); }),
              QStringLiteral("'1,234.5' is not a number written like the other texts of this column, "
                                              "which the first one ('2,5') showed to be numbers with a decimal comma"));
}

TEST(ColumnNumbers, NumberTokensKeepTheirValueOnADecimalCommaSystem)
{
    const TNumberFormatParser parser(QLatin1Char(','));
    TColumnNumberReader reader(parser);
    EXPECT_EQ(reader.Read(QStringLiteral("1,5"), QStringLiteral("File")), QStringLiteral("1.5"));
    EXPECT_EQ(reader.Read(QStringLiteral("1.5"), QStringLiteral("File")), QStringLiteral("1.5"));
    // With ',' as the separator, the 'File' target writes a full stop and the 'DB' target writes
    // the comma, so '1.5' read for DB comes out as '1,5'.
    EXPECT_EQ(reader.Read(QStringLiteral("1.5"), QStringLiteral("DB")), QStringLiteral("1,5"));
}

TEST(ColumnNumbers, WholeNumbersAreWrittenAsIntegerDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1E3", "1000"}, {"1E+3", "1000"}, {"7.0", "7"},     {"2.50e1", "25"},   {"-1.5E2", "-150"},
        {"1200e-2", "12"}, {"0.0", "0"},   {"-0", "0"},      {"123", "123"},     {"1.5", nullptr},
        {"1e-2", nullptr}, {"5e100", nullptr}};
    for (const auto& [text, expected] : cases) {
        // Static, so no reader state is involved. A value gives digits only when it is whole:
        // '2.50e1' gives 25, '1200e-2' gives 12 and '-0' gives 0, while '1.5', '1e-2' and '5e100'
        // give nothing.
        const std::optional<QString> whole = TColumnNumberReader::WholeNumberText(QString::fromLatin1(text));
        if (expected)
            EXPECT_EQ(whole.value_or(QStringLiteral("<none>")), QString::fromLatin1(expected)) << text;
        else
            EXPECT_FALSE(whole.has_value()) << text;
    }
}

}  // namespace
}  // namespace quillmar
