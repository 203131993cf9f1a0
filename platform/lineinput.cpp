#include "platform/lineinput.h"

#include <cstdint>
#include <cstdio>

#include <cstring>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/lineedit.h"
#include "platform/terminal.h"

namespace {

struct LineInputFake {
    bool active = false;  // the test bytes stand in for standard input
    std::string bytes;    // what is left of them
    size_t pos = 0;       // the next byte
};
LineInputFake g_line_fake;

// The line the editor gave, handed out byte by byte.
struct EditedLine {
    std::string text;    // the line with its line end
    size_t pos = 0;      // the next byte
    bool ended = false;  // the last edit ended the input (Ctrl+D on an empty line)
};
EditedLine g_edited;

// One byte of input, or EOF.
int next_input_byte() {
    if (!g_line_fake.active) return fgetc(stdin);
    if (g_line_fake.pos >= g_line_fake.bytes.size()) return EOF;
    return (unsigned char)g_line_fake.bytes[g_line_fake.pos++];
}


}  // namespace

bool stdin_read_line(std::string* line) {
    line->clear();
    console_flush();
    fflush(stdout);
    bool terminal = stdin_is_terminal();
    bool keyboard_was_open = terminal && keyboard_is_open();
    if (keyboard_was_open) keyboard_close();
    bool got = false;
    int c;
    while ((c = terminal ? stdin_edited_byte() : next_input_byte()) != EOF) {
        got = true;
        if (c == '\n') break;
        *line += (char)c;
    }
    if (c == EOF && !g_line_fake.active && !terminal) clearerr(stdin);
    if (keyboard_was_open) keyboard_open();
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return got;
}

int stdin_edited_byte() {
    if (g_edited.pos >= g_edited.text.size()) {
        // The line may have held a password.
        explicit_bzero(g_edited.text.data(), g_edited.text.size());
        g_edited = EditedLine();
        if (!lineedit_read(&g_edited.text)) {
            g_edited.ended = true;
            return EOF;
        }
    }
    return (unsigned char)g_edited.text[g_edited.pos++];
}

bool stdin_terminal_ended() { return g_edited.ended; }

bool stdin_is_terminal() { return !g_line_fake.active && terminal_is_input(); }

void stdin_test_begin(const std::string& bytes) {
    g_line_fake = LineInputFake();
    g_line_fake.active = true;
    g_line_fake.bytes = bytes;
}

void stdin_test_end() { g_line_fake = LineInputFake(); }
