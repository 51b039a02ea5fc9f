#pragma once

#include <QString>

namespace quillmar {

// Flags and protected passwords as the logon stores keep them.

// Registry flags are "1" and "0"; anything that is not a non-zero integer,
// a missing value included, reads false.
bool ReadRegistryFlag(const QString& key, const QString& valueName);
void WriteRegistryFlag(const QString& key, const QString& valueName, bool flag);

// The stored form of a password: empty stays empty, anything else is
// protected.
QString StoredPassword(const QString& plainText);
// The plain password of a stored value; only protected values are
// unprotected, and an empty one stays empty.
QString PlainPassword(const QString& storedText, bool isProtected);

}  // namespace quillmar
