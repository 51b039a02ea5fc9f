#pragma once

#include <QString>

namespace quillmar {

// Tells the layout of a JSON file from its first lines. Each question opens
// the file, reads from its start and releases it before answering.
class TJsonFormatDetector {
public:
    // Blank and comment lines aside, the first line is one complete object
    // and another line follows. A single such line is a whole document, not
    // this layout; an empty or comment-only file answers true.
    bool IsOneLineFormat(const QString& fileName) const;
    // Blank and comment lines aside, the file starts with an unindented
    // "{", and within the first hundred lines an unindented closing line is
    // followed by another "{".
    bool IsMultipleLineFormat(const QString& fileName) const;

    static constexpr int MultipleLineSampleLines = 100;
};

}  // namespace quillmar
