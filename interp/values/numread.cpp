// Reading the number at the start of a text, without allocating: conditions
// and loop counters are read this way on every pass.
#include "incw/chars.h"
#include "interp/numread.h"

#include <charconv>
#include <cstdlib>
#include <string>

static inline bool is_space_char(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

double oxlinLeadingNumber(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_space_char(*p)) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* start = p;
    bool digits = false;
    uint64_t whole = 0;
    while (is_digit(*p)) whole = whole * 10 + (uint64_t)(*p++ - '0'), digits = true;
    // An integer of up to 18 digits is exact as it stands; the conversion
    // rounds it as the reading of its text would.
    if (digits && *p != '.' && *p != 'e' && *p != 'E' && p - start <= 18) {
        double value = (double)whole;
        return negative ? -value : value;
    }
    if (*p == '.') {
        p++;
        while (is_digit(*p)) p++, digits = true;
    }
    if (!digits) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') q++;
        if (is_digit(*q)) {
            while (is_digit(*q)) q++;
            p = q;
        }
    }
    double value = 0;
    if (std::from_chars(start, p, value, std::chars_format::general).ec != std::errc()) {
        // Out of range: the C library gives the infinity or the tiny value.
        std::string copy(start, p);
        value = strtod(copy.c_str(), nullptr);
    }
    return negative ? -value : value;
}

template <typename U>
static U leading_digits(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_space_char(*p)) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    U value = 0;
    while (is_digit(*p)) value = (U)(value * 10u + (U)(*p++ - '0'));
    return negative ? (U)(0u - value) : value;
}

int32_t oxlinLeadingInteger(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_space_char(*p)) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Past 2^31 the value is held: further digits only move it further out.
    constexpr uint64_t held = 0x80000000u;
    uint64_t value = 0;
    while (is_digit(*p)) {
        value = value * 10u + (uint64_t)(*p++ - '0');
        if (value > held) value = held + 1;
    }
    if (negative) return value >= held ? INT32_MIN : -(int32_t)value;
    return value >= held ? INT32_MAX : (int32_t)value;
}

int32_t oxlinLeadingLow32(const char* text) { return (int32_t)leading_digits<uint32_t>(text); }

int64_t oxlinLeadingWide(const char* text) { return (int64_t)leading_digits<uint64_t>(text); }

bool oxlinHasLeadingInteger(const char* text) {
    if (!text) return false;
    const char* p = text;
    while (is_space_char(*p)) p++;
    if (*p == '+' || *p == '-') p++;
    return is_digit(*p);
}
