// What the run log is told about the rows read: nested arrays of objects of
// which only the first element became columns.
#include "json/JsonReader.h"

#include <QLocale>

#include <algorithm>

namespace quillmar {

void TJsonReader::NoteDroppedElements(QStringView prefix)
{
    // A row filled again (the run after the preview) is counted once.
    if (!FCountingRow)
        return;
    // Few groups: looked up in order, without a string made for the lookup.
    const qsizetype group = FDroppedGroups.indexOf(prefix);
    if (group < 0) {
        FDroppedGroups.append(prefix.toString());
        FDroppedCounts.push_back(1);
    } else {
        ++FDroppedCounts[static_cast<size_t>(group)];
    }
}

QString TJsonReader::EveryElementPath(const QString& prefix) const
{
    QString members = prefix;
    members.replace(u'.', u'|');
    const bool walksElements = FChildPath || IsRecordMode() || IsStreamed()
        || (TJsonRef(FCurrent).Kind() == TdwsJSONValueKind::Array);
    if (!walksElements)
        return FDataItem + QLatin1Char('|') + members;
    const QString rows = FDataItem.isEmpty() ? QStringLiteral("[]") : FDataItem;
    return rows + QStringLiteral("^*|") + members;
}

bool TJsonReader::SelectsGroup(const QString& group) const
{
    // A session that selected its columns imported nothing of a group it
    // left out; with no selection every column is imported.
    if (FRequiredColumns.isEmpty())
        return true;
    const QString members = group + QLatin1Char('.');
    return std::any_of(FRequiredColumns.begin(), FRequiredColumns.end(),
                       [&](const QString& name) { return name.startsWith(members, Qt::CaseInsensitive); });
}

QStringList TJsonReader::RunNotes() const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList notes;
    for (qsizetype index = 0; index < FDroppedGroups.size(); ++index) {
        const QString& group = FDroppedGroups[index];
        if (!SelectsGroup(group))
            continue;
        notes.append(QStringLiteral("%1: %2 of %3 records had more than one element; only the first was imported. "
                                    "Use the data item \"%4\" to import every element.")
                         .arg(group, english.toString(FDroppedCounts[static_cast<size_t>(index)]), english.toString(FCountedRows),
                              EveryElementPath(group)));
    }
    return notes;
}

}  // namespace quillmar
