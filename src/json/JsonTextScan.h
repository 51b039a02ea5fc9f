#pragma once

// Hot scanning loops of the parser.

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

}  // namespace quillmar
