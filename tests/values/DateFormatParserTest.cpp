/*
 * Exercises the generic date format parser. It covers the list of formats it offers,
 * PrepareValue's conversion of spreadsheet day numbers into ISO text, and ToDateTime's reading of
 * a value through a mask's groups into a UTC QDateTime. It also checks that the factory picks a
 * parser by database kind. Values that do not fit their mask, or name impossible parts, must raise
 * EConvertError with the exact message. Cases that depend on the locale create the parser under a
 * LocaleGuard, so the German decimal comma and month names are in force.
 */
#include "support/ExceptionMessage.h"
#include "values/ConvertError.h"
#include "values/DateFormatParserFactory.h"
#include "values/OracleDateFormatParser.h"

#include "support/QtPrinting.h"
#include "values/LocaleGuard.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmar {
namespace {

// Builds the expected value in UTC. Hour, minute, second and millisecond default to zero for
// date-only results.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

TEST(DateFormatParser, OffersAutoDetectThenEveryMaskInTableOrder)
{
    TDateFormatParser parser;
    const QStringList& list = parser.FormatList();
    // 89 is "Auto Detect" plus the 88 detector masks in table order, so the second and last items
    // are the detector's first and last masks.
    ASSERT_EQ(list.size(), 89);
    EXPECT_EQ(list.front(), QStringLiteral("Auto Detect"));
    EXPECT_EQ(list.at(1), QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"));
    EXPECT_EQ(list.back(), QStringLiteral("Excel DateTime"));
    EXPECT_EQ(parser.DefaultFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
    // For the generic parser, SqlExpression hands the mask back unchanged.
    EXPECT_EQ(parser.SqlExpression(QStringLiteral("dd.mm.yyyy"), TFieldType::ftDate), QStringLiteral("dd.mm.yyyy"));
}

TEST(DateFormatParser, ExcelNumbersCountDaysFrom18991230)
{
    const struct {
        const char* Value;
        const char* Format;
        const char* Expected;
    } cases[] = {
        {"45000", "Excel Date", "2023-03-15"},
        {"45000.5", "Excel DateTime", "2023-03-15 12:00:00"},
        {"0.75", "Excel Time", "18:00:00"},
        {"1", "Excel Date", "1899-12-31"},
        {"45000", "detect per record", "2023-03-15"},
        {"0.25", "DETECT PER RECORD", "06:00:00"},
        {"2023-03-15", "yyyy-mm-dd", "2023-03-15"},  // other masks pass unchanged
        {"", "Excel Date", ""},
    };
    // Day 0 is 1899-12-30, so 1 gives 1899-12-31 and 45000 gives 2023-03-15. A fraction is a share
    // of 24 hours: .5 gives 12:00:00 and 0.75 gives 18:00:00. Both spellings of "detect per
    // record" treat the number as an Excel value, and empty text stays empty.
    TDateFormatParser parser;
    for (const auto& c : cases)
        EXPECT_EQ(parser.PrepareValue(QString::fromLatin1(c.Value), QString::fromLatin1(c.Format)),
                  QString::fromLatin1(c.Expected))
            << c.Value << " / " << c.Format;
}

TEST(DateFormatParser, ExcelNumberBeyondTheDateRangeFails)
{
    TDateFormatParser parser;
    // A day count this large lies outside the date range, so only the generic invalid-date message
    // is given.
    EXPECT_EQ(
        test::MessageOf<EConvertError>([&] { parser.PrepareValue(QStringLiteral("99999999"), QStringLiteral("Excel Date")); }),
        QStringLiteral("'99999999' is not a valid date"));
}

TEST(DateFormatParser, ExcelNumbersReadTheSystemSeparatorAndTheFullStop)
{
    // The parser is created after the guard, so it reads the German ',' as the system separator.
    test::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TDateFormatParser parser;
    EXPECT_EQ(parser.PrepareValue(QStringLiteral("45000,5"), QStringLiteral("Excel DateTime")),
              QStringLiteral("2023-03-15"));  // without a full stop only the date is written
    EXPECT_EQ(parser.PrepareValue(QStringLiteral("45000.5"), QStringLiteral("Excel DateTime")),
              QStringLiteral("2023-03-15 12:00:00"));
    // For Excel Time, the comma fraction does yield a time, unlike the DateTime case above.
    EXPECT_EQ(parser.PrepareValue(QStringLiteral("0,5"), QStringLiteral("Excel Time")), QStringLiteral("12:00:00"));
}

TEST(DateFormatParser, ToDateTimeReadsTheMaskGroups)
{
    const struct {
        const char* Value;
        const char* Mask;
        QDateTime Expected;
    } cases[] = {
        {"03/04/2021 09:15:00 PM", "mm/dd/yyyy hh:mi:ss AM", At(2021, 3, 4, 21, 15)},
        {"03/04/2021 12:00:00 PM", "mm/dd/yyyy hh:mi:ss AM", At(2021, 3, 4, 12)},
        {"2021-03-04T10:20:30.123+05:45", "yyyy-mm-ddThh24:mi:ss.fffTZR", At(2021, 3, 4, 10, 20, 30, 123)},
        {"2021-03-04 10:20:30.987654", "yyyy-mm-dd hh24:mi:ss.ffffff", At(2021, 3, 4, 10, 20, 30, 987)},
        {"04 Mar 21", "dd mon yy", At(2021, 3, 4)},
        {"4 march 2021", "dd mon yyyy", At(2021, 3, 4)},
        {"Thu Mar 04 10:20:30 +0100 2021", "dy mon dd hh24:mi:ss TZR yyyy", At(2021, 3, 4, 10, 20, 30)},
        {"10:20:30", "hh24:mi:ss", At(1900, 1, 1, 10, 20, 30)},
    };
    // PM adds 12 hours except at 12 PM, which stays noon. The +05:45 offset is not applied.
    // Fractions are cut to milliseconds, so 987654 gives 987. 'yy' 21 gives 2021, a full month
    // name is accepted, and a time-only mask gets the date 1900-01-01.
    TDateFormatParser parser;
    for (const auto& c : cases)
        EXPECT_EQ(parser.ToDateTime(QString::fromLatin1(c.Value), QString::fromLatin1(c.Mask)), c.Expected)
            << c.Value;
}

// A value outside its mask is refused too: a stand-in date would be bound as
// if read.
TEST(DateFormatParser, ToDateTimeOfImpossiblePartsFails)
{
    TDateFormatParser parser;
    const struct {
        const char* Value;
        const char* Mask;
        const char* Message;
    } cases[] = {
        {"02/30/2021", "mm/dd/yyyy", "Invalid argument to date encode"},
        {"24:00:00", "hh24:mi:ss", "Invalid argument to time encode"},
        {"10:20", "yyyy-mm-dd hh24:mi", "'10:20' does not fit the date format yyyy-mm-dd hh24:mi"},
        {"2021-03-04", "no such mask", "'2021-03-04' does not fit the date format no such mask"},
        // The pattern refuses month 13.
        {"13/04/2021", "mm/dd/yyyy", "'13/04/2021' does not fit the date format mm/dd/yyyy"},
        {"ISODate(\"2026-03-02T08:05:33Z\")", "yyyy-mm-dd hh24:mi:ss",
         "'ISODate(\"2026-03-02T08:05:33Z\")' does not fit the date format yyyy-mm-dd hh24:mi:ss"},
    };
    // Impossible parts that the pattern still accepts, such as 30 February or hour 24, fail with
    // the encode messages. Text the pattern rejects, such as month 13, a missing date part or an
    // unknown mask, gets a message naming the mask.
    for (const auto& c : cases) {
        try {
            parser.ToDateTime(QString::fromLatin1(c.Value), QString::fromLatin1(c.Mask));
            ADD_FAILURE() << c.Value << ": no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(c.Message));
        }
    }
}

TEST(DateFormatParser, ToDateTimeReadsLocalMonthNames)
{
    test::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    TDateFormatParser parser;
    // The month is given by its German name, as UTF-8 bytes, and is found only because the guard
    // put the German locale in force.
    EXPECT_EQ(parser.ToDateTime(QString::fromUtf8("04 M\xC3\xA4rz 2021"), QStringLiteral("dd mon yyyy")),
              At(2021, 3, 4));
}

TEST(DateFormatParserFactory, GivesEachKindItsFlavour)
{
    // The kind "oracle", in lower case, yields the Oracle subclass. SQLite yields another parser
    // that keeps the generic default format.
    EXPECT_NE(dynamic_cast<TOracleDateFormatParser*>(CreateDateFormatParser(QStringLiteral("oracle")).get()), nullptr);
    const auto sqlite = CreateDateFormatParser(QStringLiteral("SQLite"));
    EXPECT_EQ(dynamic_cast<TOracleDateFormatParser*>(sqlite.get()), nullptr);
    EXPECT_EQ(sqlite->DefaultFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
}

}  // namespace
}  // namespace quillmar
