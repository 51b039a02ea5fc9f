/*
 * Checks how the SQLite and PostgreSQL date parsers turn a text value under a stored format mask
 * into the ISO text they bind. One parameterised test runs every case through both parsers. The
 * cases cover masks, fractions, time zones, spreadsheet serials, detection without a mask, and
 * shell ISODate values. Separate tests cover SYSDATE, an impossible date, the factory that picks a
 * parser by kind name, and the SQLite default mask.
 */
#include "values/DateFormatParserFactory.h"
#include "values/PostgresDateFormatParser.h"
#include "values/SqliteDateFormatParser.h"
#include "support/QtPrinting.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// A value under its stored format, and the ISO text each kind binds.
struct TIsoCase {
    // An empty mask, Auto Detect and detect per record all mean the notation is found from each
    // value.
    const char* Format;
    const char* Value;
    // Expected SQLite text: zoned moments are shifted to UTC and written without an offset.
    const char* Sqlite;
    // Expected PostgreSQL text: the zone is kept as a +hh:mm suffix, with +00:00 for Z and UTC.
    const char* Postgres;
};

class IsoDateText : public ::testing::TestWithParam<TIsoCase> {};

TEST_P(IsoDateText, IsComputedFromTheValueUnderItsMask)
{
    TSqliteDateFormatParser sqlite;
    TPostgresDateFormatParser postgres;
    const QString format = QString::fromUtf8(GetParam().Format);
    const QString value = QString::fromUtf8(GetParam().Value);
    // Both parsers get the same value and mask; only their expected outputs differ.
    EXPECT_EQ(sqlite.PrepareValue(value, format), QString::fromUtf8(GetParam().Sqlite));
    EXPECT_EQ(postgres.PrepareValue(value, format), QString::fromUtf8(GetParam().Postgres));
}

