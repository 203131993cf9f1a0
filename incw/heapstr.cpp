// Heap strings: allocation, growth and release.
#include "incw/strings.h"

#include <cstdlib>
#include <cstring>

#include "incw/stdout.h"

void errexit(const char* msg, int code) {
    // The message is written through the buffered output and flushed before exit, so no earlier
    // output is lost.
    if (msg && *msg) out_write(msg, strlen(msg));
    out_flush();
    exit(code);
}

char* makestr(char** holder, uint32_t length, char fill) {
    // The holder must start NULL; any other value ends the program with code 1 rather than leaking
    // the old text.
    if (*holder != nullptr) errexit("makestr in != NULL", 1);
    // Length 0 still gives one fill character, so the result is never empty: 0 with 'x' gives "x".
    size_t size = length == 0 ? 1 : length;
    char* s = (char*)malloc(size + 1);
    if (!s) return nullptr;
    memset(s, fill, size);
    s[size] = 0;
    *holder = s;
    return s;
}

char* strncpyz(char* dst, const char* src, size_t n) {
    if (!dst || !src) return dst;
    // At most n bytes of src are copied and a terminator follows, so dst needs room for n + 1
    // bytes.
    size_t len = strnlen(src, n);
    memcpy(dst, src, len);
    dst[len] = 0;
    return dst;
}

char* strncatz(char* dst, const char* src, size_t n) {
    if (!dst || !src) return dst;
    strncpyz(dst + strlen(dst), src, n);
    return dst;
}

char* strappend(char** holder, const char* text, int n) {
    if (!text) return *holder;
    size_t add = strlen(text);
    // A positive n caps the bytes taken from text; n 0 or below takes all of it.
    if (n > 0 && (size_t)n < add) add = (size_t)n;
    size_t have = *holder ? strlen(*holder) : 0;
    char* s = (char*)realloc(*holder, have + add + 1);
    if (!s) {
        // When realloc fails the old text is freed and *holder becomes NULL, so the caller keeps
        // no text.
        free(*holder);
        *holder = nullptr;
        return nullptr;
    }
    memcpy(s + have, text, add);
    s[have + add] = 0;
    *holder = s;
    return s;
}

char* strappendchar(char** holder, char c) {
    size_t have = *holder ? strlen(*holder) : 0;
    char* s = (char*)realloc(*holder, have + 2);
    // Unlike strappend, a failed growth here leaves *holder and its text as they were.
    if (!s) return nullptr;
    s[have] = c;
    s[have + 1] = 0;
    *holder = s;
    return s;
}

char* strfree(char** holder) {
    if (holder) {
        free(*holder);
        *holder = nullptr;
    }
    return nullptr;
}

// The ANSI code page of this system is Latin-1: code units above 255 have no
// single-byte form and come out as '?', as the Windows conversion does.
char* widetoansi(const uint16_t* wide, int cap) {
    if (!wide) return nullptr;
    size_t len = 0;
    while (wide[len]) len++;
    // A text longer than a positive cap gives NULL rather than a cut copy.
    if (cap > 0 && len > (size_t)cap) return nullptr;
    char* s = (char*)malloc(len + 1);
    if (!s) return nullptr;
    for (size_t i = 0; i < len; i++) s[i] = wide[i] < 256 ? (char)wide[i] : '?';
    s[len] = 0;
    return s;
}
