/*
 * Protects stored passwords with DES in ECB mode over 8-byte blocks. The key comes from the pass
 * phrase in the config file's Security section, or the built-in default. ProtectPassword stores
 * one byte per character, pads with zero bytes, encrypts, and writes lower-case hex;
 * UnprotectPassword reverses each step and drops trailing zero bytes. Non-Latin-1 passwords travel
 * as UTF-8 bytes behind a marker character.
 */
#include "connection/CryptUtil.h"

#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>

// DES through EVP needs OpenSSL's legacy provider module at run time; the
// block function needs nothing beyond libcrypto itself.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace quillmar {

namespace {

constexpr int BlockSize = 8;

QByteArray Md5(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest fails when the loaded OpenSSL offers no MD5, and that is reported as an exception
    // rather than a wrong key.
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &length, EVP_md5(), nullptr) != 1)
        throw Exception(QStringLiteral("MD5 is not available in this OpenSSL library."));
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

// Low 8 bits of each character, padded with zero bytes to a multiple of
// `multiple` (at least `minimum` bytes).
QByteArray LowBytes(const QString& text, int minimum, int multiple)
{
    QByteArray bytes;
    bytes.reserve(text.size() + multiple);
    for (const QChar c : text)
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    // With minimum 0 and multiple 8, "abc" becomes 8 bytes and "" stays empty. With minimum 8 and
    // multiple 1, a 32-character key text stays 32 bytes.
    while (bytes.size() < minimum || bytes.size() % multiple != 0)
        bytes.append('\0');
    return bytes;
}

DES_key_schedule KeySchedule(const QString& keyText)
{
    DES_cblock key;
    // Only the first 8 bytes become the DES key. For a 32-digit key text, that is its first 8 hex
    // characters.
    std::memcpy(key, LowBytes(keyText, BlockSize, 1).constData(), BlockSize);
    DES_key_schedule schedule;
    // Parity bits are ignored, as the stored form has always done.
    DES_set_key_unchecked(&key, &schedule);
    return schedule;
}

QByteArray CipherBlocks(const QByteArray& input, const QString& keyText, int direction)
{
    DES_key_schedule schedule = KeySchedule(keyText);
    // The output is cut down to whole blocks: a 13-byte input gives 8 output bytes, and its last 5
    // bytes are ignored.
    QByteArray output(input.size() - input.size() % BlockSize, '\0');
    for (qsizetype at = 0; at + BlockSize <= input.size(); at += BlockSize) {
        DES_cblock in;
        DES_cblock out;
        std::memcpy(in, input.constData() + at, BlockSize);
        DES_ecb_encrypt(&in, &out, &schedule, direction);
        std::memcpy(output.data() + at, out, BlockSize);
    }
    return output;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    // Any character that is not a hex digit raises, so a corrupted stored password fails instead
    // of decrypting to garbage.
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    throw Exception(QStringLiteral("Error: not a Hex String"));
}

}  // namespace

QString PasswordPassPhrase()
{
    const QString configFile = TConfig::ConfigFileLocation();  // reading creates no folder
    const QString fallback = QString::fromLatin1(DefaultPasswordPassPhrase);
    // A missing config file, or an empty PasswordPassPhrase value, both fall back to the built-in
    // phrase.
    if (!QFileInfo::exists(configFile))
        return fallback;
    const QString phrase = TMyIniFile(configFile).ReadString(QStringLiteral("Security"),
                                                             QStringLiteral("PasswordPassPhrase"), fallback);
    return phrase.isEmpty() ? fallback : phrase;
}

QString PassPhraseKeyText(const QString& passPhrase)
{
    QByteArray utf16;
    for (const QChar c : passPhrase) {
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
        utf16.append(static_cast<char>(c.unicode() >> 8));
    }
    // The result is always 32 upper-case hex digits of an MD5 digest, whatever the phrase's
    // length.
    return QString::fromLatin1(Md5(utf16.left(passPhrase.size())).toHex().toUpper());
}

QString EncryptText(const QString& text, const QString& keyText)
{
    // A trailing NUL is refused because DecryptText strips trailing NULs as padding, so the
    // character would be lost.
    if (!text.isEmpty() && text.back() == QChar(0))
        throw Exception(QStringLiteral("Error: the last char is NULL char."));
    const QByteArray cipher = CipherBlocks(LowBytes(text, 0, BlockSize), keyText, DES_ENCRYPT);
    // Each 8-byte block becomes 16 hex digits, so "abc" encrypts to 16 digits and "" to an empty
    // string.
    return QString::fromLatin1(cipher.toHex());
}

QString DecryptText(const QString& hexText, const QString& keyText)
{
    QByteArray bytes;
    bytes.reserve(hexText.size() / 2);
    for (qsizetype at = 0; at + 1 < hexText.size(); at += 2)
        bytes.append(static_cast<char>(HexDigit(hexText.at(at)) * 16 + HexDigit(hexText.at(at + 1))));
    // For "abc", only "ab" is decoded; "c" is checked and then dropped.
    if (hexText.size() % 2 != 0)
        HexDigit(hexText.back());  // an odd last digit is dropped, but must still be one
    QString plain = QString::fromLatin1(CipherBlocks(bytes, keyText, DES_DECRYPT));
    // The zero bytes added by LowBytes as padding are removed here.
    while (!plain.isEmpty() && plain.back() == QChar(0))
        plain.chop(1);
    return plain;
}

QString ProtectPassword(const QString& plainText)
{
    const bool latin1 = std::all_of(plainText.begin(), plainText.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    // The stored form keeps one byte per character: a password beyond
    // Latin-1 is stored as its UTF-8 bytes behind the marker.
    const QString text = latin1 ? plainText : QChar(Utf8PasswordMarker) + QString::fromLatin1(plainText.toUtf8());
    return EncryptText(text, PassPhraseKeyText(PasswordPassPhrase()));
}

QString UnprotectPassword(const QString& storedText)
{
    const QString text = DecryptText(storedText, PassPhraseKeyText(PasswordPassPhrase()));
    // The marker's character is dropped and the remaining bytes are decoded as UTF-8, reversing
    // ProtectPassword.
    if (text.startsWith(QChar(Utf8PasswordMarker)))
        return QString::fromUtf8(text.mid(1).toLatin1());
    return text;
}

}  // namespace quillmar
