#pragma once

#include <QChar>
#include <QString>

namespace quillmar {

// The notations a number can arrive in. The order is fixed: the ordinals are
// logged and stored.
enum class TNumberNotation {
    nfUndefined, nfNethedland, nfBoolean, nfHex, nfDollar, nfNumberInt, nfNumberLong, nfNormal
};

// The notation's own name ("nfHex"), as the statement builder logs it.
QString NumberNotationName(TNumberNotation notation);

// Classifies a number text by notation and rewrites it as plain decimal text.
class TNumberFormatParser {
public:
    // Takes the decimal separator of the system locale in force.
    TNumberFormatParser();
    explicit TNumberFormatParser(QChar decimalSeparator);

    TNumberNotation DetectNotation(const QString& text) const;
    // Target "DB" gives the text for the database session's own number
    // parsing (the system's decimal separator); any other target gives a
    // full stop as the decimal mark.
    QString ConvertNumber(const QString& text, TNumberNotation notation, const QString& target) const;

    QChar DecimalSeparator() const { return FDecimalSeparator; }

private:
    QChar FDecimalSeparator;
};

}  // namespace quillmar
