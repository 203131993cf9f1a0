// The number model of the operator commands: how an operand text is read as
// a number and how a number is written back as text.
//
// Every reader takes the text where it lies and allocates nothing; the
// writers fill a caller's buffer. Integers are signed 64-bit and wrap around.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/numread.h"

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

// The common operand read in one pass is oxlinPlainDecimal (interp/numread.h).

// A float operand: a decimal with exactly one point.
int oxlinIsFloatOperand(const char* text);

// The value of a float operand (as the run-time's atof reads it).
double oxlinFloatValue(const char* text);

// The integer operators themselves, ** among them, are interp/intops.h.

// Decimal texts; each answers the length written (the text is NUL-ended).
int oxlinInt64Text(char* buf, int64_t value);              // OXLIN_INT_TEXT bytes
int oxlinUInt64Text(char* buf, uint64_t value);            // OXLIN_INT_TEXT bytes
int oxlinFloatText(char* buf, size_t size, double value);  // "%.15f"
