#pragma once

// Hot scanning loops of the parser.

#include <algorithm>
#include <string>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmar {

inline int CodeOf(char16_t c) { return c; }
inline int CodeOf(char c) { return static_cast<unsigned char>(c); }

// The first '"' or '\\' in [p, end), or end. Strings are most of a JSON
// text, so sixteen bytes are compared at a time where the CPU allows.
inline const char16_t* FindQuoteOrBackslash(const char16_t* p, const char16_t* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i backslash = _mm_set1_epi16(u'\\');
    while (end - p >= 8) {
        __m128i chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(chunk, quote), _mm_cmpeq_epi16(chunk, backslash));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return p + (__builtin_ctz(static_cast<unsigned>(mask)) / 2);
        p += 8;
    }
#endif
    while (p != end && *p != u'"' && *p != u'\\')
        ++p;
    return p;
}

inline const char* FindQuoteOrBackslash(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        __m128i chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p != end && *p != '"' && *p != '\\')
        ++p;
    return p;
}

// The line feeds in [p, end). Every parse counts them up to the end of its
// value, so this runs over every character of a record a second time.
inline std::size_t CountLineFeeds(const char16_t* p, const char16_t* end)
{
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    while (end - p >= 8) {
        // Eight 16-bit counters, added up before any can overflow.
        __m128i lanes = _mm_setzero_si128();
        const char16_t* const stop = p + 8 * std::min<std::ptrdiff_t>((end - p) / 8, 65535);
        for (; p != stop; p += 8) {
            __m128i chunk;
            std::memcpy(&chunk, p, sizeof chunk);
            lanes = _mm_sub_epi16(lanes, _mm_cmpeq_epi16(chunk, lineFeed));
        }
        std::uint16_t parts[8];
        std::memcpy(parts, &lanes, sizeof parts);
        for (const std::uint16_t part : parts)
            count += part;
    }
#endif
    return count + static_cast<std::size_t>(std::count(p, end, u'\n'));
}

inline std::size_t CountLineFeeds(const char* p, const char* end)
{
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        // Sixteen 8-bit counters, summed by _mm_sad_epu8 before any overflows.
        __m128i lanes = _mm_setzero_si128();
        const char* const stop = p + 16 * std::min<std::ptrdiff_t>((end - p) / 16, 255);
        for (; p != stop; p += 16) {
            __m128i chunk;
            std::memcpy(&chunk, p, sizeof chunk);
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        std::uint64_t parts[2];
        std::memcpy(parts, &sums, sizeof parts);
        count += parts[0] + parts[1];
    }
#endif
    return count + static_cast<std::size_t>(std::count(p, end, '\n'));
}

// Whether every unit of [p, end) is ASCII.
inline bool IsAscii(const char16_t* p, const char16_t* end)
{
    return std::all_of(p, end, [](char16_t c) { return c < 0x80; });
}

inline bool IsAscii(const char* p, const char* end)
{
    std::uint64_t bits = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        bits |= word;
    }
    for (; p != end; ++p)
        bits |= static_cast<unsigned char>(*p);
    return (bits & 0x8080808080808080ull) == 0;
}

// Writes [p, end) as UTF-16 to out and answers the units written: at most
// end - p. UTF-8 must be valid (see IsValidUtf8).
inline std::size_t DecodeTo(const char16_t* p, const char16_t* end, char16_t* out)
{
    std::copy(p, end, out);
    return static_cast<std::size_t>(end - p);
}

inline std::size_t DecodeTo(const char* p, const char* end, char16_t* out)
{
    char16_t* const start = out;
    while (p != end) {
        const unsigned char lead = static_cast<unsigned char>(*p);
        if (lead < 0x80) {
            *out++ = lead;
            ++p;
        } else if (lead < 0xE0) {
            *out++ = static_cast<char16_t>((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (lead < 0xF0) {
            *out++ = static_cast<char16_t>((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
        } else {
            const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
                                  char32_t(p[2] & 0x3F) << 6 | char32_t(p[3] & 0x3F);
            *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            p += 4;
        }
    }
    return static_cast<std::size_t>(out - start);
}

template <class TUnit>
void AppendDecoded(const TUnit* p, const TUnit* end, std::u16string& out)
{
    const std::size_t size = out.size();
    out.resize(size + static_cast<std::size_t>(end - p));
    out.resize(size + DecodeTo(p, end, out.data() + size));
}

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing past U+10FFFF.
inline bool IsValidUtf8(const char* p, const char* end)
{
    while (p != end) {
#if defined(__SSE2__)
        // ASCII, nearly all of a JSON text, sixteen bytes at a time.
        if (end - p >= 16) {
            __m128i chunk;
            std::memcpy(&chunk, p, sizeof chunk);
            if (_mm_movemask_epi8(chunk) == 0) {
                p += 16;
                continue;
            }
        }
#endif
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = static_cast<unsigned char>(*p);
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        const unsigned char second = static_cast<unsigned char>(p[1]);
        if (second < low || second > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

}  // namespace quillmar
