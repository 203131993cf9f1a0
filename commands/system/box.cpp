// box: boxes and lines of frame characters.
#include <cstring>
#include <string>

#include "commands/system/colourword.h"
#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// The six characters of a box; top also draws the bottom edge and the one-row line, side both
// upright edges and the one-column line.
struct FrameChars {
    char top_left, top, top_right, side, bottom_left, bottom_right;
};

const FrameChars k_double = {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};
const FrameChars k_single = {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
const FrameChars k_solid = {'\xDB', '\xDB', '\xDB', '\xDB', '\xDB', '\xDB'};

// The console's own write while the console is open, standard output otherwise.
void write_text(const std::string& text) {
    if (console_state.open)
        ConsolePrintf("%s", text.c_str());
    else
        out_write(text.data(), text.size());
}

int at_least_one(int32_t v) { return v < 1 ? 1 : v; }

// Widths and heights above 255 become 256 and those below 1 become 1, so a side is 1-256: "300"
// gives 256, "-4" gives 1.
int side_length(const char* word) {
    int32_t v = strtoint32(word);
    return at_least_one(v > 255 ? 256 : v);
}

// Positions far out stop at the largest column or row: the move then fails
// as any move outside the buffer does.
void move_to(int64_t x, int64_t y) {
    GotoXY(x > INT32_MAX ? INT32_MAX : (int)x, y > INT32_MAX ? INT32_MAX : (int)y);
}

int box_words(int argc, char** argv) {
    // Held in 64 bits so x + w - 1 and y + h - 1 cannot overflow before move_to caps them.
    int64_t x = at_least_one(strtoint32(argv[1])), y = at_least_one(strtoint32(argv[2]));
    int w = side_length(argv[3]), h = side_length(argv[4]);
    int fg = 7, bg = 0;
    bool solid = false, single = false, nofill = false;
    // From the sixth word on the flags count anywhere; a word without a leading "-" sets the
    // foreground only as the sixth word, the background only as the seventh, and other words are
    // ignored.
    for (int i = 5; i < argc; i++) {
        const char* word = argv[i];
        if (strcmp(word, "-solid") == 0) solid = true;
        else if (strcmp(word, "-single") == 0) single = true;
        else if (strcmp(word, "-nofill") == 0) nofill = true;
        else if (i == 5 && word[0] != '-') fg = colour_word(word);
        else if (i == 6 && word[0] != '-') bg = colour_word(word) << 4;
    }
    const FrameChars& f = solid ? k_solid : single ? k_single : k_double;
    SetTextAttr(fg + bg);

    if (w == 1) {
        for (int i = 0; i < h; i++) {
            move_to(x, y + i);
            out_putchar(f.side);
        }
        return OXLIN_OK;
    }
    if (h == 1) {
        move_to(x, y);
        write_text(std::string((size_t)w, f.top));
        return OXLIN_OK;
    }
    std::string line;
    line.reserve((size_t)w);
    line += f.top_left;
    // w is at least 2 here, so w - 2 never underflows: w 5 gives a corner, three top characters
    // and a corner.
    line.append((size_t)w - 2, f.top);
    line += f.top_right;
    move_to(x, y);
    write_text(line);
    for (int row = 1; row < h - 1; row++) {
        // -nofill places only the two side characters, leaving the inside as it was; otherwise a
        // row of spaces overwrites it.
        if (nofill) {
            move_to(x, y + row);
            out_putchar(f.side);
            move_to(x + w - 1, y + row);
            out_putchar(f.side);
            continue;
        }
        line.clear();
        line += f.side;
        line.append((size_t)w - 2, ' ');
        line += f.side;
        move_to(x, y + row);
        write_text(line);
    }
    line.clear();
    line += f.bottom_left;
    line.append((size_t)w - 2, f.top);
    line += f.bottom_right;
    move_to(x, y + h - 1);
    write_text(line);
    ResetColour();
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandBox(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6110);
    if (argc < 5) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote(argv[0], nullptr), [&] { return box_words(argc, argv); });
}
