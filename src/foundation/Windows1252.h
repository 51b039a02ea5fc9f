#pragma once

#include <QByteArray>
#include <QString>

namespace quillmar {

// Windows-1252, the 8-bit encoding of files written on western Windows
// systems. Qt's own converters need ICU for it, so it is done here: it is
// Latin-1 apart from 27 characters in 0x80..0x9F.
QString DecodeWindows1252(const QByteArray& bytes);
// Characters the encoding cannot hold become '?'.
QByteArray EncodeWindows1252(const QString& text);

}  // namespace quillmar
