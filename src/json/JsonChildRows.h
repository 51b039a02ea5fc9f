#pragma once

#include "json/JsonChildPath.h"
#include "json/JsonValue.h"

#include <vector>

namespace quillmar {

// One row of a path through every record: an element of the rows' array
// and the objects that enclose it.
struct TJsonChildRow {
    const TdwsJSONValue* Element = nullptr;
    // The record first, then the element of each level between it and the
    // rows' array.
    std::vector<const TdwsJSONValue*> Parents;
};

// The rows one record gives on a path through every record, in document
// order. The rows point into the record, which must outlive them.
class TJsonChildRows {
public:
    explicit TJsonChildRows(const TJsonChildPath& path, QString pathText) : FPath(path), FPathText(std::move(pathText)) {}

    // Replaces rows by the rows of record; where names it in messages
    // ("orders.json, record 3"). A record that holds no array on the path,
    // or an empty one, gives none; a value the path cannot go through
    // (a scalar where it needs an object or an array) raises an exception.
    void Expand(const TdwsJSONValue* record, const QString& where, std::vector<TJsonChildRow>& rows);
    // Some record expanded so far held the rows' array where the path
    // leads (empty or not).
    bool FoundArray() const { return FFoundArray; }

private:
    void ExpandLevel(size_t level, const TdwsJSONValue& object, std::vector<const TdwsJSONValue*>& parents,
                     std::vector<TJsonChildRow>& rows);
    [[noreturn]] void FailThrough(const QString& what, const TdwsJSONValue& value, const char* expected) const;

    const TJsonChildPath& FPath;
    QString FPathText;
    QString FWhere;
    bool FFoundArray = false;
};

}  // namespace quillmar
