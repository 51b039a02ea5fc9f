#pragma once

#include <QString>

namespace quillmar {

class TSqlCreator;

// "Update" and "Upsert" find a record's row by its update key. A record
// without a key value matches no row: Update would drop it silently and
// Upsert would add a new row on every run. The writers refuse such a record
// instead, so that it goes to the bad file.
class TUpdateKeyCheck {
public:
    // Finds the key among the creator's mapped columns when the table's load
    // type is "Update" or "Upsert"; any other load type checks nothing. Call
    // after the creator has built the write statement.
    void Prepare(const TSqlCreator& creator);
    // Raises when column `index` is the key and `text` gives it no value:
    // empty or blank, "null" or "(null)", the column's NULL marker, or a text
    // the column's class writes as NULL (the number and date NULL words).
    void Check(int index, const QString& text) const;

private:
    bool HasNoValue(const QString& text) const;

    const TSqlCreator* FCreator = nullptr;
    int FKeyIndex = -1;
    QString FKeyColumn;
};

}  // namespace quillmar
