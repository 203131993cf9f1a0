// logo: the four-line banner of the interpreter's name.
#include <cstdint>
#include <cstring>

#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "interp/listtext.h"

namespace {

// Letter art, each backslash written twice; every line is 21 characters.
const char* const k_banner[4] = {
    " __  \\\\  / |   | |\\\\  |",
    "/  \\\\  \\\\/  |   | | \\\\ |",
    "|  |  /\\\\  |   | |  \\\\|",
    "\\\\__/ /  \\\\ |__ | |   |",
};

int positive_size(int32_t v) { return v < 1 ? 1 : v; }

}  // namespace

int oxlinCommandLogo(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(6116);
    int x = CursorX(), y = CursorY();
    int fg = 14, shade = 12;
    bool shading = false;
    int position = 0;
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (strcmp(word, "-shade") == 0) {
            if (i + 1 < argc) {
                shading = true;
                shade = ColourFromName(argv[++i]) & 15;
            }
            continue;
        }
        position++;
        if (strcmp(word, "-") == 0) continue;
        if (position == 1) fg = ColourFromName(word) & 15;
        else if (position == 2) ColourFromName(word);  // read, and changes nothing
        else if (position == 3) x = positive_size(strtoint32(word));
        else if (position == 4) y = positive_size(strtoint32(word));
    }
    SetTextAttr(fg);
    for (int i = 0; i < 4; i++) {
        char text[64];
        strcpy(text, k_banner[i]);
        UnescapeString(text);
        // The row counted in 64 bits and kept within the int range: a row
        // past the buffer leaves the cursor where it is.
        int64_t row = (int64_t)y + i;
        GotoXY(x, row > INT32_MAX ? INT32_MAX : (int)row);
        if (shading && i == 3) SetTextAttr(shade);
        ConsolePrintf("%s\r\n", text);
    }
    ResetColour();
    return OXLIN_OK;
}
