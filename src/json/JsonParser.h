#pragma once

#include "foundation/Exceptions.h"
#include "json/JsonValue.h"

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

// Parses the first complete JSON value of the text (whatever follows it is
// ignored) with the tolerances of the import files: comments, shell values
// such as ISODate(...), a trailing comma in arrays, the \' escape. Answers
// nullptr when the text holds no value (empty, blanks and comments only).
// The result keeps its own copies of names and values, not the text.
// Raises EdwsJSONParseError.
std::unique_ptr<TdwsJSONValue> ParseString(const QString& text);
std::unique_ptr<TdwsJSONValue> ParseString(QStringView text);

// Reads the whole file, decodes it by its byte-order mark (UTF-8 without
// one) and parses it; well-formed UTF-8 is parsed from the bytes. A missing file holds no value; any other failure to
// read raises EInOutError.
std::unique_ptr<TdwsJSONValue> ParseFile(const QString& fileName);

}  // namespace quillmar
