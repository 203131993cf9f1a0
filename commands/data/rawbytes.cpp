// Little-endian integers in raw bytes.
#include <cstring>

#include "commands/data/memory.h"

int64_t oxlinReadLittle(const unsigned char* p, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = (v << 8) | p[i];
    if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~(uint64_t)0 << (8 * n);  // sign from the top byte
    return (int64_t)v;
}

void oxlinWriteLittle(unsigned char* p, int n, int64_t value) {
    uint64_t v = (uint64_t)value;
    for (int i = 0; i < n; i++, v >>= 8) p[i] = (unsigned char)(v & 0xff);
}
