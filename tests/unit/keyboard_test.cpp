/*
 * Drives the keyboard layer through its test hooks. keyboard_test_begin supplies bytes either as a
 * terminal or as plain input, and keyboard_test_end closes it. Terminal bytes are decoded: escape
 * sequences and Alt combinations become a 0 or 224 code followed by a second code, UTF-8 maps to
 * single codes, and sequences with no key are dropped. Plain bytes arrive as they are. The end of
 * input shows up as an Esc (27). The timed tests run on a fake clock, so arrival times and how
 * long a read waits are checked exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/keyseq.h"

namespace {

// Keys are read for as long as keyboard_hit reports one, so the list ends with the 27 that marks
// the end of input.
std::vector<int> keys_of(const std::string& bytes, bool terminal) {
    keyboard_test_begin(bytes, terminal);
    std::vector<int> keys;
    while (keyboard_hit()) keys.push_back(keyboard_getch());
    keyboard_test_end();
    return keys;
}

// The keys of a terminal's bytes, without the Esc that ends the input.
std::vector<int> terminal_keys(const std::string& bytes) {
    std::vector<int> keys = keys_of(bytes, true);
    // Only a last 27 is removed, so a case whose own final key is Esc would lose it.
    if (!keys.empty() && keys.back() == 27) keys.pop_back();
    return keys;
}

}  // namespace

TEST(Keyboard, TerminalSequencesBecomeRunTimeKeys) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"a", {'a'}},
        {"\r", {13}},
        {"\x7f", {8}},
        {"\x1b[A", {224, 72}},
        {"\x1b[B", {224, 80}},
        {"\x1b[C", {224, 77}},
        {"\x1b[D", {224, 75}},
        {"\x1bOA", {224, 72}},
        {"\x1b[H", {224, 71}},
        {"\x1b[F", {224, 79}},
        {"\x1b[1~", {224, 71}},
        {"\x1b[4~", {224, 79}},
        {"\x1b[2~", {224, 82}},
        {"\x1b[3~", {224, 83}},
        {"\x1b[5~", {224, 73}},
        {"\x1b[6~", {224, 81}},
        {"\x1bOP", {0, 59}},
        {"\x1bOS", {0, 62}},
        {"\x1b[15~", {0, 63}},
        {"\x1b[21~", {0, 68}},
        {"\x1b[23~", {224, 133}},
        {"\x1b[24~", {224, 134}},
        {"\x1b[[A", {0, 59}},
        {"\x1b[1;5A", {224, 141}},
        {"\x1b[1;5D", {224, 115}},
        {"\x1b[1;3B", {0, 160}},
        {"\x1b[3;5~", {224, 147}},
        {"\x1b[1;2P", {0, 84}},
        {"\x1b[15;5~", {0, 98}},
        {"\x1b[24;3~", {224, 140}},
        {"\x1b[Z", {0, 15}},
        {"\x1b[?1;2c", {}},  // no key: dropped
        {"x\x1b[Ay", {'x', 224, 72, 'y'}},
        {"\xc3\xa9", {130}},      // e acute
        {"\xe2\x94\x80", {196}},  // box line
        {"\xe2\x82\xac", {'?'}},  // euro: not in the code page
    };
    // Each failing case is printed from its second byte, skipping the leading Esc.
    for (const Case& c : cases) EXPECT_EQ(terminal_keys(c.bytes), c.keys) << c.bytes + 1;
}

TEST(Keyboard, LoneEscAndUnfinishedSequences) {
    // A lone Esc in a terminal is itself a key, 27.
    keyboard_test_begin("\x1b", true);
    EXPECT_TRUE(keyboard_hit());
    EXPECT_EQ(keyboard_getch(), 27);
    keyboard_test_end();
    // Esc pressed twice is two Escs; an unfinished sequence at the end is Alt and its key.
    EXPECT_EQ(terminal_keys("\x1b\x1b" "a"), (std::vector<int>{27, 0, 30}));
    EXPECT_EQ(terminal_keys("\x1b["), (std::vector<int>{0, 26}));
    EXPECT_EQ(terminal_keys("\x1bO"), (std::vector<int>{0, 24}));
}

// Alt with a key comes as Esc and the key: never read as Esc.
TEST(Keyboard, AltKeysAreTheirScanCodes) {
    struct Case {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\x1bx", {0, 45}},
        {"\x1bX", {0, 45}},
        {"\x1b" "a", {0, 30}},
        {"\x1bz", {0, 44}},
        {"\x1bq", {0, 16}},
        {"\x1bm", {0, 50}},
        {"\x1b" "1", {0, 120}},
        {"\x1b" "0", {0, 129}},
        {"\x1b!", {0, 120}},
        {"\x1b=", {0, 131}},
        {"\x1b/", {0, 53}},
        {"\x1b\r", {0, 28}},
        {"\x1b\x7f", {0, 14}},
        {"\x1b\x01", {}},            // Alt+Ctrl+A: no key
        {"\x1b\xc3\xa9", {}},        // Alt with a character of no key
        {"\x1bxy", {0, 45, 'y'}},
        {"\x1b[1;3A", {0, 152}},     // Alt+Up as the terminal sends it
    };
    // Upper and lower case give the same code (x and X both give 45), and so do 1 and !.
    for (const Case& c : cases) EXPECT_EQ(terminal_keys(c.bytes), c.keys) << c.bytes + 1;
}

TEST(Keyboard, EndOfInputGivesEscAndThenOneEmptyPoll) {
    // After the last byte, the end of input yields a 27. The first poll after reading it reports
    // nothing, later polls report it again, and reads keep returning 27 at once.
    keyboard_test_begin("k", false);
    EXPECT_TRUE(keyboard_hit());
    EXPECT_EQ(keyboard_getch(), 'k');
    EXPECT_TRUE(keyboard_hit());  // the end of input: a key
    EXPECT_EQ(keyboard_getch(), 27);
    EXPECT_FALSE(keyboard_hit());  // the first poll after the read: none
    EXPECT_TRUE(keyboard_hit());
    EXPECT_TRUE(keyboard_hit());
    EXPECT_EQ(keyboard_getch(), 27);
    EXPECT_EQ(keyboard_getch(), 27);  // a read never waits on a closed input
    EXPECT_FALSE(keyboard_hit());
    keyboard_test_end();
}

TEST(Keyboard, PlainInputBytesAreKeysAsTheyAre) {
    // In plain input, an escape sequence, a newline, 0x7F and a lone UTF-8 lead byte all come
    // through unchanged over six reads.
    keyboard_test_begin("\x1b[A\n\x7f\xc3", false);
    std::vector<int> keys;
    for (int i = 0; i < 6; i++) keys.push_back(keyboard_getch());
    EXPECT_EQ(keys, (std::vector<int>{27, '[', 'A', '\n', 127, 0xC3}));
    keyboard_test_end();
}

TEST(Keyboard, FlushDropsWaitingKeysOfATerminalOnly) {
    // A terminal's waiting "abc" is dropped, so the next read gets the fed "d", while plain input
    // ignores the flush and still gives 'a' first.
    keyboard_test_begin("abc", true);
    EXPECT_TRUE(keyboard_hit());
    keyboard_flush();
    keyboard_test_feed("d");
    EXPECT_EQ(keyboard_getch(), 'd');
    keyboard_test_end();
    keyboard_test_begin("abc", false);
    EXPECT_TRUE(keyboard_hit());
    keyboard_flush();
    EXPECT_EQ(keyboard_getch(), 'a');
    keyboard_test_end();
}

TEST(Keyboard, TimedBytesArriveOnTheVirtualClock) {
    clock_fake_begin(0, 0);
    keyboard_test_begin("", true);
    // Arrivals are scheduled by time, not by call order: the up sequence at 500 and the lone Esc
    // at 1200. Until the last arrival the input counts as open, so polls before 500 report
    // nothing.
    keyboard_test_at(1200, "\x1b");
    keyboard_test_at(500, "\x1b[A");
    EXPECT_FALSE(keyboard_hit());  // open until the last arrival
    clock_sleep(499);
    EXPECT_FALSE(keyboard_hit());
    clock_sleep(1);
    EXPECT_TRUE(keyboard_hit());
    EXPECT_EQ(keyboard_getch(), 224);
    EXPECT_EQ(keyboard_getch(), 72);
    EXPECT_FALSE(keyboard_hit());
    // The read moves the fake clock on to 1200 to wait for the Esc, and after that the input ends
    // with a further 27.
    EXPECT_EQ(keyboard_getch(), 27);  // the read waited for the lone Esc
    EXPECT_EQ(clock_ticks64(), 1200u);
    EXPECT_TRUE(keyboard_hit());  // then the input ends
    EXPECT_EQ(keyboard_getch(), 27);
    keyboard_test_end();
    clock_fake_end();
}

TEST(Keyboard, HeldOpenInputEndsOnlyForAWaitingRead) {
    clock_fake_begin(0, 0);
    keyboard_test_begin("a", false);
    // Holding keeps the input open, so polls report nothing rather than the end, and
    // keyboard_at_end stays false. A read waits until "b" at 100, and once nothing is left to
    // arrive it returns 27 without moving the clock past 100.
    keyboard_test_hold(true);
    EXPECT_EQ(keyboard_getch(), 'a');
    for (int i = 0; i < 3; i++) EXPECT_FALSE(keyboard_hit());
    EXPECT_FALSE(keyboard_at_end());
    keyboard_test_at(100, "b");
    EXPECT_EQ(keyboard_getch(), 'b');
    EXPECT_EQ(keyboard_getch(), 27);  // nothing left to arrive
    EXPECT_EQ(clock_ticks64(), 100u);
    keyboard_test_end();
    clock_fake_end();
}

TEST(Keyboard, BytesGivenBackAreReadFirst) {
    keyboard_test_begin("c", true);
    // Given-back bytes are read before "c" in the order they were given, and they are decoded like
    // terminal bytes, so the sequence becomes 224 and 80. The size check stops the loop before
    // 'c'.
    keyboard_unread("a\x1b[B");
    keyboard_unread("b");
    std::vector<int> keys;
    while (keyboard_hit() && keys.size() < 4) keys.push_back(keyboard_getch());
    EXPECT_EQ(keys, (std::vector<int>{'a', 224, 80, 'b'}));
    EXPECT_EQ(keyboard_getch(), 'c');
    // The line editor takes them for itself.
    keyboard_unread("xy");
    // keyboard_take_unread returns what is waiting and empties it, so a second call gives "".
    EXPECT_EQ(keyboard_take_unread(), "xy");
    EXPECT_EQ(keyboard_take_unread(), "");
    keyboard_test_end();
}

TEST(Keyboard, CursorReportsAreRecognisedAtTheFront) {
    struct Case {
        const char* bytes;
        size_t length;
        int row, column;
    } cases[] = {
        {"\x1b[12;40R", 8, 12, 40},
        {"\x1b[1;1Rabc", 6, 1, 1},
        {"\x1b[12;40", 0, 0, 0},
        {"\x1b[1;5A", 0, 0, 0},
        {"x\x1b[1;1R", 0, 0, 0},
        {"\x1b[;1R", 0, 0, 0},
        {"\x1b[1234567;1R", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int row = 0, column = 0;
        // The call returns the report's byte length, or 0 when none starts at byte 0. Text after
        // the R is allowed; a missing R, another final letter, a leading byte, an empty row or a
        // seven-digit row all give 0.
        size_t n = keyseq_cursor_report((const uint8_t*)c.bytes, strlen(c.bytes), &row, &column);
        EXPECT_EQ(n, c.length) << c.bytes + 1;
        // Row and column are checked only when a report was recognised.
        if (n) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
    }
}
