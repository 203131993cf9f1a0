#include "platform/binarytype.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr long PE_OFFSET_AT = 0x3c;  // where an MZ header keeps the offset of its newer header
constexpr uint16_t PE32_MAGIC = 0x10b;
constexpr uint16_t PE32PLUS_MAGIC = 0x20b;
constexpr uint16_t SUBSYSTEM_POSIX = 7;

uint16_t le16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) { return (uint32_t)le16(p) | ((uint32_t)le16(p + 2) << 16); }

// Reads n bytes at the offset; false when the file is shorter.
bool read_at(FILE* f, long offset, unsigned char* buf, size_t n) {
    return fseek(f, offset, SEEK_SET) == 0 && fread(buf, 1, n, f) == n;
}

// The kind of an MZ program from the header its offset field names.
int32_t mz_kind(FILE* f) {
    unsigned char field[4];
    if (!read_at(f, PE_OFFSET_AT, field, sizeof field)) return BINARY_DOS;
    uint32_t at = le32(field);
    // The PE signature, file header (20 bytes) and the optional header up to
    // its subsystem field (70 bytes).
    unsigned char header[4 + 20 + 70];
    if (at > 0x10000000 || !read_at(f, (long)at, header, 2)) return BINARY_DOS;
    if (memcmp(header, "NE", 2) == 0) return BINARY_WOW;
    if (memcmp(header, "LE", 2) == 0 || memcmp(header, "LX", 2) == 0) return BINARY_OS216;
    if (!read_at(f, (long)at, header, sizeof header) || memcmp(header, "PE\0\0", 4) != 0)
        return BINARY_DOS;
    const unsigned char* optional = header + 24;
    uint16_t magic = le16(optional);
    if (le16(optional + 68) == SUBSYSTEM_POSIX) return BINARY_POSIX;
    if (magic == PE32PLUS_MAGIC) return BINARY_64BIT;
    if (magic == PE32_MAGIC) return BINARY_32BIT;
    return BINARY_DOS;
}

}  // namespace

bool binary_type(const char* path, int32_t* kind) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    unsigned char head[5];
    size_t got = fread(head, 1, sizeof head, f);
    bool known = true;
    if (got == sizeof head && memcmp(head, "\x7f" "ELF", 4) == 0 && (head[4] == 1 || head[4] == 2))
        *kind = head[4] == 1 ? BINARY_32BIT : BINARY_64BIT;
    else if (got >= 2 && memcmp(head, "MZ", 2) == 0)
        *kind = mz_kind(f);
    else
        known = false;
    fclose(f);
    return known;
}
