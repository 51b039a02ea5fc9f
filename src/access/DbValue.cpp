/*
 * Implements TDbValue and its date-time text form. The factories store the content in the variant
 * beside the field type given, and each As... conversion reads whichever kind is held, converting
 * between kinds and going through AsString as the last resort. Datetimes become text through
 * DateTimeToDbText and come back through DateTimeFromDbText, so a datetime held as text still
 * converts. Every failed conversion raises EDatabaseError through RaiseConversion.
 */
#include "access/DbValue.h"

#include "access/DbErrors.h"

#include <QLocale>
#include <QRegularExpression>

namespace quillmar {

namespace {

// The message names the text and the wanted kind, e.g. "'abc' is not a valid integer value";
// noreturn lets the As... functions end on this call without a return.
[[noreturn]] void RaiseConversion(const QString& text, const char* kind)
{
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(kind)));
}

}  // namespace

// The factories do not check the type against the content: Null keeps its type with monostate
// content, and FromString(text, ftMemo) still holds a string.
TDbValue TDbValue::Null(TFieldType type) { return TDbValue(type, std::monostate{}); }
TDbValue TDbValue::FromString(const QString& text, TFieldType type) { return TDbValue(type, text); }
TDbValue TDbValue::FromInteger(qint64 number, TFieldType type) { return TDbValue(type, number); }
TDbValue TDbValue::FromFloat(double number, TFieldType type) { return TDbValue(type, number); }
TDbValue TDbValue::FromBoolean(bool flag) { return TDbValue(TFieldType::ftBoolean, flag); }
TDbValue TDbValue::FromDateTime(const QDateTime& moment, TFieldType type) { return TDbValue(type, moment); }
TDbValue TDbValue::FromBytes(const QByteArray& bytes, TFieldType type) { return TDbValue(type, bytes); }

// NULL gives an empty QString; booleans give "True" or "False", which AsBoolean reads back after
// lowercasing.
QString TDbValue::AsString() const
{
    if (const auto* text = std::get_if<QString>(&FData))
        return *text;
    if (const auto* number = std::get_if<qint64>(&FData))
        return QString::number(*number);
    if (const auto* number = std::get_if<double>(&FData))
        // The shortest text that reads back as the same number: 89.9, not 89.900000000000006.
        return QString::number(*number, 'g', QLocale::FloatingPointShortest);
    if (const auto* flag = std::get_if<bool>(&FData))
        return *flag ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* moment = std::get_if<QDateTime>(&FData))
        return DateTimeToDbText(*moment);
    if (const auto* bytes = std::get_if<QByteArray>(&FData))
        return QString::fromUtf8(*bytes);
    return {};
}

// The cast truncates toward zero: 3.9 gives 3, -3.9 gives -3. Strings, datetimes and bytes go
// through their text, so " 42 " gives 42 after trimming and a datetime raises.
qint64 TDbValue::AsInteger() const
{
    if (const auto* number = std::get_if<qint64>(&FData))
        return *number;
    if (const auto* number = std::get_if<double>(&FData))
        return static_cast<qint64>(*number);
    if (const auto* flag = std::get_if<bool>(&FData))
        return *flag ? 1 : 0;
    if (IsNull())
        return 0;
    const QString text = AsString().trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        RaiseConversion(text, "integer");
    return number;
}

double TDbValue::AsFloat() const
{
    if (const auto* number = std::get_if<double>(&FData))
        return *number;
    if (const auto* number = std::get_if<qint64>(&FData))
        return static_cast<double>(*number);
    if (const auto* flag = std::get_if<bool>(&FData))
        return *flag ? 1 : 0;
    if (IsNull())
        return 0;
    const QString text = AsString().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        RaiseConversion(text, "floating point");
    return number;
}

bool TDbValue::AsBoolean() const
{
    if (const auto* flag = std::get_if<bool>(&FData))
        return *flag;
    // Numbers are compared as doubles, so 0 and 0.0 are false and any other value is true.
    if (HoldsInteger() || HoldsFloat())
        return AsFloat() != 0;
    if (IsNull())
        return false;
    // Only these ten words count, in any case and with blanks around them; any other text raises.
    const QString text = AsString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("t") || text == QLatin1String("1")
        || text == QLatin1String("yes") || text == QLatin1String("y"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("f") || text == QLatin1String("0")
        || text == QLatin1String("no") || text == QLatin1String("n"))
        return false;
    RaiseConversion(text, "boolean");
}

// Any other kind goes through AsString: the integer 5 gives "5", which the parser rejects, so it
// raises.
QDateTime TDbValue::AsDateTime() const
{
    if (const auto* moment = std::get_if<QDateTime>(&FData))
        return *moment;
    if (IsNull())
        return {};
    const QString text = AsString();
    const QDateTime moment = DateTimeFromDbText(text);
    if (!moment.isValid())
        RaiseConversion(text, "date-time");
    return moment;
}

QByteArray TDbValue::AsBytes() const
{
    if (const auto* bytes = std::get_if<QByteArray>(&FData))
        return *bytes;
    // Non-byte content is the UTF-8 of its text form; NULL gives empty bytes.
    return AsString().toUtf8();
}

QString DateTimeToDbText(const QDateTime& moment)
{
    // Milliseconds appear only when non-zero: 12:30:05.250 is written with ".250", 12:30:05.000
    // without a fraction. No zone or offset is written.
    const QString format = moment.time().msec() != 0 ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                                     : QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return moment.toString(format);
}

QDateTime DateTimeFromDbText(const QString& text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the fraction, 8 the zone. Missing time parts
    // are empty captures, which toInt reads as 0, so a date alone gives midnight.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?)"
        R"(\s*(Z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The fraction is padded and cut to three digits: "5" becomes "5000" then 500 ms; "123456"
    // gives 123 ms, dropping the rest without rounding.
    const int msec = (match.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), msec);
    // The pattern only checks digit counts, so month 13 or hour 25 are rejected here.
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = match.captured(8);
    // No zone gives a local-time value; "Z" gives UTC.
    if (zone.isEmpty())
        return QDateTime(date, time);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    // Without colons the hours are characters 1 to 2 and minutes 3 to 4: "+01" gives 3600 s,
    // "-05:30" becomes "-0530" and gives -(5*3600 + 30*60) = -19800 s.
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int seconds = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, seconds);
}

}  // namespace quillmar
