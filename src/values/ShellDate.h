#pragma once

#include <QString>

namespace quillmar {

// The text inside a shell date ISODate("..."), any letter case; a value of
// another form comes back unchanged.
QString UnwrapIsoDate(const QString& value);

// Whether a value is read as a shell date: its column's mask is the shell
// form, or the value itself is written in it whatever the column's mask.
bool ReadsAsShellDate(const QString& value, const QString& mask);

}  // namespace quillmar
