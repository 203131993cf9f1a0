// The leading number of a word, as the system commands read their numeric
// arguments: optional blanks and sign, then digits; anything else stops the
// reading, and a word without digits reads as 0. Out-of-range values stop at
// the type's bounds.
#pragma once
#include <cstdint>

static inline int64_t leadint64(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t') p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint64_t value = 0;
    bool over = false;
    for (; *p >= '0' && *p <= '9'; p++) {
        uint64_t d = (uint64_t)(*p - '0');
        if (value > (UINT64_MAX - d) / 10) over = true;
        if (!over) value = value * 10 + d;
    }
    const uint64_t limit = negative ? (uint64_t)INT64_MAX + 1 : (uint64_t)INT64_MAX;
    if (over || value > limit) value = limit;
    return negative ? (int64_t)(0 - value) : (int64_t)value;
}

static inline int32_t leadint32(const char* text) {
    int64_t v = leadint64(text);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}
