// The fixed-point writer: the value's integer part read straight from its
// bits, the fraction scaled by a power of ten in 128-bit integers and rounded
// from the bits it drops.
#include "incw/fixedtext.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kPow10[FIXED_TEXT_MAX_DIGITS + 1] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
};

// The two digits of each number below 100, in order.
struct DigitPairs {
    char text[200];  // "00" "01" ... "99"
    constexpr DigitPairs() : text{} {
        for (int i = 0; i < 100; i++) {
            text[2 * i] = (char)('0' + i / 10);
            text[2 * i + 1] = (char)('0' + i % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// Writes the decimal digits of v ending at end; answers where they begin.
char* fixed_digits_back(char* end, uint64_t v) {
    while (v >= 100) {
        end -= 2;
        memcpy(end, kDigitPairs.text + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        end -= 2;
        memcpy(end, kDigitPairs.text + 2 * v, 2);
    } else {
        *--end = (char)('0' + v);
    }
    return end;
}

// Writes v as exactly count digits (leading zeros) ending at end.
void fixed_digits_count(char* end, uint64_t v, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        memcpy(end, kDigitPairs.text + 2 * (v % 100), 2);
        v /= 100;
    }
    if (count) *--end = (char)('0' + v % 10);
}

}  // namespace

int fixedtext(char* buf, double value, int digits) {
    if (digits < 0 || digits > FIXED_TEXT_MAX_DIGITS) return -1;
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    bool negative = bits >> 63;
    int biased = (int)((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((1ull << 52) - 1);
    if (biased == 0x7ff) return -1;  // infinite or NaN
    int exponent;                    // value = mantissa * 2^exponent
    if (biased == 0) {
        exponent = -1074;
    } else {
        mantissa |= 1ull << 52;
        exponent = biased - 1075;
    }
    uint64_t whole;     // the integer part
    uint64_t fraction;  // the fraction digits, rounded
    if (exponent >= 0) {
        if (mantissa && exponent > 0) return -1;  // 2^53 or more
        whole = mantissa;
        fraction = 0;
    } else {
        int shift = -exponent;  // the fraction is rest / 2^shift
        uint64_t rest;
        if (shift < 64) {
            whole = mantissa >> shift;
            rest = mantissa & ((1ull << shift) - 1);
        } else {
            whole = 0;
            rest = mantissa;
        }
        fraction = 0;
        // rest * 10^digits < 2^53 * 2^57: when shift passes 111, the scaled
        // fraction stays below a half and rounds to 0.
        if (rest && shift <= 111) {
            unsigned __int128 scaled = (unsigned __int128)rest * kPow10[digits];
            unsigned __int128 dropped = scaled & ((((unsigned __int128)1) << shift) - 1);
            unsigned __int128 half = ((unsigned __int128)1) << (shift - 1);
            fraction = (uint64_t)(scaled >> shift);
            // A tie goes to the even last digit: the fraction's, or with no
            // fraction digits the integer part's.
            uint64_t last = digits ? fraction : whole;
            if (dropped > half || (dropped == half && (last & 1))) fraction++;
            if (fraction == kPow10[digits]) {
                whole++;
                fraction = 0;
            }
        }
    }
    char* p = buf;
    if (negative) *p++ = '-';
    char scratch[24];
    char* end = scratch + sizeof scratch;
    char* from = fixed_digits_back(end, whole);
    size_t n = (size_t)(end - from);
    memcpy(p, from, n);
    p += n;
    if (digits) {
        *p++ = '.';
        fixed_digits_count(p + digits, fraction, digits);
        p += digits;
    }
    *p = 0;
    return (int)(p - buf);
}

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

bool fixedread(const char* text, double* value) {
    const char* p = text;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    uint64_t digits = 0;  // every digit read, as one integer
    int count = 0;        // how many
    int after = -1;       // digits after the point; -1 before one
    for (;; p++) {
        char c = *p;
        if (c >= '0' && c <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + (uint64_t)(c - '0');
            if (after >= 0) after++;
        } else if (c == '.' && after < 0) {
            after = 0;
        } else {
            break;
        }
    }
    // strtod would read on into an exponent or a hexadecimal number after
    // "0x" ("infinity" and "nan" begin with no digit).
    char next = (char)(*p | 0x20);
    if (count == 0 || next == 'e' || (next == 'x' && count == 1 && after < 0 && digits == 0)) return false;
    // Both are exact doubles (below 2^53, a power of ten up to 10^15), so
    // the one division rounds the decimal's exact value.
    double v = (double)digits;
    if (after > 0) v /= kExactPow10[after];
    *value = negative ? -v : v;
    return true;
}
