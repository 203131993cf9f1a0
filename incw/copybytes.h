// Copying bytes between buffers that do not overlap, on the interpreter's
// busiest roads (words, results, values). A short copy is done inline with a
// few word-sized moves instead of a call. A long one goes in 64-byte steps of
// vector moves: the C library copies large blocks with a string instruction
// that steps one byte at a time, which costs as many instructions as bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline void oxlinCopyBytes(char* dst, const char* src, size_t n) {
    if (n <= 16) {
        // Two moves that may overlap cover every length between their sizes.
        if (n >= 8) {
            uint64_t a, b;
            memcpy(&a, src, 8);
            memcpy(&b, src + n - 8, 8);
            memcpy(dst, &a, 8);
            memcpy(dst + n - 8, &b, 8);
        } else if (n >= 4) {
            uint32_t a, b;
            memcpy(&a, src, 4);
            memcpy(&b, src + n - 4, 4);
            memcpy(dst, &a, 4);
            memcpy(dst + n - 4, &b, 4);
        } else if (n > 0) {
            dst[0] = src[0];
            dst[n / 2] = src[n / 2];
            dst[n - 1] = src[n - 1];
        }
        return;
    }
#if defined(__SSE2__)
    if (n >= 1024) {
        size_t i = 0;
        for (; i + 64 <= n; i += 64) {
            __m128i a = _mm_loadu_si128((const __m128i*)(src + i));
            __m128i b = _mm_loadu_si128((const __m128i*)(src + i + 16));
            __m128i c = _mm_loadu_si128((const __m128i*)(src + i + 32));
            __m128i d = _mm_loadu_si128((const __m128i*)(src + i + 48));
            _mm_storeu_si128((__m128i*)(dst + i), a);
            _mm_storeu_si128((__m128i*)(dst + i + 16), b);
            _mm_storeu_si128((__m128i*)(dst + i + 32), c);
            _mm_storeu_si128((__m128i*)(dst + i + 48), d);
        }
        if (i < n) memcpy(dst + i, src + i, n - i);
        return;
    }
#endif
    memcpy(dst, src, n);
}

// The same for buffers that may overlap (a text moved within its own buffer).
inline void oxlinMoveBytes(char* dst, const char* src, size_t n) {
    uintptr_t d = (uintptr_t)dst, s = (uintptr_t)src;
    if (d + n <= s || s + n <= d) oxlinCopyBytes(dst, src, n);
    else memmove(dst, src, n);
}
