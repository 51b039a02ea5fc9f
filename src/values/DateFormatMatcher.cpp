/*
 * Proposes date formats for mapped columns through three matchers that differ in their parser and
 * in which columns count as dates. The base matcher has no parser, is disabled, and treats no
 * column as a date, so ProposeFormat and FormatChoices return empty for it. The file and table
 * matchers use the parser of the TTableStruct they reference.
 */
#include "values/DateFormatMatcher.h"

#include "values/DateFormatParser.h"
#include "values/TableStruct.h"

namespace quillmar {

TDateFormatParser* TDateFormatMatcher::Parser() const
{
    return nullptr;
}

QString TDateFormatMatcher::MatchFormat(int sourceColumnIndex, const TSampleRows& rows) const
{
    TDateFormatParser* parser = Parser();
    return parser ? parser->DetectColumnFormat(rows, sourceColumnIndex) : QString();
}

bool TDateFormatMatcher::IsEnabled() const
{
    return false;
}

bool TDateFormatMatcher::IsDateColumn(const QString&) const
{
    return false;
}

TDateFormatParser* TFileDateFormatMatcher::Parser() const
{
    return &FTable.Parser();
}

QString TFileDateFormatMatcher::MatchFormat(int sourceColumnIndex, const TSampleRows& rows) const
{
    const QString mask = Parser()->DetectColumnMask(rows, sourceColumnIndex);
    // Undetectable columns, Excel serial masks and the year-month mask yield no proposal. Any
    // other detected native mask is shown through TranslateMask.
    if (mask.compare(QLatin1String("CANNOT DETECT"), Qt::CaseInsensitive) == 0
        || mask.contains(QLatin1String("EXCEL"), Qt::CaseInsensitive) || mask == QLatin1String("yyyymm"))
        return QString();
    return Parser()->TranslateMask(mask);
}

TDateFormatParser* TTableDateFormatMatcher::Parser() const
{
    return &FTable.Parser();
}

bool TTableDateFormatMatcher::IsDateColumn(const QString& destinationColumn) const
{
    return FTable.IsDateTimeColumn(destinationColumn);
}

QString ProposeFormat(const TDateFormatMatcher& matcher, const QString& destinationColumn, int sourceColumnIndex,
                      const TSampleRows& rows)
{
    if (!matcher.IsEnabled() || !matcher.IsDateColumn(destinationColumn) || !matcher.Parser())
        return QString();
    return matcher.MatchFormat(sourceColumnIndex, rows);
}

QStringList FormatChoices(const TDateFormatMatcher& matcher)
{
    const TDateFormatParser* parser = matcher.Parser();
    return parser ? parser->FormatList() : QStringList();
}

}  // namespace quillmar
