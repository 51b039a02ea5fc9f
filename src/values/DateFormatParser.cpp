#include "values/DateFormatParser.h"

#include "values/ConvertError.h"
#include "values/DatePatterns.h"
#include "values/ExcelDate.h"

namespace quillmar {

namespace {

const QString& DefaultNativeMask()
{
    static const QString mask = QStringLiteral("yyyy-mm-dd hh24:mi:ss");
    return mask;
}

// The parenthesised parts of a pattern that hold no nested group, in order:
// with the component patterns these are exactly the capture groups.
QStringList PatternGroups(const QString& pattern)
{
    static const QRegularExpression group(QStringLiteral(R"(\([^()]*\))"));
    QStringList groups;
    for (auto it = group.globalMatch(pattern); it.hasNext();)
        groups.append(it.next().captured(0));
    return groups;
}

bool IsExcelMask(const QString& mask)
{
    return mask == QLatin1String("Excel DateTime") || mask == QLatin1String("Excel Date")
           || mask == QLatin1String("Excel Time");
}

int ReadInt(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw EConvertError::InvalidInteger(text);
    return number;
}

// A month name turned into its number may keep the rest of a longer name
// ("march" reads "3ch"): the leading digits are the month.
int LeadingNumber(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    return digits == 0 ? 0 : text.left(digits).toInt();
}

}  // namespace

TDateFormatParser::TDateFormatParser()
    : FLocale(TSystemLocale::Current()),
      FDetector(std::make_unique<TDateFormatDetector>()),
      FTranslator(std::make_unique<TDateLocaleTranslator>(FLocale))
{
    const QLatin1String names[] = {
        QLatin1String("YEAR_4_REG"), QLatin1String("YEAR_2_REG"), QLatin1String("MONTH_D_REG"),
        QLatin1String("MONTH_D_2_REG"), QLatin1String("MONTH_W_REG"), QLatin1String("DAY_REG"),
        QLatin1String("DAY_2_REG"), QLatin1String("HOUR_REG"), QLatin1String("MINUTE_REG"),
        QLatin1String("SECOND_REG"), QLatin1String("F3_REG"), QLatin1String("F6_REG"),
        QLatin1String("F7_REG"), QLatin1String("F9_REG")};
    const QLatin1String patterns[] = {
        YEAR_4_REG, YEAR_2_REG, MONTH_D_REG, MONTH_D_2_REG, MONTH_W_REG, DAY_REG, DAY_2_REG,
        HOUR_REG, MINUTE_REG, SECOND_REG, F3_REG, F6_REG, F7_REG, F9_REG};
    for (size_t i = 0; i < std::size(names); ++i)
        FComponentNames.insert(QString(patterns[i]), QString(names[i]));

    for (const TDateFormatEntry& entry : FDetector->Entries()) {
        TMaskReader reader{QRegularExpression(entry.Pattern), {}};
        reader.Expression.optimize();
        for (const QString& group : PatternGroups(entry.Pattern))
            reader.ComponentNames.append(FComponentNames.value(group));
        FMaskReaders.insert(entry.Mask, std::move(reader));
    }
    Initialize();
}

TDateFormatParser::~TDateFormatParser() = default;

void TDateFormatParser::Initialize()
{
    FMaskNames.Clear();
    FNativeByName.clear();
    for (const TDateFormatEntry& entry : FDetector->Entries()) {
        const QString name = TranslateMask(entry.Mask);
        FMaskNames.Append(name, entry.Mask);
        FNativeByName.insert(name.toCaseFolded(), entry.Mask);
    }
    SpecialMasks.clear();
    InitSpecialMasks();
    FFormatList = QStringList{QString(AUTO_DETECT)} + FMaskNames.Names();
}

void TDateFormatParser::InitSpecialMasks() {}

void TDateFormatParser::PreprocessValue() {}

void TDateFormatParser::FinishValue() {}

QString TDateFormatParser::TranslateMask(const QString& mask) const
{
    return mask;
}

QString TDateFormatParser::DetectFormat(const QString& value)
{
    const QString format = TranslateMask(DetectValueFormat(value));
    if (format.toUpper() == QLatin1String("CANNOT DETECT"))
        return DefaultFormat();
    return format;
}

QString TDateFormatParser::SqlExpression(const QString& format, TFieldType /*columnType*/) const
{
    return format;
}

QString TDateFormatParser::DefaultFormat() const
{
    return TranslateMask(DefaultNativeMask());
}

void TDateFormatParser::ClearMemory()
{
    MonthMasks.clear();
    MeridianMasks.clear();
}

QString TDateFormatParser::DetectValueFormat(const QString& value)
{
    ClearMemory();
    return FDetector->Detect(value);
}

QString TDateFormatParser::NativeMask(const QString& format) const
{
    return FNativeByName.value(format.toCaseFolded(), format);
}

QString TDateFormatParser::PrepareValue(const QString& value, const QString& format)
{
    Value = value;
    if (Value.isEmpty())
        return Value;
    Format = format;
    if (format.compare(DETECT_PER_RECORD, Qt::CaseInsensitive) == 0)
        Mask = FDetector->Detect(value);
    else
        Mask = NativeMask(format);

    if (SpecialMasks.contains(Mask))
        PreprocessValue();
    else if (IsExcelMask(Mask))
        Value = ExcelNumberToText(Value, FLocale.DecimalSeparator());
    FinishValue();
    return Value;
}

QDateTime TDateFormatParser::ToDateTime(const QString& value, const QString& nativeMask) const
{
    const auto reader = FMaskReaders.constFind(nativeMask);
    const QRegularExpressionMatch match =
        reader == FMaskReaders.constEnd() ? QRegularExpressionMatch() : reader->Expression.match(value);
    if (!match.hasMatch())
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);

    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
    bool hourSeen = false, minuteSeen = false;
    for (qsizetype i = 0; i < reader->ComponentNames.size(); ++i) {
        const QString& name = reader->ComponentNames[i];
        const QString text = match.captured(static_cast<int>(i + 1)).trimmed();
        if (name == QLatin1String("YEAR_4_REG"))
            year = ReadInt(text);
        else if (name == QLatin1String("YEAR_2_REG"))
            year = ReadInt(QLatin1String("20") + text);
        else if (name == QLatin1String("MONTH_D_REG") || name == QLatin1String("MONTH_D_2_REG"))
            month = ReadInt(text);
        else if (name == QLatin1String("MONTH_W_REG"))
            month = LeadingNumber(FTranslator->MonthNumber(text));
        else if (name == QLatin1String("DAY_REG") || name == QLatin1String("DAY_2_REG"))
            day = ReadInt(text);
        // Later hours and minutes belong to a time-zone offset.
        else if (name == QLatin1String("HOUR_REG") && !hourSeen) {
            hour = ReadInt(text);
            hourSeen = true;
        } else if (name == QLatin1String("MINUTE_REG") && !minuteSeen) {
            minute = ReadInt(text);
            minuteSeen = true;
        } else if (name == QLatin1String("SECOND_REG"))
            second = ReadInt(text);
        else if (name.contains(QLatin1Char('F')))
            msec = ReadInt(text.left(3).leftJustified(3, QLatin1Char('0')));
    }
    if (value.toUpper().contains(QLatin1String("PM")) && hour < 12)
        hour += 12;

    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError::DateEncode();
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        throw EConvertError::TimeEncode();
    return QDateTime(date, time, Qt::UTC);
}

QString TDateFormatParser::DetectColumnMask(const TSampleRows& rows, int columnIndex)
{
    QString result = QStringLiteral("CANNOT DETECT");
    if (rows.empty() || columnIndex >= rows.front().size())
        return result;
    for (const QStringList& row : rows) {
        const QString value = row.value(columnIndex);
        if (!value.isEmpty())
            result = DetectValueFormat(value);
    }
    return result;
}

QString TDateFormatParser::DetectColumnFormat(const TSampleRows& rows, int columnIndex)
{
    QString result = DefaultFormat();
    if (rows.empty() || columnIndex >= rows.front().size())
        return result;
    for (const QStringList& row : rows) {
        const QString value = row.value(columnIndex);
        if (!value.isEmpty() && value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) != 0)
            result = DetectValueFormat(value);
    }
    if (result.compare(CANNOT_DETECT, Qt::CaseInsensitive) == 0)
        return DefaultFormat();
    if (result != DefaultFormat())
        return TranslateMask(result);
    return result;
}

}  // namespace quillmar
