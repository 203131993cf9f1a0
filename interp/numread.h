// The number readings of the language: the value at the start of a text.
//
// The leading number is the longest decimal number (optional white space,
// sign, digits, point, exponent) at the start of the text, as a double; the
// leading integer and leading wide integer read optional white space, a sign
// and digits as a signed 32-bit or 64-bit value. The leading integer holds a
// value past the 32-bit range at the nearest bound (2147483647 or
// -2147483648), so an index or size far out of range stays out of range; the
// wide one wraps around past its range. A text without such a start (or
// NULL) reads as 0: "1.5x" has the leading number 1.5 and the leading
// integer 1, "abc" has 0 for both.
#pragma once
#include <cstdint>
#include <cstring>

#include "interp/interp.h"

double oxlinLeadingNumber(const char* text);
int32_t oxlinLeadingInteger(const char* text);
// The low 32 bits of the leading digits (wrapping around): for a value that
// is printed as a 32-bit number, as a cast would keep it.
int32_t oxlinLeadingLow32(const char* text);
int64_t oxlinLeadingWide(const char* text);
// Whether the text starts with a leading integer at all (optional white
// space and sign, then a digit): "7x" does, "abc" and "" do not.
bool oxlinHasLeadingInteger(const char* text);

// The common operand read in one pass: an optional sign and decimal digits
// to the end of the text. Such a text is an integer operand under every rule
// of the operator commands (never a float, never a radix form, a number for
// numberkind; commands/lang/numbermodel.h) and *value is its value, wrapping
// around. False for any other text, which the full rules must read.
inline bool oxlinPlainDecimal(const char* text, int64_t* value) {
    const char* p = text;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    if (*p < '0' || *p > '9') return false;
    uint64_t v = 0;
    // Two digits a step (a digit is never the text's end, so the next byte
    // may always be read).
    for (;;) {
        unsigned d0 = (unsigned)(unsigned char)p[0] - '0';
        if (d0 > 9) break;
        unsigned d1 = (unsigned)(unsigned char)p[1] - '0';
        if (d1 > 9) {
            v = v * 10u + d0;
            p++;
            break;
        }
        v = v * 100u + d0 * 10u + d1;
        p += 2;
    }
    if (*p) return false;
    *value = (int64_t)(negative ? 0u - v : v);
    return true;
}

// The n characters of text read as oxlinPlainDecimal reads a whole text.
inline bool oxlinPlainDecimalOf(const char* text, size_t n, int64_t* value) {
    const char* p = text;
    const char* end = text + n;
    if (p == end) return false;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    if (p == end) return false;
    uint64_t v = 0;
    do {
        unsigned d = (unsigned)(unsigned char)*p - '0';
        if (d > 9) return false;
        v = v * 10u + d;
    } while (++p != end);
    *value = (int64_t)(negative ? 0u - v : v);
    return true;
}

// oxlinPlainDecimalOf for a text that is mostly a number of many digits
// (a sum's, an element's of a list of them), read four digits a step; the
// first digit is read alone, so a text that is no number mostly ends there.
[[gnu::always_inline]] inline bool oxlinPlainDecimalOfMany(const char* text, size_t n, int64_t* value) {
    const char* p = text;
    const char* end = text + n;
    if (p == end) return false;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    if (p == end) return false;
    uint64_t v = (unsigned)(unsigned char)*p - '0';
    if (v > 9) return false;
    p++;
    // Then four digits a step while four are left. A byte is a digit when
    // neither taking '0' from it nor adding 0x46 to it sets its high bit; no
    // byte carries into the next before the first that is no digit, which is
    // seen. The first digit is the lowest byte: ten times each byte plus the
    // next gives the pairs, and the first pair times a hundred plus the
    // second gives the four.
    while (end - p >= 4) {
        uint32_t x;
        memcpy(&x, p, 4);
        uint32_t d = x - 0x30303030u;
        if ((d | (x + 0x46464646u)) & 0x80808080u) return false;
        uint32_t pairs = (d * 10u + (d >> 8)) & 0x00FF00FFu;
        v = v * 10000u + ((pairs * (1u + (100u << 16))) >> 16);
        p += 4;
    }
    for (; p != end; p++) {
        unsigned d = (unsigned)(unsigned char)*p - '0';
        if (d > 9) return false;
        v = v * 10u + d;
    }
    *value = (int64_t)(negative ? 0u - v : v);
    return true;
}

// oxlinPlainDecimal of a variable's value. A plain variable keeps the
// integer beside its text, valid for the generation it was read in (or
// written from), so a loop does not read the same digits again.
#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckNumber(const OxlinVar* var);  // stops when the kept integer is not what the text reads
#else
inline void oxlinCheckNumber(const OxlinVar*) {}
#endif
inline bool oxlinVarPlainDecimal(OxlinVar* var, int64_t* value) {
    bool plain = var->type == OXLIN_VAR_AUTO && !var->is_pointer;
    if (plain && var->number_stamp == var->generation + 1 && var->number_stamp != 0) {
        oxlinCheckNumber(var);
        *value = var->number;
        return true;
    }
    if (!var->val || !oxlinPlainDecimal(var->val, value)) return false;
    if (plain) oxlinKnowNumber(var, *value);
    return true;
}
