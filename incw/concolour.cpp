// Colour names and the text attribute.
#include <climits>
#include <cstdint>

#include "incw/conlocal.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "platform/console.h"

namespace {

// Each name's index is its colour value, matching the attribute bits: 9 is BLUE, 12 RED.
const char* const k_colour_names[16] = {
    "BLACK",   "DARKBLUE", "DARKGREEN", "DARKCYAN", "DARKRED", "DARKMAGENTA", "DARKYELLOW", "GREY",
    "DARKGREY", "BLUE",    "GREEN",     "CYAN",     "RED",     "MAGENTA",     "YELLOW",     "WHITE",
};

// Case-insensitive whole-text match: both texts must end together, so "red" does not match "redx".
bool same_text(const char* a, const char* b) {
    while (*a && *b && lowerchar(*a) == lowerchar(*b)) {
        a++;
        b++;
    }
    return *a == 0 && *b == 0;
}


}  // namespace

// Null or empty text gives 0. Names match case-insensitively, with gray/grey spellings accepted. A
// numeric text gives its own value. Any other text falls back to 7, the reset attribute.
int ColourFromName(const char* text) {
    if (!text || !*text) return 0;
    if (same_text(text, "white")) return 15;
    if (same_text(text, "gray") || same_text(text, "grey")) return 7;
    if (same_text(text, "darkgrey") || same_text(text, "darkgray")) return 8;
    for (int i = 0; i < 16; i++)
        if (same_text(text, k_colour_names[i])) return i;
    if (isnumericchars(text)) return strtoint32(text);
    return 7;
}

// Moves the colour into the background nibble: "red" 12 becomes 0xC0.
int BackColourFromName(const char* text) { return (ColourFromName(text) & 0xFF) << 4; }

// The output handle is fetched on first use when none is kept.
int SetTextAttr(int attr) {
    if (!console_state.output) console_state.output = console_std_handle(1);
    if (!console_handle_valid(console_state.output)) return 0;
    console_set_attribute((uint16_t)attr);
    return 1;
}

int GetTextAttr() {
    if (!console_query_ok()) return 0;
    return console_attribute();
}

// Keeps the current background bits.
void SetForeColour(int colour) { SetTextAttr(colour | (GetTextAttr() & 0xF0)); }

// Expects a value already in the high nibble, as BackColourFromName gives; the current foreground
// nibble is kept.
void SetBackColour(int background) { SetTextAttr((background & 0xFF) | (GetTextAttr() & 0x0F)); }

void ResetColour() { SetTextAttr(7); }
