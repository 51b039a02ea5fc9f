#include "json/JsonParser.h"

#include "json/JsonParserState.h"

#include <QFile>
#include <QStringDecoder>

namespace quillmar {

std::unique_ptr<TdwsJSONValue> ParseString(const QString& text)
{
    return TdwsJSONParser(text).Parse();
}

std::unique_ptr<TdwsJSONValue> ParseString(QStringView text)
{
    return ParseString(text.toString());
}

namespace {

QString DecodeByByteOrderMark(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    const auto decodeUtf16 = [&bytes](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(2)));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(QStringConverter::Utf16BE);
    return QString::fromUtf8(bytes);
}

}  // namespace

std::unique_ptr<TdwsJSONValue> ParseFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return nullptr;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QString text;
    {
        // The bytes go before the parse starts: a large document's text and
        // tree are memory enough without them.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
        text = DecodeByByteOrderMark(bytes);
    }
    file.close();
    return ParseString(text);
}

}  // namespace quillmar
