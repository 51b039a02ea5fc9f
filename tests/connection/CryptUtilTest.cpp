/*
 * Checks the password cipher against fixed known values: the key text derived from the pass
 * phrase, the hex stored form of protected passwords, and round trips over all Latin-1 characters
 * and beyond. It also checks the error messages for malformed input. The last test writes a pass
 * phrase into the config file and then removes it. Every other expected stored form therefore
 * relies on that file being absent.
 */
#include "connection/CryptUtil.h"
#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Expected values computed independently: the key text with Python's
// hashlib over the pass phrase's first five UTF-16LE bytes, the ciphers
// with `openssl enc -des-ecb -nopad -K 4330373235303835` (the ASCII bytes
// of "C0725085") over the zero-padded Latin-1 bytes.
struct KnownValue {
    const char* plain;
    // Sixteen hex digits for each eight-byte block: eight characters fill one block and nine need
    // two. That is why the 12345678 and 123456789 forms share their first sixteen digits.
    const char* stored;
};

const KnownValue KnownValues[] = {
    {"tiger", "7e79a2e8a15a5b09"},
    {"12345678", "1fb17cbbe8474308"},
    {"123456789", "1fb17cbbe8474308b41ec6e28c1a609c"},
    {"Passw\xc3\xb6rt", "18ead3f5fda53977"},
};

}  // namespace

TEST(CryptUtilTest, KeyTextIsTheMd5OfThePhrasesFirstUtf16Bytes)
{
    EXPECT_EQ(PassPhraseKeyText(S("80613")), S("C09A9E270DC782BFAB000C2081C62459"));
}

TEST(CryptUtilTest, ProtectPasswordGivesTheKnownStoredForms)
{
    for (const KnownValue& known : KnownValues) {
        EXPECT_EQ(ProtectPassword(S(known.plain)), S(known.stored)) << known.plain;
        EXPECT_EQ(UnprotectPassword(S(known.stored)), S(known.plain)) << known.plain;
    }
    // An arbitrary key text, padded with zeros to eight characters.
    EXPECT_EQ(EncryptText(S("hello"), S("secret")), S("1b9f4d775d98315d"));
}

TEST(CryptUtilTest, EveryLatin1PasswordSurvivesTheRoundTrip)
{
    QString all;
    // Code 0 is left out, because a trailing NUL character is refused, as the malformed-input test
    // shows.
    for (int code = 1; code <= 255; ++code)
        all += QChar(code);
    EXPECT_EQ(UnprotectPassword(ProtectPassword(all)), all);
    EXPECT_EQ(ProtectPassword(all).size(), 2 * 256);  // 255 characters pad to 256 bytes
}

TEST(CryptUtilTest, TheGeneralCipherKeepsTheLowByteOfEachCharacter)
{
    const QString euro = S("\xe2\x82\xac");  // U+20AC keeps 0xAC
    // Decryption gives back only the low byte, so the euro sign comes back as a different, single
    // Latin-1 character.
    EXPECT_EQ(DecryptText(EncryptText(euro, S("key")), S("key")), QString(QChar(0xAC)));
}

TEST(CryptUtilTest, PasswordsBeyondLatin1SurviveTheStoredForm)
{
    const char* const passwords[] = {
        "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c",  // Cyrillic
        "\xe5\xaf\x86\xe7\xa0\x81\xe5\xaf\x86",                  // CJK
        "key\xf0\x9f\x94\x91!",                                   // an emoji (a surrogate pair)
        "caf\xc3\xa9 \xe2\x82\xac" "5",                             // Latin-1 and the euro sign
    };
    for (const char* password : passwords) {
        const QString stored = ProtectPassword(S(password));
        EXPECT_EQ(UnprotectPassword(stored), S(password)) << password;
        // Even beyond Latin-1, the stored form uses only lower-case hex digits.
        for (const QChar c : stored)
            EXPECT_TRUE(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))) << password;
    }
}

TEST(CryptUtilTest, UpperCaseHexDigitsAreAccepted)
{
    EXPECT_EQ(UnprotectPassword(S("7ED6211D24FCA406")), S("tiger"));
}

TEST(CryptUtilTest, MalformedInputRaisesTheKnownMessages)
{
    // A non-hex digit in the last place is refused.
    EXPECT_EQ(test::MessageOf([] { UnprotectPassword(S("7et11380iub8f3dd")); }), S("Error: not a Hex String"));
    // Seventeen characters, one more than a whole block, are refused with the same message.
    EXPECT_EQ(test::MessageOf([] { UnprotectPassword(S("7eh06160xbl9t7u7l")); }), S("Error: not a Hex String"));
    // A NUL character at the end of the plain text is refused before encryption.
    EXPECT_EQ(test::MessageOf([] { ProtectPassword(S("abc") + QChar(0)); }), S("Error: the last char is NULL char."));
}

TEST(CryptUtilTest, ThePassPhraseIsASettingOfConfigIni)
{
    // With no config file, the built-in pass phrase is used.
    EXPECT_EQ(PasswordPassPhrase(), S("80613"));
    QFile config(TConfig::ConfigFilePath());
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Security]\r\nPasswordPassPhrase=other\r\n");
    config.close();
    EXPECT_EQ(PasswordPassPhrase(), S("other"));
    // A different phrase changes the stored form, but the round trip still works.
    EXPECT_NE(ProtectPassword(S("tiger")), S("7e79a2e8a15a5b09"));
    EXPECT_EQ(UnprotectPassword(ProtectPassword(S("tiger"))), S("tiger"));
    config.remove();
    // Removing the file brings back the default phrase and its known stored form.
    EXPECT_EQ(ProtectPassword(S("tiger")), S("7e79a2e8a15a5b09"));
}
