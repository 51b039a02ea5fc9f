#pragma once

#include <QFile>
#include <QString>

namespace quillmar {

// Opens file for writing (WriteOnly with Truncate, Append or NewOnly)
// without following a symbolic link at its name: a link there is refused,
// so that writing never reaches whatever the link points to. Answers why
// the file could not be opened, or an empty text when it is open.
QString OpenForWritingWithoutLink(QFile& file, QIODevice::OpenMode mode);

}  // namespace quillmar
