#pragma once

#include <QString>

namespace quillmar {

// True when the line starts with "#" or "//", or starts with "/*" and ends
// with "*/". The caller trims the line first.
bool IsCommentLine(const QString& line);

// True when the trimmed first line of the file (encoding detected from its
// byte-order mark) starts with "[". Raises EInOutError when the file cannot
// be opened.
bool IsJsonArrayFile(const QString& fileName);

// The text of a file whose first parse failed, cleaned for a second attempt:
// an array wrapped as {[...]} or data(...) unwrapped, leading "#" lines
// dropped, anything before the first "{" of a non-array text dropped.
QString RepairJsonText(const QString& fileName);

}  // namespace quillmar
