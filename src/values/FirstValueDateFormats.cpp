#include "values/FirstValueDateFormats.h"

#include "foundation/Logger.h"
#include "values/ConvertError.h"
#include "values/DateFormatParser.h"
#include "values/DatePatterns.h"
#include "values/TableStruct.h"

namespace quillmar {

namespace {

bool NamesNoNotation(const QString& format)
{
    return format.trimmed().isEmpty() || format.compare(AUTO_DETECT, Qt::CaseInsensitive) == 0;
}

// The notation of the value, when it has one that reads it.
QString NotationOf(TDateFormatParser& parser, const QString& value)
{
    const QString mask = parser.DetectValueFormat(value.trimmed());
    // Spreadsheet numbers and the word sysdate name no notation of dates
    // written as text.
    if (mask == CANNOT_DETECT || mask.startsWith(QLatin1String("Excel ")))
        return {};
    const QString taken = parser.TranslateMask(mask);
    // A value that is refused decides nothing.
    try {
        parser.PrepareValue(value, taken);
    } catch (const EConvertError&) {
        return {};
    }
    return taken;
}

}  // namespace

const TDateReading& TFirstValueDateFormats::ReadingFor(TDateFormatParser& parser, const TTableStruct& table,
                                                       int index, const QString& value)
{
    const auto at = static_cast<size_t>(index);
    if (at >= FColumns.size())
        FColumns.resize(at + 1);
    TColumn& column = FColumns[at];
    if (column.Settled)
        return column.Reading;

    const QString& name = table.ColumnNames().at(index);
    const QString format = table.DateFormats().Value(name);
    column.Reading = {format, parser.NativeMask(format)};
    if (!NamesNoNotation(format)) {
        column.Settled = true;
        return column.Reading;
    }
    const QString taken = NotationOf(parser, value);
    if (taken.isEmpty())
        return column.Reading;
    column = {{taken, parser.NativeMask(taken)}, true};
    const QString line =
        QStringLiteral("The date format of %1 is taken from its first value '%2': %3.").arg(name, value.trimmed(), taken);
    TLog::Global().Info(line);
    // The run log of an unattended run.
    TLog::GetLogger(QStringLiteral("cmdline")).Info(line);
    return column.Reading;
}

}  // namespace quillmar
