// The number of bits set in a 32-bit word, without a population-count
// instruction the build may not have: the bit masks of the vector scans of
// list texts are counted so.
#pragma once
#include <cstdint>

inline uint32_t oxlinBitsSet(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return (x * 0x01010101u) >> 24;
}
