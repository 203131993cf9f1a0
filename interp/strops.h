// The string comparison operators and the pieces of string index and string
// range: what each gives, worked out in one place for their handlers and for
// the evaluator's direct runs of them.
//
// Texts compare byte by byte as unsigned characters (or without regard to
// ASCII case), a shorter text before a longer one it begins. Of the words of
// a comparison, "{}" and "\"\"" stand for the empty text and a word
// "-nocase" (in any case) makes it blind to case. An index word reads as its
// leading integer (white space, a sign and digits; 0 without digits; a value
// past 32 bits at its bound); string range's last word may be "end" (in any
// case), the last byte. Both count bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The relations, by the first two letters of the command word.
enum : uint8_t {
    OXLIN_STR_NONE,  // no relation
    OXLIN_STR_EQ,    // eq
    OXLIN_STR_NE,    // ne
    OXLIN_STR_LT,    // lt
    OXLIN_STR_GT,    // gt
    OXLIN_STR_LE,    // le
    OXLIN_STR_GE,    // ge
};

inline char oxlinStrLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }

// The relation a command word names (in any case), and its suffix in
// *suffix: 0, 'i' (blind to case) or 'n' (of eq and ne: the first bytes only).
inline uint8_t oxlinStrRelationOf(const char* w, char* suffix) {
    *suffix = 0;
    if (!w[0] || !w[1]) return OXLIN_STR_NONE;
    char a = oxlinStrLower(w[0]), b = oxlinStrLower(w[1]);
    uint8_t rel = OXLIN_STR_NONE;
    if (a == 'e' && b == 'q') rel = OXLIN_STR_EQ;
    else if (a == 'n' && b == 'e') rel = OXLIN_STR_NE;
    else if (a == 'l' && b == 't') rel = OXLIN_STR_LT;
    else if (a == 'g' && b == 't') rel = OXLIN_STR_GT;
    else if (a == 'l' && b == 'e') rel = OXLIN_STR_LE;
    else if (a == 'g' && b == 'e') rel = OXLIN_STR_GE;
    if (rel == OXLIN_STR_NONE || !w[2]) return rel;
    if (w[3]) return OXLIN_STR_NONE;
    char s = oxlinStrLower(w[2]);
    if (s == 'i' || (s == 'n' && (rel == OXLIN_STR_EQ || rel == OXLIN_STR_NE))) {
        *suffix = s;
        return rel;
    }
    return OXLIN_STR_NONE;
}

// Whether the sign of a comparison satisfies the relation.
inline bool oxlinStrRelationHolds(uint8_t rel, int sign) {
    switch (rel) {
    case OXLIN_STR_EQ: return sign == 0;
    case OXLIN_STR_NE: return sign != 0;
    case OXLIN_STR_LT: return sign < 0;
    case OXLIN_STR_GT: return sign > 0;
    case OXLIN_STR_LE: return sign <= 0;
    case OXLIN_STR_GE: return sign >= 0;
    default: return false;
    }
}

// What a word of a comparison is.
enum : uint8_t {
    OXLIN_STR_WORD_TEXT,    // a text compared as it is
    OXLIN_STR_WORD_EMPTY,   // "{}" or "\"\"": the empty text
    OXLIN_STR_WORD_OPTION,  // begins with "-": compared as it is, and not a text of its own
    OXLIN_STR_WORD_NOCASE,  // "-nocase" in any case: the same, and the comparison is blind to case
};

// The role of a word of n bytes (no NUL among them).
inline uint8_t oxlinStrWordRole(const char* w, size_t n) {
    if (n == 2 && ((w[0] == '{' && w[1] == '}') || (w[0] == '"' && w[1] == '"'))) return OXLIN_STR_WORD_EMPTY;
    if (n == 0 || w[0] != '-') return OXLIN_STR_WORD_TEXT;
    static const char nocase[] = "-nocase";
    if (n != sizeof nocase - 1) return OXLIN_STR_WORD_OPTION;
    for (size_t i = 1; i < n; i++)
        if (oxlinStrLower(w[i]) != nocase[i]) return OXLIN_STR_WORD_OPTION;
    return OXLIN_STR_WORD_NOCASE;
}

// The sign of comparing the texts a (na bytes) and b (nb bytes), neither
// holding a NUL, byte by byte as unsigned characters (folded to lower case
// when fold): as strcmp would give for their NUL-ended copies.
inline int oxlinStrComparePieces(const char* a, size_t na, const char* b, size_t nb, bool fold) {
    size_t n = na < nb ? na : nb;
    if (!fold) {
        int c = n ? memcmp(a, b, n) : 0;
        if (c) return c;
    } else {
        for (size_t i = 0; i < n; i++) {
            unsigned char x = (unsigned char)oxlinStrLower(a[i]), y = (unsigned char)oxlinStrLower(b[i]);
            if (x != y) return (int)x - (int)y;
        }
    }
    return na == nb ? 0 : na < nb ? -1 : 1;
}

// string range of a text of len bytes from first to last (last_end: the
// last word is "end"), as its handler reads them.
enum : uint8_t {
    OXLIN_RANGE_PIECE,       // the piece of *count bytes at *from
    OXLIN_RANGE_EMPTY,       // the empty text
    OXLIN_RANGE_BAD_FIRST,   // first is negative: an error
    OXLIN_RANGE_BAD_LAST,    // last is negative: an error
};
inline uint8_t oxlinStringRangeOf(int32_t len, int32_t first, bool last_end, int32_t last, int32_t* from,
                                  int32_t* count) {
    if (first < 0) return OXLIN_RANGE_BAD_FIRST;
    if (last_end) last = len - 1;
    else if (last < 0) return OXLIN_RANGE_BAD_LAST;
    if (last > len - 1) last = len - 1;
    if (last < first || first >= len) return OXLIN_RANGE_EMPTY;
    *from = first;
    *count = last - first + 1;
    return OXLIN_RANGE_PIECE;
}
