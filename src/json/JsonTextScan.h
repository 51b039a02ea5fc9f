#pragma once

// Hot scanning loops of the parser.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmar {

// The first '"' or '\\' in [p, end), or end. Strings are most of a JSON
// text, so eight characters are compared at a time where the CPU allows.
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

}  // namespace quillmar
