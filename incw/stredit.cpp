// In-place edits of texts: shifting, trimming, replacing characters.
#include <cstdlib>
#include <cstring>

#include "incw/strings.h"

static bool is_in_set(const char* set, char c) { return c && strchr(set, c) != nullptr; }

// Drops the first n characters; a nonzero pad refills the last n bytes so the length stays the
// same: "abcde" with n 2 and pad '.' gives "cde..". A text shorter than n is left unchanged.
char* strshiftleft(char* text, int32_t n, char pad) {
    if (!text || !*text || n < 1) return text;
    size_t len = strlen(text);
    if (len < (size_t)n) return text;
    memmove(text, text + n, len - (size_t)n + 1);
    if (pad) {
        memset(text + len - n, pad, (size_t)n);
        text[len] = 0;
    }
    return text;
}

// Each adjacent pair of c becomes one, scanning left to right: "aaa" with 'a' gives "aa", since
// the third a has no partner.
char* collapsedoubles(char* text, char c) {
    if (!text) return text;
    char* w = text;
    for (const char* r = text; *r;) {
        if (*r == c && r[1] == c) {
            *w++ = c;
            r += 2;
        } else {
            *w++ = *r++;
        }
    }
    *w = 0;
    return text;
}

// Trims a heap copy, then copies the result back bounded by the original length; if strdup fails
// the text is returned untrimmed.
char* trimset(char* text, const char* set) {
    if (!text || !*text || !set || !*set) return text;
    size_t len = strlen(text);
    char* copy = strdup(text);
    if (!copy) return text;
    char* start = copy;
    while (*start && is_in_set(set, *start)) start++;
    char* end = start + strlen(start);
    while (end > start && is_in_set(set, end[-1])) end--;
    *end = 0;
    strncpyz(text, start, len);
    free(copy);
    return text;
}

char* ltrimset(char* text, const char* set) {
    if (!text || !*text || !set || !*set) return text;
    size_t skip = strspn(text, set);
    if (skip) memmove(text, text + skip, strlen(text + skip) + 1);
    return text;
}

char* rtrimset(char* text, const char* set) {
    if (!text || !*text || !set || !*set) return text;
    size_t len = strlen(text);
    while (len > 0 && is_in_set(set, text[len - 1])) len--;
    text[len] = 0;
    return text;
}

// Only c is checked, so text must not be NULL.
char* ltrimchar(char* text, char c) {
    if (!c) return text;
    size_t skip = 0;
    while (text[skip] == c) skip++;
    if (skip) memmove(text, text + skip, strlen(text + skip) + 1);
    return text;
}

char* rtrimchar(char* text, char c) {
    if (!text || !c) return text;
    size_t len = strlen(text);
    while (len > 0 && text[len - 1] == c) len--;
    text[len] = 0;
    return text;
}

// Removes at most one leading character; moving strlen bytes from text + 1 carries the NUL along.
char* dropfirstinset(char* text, const char* set) {
    if (text && set && is_in_set(set, *text)) memmove(text, text + 1, strlen(text));
    return text;
}

// Removes at most one trailing character.
char* droplastinset(char* text, const char* set) {
    if (!text || !*text || !set) return text;
    size_t len = strlen(text);
    if (is_in_set(set, text[len - 1])) text[len - 1] = 0;
    return text;
}

// text must not be NULL; a NUL from leaves it unchanged.
char* replchr(char* text, char from, char to) {
    if (!from) return text;
    for (char* p = text; *p; p++)
        if (*p == from) *p = to;
    return text;
}

// Each set character becomes c, or is deleted when c is 0: "a,b;c" with ",;" and 0 gives "abc".
char* replset(char* text, const char* set, char c) {
    if (!text || !set || !*set) return text;
    char* w = text;
    for (const char* r = text; *r; r++) {
        if (is_in_set(set, *r)) {
            if (c) *w++ = c;
        } else {
            *w++ = *r;
        }
    }
    *w = 0;
    return text;
}
