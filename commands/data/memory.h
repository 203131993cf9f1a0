// Raw memory through script-visible addresses (interp/blocks.h): the byte
// helpers and the literal reader shared by the address, setb and memory
// commands and by the struct layer.
#pragma once
#include <cstdint>

// Kinds of literal oxlinParseSizedLiteral tells apart.
enum {
    OXLIN_LITERAL_NONE = 0,   // not a number
    OXLIN_LITERAL_DEC = 1,    // decimal digits, signs and at most one point
    OXLIN_LITERAL_HEX = 3,    // "0x" or "&h"
    OXLIN_LITERAL_BIN = 4,    // "0b" or "&b"
    OXLIN_LITERAL_OCT0 = 5,   // octal after a leading "0"
    OXLIN_LITERAL_OCTO = 6    // octal after "0o" or "Oo"
};

// Reads a value text as setb does: its kind, its value through *value and
// through *width the bytes its digits stand for (0 for decimal and for
// literals too short to say), rounded up as the setb rules want.
int oxlinParseSizedLiteral(const char* text, int64_t* value, int32_t* width);

// The signed little-endian integer of n bytes (1, 2, 4 or 8) at p.
int64_t oxlinReadLittle(const unsigned char* p, int n);
// Writes the low n bytes (1, 2, 4 or 8) of value at p, little-endian.
void oxlinWriteLittle(unsigned char* p, int n, int64_t value);
