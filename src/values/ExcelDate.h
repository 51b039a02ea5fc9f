#pragma once

#include <QChar>
#include <QString>

namespace quillmar {

// A spreadsheet day number (days since 1899-12-30, the fraction being the
// time of day) written as text the database reads under a plain mask:
// "hh:nn:ss" below 1, "yyyy-mm-dd" for a text without a full stop, else
// "yyyy-mm-dd hh:nn:ss". A text that is no number counts as 0.
QString ExcelNumberToText(const QString& value, QChar decimalSeparator);

}  // namespace quillmar
