/*
 * Parses a plain decimal text by gathering at most fifteen digits into one integer and counting
 * the digits after the point. It then divides that integer by the matching power of ten from a
 * fixed table.
 */
#include "dbwrite/PlainDecimal.h"

#include <array>

namespace quillmar {

namespace {

constexpr int MAX_DIGITS = 15;

constexpr std::array<double, MAX_DIGITS + 1> POWERS_OF_TEN = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

std::optional<double> ReadPlainDecimal(QStringView text)
{
    qsizetype at = 0;
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    if (negative)
        ++at;
    qint64 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool digitBeforePoint = false;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        // A point counts only once and only after a digit, so ".5", "-.5" and "1.2.3" are refused.
        if (c == u'.' && !inFraction && digitBeforePoint) {
            inFraction = true;
            continue;
        }
        // Leading zeros count toward the fifteen digits. A second "-" or any other character ends
        // the parse with nothing.
        if (c < u'0' || c > u'9' || ++digits > MAX_DIGITS)
            return std::nullopt;
        mantissa = mantissa * 10 + (c - u'0');
        digitBeforePoint = true;
        if (inFraction)
            ++fractionDigits;
    }
    // A lone "-" has no digits, and "5." has a point with no digits after it; both are refused.
    if (digits == 0 || (inFraction && fractionDigits == 0))
        return std::nullopt;
    // Example: "-12.50" gives mantissa 1250 and two fraction digits, so 1250 / 100 = 12.5, which
    // is returned negated as -12.5.
    const double magnitude = static_cast<double>(mantissa) / POWERS_OF_TEN[static_cast<size_t>(fractionDigits)];
    return negative ? -magnitude : magnitude;
}

}  // namespace quillmar
