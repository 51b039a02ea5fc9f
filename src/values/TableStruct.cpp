/*
 * Derives a field type per column, date formats and a list of numeric columns from sample rows,
 * using a date format parser chosen by database kind. SetColumnNames must come before sampling,
 * since the sampling methods walk the names by position and read the value at the same index in
 * each row. CheckColumn raises when the first row is too short for that index. SampleFieldTypes
 * ranks long text first, then date masks, then 32-bit integers, then other numbers, with text as
 * the default. ResolveAutoDetectFormats replaces entries still set to AUTO_DETECT with detected
 * formats.
 */
#include "values/TableStruct.h"

#include "foundation/Exceptions.h"
#include "values/DateFormatParserFactory.h"
#include "values/DatePatterns.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace quillmar {

namespace {

// Values this long only fit a large text column.
constexpr int MEMO_LENGTH = 256;

Exception MissingColumn(const QString& step, const QString& name, int index, const TSampleRows& rows)
{
    // With index 5 and a three-column first row, this reads "FieldIndex: 5 >  Source Column Count:
    // 3 - 1"; it is only built when rows is not empty.
    return Exception(QStringLiteral("TTableStruct.%1, FieldName: %2 FieldIndex: %3 >  Source Column Count: %4 - 1")
                         .arg(step, name)
                         .arg(index)
                         .arg(rows.front().size()));
}

void CheckColumn(const QString& step, const QString& name, int index, const TSampleRows& rows)
{
    // An empty sample never raises, and only the first row's width is checked; shorter later rows
    // give empty strings through QStringList::value.
    if (!rows.empty() && index >= rows.front().size())
        throw MissingColumn(step, name, index, rows);
}

// Sampled values that say something: not empty and not "N/A".
QStringList UsableValues(const TSampleRows& rows, int index)
{
    QStringList values;
    for (const QStringList& row : rows) {
        const QString value = row.value(index);
        // The comparison ignores case, so "n/a" is skipped too.
        if (!value.isEmpty() && value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) != 0)
            values.append(value);
    }
    return values;
}

bool AllAndSome(const QStringList& values, const std::function<bool(const QString&)>& test)
{
    // An empty list gives false, so a column with no usable values stays text.
    return !values.isEmpty() && std::all_of(values.begin(), values.end(), test);
}

// Small whole numbers read as "Excel Date" and six-digit ones as "yymmdd" or
// "yyyymm"; such columns stay numeric.
bool IsDateMask(const QString& mask)
{
    return mask.compare(QLatin1String("CANNOT DETECT"), Qt::CaseInsensitive) != 0
           && !mask.contains(QLatin1String("EXCEL"), Qt::CaseInsensitive) && mask != QLatin1String("yyyymm")
           && mask != QLatin1String("yymmdd");
}

bool IsInt32(const QString& text)
{
    bool ok = false;
    // toInt accepts only the 32-bit range: "2147483648" fails here but passes IsInt64.
    text.toInt(&ok);
    return ok;
}

bool IsInt64(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// A number as the system writes it; a full stop is read too, since JSON
// always writes its numbers that way.
bool IsSystemNumber(const QString& text, QChar decimalSeparator)
{
    QString plain = text;
    // With a comma as separator, "3,5" becomes "3.5". A text already using a full stop is read as
    // it is. "1.234,5" becomes "1.234.5" and fails.
    if (!decimalSeparator.isNull() && decimalSeparator != QLatin1Char('.'))
        plain.replace(decimalSeparator, QLatin1Char('.'));
    QLocale c = QLocale::c();
    // RejectGroupSeparator makes "1,234" fail, instead of being read as one thousand two hundred
    // thirty-four.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    c.toDouble(plain, &ok);
    return ok;
}

bool IsPlainDecimal(const QString& text)
{
    // This accepts surrounding whitespace, a sign, an exponent, ".5" and "5.", but only a full
    // stop, whatever the locale.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return decimal.match(text).hasMatch();
}

}  // namespace

TTableStruct::TTableStruct()
    : FParser(std::make_unique<TDateFormatParser>())
{
}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetDbKind(const QString& kind)
{
    // Creating a parser drops what the old one remembered, so an unchanged kind returns early.
    if (kind == FDBType)
        return;
    FDBType = kind;
    FParser = CreateDateFormatParser(kind);
}

void TTableStruct::Clear()
{
    FColumnNames.clear();
    FFieldTypes.clear();
    FDateFormats.Clear();
    FNumericColumns.clear();
    Schema.clear();
    TableName.clear();
    // Restores the same default as the member initializer; FDBType and FParser are left as they
    // are.
    LoadType = QStringLiteral("Replace");
}

