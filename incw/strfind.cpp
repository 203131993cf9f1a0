// Searching and counting in texts. Positions are 1-based; 0 is "not found".
#include <cstring>

#include "incw/strings.h"

// Folding covers only the ASCII letters; every other byte, including those above 127, comes back
// unchanged.
char upperchar(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 32) : c; }
char upperchar2(char c) { return upperchar(c); }
char lowerchar(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }

static bool empty(const char* s) { return !s || !*s; }

// A NUL c answers 0 here, not the terminator's position that strchr would find.
int32_t findchr(const char* text, char c) {
    if (!text || !c) return 0;
    const char* p = strchr(text, c);
    return p ? (int32_t)(p - text) + 1 : 0;
}

int32_t findchri(const char* text, char c) {
    if (!text || !c) return 0;
    char u = upperchar(c);
    for (const char* p = text; *p; p++)
        if (upperchar(*p) == u) return (int32_t)(p - text) + 1;
    return 0;
}

// Unlike findchr, a NUL c answers strlen + 1, the terminator's 1-based position; otherwise strrchr
// gives the last match.
int32_t findchrrev(const char* text, char c) {
    if (!text) return 0;
    if (!c) return (int32_t)strlen(text) + 1;
    const char* p = strrchr(text, c);
    return p ? (int32_t)(p - text) + 1 : 0;
}

// The case-sensitive path refuses NUL because strchr would find it as the set's own terminator;
// the folded loop never reaches that terminator.
static bool inset(const char* set, char c, bool nocase) {
    if (!nocase) return c && strchr(set, c) != nullptr;
    char u = upperchar(c);
    for (const char* s = set; *s; s++)
        if (upperchar(*s) == u) return true;
    return false;
}

static int32_t setfirst(const char* text, const char* set, bool nocase) {
    if (!text || empty(set)) return 0;
    for (const char* p = text; *p; p++)
        if (inset(set, *p, nocase)) return (int32_t)(p - text) + 1;
    return 0;
}

static int32_t setlast(const char* text, const char* set, bool nocase) {
    if (!text || empty(set)) return 0;
    for (int32_t i = (int32_t)strlen(text) - 1; i >= 0; i--)
        if (inset(set, text[i], nocase)) return i + 1;
    return 0;
}

int32_t findset(const char* text, const char* set) { return setfirst(text, set, false); }
// Answers exactly what findset does, since setfirst already gives 0 for a NULL or empty text.
int32_t findset2(const char* text, const char* set) { return empty(text) ? 0 : setfirst(text, set, false); }
int32_t findseti(const char* text, const char* set) { return setfirst(text, set, true); }
int32_t findsetrev(const char* text, const char* set) { return setlast(text, set, false); }
int32_t findsetrevi(const char* text, const char* set) { return setlast(text, set, true); }

// n bytes are compared without stopping at a NUL, so both sides need n readable bytes; strlen and
// the folded path of strfirst check the lengths first.
static bool sameat(const char* p, const char* sub, size_t n, bool nocase) {
    if (!nocase) return memcmp(p, sub, n) == 0;
    for (size_t i = 0; i < n; i++)
        if (upperchar2(p[i]) != upperchar2(sub[i])) return false;
    return true;
}

static int32_t strfirst(const char* text, const char* sub, bool nocase) {
    if (empty(text) || empty(sub)) return 0;
    if (!nocase) {
        const char* p = strstr(text, sub);
        return p ? (int32_t)(p - text) + 1 : 0;
    }
    // The folded search tries each start i from 0 while i + sl still fits: "xAbc" with "ab"
    // matches at i 1 and answers 2.
    size_t tl = strlen(text), sl = strlen(sub);
    if (sl > tl) return 0;
    for (size_t i = 0; i + sl <= tl; i++)
        if (sameat(text + i, sub, sl, true)) return (int32_t)i + 1;
    return 0;
}

static int32_t strlast(const char* text, const char* sub, bool nocase) {
    if (empty(text) || empty(sub)) return 0;
    size_t tl = strlen(text), sl = strlen(sub);
    if (sl > tl) return 0;
    // Counts starts down from tl - sl: "abab" with "ab" first tries i 2, matches and answers 3.
    for (size_t i = tl - sl + 1; i-- > 0;)
        if (sameat(text + i, sub, sl, nocase)) return (int32_t)i + 1;
    return 0;
}

int32_t findstr(const char* text, const char* sub) { return strfirst(text, sub, false); }
int32_t findstri(const char* text, const char* sub) { return strfirst(text, sub, true); }
int32_t findstrrev(const char* text, const char* sub) { return strlast(text, sub, false); }
int32_t findstrrevi(const char* text, const char* sub) { return strlast(text, sub, true); }

int32_t countchar(const char* text, char c) {
    if (!text) return 0;
    int32_t n = 0;
    for (const char* p = text; *p; p++)
        if (*p == c) n++;
    return n;
}

// A backslash is counted only when the set holds one, and two in a row count once: a, backslash,
// backslash, a with a set of a and backslash gives 3.
int32_t countset(const char* text, const char* set) {
    if (!text || empty(set)) return 0;
    bool backslash = strchr(set, '\\') != nullptr;
    int32_t n = 0;
    for (const char* p = text; *p; p++) {
        if (*p == '\\') {
            if (!backslash) continue;
            n++;
            if (p[1] == '\\') p++;
        } else if (strchr(set, *p)) {
            n++;
        }
    }
    return n;
}

int32_t countseti(const char* text, const char* set) {
    if (!text || empty(set)) return 0;
    int32_t n = 0;
    for (const char* p = text; *p; p++)
        if (inset(set, *p, true)) n++;
    return n;
}

// Only the first character of open and of close is used; the answer is opens minus closes, so
// "((a)" with "(" and ")" gives 1.
int32_t bracketbalance(const char* text, const char* open, const char* close) {
    if (empty(text) || !open || !close) return 0;
    return countchar(text, *open) - countchar(text, *close);
}

// strnlen reads at most n bytes, so the text need not be terminated within them, and the answer is
// never above n.
int32_t boundedlen(const char* text, int32_t n) {
    if (!text || n <= 0) return 0;
    return (int32_t)strnlen(text, (size_t)n);
}

int32_t boundedlen2(const char* text, int32_t n) {
    if (empty(text) || n <= 0) return 0;
    return (int32_t)strnlen(text, (size_t)n);
}

// Counts characters while summing +1 for open and -1 for close; answers the
// count once the sum is 0 (below 0 too, unless exact). Ends: -1 still open
// (matchbracket) or 0 (matchbalance); -3 for no text.
static int32_t bracketwalk(const char* text, char open, char close, bool exact, int32_t unclosed) {
    if (empty(text)) return -3;
    int32_t depth = 0, count = 0;
    for (const char* p = text; *p; p++) {
        count++;
        if (*p == open) depth++;
        else if (*p == close) depth--;
        // Depth is tested after every character, the first included, so either mode answers 1 when
        // the text does not start with open: "a(b)" gives 1, while "(a)b" gives 3, the count at
        // its closing bracket.
        if (exact ? depth == 0 : depth <= 0) return count;
    }
    return unclosed;
}

// A close with no open before it ends this walk at once, so ")x" answers 1; matchbalance instead
// keeps walking and answers 0.
int32_t matchbracket(const char* text, char open, char close) { return bracketwalk(text, open, close, false, -1); }

int32_t matchbalance(const char* text, char open, char close) { return bracketwalk(text, open, close, true, 0); }
