#pragma once

#include "values/NumberFormatParser.h"

#include <QString>

#include <optional>

namespace quillmar {

// Reads the numbers of one column into plain decimal text. A number written
// the way JSON writes numbers ("1.5", "-2", "1E3") is taken exactly as
// written: a JSON number token always arrives in that form, whatever the
// column's other values look like. Every other text is read in the column's
// notation (decimal comma, boolean words, hexadecimal, ...), which the first
// such text decides; a later text that does not fit that notation is
// refused, so that no value is silently read another way.
class TColumnNumberReader {
public:
    explicit TColumnNumberReader(const TNumberFormatParser& parser);

    // Target as for TNumberFormatParser::ConvertNumber. Raises EConvertError
    // for a text that does not fit the column's notation.
    QString Read(const QString& text, const QString& target);

    // nfUndefined until the first number written as text is read.
    TNumberNotation Notation() const { return FNotation; }

    // The form of a JSON number: optional minus, no leading zeros, optional
    // fraction and exponent.
    static bool IsJsonNumber(const QString& text);
    // A JSON number that is a whole number ("1E3", "2.50e1", "7.0") written
    // as plain integer digits ("1000", "25", "7"); nothing for a JSON number
    // with a fraction, or one too long to be any column's integer.
    static std::optional<QString> WholeNumberText(const QString& jsonNumber);

private:
    const TNumberFormatParser* FParser;
    TNumberNotation FNotation = TNumberNotation::nfUndefined;
    // The text that decided the notation, named when a later text is refused.
    QString FFirstText;
};

}  // namespace quillmar
