/*
 * Expands one record into rows by following the path's levels depth first. ExpandLevel walks a
 * level's members to its array, then either emits each element as a row or descends into each
 * object element, keeping the chain of enclosing objects in parents. An absent value ends a branch
 * without an error. A wrong kind raises through FailThrough, which uses the record's name set by
 * Expand.
 */
#include "json/JsonChildRows.h"

#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

// A JSON null where the path goes is as good as a missing member.
QString WithArticle(TdwsJSONValueKind kind)
{
    const QString name = KindName(kind).toLower();
    // "an" for object, array and undefined, "a" for the other kinds, followed by the lowercase
    // kind name.
    const bool vowel = kind == TdwsJSONValueKind::Object || kind == TdwsJSONValueKind::Array
        || kind == TdwsJSONValueKind::Undefined;
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}

bool IsAbsent(const TdwsJSONValue* value)
{
    const TdwsJSONValueKind kind = TJsonRef(value).Kind();
    return kind == TdwsJSONValueKind::Undefined || kind == TdwsJSONValueKind::Null;
}

}  // namespace

void TJsonChildRows::Expand(const TdwsJSONValue* record, const QString& where, std::vector<TJsonChildRow>& rows)
{
    rows.clear();
    FWhere = where;
    if (IsAbsent(record))
        return;
    if (record->Kind() != TdwsJSONValueKind::Object)
        FailThrough(QStringLiteral("the record"), *record, "an object");
    std::vector<const TdwsJSONValue*> parents{record};
    ExpandLevel(0, *record, parents, rows);
}

void TJsonChildRows::ExpandLevel(size_t level, const TdwsJSONValue& object, std::vector<const TdwsJSONValue*>& parents,
                                 std::vector<TJsonChildRow>& rows)
{
    const QStringList& members = FPath.Levels[level];
    const TdwsJSONValue* value = &object;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // Every member but the last leads into an object.
        if (i > 0 && value->Kind() != TdwsJSONValueKind::Object)
            FailThrough(QLatin1Char('"') + members[i - 1] + QLatin1Char('"'), *value, "an object");
        value = value->Items(members[i]);
        // A missing or null member on the way gives no rows for this object, and no error.
        if (IsAbsent(value))
            return;
    }
    const QString& arrayName = members.back();
    if (value->Kind() != TdwsJSONValueKind::Array)
        FailThrough(QLatin1Char('"') + arrayName + QLatin1Char('"'), *value, "an array");
    const bool lastLevel = level + 1 == FPath.Levels.size();
    // Set on reaching the last level's array, even an empty one.
    FFoundArray = FFoundArray || lastLevel;
    for (int i = 0; i < value->ElementCount(); ++i) {
        const TdwsJSONValue* element = value->Elements(i);
        if (lastLevel) {
            // At the last level every element becomes a row, null ones too, and each row copies
            // the parent chain as it stands.
            rows.push_back(TJsonChildRow{element, parents});
            continue;
        }
        if (IsAbsent(element))
            continue;
        if (element->Kind() != TdwsJSONValueKind::Object)
            FailThrough(QStringLiteral("an element of \"%1\"").arg(arrayName), *element, "an object");
        parents.push_back(element);
        ExpandLevel(level + 1, *element, parents, rows);
        // Popping keeps parents equal to the chain above the next sibling.
        parents.pop_back();
    }
}

void TJsonChildRows::FailThrough(const QString& what, const TdwsJSONValue& value, const char* expected) const
{
    throw Exception(QStringLiteral("%1: %2 is %3, not %4, so the data item \"%5\" cannot go through it")
                        .arg(FWhere, what, WithArticle(value.Kind()), QLatin1String(expected), FPathText));
}

}  // namespace quillmar
