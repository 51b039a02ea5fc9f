#pragma once

#include "json/JsonParser.h"
#include "json/JsonValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace quillmar {

// The text of one record as a reader found it: UTF-8 bytes, parsed as they
// are, or decoded text. Bytes are decoded only when the text itself is
// asked for (messages that show a record), never just to be parsed. The
// storage is kept from record to record.
class TJsonRecordText {
public:
    // What follows the bytes in the file, which decides what a character
    // cut off at their end becomes in the text, as a decoder reading on
    // would make it: after a line break (or any other ASCII byte) one
    // replacement character for each of its bytes, at the file's end one
    // for the character; unread, nothing.
    enum class TFollowedBy { Text, FileEnd, Unread };

    // The bytes of a file that decodes as UTF-8; the text is what a UTF-8
    // decoder makes of them, bytes that are not well-formed UTF-8 becoming
    // replacement characters.
    void SetBytes(QByteArrayView bytes, TFollowedBy followedBy);
    void SetText(QString text);
    void Clear();

    bool IsEmpty() const { return FHoldsBytes ? FBytes.isEmpty() : FText.isEmpty(); }
    const QString& Text() const;
    // ParseString(Text(), after), with the same results and errors.
    std::unique_ptr<TdwsJSONValue> Parse(TTextAfterValue after) const;

    friend void swap(TJsonRecordText& a, TJsonRecordText& b) noexcept;

private:
    QByteArray FBytes;
    bool FHoldsBytes = false;
    TFollowedBy FFollowedBy = TFollowedBy::Text;
    // The text, or for bytes their decoding once asked for.
    mutable QString FText;
    mutable bool FDecoded = false;
};

}  // namespace quillmar
