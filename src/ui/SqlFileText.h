#pragma once

#include <QString>

namespace quillmar::ui {

// The SQL file's text. Raises quillmar::Exception naming the file when it
// holds zero bytes (a binary file, not text) or cannot be read.
QString ReadSqlFile(const QString& fileName);

// Writes the editor's text to the file; raises when it cannot.
void WriteSqlFile(const QString& fileName, const QString& text);

}  // namespace quillmar::ui
