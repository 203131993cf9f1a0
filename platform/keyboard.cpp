#include "platform/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

#include "platform/keyseq.h"
#include "platform/terminal.h"

namespace {

// How long the rest of an escape sequence may take to arrive.
const int k_sequence_wait_ms = 30;

struct KeyboardService {
    bool ready = false;
    bool terminal = false;
    bool testing = false;
    std::string test_bytes;
    size_t test_pos = 0;
    std::vector<uint8_t> raw;
    std::deque<int> keys;
    bool eof = false;
    bool skip_poll = false;
    bool line_mode = false;  // the raw mode is set aside for a line read
};

KeyboardService g_kb;

void ensure() {
    if (g_kb.ready) return;
    g_kb.ready = true;
    g_kb.terminal = terminal_is_input() && terminal_input_raw_begin();
}

// Reads what arrives within the time (-1: wait for it). Answers the bytes
// read, 0 when none came, -1 at the end of input.
int fetch(int timeout_ms) {
    if (g_kb.testing) {
        if (g_kb.test_pos >= g_kb.test_bytes.size()) return -1;
        size_t n = g_kb.test_bytes.size() - g_kb.test_pos;
        g_kb.raw.insert(g_kb.raw.end(), g_kb.test_bytes.begin() + (ptrdiff_t)g_kb.test_pos,
                        g_kb.test_bytes.end());
        g_kb.test_pos = g_kb.test_bytes.size();
        return (int)n;
    }
    for (;;) {
        struct pollfd pfd = {0, POLLIN, 0};
        int r = poll(&pfd, 1, timeout_ms);
        if (r < 0 && errno == EINTR) {
            if (timeout_ms < 0) continue;
            return 0;
        }
        if (r < 0) return -1;
        if (r == 0) return 0;
        uint8_t buf[256];
        ssize_t n = read(0, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            if (timeout_ms < 0) continue;
            return 0;
        }
        if (n <= 0) return -1;
        g_kb.raw.insert(g_kb.raw.end(), buf, buf + n);
        return (int)n;
    }
}

void decode(bool final) {
    size_t at = 0;
    if (!g_kb.terminal) {
        for (uint8_t b : g_kb.raw) g_kb.keys.push_back(b);
        g_kb.raw.clear();
        return;
    }
    while (at < g_kb.raw.size()) {
        size_t used = keyseq_decode(g_kb.raw.data() + at, g_kb.raw.size() - at, final, g_kb.keys);
        if (used == 0) break;
        at += used;
    }
    g_kb.raw.erase(g_kb.raw.begin(), g_kb.raw.begin() + (ptrdiff_t)at);
}

// Takes in what has arrived and turns it into keys.
void pump(int timeout_ms) {
    if (g_kb.eof) return;
    if (fetch(timeout_ms) < 0) g_kb.eof = true;
    decode(g_kb.eof);
    // An unfinished sequence: its rest follows at once or not at all.
    while (!g_kb.raw.empty()) {
        int got = g_kb.eof ? -1 : fetch(k_sequence_wait_ms);
        if (got < 0) g_kb.eof = true;
        decode(got <= 0);
    }
}

int pop() {
    int k = g_kb.keys.front();
    g_kb.keys.pop_front();
    return k;
}

}  // namespace

void keyboard_open() { ensure(); }

void keyboard_close() {
    if (g_kb.terminal && !g_kb.testing) terminal_input_raw_end();
    g_kb.ready = false;
    g_kb.terminal = false;
}

bool keyboard_is_open() { return g_kb.ready; }

bool keyboard_hit() {
    ensure();
    if (!g_kb.keys.empty()) return true;
    pump(0);
    if (!g_kb.keys.empty()) return true;
    if (!g_kb.eof) return false;
    if (g_kb.skip_poll) {
        g_kb.skip_poll = false;
        return false;
    }
    return true;
}

int keyboard_getch() {
    ensure();
    while (g_kb.keys.empty() && !g_kb.eof) pump(-1);
    if (!g_kb.keys.empty()) return pop();
    g_kb.skip_poll = true;
    return 27;
}

bool keyboard_line_begin() {
    if (g_kb.testing || !terminal_is_input()) return false;
    if (g_kb.ready && g_kb.terminal && !g_kb.line_mode) {
        terminal_input_raw_end();
        g_kb.line_mode = true;
    }
    return true;
}

void keyboard_line_end() {
    if (!g_kb.line_mode) return;
    g_kb.line_mode = false;
    if (g_kb.ready && g_kb.terminal) terminal_input_raw_begin();
}

bool keyboard_at_end() {
    ensure();
    if (g_kb.keys.empty() && !g_kb.eof) pump(0);
    return g_kb.keys.empty() && g_kb.eof;
}

void keyboard_flush() {
    ensure();
    if (!g_kb.terminal) return;
    if (!g_kb.testing) tcflush(0, TCIFLUSH);
    else g_kb.test_pos = g_kb.test_bytes.size();
    g_kb.raw.clear();
    g_kb.keys.clear();
}

void keyboard_test_begin(const std::string& bytes, bool terminal) {
    g_kb = KeyboardService();
    g_kb.ready = true;
    g_kb.testing = true;
    g_kb.terminal = terminal;
    g_kb.test_bytes = bytes;
}

void keyboard_test_feed(const std::string& bytes) {
    g_kb.test_bytes += bytes;
    g_kb.eof = false;
}

void keyboard_test_end() { g_kb = KeyboardService(); }
