/*
 * Entry points of the JSON parser for decoded text, for bytes known to be UTF-8, and for whole
 * files. ParseFile reads a file and tries the byte path through ParseUtf8File first. Only when
 * that answers false does it decode the bytes by their byte-order mark and parse the UTF-16 text
 * with ParseString. Each path parses once, through a TdwsJSONParser over a range of code units.
 */
#include "json/JsonParser.h"

#include "foundation/CharsetUtil.h"
#include "json/JsonParserState.h"

#include <QFile>
#include <QStringDecoder>

namespace quillmar {

std::unique_ptr<TdwsJSONValue> ParseString(const QString& text, TTextAfterValue after)
{
    return ParseString(QStringView(text), after);
}

std::unique_ptr<TdwsJSONValue> ParseString(QStringView text, TTextAfterValue after)
{
    // The view's UTF-16 units are parsed in place as the range [begin, begin + size).
    const char16_t* const begin = text.utf16();
    return TdwsJSONParser<char16_t>(begin, begin + text.size(), after).Parse();
}

bool ParseWellFormedUtf8(QByteArrayView bytes, TTextAfterValue after, std::unique_ptr<TdwsJSONValue>& root)
{
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // Validity is checked before parsing, because the char parser assumes valid UTF-8.
    if (!IsValidUtf8(begin, end))
        return false;
    try {
        root = TdwsJSONParser<char>(begin, end, after).Parse();
        return true;
    } catch (const EdwsJSONParseError&) {
        return false;
    }
}

namespace {

QString DecodeByByteOrderMark(const QByteArray& bytes)
{
    // A non-empty name means the first bytes show UTF-16 without a mark.
    const QString utf16 = Utf16NameWithoutBom(bytes);
    if (!utf16.isEmpty())
        return MakeDecoder(utf16).decode(bytes);
    // The UTF-8 mark is three bytes, dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    const auto decodeUtf16 = [&bytes](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
        // UTF-16 marks are two bytes, sliced off before decoding.
        return QString(decoder.decode(QByteArrayView(bytes).sliced(2)));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(QStringConverter::Utf16BE);
    return QString::fromUtf8(bytes);
}

// Parses UTF-8 bytes (after an optional byte-order mark) into root as
// ParseWellFormedUtf8 does; false for UTF-16 text.
bool ParseUtf8File(const QByteArray& bytes, TTextAfterValue after, std::unique_ptr<TdwsJSONValue>& root)
{
    // UTF-16 text, with or without a mark, answers false here and takes the decoding path.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || !Utf16NameWithoutBom(bytes).isEmpty())
        return false;
    QByteArrayView text(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    return ParseWellFormedUtf8(text, after, root);
}

}  // namespace

std::unique_ptr<TdwsJSONValue> ParseFile(const QString& fileName, TTextAfterValue after)
{
    QFile file(fileName);
    // A missing file answers nullptr, as text holding no value does.
    if (!file.exists())
        return nullptr;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    file.close();
    // Well-formed UTF-8 parses straight from the bytes: the tree holds
    // copies of its strings, so a decoded copy of the whole text (twice the
    // bytes) is never made.
    if (std::unique_ptr<TdwsJSONValue> root; ParseUtf8File(bytes, after, root))
        return root;
    // This is reached for UTF-16, for malformed UTF-8, and for UTF-8 that failed to parse, so its
    // error gives character positions.
    QString text = DecodeByByteOrderMark(bytes);
    // The raw bytes are released before parsing, so only the decoded text stays alive during the
    // parse.
    bytes = QByteArray();
    return ParseString(text, after);
}

}  // namespace quillmar
