/*
 * Converts flags and passwords between their in-memory form and the form the logon stores keep:
 * flags as "1"/"0" strings, and passwords protected through CryptUtil unless they are empty.
 */
#include "connection/StoredValues.h"

#include "connection/CryptUtil.h"
#include "foundation/UserRegistry.h"

namespace quillmar {

bool ReadRegistryFlag(const QString& key, const QString& valueName)
{
    // Trimmed first, so " 1" reads true; text that is not an integer, and a missing value, convert
    // to 0, which is false.
    return ReadRegistryString(key, valueName).trimmed().toInt() != 0;
}

void WriteRegistryFlag(const QString& key, const QString& valueName, bool flag)
{
    WriteRegistryString(key, valueName, flag ? QStringLiteral("1") : QStringLiteral("0"));
}

QString StoredPassword(const QString& plainText)
{
    return plainText.isEmpty() ? QString() : ProtectPassword(plainText);
}

QString PlainPassword(const QString& storedText, bool isProtected)
{
    return (isProtected && !storedText.isEmpty()) ? UnprotectPassword(storedText) : storedText;
}

}  // namespace quillmar
