/*
 * Checks how TDateFormatParser picks one date mask for a column from its sampled values, and what
 * it logs about that choice. Each case puts its values in column 1 of the sample rows and expects
 * DetectColumnMask and DetectColumnFormat to return the same mask for the column "born". A memory
 * appender is attached to the global log around each test, and only lines containing "of born" are
 * checked: exactly one when the case names a logged text, none otherwise.
 */
#include "values/DateFormatParser.h"

#include "foundation/Logger.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmar {
namespace {

// The sampled values of one column, the mask chosen for them and the start
// of the line logged about the choice (nullptr: nothing is logged).
struct TSampleCase {
    const char* Name;
    std::vector<const char*> Values;
    const char* Mask;
    const char* Logged;
};

class ColumnDateMask : public ::testing::TestWithParam<TSampleCase> {
protected:
    // The appender is removed in TearDown so the global log never keeps a pointer to a destroyed
    // fixture.
    void SetUp() override { TLog::Global().AddAppender(FLog); }
    void TearDown() override { TLog::Global().RemoveAppender(FLog); }

    // The lines about the column "born".
    QStringList Logged() const { return FLog.Lines().filter(QStringLiteral("of born")); }

    TMemoryLogAppender FLog;
};

TEST_P(ColumnDateMask, FitsEverySampledValue)
{
    TSampleRows rows;
    for (const char* value : GetParam().Values)
        rows.push_back({QStringLiteral("x"), QString::fromUtf8(value)});
    TDateFormatParser parser;

    EXPECT_EQ(parser.DetectColumnMask(rows, 1, QStringLiteral("born")), QString::fromUtf8(GetParam().Mask));
    EXPECT_EQ(parser.DetectColumnFormat(rows, 1, QStringLiteral("born")), QString::fromUtf8(GetParam().Mask));
    const QStringList logged = Logged();
    if (GetParam().Logged) {
        // Once, though the sample is read twice.
        ASSERT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(logged.first().contains(QString::fromUtf8(GetParam().Logged))) << logged.first().toStdString();
    } else {
        EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
    }
}

// In the first case the last value, 05/06/2024, fits mm/dd/yyyy, but 31/12/2024 fits only
// dd/mm/yyyy, so dd/mm/yyyy is chosen and the choice is logged. The empty value in
// MonthFirstThroughout does not stop mm/dd/yyyy from being chosen.
INSTANTIATE_TEST_SUITE_P(
    Samples, ColumnDateMask,
    ::testing::Values(
        TSampleCase{"DayFirstShownByAnEarlierValue", {"01/02/2024", "31/12/2024", "05/06/2024"}, "dd/mm/yyyy",
                    "The sampled values of born do not all fit the date format mm/dd/yyyy of its last value; the date "
                    "format dd/mm/yyyy fits them all and is used."},
        TSampleCase{"DayFirstShownByTheLastValue", {"01/02/2024", "31/12/2024"}, "dd/mm/yyyy", nullptr},
        TSampleCase{"MonthFirstThroughout", {"12/31/2024", "", "01/02/2024"}, "mm/dd/yyyy", nullptr},
        TSampleCase{"NoMaskFitsThemAll", {"31/12/2024", "12/31/2024"}, "mm/dd/yyyy",
                    "The sampled values of born fit no single date format; the date format mm/dd/yyyy of its last "
                    "value is used"},
        // Numbers are no dates to compare.
        TSampleCase{"SmallWholeNumbers", {"2021-01-05", "42"}, "Excel Date", nullptr}),
    [](const ::testing::TestParamInfo<TSampleCase>& c) { return c.param.Name; });

}  // namespace
}  // namespace quillmar
