/*
 * Checks the Oracle date format parser. TranslateMask turns the program's lower-case masks into
 * Oracle format models, and NativeMask maps a model back to the detector's mask. SqlExpression
 * wraps a model in the SQL conversion that suits a column type, and PrepareValue rewrites source
 * text into a form Oracle can read. Each test drives a parser from a table of cases and prints the
 * failing input with the assertion. The tests that depend on locale words build their parser only
 * after a LocaleGuard is installed.
 */
#include "values/OracleDateFormatParser.h"

#include "support/QtPrinting.h"
#include "values/LocaleGuard.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace quillmar {
namespace {

// Worked example for the first case: the mask tokens are upper-cased, the bare letters T and Z
// become quoted literals, and three f letters become FF3. Nine or six f letters give FF9 or FF6,
// TZR becomes TZH:TZM, and names such as Excel DateTime are only upper-cased.
TEST(OracleDateFormatParser, TranslatesMasksIntoFormatModels)
{
    const struct {
        const char* Mask;
        const char* Model;
    } cases[] = {
        {"yyyy-mm-ddThh24:mi:ss.fffZ", R"(YYYY-MM-DD"T"HH24:MI:SS.FF3"Z")"},
        {"dd/mon/yyyy:hh24:mi:ss TZR", "DD/MON/YYYY:HH24:MI:SS TZH:TZM"},
        {"Excel DateTime", "EXCEL DATETIME"},
        {"yyyy-mm-dd hh24:mi:ss.fffffffff", "YYYY-MM-DD HH24:MI:SS.FF9"},
        {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", "YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM"},
        {"Cannot Detect", "CANNOT DETECT"},
        {"ISODate", "ISODATE"},
        // Zone words are literals of the model.
        {"yyyy-mm-dd hh24:mi:ss UTC", R"(YYYY-MM-DD HH24:MI:SS "UTC")"},
        {"dy mon dd yyyy hh24:mi:ss GMTTZR", R"(DY MON DD YYYY HH24:MI:SS "GMT"TZH:TZM)"},
    };
    // One parser serves every case, so a translation must not depend on any earlier call.
    TOracleDateFormatParser parser;
    for (const auto& c : cases)
        EXPECT_EQ(parser.TranslateMask(QString::fromLatin1(c.Mask)), QString::fromLatin1(c.Model)) << c.Mask;
}

// Formats are stored translated and pass through the translation again.
TEST(OracleDateFormatParser, TranslatedMasksAreDistinctAndTranslateToThemselves)
{
    TOracleDateFormatParser parser;
    QSet<QString> names;
    // Every detector entry must survive the round trip from mask to model and back through
    // NativeMask.
    for (const auto& entry : parser.Detector().Entries()) {
        const QString model = parser.TranslateMask(entry.Mask);
        names.insert(model);
        EXPECT_EQ(parser.NativeMask(model), entry.Mask);
        // The Excel names and ISODate translate by upper-casing, as the first test shows, so they
        // are left out of the fixed-point check.
        if (!entry.Mask.startsWith(QLatin1String("Excel")) && entry.Mask != QLatin1String("ISODate")) {
            EXPECT_EQ(parser.TranslateMask(model), model) << entry.Mask.toStdString();
        }
    }
    // A mask whose model matched an earlier mask's model would leave the set short of this count.
    EXPECT_EQ(names.size(), 88);
    // Index 1 holds the model of the TZR mask, which is the second entry in the detector's order.
    EXPECT_EQ(parser.FormatList().at(1), QStringLiteral("DD/MON/YYYY:HH24:MI:SS TZH:TZM"));
    EXPECT_EQ(parser.DefaultFormat(), QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
}

TEST(OracleDateFormatParser, SqlExpressionFitsTheColumnType)
{
    // The value is parsed with the column's model, printed to whole seconds and read back with
    // TO_DATE, so fraction digits never reach a DATE column.
    const QString toDate =
        QStringLiteral("TO_DATE(to_char(TO_TIMESTAMP(ParamName,'%1'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')");
    // Models with a zone part are parsed with TO_TIMESTAMP_TZ instead.
    const QString tzToDate =
        QStringLiteral("TO_DATE(to_char(TO_TIMESTAMP_TZ(ParamName,'%1'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')");
    // A zoned value bound to a plain TIMESTAMP column keeps six fraction digits through the round
    // trip.
    const QString tzToTimestamp = QStringLiteral(
        "TO_TIMESTAMP(to_char(TO_TIMESTAMP_TZ(ParamName,'%1'),'YYYY-MM-DD HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS.FF6')");
    const QString fractions = QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF3");
    const QString zoned = QStringLiteral("YYYY-MM-DD\"T\"HH24:MI:SS.FF3TZH:TZM");
    // The cases show the rules. A model whose fractions the column holds (TIMESTAMP, or a zone
    // model on ftTimeStampOffset) passes unchanged. A model without fractions on a DATE column
    // needs no wrapping. ftDateTime is wrapped like ftDate after a native mask is translated.
    // IsoDate in any letter case becomes the zoned model. The Excel names map to fixed plain
    // models. In the last case the quote is doubled and the text upper-cased, giving "X".
    const struct {
        QString Format;
        TFieldType Type;
        QString Expected;
    } cases[] = {
        {fractions, TFieldType::ftTimeStamp, fractions},
        {fractions, TFieldType::ftDate, toDate.arg(fractions)},
        {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"), TFieldType::ftDateTime, toDate.arg(fractions)},
        {QStringLiteral("YYYY-MM-DD HH24:MI:SS"), TFieldType::ftDate, QStringLiteral("YYYY-MM-DD HH24:MI:SS")},
        {QStringLiteral("IsoDate"), TFieldType::ftDate, tzToDate.arg(zoned)},
        {zoned, TFieldType::ftTimeStamp, tzToTimestamp.arg(zoned)},
        {zoned, TFieldType::ftTimeStampOffset, zoned},
        {QStringLiteral("EXCEL DATETIME"), TFieldType::ftDate, QStringLiteral("YYYY-MM-DD HH24:MI:SS")},
        {QStringLiteral("EXCEL DATE"), TFieldType::ftDate, QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("Excel Time"), TFieldType::ftDate, QStringLiteral("HH24:MI:SS")},
        // A quote in a stored format cannot end the SQL text literal.
        {QStringLiteral("HH24:MI:SS.FF3') FROM x --"), TFieldType::ftDate,
         toDate.arg(QStringLiteral("HH24:MI:SS.FF3'') FROM X --"))},
    };
    TOracleDateFormatParser parser;
    for (const auto& c : cases)
        EXPECT_EQ(parser.SqlExpression(c.Format, c.Type), c.Expected) << c.Format.toStdString();
}

TEST(OracleDateFormatParser, PrepareValueFixesWhatOracleCannotRead)
{
    // Seven fraction digits are cut to six in every form of the format, including one with a zone
    // suffix, and six digits are left as they are. The ISODate("…") wrapper is stripped down to
    // its inner text. For the Excel serial 45000.5, the integer part gives the day 2023-03-15 and
    // the half day gives 12:00:00.
    const struct {
        const char* Value;
        const char* Format;
        const char* Expected;
    } cases[] = {
        // seven fraction digits are cut to six, whether detected, looked up or given natively
        {"2021-03-04 10:20:30.1234567", "detect per record", "2021-03-04 10:20:30.123456"},
        {"2021-03-04 10:20:30.1234567", "YYYY-MM-DD HH24:MI:SS.FF7", "2021-03-04 10:20:30.123456"},
        {"2021-03-04 10:20:30.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff", "2021-03-04 10:20:30.123456"},
        {"2021-03-04 10:20:30.1234567 +01:00", "YYYY-MM-DD HH24:MI:SS.FF7 TZH:TZM", "2021-03-04 10:20:30.123456 +01:00"},
        {"2021-03-04 10:20:30.123456", "YYYY-MM-DD HH24:MI:SS.FF6", "2021-03-04 10:20:30.123456"},
        {"ISODate(\"2021-03-04T10:20:30.123Z\")", "detect per record", "2021-03-04T10:20:30.123Z"},
        {"ISODate(\"2021-03-04T10:20:30.123Z\")", "ISODATE", "2021-03-04T10:20:30.123Z"},
        {"45000.5", "EXCEL DATETIME", "2023-03-15 12:00:00"},
    };
    TOracleDateFormatParser parser;
    for (const auto& c : cases)
        EXPECT_EQ(parser.PrepareValue(QString::fromLatin1(c.Value), QString::fromLatin1(c.Format)),
                  QString::fromLatin1(c.Expected))
            << c.Value << " / " << c.Format;
}

// The local month word must come out as lower-case English "mar" with both an explicit model and
// per-record detection. The locale's PM text must come out as PM.
TEST(OracleDateFormatParser, LocalMonthAndMeridianWordsAreSentInEnglish)
{
    {
        // The inner block ends the German guard before the Chinese one is installed, so the two
        // locales never overlap.
        test::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        TOracleDateFormatParser parser;
        EXPECT_EQ(parser.PrepareValue(QString::fromUtf8("04 M\xC3\xA4rz 2021"), QStringLiteral("DD MON YYYY")),
                  QStringLiteral("04 mar 2021"));
        EXPECT_EQ(parser.PrepareValue(QString::fromUtf8("04 M\xC3\xA4rz 2021"), QStringLiteral("detect per record")),
                  QStringLiteral("04 mar 2021"));
    }
    test::LocaleGuard chinese(QLocale(QLocale::Chinese, QLocale::China));
    TOracleDateFormatParser parser;
    EXPECT_EQ(parser.PrepareValue(QString::fromUtf8("03/04/2021 09:15:00 \xE4\xB8\x8B\xE5\x8D\x88"),
                                  QStringLiteral("MM/DD/YYYY HH:MI:SS AM")),
              QStringLiteral("03/04/2021 09:15:00 PM"));
}

TEST(OracleDateFormatParser, SysdateBecomesTheCurrentMomentInTheColumnFormat)
{
    TOracleDateFormatParser parser;
    // Each case lists a regular expression for the expected shape and a Qt pattern that reads the
    // text back. Fraction digits come out as zeros, and an empty format falls back to the same
    // model as DefaultFormat.
    const struct {
        const char* Format;
        const char* Shape;
        const char* ReadBack;
    } cases[] = {
        {"YYYY-MM-DD HH24:MI:SS", R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)", "yyyy-MM-dd HH:mm:ss"},
        {"YYYY-MM-DD HH24:MI:SS.FF6", R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.000000$)", "yyyy-MM-dd HH:mm:ss.000000"},
        {"", R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)", "yyyy-MM-dd HH:mm:ss"},
        {"DD.MM.YYYY", R"(^\d{2}\.\d{2}\.\d{4}$)", "dd.MM.yyyy"},
    };
    for (const auto& c : cases) {
        const QString value = parser.PrepareValue(QStringLiteral("SysDate"), QString::fromLatin1(c.Format));
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.Shape)).match(value).hasMatch()) << value.toStdString();
        const QDateTime written = QDateTime::fromString(value, QString::fromLatin1(c.ReadBack));
        // daysTo counts calendar-day changes, so allowing 1 keeps a run that crosses midnight from
        // failing.
        EXPECT_LE(std::abs(written.daysTo(QDateTime::currentDateTime())), 1) << value.toStdString();
    }
}

}  // namespace
}  // namespace quillmar
