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

double oxlinLeadingNumber(const char* text);
int32_t oxlinLeadingInteger(const char* text);
// The low 32 bits of the leading digits (wrapping around): for a value that
// is printed as a 32-bit number, as a cast would keep it.
int32_t oxlinLeadingLow32(const char* text);
int64_t oxlinLeadingWide(const char* text);
// Whether the text starts with a leading integer at all (optional white
// space and sign, then a digit): "7x" does, "abc" and "" do not.
bool oxlinHasLeadingInteger(const char* text);
