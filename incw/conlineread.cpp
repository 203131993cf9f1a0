// Reading a line from standard input as a console's own line read does: on a
// terminal through the line editor, so that the typing shows, can be edited
// and Enter ends the line, whatever mode the keyboard service keeps for
// single keys.
#include "incw/fgetstrw.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/lineinput.h"

int32_t fgetstrcon(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest) {
    if (stream != stdin || !keyboard_line_begin())
        return fgetstr(stream, buffer, length, tabwidth, skiprest);
    console_line_prepare();
    // The editor enters the line it shows into the console.
    int32_t got = fgetstr_from(stdin_edited_byte, buffer, length, tabwidth, skiprest);
    keyboard_line_end();
    return got;
}
