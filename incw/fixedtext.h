// A double written with a fixed count of fraction digits, as the C library's
// "%.Nf" writes it (the exact binary value rounded to nearest, ties to even;
// a "-" for every value whose sign bit is set), without the C library, for
// the values whose digits fit a 64-bit integer part.
#pragma once
#include <cstddef>

// The most fraction digits fixedtext writes, and the room it needs.
constexpr int FIXED_TEXT_MAX_DIGITS = 17;
constexpr size_t FIXED_TEXT_ROOM = 1 + 20 + 1 + FIXED_TEXT_MAX_DIGITS + 1;

// Writes value with digits fraction digits (0 to FIXED_TEXT_MAX_DIGITS; no
// point for 0) and a NUL into buf (FIXED_TEXT_ROOM bytes); answers the length.
// Answers -1, writing nothing, for a value it leaves to the C library: not
// finite, or of a magnitude of 2^53 or more, or digits out of range.
int fixedtext(char* buf, double value, int digits);

// The value strtod reads at text, for a text it reads as an optional sign,
// digits with at most one point among them (at least one digit, fifteen
// digits at most) and then no exponent or other part of a number: true with
// *value, the decimal's exact value correctly rounded. False, *value
// untouched, for every other text, which strtod reads.
bool fixedread(const char* text, double* value);
