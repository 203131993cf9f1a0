// The character classes of is_alpha to is_xdigit: the class each command
// word names and whether a text belongs to it, in one place for their
// handler and for the evaluator's direct runs of them.
//
// The classes are ASCII only: bytes 128 to 255 belong to none. A text
// belongs to a class when it is not empty and each of its bytes does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The classes, in the order of their command words.
enum : uint8_t {
    OXLIN_CLASS_ALPHA,   // is_alpha: letters
    OXLIN_CLASS_ALNUM,   // is_alnum: letters and digits
    OXLIN_CLASS_DIGIT,   // is_digit: digits
    OXLIN_CLASS_LOWER,   // is_lower: small letters
    OXLIN_CLASS_PUNCT,   // is_punct: printable characters but blank, letters and digits
    OXLIN_CLASS_SPACE,   // is_space: blank, tab, LF, VT, FF and CR
    OXLIN_CLASS_UPPER,   // is_upper: capital letters
    OXLIN_CLASS_XDIGIT,  // is_xdigit: hexadecimal digits
    OXLIN_CLASSES,       // no class
};

// The class a command word names exactly (as the handler reads its own
// command word), or OXLIN_CLASSES.
inline uint8_t oxlinCharClassOf(const char* word) {
    static const char* const words[OXLIN_CLASSES] = {"is_alpha", "is_alnum", "is_digit", "is_lower",
                                                     "is_punct", "is_space", "is_upper", "is_xdigit"};
    if (strncmp(word, "is_", 3) != 0) return OXLIN_CLASSES;
    for (uint8_t c = 0; c < OXLIN_CLASSES; c++)
        if (strcmp(word + 3, words[c] + 3) == 0) return c;
    return OXLIN_CLASSES;
}

// Whether the byte belongs to the class.
inline bool oxlinCharInClass(uint8_t cls, unsigned char c) {
    bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    switch (cls) {
    case OXLIN_CLASS_ALPHA: return upper || lower;
    case OXLIN_CLASS_ALNUM: return upper || lower || digit;
    case OXLIN_CLASS_DIGIT: return digit;
    case OXLIN_CLASS_LOWER: return lower;
    case OXLIN_CLASS_PUNCT: return c > ' ' && c < 127 && !(upper || lower || digit);
    case OXLIN_CLASS_SPACE: return c == ' ' || (c >= '\t' && c <= '\r');
    case OXLIN_CLASS_UPPER: return upper;
    case OXLIN_CLASS_XDIGIT: return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    default: return false;
    }
}

// Whether the text (n bytes, read up to a NUL among them, as a word is read)
// belongs to the class.
inline bool oxlinTextInClass(uint8_t cls, const char* text, size_t n) {
    if (n == 0 || text[0] == 0) return false;
    for (size_t i = 0; i < n && text[i]; i++)
        if (!oxlinCharInClass(cls, (unsigned char)text[i])) return false;
    return true;
}
