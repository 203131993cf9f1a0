// Writing integers as decimal text without the formatter: every arithmetic
// result of a loop is written this way.
//
// A number of k digits (k at most 8) is multiplied by a fixed-point
// reciprocal of the power of ten that leaves its first one or two digits
// above the point; each further pair comes above it as the fraction is
// multiplied by 100. 2^56 ahead of the point keeps the fraction exact enough
// for eight digits. A longer number is cut in parts of eight digits first.
#pragma once
#include <cstdint>
#include <cstring>

// Room for any 64-bit integer's text with its sign.
constexpr int OXLIN_DECIMAL_ROOM = 21;

// The two digits of each number below 100, in order.
inline constexpr char oxlin_digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 2^56 / 10^j, rounded up, for j = 2, 4 and 6.
inline constexpr uint64_t oxlin_decimal_scale_2 = 720575940379280ull;
inline constexpr uint64_t oxlin_decimal_scale_4 = 7205759403793ull;
inline constexpr uint64_t oxlin_decimal_scale_6 = 72057594038ull;

// The digits of v (below 10^8).
[[gnu::always_inline]] inline int oxlinDigitCount(uint32_t v) {
    if (v < 10000) return v < 100 ? (v < 10 ? 1 : 2) : (v < 1000 ? 3 : 4);
    return v < 1000000 ? (v < 100000 ? 5 : 6) : (v < 10000000 ? 7 : 8);
}

// The pair above the point of the fixed-point fraction t, written at p.
[[gnu::always_inline]] inline void oxlinPutPairOf(char* p, uint64_t t) {
    memcpy(p, oxlin_digit_pairs + (t >> 56) * 2, 2);
}
// The fraction of t, moved two digits on: the next pair comes above the point.
[[gnu::always_inline]] inline uint64_t oxlinNextPair(uint64_t t) { return (t & ((1ull << 56) - 1)) * 100; }

// Writes the k digits (k from 1 to 8) of v (below 10^k) at p.
[[gnu::always_inline]] inline void oxlinPutDigits(char* p, uint32_t v, int k) {
    // The first one or two digits above the point, the rest in pairs after.
    uint64_t t = (uint64_t)v * (k <= 4 ? oxlin_decimal_scale_2 : k <= 6 ? oxlin_decimal_scale_4 : oxlin_decimal_scale_6);
    switch (k) {
    case 1: *p = (char)('0' + v); return;
    case 2: memcpy(p, oxlin_digit_pairs + v * 2, 2); return;
    case 3:
        *p = (char)('0' + (t >> 56));
        oxlinPutPairOf(p + 1, oxlinNextPair(t));
        return;
    case 4:
        oxlinPutPairOf(p, t);
        oxlinPutPairOf(p + 2, oxlinNextPair(t));
        return;
    case 5:
    case 7:
        *p++ = (char)('0' + (t >> 56));
        break;
    default:
        oxlinPutPairOf(p, t);
        p += 2;
        break;
    }
    // Five to eight digits: two or three pairs more.
    t = oxlinNextPair(t);
    oxlinPutPairOf(p, t);
    t = oxlinNextPair(t);
    oxlinPutPairOf(p + 2, t);
    if (k >= 7) oxlinPutPairOf(p + 4, oxlinNextPair(t));
}

// Writes the digits of u (after a "-" when negative) so that they end just
// before end; answers where the text begins. end - OXLIN_DECIMAL_ROOM must be
// inside the caller's buffer, which is written only before end.
[[gnu::always_inline]] inline char* oxlinDecimalText(char* end, uint64_t u, bool negative) {
    char* p;
    if (u < 100000000) {
        int k = oxlinDigitCount((uint32_t)u);
        p = end - k;
        oxlinPutDigits(p, (uint32_t)u, k);
    } else if (u < 10000000000000000ull) {
        uint64_t high = u / 100000000;
        int k = oxlinDigitCount((uint32_t)high);
        p = end - 8 - k;
        oxlinPutDigits(p, (uint32_t)high, k);
        oxlinPutDigits(end - 8, (uint32_t)(u - high * 100000000), 8);
    } else {
        uint64_t high = u / 10000000000000000ull;  // at most 1844
        uint64_t rest = u - high * 10000000000000000ull;
        uint64_t middle = rest / 100000000;
        int k = oxlinDigitCount((uint32_t)high);
        p = end - 16 - k;
        oxlinPutDigits(p, (uint32_t)high, k);
        oxlinPutDigits(end - 16, (uint32_t)middle, 8);
        oxlinPutDigits(end - 8, (uint32_t)(rest - middle * 100000000), 8);
    }
    if (negative) *--p = '-';
    return p;
}

// The same for a signed value.
[[gnu::always_inline]] inline char* oxlinSignedText(char* end, int64_t v) {
    return v < 0 ? oxlinDecimalText(end, 0u - (uint64_t)v, true) : oxlinDecimalText(end, (uint64_t)v, false);
}
