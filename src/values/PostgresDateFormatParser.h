#pragma once

#include "values/IsoDateFormatParser.h"

namespace quillmar {

// PostgreSQL reads ISO 8601 text as the column's own date, time or
// timestamp type; a zone offset stays with the value so that a timestamp
// with time zone keeps the right moment.
class TPostgresDateFormatParser : public TIsoDateFormatParser {
protected:
    bool KeepsZoneOffset() const override { return true; }
};

}  // namespace quillmar
