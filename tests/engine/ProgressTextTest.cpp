/*
 * Checks that the progress text for a conversion status names the total row count only when it is
 * known. A total of zero or more is printed as a number, while -1 and the reader's unknown row
 * count both show as "?". Every case must also contain the rate and elapsed parts.
 */
#include "engine/ConvertStatus.h"
#include "engine/Outputer.h"
#include "source/DataReader.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(ProgressTextTest, NamesTheTotalOnlyWhenTheReaderKnowsIt)
{
    struct Case {
        qint64 totalRows;
        const char* expectedStart;
    };
    const Case cases[] = {
        {250, "40 of 250 records, "},
        {0, "40 of 0 records, "},
        // A sequential source.
        {-1, "40 of ? records, "},
        // Rows of every element of a nested array: counted only at their end.
        {TDataReader::UnknownRowCount, "40 of ? records, "},
    };
    for (const Case& c : cases) {
        TConvertStatus status;
        status.TotalRows = c.totalRows;
        status.ConvertedCount = 40;
        status.StartTick = TickCount();
        const QString text = ProgressText(status);
        // The streamed total and text say which case failed.
        EXPECT_TRUE(text.startsWith(QLatin1String(c.expectedStart))) << c.totalRows << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(" records/s, elapsed "))) << text.toStdString();
    }
}

}  // namespace
}  // namespace quillmar
