// Thousands grouping of number texts: 1234567.891 becomes 1,234,567.89.
#include <cstring>

#include "incw/chars.h"
#include "incw/format.h"
#include "incw/numbers.h"

static const int kBufferSize = 256;
static const int kIntegerMax = 100;


// Appends at most n characters of s while the buffer has room.
static void put(char* buffer, int* len, const char* s, size_t n) {
    for (size_t i = 0; i < n && s[i] && *len < kBufferSize - 1; i++) buffer[(*len)++] = s[i];
}

// Appends the point and at most `decimals` characters after it, when the
// text has a point.
static void putdecimals(char* buffer, int* len, const char* text, int decimals) {
    const char* point = strchr(text, '.');
    if (!point) return;
    put(buffer, len, point, (size_t)(decimals > 0 ? decimals : 0) + 1);
}

char* commaformat(const char* text, char* buffer, int decimals, char separator, int group,
                  int16_t plus) {
    if (!buffer) return nullptr;
    memset(buffer, 0, kBufferSize);
    if (!text || !*text || group <= 0) return buffer;
    const char* first = text;
    while (is_blank(*first)) first++;
    if (!*first) return buffer;

    // The working copy is `lead` followed by `work`.
    const char* lead = "";
    const char* work = text;
    if (plus) {
        work = first;
        if (*first != '-' && *first != '+') lead = "+";
    }

    // Integer part: up to the first point, at most 100 characters, trimmed.
    char integer[kIntegerMax + 2];
    int ilen = 0;
    for (const char* p = lead; *p && ilen < kIntegerMax; p++) integer[ilen++] = *p;
    for (const char* p = work; *p && *p != '.' && ilen < kIntegerMax; p++) integer[ilen++] = *p;
    integer[ilen] = 0;
    int start = 0;
    while (start < ilen && is_blank(integer[start])) start++;
    while (ilen > start && is_blank(integer[ilen - 1])) ilen--;
    integer[ilen] = 0;
    char sign = 0;
    if (integer[start] == '-' || integer[start] == '+') sign = integer[start++];
    int digits = 0;
    for (int i = start; i < ilen; i++)
        if (integer[i] >= '0' && integer[i] <= '9') digits++;

    int len = 0;
    if (digits <= group) {
        put(buffer, &len, lead, strlen(lead));
        const char* point = strchr(work, '.');
        put(buffer, &len, work, point ? (size_t)(point - work) : strlen(work));
        putdecimals(buffer, &len, work, decimals);
        return buffer;
    }

    // A NUL separator inserts none: it would end the text.
    int needed = (sign ? 1 : 0) + digits + (separator ? (digits - 1) / group : 0);
    if (needed > kIntegerMax) return nullptr;
    char grouped[kIntegerMax + 1];
    int g = needed;
    grouped[g] = 0;
    int written = 0;
    for (int i = ilen - 1; i >= start; i--) {
        if (integer[i] < '0' || integer[i] > '9') continue;
        if (separator && written > 0 && written % group == 0) grouped[--g] = separator;
        grouped[--g] = integer[i];
        written++;
    }
    if (sign) grouped[--g] = sign;
    put(buffer, &len, grouped, (size_t)needed);
    putdecimals(buffer, &len, work, decimals);
    return buffer;
}

char* commaformatstatic(const char* text, int decimals, char separator, int group, int16_t plus) {
    static char buffer[kBufferSize];
    return commaformat(text, buffer, decimals, separator, group, plus);
}

char* commaformatint(int32_t value, int decimals, char separator, int group, int16_t plus) {
    char text[16];
    formatbuf(text, sizeof text, "%li", value);
    return commaformatstatic(text, decimals, separator, group, plus);
}
