#include "values/FirstValueDateFormats.h"

#include "foundation/Logger.h"
#include "values/DateFormatParser.h"
#include "values/ConvertError.h"
#include "values/DatePatterns.h"

namespace quillmar {

namespace {

bool NamesNoNotation(const QString& format)
{
    return format.trimmed().isEmpty() || format.compare(AUTO_DETECT, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString TFirstValueDateFormats::FormatFor(TDateFormatParser& parser, const QString& column, const QString& format,
                                          const QString& value)
{
    if (!NamesNoNotation(format))
        return format;
    const auto known = FFormats.constFind(column);
    if (known != FFormats.constEnd())
        return *known;
    const QString mask = parser.DetectValueFormat(value.trimmed());
    // Spreadsheet numbers and the word sysdate name no notation of dates
    // written as text.
    if (mask == CANNOT_DETECT || mask.startsWith(QLatin1String("Excel ")))
        return format;
    const QString taken = parser.TranslateMask(mask);
    // A value that is refused decides nothing.
    try {
        parser.PrepareValue(value, taken);
    } catch (const EConvertError&) {
        return format;
    }
    FFormats.insert(column, taken);
    const QString line = QStringLiteral("The date format of %1 is taken from its first value '%2': %3.")
                             .arg(column, value.trimmed(), taken);
    TLog::Global().Info(line);
    // The run log of an unattended run.
    TLog::GetLogger(QStringLiteral("cmdline")).Info(line);
    return taken;
}

}  // namespace quillmar
