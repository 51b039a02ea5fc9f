/*
 * Turns date texts into QDateTime values through per-mask readers, each pairing a detector entry's
 * pattern with the component that each capture group holds. SharedMaskReaders builds those readers
 * once for the process; each parser then fills its name lookups through TranslateMask. Detection
 * works per value through the detector, or per column through SharedMask. SharedMask prefers the
 * last value's mask and otherwise searches the table for a mask that fits every sampled value.
 * PrepareValue stores the value, format and mask as members before CheckValue, PreprocessValue and
 * FinishValue run, in that order.
 */
#include "values/DateFormatParser.h"

#include "foundation/Logger.h"
#include "values/ConvertError.h"
#include "values/DatePatterns.h"
#include "values/ExcelDate.h"
#include "values/PlainIsoDate.h"

#include <algorithm>
#include <utility>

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
    // Matches a parenthesised run with no parenthesis inside it. For "(\d{4})-(1[0-2]|0[0-9])" it
    // yields "(\d{4})" and "(1[0-2]|0[0-9])"; a group that wraps another group is not listed.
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
    // "3ch" gives 3. A text starting with no digit gives 0, and month 0 then fails the date check
    // in ToDateTime.
    return digits == 0 ? 0 : text.left(digits).toInt();
}

// The base writes masks in their native form.
QString NativeMaskAsItIs(const QString& mask)
{
    return mask;
}

}  // namespace

const TDateFormatParser::TMaskReaders& TDateFormatParser::SharedMaskReaders()
{
    // Built once under the function-local static rule. Readers are keyed by native mask, so a
    // later entry with the same mask replaces an earlier one.
    static const TMaskReaders readers = [] {
        const std::pair<QLatin1String, TComponent> components[] = {
            {YEAR_4_REG, TComponent::Year4},        {YEAR_2_REG, TComponent::Year2},
            {MONTH_D_REG, TComponent::MonthNumber}, {MONTH_D_2_REG, TComponent::MonthNumber},
            {MONTH_W_REG, TComponent::MonthWord},   {DAY_REG, TComponent::Day},
            {DAY_2_REG, TComponent::Day},           {HOUR_REG, TComponent::Hour},
            {MINUTE_REG, TComponent::Minute},       {SECOND_REG, TComponent::Second},
            {F3_REG, TComponent::Fraction},         {F6_REG, TComponent::Fraction},
            {F7_REG, TComponent::Fraction},         {F9_REG, TComponent::Fraction}};
        QHash<QString, TComponent> byPattern;
        for (const auto& [pattern, component] : components)
            byPattern.insert(QString(pattern), component);

        // The century group of the eight-digit form, "(19|20)".
        byPattern.insert(QStringLiteral("(19|20)"), TComponent::Century);

        TMaskReaders result;
        // A temporary detector supplies the table entries. It uses the shared table, so no second
        // table is built.
        const TDateFormatDetector detector;
        for (const TDateFormatEntry& entry : detector.Entries()) {
            // Each pattern compiles at its first use: most runs read few masks.
            TMaskReader reader{QRegularExpression(entry.Pattern), {}};
            const QStringList groups = PatternGroups(entry.Pattern);
            // The mask says what each part is: a two-digit group may be a year
            // or a fraction of a second, and one pattern reads its day group
            // where the mask has the year.
            reader.Components = MaskComponents(entry.Mask);
            // When the mask's components and the pattern's innermost groups differ in count, the
            // components come from the groups' text instead, and group text unknown to byPattern
            // reads as Other. For example, "yyyymmdd" gives three mask components, but its
            // hand-written pattern has four groups.
            if (reader.Components.size() != static_cast<size_t>(groups.size())) {
                reader.Components.clear();
                for (const QString& group : groups)
                    reader.Components.push_back(byPattern.value(group, TComponent::Other));
            }
            result.insert(entry.Mask, std::move(reader));
        }
        return result;
    }();
    return readers;
}

