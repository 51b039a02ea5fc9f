/*
 * Expands date marks in output file names and keeps what a file writer knows of its source: its
 * name, its column names and their sampled types by name. The options passed to SetSourceOptions
 * give the destination columns. The file name is expanded once, when it is set, and FileName then
 * returns that fixed text.
 */
#include "dbwrite/FileWriter.h"

#include "session/SourceOptions.h"
#include "values/TableStruct.h"

namespace quillmar {

QString ExpandFileNamePattern(const QString& pattern, const QDateTime& now)
{
    // A pattern without '#' cannot hold a mark, so it comes back without any clock parts being
    // formatted.
    if (!pattern.contains(QLatin1Char('#')))
        return pattern;
    const QDate date = now.date();
    const QTime time = now.time();
    auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Example: with month 3 and day 7, "log_#mm##dd#.txt" becomes "log_0307.txt"; the year is
    // padded to four digits and every other part to two.
    const std::pair<QString, QString> parts[] = {
        {QStringLiteral("#yyyy#"), QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))},
        {QStringLiteral("#mm#"), twoDigits(date.month())},
        {QStringLiteral("#dd#"), twoDigits(date.day())},
        {QStringLiteral("#hh#"), twoDigits(time.hour())},
        {QStringLiteral("#mi#"), twoDigits(time.minute())},
        {QStringLiteral("#ss#"), twoDigits(time.second())},
    };
    QString name = pattern;
    for (const auto& [mark, value] : parts)
        name.replace(mark, value, Qt::CaseInsensitive);
    return name;
}

void TFileWriter::SetFileName(const QString& pattern)
{
    FileNamePattern = pattern;
    FFileName = ExpandFileNamePattern(pattern, QDateTime::currentDateTime());
}

void TFileWriter::InitBySourceTableStruct(const TTableStruct& sourceStruct)
{
    SourceName = sourceStruct.TableName;
    SourceFieldNames = sourceStruct.ColumnNames();
    // Cleared first so that types from a previous source don't stay behind under names that are
    // gone.
    SourceFieldTypes.clear();
    for (const QString& name : SourceFieldNames)
        SourceFieldTypes.insert(name, sourceStruct.FieldType(name));
}

void TFileWriter::SetSourceOptions(const TSourceOptions& options)
{
    SourceOptions = &options;
    FFieldNames = options.SelectedNames;
}

QString TFileWriter::GetDescription() const
{
    return QStringLiteral("To File: ") + FFileName;
}

TFieldType TFileWriter::SourceFieldType(int sourceIndex) const
{
    // An index outside the sampled names, including any index when none were sampled, gives
    // ftUnknown rather than raising.
    if (sourceIndex < 0 || sourceIndex >= SourceFieldNames.size())
        return TFieldType::ftUnknown;
    return SourceFieldTypes.value(SourceFieldNames.at(sourceIndex), TFieldType::ftUnknown);
}

}  // namespace quillmar
