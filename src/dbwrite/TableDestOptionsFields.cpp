/*
 * Writes and reads the "DestFields" text, which holds one entry per mapped field, with entries
 * split by "|" and each entry's field name, database type, format and NULLIF text joined by a part
 * separator. DestFieldsText always joins with "*". ParseDestFields first picks the separator, then
 * replaces the mapped fields with the parsed ones.
 */
#include "dbwrite/TableDestOptions.h"

#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

// "*" when the text holds one; otherwise the first of ",", "#", "*" it
// holds (older sessions wrote commas); otherwise "*".
QChar PartSeparatorOf(const QString& text)
{
    // Any "*" wins, even when a format also holds commas, so texts written by DestFieldsText
    // always split at "*".
    if (text.contains(QLatin1Char('*')))
        return QLatin1Char('*');
    // "," is tried before "#", so a text holding both splits at commas.
    for (const QChar candidate : {QLatin1Char(','), QLatin1Char('#'), QLatin1Char('*')}) {
        if (text.contains(candidate))
            return candidate;
    }
    return QLatin1Char('*');
}

}  // namespace

QString TTableDestOptions::DestFieldsText() const
{
    QStringList entries;
    for (const QString& field : FieldNames) {
        // Example: NAME of type VARCHAR2 with no format or NULLIF gives "NAME*VARCHAR2**".
        entries << QStringList{field, Table().ColumnDBTypes.Value(field), FieldFormats.Value(field),
                               FieldNullIfs.Value(field)}
                       .join(QLatin1Char('*'));
    }
    return entries.join(QLatin1Char('|'));
}

void TTableDestOptions::ParseDestFields(const QString& text)
{
    // An empty text keeps the current fields, because ClearFields is not reached.
    if (text.isEmpty())
        return;
    const QChar separator = PartSeparatorOf(text);
    ClearFields();
    // Only the whole text is trimmed; spaces inside the parts stay.
    const QStringList entries = text.trimmed().split(QLatin1Char('|'));
    // The count starts at 1 so that the error message names the entry as the user counts it.
    for (qsizetype number = 1; number <= entries.size(); ++number) {
        const QString& entry = entries.at(number - 1);
        const QStringList parts = entry.split(separator);
        if (parts.size() < 3)
            throw Exception(QStringLiteral("Parse Fields Error: DestFields entry %1, \"%2\", needs a field name, a type, "
                                           "a format and a NULLIF text joined by \"*\" (as in NAME***).")
                                .arg(number)
                                .arg(entry));
        // Part 2, the column's database type, is informative only.
        const QString format = parts.size() >= 4 ? parts.at(2) : QString();
        // With exactly three parts, the third is the NULLIF text and the format stays empty. For
        // example, "NAME*x*NA" gives nullIf "NA".
        const QString nullIf = parts.size() >= 4 ? parts.at(3) : parts.at(2);
        AddField(parts.at(0), format, nullIf, true);
    }
}

}  // namespace quillmar
