/*
 * Refuses, during Update and Upsert loads, any record whose update key value is missing. Prepare
 * must run before Check: it stores the creator and finds the key's column position. Check then
 * tests only that column's text, using the creator's NULL markers and column classes.
 */
#include "dbwrite/UpdateKeyCheck.h"

#include "dbwrite/DBTableStruct.h"
#include "dbwrite/SqlCreator.h"
#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

bool UsesUpdateKey(const QString& loadType)
{
    return loadType.compare(QLatin1String("Update"), Qt::CaseInsensitive) == 0
           || loadType.compare(QLatin1String("Upsert"), Qt::CaseInsensitive) == 0;
}

// The words the writers bind or write as NULL in a number column.
bool IsNullNumberWord(const QString& trimmed)
{
    static const QStringList words = {QStringLiteral("-"), QStringLiteral("--"), QStringLiteral("n/a"),
                                      QStringLiteral("na"), QStringLiteral("nan")};
    return words.contains(trimmed, Qt::CaseInsensitive);
}

}  // namespace

void TUpdateKeyCheck::Prepare(const TSqlCreator& creator)
{
    FCreator = &creator;
    FKeyIndex = -1;
    FKeyColumn.clear();
    const TDBTableStruct& table = creator.Table();
    // Other load types leave FKeyIndex at -1, which no column position of 0 or above equals.
    if (!UsesUpdateKey(table.LoadType))
        return;
    const QStringList& columns = table.ColumnNames();
    for (int i = 0; i < columns.size(); ++i) {
        // The match ignores case and the key's surrounding spaces, and the first match wins. A key
        // that is not among the mapped columns leaves nothing checked.
        if (columns[i].compare(table.UpdateKey.trimmed(), Qt::CaseInsensitive) == 0) {
            FKeyIndex = i;
            // The column's own spelling is kept for the creator's lookups and the error message.
            FKeyColumn = columns[i];
            return;
        }
    }
}

void TUpdateKeyCheck::Check(int index, const QString& text) const
{
    if (index != FKeyIndex || !HasNoValue(text))
        return;
    throw Exception(QStringLiteral("The record has no value in the update key column %1; without it the record "
                                   "cannot be matched to a row, so it is not written.")
                        .arg(FKeyColumn));
}

bool TUpdateKeyCheck::HasNoValue(const QString& text) const
{
    const QString trimmed = text.trimmed();
    // "null" and "(null)" are compared exactly and untrimmed, so "NULL" counts as missing only
    // when it is the column's NULL marker.
    if (trimmed.isEmpty() || text == QLatin1String("null") || text == QLatin1String("(null)")
        || FCreator->IsNullValue(FKeyColumn, text))
        return true;
    // A number key is missing for the NULL words, matched after trimming and ignoring case: " NaN
    // " counts.
    if (FCreator->IsNumberColumn(FKeyColumn))
        return IsNullNumberWord(trimmed);
    // Date keys pass trimmed, lower-cased text.
    if (FCreator->IsDateColumn(FKeyColumn))
        return TSqlCreator::IsEmptyDate(trimmed.toLower());
    // Any other non-blank text counts as a key value.
    return false;
}

}  // namespace quillmar
