/*
 * Tests ReadPlainIsoDate. It accepts only exact yyyy-mm-dd, optionally followed by a space or T
 * and hh24:mi:ss, with every part in range. It returns the matching mask and writes the text with
 * the separator as a space. For any other text it returns an empty mask and leaves the output
 * string as it was. The second test checks that the Sqlite and Postgres parsers bind each value,
 * or raise on it, exactly as a subclass does when its FinishValue sends everything through
 * detection and the patterns.
 */
#include "values/ConvertError.h"
#include "values/PlainIsoDate.h"
#include "values/PostgresDateFormatParser.h"
#include "values/SqliteDateFormatParser.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <random>

namespace quillmar {
namespace {

struct TPlainCase {
    const char* Text;
    const char* Mask;  // empty: not a plain form
    // The expected output, with a T separator written as a space.
    const char* Iso;
};

TEST(PlainIsoDate, ReadsOnlyThePlainFormsWithPartsInRange)
{
    // The leap day is accepted in 2024 and rejected in 2025. Year 1000 is accepted and 0999 is
    // not, and so are the other bounds: month 00 or 13, day 00, hour 24, and minute or second 60.
    const TPlainCase cases[] = {
        {"2026-02-27 17:06:23", "yyyy-mm-dd hh24:mi:ss", "2026-02-27 17:06:23"},
        {"2026-02-27T17:06:23", "yyyy-mm-ddThh24:mi:ss", "2026-02-27 17:06:23"},
        {"2026-02-27", "yyyy-mm-dd", "2026-02-27"},
        {"2024-02-29", "yyyy-mm-dd", "2024-02-29"},
        {"1000-01-01 00:00:00", "yyyy-mm-dd hh24:mi:ss", "1000-01-01 00:00:00"},
        {"9999-12-31T23:59:59", "yyyy-mm-ddThh24:mi:ss", "9999-12-31 23:59:59"},
        // Not a real date or time: the patterns decide (and raise).
        {"2025-02-29", "", ""},
        {"2026-00-10", "", ""},
        {"2026-13-10", "", ""},
        {"2026-04-31 10:00:00", "", ""},
        {"2026-01-00", "", ""},
        {"2026-01-10 24:00:00", "", ""},
        {"2026-01-10 23:60:00", "", ""},
        {"2026-01-10 23:00:60", "", ""},
        {"0999-01-01", "", ""},
        // Other spellings of the same moment.
        {"2026-01-10t10:00:00", "", ""},
        {"2026-01-10  10:00:00", "", ""},
        {"2026-1-10", "", ""},
        {"2026-01-10 10:00", "", ""},
        {"2026-01-10T10:00:00Z", "", ""},
        {"2026-01-10 10:00:00.5", "", ""},
        {"2026/01/10", "", ""},
        {"20260110 10:00:00", "", ""},
        {"\"2026-01-10\"", "", ""},
        {"2026-01-1\u0660", "", ""},
    };
    for (const TPlainCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        // This marker shows that a rejected text leaves the output parameter unwritten.
        QString iso = QStringLiteral("untouched");
        const QLatin1String mask = ReadPlainIsoDate(text, iso);
        EXPECT_EQ(QString(mask), QString::fromUtf8(c.Mask)) << c.Text;
        EXPECT_EQ(iso, *c.Mask ? QString::fromUtf8(c.Iso) : QStringLiteral("untouched")) << c.Text;
    }
}

// The parser of a kind without the direct reading: every value goes
// through detection and the patterns.
template <class TKind>
class TThroughPatterns : public TKind {
public:
    // Bypasses the base FinishValue and passes the trimmed text straight to the pattern path.
    void FinishValue() override { this->FinishThroughPatterns(this->Value.trimmed()); }
};

// The bound text, or the message of the failure.
template <class TParser>
QString Outcome(TParser& parser, const QString& value, const QString& format)
{
    // Turning EConvertError into text lets a raised value and a bound value be compared with one
    // string equality. Other exceptions still propagate.
    try {
        return parser.PrepareValue(value, format);
    } catch (const EConvertError& e) {
        return QStringLiteral("raised: ") + e.Message();
    }
}

QString TwoDigits(int number)
{
    // Zero-pads to two digits, for example 7 becomes "07". Numbers above 99 keep all their digits.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Each part of the three forms swept over every two-digit number (the
// others in range), and random texts of the forms' shape.
QStringList ValuesOfThePlainShapes()
{
    QStringList values;
    const auto dateTime = [](int year, int month, int day, int hour, int minute, int second) {
        // The year is padded to four digits, so 99 becomes "0099".
        return QStringLiteral("%1-%2-%3 %4:%5:%6")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(TwoDigits(month), TwoDigits(day), TwoDigits(hour), TwoDigits(minute), TwoDigits(second));
    };
    // One part varies over 00 to 99 while the rest stay valid. The month sweep uses day 29 of
    // 2024, which is valid even for February. The day sweep uses February 2023, where 29 is
    // already out of range. Years 99, 199 and so on up to 9999 cross the 1000 lower bound.
    for (int n = 0; n < 100; ++n) {
        values << dateTime(2024, n, 29, 10, 20, 30) << dateTime(2023, 2, n, 10, 20, 30)
               << dateTime(2024, 11, 30, n, 20, 30) << dateTime(2024, 11, 30, 10, n, 30)
               << dateTime(2024, 11, 30, 10, 20, n) << dateTime(n * 100 + 99, 6, 15, 12, 0, 0);
    }
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> year(0, 9999), part(0, 99), digit(0, 9);
    for (int i = 0; i < 300; ++i) {
        // Parts near their limits are likelier than uniform digits give.
        const int month = digit(random) < 7 ? 1 + part(random) % 12 : part(random);
        const int day = digit(random) < 7 ? 1 + part(random) % 31 : part(random);
        // Taking the remainder by 26 and 62 lets hours 24 and 25 and minutes or seconds 60 and 61
        // appear, just past their limits.
        values << dateTime(year(random), month, day, part(random) % 26, part(random) % 62, part(random) % 62);
    }
    // Each of the 900 values also appears with T at index 10, the separator after yyyy-mm-dd, and
    // as its date part alone, which gives 2700 texts.
    QStringList all = values;
    for (const QString& value : values) {
        QString t = value;
        t[10] = QLatin1Char('T');
        all << t << value.left(10);
    }
    return all;
}

template <class TKind>
void ExpectSameAsThroughPatterns(const QStringList& values)
{
    TKind direct;
    TThroughPatterns<TKind> patterns;
    // The formats include an empty one, the detection words, the three plain masks and a mask of
    // another shape.
    const QStringList formats = {QString(), QStringLiteral("Auto Detect"), QStringLiteral("detect per record"),
                                 QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-mm-dd hh24:mi:ss"),
                                 QStringLiteral("yyyy-mm-ddThh24:mi:ss"), QStringLiteral("dd/mm/yyyy")};
    int plain = 0;
    for (const QString& value : values) {
        QString iso;
        const QLatin1String mask = ReadPlainIsoDate(value, iso);
        if (!mask.isEmpty()) {
            ++plain;
            // Wherever the direct reading accepts a text, detection by patterns must name the same
            // mask.
            EXPECT_EQ(direct.Detector().DetectByPatterns(value), QString(mask)) << value.toStdString();
        }
        for (const QString& format : formats)
            ASSERT_EQ(Outcome(direct, value, format), Outcome(patterns, value, format)) << value.toStdString() << " as " << format.toStdString();
    }
    // The sweep must reach the direct reading, or it compares nothing new.
    EXPECT_GT(plain, values.size() / 4);
}

TEST(PlainIsoDate, BindsWhatDetectionAndPatternsBind)
{
    const QStringList values = ValuesOfThePlainShapes();
    ExpectSameAsThroughPatterns<TSqliteDateFormatParser>(values);
    ExpectSameAsThroughPatterns<TPostgresDateFormatParser>(values);
}

}  // namespace
}  // namespace quillmar
