/*
 * Pins the date format detector's table of masks and regular-expression patterns, the
 * mask-to-pattern translation done by BuildMaskPattern, and how Detect chooses a mask for a value.
 * ENTRY_CASES mirrors the table row by row with one value for each mask. HAND_WRITTEN lists, by
 * 1-based entry number, the rows whose pattern is not the translation of their own mask. The tests
 * expect Detect to trim the value, strip quotes and upper-case it, then return the first mask in
 * table order whose pattern matches, or "Cannot Detect". Order decides ties, so the order of the
 * table is itself checked.
 */
#include "values/DateFormatDetector.h"
#include "values/DateMaskPattern.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>

namespace quillmar {
namespace {

// Winner is compared with Detect's result, so a row's value must be refused by every earlier entry
// of the table.
struct TEntryCase {
    const char* Mask;
    const char* Value;
    const char* Winner;  // the mask the value is detected as
};

// One representative value per table entry, in table order.
const TEntryCase ENTRY_CASES[] = {
    {"dd/mon/yyyy:hh24:mi:ss TZR", "04/Mar/2021:10:20:30 +0100", "dd/mon/yyyy:hh24:mi:ss TZR"},
    {"mon dd yyyy hh:miAM", "Mar 4 2021 10:20AM", "mon dd yyyy hh:miAM"},
    {"mm/dd/yyyy", "03/04/2021", "mm/dd/yyyy"},
    {"yyyy.mm.dd", "2021.03.04", "yyyy.mm.dd"},
    {"dd/mm/yyyy", "13/04/2021", "dd/mm/yyyy"},
    {"dd.mm.yyyy", "04.03.2021", "dd.mm.yyyy"},
    {"dd-mm-yyyy", "04-03-2021", "dd-mm-yyyy"},
    {"dd mon yyyy", "4 mar 2021", "dd mon yyyy"},
    {"mon dd, yyyy", "Mar 4, 2021", "mon dd, yyyy"},
    {"hh24:mi:ss", "10:20:30", "hh24:mi:ss"},
    {"mon dd yyyy hh:mi:ss:fffAM", "Mar 4 2021 10:20:30:123PM", "mon dd yyyy hh:mi:ss:fffAM"},
    {"mm-dd-yyyy", "12-31-2021", "mm-dd-yyyy"},
    {"yyyy/mm/dd", "2021/03/04", "yyyy/mm/dd"},
    {"yyyymmdd", "20210304", "yyyymmdd"},
    {"yyyymmddhh24miss", "20210304102030", "yyyymmddhh24miss"},
    {"dd mon yyyy hh24:mi:ss:fff", "04 Mar 2021 10:20:30:123", "dd mon yyyy hh24:mi:ss:fff"},
    {"hh24:mi:ss:fff", "10:20:30:123", "hh24:mi:ss:fff"},
    {"hh24:mi:ss AM", "10:20:30 PM", "hh24:mi:ss AM"},
    {"yyyy-mm-dd hh24:mi:ss", "2021-03-04 10:20:30", "yyyy-mm-dd hh24:mi:ss"},
    {"yyyy-mm-dd hh24:mi", "2021-03-04 10:20", "yyyy-mm-dd hh24:mi"},
    {"yyyymmdd hh24:mi:ss", "20210304 10:20:30", "yyyymmdd hh24:mi:ss"},
    {"yyyy-mm-dd hh24:mi:ss.f", "2021-03-04 10:20:30.1", "yyyy-mm-dd hh24:mi:ss.f"},
    {"yyyy-mm-dd hh24:mi:ss.ff", "2021-03-04 10:20:30.12", "yyyy-mm-dd hh24:mi:ss.ff"},
    {"yyyy-mm-dd hh24:mi:ss.fff", "2021-03-04 10:20:30.123", "yyyy-mm-dd hh24:mi:ss.fff"},
    {"yyyy-mm-ddThh24:mi:ss.fff", "2021-03-04T10:20:30.123", "yyyy-mm-ddThh24:mi:ss.fff"},
    // The unescaped dots of this entry accept any separator.
    {"yyyy.mm.dd hh24:mi:ss.fff", "2021/03/04 10:20:30.123", "yyyy.mm.dd hh24:mi:ss.fff"},
    {"yyyy mm dd hh24:mi:ss", "2021 03 04 10:20:30", "yyyy mm dd hh24:mi:ss"},
    {"mm/dd/yy", "03/04/21", "mm/dd/yy"},
    {"yy.mm.dd", "21.03.04", "yy.mm.dd"},
    {"dd/mm/yy", "13/04/21", "dd/mm/yy"},
    {"dd.mm.yy", "25.12.99", "dd.mm.yy"},
    {"dd-mm-yy", "25-12-99", "dd-mm-yy"},
    {"dd mon yy", "04 Mar 21", "dd mon yy"},
    {"mon dd, yy", "Mar 04, 21", "mon dd, yy"},
    {"mm-dd-yy", "12-31-99", "mm-dd-yy"},
    {"yy/mm/dd", "99/12/31", "yy/mm/dd"},
    {"yymmdd", "991231", "yymmdd"},
    {"yyyymm", "202101", "yyyymm"},
    {"yyyy-mm", "2021-03", "yyyy-mm"},
    {"mm/dd/yy hh:mi:ss AM", "03/04/21 10:20:30 PM", "mm/dd/yy hh:mi:ss AM"},
    {"yyyy-mm-dd", "2021-03-04", "yyyy-mm-dd"},
    {"dd/mm/yyyy hh24:mi:ss", "13/04/2021 10:20:30", "dd/mm/yyyy hh24:mi:ss"},
    {"mm.dd.yyyy hh24.mi.ss", "03.04.2021 10.20.30", "mm.dd.yyyy hh24.mi.ss"},
    {"yyyy/mm/dd hh24:mi", "2021/03/04 10:20", "yyyy/mm/dd hh24:mi"},
    {"dd/mm/yyyy hh24:mi", "13/04/2021 10:20", "dd/mm/yyyy hh24:mi"},
    {"dd-mon-yy", "04-Mar-21", "dd-mon-yy"},
    {"yyyy/mm/dd AM hh:mi:ss", "2021/03/04 PM 10:20:30", "yyyy/mm/dd AM hh:mi:ss"},
    {"yyyy-mm-dd AM hh:mi:ss", "2021-03-04 PM 10:20:30", "yyyy-mm-dd AM hh:mi:ss"},
    {"yyyy-mm-dd-hh24.mi.ss.ffffff", "2021-03-04-10.20.30.123456", "yyyy-mm-dd-hh24.mi.ss.ffffff"},
    {"yyyy-mm-dd hh24:mi:ss.ffffff", "2021-03-04 10:20:30.123456", "yyyy-mm-dd hh24:mi:ss.ffffff"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff", "2021-03-04 10:20:30.1234567", "yyyy-mm-dd hh24:mi:ss.fffffff"},
    {"yyyy-mm-dd hh24:mi:ss.fffffffff", "2021-03-04 10:20:30.123456789", "yyyy-mm-dd hh24:mi:ss.fffffffff"},
    {"yyyy-mm-dd hh24:mi:ss.fffffff TZR", "2021-03-04 10:20:30.1234567 +01:00", "yyyy-mm-dd hh24:mi:ss.fffffff TZR"},
    {"yyyy-mm-dd hh24:mi:ss.ffffffTZR", "2021-03-04 10:20:30.123456+01:00", "yyyy-mm-dd hh24:mi:ss.ffffffTZR"},
    {"dy, dd mon yyyy", "Thu, 04 Mar 2021", "dy, dd mon yyyy"},
    {"dy, dd mon yyyy hh24:mi:ss TZR", "Thu, 04 Mar 2021 10:20:30 +0100", "dy, dd mon yyyy hh24:mi:ss TZR"},
    {"dy mon dd yyyy hh24:mi:ss GMTTZR", "Thu Mar 04 2021 10:20:30 GMT+0100", "dy mon dd yyyy hh24:mi:ss GMTTZR"},
    {"dy mon dd hh24:mi:ss TZR yyyy", "Thu Mar 04 10:20:30 +0100 2021", "dy mon dd hh24:mi:ss TZR yyyy"},
    {"ISODate", "ISODate(\"2021-03-04T10:20:30Z\")", "ISODate"},
    {"yyyy-mm-dd hh24:mi:ssTZR", "2021-03-04 10:20:30+01:00", "yyyy-mm-dd hh24:mi:ssTZR"},
    {"yyyy-mm-dd hh24:mi:ssZ", "2021-03-04 10:20:30Z", "yyyy-mm-dd hh24:mi:ssZ"},
    {"yyyy-mm-ddThh24:mi:ssZ", "2021-03-04T10:20:30Z", "yyyy-mm-ddThh24:mi:ssZ"},
    {"yyyy-mm-ddThh24:mi:ss.fffZ", "2021-03-04T10:20:30.123Z", "yyyy-mm-ddThh24:mi:ss.fffZ"},
    {"yyyy-mm-ddThh24:mi:ss.ffffffZ", "2021-03-04T10:20:30.123456Z", "yyyy-mm-ddThh24:mi:ss.ffffffZ"},
    {"yyyy-mm-ddThh24:mi:ss.ffffff", "2021-03-04T10:20:30.123456", "yyyy-mm-ddThh24:mi:ss.ffffff"},
    {"yyyy-mm-ddThh24:mi:ss", "2021-03-04T10:20:30", "yyyy-mm-ddThh24:mi:ss"},
    {"yyyy-mm-ddThh24:mi:ssTZR", "2021-03-04T10:20:30+01:00", "yyyy-mm-ddThh24:mi:ssTZR"},
    {"yyyy-mm-ddThh24:mi:ss.fffTZR", "2021-03-04T10:20:30.123+01:00", "yyyy-mm-ddThh24:mi:ss.fffTZR"},
    {"dd.mm.yyyy.", "04.03.2021.", "dd.mm.yyyy."},
    {"dd.mm.yyyy. hh24:mi:ss", "04.03.2021. 10:20:30", "dd.mm.yyyy. hh24:mi:ss"},
    {"dd.mm.yyyy hh24:mi:ss", "04.03.2021 10:20:30", "dd.mm.yyyy hh24:mi:ss"},
    {"yyyy/mm/dd hh24:mi:ss", "2021/03/04 10:20:30", "yyyy/mm/dd hh24:mi:ss"},
    {"mm/dd/yy hh24:mi:ss", "03/04/21 10:20:30", "mm/dd/yy hh24:mi:ss"},
    {"dd-mm-yy hh24:mi", "21-03-04 10:20", "dd-mm-yy hh24:mi"},
    {"mm/dd/yyyy hh:mi:ss AM", "03/04/2021 10:20:30 PM", "mm/dd/yyyy hh:mi:ss AM"},
    {"dd/mm/yyyy hh:mi:ss AM", "13/04/2021 10:20:30 PM", "dd/mm/yyyy hh:mi:ss AM"},
    {"mm/dd/yy hh:mi AM", "03/04/21 10:20 PM", "mm/dd/yy hh:mi AM"},
    {"dd/mm/yyyy hh24.mi", "13/04/2021 10.20", "dd/mm/yyyy hh24.mi"},
    {"yyyy_mm_dd_hh24:mi:ss", "2021_03_04_10:20:30", "yyyy_mm_dd_hh24:mi:ss"},
    {"yyyy_mm_dd hh24:mi:ss", "2021_03_04 10:20:30", "yyyy_mm_dd hh24:mi:ss"},
    {"yyyy_mm_dd hh24_mi_ss", "2021_03_04 10_20_30", "yyyy_mm_dd hh24_mi_ss"},
    {"yyyy:mm:dd", "2021:03:04", "yyyy:mm:dd"},
    {"yyyy:mm:dd hh24:mi:ss", "2021:03:04 10:20:30", "yyyy:mm:dd hh24:mi:ss"},
    {"yyyy:mm:dd hh24:mi:ssTZR", "2021:03:04 10:20:30+01:00", "yyyy:mm:dd hh24:mi:ssTZR"},
    {"yyyy-mm-dd hh24:mi:ss UTC", "2021-03-04 10:20:30 UTC", "yyyy-mm-dd hh24:mi:ss UTC"},
    {"Excel Time", "0.25", "Excel Time"},
    {"Excel Date", "45000", "Excel Date"},
    {"Excel DateTime", "45000.25", "Excel DateTime"},
};

// The entries whose patterns are not derived from their masks.
const std::map<int, const char*> HAND_WRITTEN = {
    {14, R"(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)"},
    {26, R"(^(\d{4}).(1[0-2]|0?[0-9]).([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})$)"},
    {39, R"(^(\d{4})-(1[0-2]|0[0-9])$)"},
    {59, R"(^ISODATE)"},
    {74, R"(^(\d{2})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)"},
    {86, R"(^0\.(\d*)$)"},
    {87, R"(^(\d{1,5})$)"},
    {88, R"(^(\d{1,5})\.(\d*)$)"},
};

TEST(DateFormatDetectorTable, HoldsEveryMaskInOrderWithItsPattern)
{
    const TDateFormatDetector detector;
    const auto& entries = detector.Entries();
    // ASSERT rather than EXPECT, because on a size mismatch the indexed loop below would read past
    // the end of ENTRY_CASES.
    ASSERT_EQ(entries.size(), std::size(ENTRY_CASES));
    for (size_t i = 0; i < entries.size(); ++i) {
        // HAND_WRITTEN keys are 1-based. Index 13 is entry 14, 'yyyymmdd', whose hand-written
        // pattern requires 19 or 20 as the first two digits.
        const int number = static_cast<int>(i + 1);
        SCOPED_TRACE(number);
        EXPECT_EQ(entries[i].Mask, QString::fromLatin1(ENTRY_CASES[i].Mask));
        // An entry not found in the map must carry exactly the pattern BuildMaskPattern makes from
        // its mask.
        const auto special = HAND_WRITTEN.find(number);
        if (special != HAND_WRITTEN.end())
            EXPECT_EQ(entries[i].Pattern, QString::fromLatin1(special->second));
        else
            EXPECT_EQ(entries[i].Pattern, BuildMaskPattern(entries[i].Mask));
    }
}

TEST(DateFormatDetectorTable, PatternsAreDistinctAlsoWithoutCase)
{
    const TDateFormatDetector detector;
    QSet<QString> exact;
    QSet<QString> folded;
    for (const auto& entry : detector.Entries()) {
        exact.insert(entry.Pattern);
        folded.insert(entry.Pattern.toCaseFolded());
    }
    // 88 in both sets means no two entries share a pattern, even when letter case is ignored. This
    // matters because Detect upper-cases values before matching, so patterns that differ only in
    // case would accept the same values.
    EXPECT_EQ(exact.size(), 88);
    EXPECT_EQ(folded.size(), 88);
}

TEST(DateFormatDetectorTable, RepresentativeValueOfEachEntryFindsItsWinner)
{
    const TDateFormatDetector detector;
    // Each value must be refused by every earlier entry. For example, '13/04/2021' uses day 13, so
    // the earlier 'mm/dd/yyyy' rejects it as a month and 'dd/mm/yyyy' wins.
    for (const TEntryCase& entryCase : ENTRY_CASES) {
        SCOPED_TRACE(entryCase.Mask);
        EXPECT_EQ(detector.Detect(QString::fromUtf8(entryCase.Value)), QString::fromLatin1(entryCase.Winner));
    }
}

// Each rule of the mask-to-pattern translation, written out in full.
TEST(BuildMaskPattern, TranslatesEveryTokenKind)
{
    // The rows show the rules. 'yyyy' becomes (\d{4}). Between separators, 'mm' and 'dd' allow an
    // optional leading zero, but run together as in 'yymmdd' they need two digits. 'mon' becomes a
    // run of non-digit, non-space text. 'dy' becomes three word characters that are not captured.
    // Whitespace becomes \s+, '.' is escaped, and 'f' repeated n times becomes n digits.
    const struct {
        const char* Mask;
        const char* Pattern;
    } cases[] = {
        {"yyyy-mm-dd", R"(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])$)"},
        {"yymmdd", R"(^(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)"},
        {"yyyymmddhh24miss", R"(^(\d{4})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])(2[0-4]|1[0-9]|0?[0-9])([0-5]?[0-9])(0?[0-9]|[1-5][0-9])$)"},
        {"dd mon yy", R"(^([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{2})$)"},
        {"dy, dd mon yyyy", R"(^\w{3},\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{4})$)"},
        {"hh:miAM", R"(^(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])([^\d\s]*)$)"},
        {"ss.f", R"(^(0?[0-9]|[1-5][0-9])\.(\d)$)"},
        {"ss.fffffff TZR", R"(^(0?[0-9]|[1-5][0-9])\.(\d{7})\s+[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)"},
        {"ddThh24:mi:ssZ", R"(^([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])Z$)"},
        {"ss GMTTZR", R"(^(0?[0-9]|[1-5][0-9])\s+(GMT)[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)"},
        {"ss UTC", R"(^(0?[0-9]|[1-5][0-9])\s+(UTC)$)"},
        {"yyyy_mm_dd", R"(^(\d{4})_(1[0-2]|0?[0-9])_([1|2][0-9]|3[0-1]|0?[0-9])$)"},
    };
    // 'TZR' becomes an optional sign, an hour and optional minutes. 'AM' becomes any non-digit,
    // non-space text. 'T', 'Z' and '_' stay literal, while 'GMT' and 'UTC' stay literal but are
    // captured as groups.
    for (const auto& c : cases)
        EXPECT_EQ(BuildMaskPattern(QString::fromLatin1(c.Mask)), QString::fromLatin1(c.Pattern)) << c.Mask;
}

// Values that several entries accept, and the normalisation before matching.
TEST(DateFormatDetector, DetectsTheEarliestAcceptingEntry)
{
    // Order decides ties. '200101' matches 'yymmdd' before 'yyyymm', and '04.03.21' matches
    // 'yy.mm.dd' before 'dd.mm.yy'. '12' falls through to 'Excel Date', whose hand-written pattern
    // takes one to five digits. '987654' fits nothing, because its month part is 76 or 54
    // depending on the mask.
    const struct {
        const char* Value;
        const char* Mask;
    } cases[] = {
        {"2021-3-4", "yyyy-mm-dd"},
        {"03/04/2021", "mm/dd/yyyy"},         // month first unless the first number exceeds 12
        {"20210304", "yyyymmdd"},
        {"30210304", "Cannot Detect"},        // the eight-digit form needs 19xx or 20xx
        {"200101", "yymmdd"},                 // before "yyyymm"
        {"04.03.21", "yy.mm.dd"},             // before "dd.mm.yy"
        {"12", "Excel Date"},                 // a small whole number nothing earlier takes
        {"987654", "Cannot Detect"},
        {"2021-03-04 10:20:30 pm", "Cannot Detect"},
        {"  \"2021-03-04\"  ", "yyyy-mm-dd"},  // trimmed, then unquoted
        {"'2021-03-04'", "yyyy-mm-dd"},
        {"\"'Mar 4, 2021'\"", "mon dd, yyyy"},  // double quotes first, then single
        {"isodate(\"x\") and more", "ISODate"},
        {"2021-03-04t10:20:30z", "yyyy-mm-ddThh24:mi:ssZ"},  // letters are upper-cased first
        {"", "Cannot Detect"},
        {"hello", "Cannot Detect"},
    };
    const TDateFormatDetector detector;
    for (const auto& c : cases)
        EXPECT_EQ(detector.Detect(QString::fromUtf8(c.Value)), QString::fromLatin1(c.Mask)) << c.Value;
}

TEST(DateFormatDetector, NormaliseTurnsDoubledQuotesIntoOne)
{
    // The outer spaces are trimmed and the enclosing double quotes stripped, the doubled quote
    // inside becomes one and the result is upper-cased: ' "a""b" ' gives 'A"B'. The third case
    // shows an unmatched opening quote is kept.
    EXPECT_EQ(TDateFormatDetector::Normalise(QStringLiteral(" \"a\"\"b\" ")), QStringLiteral("A\"B"));
    EXPECT_EQ(TDateFormatDetector::Normalise(QStringLiteral("'it''s'")), QStringLiteral("IT'S"));
    EXPECT_EQ(TDateFormatDetector::Normalise(QStringLiteral("\"open")), QStringLiteral("\"OPEN"));
}

}  // namespace
}  // namespace quillmar
