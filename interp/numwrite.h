// Writing integers as decimal text without the formatter: every arithmetic
// result of a loop is written this way. Eight digits are worked out at once
// in the bytes of one word, and a shorter number is cut from those.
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

// The eight digits of v (below 10^8, leading zeros too) as the bytes of one
// word, the first digit in the lowest byte, each byte the digit's value: the
// two halves of four digits side by side, each split into two pairs, each
// pair into its two digits, by multiplications that stand for the divisions.
[[gnu::always_inline]] inline uint64_t oxlinEightDigits(uint32_t v) {
    uint64_t high = v / 10000, low = v % 10000;
    uint64_t halves = high | (low << 32);
    // 10486 / 2^20 stands for 1/100 below 10^4, 103 / 2^10 for 1/10 below 100.
    uint64_t firsts = ((halves * 10486) >> 20) & ((0x7Full << 32) | 0x7F);
    uint64_t pairs = ((halves - 100 * firsts) << 16) + firsts;
    uint64_t tens = ((pairs * 103) >> 10) & ((0xFull << 48) | (0xFull << 32) | (0xFull << 16) | 0xF);
    return tens + ((pairs - 10 * tens) << 8);
}

// Writes v (below 10^8) as its eight digits, leading zeros too, at p.
[[gnu::always_inline]] inline void oxlinPutEightDigits(char* p, uint32_t v) {
    uint64_t word = oxlinEightDigits(v) | 0x3030303030303030ull;
    if constexpr (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) word = __builtin_bswap64(word);
    memcpy(p, &word, 8);
}

// Writes v (below 10^8) so that its digits end just before end, in the eight
// bytes before it (leading zeros there); answers where the digits begin.
[[gnu::always_inline]] inline char* oxlinPutUpToEight(char* end, uint32_t v) {
    if (v < 100) {
        if (v < 10) {
            end[-1] = (char)('0' + v);
            return end - 1;
        }
        memcpy(end - 2, oxlin_digit_pairs + v * 2, 2);
        return end - 2;
    }
    uint64_t digits = oxlinEightDigits(v);
    // The zero bytes below the first digit that is not 0 are leading zeros.
    int zeros = __builtin_ctzll(digits) / 8;
    uint64_t word = digits | 0x3030303030303030ull;
    if constexpr (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) word = __builtin_bswap64(word);
    memcpy(end - 8, &word, 8);
    return end - 8 + zeros;
}

// Writes v (below 10^4) so that its digits end just before end, in the four
// bytes before it; answers where the digits begin.
[[gnu::always_inline]] inline char* oxlinPutUpToFour(char* end, uint32_t v) {
    char* p = end;
    if (v >= 100) {
        p -= 2;
        memcpy(p, oxlin_digit_pairs + (v % 100) * 2, 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        memcpy(p, oxlin_digit_pairs + v * 2, 2);
    } else {
        *--p = (char)('0' + v);
    }
    return p;
}

// Writes the digits of u (after a "-" when negative) so that they end just
// before end; answers where the text begins. end - OXLIN_DECIMAL_ROOM must be
// inside the caller's buffer, which is written only before end.
[[gnu::always_inline]] inline char* oxlinDecimalText(char* end, uint64_t u, bool negative) {
    char* p;
    if (u < 100000000) {
        p = oxlinPutUpToEight(end, (uint32_t)u);
    } else if (u < 10000000000000000ull) {
        uint64_t high = u / 100000000;
        oxlinPutEightDigits(end - 8, (uint32_t)(u - high * 100000000));
        p = oxlinPutUpToEight(end - 8, (uint32_t)high);
    } else {
        uint64_t high = u / 10000000000000000ull;  // at most 1844
        uint64_t rest = u - high * 10000000000000000ull;
        uint64_t middle = rest / 100000000;
        oxlinPutEightDigits(end - 8, (uint32_t)(rest - middle * 100000000));
        oxlinPutEightDigits(end - 16, (uint32_t)middle);
        p = oxlinPutUpToFour(end - 16, (uint32_t)high);
    }
    if (negative) *--p = '-';
    return p;
}

// The same for a signed value.
[[gnu::always_inline]] inline char* oxlinSignedText(char* end, int64_t v) {
    return v < 0 ? oxlinDecimalText(end, 0u - (uint64_t)v, true) : oxlinDecimalText(end, (uint64_t)v, false);
}