std::vector<TDateFormatParser::TComponent> TDateFormatParser::MaskComponents(const QString& mask)
{
    // Longer tokens first where one begins another ("yyyy" before "yy").
    static const std::pair<QLatin1String, std::vector<TComponent>> tokens[] = {
        {QLatin1String("yyyy"), {TComponent::Year4}},
        {QLatin1String("yy"), {TComponent::Year2}},
        {QLatin1String("mon"), {TComponent::MonthWord}},
        {QLatin1String("mm"), {TComponent::MonthNumber}},
        {QLatin1String("mi"), {TComponent::Minute}},
        {QLatin1String("dd"), {TComponent::Day}},
        {QLatin1String("dy"), {}},
        {QLatin1String("hh24"), {TComponent::Hour}},
        {QLatin1String("hh"), {TComponent::Hour}},
        {QLatin1String("ss"), {TComponent::Second}},
        // The hours and minutes of a zone offset are not the time of day.
        {QLatin1String("TZR"), {TComponent::Other, TComponent::Other}},
        {QLatin1String("AM"), {TComponent::Other}},
        {QLatin1String("UTC"), {TComponent::Other}},
        {QLatin1String("GMT"), {TComponent::Other}},
    };
    std::vector<TComponent> components;
    qsizetype at = 0;
    while (at < mask.size()) {
        // A run of f letters of any length is one fraction group, so "ss.ffffff" gives Second and
        // then Fraction.
        if (mask[at] == QLatin1Char('f')) {
            components.push_back(TComponent::Fraction);
            while (at < mask.size() && mask[at] == QLatin1Char('f'))
                ++at;
            continue;
        }
        // The first listed token that the rest of the mask starts with wins, so list order settles
        // overlaps. "hh24:mi" takes "hh24" as one Hour, not "hh" followed by stray digits.
        const auto token = std::find_if(std::begin(tokens), std::end(tokens),
                                        [&](const auto& t) { return QStringView(mask).mid(at).startsWith(t.first); });
        // Separators and unknown letters, such as "-" or "T" before "hh24", add no component and
        // advance one character.
        if (token == std::end(tokens)) {
            ++at;
            continue;
        }
        components.insert(components.end(), token->second.begin(), token->second.end());
        at += token->first.size();
    }
    return components;
}

// The default parser translates every mask to itself and treats no mask as special.
TDateFormatParser::TDateFormatParser() : TDateFormatParser(NativeMaskAsItIs, {}) {}

TDateFormatParser::TDateFormatParser(TMaskTranslation translation, QSet<QString> specialMasks)
    : FTranslation(translation),
      FSpecialMasks(std::move(specialMasks)),
      FLocale(TSystemLocale::Current()),
      FDetector(std::make_unique<TDateFormatDetector>()),
      FTranslator(std::make_unique<TDateLocaleTranslator>(FLocale)),
      FMaskReaders(SharedMaskReaders())
{
    // FMaskNames keeps table order for FFormatList, while FNativeByName maps each shown name,
    // case-folded, back to its native mask.
    for (const TDateFormatEntry& entry : FDetector->Entries()) {
        const QString name = TranslateMask(entry.Mask);
        FMaskNames.Append(name, entry.Mask);
        FNativeByName.insert(name.toCaseFolded(), entry.Mask);
    }
    // The auto-detect choice always leads the list of formats offered to the user.
    FFormatList = QStringList{QString(AUTO_DETECT)} + FMaskNames.Names();
}

TDateFormatParser::~TDateFormatParser() = default;

void TDateFormatParser::PreprocessValue() {}

void TDateFormatParser::FinishValue() {}

QString TDateFormatParser::DetectFormat(const QString& value)
{
    const QString format = TranslateMask(DetectValueFormat(value));
    // An undetectable value falls back to the default mask in this parser's notation rather than
    // returning the detector's text.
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
    // MonthMasks and MeridianMasks are cleared before each detection, so nothing from an earlier
    // value carries over.
    ClearMemory();
    return FDetector->Detect(value);
}

QString TDateFormatParser::NativeMask(const QString& format) const
{
    // Lookup ignores case. A name not in the table is taken to be a native mask already and is
    // returned as it is.
    return FNativeByName.value(format.toCaseFolded(), format);
}

