/*
 * Checks that the SQLite, PostgreSQL and Oracle date parsers agree on which values no date column
 * can hold, and on how accepted values are normalised. Outcome turns either PrepareValue's result
 * or its EConvertError into one string, so a refusal can be compared by the start of its message.
 * ImpossibleDates runs each refused value through all three parsers by base-class pointer.
 * PossibleDates checks SQLite's exact bound text and only requires that Oracle does not refuse. A
 * last test covers Oracle formats that are passed through unread.
 */
#include "values/ConvertError.h"
#include "values/OracleDateFormatParser.h"
#include "values/PostgresDateFormatParser.h"
#include "values/SqliteDateFormatParser.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// The bound text, or "refused: " and the message.
QString Outcome(TDateFormatParser& parser, const char* value, const char* format)
{
    try {
        return parser.PrepareValue(QString::fromUtf8(value), QString::fromUtf8(format));
    } catch (const EConvertError& e) {
        return QStringLiteral("refused: ") + e.Message();
    }
}

// A value no date column can hold, and the start of the message that
// refuses it on every kind.
struct TRefusedCase {
    const char* Format;
    const char* Value;
    const char* Message;
};

class ImpossibleDates : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(ImpossibleDates, AreRefusedOnEveryKind)
{
    TSqliteDateFormatParser sqlite;
    TPostgresDateFormatParser postgres;
    TOracleDateFormatParser oracle;
    // Matched as a prefix, since a message may continue past the part given, as in the 'read under
    // the date format' row.
    const QString expected = QStringLiteral("refused: ") + QString::fromUtf8(GetParam().Message);
    // An initializer list needs a single element type, hence each parser is cast to the base
    // class.
    for (TDateFormatParser* parser : {static_cast<TDateFormatParser*>(&sqlite), static_cast<TDateFormatParser*>(&postgres),
                                      static_cast<TDateFormatParser*>(&oracle)}) {
        const QString outcome = Outcome(*parser, GetParam().Value, GetParam().Format);
        EXPECT_TRUE(outcome.startsWith(expected)) << outcome.toStdString();
    }
}

// Under Auto Detect, text that matches no mask, such as month 13 or a five-digit year, is 'not a
// date or time in any notation'. A value that matches but names an impossible day, such as
// 2024-02-30, is 'not a valid date'. The ISODate row quotes only the inner timestamp.
INSTANTIATE_TEST_SUITE_P(
    Values, ImpossibleDates,
    ::testing::Values(
        TRefusedCase{"Auto Detect", "2024-12-31 23:59:60", "'2024-12-31 23:59:60' holds the leap second :60"},
        TRefusedCase{"yyyy-mm-dd hh24:mi:ss", "2024-12-31 23:59:60", "'2024-12-31 23:59:60' holds the leap second"},
        TRefusedCase{"hh24:mi:ss", "23:59:60", "'23:59:60' holds the leap second"},
        TRefusedCase{"Auto Detect", "2024-12-31 23:59:61", "'2024-12-31 23:59:61' is not a valid time of day"},
        TRefusedCase{"Auto Detect", "25:00:00", "'25:00:00' is not a valid time of day"},
        TRefusedCase{"Auto Detect", "2024-06-01 24:00:00", "'2024-06-01 24:00:00' is not a valid time of day"},
        TRefusedCase{"Auto Detect", "2024-13-01", "'2024-13-01' is not a date or time in any notation"},
        TRefusedCase{"Auto Detect", "99999-01-01", "'99999-01-01' is not a date or time in any notation"},
        TRefusedCase{"Auto Detect", "hello 2024-01-01", "'hello 2024-01-01' is not a date or time in any notation"},
        TRefusedCase{"detect per record", "not a date", "'not a date' is not a date or time in any notation"},
        TRefusedCase{"yyyy-mm-dd", "2024-13-01", "'2024-13-01' fits neither the date format"},
        TRefusedCase{"Auto Detect", "2024-02-30", "'2024-02-30' is not a valid date: read under the date format"},
        TRefusedCase{"yyyy-mm-dd", "2023-02-29", "'2023-02-29' is not a valid date"},
        TRefusedCase{"dd/mm/yyyy", "31/04/2024", "'31/04/2024' is not a valid date"},
        TRefusedCase{"mm/dd/yyyy", "31/12/2024", "'31/12/2024' does not fit the date format"},
        TRefusedCase{"Excel Date", "abc", "'abc' is not a spreadsheet day number"},
        TRefusedCase{"ISODate", "ISODate(\"2024-02-30T10:00:00Z\")", "'2024-02-30T10:00:00Z' is not a valid date"}));

