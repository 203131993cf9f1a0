// The run-time's decimal conversions of a text to an integer: white space, a
// sign and digits; a value past the type's range stops at its bound.
#include <cstdint>

#include "incw/numbers.h"

int64_t strtoint64(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const uint64_t limit = negative ? (uint64_t)INT64_MAX + 1 : (uint64_t)INT64_MAX;
    uint64_t value = 0;
    // Eighteen digits never pass the bound; only a longer run is checked digit by digit.
    for (int n = 0; n < 18 && *p >= '0' && *p <= '9'; n++, p++) value = value * 10 + (uint64_t)(*p - '0');
    for (; *p >= '0' && *p <= '9'; p++) {
        uint64_t d = (uint64_t)(*p - '0');
        value = value > (limit - d) / 10 ? limit : value * 10 + d;
    }
    return negative ? (int64_t)(0 - value) : (int64_t)value;
}

int32_t strtoint32(const char* text) {
    int64_t v = strtoint64(text);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}