QString TDateFormatParser::PrepareValue(const QString& value, const QString& format)
{
    return PrepareValue(value, TDateReading{format, NativeMask(format)});
}

QString TDateFormatParser::PrepareValue(const QString& value, const TDateReading& reading)
{
    Value = value;
    // An empty value is returned unchanged, before any format or mask work.
    if (Value.isEmpty())
        return Value;
    Format = reading.Format;
    // With the per-record choice, each value is detected afresh, so one column can mix masks.
    if (Format.compare(DETECT_PER_RECORD, Qt::CaseInsensitive) == 0)
        Mask = FDetector->Detect(value);
    else
        Mask = reading.Mask;
    // PlainMask records whether the value is plain ISO text. The special and Excel branches below
    // clear it again, because they rewrite Value.
    PlainMask = ReadPlainIsoDate(Value.trimmed(), PlainIso);
    CheckValue();

    if (FSpecialMasks.contains(Mask)) {
        PreprocessValue();
        PlainMask = {};
    } else if (IsExcelMask(Mask)) {
        // Excel masks hold serial numbers, which are turned into text using the locale's decimal
        // separator before FinishValue runs.
        Value = ExcelNumberToText(Value, FLocale.DecimalSeparator());
        PlainMask = {};
    }
    FinishValue();
    return Value;
}

const QRegularExpression* TDateFormatParser::MaskExpression(const QString& nativeMask) const
{
    const auto reader = FMaskReaders.constFind(nativeMask);
    return reader == FMaskReaders.constEnd() ? nullptr : &reader->Expression;
}

QDateTime TDateFormatParser::ToDateTime(const QString& value, const QString& nativeMask) const
{
    const auto reader = FMaskReaders.constFind(nativeMask);
    // An unknown mask gives an empty match that has no hit, so it raises the same error as text
    // that does not fit.
    const QRegularExpressionMatch match =
        reader == FMaskReaders.constEnd() ? QRegularExpressionMatch() : reader->Expression.match(value);
    if (!match.hasMatch())
        throw EConvertError(QStringLiteral("'%1' does not fit the date format %2").arg(value, TranslateMask(nativeMask)));

    // Defaults fill whatever the mask lacks: a time-only mask such as "hh24:mi:ss" lands on 1
    // January 1900.
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, msec = 0;
    // -1 means no century group has been read, so a two-digit year is placed in the 2000s: "24"
    // reads as 2024.
    int century = -1;
    bool hourSeen = false, minuteSeen = false;
    for (size_t i = 0; i < reader->Components.size(); ++i) {
        const TComponent component = reader->Components[i];
        if (component == TComponent::Other)
            continue;
        // Component i reads capture group i + 1, since group 0 is the whole match. This relies on
        // Components listing every capture group in order.
        const QString text = match.captured(static_cast<int>(i + 1)).trimmed();
        switch (component) {
        case TComponent::Year4:
            year = ReadInt(text);
            break;
        case TComponent::Century:
            century = ReadInt(text);
            break;
        case TComponent::Year2:
            // With a century read first, "19" and "85" give 1985.
            year = century < 0 ? ReadInt(QLatin1String("20") + text) : century * 100 + ReadInt(text);
            break;
        case TComponent::MonthNumber:
            month = ReadInt(text);
            break;
        case TComponent::MonthWord:
            month = LeadingNumber(FTranslator->MonthNumber(text));
            break;
        case TComponent::Day:
            day = ReadInt(text);
            break;
        // Later hours and minutes belong to a time-zone offset.
        case TComponent::Hour:
            if (!hourSeen)
                hour = ReadInt(text);
            hourSeen = true;
            break;
        case TComponent::Minute:
            if (!minuteSeen)
                minute = ReadInt(text);
            minuteSeen = true;
            break;
        case TComponent::Second:
            second = ReadInt(text);
            break;
        case TComponent::Fraction:
            // Only milliseconds are kept: "1234567" reads as 123, and "5" is padded to "500".
            msec = ReadInt(text.left(3).leftJustified(3, QLatin1Char('0')));
            break;
        case TComponent::Other:
            break;
        }
    }
    // PM anywhere in the upper-cased text moves hours 0 to 11 forward by twelve, so "3:05 PM"
    // reads as 15:05.
    if (value.toUpper().contains(QLatin1String("PM")) && hour < 12)
        hour += 12;

    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError::DateEncode();
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        throw EConvertError::TimeEncode();
    // The result is built in UTC, so no local zone shifts the time that was read.
    return QDateTime(date, time, Qt::UTC);
}

