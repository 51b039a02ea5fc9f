#pragma once

#include "access/FieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <variant>

namespace quillmar {

// One value going to or coming from a database: the field type it is bound
// or read as, and its content. A NULL keeps its type, so a driver can bind
// a typed NULL. Large text is a string with a text large-object type
// (ftMemo, ftWideMemo, ftOraClob); large binary content is bytes with
// ftBlob or ftOraBlob.
class TDbValue {
public:
    TDbValue() = default;

    static TDbValue Null(TFieldType type);
    static TDbValue FromString(const QString& text, TFieldType type = TFieldType::ftString);
    static TDbValue FromInteger(qint64 number, TFieldType type = TFieldType::ftLargeint);
    static TDbValue FromFloat(double number, TFieldType type = TFieldType::ftFloat);
    static TDbValue FromBoolean(bool flag);
    static TDbValue FromDateTime(const QDateTime& moment, TFieldType type = TFieldType::ftDateTime);
    static TDbValue FromBytes(const QByteArray& bytes, TFieldType type = TFieldType::ftBlob);

    TFieldType DataType() const { return FDataType; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(FData); }

    bool HoldsString() const { return std::holds_alternative<QString>(FData); }
    bool HoldsInteger() const { return std::holds_alternative<qint64>(FData); }
    bool HoldsFloat() const { return std::holds_alternative<double>(FData); }
    bool HoldsBoolean() const { return std::holds_alternative<bool>(FData); }
    bool HoldsDateTime() const { return std::holds_alternative<QDateTime>(FData); }
    bool HoldsBytes() const { return std::holds_alternative<QByteArray>(FData); }

    // Conversions between the kinds of content; a text that does not read
    // as the wanted kind raises EDatabaseError. NULL gives the empty value.
    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    bool operator==(const TDbValue&) const = default;

private:
    using Content = std::variant<std::monostate, QString, qint64, double, bool, QDateTime, QByteArray>;

    TDbValue(TFieldType type, Content data) : FDataType(type), FData(std::move(data)) {}

    TFieldType FDataType = TFieldType::ftUnknown;
    Content FData;
};

// The text form of date-time values the drivers exchange with servers that
// take dates as text: "yyyy-MM-dd hh:mm:ss", with milliseconds when present.
QString DateTimeToDbText(const QDateTime& moment);
// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss[.fff…]" (blank or "T" between),
// with an optional zone offset ("+01", "+01:00", "Z"); invalid when not such.
QDateTime DateTimeFromDbText(const QString& text);

}  // namespace quillmar
