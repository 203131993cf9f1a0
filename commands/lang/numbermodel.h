// The number model of the operator commands: how an operand text is read as
// a number and how a number is written back as text.
//
// Every reader takes the text where it lies and allocates nothing; the
// writers fill a caller's buffer. Integers are signed 64-bit and wrap around.
#pragma once
#include <cstddef>
#include <cstdint>

// Buffers for number texts: any 64-bit integer, and any "%.15f" double.
constexpr size_t OXLIN_INT_TEXT = 24;
constexpr size_t OXLIN_FLOAT_TEXT = 400;

// The leading integers are those of every command (interp/numread.h:
// oxlinLeadingWide wrapping around, oxlinLeadingInteger held at its bounds).

// The radix rules: "0x" hexadecimal, "0b" binary, "0o" octal, "&h" and "&b"
// (prefix letters in any case); any other text starting with "0" is decimal;
// everything else is its leading decimal integer. Another text beginning with
// "&" reads as 0 and sets *unknown to 1 (when unknown is given).
int64_t oxlinRadixInt64(const char* text, int* unknown);

// The common operand read in one pass: an optional sign and decimal digits
// to the end of the text. Such a text is an integer operand under every rule
// above (never a float, never a radix form, a number for numberkind) and
// *value is its value, wrapping around. False for any other text, which the
// full rules must read.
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

// A float operand: a decimal with exactly one point.
int oxlinIsFloatOperand(const char* text);

// The value of a float operand (as the run-time's atof reads it).
double oxlinFloatValue(const char* text);

// a raised to the exponent: 1 for exponent 0, a itself for a negative one,
// otherwise the wrapped 64-bit power.
int64_t oxlinIntPow(int64_t a, int32_t exponent);

// Decimal texts; each answers the length written (the text is NUL-ended).
int oxlinInt64Text(char* buf, int64_t value);              // OXLIN_INT_TEXT bytes
int oxlinUInt64Text(char* buf, uint64_t value);            // OXLIN_INT_TEXT bytes
int oxlinFloatText(char* buf, size_t size, double value);  // "%.15f"
