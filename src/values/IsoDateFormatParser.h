#pragma once

#include "values/DateFormatParser.h"

#include <QHash>
#include <QRegularExpression>

namespace quillmar {

// The flavour of kinds that take dates as ISO 8601 text: the value is read
// under its mask here, in C++, and handed on as "YYYY-MM-DD HH:MM:SS" (with
// its fraction when it has one, up to microseconds), "YYYY-MM-DD" for a date
// alone or "HH:MM:SS" for a time alone. A value that does not fit its mask
// goes on unchanged for the database to reject. A format that names no mask
// ("Auto Detect", empty) detects the mask of each value.
class TIsoDateFormatParser : public TDateFormatParser {
public:
    void FinishValue() override;

protected:
    TIsoDateFormatParser();

    // Whether a value's zone offset is written after the time ("+01:00");
    // otherwise the moment is turned into UTC and written without one.
    virtual bool KeepsZoneOffset() const = 0;

private:
    QString IsoText(const QString& value, const QString& mask) const;

    QHash<QString, QRegularExpression> FPatterns;  // native mask -> pattern
};

}  // namespace quillmar
