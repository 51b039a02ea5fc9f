#pragma once

#include <QString>

namespace quillmar {

// Whether two paths name one file: compared as absolute, cleaned paths, and
// through links when both exist. Empty paths name no file.
bool IsSameFile(const QString& first, const QString& second);

// Raises "Log File can not set to Source Data File." when the log file is
// the source file: the log would be appended to the data being read. A
// non-empty `detail` follows the message after a blank.
void CheckLogFileIsNotSource(const QString& sourceFile, const QString& logFile, const QString& detail = QString());

}  // namespace quillmar
