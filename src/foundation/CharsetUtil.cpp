#include "foundation/CharsetUtil.h"

#include <QFile>

namespace quillmar {

namespace {

QByteArray ReadLeadingBytes(const QString& fileName, qint64 count)
{
    QFile file(fileName);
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

QString DetectEncoding(const QString& fileName)
{
    const QByteArray head = ReadLeadingBytes(fileName, 4);
    const QByteArray bom = BomOf(head);
    if (!bom.isEmpty())
        return EncodingNameFromBom(bom);
    if (head.size() >= 4) {
        if (head[0] == 0 && head[2] == 0)
            return ENCODING_UNICODE_BIG_ENDIAN;
        if (head[1] == 0 && head[3] == 0)
            return ENCODING_UNICODE;
    }
    return ENCODING_UTF8;
}

bool IsUtf16Encoding(const QString& encodingName)
{
    return encodingName == ENCODING_UNICODE || encodingName == ENCODING_UNICODE_BIG_ENDIAN;
}

TTextDecoder MakeDecoder(const QString& encodingName)
{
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
    TTextDecoder decoder = MakeDecoder(EncodingNameFromBom(bom));
    return decoder.decode(bytes.sliced(bom.size()));
}

}  // namespace quillmar
