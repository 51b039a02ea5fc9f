/*
 * Converts between Windows-1252 bytes and QString with one 32-entry table for bytes 0x80 to 0x9F;
 * every other byte is the code point of the same value. Decoding uses the table entry, or the byte
 * itself when the entry is zero. Encoding passes code points below 0x80 and from 0xA0 to 0xFF
 * straight through and searches the table for the rest. Undefined bytes decode to the C1 control
 * of the same value and encode back to that byte, so decoding then encoding gives back the
 * original bytes.
 */
#include "foundation/Windows1252.h"

#include <array>

namespace quillmar {

namespace {

// 0x80..0x9F; zero where the code page leaves the byte undefined (kept as
// the C1 control of the same value, as Windows does).
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    // Each byte gives exactly one character, so the text is sized once and written through a
    // pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const char16_t mapped = (code >= 0x80 && code <= 0x9F) ? HighControls[code - 0x80] : 0;
        *out++ = QChar(mapped ? mapped : code);
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        char encoded = '?';
        for (size_t i = 0; i < HighControls.size(); ++i) {
            // A zero entry matches only the C1 control of its own byte. Any other code point that
            // is not in the table becomes '?'.
            if (HighControls[i] == code || (HighControls[i] == 0 && code == 0x80 + i)) {
                encoded = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(encoded);
    }
    return bytes;
}

}  // namespace quillmar
