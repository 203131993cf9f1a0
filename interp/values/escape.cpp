// Backslash escaping of texts that are handled as script text.
#include <cstdlib>
#include <cstring>

#include "interp/listtext.h"

static bool needs_backslash(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == '$' || c == '\\';
}

static char* backslash_specials(const char* text) {
    if (!text) text = "";
    size_t n = 0, extra = 0;
    for (const char* p = text; *p; p++, n++)
        if (needs_backslash(*p)) extra++;
    char* s = (char*)malloc(n + extra + 1);
    if (!s) return nullptr;
    char* q = s;
    for (const char* p = text; *p; p++) {
        if (needs_backslash(*p)) *q++ = '\\';
        *q++ = *p;
    }
    *q = 0;
    return s;
}

char* EscapeListChars(const char* text) { return backslash_specials(text); }

// Doubling every backslash and escaping $ [ ] { } is the same set of
// characters as the list escapes.
char* EscapeString(const char* text) { return backslash_specials(text); }

char* UnescapeString(char* text) {
    if (!text) return nullptr;
    char* r = strchr(text, '\\');
    if (!r) return text;
    char* w = r;
    while (*r) {
        if (*r == '\\' && r[1]) {
            char c = r[1];
            r += 2;
            *w++ = c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            *w++ = *r++;
        }
    }
    *w = 0;
    return text;
}
