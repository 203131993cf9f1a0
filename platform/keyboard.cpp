#include "platform/keyboard.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>
#include <vector>

#include "platform/clock.h"
#include "platform/keyseq.h"
#include "platform/terminal.h"

namespace {

// How long the rest of an escape sequence may take to arrive.
const int k_sequence_wait_ms = 30;

struct KeyboardService {
    bool ready = false;                           // opened (raw mode taken on a terminal)
    bool terminal = false;                        // the input is a terminal's: bytes are decoded
    bool testing = false;                         // test bytes stand in for standard input
    std::string test_bytes;                       // the test bytes that have arrived
    size_t test_pos = 0;                          // how many of them have been taken in
    std::multimap<uint64_t, std::string> timed;   // test bytes still to arrive, by virtual time
    bool hold_open = false;                       // the end of the test bytes is not the end of input
    std::vector<uint8_t> raw;                     // bytes taken in, not yet decoded
    std::deque<int> keys;                         // decoded keys waiting to be read
    bool eof = false;                             // the input has ended
    bool skip_poll = false;                       // the next poll after a read at the end reports none
    bool line_mode = false;                       // the raw mode is set aside for a line read
    std::string unread;                           // bytes given back, read before the input
};

KeyboardService g_kb;

uint64_t keyboard_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

void ensure() {
    if (g_kb.ready) return;
    g_kb.ready = true;
    g_kb.terminal = terminal_is_input() && terminal_input_raw_begin();
}

// Test bytes whose time has come join those that have arrived.
void arrive_timed() {
    uint64_t now = clock_ticks64();
    while (!g_kb.timed.empty() && g_kb.timed.begin()->first <= now) {
        g_kb.test_bytes += g_kb.timed.begin()->second;
        g_kb.timed.erase(g_kb.timed.begin());
    }
}

// fetch on the test bytes. A wait for a key moves the virtual clock on to
// the next arrival.
int fetch_test(int timeout_ms) {
    arrive_timed();
    if (g_kb.test_pos >= g_kb.test_bytes.size()) {
        if (g_kb.timed.empty()) return g_kb.hold_open && timeout_ms >= 0 ? 0 : -1;
        if (timeout_ms >= 0) return 0;
        uint64_t now = clock_ticks64(), next = g_kb.timed.begin()->first;
        if (next > now) clock_fake_advance(next - now);
        arrive_timed();
        if (g_kb.test_pos >= g_kb.test_bytes.size()) return 0;
    }
    size_t n = g_kb.test_bytes.size() - g_kb.test_pos;
    g_kb.raw.insert(g_kb.raw.end(), g_kb.test_bytes.begin() + (ptrdiff_t)g_kb.test_pos, g_kb.test_bytes.end());
    g_kb.test_pos = g_kb.test_bytes.size();
    return (int)n;
}

// Reads what arrives within the time (-1: wait for it). Answers the bytes
// read, 0 when none came, -1 at the end of input.
int fetch(int timeout_ms) {
    if (!g_kb.unread.empty()) {
        g_kb.raw.insert(g_kb.raw.end(), g_kb.unread.begin(), g_kb.unread.end());
        int n = (int)g_kb.unread.size();
        g_kb.unread.clear();
        return n;
    }
    if (g_kb.testing) return fetch_test(timeout_ms);
    uint64_t deadline = timeout_ms > 0 ? keyboard_ms() + (uint64_t)timeout_ms : 0;
    for (;;) {
        struct pollfd pfd = {0, POLLIN, 0};
        int r = poll(&pfd, 1, timeout_ms);
        if (r < 0 && errno == EINTR) {
            // A signal (a change of the terminal's size, a resumed stop)
            // cuts the wait short: the screen catches up, the wait goes on.
            terminal_catch_up();
            if (timeout_ms < 0) continue;
            uint64_t now = keyboard_ms();
            if (timeout_ms == 0 || now >= deadline) return 0;
            timeout_ms = (int)(deadline - now);
            continue;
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
        // A late answer to the question where the cursor is is no key.
        size_t late = terminal_take_late_report(g_kb.raw.data() + at, g_kb.raw.size() - at);
        if (late) {
            at += late;
            continue;
        }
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
    terminal_catch_up();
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

void keyboard_unread(const std::string& bytes) { g_kb.unread += bytes; }

std::string keyboard_take_unread() {
    std::string bytes;
    bytes.swap(g_kb.unread);
    return bytes;
}

void keyboard_flush() {
    ensure();
    if (!g_kb.terminal) return;
    g_kb.unread.clear();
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

void keyboard_test_at(uint64_t tick, const std::string& bytes) {
    g_kb.timed.emplace(tick, bytes);
    g_kb.eof = false;
}

void keyboard_test_hold(bool open) { g_kb.hold_open = open; }

void keyboard_test_end() { g_kb = KeyboardService(); }
