#pragma once

#include <QRegularExpression>
#include <QString>

#include <mutex>
#include <vector>

namespace quillmar {

// One row of the detection table: a pattern and the date mask it recognises.
struct TDateFormatEntry {
    QString Pattern;
    QString Mask;
};

// Recognises the notation of a date or time value by testing it against a
// fixed, ordered table of patterns; the first match names the value's mask.
// The order is the only tie-break, so the table must never be re-sorted.
class TDateFormatDetector {
public:
    TDateFormatDetector();

    // The mask of the first matching entry, or "Cannot Detect".
    QString Detect(const QString& text) const;
    // The same answer from the entries' patterns alone. Detect reads plain
    // ISO text without them, so that a run whose values are all such text
    // never compiles the table's pattern (a large one).
    QString DetectByPatterns(const QString& text) const;

    const std::vector<TDateFormatEntry>& Entries() const { return FTable.Entries; }

    // Trimmed, upper-cased and stripped of one enclosing pair of double and
    // then single quotes: the form every pattern is matched against.
    static QString Normalise(const QString& text);

private:
    // The compiled table, built once for the process and shared by every
    // detector: compiling the patterns costs far more than a run's values.
    struct TCompiledTable {
        TCompiledTable();

        std::vector<TDateFormatEntry> Entries;
        // All patterns as one alternation, each in a group of its own: the
        // engine tries the branches in table order, so the first branch that
        // matches is the first matching entry, found in a single pass.
        QRegularExpression Alternation;
        // The group number of each entry's branch.
        const std::vector<int>& EntryGroups() const;

    private:
        mutable std::once_flag FGroupsFound;
        mutable std::vector<int> FEntryGroups;
    };

    static const TCompiledTable& SharedTable();

    const TCompiledTable& FTable;
};

}  // namespace quillmar
