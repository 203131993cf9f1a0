// Writing integers as decimal text, two digits a step, without the
// formatter: every arithmetic result of a loop is written this way.
#pragma once
#include <cstdint>
#include <cstring>

// Room for any 64-bit integer's text with its sign.
constexpr int OXLIN_DECIMAL_ROOM = 21;

// Writes the digits of u (after a "-" when negative) so that they end just
// before end; answers where the text begins. end - OXLIN_DECIMAL_ROOM must be
// inside the caller's buffer.
[[gnu::always_inline]] inline char* oxlinDecimalText(char* end, uint64_t u, bool negative) {
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    // Four digits a step while the number is long: half the divisions.
    while (u >= 10000) {
        unsigned four = (unsigned)(u % 10000);
        u /= 10000;
        p -= 4;
        memcpy(p, pairs + (four / 100) * 2, 2);
        memcpy(p + 2, pairs + (four % 100) * 2, 2);
    }
    while (u >= 100) {
        unsigned k = (unsigned)(u % 100) * 2;
        u /= 100;
        p -= 2;
        memcpy(p, pairs + k, 2);
    }
    if (u >= 10) {
        p -= 2;
        memcpy(p, pairs + u * 2, 2);
    } else {
        *--p = (char)('0' + u);
    }
    if (negative) *--p = '-';
    return p;
}

// The same for a signed value.
[[gnu::always_inline]] inline char* oxlinSignedText(char* end, int64_t v) {
    return v < 0 ? oxlinDecimalText(end, 0u - (uint64_t)v, true) : oxlinDecimalText(end, (uint64_t)v, false);
}
