#pragma once

#include <QDateTime>
#include <QString>

namespace quillmar {

// Writes a moment under a date format model, letters in either case:
// YYYY, YY, MON, MM, DD, DY, HH (12-hour when AM or PM appears), NN, SS,
// FFn (n zeros), AM/PM, TZH, TZM; text in double or single quotes as it
// stands; every other character as itself. Month and day names are English,
// the language the database is asked to read them in.
QString FormatDateTime(const QString& format, const QDateTime& moment);

}  // namespace quillmar
