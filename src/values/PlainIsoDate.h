#pragma once

#include <QLatin1String>
#include <QString>

namespace quillmar {

// Reads the plain ISO 8601 forms most sources write, "yyyy-mm-dd",
// "yyyy-mm-dd hh:mi:ss" and "yyyy-mm-ddThh:mi:ss" (two-digit parts, one
// space or an upper-case T, years 1000-9999, a real calendar date, hours
// 0-23), without patterns. For such a text the detection table names the
// returned mask (no earlier entry matches these forms) and `iso` receives
// the text an ISO parser binds for it. Any other text gives an empty mask
// and leaves `iso` alone: it goes the way of detection and patterns.
QLatin1String ReadPlainIsoDate(const QString& text, QString& iso);

}  // namespace quillmar
