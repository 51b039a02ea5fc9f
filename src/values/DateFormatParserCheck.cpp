// The check every value of a date column passes before it is bound: what
// cannot be a date or time is refused with a message here, on every kind of
// database, instead of being stored as it stands or read as another moment.

#include "values/DateFormatParser.h"

#include "values/ConvertError.h"
#include "values/DatePatterns.h"
#include "values/ShellDate.h"

#include <optional>

namespace quillmar {

namespace {

bool IsExcelMask(const QString& mask)
{
    return mask.startsWith(QLatin1String("Excel "));
}

// Formats under which each value's own notation is detected.
bool IsDetectingFormat(const QString& format)
{
    return format.isEmpty() || format.compare(AUTO_DETECT, Qt::CaseInsensitive) == 0
           || format.compare(DETECT_PER_RECORD, Qt::CaseInsensitive) == 0;
}

// A spreadsheet day number: digits, optionally a fraction after a point or
// a comma.
bool IsDayNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\d+([.,]\d*)?$)"));
    return number.match(text).hasMatch();
}

// Every time of day and zone offset written with colons must lie within the
// clock. The patterns alone would take "23:59:60" as 23:59:06 in a zone +0.
void CheckTimesOfDay(const QString& value)
{
    static const QRegularExpression clock(QStringLiteral(R"((?<!\d)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?!\d))"));
    for (auto it = clock.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
        if (second == 60)
            throw EConvertError(QStringLiteral("'%1' holds the leap second :60, which a date column cannot store; "
                                               "write it as :59 or as the next minute")
                                    .arg(value));
        if (match.captured(1).toInt() > 23 || match.captured(2).toInt() > 59 || second > 59)
            throw EConvertError(QStringLiteral("'%1' is not a valid time of day: hours run from 0 to 23, minutes "
                                               "and seconds from 0 to 59")
                                    .arg(value));
    }
}

// Whether a mask writes the day before the month; nothing when it starts
// with the year or has no numeric day and month.
std::optional<bool> DayBeforeMonth(const QString& mask)
{
    const qsizetype day = mask.indexOf(QLatin1String("dd"));
    const qsizetype month = mask.indexOf(QLatin1String("mm"));
    if (day < 0 || month < 0 || mask.startsWith(QLatin1String("yy")))
        return std::nullopt;
    return day < month;
}

}  // namespace

QString TDateFormatParser::FittingText(const QString& text, const QString& mask) const
{
    const QRegularExpression* pattern = MaskExpression(mask);
    if (!pattern)
        return {};
    if (pattern->match(text).hasMatch())
        return text;
    const QString normal = TDateFormatDetector::Normalise(text);
    return pattern->match(normal).hasMatch() ? normal : QString();
}

void TDateFormatParser::CheckParts(const QString& text, const QString& mask) const
{
    try {
        ToDateTime(text, mask);
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("'%1' is not a valid date: read under the date format %2, its day, month "
                                           "or time does not exist")
                                .arg(text, TranslateMask(mask)));
    }
}

void TDateFormatParser::CheckValue() const
{
    const QString text = Value.trimmed();
    if (text.compare(QLatin1String("sysdate"), Qt::CaseInsensitive) == 0)
        return;
    if (IsExcelMask(Mask)) {
        if (!IsDayNumber(text))
            throw EConvertError(QStringLiteral("'%1' is not a spreadsheet day number, which the date format %2 of "
                                               "this column reads")
                                    .arg(text, TranslateMask(Mask)));
        return;
    }
    // Most values are plain ISO text, read and checked as such already.
    if (!PlainMask.isEmpty())
        return;
    QString inner = text;
    QString mask = Mask;
    if (ReadsAsShellDate(text, mask)) {
        inner = UnwrapIsoDate(text);
        mask = QString();
    }
    CheckTimesOfDay(inner);

    const bool knownMask = MaskExpression(mask) != nullptr;
    if (knownMask) {
        const QString fitting = FittingText(inner, mask);
        if (!fitting.isEmpty()) {
            CheckParts(fitting, mask);
            return;
        }
    } else if (!IsDetectingFormat(Format) && !mask.isEmpty() && ReadsUnknownFormats()) {
        return;
    }

    // The value does not fit the column's mask, or the column names none:
    // the value's own notation must be a readable one.
    const QString own = FDetector->Detect(inner);
    if (own == CANNOT_DETECT) {
        if (knownMask)
            throw EConvertError(QStringLiteral("'%1' fits neither the date format %2 of this column nor any other "
                                               "date or time notation")
                                    .arg(text, TranslateMask(mask)));
        throw EConvertError(QStringLiteral("'%1' is not a date or time in any notation this program reads").arg(text));
    }
    if (knownMask) {
        const std::optional<bool> columnOrder = DayBeforeMonth(mask);
        const std::optional<bool> valueOrder = DayBeforeMonth(own);
        if (columnOrder && valueOrder && *columnOrder != *valueOrder)
            throw EConvertError(QStringLiteral("'%1' does not fit the date format %2 of this column; its own "
                                               "notation, %3, has day and month the other way round, so it is "
                                               "refused rather than stored with day and month swapped")
                                    .arg(text, TranslateMask(mask), TranslateMask(own)));
    }
    if (IsExcelMask(own))
        return;
    CheckParts(FittingText(inner, own), own);
}

}  // namespace quillmar
