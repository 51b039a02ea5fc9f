#include "json/JsonRecordText.h"

#include "foundation/CharsetUtil.h"

#include <cstring>
#include <utility>

namespace quillmar {

void TJsonRecordText::SetBytes(QByteArrayView bytes, TFollowedBy followedBy)
{
    FFollowedBy = followedBy;
    // Resized, not assigned: the storage stays for the next record.
    FBytes.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(FBytes.data(), bytes.data(), static_cast<size_t>(bytes.size()));
    FHoldsBytes = true;
    FDecoded = false;
}

void TJsonRecordText::SetText(QString text)
{
    FText = std::move(text);
    FHoldsBytes = false;
}

void TJsonRecordText::Clear()
{
    FBytes.resize(0);
    FText.clear();
    FHoldsBytes = false;
}

const QString& TJsonRecordText::Text() const
{
    if (FHoldsBytes && !FDecoded) {
        // Decoded as a reader's block decoder would have decoded the bytes.
        TTextDecoder decoder = MakeDecoder(ENCODING_UTF8);
        FText.resize(decoder.requiredSpace(FBytes.size() + 1));
        QChar* end = decoder.appendToBuffer(FText.data(), FBytes);
        if (decoder.HasPendingBytes()) {
            switch (FFollowedBy) {
            case TFollowedBy::Text: {
                // Decoded again with what follows in the same call, as in a
                // block: a line feed stands for it, and is no part of the text.
                TTextDecoder again = MakeDecoder(ENCODING_UTF8);
                end = again.appendToBuffer(FText.data(), FBytes + '\n') - 1;
                break;
            }
            case TFollowedBy::FileEnd:
                *end++ = QChar::ReplacementCharacter;
                break;
            case TFollowedBy::Unread:
                break;
            }
        }
        FText.truncate(end - FText.constData());
        FDecoded = true;
    }
    return FText;
}

std::unique_ptr<TdwsJSONValue> TJsonRecordText::Parse(TTextAfterValue after) const
{
    if (std::unique_ptr<TdwsJSONValue> root; FHoldsBytes && ParseWellFormedUtf8(FBytes, after, root))
        return root;
    return ParseString(Text(), after);
}

void swap(TJsonRecordText& a, TJsonRecordText& b) noexcept
{
    a.FBytes.swap(b.FBytes);
    std::swap(a.FHoldsBytes, b.FHoldsBytes);
    std::swap(a.FFollowedBy, b.FFollowedBy);
    a.FText.swap(b.FText);
    std::swap(a.FDecoded, b.FDecoded);
}

}  // namespace quillmar
