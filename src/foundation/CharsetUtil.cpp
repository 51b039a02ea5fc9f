/*
 * Names and decodes text encodings from a file's first bytes. BomOf matches the three byte-order
 * marks, and Utf16NameWithoutBom guesses UTF-16 without a mark from zero bytes. EncodingNameOfText
 * and DetectEncoding combine the two and differ only in the fallback, "Ansi" versus "UTF-8".
 * MakeDecoder turns a name into a decoder, which DecodeWithBom applies after cutting off the mark.
 */
#include "foundation/CharsetUtil.h"

#include <QFile>

namespace quillmar {

namespace {

QByteArray ReadLeadingBytes(const QString& fileName, qint64 count)
{
    QFile file(fileName);
    // A missing or unreadable file yields no bytes, which every caller treats as having no
    // byte-order mark.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(count);
}

}  // namespace

QByteArray BomOf(QByteArrayView leadingBytes)
{
    for (const QByteArray* bom : {&BOM_UTF8, &BOM_UTF16_LE, &BOM_UTF16_BE}) {
        if (leadingBytes.startsWith(*bom))
            return *bom;
    }
    return {};
}

QByteArray ReadBom(const QString& fileName)
{
    // Three bytes cover the longest mark, and the two-byte marks are found within them too.
    return BomOf(ReadLeadingBytes(fileName, BOM_UTF8.size()));
}

QString EncodingNameFromBom(const QByteArray& bom)
{
    if (bom == BOM_UTF8)
        return ENCODING_UTF8;
    if (bom == BOM_UTF16_LE)
        return ENCODING_UNICODE;
    if (bom == BOM_UTF16_BE)
        return ENCODING_UNICODE_BIG_ENDIAN;
    return ENCODING_ANSI;
}

QString Utf16NameWithoutBom(QByteArrayView leadingBytes)
{
    if (leadingBytes.size() >= 4) {
        // Example: "{\"" in big-endian UTF-16 is 00 7B 00 22, so bytes 0 and 2 are zero; in
        // little-endian it is 7B 00 22 00.
        if (leadingBytes[0] == 0 && leadingBytes[2] == 0)
            return ENCODING_UNICODE_BIG_ENDIAN;
        if (leadingBytes[1] == 0 && leadingBytes[3] == 0)
            return ENCODING_UNICODE;
    }
    return {};
}

QString EncodingNameOfText(QByteArrayView leadingBytes)
{
    const QByteArray bom = BomOf(leadingBytes);
    if (!bom.isEmpty())
        return EncodingNameFromBom(bom);
    const QString utf16 = Utf16NameWithoutBom(leadingBytes);
    return utf16.isEmpty() ? ENCODING_ANSI : utf16;
}

QString DetectEncoding(const QString& fileName)
{
    const QByteArray head = ReadLeadingBytes(fileName, 4);
    const QByteArray bom = BomOf(head);
    if (!bom.isEmpty())
        return EncodingNameFromBom(bom);
    const QString utf16 = Utf16NameWithoutBom(head);
    return utf16.isEmpty() ? ENCODING_UTF8 : utf16;
}

bool IsUtf16Encoding(const QString& encodingName)
{
    return encodingName == ENCODING_UNICODE || encodingName == ENCODING_UNICODE_BIG_ENDIAN;
}

TTextDecoder MakeDecoder(const QString& encodingName)
{
    // Any name not matched below, "Ansi" included, falls through to the system code page.
    QStringConverter::Encoding encoding = QStringConverter::System;
    if (encodingName == ENCODING_UTF8)
        encoding = QStringConverter::Utf8;
    else if (encodingName == ENCODING_UNICODE)
        encoding = QStringConverter::Utf16LE;
    else if (encodingName == ENCODING_UNICODE_BIG_ENDIAN)
        encoding = QStringConverter::Utf16BE;
    return TTextDecoder(encoding, QStringConverter::Flag::ConvertInitialBom);
}

QString DecodeWithBom(QByteArrayView bytes)
{
    const QByteArray bom = BomOf(bytes);
    TTextDecoder decoder = MakeDecoder(EncodingNameOfText(bytes));
    // The mark is sliced off before decoding, so ConvertInitialBom never sees it here.
    return decoder.decode(bytes.sliced(bom.size()));
}

}  // namespace quillmar
