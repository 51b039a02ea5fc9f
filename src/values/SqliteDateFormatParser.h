#pragma once

#include "values/IsoDateFormatParser.h"

namespace quillmar {

// SQLite has no date type: dates are stored as ISO 8601 text, which its date
// functions read and which sorts in time order. Moments with a zone offset
// are stored in UTC.
class TSqliteDateFormatParser : public TIsoDateFormatParser {
protected:
    bool KeepsZoneOffset() const override { return false; }
};

}  // namespace quillmar
