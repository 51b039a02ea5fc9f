#pragma once

#include <QHash>
#include <QString>

namespace quillmar {

class TDateFormatParser;

// Columns whose date format names no notation ("Auto Detect" not resolved
// from a sample, or empty) take the notation of their first value that has
// one, and keep it for the run. Their values are then read in one notation:
// a later value with day and month the other way round is refused by the
// parser's check instead of being read by itself, which would mix 01/02 read
// as 2 January with 31/12 read as 31 December in one column.
class TFirstValueDateFormats {
public:
    void Clear() { FFormats.clear(); }

    // The format to read the value of the column under: `format` itself when
    // it names a notation (or asks to detect each record), else the
    // notation taken from the column's first value with one (logged).
    QString FormatFor(TDateFormatParser& parser, const QString& column, const QString& format, const QString& value);

private:
    QHash<QString, QString> FFormats;  // column -> translated mask
};

}  // namespace quillmar
