#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace quillmar {

// Encoding names as sessions and readers store them.
inline const QString ENCODING_UTF8 = QStringLiteral("UTF-8");
inline const QString ENCODING_UNICODE = QStringLiteral("Unicode");
inline const QString ENCODING_UNICODE_BIG_ENDIAN = QStringLiteral("Unicode Big Endian");
inline const QString ENCODING_ANSI = QStringLiteral("Ansi");
inline const QString ENCODING_AUTO_DETECT = QStringLiteral("Auto Detect");

// The byte-order marks that name an encoding.
inline const QByteArray BOM_UTF8 = QByteArrayLiteral("\xEF\xBB\xBF");
inline const QByteArray BOM_UTF16_LE = QByteArrayLiteral("\xFF\xFE");
inline const QByteArray BOM_UTF16_BE = QByteArrayLiteral("\xFE\xFF");

// The byte-order mark the bytes start with (EF BB BF, FF FE or FE FF), else
// empty. Fewer than 2 bytes never hold one.
QByteArray BomOf(QByteArrayView leadingBytes);

// The byte-order mark at the start of the file; empty for a file that is
// missing or has none.
QByteArray ReadBom(const QString& fileName);

// "UTF-8", "Unicode" or "Unicode Big Endian" for those marks; "Ansi" for
// none.
QString EncodingNameFromBom(const QByteArray& bom);

// "Unicode Big Endian" for at least 4 bytes whose bytes 0 and 2 are zero,
// "Unicode" for zero bytes 1 and 3, else empty: text that starts with two
// ASCII characters (as JSON does) in UTF-16 without a byte-order mark.
QString Utf16NameWithoutBom(QByteArrayView leadingBytes);

// The encoding of text starting with these bytes: the name of its
// byte-order mark; without one UTF-16 when Utf16NameWithoutBom says so,
// else "Ansi".
QString EncodingNameOfText(QByteArrayView leadingBytes);

// The name from the byte-order mark; without one, Utf16NameWithoutBom, and
// anything else (a missing file too) is "UTF-8".
QString DetectEncoding(const QString& fileName);

bool IsUtf16Encoding(const QString& encodingName);

// A stateful decoder that can tell whether it still holds the start of a
// character cut off by the end of the bytes decoded so far.
class TTextDecoder : public QStringDecoder {
public:
    using QStringDecoder::QStringDecoder;

    bool HasPendingBytes() const { return state.remainingChars > 0; }
};

// A stateful decoder for the encoding name: "UTF-8", "Unicode",
// "Unicode Big Endian"; "Ansi" and every other name decode in the system's
// 8-bit code page. Invalid bytes become replacement characters, and a
// byte-order mark at the start stays as U+FEFF. Being stateful, it carries
// a character cut by a block end over to the next call.
TTextDecoder MakeDecoder(const QString& encodingName);

// Decodes the bytes with the encoding EncodingNameOfText names (a
// byte-order mark itself dropped).
QString DecodeWithBom(QByteArrayView bytes);

}  // namespace quillmar
