// Replacing substrings: in a fixed buffer, in a heap string, in place, or by
// building a new text.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "incw/search.h"
#include "incw/sourceline.h"
#include "incw/strings.h"

static bool empty_text(const char* s) { return !s || !*s; }

// Checks that the buffer holds a NUL within size and that the text after one replacement still
// fits with its NUL. For size 10, "abcdef" with "cd" replaced by "XYZW" needs 8 characters and
// passes.
char* replaceinbuf(char* buffer, int32_t size, const char* find, const char* replacement) {
    if (!buffer || !find || !replacement || size <= 0) return nullptr;
    int64_t len = (int64_t)strnlen(buffer, (size_t)size);
    if (len >= size) return nullptr;
    int64_t result = len - (int64_t)strlen(find) + (int64_t)strlen(replacement);
    if (result >= size) return nullptr;
    return replaceinbufraw(buffer, size, find, replacement);
}

// Replaces only the first match, found without regard to case. findstri answers a 1-based
// position, 0 for none. "abcdef" with "CD" replaced by "X" gives "abXef": the tail "ef" and its
// NUL move first, then the replacement is copied in.
char* replaceinbufraw(char* buffer, int32_t size, const char* find, const char* replacement) {
    if (!buffer) return nullptr;
    // An empty find or replacement returns the buffer unchanged, while no match returns null.
    if (empty_text(find) || empty_text(replacement)) return buffer;
    int32_t pos = findstri(buffer, find);
    if (!pos) return nullptr;
    size_t len = strlen(buffer), flen = strlen(find), rlen = strlen(replacement);
    size_t at = (size_t)pos - 1;
    if ((int64_t)(len - flen + rlen) + 1 > (int64_t)size) return nullptr;
    memmove(buffer + at + rlen, buffer + at + flen, len - at - flen + 1);
    memcpy(buffer + at, replacement, rlen);
    return buffer;
}

// A replacement no longer than find is done in place and answers the old length, even when nothing
// matched. A longer one first grows the string to the exact new size and answers the new length.
// No match or a failed realloc answers 0 and leaves *holder as it was.
int32_t replaceinstr(char** holder, const char* find, const char* replacement) {
    if (!holder || empty_text(*holder) || empty_text(find) || empty_text(replacement)) return 0;
    size_t len = strlen(*holder), flen = strlen(find), rlen = strlen(replacement);
    bool found = findstri(*holder, find) != 0;
    if (rlen <= flen) {
        if (found) replaceinbufraw(*holder, (int32_t)(len + 1), find, replacement);
        return (int32_t)len;
    }
    if (!found) return 0;
    size_t newlen = len + rlen - flen;
    char* s = (char*)realloc(*holder, newlen + 1);
    if (!s) return 0;
    *holder = s;
    replaceinbufraw(s, (int32_t)(newlen + 1), find, replacement);
    return (int32_t)newlen;
}

char* replaceallinstr(char** holder, const char* find, const char* replacement) {
    if (!holder) return nullptr;
    // A replacement that contains find is refused with null, because each pass would find its own
    // output again: find "a" with replacement "ab" would never end.
    if (findstri(replacement, find)) return nullptr;
    // An empty find or replacement replaces nothing; stop rather than search
    // for ever.
    if (empty_text(*holder) || empty_text(find) || empty_text(replacement)) return *holder;
    while (findstri(*holder, find))
        if (!replaceinstr(holder, find, replacement)) break;
    return *holder;
}

// Matches are case-sensitive and do not overlap: one pass counts them, a second copies into an
// exact-size allocation, and the old text is freed. "aaaa" with "aa" replaced by "b" gives "bb".
// An empty replacement deletes the matches.
char* replaces_all_dynamic(char** holder, const char* find, const char* replacement) {
    if (!holder) return nullptr;
    if (!*holder || empty_text(find) || !replacement) return *holder;
    const char* text = *holder;
    size_t flen = strlen(find), rlen = strlen(replacement);
    size_t count = 0;
    for (const char* p = strstr(text, find); p; p = strstr(p + flen, find)) count++;
    if (count == 0) return *holder;
    size_t newlen = strlen(text) - count * flen + count * rlen;
    char* s = (char*)malloc(newlen + 1);
    // A failed allocation ends the program through errexit, with the current source line in the
    // message.
    if (!s) {
        std::string msg = formatstr("FATAL: At %li in replaces_all_dynamic\n",
                                    _source_line);
        errexit(msg.c_str(), 1);
    }
    char* q = s;
    const char* from = text;
    for (const char* p = strstr(from, find); p; p = strstr(from, find)) {
        memcpy(q, from, (size_t)(p - from));
        q += p - from;
        memcpy(q, replacement, rlen);
        q += rlen;
        from = p + flen;
    }
    strcpy(q, from);
    free(*holder);
    *holder = s;
    return s;
}

// The replacement is never longer than find, so the result is written over
// the text behind the point where the search goes on.
char* replaces_all(char* text, const char* find, const char* replacement, int ignorecase) {
    if (empty_text(text) || empty_text(find) || empty_text(replacement)) return text;
    size_t flen = strlen(find), rlen = strlen(replacement);
    // A longer replacement leaves the text unchanged, and so does an empty one, checked above, so
    // nothing is ever deleted here.
    if (rlen > flen) return text;
    char* w = text;
    const char* r = text;
    for (;;) {
        int32_t pos = ignorecase ? findstri(r, find) : findstr(r, find);
        if (!pos) break;
        size_t before = (size_t)pos - 1;
        memmove(w, r, before);
        w += before;
        memcpy(w, replacement, rlen);
        w += rlen;
        r += before + flen;
    }
    // Trace of "a--b--c" with "--" replaced by "+": the "a" and a "+" are written, then the "b"
    // and a "+", and this final move brings "c" and its NUL, giving "a+b+c".
    memmove(w, r, strlen(r) + 1);
    return text;
}
