// Reading a line from standard input as a console's own line read does: on a
// terminal through the line editor, so that the typing shows, can be edited
// and Enter ends the line, whatever mode the keyboard service keeps for
// single keys.
#include "incw/fgetstrw.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/lineinput.h"

int32_t fgetlinecon(FILE* stream, std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest) {
    if (stream != stdin || !keyboard_line_begin())
        return fgetline(stream, line, length, tabwidth, skiprest);
    console_line_prepare();
    // The keyboard's mode comes back however the read ends, a line too long
    // to hold included.
    struct LineEnd {
        ~LineEnd() { keyboard_line_end(); }
    } line_end;
    // The editor enters the line it shows into the console.
    return fgetline_from(stdin_edited_byte, line, length, tabwidth, skiprest);
}
