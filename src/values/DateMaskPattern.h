#pragma once

#include <QString>

namespace quillmar {

// The anchored pattern that accepts the values written in a date mask such as
// "yyyy-mm-dd hh24:mi:ss", built token by token from the component patterns.
QString BuildMaskPattern(const QString& mask);

}  // namespace quillmar
