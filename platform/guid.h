// Unique identifier service: new random identifiers of 16 bytes.
#pragma once
#include <cstdint>

// An identifier in the layout of a GUID: a 32-bit field, two 16-bit fields
// and eight bytes.
struct Guid {
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
};
// A new random identifier (a version-4 GUID); false when the system's
// random source gives nothing.
bool guid_new(Guid* guid);
