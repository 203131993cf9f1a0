// Dotted-quad IPv4 addresses and 32-bit values.
#include <cstring>

#include "incw/format.h"
#include "incw/numbers.h"

char* longtoip(char* buffer, uint32_t value) {
    if (!buffer) return buffer;
    if (value == 0) {
        strcpy(buffer, "0.0.0.0");
        return buffer;
    }
    formatbuf(buffer, 16, "%lu.%lu.%lu.%lu", value >> 24, (value >> 16) & 255, (value >> 8) & 255,
              value & 255);
    return buffer;
}

char* longtoipstatic(uint32_t value) {
    static char buffer[16];
    return longtoip(buffer, value);
}

int32_t countdots(const char* text) {
    if (!text) return 0;
    int32_t n = 0;
    for (const char* p = text; *p; p++)
        if (*p == '.') n++;
    return n;
}

// An address part written with a leading "0" is octal; 8 and 9 are taken as
// they are, as the address readers have always done.
int32_t octaloctet(const char* text) {
    if (!text || text[0] != '0') return 0;
    int32_t value = 0;
    int n = 0;
    for (const char* p = text + 1; *p; p++, n++) {
        if (*p < '0' || *p > '9' || n == 4) return 0;
        value = value * 8 + (*p - '0');
    }
    return value;
}

uint32_t iptolong(const char* text) {
    if (!text || !*text || countdots(text) > 3) return 0;
    size_t len = strlen(text);
    char part[5];
    int plen = 0, index = 0;
    uint32_t result = 0;
    for (size_t i = 0; i < len; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            if (plen == 4) return 0;
            part[plen++] = c;
            if (plen == 4 && part[0] != '0') return 0;
        }
        bool end = c == '.' || c == ' ' || i + 1 == len;
        // A point always ends a part, empty or not; a blank or the end of
        // the text ends one only when it holds digits.
        if (!end || (c != '.' && plen == 0)) continue;
        if (index == 4) return 0;
        part[plen] = 0;
        int32_t value = 0;
        if (part[0] == '0') {
            value = octaloctet(part);
        } else {
            for (int k = 0; k < plen; k++) value = value * 10 + (part[k] - '0');
        }
        if (value >= 256) return 0;
        result |= (uint32_t)value << (24 - 8 * index);
        index++;
        plen = 0;
    }
    return result;
}
