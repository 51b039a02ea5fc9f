/*
 * Builds one ordered table of date patterns, taking each pattern for MASKS either from
 * BuildMaskPattern or from a hand-written override. It joins them into a single alternation of
 * named groups and shares that alternation across the process. Detect first tries the plain ISO
 * reader, and only then matches the normalised text against the alternation. The first entry whose
 * group took part names the mask. EntryGroups maps entry indices to group numbers once, lazily,
 * under call_once.
 */
#include "values/DateFormatDetector.h"

#include "values/DateMaskPattern.h"
#include "values/DatePatterns.h"
#include "values/PlainIsoDate.h"

#include <QStringList>

#include <map>
#include <mutex>

namespace quillmar {

namespace {

// Testing order matters: an ambiguous value takes the earliest mask.
const char* const MASKS[] = {
    "dd/mon/yyyy:hh24:mi:ss TZR",
    "mon dd yyyy hh:miAM",
    "mm/dd/yyyy",
    "yyyy.mm.dd",
    "dd/mm/yyyy",
    "dd.mm.yyyy",
    "dd-mm-yyyy",
    "dd mon yyyy",
    "mon dd, yyyy",
    "hh24:mi:ss",
    "mon dd yyyy hh:mi:ss:fffAM",
    "mm-dd-yyyy",
    "yyyy/mm/dd",
    "yyyymmdd",
    "yyyymmddhh24miss",
    "dd mon yyyy hh24:mi:ss:fff",
    "hh24:mi:ss:fff",
    "hh24:mi:ss AM",
    "yyyy-mm-dd hh24:mi:ss",
    "yyyy-mm-dd hh24:mi",
    "yyyymmdd hh24:mi:ss",
    "yyyy-mm-dd hh24:mi:ss.f",
    "yyyy-mm-dd hh24:mi:ss.ff",
    "yyyy-mm-dd hh24:mi:ss.fff",
    "yyyy-mm-ddThh24:mi:ss.fff",
    "yyyy.mm.dd hh24:mi:ss.fff",
    "yyyy mm dd hh24:mi:ss",
    "mm/dd/yy",
    "yy.mm.dd",
    "dd/mm/yy",
    "dd.mm.yy",
    "dd-mm-yy",
    "dd mon yy",
    "mon dd, yy",
    "mm-dd-yy",
    "yy/mm/dd",
    "yymmdd",
    "yyyymm",
    "yyyy-mm",
    "mm/dd/yy hh:mi:ss AM",
    "yyyy-mm-dd",
    "dd/mm/yyyy hh24:mi:ss",
    "mm.dd.yyyy hh24.mi.ss",
    "yyyy/mm/dd hh24:mi",
    "dd/mm/yyyy hh24:mi",
    "dd-mon-yy",
    "yyyy/mm/dd AM hh:mi:ss",
    "yyyy-mm-dd AM hh:mi:ss",
    "yyyy-mm-dd-hh24.mi.ss.ffffff",
    "yyyy-mm-dd hh24:mi:ss.ffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffffff",
    "yyyy-mm-dd hh24:mi:ss.fffffff TZR",
    "yyyy-mm-dd hh24:mi:ss.ffffffTZR",
    "dy, dd mon yyyy",
    "dy, dd mon yyyy hh24:mi:ss TZR",
    "dy mon dd yyyy hh24:mi:ss GMTTZR",
    "dy mon dd hh24:mi:ss TZR yyyy",
    "ISODate",
    "yyyy-mm-dd hh24:mi:ssTZR",
    "yyyy-mm-dd hh24:mi:ssZ",
    "yyyy-mm-ddThh24:mi:ssZ",
    "yyyy-mm-ddThh24:mi:ss.fffZ",
    "yyyy-mm-ddThh24:mi:ss.ffffffZ",
    "yyyy-mm-ddThh24:mi:ss.ffffff",
    "yyyy-mm-ddThh24:mi:ss",
    "yyyy-mm-ddThh24:mi:ssTZR",
    "yyyy-mm-ddThh24:mi:ss.fffTZR",
    "dd.mm.yyyy.",
    "dd.mm.yyyy. hh24:mi:ss",
    "dd.mm.yyyy hh24:mi:ss",
    "yyyy/mm/dd hh24:mi:ss",
    "mm/dd/yy hh24:mi:ss",
    "dd-mm-yy hh24:mi",
    "mm/dd/yyyy hh:mi:ss AM",
    "dd/mm/yyyy hh:mi:ss AM",
    "mm/dd/yy hh:mi AM",
    "dd/mm/yyyy hh24.mi",
    "yyyy_mm_dd_hh24:mi:ss",
    "yyyy_mm_dd hh24:mi:ss",
    "yyyy_mm_dd hh24_mi_ss",
    "yyyy:mm:dd",
    "yyyy:mm:dd hh24:mi:ss",
    "yyyy:mm:dd hh24:mi:ssTZR",
    "yyyy-mm-dd hh24:mi:ss UTC",
    "Excel Time",
    "Excel Date",
    "Excel DateTime",
};

// Entries (numbered from 1) whose patterns are not what the mask would give:
// their peculiarities decide how real values are read, so they stay as they are.
const std::map<int, const char*>& HandWrittenPatterns()
{
    // Keys count MASKS from 1, matching the counter in the TCompiledTable constructor. Inserting
    // or removing a MASKS line without updating these keys attaches a pattern to the wrong mask.
    static const std::map<int, const char*> patterns = {
        {14, R"(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)"},
        {26, R"(^(\d{4}).(1[0-2]|0?[0-9]).([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})$)"},
        {39, R"(^(\d{4})-(1[0-2]|0[0-9])$)"},
        {59, R"(^ISODATE)"},
        {74, R"(^(\d{2})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)"},
        {86, R"(^0\.(\d*)$)"},
        {87, R"(^(\d{1,5})$)"},
        {88, R"(^(\d{1,5})\.(\d*)$)"},
    };
    return patterns;
}

QString BranchName(size_t entry)
{
    // Group names come from zero-based entry indices (entry 0 is group entry0), unlike the
    // one-based keys of HandWrittenPatterns.
    return QStringLiteral("entry%1").arg(entry);
}

QString Dequote(const QString& text, QChar quote)
{
    // Texts shorter than two characters, or without the quote at both ends, come back unchanged; a
    // lone quote stays as it is.
    if (text.size() < 2 || !text.startsWith(quote) || !text.endsWith(quote))
        return text;
    QString inner = text.mid(1, text.size() - 2);
    // Inside the quotes, a doubled quote stands for one: Dequote("'IT''S'", '\'') yields "IT'S".
    inner.replace(QString(2, quote), QString(quote));
    return inner;
}

}  // namespace

TDateFormatDetector::TCompiledTable::TCompiledTable()
{
    const auto& handWritten = HandWrittenPatterns();
    int number = 0;
    for (const char* mask : MASKS) {
        ++number;
        const QString maskText = QString::fromLatin1(mask);
        // number is one-based here, after the increment, so that it agrees with the hand-written
        // keys.
        const auto special = handWritten.find(number);
        const QString pattern = special != handWritten.end() ? QString::fromLatin1(special->second)
                                                             : BuildMaskPattern(maskText);
        // Entries keep MASKS order, and that order becomes the branch order of the alternation.
        Entries.push_back({pattern, maskText});
    }
    // Each branch is a named group, so that the group of every entry is
    // known from the one compiled pattern.
    QStringList branches;
    for (size_t i = 0; i < Entries.size(); ++i)
        branches.append(QStringLiteral("(?<%1>").arg(BranchName(i)) + Entries[i].Pattern + QLatin1Char(')'));
    // Compiled at the first detection: a run whose values never need one
    // never pays for it.
    Alternation.setPattern(QStringLiteral("(?:") + branches.join(QLatin1Char('|')) + QLatin1Char(')'));
}

const TDateFormatDetector::TCompiledTable& TDateFormatDetector::SharedTable()
{
    // A function-local static is built once even when threads race to it;
    // QRegularExpression compiles under its own lock.
    static const TCompiledTable table;
    return table;
}

const std::vector<int>& TDateFormatDetector::TCompiledTable::EntryGroups() const
{
    // Group numbers are read from the compiled pattern on first use. call_once lets concurrent
    // detectors share the mutable cache without a race.
    std::call_once(FGroupsFound, [this] {
        const QStringList names = Alternation.namedCaptureGroups();
        for (size_t i = 0; i < Entries.size(); ++i)
            FEntryGroups.push_back(static_cast<int>(names.indexOf(BranchName(i))));
    });
    return FEntryGroups;
}

TDateFormatDetector::TDateFormatDetector() : FTable(SharedTable()) {}

QString TDateFormatDetector::Normalise(const QString& text)
{
    // Upper-casing comes first, so the patterns need no lower-case forms; "isodate", for example,
    // meets the hand-written ^ISODATE.
    return Dequote(Dequote(text.trimmed().toUpper(), QLatin1Char('"')), QLatin1Char('\''));
}

QString TDateFormatDetector::Detect(const QString& text) const
{
    QString iso;
    const QLatin1String plainMask = ReadPlainIsoDate(text.trimmed(), iso);
    // A non-empty mask from the plain ISO reader skips the alternation entirely.
    if (!plainMask.isEmpty())
        return plainMask;
    return DetectByPatterns(text);
}

QString TDateFormatDetector::DetectByPatterns(const QString& text) const
{
    const QRegularExpressionMatch match = FTable.Alternation.match(Normalise(text));
    if (match.hasMatch()) {
        const std::vector<int>& groups = FTable.EntryGroups();
        for (size_t i = 0; i < groups.size(); ++i) {
            // Branches that did not take part report a captured start of -1. The first group with
            // a start of zero or more is therefore the branch that matched.
            if (match.capturedStart(groups[i]) >= 0)
                return FTable.Entries[i].Mask;
        }
    }
    return QString(CANNOT_DETECT);
}

}  // namespace quillmar
