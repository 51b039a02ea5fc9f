#pragma once

#include "json/JsonPlaceSlots.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace quillmar {

// A name compared without regard to case. It views text that outlives it
// (a column name of the reader, a member name of a parsed document), so
// that looking a member up per row allocates nothing.
struct TCaseInsensitiveName {
    QStringView Text;

    friend bool operator==(TCaseInsensitiveName a, TCaseInsensitiveName b)
    {
        // Member names nearly always match a column exactly: try that first.
        return a.Text == b.Text || a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
    }
};

size_t qHash(TCaseInsensitiveName name, size_t seed = 0);

// Where the values of the current row go: one slot per distinct column
// name (without regard to case), so that two columns whose names differ
// only in case read the same, last stored, value.
class TJsonColumnSlots {
public:
    // Views into the names are kept: the list must stay unchanged while
    // the slots are in use.
    void Build(const QStringList& columns);

    // The slot of a column name, -1 when no column has it.
    int SlotOf(QStringView name) const { return FSlots.value(TCaseInsensitiveName{name}, -1); }
    int SlotOfColumn(int column) const { return FColumnSlots.at(static_cast<size_t>(column)); }
    int SlotCount() const { return static_cast<int>(FSlots.size()); }
    // The slots of the values of the rows' records, settled per object
    // shape; Build forgets them.
    TJsonPlaceSlots& Records() { return FRecords; }
    // Those of the members of the objects levelsUp levels above the rows'
    // elements, for a path through every record.
    TJsonPlaceSlots& Parents(int levelsUp);

private:
    QHash<TCaseInsensitiveName, int> FSlots;
    std::vector<int> FColumnSlots;
    TJsonPlaceSlots FRecords;
    // By levels up, from 1.
    std::vector<TJsonPlaceSlots> FParents;
};

// Column names in the order first seen, each once without regard to case:
// the columns several records give together.
class TColumnNameUnion {
public:
    void Add(const QStringList& names);
    const QStringList& Names() const { return FNames; }

private:
    QStringList FNames;
    // Views into FNames.
    QSet<TCaseInsensitiveName> FSeen;
};

}  // namespace quillmar
