#include "platform/lineinput.h"

#include <cstdint>
#include <cstdio>
#include <deque>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keyseq.h"
#include "platform/terminal.h"

namespace {

struct LineInputFake {
    bool active = false;  // the test bytes stand in for standard input
    std::string bytes;    // what is left of them
    size_t pos = 0;       // the next byte
};
LineInputFake g_fake;

// One byte of input, or EOF.
int next_byte() {
    if (!g_fake.active) return fgetc(stdin);
    if (g_fake.pos >= g_fake.bytes.size()) return EOF;
    return (unsigned char)g_fake.bytes[g_fake.pos++];
}

// A terminal sends UTF-8; the program's text is code page 437.
std::string to_code_page(const std::string& text) {
    std::string out;
    const uint8_t* p = (const uint8_t*)text.data();
    size_t n = text.size(), i = 0;
    std::deque<int> keys;
    while (i < n) {
        if (p[i] < 0x80) {
            out += (char)p[i++];
            continue;
        }
        i += keyseq_decode(p + i, n - i, true, keys);
        for (int k : keys) out += (char)k;
        keys.clear();
    }
    return out;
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
    while ((c = next_byte()) != EOF) {
        got = true;
        if (c == '\n') break;
        *line += (char)c;
    }
    if (c == EOF && !g_fake.active) clearerr(stdin);
    if (keyboard_was_open) keyboard_open();
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (terminal && got) {
        *line = to_code_page(*line);
        // The terminal has shown what was typed; the screen model holds it too.
        console_redraw_all();
        console_write(line->data(), line->size());
        console_write("\r\n", 2);
    }
    return got;
}

bool stdin_is_terminal() { return !g_fake.active && terminal_is_input(); }

void stdin_test_begin(const std::string& bytes) {
    g_fake = LineInputFake();
    g_fake.active = true;
    g_fake.bytes = bytes;
}

void stdin_test_end() { g_fake = LineInputFake(); }
