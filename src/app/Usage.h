#pragma once

#include <QString>

namespace quillmar {

// The short usage printed by --help: the name=value parameters and the
// exit codes of an unattended run.
QString UsageText();

}  // namespace quillmar
