#pragma once

#include "foundation/NameValueList.h"

#include <QString>

namespace quillmar {

// The environment variable that can hold the password of a command-line
// logon, so that it does not show in the process list.
inline constexpr const char* PasswordVariable = "QUILLMAR_PASSWORD";

// The password of a command-line logon that has no password= parameter:
// the first line (without its line ending) of the file named by
// password_file=, else the value of QUILLMAR_PASSWORD, else empty. Raises
// an error naming the file when it cannot be read.
QString PasswordFromFileOrEnvironment(const TNameValueList& params);

}  // namespace quillmar
