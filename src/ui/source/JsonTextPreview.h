#pragma once

#include <QString>

#include <atomic>

namespace quillmar::ui {

// The text shown for a JSON file on the source page: up to 100 lines;
// for a longer file its first 80 and last 20 lines around a "..." line; for
// a file of one or two long lines its first 100000 characters. Reads only
// the start and the end of the file, so a file of any size answers at
// once. A file whose first 4 MiB hold fewer than 101 lines is shown as its
// first 100000 characters: its lines are too long to show whole.
class TJsonTextPreview {
public:
    static constexpr int ShownLines = 100;
    static constexpr int HeadLines = 80;
    static constexpr int TailLines = 20;
    static constexpr qsizetype ShownCharacters = 100000;
    static constexpr qint64 SampledBytes = 4194304;  // 4 MiB

    // The line that stands for what is left out, with its blank lines.
    static QString Gap() { return QStringLiteral("\n\n...\n\n\n"); }

    // Raises EInOutError when the file cannot be read. Answers an empty
    // text when cancel is set before it is done.
    static QString ForFile(const QString& fileName, const std::atomic<bool>& cancel);
};

}  // namespace quillmar::ui