// A value each ISO kind stores normalised: the text SQLite binds.
struct TStoredCase {
    const char* Format;
    const char* Value;
    const char* Stored;
};

class PossibleDates : public ::testing::TestWithParam<TStoredCase> {};

TEST_P(PossibleDates, AreStoredNormalised)
{
    TSqliteDateFormatParser sqlite;
    TOracleDateFormatParser oracle;
    // SQLite's bound text is compared exactly. For Oracle, only the absence of a refusal is
    // checked.
    EXPECT_EQ(Outcome(sqlite, GetParam().Value, GetParam().Format), QString::fromUtf8(GetParam().Stored));
    EXPECT_FALSE(Outcome(oracle, GetParam().Value, GetParam().Format).startsWith(QLatin1String("refused")));
}

// '+01:00' is moved to UTC, so 10:20:30 is bound as 09:20:30. A date-only value stays without a
// time. 'dd-mm-yy hh24:mi' adds :00 seconds and reads 24 as 2024, and fractional seconds are bound
// with the digits written.
INSTANTIATE_TEST_SUITE_P(
    Values, PossibleDates,
    ::testing::Values(
        TStoredCase{"Auto Detect", "2024-12-31 23:59:59", "2024-12-31 23:59:59"},
        TStoredCase{"Auto Detect", "2024-02-29", "2024-02-29"},
        TStoredCase{"Auto Detect", "2024-03-15T10:20:30+01:00", "2024-03-15 09:20:30"},
        // A value of another notation with day and month in the same order
        // is read in its own notation.
        TStoredCase{"yyyy-mm-dd hh24:mi:ss", "2024-03-15", "2024-03-15"},
        TStoredCase{"yyyy-mm-dd", "15.03.2024 10:20:30", "2024-03-15 10:20:30"},
        // Plain ISO text means one moment, even under a mask that would glue
        // a zone to its seconds.
        TStoredCase{"yyyy-mm-dd hh24:mi:ssTZR", "2024-12-31 23:59:59", "2024-12-31 23:59:59"},
        // Each part as its mask names it.
        TStoredCase{"yyyy-mm-dd hh24:mi:ss.ff", "2024-02-29 10:20:30.45", "2024-02-29 10:20:30.45"},
        TStoredCase{"yyyymmdd", "19991231", "1999-12-31"},
        TStoredCase{"dd-mm-yy hh24:mi", "31-12-24 10:20", "2024-12-31 10:20:00"},
        TStoredCase{"yyyy-mm-dd hh24:mi:ss.f", "2024-03-15 10:20:30.5", "2024-03-15 10:20:30.5"}));

TEST(ImpossibleDates, AFormatOracleReadsByItselfLeavesTheValueToOracle)
{
    TOracleDateFormatParser oracle;
    // Formats the parser does not read itself, here 'DD-MON-RR' and one with a quoted literal, get
    // the value back unchanged.
    EXPECT_EQ(Outcome(oracle, "05-JAN-24", "DD-MON-RR"), QStringLiteral("05-JAN-24"));
    EXPECT_EQ(Outcome(oracle, "2024 day 5", "YYYY \"day\" DDD"), QStringLiteral("2024 day 5"));
    // The clock is checked all the same.
    EXPECT_TRUE(Outcome(oracle, "2024-01-05 25:00", "YYYY-MM-DD HH24:MI").startsWith(QLatin1String("refused")));
}

}  // namespace
}  // namespace quillmar
