// Bit reversal: bit 0 becomes the top bit.
#include "incw/numbers.h"

uint64_t reversebits64(uint64_t v) {
    uint64_t r = 0;
    for (int i = 0; i < 64; i++, v >>= 1) r = r << 1 | (v & 1);
    return r;
}

// The narrow widths reverse within 64 bits and shift down. For example reversebits8(1) is 1<<63 >>
// 56 = 0x80.
uint8_t reversebits8(uint8_t v) { return (uint8_t)(reversebits64(v) >> 56); }
uint16_t reversebits16(uint16_t v) { return (uint16_t)(reversebits64(v) >> 48); }
uint32_t reversebits32(uint32_t v) { return (uint32_t)(reversebits64(v) >> 32); }
