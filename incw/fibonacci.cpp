// Fibonacci numbers in unsigned 64-bit arithmetic.
#include <array>
#include <cstddef>

#include "incw/numbers.h"

static constexpr std::array<uint64_t, 81> fibvalues = [] {
    std::array<uint64_t, 81> t{};
    t[1] = 1;
    for (size_t i = 2; i < t.size(); i++) t[i] = t[i - 1] + t[i - 2];
    return t;
}();

// F(n) for n >= 1, wrapping modulo 2^64 past F(93).
static uint64_t fibloop(int32_t n) {
    uint64_t a = 0, b = 1;
    for (int32_t i = 1; i < n; i++) {
        uint64_t next = a + b;
        a = b;
        b = next;
    }
    return b;
}

uint64_t fibiter(int32_t n) { return n <= 0 || n > 93 ? 0 : fibloop(n); }

// The recursive definition fib(n) = fib(n - 1) + fib(n - 2) with fib(1) =
// fib(2) = 1, evaluated bottom-up: the same values without the exponential
// number of calls.
uint64_t fibrec(int32_t n) { return n <= 0 ? 0 : fibloop(n); }

uint64_t fibtable(uint32_t n) {
    if (n < fibvalues.size()) return fibvalues[n];
    return fibrec((int32_t)n);  // past 2^31 - 1 the count reads as negative
}
