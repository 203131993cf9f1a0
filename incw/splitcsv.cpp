// Splitting comma-separated values. A double quote toggles quoting and is
// dropped; outside quotes a comma, CR or LF ends a field; CR and LF inside
// quotes are dropped. Empty fields are not kept.
#include <cstdlib>
#include <cstring>

#include "incw/search.h"
#include "incw/strings.h"

int32_t splitcsv(const char* text, char*** holder, int ignored, int32_t maximum) {
    (void)ignored;
    if (!text || !*text || !holder || *holder) return 0;
    char* field = (char*)malloc(strlen(text) + 1);
    if (!field) return 0;
    int32_t count = 0;
    size_t len = 0;
    bool quoted = false, ok = true;
    auto keep = [&]() {
        if (len == 0) return;
        field[len] = 0;
        char* one = field;
        int32_t n = strarrayappend(holder, count, &one, 1, 0);
        if (n == count) ok = false;
        count = n;
        len = 0;
    };
    for (const char* p = text; *p && ok; p++) {
        char c = *p;
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\r' || c == '\n')) {
            keep();
            if (maximum > 0 && count >= maximum) break;
        } else if (c != '\r' && c != '\n') {
            field[len++] = c;
        }
    }
    if (ok && (maximum <= 0 || count < maximum)) keep();
    free(field);
    if (!ok) {
        strarrayfree(holder, count);
        return 0;
    }
    return count;
}
