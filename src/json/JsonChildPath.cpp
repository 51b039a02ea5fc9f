/*
 * Splits a path on "|" into the members that lead to the records and, for each "^*", the members
 * that lead to each nested array. Shapes the row expansion cannot follow are refused. ParentColumn
 * builds the marked names of parent columns.
 */
#include "json/JsonChildPath.h"

#include "foundation/Exceptions.h"

namespace quillmar {

namespace {

const QString EveryElement = QStringLiteral("^*");

[[noreturn]] void FailPath(const QString& path, const QString& reason)
{
    throw Exception(QStringLiteral("The data item \"%1\" cannot be read: %2").arg(path, reason));
}

}  // namespace

std::optional<TJsonChildPath> TJsonChildPath::Parse(const QString& path)
{
    if (!path.contains(EveryElement))
        return std::nullopt;
    const QStringList segments = path.split(u'|');
    const QString& first = segments.first();
    if (first != QStringLiteral("[]^*") && first != QStringLiteral("{}") && first != QStringLiteral("[]")
        && first != QStringLiteral("{}^*"))
        FailPath(path, QStringLiteral("it must begin with \"[]\" or \"{}\""));

    TJsonChildPath result;
    // A first segment without "^*" means record members follow until one ends in "^*":
    // "{}|data^*|items" gives RecordMembers [data] and Levels [[items]].
    bool inRecords = !first.endsWith(EveryElement);
    QStringList level;
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const QString& segment = segments[i];
        const bool every = segment.endsWith(EveryElement);
        const QString member = every ? segment.chopped(EveryElement.size()) : segment;
        if (member.isEmpty() || member.contains(u'^') || member == QStringLiteral("{}") || member == QStringLiteral("[]"))
            FailPath(path, QStringLiteral("the segment \"%1\" must be a member name, followed by \"^*\" at most")
                               .arg(segment));
        if (inRecords) {
            result.RecordMembers.append(member);
            inRecords = !every;
            continue;
        }
        level.append(member);
        // "[]^*|items^*|parts" closes [items] here and leaves [parts] as the rows' level.
        if (every) {
            result.Levels.push_back(level);
            level.clear();
        }
    }
    if (inRecords)
        FailPath(path, QStringLiteral("\"^*\" must follow the array of records"));
    // A path ending in "^*", such as "[]^*" alone, leaves no array for the rows.
    if (level.isEmpty())
        FailPath(path, QStringLiteral("it must name an array after the last \"^*\""));
    result.Levels.push_back(level);
    return result;
}

QString TJsonChildPath::ParentColumn(int levelsUp, QStringView member)
{
    // One mark per level: ParentColumn(2, "id") gives "^^id".
    QString name(levelsUp, ParentColumnMark);
    name.append(member);
    return name;
}

}  // namespace quillmar
