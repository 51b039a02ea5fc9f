#pragma once

#include "foundation/Exceptions.h"
#include "json/JsonValue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

namespace quillmar {

class EdwsJSONException : public Exception {
public:
    using Exception::Exception;
};

// A syntax error: "<reason>, at <position>".
class EdwsJSONParseError : public EdwsJSONException {
public:
    using EdwsJSONException::EdwsJSONException;
};

// What a parse does with text after the first complete value.
enum class TTextAfterValue {
    Ignored,
    // Only blanks, commas and comments ("//", "/* */", "#" lines) may
    // follow: a record or document followed by more data would otherwise
    // lose it.
    Refused,
};

// How a parse error names a character: its code below 32 (0 for the end of
// the text), itself below 128, else U+XXXX.
QString ParseErrorCharText(int c);

// The reason of the parse error raised for text after the value.
inline const QString TextAfterValueReason = QStringLiteral("Unexpected text after the end of the JSON value");

// Parses the first complete JSON value of the text with the tolerances of
// the import files: comments, shell values such as ISODate(...), a trailing
// comma in arrays, the \' escape. Answers nullptr when the text holds no
// value (empty, blanks and comments only). The result keeps its own copies
// of names and values, not the text. Raises EdwsJSONParseError.
std::unique_ptr<TdwsJSONValue> ParseString(const QString& text, TTextAfterValue after = TTextAfterValue::Ignored);
std::unique_ptr<TdwsJSONValue> ParseString(QStringView text, TTextAfterValue after = TTextAfterValue::Ignored);

// Parses well-formed UTF-8 (without a byte-order mark) into root and
// answers true, with the result ParseString gives for the decoded text.
// Answers false for bytes that are not well-formed UTF-8, and for text that
// does not parse: the decoded text is then parsed instead, so that the
// error names its position in characters.
bool ParseWellFormedUtf8(QByteArrayView bytes, TTextAfterValue after, std::unique_ptr<TdwsJSONValue>& root);

// Reads the whole file, decodes it by its byte-order mark (UTF-16 without
// one when its first bytes say so, UTF-8 otherwise) and parses it;
// well-formed UTF-8 is parsed from the bytes. A missing file holds no
// value; any other failure to read raises EInOutError.
std::unique_ptr<TdwsJSONValue> ParseFile(const QString& fileName, TTextAfterValue after = TTextAfterValue::Ignored);

}  // namespace quillmar
