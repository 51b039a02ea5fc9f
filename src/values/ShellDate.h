#pragma once

#include <QString>

namespace quillmar {

// The text inside a shell date ISODate("..."), any letter case; a value of
// another form comes back unchanged.
QString UnwrapIsoDate(const QString& value);

}  // namespace quillmar
