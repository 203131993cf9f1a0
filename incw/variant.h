// VariantCell: a tagged value cell laid out like a PROPVARIANT: a 16-bit type
// (tested through its low six bits) and the value.
#pragma once
#include <cstdint>

enum : uint16_t {
    VT_EMPTY = 0,
    VT_I4 = 3,     // a 32-bit integer or a pointer
    VT_LPSTR = 30  // an owned NUL-terminated text
};

struct VariantCell {
    uint16_t vt;
    uint16_t reserved[3];
    union {
        char* pszVal;
        int32_t lVal;
        void* ptr;
        int64_t llVal;
    };
};
static_assert(sizeof(VariantCell) == 16, "a variant cell is 16 bytes");

inline uint16_t variant_type(const VariantCell& c) { return c.vt & 0x3F; }
