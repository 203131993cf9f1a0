// Copying bytes between buffers that do not overlap, on the interpreter's
// busiest roads (words, results, values). A short copy is done inline with a
// few word-sized moves instead of a call. A long one goes in steps of vector
// moves (256 bytes of 32-byte moves where the processor has them, else 64
// bytes of 16-byte ones): the C library copies large blocks with a string
// instruction that steps one byte at a time, which costs as many
// instructions as bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The long road of oxlinCopyBytes, from 1024 bytes on (copybytes.cpp).
void oxlinCopyLong(char* dst, const char* src, size_t n);

// Copies n bytes, 0 to 16: two moves each of the widest size that fits,
// which may overlap in the middle and so cover every length between sizes.
[[gnu::always_inline]] inline void oxlinCopyShort(char* dst, const char* src, size_t n) {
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
}

inline void oxlinCopyBytes(char* dst, const char* src, size_t n) {
    if (n <= 16) {
        oxlinCopyShort(dst, src, n);
        return;
    }
    if (n >= 1024) {
        oxlinCopyLong(dst, src, n);
        return;
    }
    memcpy(dst, src, n);
}

// The same for buffers that may overlap (a text moved within its own buffer).
inline void oxlinMoveBytes(char* dst, const char* src, size_t n) {
    uintptr_t d = (uintptr_t)dst, s = (uintptr_t)src;
    if (d + n <= s || s + n <= d) oxlinCopyBytes(dst, src, n);
    else memmove(dst, src, n);
}