QString TDateFormatParser::DetectColumnMask(const TSampleRows& rows, int columnIndex, const QString& column)
{
    // Only the first row's width is checked. row.value returns an empty string for a shorter row,
    // and that value is skipped below.
    if (rows.empty() || columnIndex >= rows.front().size())
        return QStringLiteral("CANNOT DETECT");
    QStringList values;
    for (const QStringList& row : rows) {
        const QString value = row.value(columnIndex);
        if (!value.isEmpty())
            values.append(value);
    }
    return values.isEmpty() ? QStringLiteral("CANNOT DETECT") : SharedMask(values, column);
}

QString TDateFormatParser::DetectColumnFormat(const TSampleRows& rows, int columnIndex, const QString& column)
{
    QString result = DefaultFormat();
    if (rows.empty() || columnIndex >= rows.front().size())
        return result;
    QStringList values;
    for (const QStringList& row : rows) {
        const QString value = row.value(columnIndex);
        // Unlike in DetectColumnMask, N/A in any letter case is also left out of the sample.
        if (!value.isEmpty() && value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) != 0)
            values.append(value);
    }
    if (!values.isEmpty())
        result = SharedMask(values, column);
    if (result.compare(CANNOT_DETECT, Qt::CaseInsensitive) == 0)
        return DefaultFormat();
    if (result != DefaultFormat())
        return TranslateMask(result);
    return result;
}

bool TDateFormatParser::FitsEveryValue(const QStringList& values, const QString& mask) const
{
    return std::all_of(values.begin(), values.end(), [&](const QString& value) {
        // A value fits only if FittingText gives non-empty text and ToDateTime reads that text
        // without EConvertError. Any other exception still propagates.
        const QString text = FittingText(value.trimmed(), mask);
        if (text.isEmpty())
            return false;
        try {
            ToDateTime(text, mask);
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    });
}

void TDateFormatParser::LogColumnChoice(const QString& text)
{
    // The same sample is read for several purposes; one line says it.
    if (FLoggedChoices.contains(text))
        return;
    FLoggedChoices.insert(text);
    TLog::Global().Info(text);
    // The run log of an unattended run.
    TLog::GetLogger(QStringLiteral("cmdline")).Info(text);
}

QString TDateFormatParser::SharedMask(const QStringList& values, const QString& column)
{
    // Detecting the last value also clears the month and meridian memory, as DetectValueFormat
    // does for every value.
    const QString last = DetectValueFormat(values.last());
    // Only date notations are compared; numbers and texts keep the last
    // value's answer.
    if (last == CANNOT_DETECT || IsExcelMask(last) || FitsEveryValue(values, last))
        return last;
    const QString name = column.isEmpty() ? QStringLiteral("a sampled column") : column;
    // Entries are tried in table order, with Excel masks excluded, so the earliest mask that fits
    // every value is chosen.
    for (const TDateFormatEntry& entry : FDetector->Entries()) {
        if (!IsExcelMask(entry.Mask) && FitsEveryValue(values, entry.Mask)) {
            LogColumnChoice(QStringLiteral("The sampled values of %1 do not all fit the date format %2 of its last "
                                           "value; the date format %3 fits them all and is used.")
                                .arg(name, TranslateMask(last), TranslateMask(entry.Mask)));
            return entry.Mask;
        }
    }
    LogColumnChoice(QStringLiteral("The sampled values of %1 fit no single date format; the date format %2 of its "
                                   "last value is used, and values that do not fit it are checked one by one.")
                        .arg(name, TranslateMask(last)));
    return last;
}

}  // namespace quillmar
