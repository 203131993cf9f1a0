/*
 * Drives the console, keyboard and timing commands through a real interpreter running on test
 * models. The models are a console of a given size that may or may not pose as a terminal, a
 * keyboard that replays a byte script, a display, and a virtual clock whose ticks move only when a
 * command waits. Each test evaluates command texts and then reads back the result, the printed
 * output, the cells, attributes and cursor, and the tick count. The helpers use 1-based positions
 * like the commands, while the models are 0-based, so row, attr_at and cursor convert. SetUp opens
 * the console before any command runs, and TearDown ends every model.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/register.h"
#include "incw/console.h"
#include "incw/encodings.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"

namespace {

// An interpreter on a console model of its own, keys from a script and the
// virtual clock.
class ConCmds : public ::testing::Test {
protected:
    OxlinInterp in;

    void SetUp() override {
        begin(80, 30, false);
        // Zeroed first, since oxlinInitInterp is handed the bare structure.
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, 1);
        // Off for the whole test and put back to 1 in TearDown.
        _opt_autoexec = 0;
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        ShowConsole();
        SetConsoleBorders(1);
        console_test_end();
        keyboard_test_end();
        clock_fake_end();
        display_test_end();
        // Same reset as in begin, so the next test's OpenConsole starts from the same state.
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
    }
    // Also called inside a test to swap in a console of another size or kind. A failing ASSERT
    // here leaves only begin, not the test.
    void begin(int w, int h, bool terminal) {
        console_test_begin(w, h, terminal);
        keyboard_test_begin("", false);
        clock_fake_begin(1000, 0);
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
        ASSERT_NE(OpenConsole(0), nullptr);
    }
    // With the terminal flag, escape sequences arrive as keys: "\x1b[A" reads as 224 and then 72.
    void keys(const std::string& bytes, bool terminal = false) { keyboard_test_begin(bytes, terminal); }
    int run(const std::string& text) { return oxlinEval(&in, text.c_str()); }
    std::string eval(const std::string& text, int expect = OXLIN_OK) {
        EXPECT_EQ(run(text), expect) << text;
        return result();
    }
    std::string result() { return in.result ? in.result : ""; }
    // Runs the text after a command that leaves the result "before".
    int after_before(const std::string& text) { return run("echo before\n" + text); }
    std::string output() { return console_test_take_output(); }

    static std::string row(int y, int x = 1, int n = 80) {
        // The string starts full of '?' and is cut to the count actually read, so a read that
        // stops short shows as a shorter string.
        std::string s((size_t)n, '?');
        s.resize((size_t)console_read_chars(x - 1, y - 1, &s[0], n));
        return s;
    }
    static uint16_t attr_at(int x, int y) {
        // 0xFFFF remains if nothing is read.
        uint16_t a = 0xFFFF;
        console_read_attrs(x - 1, y - 1, &a, 1);
        return a;
    }
    static void cursor(int* x, int* y) {
        console_get_cursor(x, y);
        (*x)++;
        (*y)++;
    }
};

std::string rep(int n, char c) { return std::string((size_t)n, c); }

}  // namespace

// Colours, cursor and clearing

TEST_F(ConCmds, TextcolorSides) {
    // The foreground sits in the low four bits and the background in the next four: red on 0x70
    // gives 0x7C. Two numbers combine as foreground plus 16 times background, so 14 1 gives 14 +
    // 16 = 0x1E.
    struct Case {
        uint16_t before;
        const char* command;
        uint16_t after;
    } cases[] = {
        {0x70, "textcolor red", 0x7C},        // the background stays
        {0x07, "textcolor - blue", 0x97},     // the foreground stays
        {0x1E, "textcolor", 0x07},            // grey on black
        {0x00, "textcolor 31", 0x1F},         // one number: its low byte
        {0x40, "textcolor 300", 0x6C},        // 300 & 0xFF = 0x2C, OR'd with the background
        {0x00, "textcolor 14 1", 0x1E},
        {0x40, "textcolor RED -", 0x4C},
        {0x00, "textcolor 300 2", 0x4C},      // (300 + 32) cut to its low byte
        {0x00, "textcolor -x blue", 0x97},    // only a lone "-" keeps a side; -x is no name: 7
        {0x35, "textcolor - -", 0x05},        // "-" read as a colour is 0
    };
    for (const Case& c : cases) {
        SetTextAttr(c.before);
        EXPECT_EQ(run(c.command), OXLIN_OK) << c.command;
        EXPECT_EQ(console_attribute(), c.after) << c.command;
    }
    EXPECT_EQ(output(), "");
}

TEST_F(ConCmds, GotoxyMovesAndClamps) {
    // Coordinates are column, then row, counted from 1; anything below 1 is moved to 1.
    run("gotoxy 10 4");
    int x, y;
    cursor(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 4);
    run("gotoxy -5 3");
    cursor(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 3);
    run("gotoxy 0 0");
    cursor(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(run("gotoxy 1"), OXLIN_STOP);
    EXPECT_EQ(run("gotoxy 1 2 3"), OXLIN_STOP);
    EXPECT_NE(output().find("Wrong number of args (2) for 'gotoxy'"), std::string::npos);
}

TEST_F(ConCmds, ClsFillsTheWholeBuffer) {
    console_write("text", 4);
    SetTextAttr(0x1E);
    // cls blanks all 30 rows of the buffer with attribute 0, then sets the attribute back to 7 and
    // the cursor to 1,1, which is why x + y is 2.
    run("cls");
    for (int y = 1; y <= 30; y++) EXPECT_EQ(row(y), rep(80, ' '));
    EXPECT_EQ(attr_at(1, 1), 0);
    EXPECT_EQ(attr_at(80, 30), 0);
    EXPECT_EQ(console_attribute(), 7);
    int x, y;
    cursor(&x, &y);
    EXPECT_EQ(x + y, 2);

    // The first character of the first word is the fill, and "-" keeps blanks. The second word is
    // the attribute of every cell: blue gives 9, and 300 gives 300 & 0xFF = 0x2C.
    run("cls - blue");
    EXPECT_EQ(row(15), rep(80, ' '));
    EXPECT_EQ(attr_at(40, 15), 9);
    EXPECT_EQ(console_attribute(), 7);

    run("cls #");
    EXPECT_EQ(row(30), rep(80, '#'));
    EXPECT_EQ(attr_at(1, 30), 0);
    run("cls #x 300");  // the first character; the colour's low byte
    EXPECT_EQ(row(1), rep(80, '#'));
    EXPECT_EQ(attr_at(2, 2), 0x2C);
}

TEST_F(ConCmds, ClreolBlanksToTheColumnBeforeTheLast) {
    run("cls #");
    run("gotoxy 75 1");
    run("clreol ignored words");
    // From column 75, only columns 75 to 79 are blanked: 74 marks, 5 blanks, and column 80
    // untouched. From column 80 nothing changes.
    EXPECT_EQ(row(1), rep(74, '#') + rep(5, ' ') + "#");
    run("gotoxy 80 2");
    run("clreol");
    EXPECT_EQ(row(2), rep(80, '#'));
}

// Boxes and lines

TEST_F(ConCmds, FilledDoubleBoxInItsColours) {
    run("cls");
    // Columns 1 to 80 and rows 1 to 22 get double-line edges with blanks inside, all in black on
    // grey, 0x70; row 23 stays as it was.
    run("box 1 1 80 22 black grey");
    EXPECT_EQ(row(1), "\xC9" + rep(78, '\xCD') + "\xBB");
    for (int y = 2; y <= 21; y++) EXPECT_EQ(row(y), "\xBA" + rep(78, ' ') + "\xBA") << y;
    EXPECT_EQ(row(22), "\xC8" + rep(78, '\xCD') + "\xBC");
    EXPECT_EQ(row(23), rep(80, ' '));
    for (int y : {1, 10, 22})
        for (int x : {1, 40, 80}) EXPECT_EQ(attr_at(x, y), 0x70) << x << "," << y;
    EXPECT_EQ(attr_at(1, 23), 0);
    EXPECT_EQ(console_attribute(), 7);  // reset after a box
    // While the console is open, each line is one console write.
    EXPECT_EQ(console_test_writes().size(), 22u);
}

TEST_F(ConCmds, SingleVerticalLineKeepsItsColour) {
    run("cls");
    // A width of 1 draws a vertical line of the given height instead of a box. Unlike a box, the
    // line's colour stays the current attribute afterwards.
    run("box 5 5 1 3 red -single");
    for (int y = 5; y <= 7; y++) {
        EXPECT_EQ(row(y, 4, 3), " \xB3 ") << y;
        EXPECT_EQ(attr_at(5, y), 12);
    }
    EXPECT_EQ(row(8, 5, 1), " ");
    EXPECT_EQ(console_attribute(), 12);
    // The single characters go through standard output.
    EXPECT_TRUE(console_test_writes().empty());
    run("box 3 1 1 2");
    EXPECT_EQ(row(1, 3, 1), "\xBA");
    EXPECT_EQ(row(2, 3, 1), "\xBA");
    run("box 3 1 1 1 -solid");
    EXPECT_EQ(row(1, 3, 1), "\xDB");
}

TEST_F(ConCmds, SolidHorizontalLine) {
    run("cls");
    // A height of 1 draws a horizontal line of the given width.
    run("box 5 5 10 1 -solid");
    EXPECT_EQ(row(5, 4, 12), " " + rep(10, '\xDB') + " ");
    EXPECT_EQ(attr_at(5, 5), 7);
    EXPECT_EQ(attr_at(14, 5), 7);
    run("box 1 2 4 1 yellow blue");
    EXPECT_EQ(row(2, 1, 5), rep(4, '\xCD') + " ");
    EXPECT_EQ(console_attribute(), 0x9E);  // a line keeps its colour
    run("box 1 3 3 1 -single");
    EXPECT_EQ(row(3, 1, 3), rep(3, '\xC4'));
}

TEST_F(ConCmds, BoxSidesAreCappedAndFloored) {
    run("cls");
    // The width is cut to 256 and the lines wrap, since 3 × 80 + 16 = 256. The top line fills row
    // 1 and runs through 16 cells of row 4. The bottom line starts at row 2, column 1, fills rows
    // 2 to 4, and ends in row 5 with 15 marks and its corner.
    run("box 1 1 300 2");  // 256 columns: the lines run on into the next rows
    EXPECT_EQ(row(1), "\xC9" + rep(79, '\xCD'));
    // The bottom line starts in row 2 and overwrites the rest of the top line.
    EXPECT_EQ(row(2), "\xC8" + rep(79, '\xCD'));
    EXPECT_EQ(row(3), rep(80, '\xCD'));
    EXPECT_EQ(row(4), rep(80, '\xCD'));
    EXPECT_EQ(row(5), rep(15, '\xCD') + "\xBC" + rep(64, ' '));
    run("cls");
    run("box -4 0 0 -2");  // each below 1 becomes 1: one cell
    EXPECT_EQ(row(1, 1, 2), "\xBA ");
    EXPECT_EQ(row(2, 1, 1), " ");
}

TEST_F(ConCmds, BoxOptionsAndColourWords) {
    run("cls #");
    // -nofill draws only the single-line frame and leaves both the inner characters and their
    // attributes alone.
    run("box 2 2 5 4 -nofill -single");
    EXPECT_EQ(row(2, 1, 7), "#\xDA\xC4\xC4\xC4\xBF#");
    EXPECT_EQ(row(3, 1, 7), "#\xB3###\xB3#");
    EXPECT_EQ(row(4, 1, 7), "#\xB3###\xB3#");
    EXPECT_EQ(row(5, 1, 7), "#\xC0\xC4\xC4\xC4\xD9#");
    EXPECT_EQ(attr_at(4, 3), 0);  // the inside is left alone
    EXPECT_EQ(attr_at(2, 3), 7);

    // Numbers give their low four bits; options may stand anywhere.
    run("box 1 1 3 3 17 -solid 33");
    EXPECT_EQ(row(1, 1, 3), rep(3, '\xDB'));
    EXPECT_EQ(row(2, 1, 3), "\xDB \xDB");
    EXPECT_EQ(attr_at(1, 1), 0x01);  // -solid in the sixth place: no background; 33 is the seventh
    run("box 1 1 3 3 17 33");
    EXPECT_EQ(attr_at(2, 2), 0x11);
    // Red gives background C over the default foreground 7, so 0xC7. Below, "1.5.5" is read as
    // foreground 1.
    run("box 1 1 3 3 -5 red");  // a fifth word beginning with "-" is no colour
    EXPECT_EQ(attr_at(2, 2), 0xC7);
    run("box 1 1 3 3 1.5.5 purple");
    EXPECT_EQ(attr_at(2, 2), 0x71);

    // Fewer than four numbers stop the script.
    EXPECT_EQ(run("box 1 1 5"), OXLIN_STOP);
}

TEST_F(ConCmds, BoxWithTheConsoleClosedWritesToStandardOutput) {
    run("console close");
    output();
    // With the console closed, the nine characters are printed without line ends, yet the console
    // model still shows the box in place.
    run("box 1 1 3 3");
    EXPECT_TRUE(console_test_writes().empty());
    EXPECT_EQ(output(), "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC");
    EXPECT_EQ(row(2, 1, 3), "\xBA \xBA");
}

// The console command

TEST_F(ConCmds, SizeOnALargerWindow) {
    // On a 100 by 40 terminal, the size verb sets both the buffer and the visible window.
    begin(100, 40, true);
    EXPECT_EQ(eval("console size 80 30"), "1");
    int w, h, l, t, r, b;
    console_buffer_size(&w, &h);
    console_window(&l, &t, &r, &b);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(r - l + 1, 80);
    EXPECT_EQ(b - t + 1, 30);
    EXPECT_EQ(eval("console width"), "80");
    EXPECT_EQ(eval("console height"), "30");
    // Each size below 1 becomes 1.
    EXPECT_EQ(eval("console size 0 -3"), "1");
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(eval("console size 120 50"), "1");  // larger than the terminal: the buffer grows, the window cannot
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(run("console size 10"), OXLIN_STOP);
    EXPECT_EQ(run("console"), OXLIN_STOP);
}

TEST_F(ConCmds, BufferAnswersWhetherItChanged) {
    // The buffer verb answers 1 when the buffer changed and 0 when the new size is smaller than
    // the 80 by 30 window.
    EXPECT_EQ(eval("console buffer 100 60"), "1");
    int w, h;
    console_buffer_size(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(eval("console width"), "80");  // the window stays
    EXPECT_EQ(eval("console buffer 40 10"), "0");  // smaller than the window
    EXPECT_EQ(run("console buffer 40"), OXLIN_STOP);
}

TEST_F(ConCmds, WindowVerbsOnATerminal) {
    begin(80, 30, true);
    // hidden answers 1 while the window is shown and 0 after hide; verbs match regardless of case.
    EXPECT_EQ(eval("console hidden"), "1");
    EXPECT_EQ(eval("console hide"), "1");
    EXPECT_EQ(eval("console hidden"), "0");
    EXPECT_EQ(eval("console show"), "1");
    EXPECT_EQ(eval("console HIDDEN"), "1");
    struct Case {
        const char* command;
        const char* result;
    } cases[] = {
        {"console setfocus", "1"}, {"console maximize", "1"}, {"console minimize", "1"},
        {"console center", "1"},   {"console noborders", "1"}, {"console borders", "1"},
        {"console borders", "1"},  {"console move 10", "1"},   {"console move 1 2 300 200", "1"},
        {"console fullscreen", "0"}, {"console showcursor", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.command), c.result) << c.command;
    EXPECT_EQ(eval("console hidden"), "1");
    EXPECT_EQ(eval("console hidecursor"), "0");
    bool visible;
    int size;
    console_get_cursor_info(&visible, &size);
    EXPECT_FALSE(visible);
    // showcursor answers 0 like hidecursor, yet the cursor comes back visible.
    eval("console showcursor");
    console_get_cursor_info(&visible, &size);
    EXPECT_TRUE(visible);
}

TEST_F(ConCmds, WithoutATerminalThereIsNoWindow) {
    // Without a terminal, hidden answers 0 even though hide was never used.
    EXPECT_EQ(eval("console hidden"), "0");
    EXPECT_EQ(eval("console show"), "1");
    EXPECT_EQ(eval("console fullscreen"), "0");
}

TEST_F(ConCmds, ScrollMovesTheRectangleDown) {
    run("cls");
    for (int y = 1; y <= 6; y++) {
        GotoXY(1, y);
        std::string line = rep(12, (char)('0' + y));
        console_write(line.data(), line.size());
    }
    // Columns 1 to 10 of rows 1 to 5 move down one row. Row 1 is blanked with attribute 8, row 5's
    // old text is lost, and columns 11 and 12 and row 6 stay.
    run("console scroll 1 1 10 5");
    EXPECT_EQ(row(1, 1, 12), rep(10, ' ') + "11");
    EXPECT_EQ(attr_at(1, 1), 8);
    EXPECT_EQ(attr_at(10, 1), 8);
    EXPECT_EQ(attr_at(11, 1), 7);
    EXPECT_EQ(row(2, 1, 12), rep(10, '1') + "22");
    EXPECT_EQ(row(5, 1, 12), rep(10, '4') + "55");
    EXPECT_EQ(row(6, 1, 12), rep(12, '6'));
    // Rows 2 to 5 now move up by two: row 2 gets the 3s from row 4, row 3 gets the 4s from row 5,
    // and rows 4 and 5 are blanked.
    run("console scroll 1 2 10 4 -2");  // up by two rows
    EXPECT_EQ(row(2, 1, 10), rep(10, '3'));
    EXPECT_EQ(row(3, 1, 10), rep(10, '4'));
    EXPECT_EQ(row(4, 1, 10), rep(10, ' '));
    EXPECT_EQ(row(5, 1, 10), rep(10, ' '));
    EXPECT_EQ(row(6, 1, 10), rep(10, '6'));
    // A scroll leaves the interpreter result untouched.
    after_before("console scroll 1 1 10 5 1");
    EXPECT_EQ(result(), "before");
}

TEST_F(ConCmds, TitleCursorAndAttribute) {
    EXPECT_EQ(eval("console set_title {Signal box}"), "1");
    EXPECT_STREQ(console_title(), "Signal box");
    EXPECT_EQ(eval("console get_title"), "Signal box");
    console_set_title(rep(300, 't').c_str());
    // A title longer than 255 characters, set from outside, is read back as its first 255.
    EXPECT_EQ(eval("console get_title"), rep(255, 't'));
    SetTextAttr(0x4E);
    run("gotoxy 12 7");
    // 0x4E is answered in decimal as 78.
    EXPECT_EQ(eval("console attribute"), "78");
    EXPECT_EQ(eval("console curx"), "12");
    EXPECT_EQ(eval("console cury"), "7");
}

TEST_F(ConCmds, AttributeOpensTheConsole) {
    // close answers 0 and leaves the console closed; attribute reopens it and answers the default
    // 7.
    EXPECT_EQ(eval("console close"), "0");
    EXPECT_EQ(console_state.open, 0);
    EXPECT_EQ(eval("console attribute"), "7");
    EXPECT_EQ(console_state.open, 1);
}

TEST_F(ConCmds, SubcommandErrors) {
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"console nope", "console: Invalid command 'nope'"},
        {"console scroll 1 2 3", "console: Invalid command 'scroll'"},
        {"console set_title", "console: Invalid command 'set_title'"},
        {"console move", "console move: Invalid command"},
        {"console set_attributes", "console: 'set_attributes' failed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.command), OXLIN_ERROR) << c.command;
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", 0);
        ASSERT_NE(v, nullptr);
        // Each message lands in ::errorMsg with a line end, and the result afterwards is "0".
        EXPECT_EQ(std::string(v->val ? v->val : ""), std::string(c.message) + "\r\n") << c.command;
    }
    EXPECT_EQ(result(), "0");
}

TEST_F(ConCmds, ScreenTextWrapsAtEightyCharacters) {
    run("cls");
    console_write("top", 3);
    run("gotoxy 5 2");
    console_write("second", 6);
    // Row 1 keeps all 80 characters, blanks included. Rows are joined by "\r\n" and the text ends
    // at the last non-blank character, so a cleared screen gives "".
    EXPECT_EQ(eval("console get_text"), "top" + rep(77, ' ') + "\r\n    second");
    run("cls");
    EXPECT_EQ(eval("console get_text"), "");
}

TEST_F(ConCmds, AttributeImageFormat) {
    run("cls");
    SetTextAttr(0x1E);
    console_write("ab", 2);
    std::string image = eval("console get_attributes");
    // 2,400 words in lines of 80 characters (78 rounded up to a whole group).
    EXPECT_EQ(image.substr(0, 8), "HgAeAAAA");
    size_t lines = 0;
    for (size_t at = 0; (at = image.find("\r\n", at)) != std::string::npos; at += 2) lines++;
    EXPECT_EQ(lines, 80u);  // 6,400 characters, the last line ends exactly
    // The 4,800 bytes code to 6,400 base64 characters, and the 80 line ends add 160.
    EXPECT_EQ(image.size(), 6400u + 160u);
    EXPECT_EQ(image.find("\r\n"), 80u);
    // A wrap below 1 gives one unbroken line; a wrap of 10 is rounded up to 12, a whole number of
    // four-character groups.
    std::string one = eval("console get_attributes -wrap -5");
    EXPECT_EQ(one.size(), 6400u);
    EXPECT_EQ(one.find('\r'), std::string::npos);
    EXPECT_EQ(eval("console get_attributes -wrap 10").find("\r\n"), 12u);
}

TEST_F(ConCmds, AttributeImageRestoresTheColours) {
    run("cls");
    run("box 3 3 20 6 yellow blue");
    run("textcolor white red");
    run("gotoxy 40 20");
    console_write("x", 1);
    std::string image = eval("console get_attributes");
    run("cls - green");
    EXPECT_EQ(attr_at(3, 3), 10);
    // set_attributes answers how many words it wrote and changes only attributes. The box covers
    // columns 3 to 22 and rows 3 to 8, so 22,8 lies inside and 23,8 does not.
    EXPECT_EQ(eval("console set_attributes {" + image + "}"), "2400");
    EXPECT_EQ(attr_at(3, 3), 0x9E);
    EXPECT_EQ(attr_at(22, 8), 0x9E);
    EXPECT_EQ(attr_at(23, 8), 0);
    EXPECT_EQ(attr_at(40, 20), 0xCF);
    // Reading the attributes back gives the same image, character for character.
    EXPECT_EQ(eval("console get_attributes"), image);
}

TEST_F(ConCmds, SetAttributesWritesRowsAsWideAsTheBuffer) {
    run("cls");
    eval("console buffer 100 30");
    // 101 words of 0x1F: the first row of 100 cells and one cell of the next.
    std::string bytes;
    for (int i = 0; i < 101; i++) bytes += std::string("\x1F\x00", 2);
    char* image = nullptr;
    EncodeString64(bytes.data(), &image, (int)bytes.size(), 40, 1);
    // Words fill cells in buffer order, so with a width of 100 the 101st word lands at column 1 of
    // row 2.
    EXPECT_EQ(eval(std::string("console set_attributes {") + image + "}"), "101");
    free(image);
    EXPECT_EQ(attr_at(100, 1), 0x1F);
    EXPECT_EQ(attr_at(1, 2), 0x1F);
    EXPECT_EQ(attr_at(2, 2), 0);
    // High bytes are kept.
    EXPECT_EQ(eval("console set_attributes AAE="), "1");
    EXPECT_EQ(attr_at(1, 1), 0x100);
    // A partial word is dropped and the count is 0; text that decodes to nothing also answers 0.
    EXPECT_EQ(eval("console set_attributes AA=="), "0");  // one byte: no whole word
    EXPECT_EQ(eval("console set_attributes ab"), "0");    // nothing decoded
}

TEST_F(ConCmds, ScreenSize) {
    display_test_begin(1920, 1080);
    // Subcommands match regardless of case, and a zero-sized display answers 0.
    EXPECT_EQ(eval("screen width"), "1920");
    EXPECT_EQ(eval("screen HEIGHT"), "1080");
    EXPECT_EQ(run("screen depth"), OXLIN_ERROR);
    OxlinVar* v = oxlinGetVar(&in, "::errorMsg", 0);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->val, "screen depth: Invalid subcommand\r\n");
    EXPECT_EQ(run("screen"), OXLIN_STOP);
    EXPECT_EQ(run("screen width height"), OXLIN_STOP);
    display_test_begin(0, 0);
    EXPECT_EQ(eval("screen width"), "0");
}

TEST_F(ConCmds, LogoBanner) {
    const std::string lines[4] = {
        " __  \\  / |   | |\\  |",
        "/  \\  \\/  |   | | \\ |",
        "|  |  /\\  |   | |  \\|",
        "\\__/ /  \\ |__ | |   |",
    };
    run("cls");
    run("gotoxy 3 2");
    // The four lines of 21 characters are drawn at the cursor in colour 14. The attribute then
    // returns to 7, and the cursor moves to column 1 of the row below the logo.
    run("logo");
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(lines[i].size(), 21u);
        EXPECT_EQ(row(2 + i, 3, 21), lines[i]) << i;
        EXPECT_EQ(attr_at(3, 2 + i), 14);
        EXPECT_EQ(row(2 + i, 1, 2), "  ");
    }
    EXPECT_EQ(console_attribute(), 7);
    int x, y;
    cursor(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 6);

    run("cls");
    // -shade colours the fourth line blue, 9, while cyan, 11, colours the first three; the last
    // two words place the logo at column 10, row 5.
    run("logo -shade blue cyan - 10 5");
    for (int i = 0; i < 4; i++) EXPECT_EQ(row(5 + i, 10, 21), lines[i]) << i;
    EXPECT_EQ(attr_at(10, 5), 11);
    EXPECT_EQ(attr_at(10, 7), 11);
    EXPECT_EQ(attr_at(10, 8), 9);  // the shaded fourth line
    run("cls");
    run("logo - red 0 -7");  // positions below 1 become 1
    EXPECT_EQ(row(1, 1, 21), lines[0]);
    EXPECT_EQ(attr_at(1, 1), 14);
}

// Keyboard

TEST_F(ConCmds, InkeyNeverWaits) {
    keys("\x1b" "a");
    EXPECT_EQ(eval("inkey"), "27");
    EXPECT_EQ(eval("inkey"), "97");
    // The end of input: a read gives Esc, and the next poll finds nothing.
    EXPECT_EQ(eval("inkey"), "27");
    EXPECT_EQ(eval("inkey"), "0");
    // One terminal escape sequence gives two codes, 224 and then 72.
    keys("\x1b[A", true);
    EXPECT_EQ(eval("inkey"), "224");
    EXPECT_EQ(eval("inkey"), "72");
    // No inkey waited, so the clock is still at its starting 1000.
    EXPECT_EQ(clock_ticks(), 1000u);
}

TEST_F(ConCmds, FlushDropsTheWaitingKeys) {
    keys("abc", true);
    // -flush drops every waiting key and leaves an empty result; the next read meets the end of
    // input and gives Esc, 27.
    EXPECT_EQ(eval("inkey -flush"), "");
    EXPECT_EQ(eval("inkey"), "27");
    keys("abc", true);
    EXPECT_EQ(eval("waitkey -flush"), "");
    EXPECT_EQ(eval("inkey"), "27");
    keys("abc", true);
    eval("inkey -FLUSH");  // compared exactly: a key is read
    EXPECT_EQ(result(), "97");
}

TEST_F(ConCmds, GetkeyCases) {
    // -integer gives the character code in decimal. -lower wins over -upper in either order, and
    // these options match regardless of case, unlike inkey's -flush.
    struct Case {
        const char* keys;
        const char* command;
        const char* result;
    } cases[] = {
        {"a", "getkey", "a"},
        {"a", "getkey -upper", "A"},
        {"a", "getkey -integer -UPPER", "65"},
        {"A", "getkey -lower -upper", "a"},
        {"A", "getkey -upper -lower -integer", "97"},
        {"5", "getkey -integer -upper", "53"},
        {"\x84", "getkey -integer -upper", "132"},  // only ASCII letters change
        {"\r", "getkey -integer", "13"},
    };
    for (const Case& c : cases) {
        keys(c.keys);
        EXPECT_EQ(eval(c.command), c.result) << c.command;
    }
    keys("");
    EXPECT_EQ(eval("getkey -integer"), "27");  // a closed input gives Esc
}

TEST_F(ConCmds, GetkeyPollsEveryTenMilliseconds) {
    // Once the end of input has been seen, getkey's poll finds nothing, waits 10 ticks, and then
    // gives Esc.
    keys("");
    run("inkey");  // the end of input was read: one poll finds nothing
    uint32_t start = clock_ticks();
    EXPECT_EQ(eval("getkey -integer"), "27");
    EXPECT_EQ(clock_ticks() - start, 10u);
}

TEST_F(ConCmds, WaitkeyLimits) {
    keys("x");
    // Below 100, and for negative or non-numeric limits, waitkey answers 0 without reading; with
    // no limit it reads the waiting key at once.
    EXPECT_EQ(eval("waitkey 50"), "0");  // below 100: no poll at all
    EXPECT_EQ(eval("waitkey"), "120");
    EXPECT_EQ(clock_ticks(), 1000u);
    keys("y");
    EXPECT_EQ(eval("waitkey -20"), "0");
    EXPECT_EQ(eval("waitkey abc"), "0");
    EXPECT_EQ(eval("waitkey 100"), "121");
}

TEST_F(ConCmds, PauseQuietLeavesTheKey) {
    keys("x");
    // -q and -Quiet both count, even after a prompt word; the key stays waiting and nothing is
    // printed.
    EXPECT_EQ(eval("pause -q"), "");
    EXPECT_EQ(eval("inkey"), "120");
    keys("y");
    EXPECT_EQ(eval("pause {} -Quiet"), "");
    EXPECT_EQ(eval("inkey"), "121");
    EXPECT_EQ(output(), "");
}

TEST_F(ConCmds, PausePromptsAndReadsTheKey) {
    // Without -q the prompt is printed with "\r\n", the waiting keys are dropped, and a key is
    // then read.
    keys("ab");
    output();
    EXPECT_EQ(eval("pause"), "");
    // The waiting keys are dropped; the closed input then gives Esc.
    EXPECT_EQ(output(), "Press a key...\r\n");
    keys("");
    EXPECT_EQ(eval("pause {Go on?}"), "");
    EXPECT_EQ(output(), "Go on?\r\n");
}

// The keyboard reads a pipe that stays open: no key waits until one is written.
class ConCmdsOpenInput : public ConCmds {
protected:
    int fds[2] = {-1, -1};
    int saved = -1;
    void SetUp() override {
        ConCmds::SetUp();
        ASSERT_EQ(pipe(fds), 0);
        // Standard input is saved and replaced by the pipe's read end. TearDown closes the
        // keyboard before it restores standard input and closes the pipe.
        saved = dup(0);
        dup2(fds[0], 0);
        // Ending the script model leaves the keyboard reading the real standard input, which is
        // now the pipe.
        keyboard_test_end();  // the real keyboard, on the pipe
    }
    void TearDown() override {
        keyboard_close();
        dup2(saved, 0);
        close(saved);
        close(fds[0]);
        close(fds[1]);
        ConCmds::TearDown();
    }
    void type(const char* s) { ASSERT_EQ(write(fds[1], s, strlen(s)), (ssize_t)strlen(s)); }
};

TEST_F(ConCmdsOpenInput, WaitsPollWithoutAKey) {
    EXPECT_EQ(eval("inkey"), "0");
    uint32_t start = clock_ticks();
    // With no key waiting, waitkey 250 spends 200 ticks, no limit spends 1000, and 99 spends none.
    EXPECT_EQ(eval("waitkey 250"), "0");
    EXPECT_EQ(clock_ticks() - start, 200u);
    start = clock_ticks();
    EXPECT_EQ(eval("waitkey"), "0");
    EXPECT_EQ(clock_ticks() - start, 1000u);
    start = clock_ticks();
    EXPECT_EQ(eval("waitkey 99"), "0");
    EXPECT_EQ(clock_ticks() - start, 0u);
    // A key already waiting in the pipe is returned without any tick passing.
    type("k");
    EXPECT_EQ(eval("waitkey 1000"), "107");
    EXPECT_EQ(clock_ticks() - start, 0u);
    EXPECT_EQ(eval("inkey"), "0");
}

// input

TEST_F(ConCmds, InputShowsTheDefaultInItsField) {
    run("cls");
    keys("\r");
    // The default is cut to the width of 10 and shown in the field.
    EXPECT_EQ(eval("input 10 abcdefghijklmnop"), "abcdefghij");
    EXPECT_EQ(row(1, 1, 11), "abcdefghij ");
    keys("xy\r");
    run("gotoxy 1 3");
    // The 8-cell field gets red on blue, 0x9C; afterwards the attribute goes back to 7 and the
    // cursor stays after the text.
    EXPECT_EQ(eval("input 8 ab -f red -b blue"), "abxy");
    EXPECT_EQ(row(3, 1, 9), "abxy     ");
    for (int x = 1; x <= 8; x++) EXPECT_EQ(attr_at(x, 3), 0x9C) << x;
    EXPECT_EQ(attr_at(9, 3), 0);
    EXPECT_EQ(console_attribute(), 7);
    int x, y;
    cursor(&x, &y);
    EXPECT_EQ(x, 5);  // after the text: no line end without -crlf
    EXPECT_EQ(y, 3);
}

TEST_F(ConCmds, InputEndedWithEscKeepsTheResult) {
    keys("abc\x1b");
    // Esc ends input without setting a result, so "before" stays, and the key code goes into the
    // variable named by -var.
    after_before("input 10 default -var key");
    EXPECT_EQ(result(), "before");
    OxlinVar* v = oxlinGetVar(&in, "key", -1);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->val, "27");
}

TEST_F(ConCmds, InputEndingKeys) {
    // result is the expected interpreter result, and key is the code of the key that ended input,
    // as stored in k.
    struct Case {
        const char* keys;
        bool terminal;
        const char* command;
        const char* result;  // NULL: left as it was
        const char* key;
    } cases[] = {
        {"hi\r", false, "input -var k", "hi", "13"},
        {"hi\t", false, "input -var k", "hi", "9"},
        {"\r", false, "input -var k", "", "10"},           // an empty line
        {"\r", false, "input 5 {   } -var k", "", "10"},   // blanks of the default go
        {"hi\x1a", false, "input -var k", nullptr, "26"},  // Ctrl-Z
        {"hi\x03", false, "input -var k", nullptr, "3"},
        {"hi\x1bOP", true, "input -var k", nullptr, "0"},   // F1
        {"hi\x1b[21~", true, "input -var k", nullptr, "27"},  // F10 counts as Esc
        {"a\x1b[Db\r", true, "input -var k", "ab", "13"},   // arrows are ignored
        {"abc\b\bx\r", false, "input -var k", "ax", "13"},
        {"abcd\r", false, "input 3 -var k", "abc", "13"},
        {"a\x01\x1f" "b\r", false, "input -var k", "ab", "13"},  // control keys are ignored
        {"xyz\r", false, "input 0 -var k", "x", "13"},   // a width below 1 gives 1
        {"q\r", false, "input 5 -x -var k", "q", "13"},  // an unknown option is ignored
    };
    for (const Case& c : cases) {
        keys(c.keys, c.terminal);
        EXPECT_EQ(after_before(c.command), OXLIN_OK) << c.command;
        EXPECT_EQ(result(), c.result ? c.result : "before") << c.command << " " << c.keys;
        OxlinVar* v = oxlinGetVar(&in, "k", -1);
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(v->val, c.key) << c.keys;
    }
}

TEST_F(ConCmds, InputEchoAndMask) {
    run("cls");
    keys("ab\b\bc\r");
    output();
    run("input 4 {} -password");
    EXPECT_EQ(result(), "c");
    // The field, back over its blanks, the typed characters masked, a bell for
    // nothing left to delete.
    EXPECT_EQ(output(), "    \b\b\b\b**\b \b\b \b*");
    EXPECT_EQ(row(1, 1, 4), "*   ");
    keys("\b\r");
    // In a one-cell field, a backspace with nothing to delete rings the bell.
    run("input 1");
    EXPECT_EQ(output(), " \b\a");
    keys("abc\r");
    // In a 2-wide field the third character rings the bell instead of being taken, and -crlf adds
    // "\r\n" at the end.
    run("input 2 {} -crlf");
    EXPECT_EQ(output(), "  \b\bab\a\r\n");
    EXPECT_EQ(result(), "ab");
}

TEST_F(ConCmds, InputWidthLimits) {
    std::string typed = rep(300, 'z') + "\r";
    keys(typed);
    // 300 typed characters with a width of 2,000 still give 255.
    EXPECT_EQ(eval("input 2000"), rep(255, 'z'));  // the editor takes at most 255
    run("cls");
    run("gotoxy 1 10");
    keys("\r");
    // -b 20 gives 20 & 15 = 4 and -f 1.5 gives 1, so the field is 0x41; the default is cut to 3
    // characters.
    EXPECT_EQ(eval("input 3 abcdef -b 20 -f 1.5"), "abc");
    EXPECT_EQ(attr_at(1, 10), 0x41);  // numbers give their low four bits
    EXPECT_EQ(attr_at(3, 10), 0x41);
    EXPECT_EQ(attr_at(4, 10), 0);
}

// Waiting

TEST_F(ConCmds, SleepUsesTheClock) {
    // sleep answers 1 even for bad input. Non-numbers and negatives wait 0, "12ms" waits 12, and a
    // too-large number waits 0xFFFFFFFF ticks.
    struct Case {
        const char* command;
        uint32_t waited;
    } cases[] = {
        {"sleep 0", 0},  {"sleep 1500", 1500}, {"sleep abc", 0},
        {"sleep -5", 0}, {"sleep 99999999999", 0xFFFFFFFFu}, {"sleep 12ms", 12},
    };
    for (const Case& c : cases) {
        // The 64-bit tick count is needed because 1000 plus 0xFFFFFFFF does not fit in 32 bits.
        uint64_t start = clock_ticks64();
        EXPECT_EQ(eval(c.command), "1") << c.command;
        EXPECT_EQ(clock_ticks64() - start, c.waited) << c.command;
    }
    // No argument, or two arguments, stop the script.
    EXPECT_EQ(run("sleep"), OXLIN_STOP);
    EXPECT_EQ(run("sleep 1 2"), OXLIN_STOP);
}

TEST_F(ConCmds, DoeventsPasses) {
    // Each counted pass waits 10 ticks, but only with -sleep, which may follow other words and is
    // matched exactly. A count that is missing, negative or non-numeric waits nothing, so 2 x
    // -sleep waits 20.
    struct Case {
        const char* command;
        uint32_t waited;
    } cases[] = {
        {"doevents", 0},        {"doevents 5", 0},       {"doevents 3 -sleep", 30},
        {"doevents -sleep", 0}, {"doevents -2 -sleep", 0}, {"doevents x -sleep", 0},
        {"doevents 2 x -sleep", 20}, {"doevents 2 -SLEEP", 0},
    };
    // The result stays "before" after every doevents.
    for (const Case& c : cases) {
        uint32_t start = clock_ticks();
        EXPECT_EQ(after_before(c.command), OXLIN_OK) << c.command;
        EXPECT_EQ(clock_ticks() - start, c.waited) << c.command;
        EXPECT_EQ(result(), "before");
    }
}
