// A colour word of the box and input commands: a text made of digits, signs
// and points gives its number's low four bits, anything else the colour
// number of its name.
#pragma once
#include <cstring>

#include "incw/console.h"
#include "incw/numbers.h"

static inline bool colour_word_is_number(const char* w) {
    return w && *w && strspn(w, "0123456789+-.") == strlen(w);
}

static inline int colour_word(const char* w) {
    if (colour_word_is_number(w)) return strtoint32(w) & 15;
    return ColourFromName(w) & 15;
}
