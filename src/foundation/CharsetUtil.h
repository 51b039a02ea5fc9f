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

// The name from the byte-order mark; without one, a file of at least 4
// bytes with zero bytes 0 and 2 is "Unicode Big Endian", with zero bytes 1
// and 3 "Unicode"; anything else (a missing file too) is "UTF-8".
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

// Decodes the bytes with the encoding the byte-order mark names (the mark
// itself dropped), or in the system's 8-bit code page without one.
QString DecodeWithBom(QByteArrayView bytes);

}  // namespace quillmar