// Worked cases: 01:20:30 at +02:00 on the 15th is 23:20:30 on the 14th for SQLite, while
// PostgreSQL keeps 01:20:30+02:00. 12:00:00 PM stays 12, and 09:15 PM becomes 21:15. Nine fraction
// digits are cut to six. An empty value gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Masks, IsoDateText,
    ::testing::Values(
        TIsoCase{"yyyy-mm-dd", "2024-03-15", "2024-03-15", "2024-03-15"},
        TIsoCase{"dd/mm/yyyy", "15/03/2024", "2024-03-15", "2024-03-15"},
        TIsoCase{"mm/dd/yyyy", "3/5/2024", "2024-03-05", "2024-03-05"},
        TIsoCase{"yyyymmdd", "20240315", "2024-03-15", "2024-03-15"},
        TIsoCase{"dd mon yyyy", "15 Mar 2024", "2024-03-15", "2024-03-15"},
        TIsoCase{"dd-mm-yy", "15-03-24", "2024-03-15", "2024-03-15"},
        TIsoCase{"yyyy-mm-dd hh24:mi:ss", "2024-03-15 08:05:09", "2024-03-15 08:05:09", "2024-03-15 08:05:09"},
        TIsoCase{"mm/dd/yyyy hh:mi:ss AM", "03/04/2021 09:15:00 PM", "2021-03-04 21:15:00", "2021-03-04 21:15:00"},
        TIsoCase{"mm/dd/yyyy hh:mi:ss AM", "03/04/2021 12:00:00 PM", "2021-03-04 12:00:00", "2021-03-04 12:00:00"},
        TIsoCase{"hh24:mi:ss", "23:59:58", "23:59:58", "23:59:58"},
        // Fractions stay, up to microseconds.
        TIsoCase{"yyyy-mm-dd hh24:mi:ss.fff", "2024-03-15 10:20:30.120", "2024-03-15 10:20:30.120",
                 "2024-03-15 10:20:30.120"},
        TIsoCase{"yyyy-mm-dd hh24:mi:ss.ffffff", "2024-03-15 10:20:30.123456", "2024-03-15 10:20:30.123456",
                 "2024-03-15 10:20:30.123456"},
        TIsoCase{"yyyy-mm-dd hh24:mi:ss.fffffffff", "2024-03-15 10:20:30.123456789", "2024-03-15 10:20:30.123456",
                 "2024-03-15 10:20:30.123456"},
        TIsoCase{"dd mon yyyy hh24:mi:ss:fff", "15 Mar 2024 10:20:30:007", "2024-03-15 10:20:30.007",
                 "2024-03-15 10:20:30.007"},
        // Zones: SQLite stores UTC, PostgreSQL keeps the offset.
        TIsoCase{"yyyy-mm-ddThh24:mi:ss.fffZ", "2024-03-15T10:20:30.120Z", "2024-03-15 10:20:30.120",
                 "2024-03-15 10:20:30.120+00:00"},
        TIsoCase{"yyyy-mm-ddThh24:mi:ssTZR", "2024-03-15T01:20:30+02:00", "2024-03-14 23:20:30",
                 "2024-03-15 01:20:30+02:00"},
        TIsoCase{"dy mon dd hh24:mi:ss TZR yyyy", "Fri Mar 15 22:20:30 -0530 2024", "2024-03-16 03:50:30",
                 "2024-03-15 22:20:30-05:30"},
        TIsoCase{"yyyy-mm-dd hh24:mi:ss UTC", "2024-03-15 10:20:30 UTC", "2024-03-15 10:20:30",
                 "2024-03-15 10:20:30+00:00"},
        TIsoCase{"ISODate", "ISODate(\"2024-03-15T10:20:30.000Z\")", "2024-03-15 10:20:30.000",
                 "2024-03-15 10:20:30.000+00:00"},
        TIsoCase{"Excel Date", "45000", "2023-03-15", "2023-03-15"},
        TIsoCase{"Excel DateTime", "45000.5", "2023-03-15 12:00:00", "2023-03-15 12:00:00"},
        // No mask named: each value is detected.
        TIsoCase{"Auto Detect", "15.03.2024", "2024-03-15", "2024-03-15"},
        TIsoCase{"", "2024-03-15T10:20:30", "2024-03-15 10:20:30", "2024-03-15 10:20:30"},
        TIsoCase{"detect per record", "20240315", "2024-03-15", "2024-03-15"},
        // A value in another notation is read in its own.
        TIsoCase{"dd/mm/yyyy", "2024-03-15", "2024-03-15", "2024-03-15"},
        // So is a shell date, under any mask or none.
        TIsoCase{"yyyy-mm-dd hh24:mi:ss", "ISODate(\"2026-03-02T08:05:33.250Z\")", "2026-03-02 08:05:33.250",
                 "2026-03-02 08:05:33.250+00:00"},
        TIsoCase{"", "ISODate(\"2026-03-02T08:05:33.250Z\")", "2026-03-02 08:05:33.250",
                 "2026-03-02 08:05:33.250+00:00"},
        TIsoCase{"dd/mm/yyyy", "isodate(\"2026-03-02\")", "2026-03-02", "2026-03-02"},
        TIsoCase{"yyyy-mm-dd", "", "", ""}));

// SYSDATE becomes the current date and time to the second whatever the mask, so only the shape and
// the year are checked.
TEST(IsoDateText, SysdateBecomesTheCurrentMoment)
{
    TSqliteDateFormatParser sqlite;
    const QString text = sqlite.PrepareValue(QStringLiteral("SYSDATE"), QStringLiteral("yyyy-mm-dd"));
    static const QRegularExpression moment(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$)"));
    EXPECT_TRUE(moment.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(text.left(4).toInt(), QDate::currentDate().year());
}

TEST(IsoDateText, InvalidPartsRaise)
{
    TPostgresDateFormatParser postgres;
    // February 30 has each part within its field's range but is not a real date, so the parser
    // throws rather than rolling over.
    EXPECT_ANY_THROW(postgres.PrepareValue(QStringLiteral("2024-02-30"), QStringLiteral("yyyy-mm-dd")));
}

// Kind names are matched without regard to case, and postgres is accepted as a short form. The
// dynamic_cast checks the concrete class of the returned parser.
TEST(IsoDateText, EachKindGetsItsParserByName)
{
    EXPECT_NE(dynamic_cast<TSqliteDateFormatParser*>(CreateDateFormatParser(QStringLiteral("SQLite")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPostgresDateFormatParser*>(CreateDateFormatParser(QStringLiteral("PostgreSQL")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TPostgresDateFormatParser*>(CreateDateFormatParser(QStringLiteral("postgres")).get()),
              nullptr);
    // Masks are offered as they are written natively.
    EXPECT_EQ(TSqliteDateFormatParser().DefaultFormat(), QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
}

}  // namespace
}  // namespace quillmar