TFieldType TTableStruct::FieldType(const QString& name) const
{
    // Keys are case-folded, so "Amount" and "AMOUNT" share one entry; an unknown name reads as
    // ftString.
    return FFieldTypes.value(name.toCaseFolded(), TFieldType::ftString);
}

void TTableStruct::SetFieldType(const QString& name, TFieldType type)
{
    FFieldTypes.insert(name.toCaseFolded(), type);
}

bool TTableStruct::IsDateTimeColumn(const QString& name) const
{
    return IsDateTimeType(FieldType(name));
}

QStringList TTableStruct::FieldTypeList() const
{
    QStringList lines;
    for (const QString& name : FColumnNames)
        lines.append(name + QLatin1Char('=') + FieldTypeName(FieldType(name)));
    return lines;
}

int TTableStruct::SourceIndexOf(const QString& name) const
{
    // This is an exact, case-sensitive lookup, and gives -1 for a name that is not found.
    return static_cast<int>(FColumnNames.indexOf(name));
}

void TTableStruct::SampleFieldTypes(const TSampleRows& rows)
{
    FFieldTypes.clear();
    for (const QString& name : FColumnNames)
        SetFieldType(name, TFieldType::ftString);
    if (rows.empty())
        return;

    const QChar separator = FParser->Locale().DecimalSeparator();
    for (int index = 0; index < FColumnNames.size(); ++index) {
        const QString& name = FColumnNames[index];
        CheckColumn(QStringLiteral("ReadSourceSampleForFieldTypes"), name, index, rows);

        // The length test sees every raw value, "N/A" and empty ones included; a single value of
        // 256 characters makes the column a memo even if its mask is a date.
        const bool hasLongValue = std::any_of(rows.begin(), rows.end(), [index](const QStringList& row) {
            return row.value(index).size() >= MEMO_LENGTH;
        });
        const QString mask = FParser->DetectColumnMask(rows, index, name);
        const QStringList values = UsableValues(rows, index);
        // The order of the tests decides ties: a column of "20240305" values with a date mask
        // becomes a date, not an integer.
        if (hasLongValue)
            SetFieldType(name, TFieldType::ftMemo);
        else if (IsDateMask(mask))
            SetFieldType(name, FParser->TranslateMask(mask).contains(QLatin1String("ff")) ? TFieldType::ftTimeStamp
                                                                                         : TFieldType::ftDateTime);
        else if (AllAndSome(values, IsInt32))
            SetFieldType(name, TFieldType::ftInteger);
        else if (AllAndSome(values, [separator](const QString& v) { return IsSystemNumber(v, separator) || IsInt64(v); }))
            SetFieldType(name, TFieldType::ftFloat);
    }
}

void TTableStruct::SampleDateFormats(const TSampleRows& rows)
{
    // Only the numeric list is cleared; date formats already set for other names stay, and
    // SetValue overwrites those of date columns.
    FNumericColumns.clear();
    for (int index = 0; index < FColumnNames.size(); ++index) {
        const QString& name = FColumnNames[index];
        CheckColumn(QStringLiteral("ReadSourceSampleForToFile"), name, index, rows);
        const QString mask = FParser->DetectColumnMask(rows, index, name);
        if (IsDateMask(mask))
            FDateFormats.SetValue(name, FParser->TranslateMask(mask));
        else if (AllAndSome(UsableValues(rows, index), IsPlainDecimal))
            FNumericColumns.append(name);
    }
}

bool TTableStruct::HasAutoDetectFormats() const
{
    return std::any_of(FDateFormats.begin(), FDateFormats.end(), [](const TNameValueList::Entry& entry) {
        // AUTO_DETECT is matched ignoring case, as in ResolveAutoDetectFormats.
        return entry.second.compare(AUTO_DETECT, Qt::CaseInsensitive) == 0;
    });
}

void TTableStruct::ResolveAutoDetectFormats(const TSampleRows& rows)
{
    for (int i = 0; i < FDateFormats.Count(); ++i) {
        const QString name = FDateFormats.At(i).first;
        const QString format = FDateFormats.At(i).second;
        if (format.compare(AUTO_DETECT, Qt::CaseInsensitive) != 0)
            continue;
        // Unlike the sampling methods, which use positions, this goes through SourceIndexOf, so a
        // derived table's own column mapping applies.
        const int index = SourceIndexOf(name);
        CheckColumn(QStringLiteral("ReadSourceSample"), name, index, rows);
        FDateFormats.SetValue(name, FParser->DetectColumnFormat(rows, index, name));
    }
}

}  // namespace quillmar
