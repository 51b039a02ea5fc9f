#pragma once

#include <QByteArray>
#include <QStringView>

namespace quillmar {

// Appends the text as UTF-8 to `bytes`, whose storage callers keep from
// value to value; as in QString::toUtf8, a surrogate without its pair
// becomes "?".
void AppendUtf8(QByteArray& bytes, QStringView text);

}  // namespace quillmar
