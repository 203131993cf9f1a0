// A console of a chosen size (without a terminal unless asked), a closed
// keyboard and a virtual clock, with the screen model read back as text and colour runs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "incw/console.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

struct ScreenTest : testing::Test {
    void SetUp() override { begin(80, 25); }
    void TearDown() override {
        console_test_end();
        keyboard_test_end();
        clock_fake_end();
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
    }
    // A console of w by h, drawn as on a terminal when terminal is set.
    void begin(int w, int h, bool terminal = false) {
        console_test_begin(w, h, terminal);
        keyboard_test_begin("", false);
        clock_fake_begin(1000, 0);
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
        ASSERT_NE(OpenConsole(0), nullptr);
        SetTextAttr(7);
    }
    // Row y (1-based) of the screen, trailing blanks dropped.
    static std::string row(int y) {
        int w, h;
        console_buffer_size(&w, &h);
        std::string s((size_t)w, ' ');
        s.resize((size_t)console_read_chars(0, y - 1, &s[0], w));
        size_t end = s.find_last_not_of(' ');
        return s.substr(0, end == std::string::npos ? 0 : end + 1);
    }
    // The first n cells of row y as colour runs: "[7]set [11]x".
    static std::string runs(int y, int n) {
        std::string chars((size_t)n, ' ');
        std::basic_string<uint16_t> attrs((size_t)n, 0);
        console_read_chars(0, y - 1, &chars[0], n);
        console_read_attrs(0, y - 1, &attrs[0], n);
        std::string out;
        int last = -1;
        for (int i = 0; i < n; i++) {
            if (attrs[(size_t)i] != last) {
                last = attrs[(size_t)i];
                out += "[" + std::to_string(last) + "]";
            }
            out += chars[(size_t)i];
        }
        return out;
    }
};

// The text of a terminal drawing as words in the order drawn: each control
// sequence and each run of blanks between them becomes one blank, so a
// prompt drawn word by word reads "-- More (PgUp, ...".
inline std::string drawn_words(const std::string& out) {
    std::string words;
    for (size_t i = 0; i < out.size(); i++) {
        bool gap = out[i] == ' ' || out[i] == '\r' || out[i] == '\n';
        if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
            for (i += 2; i < out.size() && !(out[i] >= '@' && out[i] <= '~');) i++;
            gap = true;
        }
        if (!gap) words += out[i];
        else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    return words;
}
