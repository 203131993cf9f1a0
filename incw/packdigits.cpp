// Packed digits: two characters per byte as 4-bit codes, the first in the
// high nibble. Codes 1-10 are "0"-"9", then "+", ",", "-", "." and blank, so
// no packed byte is 0 and a packed text ends with a NUL like any other.
#include <cstdlib>
#include <cstring>

#include "incw/numbers.h"

static const char codechars[] = "0123456789+,-. ";

static int codeof(char c) {
    const char* p = c ? strchr(codechars, c) : nullptr;
    return p ? (int)(p - codechars) + 1 : 0;
}

char* packdigits(const char* text, int32_t n) {
    if (!text || !*text) return nullptr;
    size_t take = strlen(text);
    if (n > 0 && (size_t)n < take) take = (size_t)n;
    uint8_t* buf = (uint8_t*)calloc(take / 2 + 2, 1);
    if (!buf) return nullptr;
    for (size_t i = 0; i < take; i++) {
        int code = codeof(text[i]);
        if (!code) break;
        if (i % 2 == 0) buf[i / 2] = (uint8_t)(code << 4);
        else buf[i / 2] |= (uint8_t)code;
    }
    return (char*)buf;
}

char* unpackdigits(const char* packed, int32_t n) {
    if (!packed) return nullptr;
    size_t bytes = strlen(packed);
    if (n > 0 && (size_t)n < bytes) bytes = (size_t)n;
    char* s = (char*)malloc(bytes * 2 + 1);
    if (!s) return nullptr;
    size_t len = 0;
    for (size_t i = 0; i < bytes; i++) {
        uint8_t b = (uint8_t)packed[i];
        int high = b >> 4, low = b & 15;
        if (high) s[len++] = codechars[high - 1];
        if (low) s[len++] = codechars[low - 1];
    }
    s[len] = 0;
    return s;
}
