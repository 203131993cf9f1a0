/*
 * Checks the console layer against fake console, keyboard and clock back ends. Before each test
 * the fixture opens an 80 by 30 console that is not a terminal. After each test it ends all three
 * fakes and resets the shared console_state, so a resize or close in one test cannot reach the
 * next. Screen contents are read back through row and attr_at, and the raw bytes sent out through
 * console_test_take_output. Passing true to begin turns on terminal mode, where changes go out as
 * escape sequences at once; otherwise only text bytes are written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/stdout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

class ConsoleLayer : public ::testing::Test {
protected:
    // Tests that need another size or a terminal call begin again, which restarts each fake before
    // reopening.
    void SetUp() override { begin(80, 30, false); }
    void TearDown() override {
        console_test_end();
        keyboard_test_end();
        clock_fake_end();
        // Uses the same literal as begin, so nothing left in console_state by a closed or resized
        // console survives into the next test.
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
    }
    // The fakes must be running before console_state is reset and OpenConsole is called. A failing
    // ASSERT here only returns from begin, not from the calling test.
    void begin(int w, int h, bool terminal) {
        console_test_begin(w, h, terminal);
        keyboard_test_begin("", false);
        // Fixed clock values make the tick counts checked in TitleProbeAndProductTitle repeatable.
        clock_fake_begin(1000, 0);
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
        ASSERT_NE(OpenConsole(0), nullptr);
    }
    // Fills the string with '?' and then cuts it to the count that console_read_chars reports, so
    // a short read gives a shorter string rather than leftover marks. y is 1-based: row(3) reads
    // buffer row 2.
    static std::string row(int y, int n = 80) {
        std::string s((size_t)n, '?');
        s.resize((size_t)console_read_chars(0, y - 1, &s[0], n));
        return s;
    }
    // Reads the attribute word at 1-based (x, y); the result stays 0 if the read stores nothing.
    static uint16_t attr_at(int x, int y) {
        uint16_t a = 0;
        console_read_attrs(x - 1, y - 1, &a, 1);
        return a;
    }
};

}  // namespace

// Names match in any case, and the gray and grey spellings agree. Plain numbers come back as
// given, even 31 and -3. The mixed texts show "1.5" giving 1 and "5-" giving 5, but "12a" and
// "1.2.3" giving 7.
TEST(ColourNames, NamesNumbersAndTheRest) {
    struct Case {
        const char* text;
        int colour;
    } cases[] = {
        {"DARKRED", 4}, {"darkred", 4}, {"DaRkReD", 4}, {"", 0},        {nullptr, 0},
        {"purple", 7},  {"12", 12},     {"31", 31},     {"white", 15},  {"Gray", 7},
        {"grey", 7},    {"darkgray", 8}, {"DARKGREY", 8}, {"black", 0}, {"darkblue", 1},
        {"DarkYellow", 6}, {"yellow", 14}, {"magenta", 13}, {"+5", 5}, {"1.5", 1},
        {"-3", -3},     {"1.2.3", 7},   {"5-", 5},      {"-", 0},       {"12a", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourFromName(c.text), c.colour) << (c.text ? c.text : "(null)");
    // Red is colour 12, so 0xC0 is that colour moved into the high nibble. For "300", 300 is
    // 0x12C; its low byte 0x2C times 16 gives 0x2C0.
    EXPECT_EQ(BackColourFromName("red"), 0xC0);
    EXPECT_EQ(BackColourFromName("300"), 0x2C0);  // the low byte, shifted
}

// SetForeColour replaces only the low nibble: 0x70 with 12 gives 0x7C. SetBackColour takes a value
// already shifted and replaces only the high nibble: 0x07 with 0x40 gives 0x47.
TEST_F(ConsoleLayer, ForeAndBackColourKeepTheOtherSide) {
    SetTextAttr(0x70);
    SetForeColour(12);
    EXPECT_EQ(GetTextAttr(), 0x7C);
    SetTextAttr(0x07);
    SetBackColour(0x40);
    EXPECT_EQ(GetTextAttr(), 0x47);
    ResetColour();
    EXPECT_EQ(GetTextAttr(), 7);
}

// Coordinates are 1-based. Zero is pulled up to 1, while a column past the 80-wide buffer is
// refused and the previous position is kept.
TEST_F(ConsoleLayer, GotoXYClampsToTheTopLeft) {
    GotoXY(5, 3);
    EXPECT_EQ(CursorX(), 5);
    EXPECT_EQ(CursorY(), 3);
    GotoXY(0, 0);
    EXPECT_EQ(CursorX(), 1);
    EXPECT_EQ(CursorY(), 1);
    // Moving back to the corner from a real position also works, not only through the clamp.
    GotoXY(7, 2);
    GotoXY(1, 1);
    EXPECT_EQ(CursorX(), 1);
    EXPECT_EQ(CursorY(), 1);
    GotoXY(200, 4);  // outside the buffer: the cursor stays
    EXPECT_EQ(CursorX(), 1);
    EXPECT_EQ(CursorY(), 1);
}

// A null pointer gives 0. The window edges are 0-based (0..79 and 0..29), while curx and cury stay
// 1-based, as GotoXY took them.
TEST_F(ConsoleLayer, TextInfoSnapshot) {
    EXPECT_EQ(GetTextInfo(nullptr), 0);
    SetTextAttr(0x1E);
    GotoXY(10, 4);
    TextInfo t;
    ASSERT_EQ(GetTextInfo(&t), 1);
    EXPECT_EQ(t.left, 0);
    EXPECT_EQ(t.top, 0);
    EXPECT_EQ(t.right, 79);
    EXPECT_EQ(t.bottom, 29);
    EXPECT_EQ(t.attribute, 0x1E);
    EXPECT_EQ(t.normal_attribute, 0);
    EXPECT_EQ(t.mode, 255);
    EXPECT_EQ(t.width, 80);
    EXPECT_EQ(t.height, 30);
    EXPECT_EQ(t.curx, 10);
    EXPECT_EQ(t.cury, 4);
    EXPECT_EQ(ConsoleWidth(), 80);
    EXPECT_EQ(ConsoleHeight(), 30);
}

// Attribute 0 paints every cell with 0 and then puts the text attribute back to 7. An attribute of
// -1 paints with the current attribute and keeps it. Both forms send the cursor home.
TEST_F(ConsoleLayer, ClearScreenWithAndWithoutAnAttribute) {
    ConsolePrintf("some text");
    SetTextAttr(0x1E);
    ClearScreen(' ', 0);
    for (int y = 1; y <= 30; y++) EXPECT_EQ(row(y), std::string(80, ' '));
    EXPECT_EQ(attr_at(1, 1), 0);
    EXPECT_EQ(attr_at(80, 30), 0);
    EXPECT_EQ(GetTextAttr(), 7);
    EXPECT_EQ(CursorX(), 1);
    EXPECT_EQ(CursorY(), 1);
    SetTextAttr(0x1E);
    GotoXY(5, 5);
    ClearScreen('#', -1);
    EXPECT_EQ(row(30), std::string(80, '#'));
    EXPECT_EQ(attr_at(40, 20), 0x1E);
    EXPECT_EQ(GetTextAttr(), 0x1E);
    EXPECT_EQ(CursorX(), 1);
}

// Output goes out in writes of at most 52224 bytes, so 52225 bytes take two writes.
// console_test_writes keeps adding across calls, so the null call's refusal shows as no new entry.
TEST_F(ConsoleLayer, SafeWriteFileWritesInPieces) {
    std::string text(52225, 'x');
    EXPECT_EQ(SafeWriteFile(text.c_str()), 1);
    EXPECT_EQ(console_test_writes(), (std::vector<size_t>{52224, 1}));
    EXPECT_EQ(console_test_take_output(), text);
    EXPECT_EQ(SafeWriteFile(std::string(52224, 'y').c_str()), 1);
    EXPECT_EQ(SafeWriteFile(nullptr), 0);
    EXPECT_EQ(console_test_writes(), (std::vector<size_t>{52224, 1, 52224}));
}

// "%li" takes a 32-bit argument here. The return value counts the characters written: "-5-ab" is
// 5.
TEST_F(ConsoleLayer, ConsolePrintfFormatsAndCuts) {
    EXPECT_EQ(ConsolePrintf("%li-%s", (int32_t)-5, "ab"), 5);
    // The sixth character is checked too, to show that nothing followed the formatted text.
    EXPECT_EQ(row(1).substr(0, 6), "-5-ab ");
    EXPECT_EQ(ConsolePrintf(nullptr), 0);
    console_test_take_output();
    std::string big(20000, 'z');
    // A 20000-character result gives a negative count, yet the first 10203 characters still go
    // out.
    EXPECT_LT(ConsolePrintf("%s", big.c_str()), 0);
    EXPECT_EQ(console_test_take_output(), std::string(10203, 'z'));
}

// From column 75 the clear writes columns 75 to 79, which is five characters, and leaves the
// cursor in column 80. Column 80 itself is never written. A fill of 0 writes blanks.
TEST_F(ConsoleLayer, ClearToEolStopsBeforeTheLastColumn) {
    GotoXY(75, 2);
    console_test_take_output();
    ClearToEol(0);
    EXPECT_EQ(console_test_take_output(), "     ");
    EXPECT_EQ(CursorX(), 80);
    ClearToEol('-');  // in column 80: nothing
    EXPECT_EQ(console_test_take_output(), "");
    GotoXY(1, 3);
    ClearToEol('-');
    EXPECT_EQ(row(3), std::string(79, '-') + " ");
}

// Mode 0 returns every cell of the buffer, 80 times 30 is 2400, as one string. Mode 1 joins rows
// with "\r\n"; the first row keeps its 75 trailing blanks, the last non-blank row is cut after
// "world", and empty rows after it are dropped. The caller frees both strings.
TEST_F(ConsoleLayer, ScreenTextReadsBackWithAndWithoutWrapping) {
    ConsolePrintf("hello\r\nworld");
    char* raw = GetScreenText(0);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(strlen(raw), 2400u);  // the whole 80 by 30 buffer
    EXPECT_EQ(std::string(raw, 5), "hello");
    free(raw);
    char* wrapped = GetScreenText(1);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(std::string(wrapped), "hello" + std::string(75, ' ') + "\r\nworld");
    free(wrapped);
}

// 100 by 50 is 5000 cells, but the raw read stops at 4000.
TEST_F(ConsoleLayer, ScreenTextReadsAtMostFourThousandCells) {
    begin(100, 50, false);
    char* raw = GetScreenText(0);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(strlen(raw), 4000u);
    free(raw);
    ClearScreen(' ', -1);
    char* wrapped = GetScreenText(1);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_STREQ(wrapped, "");  // only blanks: all cut
    free(wrapped);
}

// GetScreenAttrs returns one word per cell, 2400 here, and the caller frees it. The cell after
// "ab" keeps the starting attribute 7. SetScreenAttrs returns the number of words written back,
// and 0 for a null array or a zero count.
TEST_F(ConsoleLayer, AttributesReadBackAndWriteBack) {
    SetTextAttr(0x2A);
    ConsolePrintf("ab");
    int32_t count = 0;
    uint16_t* words = GetScreenAttrs(&count);
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(count, 2400);
    EXPECT_EQ(words[0], 0x2A);
    EXPECT_EQ(words[2], 7);
    ClearScreen(' ', 0);
    EXPECT_EQ(attr_at(1, 1), 0);
    EXPECT_EQ(SetScreenAttrs(words, count), 2400);
    EXPECT_EQ(attr_at(1, 1), 0x2A);
    EXPECT_EQ(attr_at(3, 1), 7);
    free(words);
    EXPECT_EQ(SetScreenAttrs(nullptr, 5), 0);
    uint16_t one = 0x11;
    EXPECT_EQ(SetScreenAttrs(&one, 0), 0);
}

// Arguments are left, top, right, bottom and a count; a positive count moves rows down and a
// negative one moves them up. After the first scroll row 3 starts "row2-abcde", so scrolling up by
// two brings it to row 1 and blanks rows 4 and 5.
TEST_F(ConsoleLayer, ScrollRegionMovesDownAndUp) {
    for (int y = 1; y <= 6; y++) {
        GotoXY(1, y);
        ConsolePrintf("row%d-abcdefghij", y);
    }
    ScrollRegion(1, 1, 10, 5, 1);
    EXPECT_EQ(row(1).substr(0, 12), std::string(10, ' ') + "fg");  // only 10 columns move
    // The vacated cell takes attribute 8 in this case, not the text attribute.
    EXPECT_EQ(attr_at(1, 1), 8);
    EXPECT_EQ(row(2).substr(0, 12), "row1-abcdefg");
    EXPECT_EQ(row(5).substr(0, 12), "row4-abcdefg");
    EXPECT_EQ(row(6).substr(0, 12), "row6-abcdefg");  // outside the region
    ScrollRegion(1, 1, 10, 5, -2);
    EXPECT_EQ(row(1).substr(0, 10), "row2-abcde");
    EXPECT_EQ(row(3).substr(0, 10), "row4-abcde");
    EXPECT_EQ(row(4).substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(row(5).substr(0, 10), std::string(10, ' '));
}

// The terminal window starts at 120 by 40, so a buffer narrower or shorter than it is refused.
// ResizeConsole still reaches 80 by 30 by shrinking the window before the buffer.
TEST_F(ConsoleLayer, ResizeTakesTheShrinkingOrder) {
    begin(120, 40, true);
    EXPECT_EQ(SetBufferSize(81, 30), 0);  // smaller than the window
    EXPECT_EQ(ResizeConsole(80, 30), 1);
    int w, h;
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(ConsoleWidth(), 80);
    EXPECT_EQ(ConsoleHeight(), 30);
    // Asking again for the size the console already has succeeds.
    EXPECT_EQ(ResizeConsoleHandle(console_state.output, 80, 30), 1);
    EXPECT_EQ(ResizeConsole(100, 50), 1);  // the window is held to the terminal's size
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(ConsoleWidth(), 100);
    EXPECT_EQ(ConsoleHeight(), 40);
    EXPECT_EQ(SetBufferSize(0, 0), 0);  // 1 by 1 is smaller than the window
}

// A terminal smaller than the request is asked to grow through the window-size escape, with rows
// before columns. This fake keeps its size, so the window stays 70 by 24.
TEST_F(ConsoleLayer, ResizeAsksASmallerTerminalToGrowFirst) {
    begin(70, 24, true);
    console_test_take_output();
    EXPECT_EQ(ResizeConsole(80, 30), 1);
    // The terminal is asked for the window; this one keeps its size.
    EXPECT_NE(console_test_take_output().find("\x1b[8;30;80t"), std::string::npos);
    EXPECT_EQ(ConsoleWidth(), 70);
    EXPECT_EQ(ConsoleHeight(), 24);
    // Only the side that is short grows; nothing is asked of a large enough terminal.
    begin(100, 24, true);
    console_test_take_output();
    ResizeConsole(80, 30);
    // Only the rows are short here, so the request carries 30 rows but keeps the 100 columns the
    // terminal already has.
    EXPECT_NE(console_test_take_output().find("\x1b[8;30;100t"), std::string::npos);
    begin(100, 40, true);
    console_test_take_output();
    ResizeConsole(80, 30);
    EXPECT_FALSE(std::regex_search(console_test_take_output(), std::regex("\x1b\\[8;[0-9]+;[0-9]+t")));
}

// SetBufferSize first makes the buffer taller than the 30-row window. Resizing to exactly that
// buffer, or to 60 by 80, which is the same 4800 cells, then leaves both the buffer and the window
// as they were.
TEST_F(ConsoleLayer, ResizeToTheBuffersOwnSizeChangesNothing) {
    ASSERT_EQ(SetBufferSize(80, 60), 1);
    EXPECT_EQ(ResizeConsole(80, 60), 1);
    EXPECT_EQ(ConsoleHeight(), 30);  // the window stayed
    EXPECT_EQ(ResizeConsole(60, 80), 1);  // as many cells: nothing changes either
    int w, h;
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
}

// Off a terminal, colour changes, cursor moves, cursor visibility, the title and clearing send no
// bytes; only text does, and %c with 1 sends the byte 0x01. The screen model is still updated: the
// clear homes the cursor, so "three" lands in row 1.
TEST_F(ConsoleLayer, WithoutATerminalBytesGoOutPlainInCallOrder) {
    SetTextAttr(0x4E);
    out_puts("one ");
    ConsolePrintf("two%c", 1);
    GotoXY(10, 10);
    HideTextCursor();
    console_set_title("t");
    ClearScreen(' ', 0x1F);
    out_printf("%s\r\n", "three");
    ShowTextCursor();
    EXPECT_EQ(console_test_take_output(), "one two\x01three\r\n");
    EXPECT_EQ(row(1).substr(0, 5), "three");  // the model still holds it
    EXPECT_EQ(row(2).substr(0, 1), " ");
}

// A terminal starts out drawn blank. The first drawing repaints every row, so the run of blanks
// after the row-5 position appears in the output.
TEST_F(ConsoleLayer, OnATerminalChangesAreDrawnAtOnce) {
    begin(20, 5, true);
    GotoXY(1, 1);  // the first drawing paints the whole window
    EXPECT_NE(console_test_take_output().find("\x1b[5;1H                    "), std::string::npos);
    SetTextAttr(0x1C);
    ConsolePrintf("Hi");
    // A write goes out as a cursor position, the colour, the text and the new cursor position.
    // Attribute 0x1C splits into foreground 12 and background 1, which are sent as 91 and 44.
    EXPECT_EQ(console_test_take_output(), "\x1b[1;1H\x1b[0;91;44mHi\x1b[1;3H");
    GotoXY(3, 2);
    EXPECT_EQ(console_test_take_output(), "\x1b[2;3H");
    HideTextCursor();  // the hidden cursor waits at the start of the last row
    EXPECT_EQ(console_test_take_output(), "\x1b[?25l\x1b[5;1H");
    ShowTextCursor();
    EXPECT_EQ(console_test_take_output(), "\x1b[2;3H\x1b[?25h");
    // Byte 0xC9 reaches the terminal as the UTF-8 form of U+2554, framed by cursor positions like
    // any other write.
    out_putchar((char)0xC9);
    EXPECT_EQ(console_test_take_output(), "\x1b[2;3H\u2554\x1b[2;4H");
}

// Hiding stores the current size, 25, in saved_cursor_size. Forcing that field to 0 then shows
// that ShowTextCursor comes back with size 50.
TEST_F(ConsoleLayer, CursorSizeIsRemembered) {
    HideTextCursor();
    bool visible;
    int size;
    console_get_cursor_info(&visible, &size);
    EXPECT_FALSE(visible);
    EXPECT_EQ(console_state.saved_cursor_size, 25u);
    HideTextCursor();  // hidden already: the size stays remembered
    EXPECT_EQ(console_state.saved_cursor_size, 25u);
    console_state.saved_cursor_size = 0;
    ShowTextCursor();
    console_get_cursor_info(&visible, &size);
    EXPECT_TRUE(visible);
    EXPECT_EQ(size, 50);
}

// Without a terminal there is no window handle, and each window verb tried returns 0. With one,
// visibility follows Hide and Show, and FullScreenConsole still returns 0. SetConsoleBorders(1)
// only succeeds once SetConsoleBorders(0) has run.
TEST_F(ConsoleLayer, WindowVerbsNeedAWindow) {
    EXPECT_EQ(GetConsoleHwnd(), nullptr);  // no terminal, no window
    EXPECT_EQ(MaximiseConsole(), 0);
    EXPECT_EQ(ShowConsole(), 0);
    EXPECT_EQ(IsConsoleVisible(), 0);
    EXPECT_EQ(SetConsoleBorders(0), 0);
    begin(80, 30, true);
    ASSERT_NE(GetConsoleHwnd(), nullptr);
    EXPECT_EQ(IsConsoleVisible(), 1);
    HideConsole();
    EXPECT_EQ(IsConsoleVisible(), 0);
    EXPECT_EQ(ShowConsole(), 1);
    EXPECT_EQ(IsConsoleVisible(), 1);
    EXPECT_EQ(MaximiseConsole(), 1);
    EXPECT_EQ(MinimiseConsole(), 1);
    EXPECT_EQ(FocusConsole(), 1);
    EXPECT_EQ(FullScreenConsole(), 0);
    EXPECT_EQ(SetConsoleBorders(1), 0);  // nothing remembered yet
    EXPECT_EQ(SetConsoleBorders(0), 1);
    EXPECT_EQ(SetConsoleBorders(1), 1);
    CentreConsole();
    EXPECT_NE(console_state.window, nullptr);
}

// The title probe finds no window here. clock_ticks64 reads 1040 after the probe and 1060 after
// ResetConsoleTitle, which sets the program's own name, so both steps spend time on the fake
// clock.
TEST_F(ConsoleLayer, TitleProbeAndProductTitle) {
    console_set_title("mine");
    EXPECT_EQ(FindConsoleByTitle(), nullptr);
    EXPECT_STREQ(console_title(), "mine");
    EXPECT_EQ(clock_ticks64(), 1040u);
    ResetConsoleTitle();
    EXPECT_STREQ(console_title(), "Oxlin");
    EXPECT_EQ(clock_ticks64(), 1060u);
}

// WaitForKeyNl ends its prompt with "\r\n". The second wait runs with the console closed, and its
// prompt ends with a bare "\n".
TEST_F(ConsoleLayer, WaitForKeyDropsWaitingKeysAndPrompts) {
    keyboard_test_begin("ab", false);
    // The waiting keys are dropped; at the end of input the wait ends with Esc.
    EXPECT_EQ(WaitForKeyNl("Press a key..."), 27);
    EXPECT_EQ(console_test_take_output(), "Press a key...\r\n");
    CloseConsole();
    keyboard_test_begin("", false);
    EXPECT_EQ(WaitForKey("go", 1), 27);
    EXPECT_EQ(console_test_take_output(), "go\n");
}

// Closing clears the open flag, yet output still reaches the fake console.
TEST_F(ConsoleLayer, ClosedConsoleStillWritesThroughTheKeptHandle) {
    CloseConsole();
    EXPECT_EQ(console_state.open, 0);
    EXPECT_EQ(ConsolePrintf("x"), 1);
    EXPECT_EQ(console_test_take_output(), "x");
}
