#include "platform/console.h"

#include <cstdio>
#include <unistd.h>

namespace {

struct ConsoleModel {
    bool probed = false;
    bool terminal = false;
    uint16_t attribute = 7;
};

ConsoleModel g_console;

bool probe() {
    if (!g_console.probed) {
        g_console.probed = true;
        g_console.terminal = isatty(1) != 0;
    }
    return g_console.terminal;
}

// The console's bit order is blue 1, green 2, red 4; ANSI's is red 1, green 2, blue 4.
int ansi_colour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

void draw_attribute(uint16_t attr) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
    char seq[32];
    int n = snprintf(seq, sizeof seq, "\x1b[0;%d;%dm", (fg & 8 ? 90 : 30) + ansi_colour(fg),
                     (bg & 8 ? 100 : 40) + ansi_colour(bg));
    fwrite(seq, 1, (size_t)n, stdout);
}

}  // namespace

bool console_is_terminal() { return probe(); }

void console_write_stdout(const char* s, size_t n) {
    if (n == 0) return;
    fwrite(s, 1, n, stdout);
    if (probe()) fflush(stdout);
}

void console_write(const char* s, size_t n) { console_write_stdout(s, n); }

void console_set_attribute(uint16_t attr) {
    g_console.attribute = attr;
    if (probe()) {
        draw_attribute(attr);
        fflush(stdout);
    }
}

uint16_t console_attribute() { return g_console.attribute; }

void console_flush() { fflush(stdout); }

// The screen model that knows the cursor comes with the console layer.
void console_clear_to_eol() {}
