#pragma once

#include <QString>

namespace quillmar {

// The address as logs and windows may show it: a password in its user
// part ("user:secret@host") becomes "***"; everything else stays as typed.
QString UrlWithoutPassword(const QString& url);

}  // namespace quillmar
