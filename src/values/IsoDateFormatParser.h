#pragma once

#include "values/DateFormatParser.h"

namespace quillmar {

// The flavour of kinds that take dates as ISO 8601 text: the value is read
// under its mask here, in C++, and handed on as "YYYY-MM-DD HH:MM:SS" (with
// its fraction when it has one, up to microseconds), "YYYY-MM-DD" for a date
// alone or "HH:MM:SS" for a time alone. A value that does not fit its mask
// is read in its own notation; the base has already refused a value that
// fits none or names no real date or time. A format that names no mask
// ("Auto Detect", empty) detects the mask of each value.
class TIsoDateFormatParser : public TDateFormatParser {
public:
    void FinishValue() override;

protected:
    TIsoDateFormatParser();

    // Whether a value's zone offset is written after the time ("+01:00");
    // otherwise the moment is turned into UTC and written without one.
    virtual bool KeepsZoneOffset() const = 0;
    // The general way for a trimmed value: its mask, detected when the
    // format names none, read through the mask's pattern. A value that fits
    // no pattern stays as it is.
    void FinishThroughPatterns(QString text);

private:
    QString IsoText(const QString& value, const QString& mask) const;

    const bool FMeridianFitsPlainDates;
};

}  // namespace quillmar
