/*
 * Appends the UTF-8 encoding of UTF-16 text to a byte array, writing straight into space reserved
 * past the old end and then trimming to what was written. Each unpaired surrogate becomes '?'.
 */
#include "access/Utf8Text.h"

namespace quillmar {

void AppendUtf8(QByteArray& bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // Three bytes per UTF-16 unit is the worst case: a surrogate pair is two units but needs only
    // four bytes.
    bytes.resize(start + text.size() * 3);
    char* out = bytes.data() + start;
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit != end) {
        const char16_t c = *unit++;
        // Example: U+00E9 takes the two-byte branch: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9
        // & 0x3F) = 0xA9.
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && unit != end && QChar::isLowSurrogate(*unit)) {
            // U+1F600 gives F0 9F 98 80; a high surrogate at the end or before a non-low unit, and
            // any lone low surrogate, fall through to '?'.
            const char32_t code = QChar::surrogateToUcs4(c, *unit++);
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    // Cuts the spare reserved bytes, leaving exactly the old content plus the encoded text.
    bytes.truncate(out - bytes.constData());
}

}  // namespace quillmar
