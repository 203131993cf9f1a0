// Reading a line from standard input as a console's own line read does: on a
// terminal in the terminal's line mode, so that the typing shows and Enter
// ends the line, whatever mode the keyboard service keeps for single keys.
#include <cstring>

#include "incw/fgetstrw.h"
#include "platform/console.h"
#include "platform/keyboard.h"

int32_t fgetstrcon(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest) {
    if (stream != stdin || !keyboard_line_begin())
        return fgetstr(stream, buffer, length, tabwidth, skiprest);
    console_line_prepare();
    int32_t got = fgetstr(stream, buffer, length, tabwidth, skiprest);
    keyboard_line_end();
    // What the terminal echoed belongs on the console too: the line, and the
    // line end when Enter (not the end of input) ended it.
    if (got != -1 && buffer) console_line_echoed(buffer, strlen(buffer), got == 10 && !feof(stream));
    return got;
}
