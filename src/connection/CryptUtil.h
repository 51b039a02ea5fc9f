#pragma once

#include <QString>

namespace quillmar {

// Stored passwords (session files, the recent-databases list) are DES
// enciphered under a key derived from a pass phrase and kept as lower-case
// hexadecimal text. The pass phrase is the setting "PasswordPassPhrase" of
// the section "Security" in config.ini; its default is the phrase earlier
// versions had built in, so what they stored still reads back.
inline constexpr const char* DefaultPasswordPassPhrase = "80613";

// The pass phrase from config.ini in the data folder, else the default.
QString PasswordPassPhrase();

// The key text of a pass phrase: the MD5 digest, as 32 upper-case
// hexadecimal digits, of the first n bytes of the phrase's UTF-16LE text,
// n being the phrase's length in characters.
QString PassPhraseKeyText(const QString& passPhrase);

// Each character is reduced to its low 8 bits. Raises "Error: the last char
// is NULL char." for a text that ends with the character 0.
QString EncryptText(const QString& text, const QString& keyText);
// Raises "Error: not a Hex String" for a character that is not a
// hexadecimal digit; trailing characters 0 are removed.
QString DecryptText(const QString& hexText, const QString& keyText);

// A password of Latin-1 characters is enciphered as it stands, as earlier
// versions did. One with any character beyond Latin-1 (Cyrillic, CJK,
// emoji) is enciphered as the marker character 0 followed by its UTF-8
// bytes, one character per byte; no typed password starts with the
// character 0, so both forms read back unambiguously.
inline constexpr char16_t Utf8PasswordMarker = 0;

QString ProtectPassword(const QString& plainText);
QString UnprotectPassword(const QString& storedText);

}  // namespace quillmar
