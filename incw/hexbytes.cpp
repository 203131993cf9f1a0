// Hexadecimal coding of bytes: digit values, pairs, and whole buffers.
#include <cstring>

#include "incw/numbers.h"

static const char hexdigits[] = "0123456789ABCDEF";

int hexdigitvalue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t hexpairtobyte(char high, char low) {
    // Any character above 127 or a NUL gives 0, and any other non-hex digit counts as 0, so ('4',
    // 'z') gives 0x40.
    if (!high || !low || high > 127 || low > 127) return 0;
    int h = hexdigitvalue(high), l = hexdigitvalue(low);
    if (h < 0) h = 0;
    if (l < 0) l = 0;
    return (uint8_t)(h * 16 + l);
}

const char* bytetohex(uint8_t byte) {
    // The answer lives in one static buffer that the next call overwrites.
    static char buf[3];
    buf[0] = hexdigits[byte >> 4];
    buf[1] = hexdigits[byte & 15];
    buf[2] = 0;
    return buf;
}

char* hextobytes(const char* text, char* buffer, int32_t size) {
    if (!text || !buffer) return buffer;
    size_t len = strlen(text);
    if (len <= 1) return buffer;
    // Each two digits make one byte, and the buffer also needs a terminator: "4A7B" needs a size
    // of at least 3.
    size_t bytes = (len + 1) / 2;
    if (size <= 0 || (size_t)size < bytes + 1) return buffer;
    for (size_t i = 0; i < bytes; i++) {
        char high = text[2 * i];
        char low = 2 * i + 1 < len ? text[2 * i + 1] : 0;
        buffer[i] = (char)hexpairtobyte(high, low);
    }
    buffer[bytes] = 0;
    return buffer;
}

char* bytestohex(const uint8_t* bytes, int32_t count, char* buffer, int32_t limit) {
    if (!bytes || !buffer || count <= 0 || limit <= 0) return buffer;
    // At most limit bytes are coded, two digits each, so the buffer needs 2 * min(count, limit) +
    // 1 chars.
    int32_t n = count < limit ? count : limit;
    for (int32_t i = 0; i < n; i++) {
        buffer[2 * i] = hexdigits[bytes[i] >> 4];
        buffer[2 * i + 1] = hexdigits[bytes[i] & 15];
    }
    buffer[2 * n] = 0;
    return buffer;
}

int parsehexbyte(const char* text, int* used) {
    int n = 0, value = 0;
    if (text) {
        // Reads at most two hex digits and stops at the first other character: "7G" gives 7 with
        // *used 1, and "" gives 0 with *used 0.
        while (n < 2) {
            int d = hexdigitvalue(text[n]);
            if (d < 0) break;
            value = value * 16 + d;
            n++;
        }
    }
    if (used) *used = n;
    return value;
}
