/*
 * Implements the case-insensitive, order-keeping name=value list by linear search. IndexOf finds
 * the first entry whose name matches regardless of case, and Find, Value, SetValue, Remove and
 * Contains all go through it. SetValue overwrites in place and so never adds a second entry for a
 * name. Append and FromLines add entries as they come, so after FromLines a lookup sees only the
 * first of two equal names. ToLines and FromLines convert to and from "name=value" lines.
 */
#include "foundation/NameValueList.h"

namespace quillmar {

int TNameValueList::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < FEntries.size(); ++i) {
        // The first match wins, so if "Key" and "KEY" were both added through Append, the second
        // is never found.
        if (FEntries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString TNameValueList::Value(const QString& name) const
{
    return Find(name).value_or(QString());
}

std::optional<QString> TNameValueList::Find(const QString& name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        return std::nullopt;
    return FEntries[static_cast<size_t>(index)].second;
}

void TNameValueList::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOf(name);
    if (index < 0)
        FEntries.emplace_back(name, value);
    else
        FEntries[static_cast<size_t>(index)].second = value;
}

bool TNameValueList::Remove(const QString& name)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    // Later entries each move up one place, so the remaining order is kept.
    FEntries.erase(FEntries.begin() + index);
    return true;
}

QStringList TNameValueList::Names() const
{
    QStringList names;
    names.reserve(Count());
    for (const auto& [name, value] : FEntries)
        names << name;
    return names;
}

QStringList TNameValueList::ToLines() const
{
    QStringList lines;
    lines.reserve(Count());
    for (const auto& [name, value] : FEntries)
        lines << name + QLatin1Char('=') + value;
    return lines;
}

TNameValueList TNameValueList::FromLines(const QStringList& lines)
{
    TNameValueList list;
    for (const QString& line : lines) {
        // Only the first '=' splits: "a=b=c" gives name "a" and value "b=c". A line without '='
        // becomes a name with an empty value, which ToLines writes back as "a=".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            list.Append(line, QString());
        else
            list.Append(line.left(eq), line.mid(eq + 1));
    }
    return list;
}

}  // namespace quillmar
