#include "dbwrite/PlainDecimal.h"
#include "support/QtPrinting.h"

#include <QString>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace quillmar {
namespace {

// The same double to the last bit (and the sign of zero) as the general
// conversion gives.
void ExpectSameAsGeneralConversion(const QString& text)
{
    // Comparing bit patterns rather than values also tells -0 from 0.
    bool ok = false;
    const double general = text.toDouble(&ok);
    const std::optional<double> plain = ReadPlainDecimal(text);
    ASSERT_TRUE(ok) << text.toStdString();
    ASSERT_TRUE(plain.has_value()) << text.toStdString();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*plain), std::bit_cast<std::uint64_t>(general)) << text.toStdString();
}

TEST(PlainDecimal, ReadsPlainDecimalsToTheSameDoubleAsTheGeneralConversion)
{
    // Includes signed zeros, leading zeros, fourteen digits after the point and fifteen
    // significant digits.
    for (const char* text : {"0", "-0", "-0.0", "7", "1819.5", "1653.88", "94.12", "0.1", "0.3", "-2.675", "007.50",
                             "123456789012345", "0.00000000000001", "99999999999999.9", "1.23456789012345"})
        ExpectSameAsGeneralConversion(QString::fromLatin1(text));

    // Random decimals of every length and point position, as prices and
    // measures come.
    std::mt19937_64 random(20261213);
    // A fixed seed makes the 20000 random texts the same on every run.
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        // About one text in four is negative.
        QString text = random() % 4 == 0 ? QStringLiteral("-") : QString();
        // A point index of 0 means no point; otherwise the point goes before that digit, so it is
        // never first or last.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits));
        for (int d = 0; d < digits; ++d) {
            if (point > 0 && d == point)
                text += QLatin1Char('.');
            text += QLatin1Char(static_cast<char>('0' + random() % 10));
        }
        ExpectSameAsGeneralConversion(text);
    }
}

TEST(PlainDecimal, LeavesEveryOtherTextToTheGeneralConversion)
{
    // Declined forms include a plus sign, exponents, a comma, spaces, a point at either end, more
    // than one minus, hex, inf and nan. Sixteen significant digits and non-ASCII digits are
    // declined too.
    for (const char* text : {"", "-", ".", "1.", ".5", "-.5", "+1", "1e5", "1E-2", "1,5", " 1", "1 ", "1.2.3",
                             "--1", "0x1A", "inf", "nan", "1234567890123456", "1.234567890123456",
                             "\u0661\u0662"})
        EXPECT_FALSE(ReadPlainDecimal(QString::fromUtf8(text)).has_value()) << text;
}

}  // namespace
}  // namespace quillmar
