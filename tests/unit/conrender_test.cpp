#include <gtest/gtest.h>

#include <string>

#include "platform/conmodel.h"
#include "platform/conrender.h"
#include "platform/cp437.h"

namespace {

struct Screen {
    ConsoleModel m;
    ConsoleRender r;
    Screen(int w, int h) {
        conmodel_reset(m, w, h);
        conrender_begin(r, w, h);
        frame();
    }
    std::string frame() {
        std::string out;
        conrender_frame(m, r, out);
        return out;
    }
    std::string write(const std::string& s) {
        conmodel_write(m, s.data(), s.size());
        return frame();
    }
};

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

TEST(ConsoleRender, ColoursSwapTheRedAndBlueBits) {
    std::string out;
    conrender_sgr(out, 0x1C);  // red on blue
    EXPECT_EQ(out, "\x1b[0;91;44m");
    out.clear();
    conrender_sgr(out, 0x07);
    EXPECT_EQ(out, "\x1b[0;37;40m");
    out.clear();
    conrender_sgr(out, 0xE6);  // dark yellow on yellow
    EXPECT_EQ(out, "\x1b[0;33;103m");
    out.clear();
    conrender_sgr(out, 0x53);  // dark cyan on dark magenta
    EXPECT_EQ(out, "\x1b[0;36;45m");
}

TEST(ConsoleRender, FirstFrameDrawsTheWholeWindow) {
    ConsoleModel m;
    ConsoleRender r;
    conmodel_reset(m, 3, 2);
    conrender_begin(r, 3, 2);
    std::string out;
    conrender_frame(m, r, out);
    // The old screen goes up into the scrollback, then each row is placed.
    EXPECT_TRUE(contains(out, "\x1b[2;1H\n\n"));
    EXPECT_TRUE(contains(out, "\x1b[1;1H\x1b[0;37;40m   "));
    EXPECT_TRUE(contains(out, "\x1b[2;1H   "));
    EXPECT_TRUE(contains(out, "\x1b[?25h"));
}

TEST(ConsoleRender, SendsOnlyChangedCellsEachRunPlaced) {
    Screen s(10, 3);
    std::string out = s.write("ab");
    EXPECT_EQ(out, "\x1b[1;1Hab\x1b[1;3H");
    s.m.cx = 5;
    s.m.attr = 0x4E;
    out = s.write("X");
    EXPECT_EQ(out, "\x1b[1;6H\x1b[0;93;41mX\x1b[1;7H");
    EXPECT_EQ(s.frame(), "");  // nothing changed, nothing sent
}

TEST(ConsoleRender, AWrappedLineIsPlacedRowByRow) {
    Screen s(4, 3);
    std::string out = s.write("abcdef");
    // Each row's run starts with its own cursor move: no reliance on the
    // terminal's wrap.
    EXPECT_EQ(out, "\x1b[1;1Habcd\x1b[2;1Hef\x1b[2;3H");
}

TEST(ConsoleRender, ScrollScrollsTheTerminalAndDrawsWhatDiffers) {
    Screen s(3, 3);
    s.write("abc");
    s.write("def");
    // The bottom-right cell: the buffer scrolls, the terminal scrolls alike
    // (the line it brings in is blank in the terminal's own colours); then
    // the rows that differ are drawn.
    std::string out = s.write("ghi");
    EXPECT_EQ(out, "\x1b[0m\x1b[3;1H\n\x1b[2;1H\x1b[0;37;40mghi\x1b[3;1H   \x1b[3;1H");
    // A window shorter than the terminal scrolls inside a scrolling region.
    ConsoleModel m;
    ConsoleRender r;
    conmodel_reset(m, 3, 2);
    conrender_begin(r, 3, 4);
    out.clear();
    conrender_frame(m, r, out);
    conmodel_write(m, "abcdef", 6);
    out.clear();
    conrender_frame(m, r, out);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[1;2r\x1b[2;1H\n\x1b[r", 0), 0u) << out;
}

TEST(ConsoleRender, GlyphsBelowThirtyTwoShowAsUtf8) {
    Screen s(10, 2);
    const char bytes[] = {1, 0x1b, 0x10, (char)0xC4, (char)0xDB, 0x7F, 0};
    conmodel_write(s.m, bytes, 7);
    std::string out = s.frame();
    EXPECT_TRUE(contains(out, "\u263A\u2190\u25BA\u2500\u2588\u2302 "));
    EXPECT_FALSE(contains(out, std::string(1, '\x10')));
    EXPECT_EQ(cp437_from_unicode(0x2500), 0xC4);
    EXPECT_EQ(cp437_from_unicode(0x263A), 1);
    EXPECT_EQ(cp437_from_unicode('A'), 'A');
    EXPECT_EQ(cp437_from_unicode(0x20AC), -1);  // no euro sign
}

TEST(ConsoleRender, BellTitleAndCursorVisibility) {
    Screen s(5, 2);
    std::string out = s.write("\a");
    EXPECT_TRUE(contains(out, "\a"));
    s.m.title = std::string("Box \x01\x1b\x07 ") + (char)0xC4;
    s.m.title_changed = true;
    out = s.frame();
    EXPECT_TRUE(contains(out, "\x1b]2;Box  \u2500\x07"));
    // A hidden cursor is hidden first, then waits at the start of the last
    // row; shown again, it goes back to the model's cursor first.
    s.m.cursor_visible = false;
    EXPECT_EQ(s.frame(), "\x1b[?25l\x1b[2;1H");
    EXPECT_EQ(s.write("x"), "\x1b[1;1Hx\x1b[2;1H");
    s.m.cursor_visible = true;
    EXPECT_EQ(s.frame(), "\x1b[1;2H\x1b[?25h");
}

TEST(ConsoleRender, SmallerWindowIsDrawnTopLeftAndTheRestCleared) {
    Screen s(6, 4);
    s.write("xxxxxxxxxxxxxxxxxxxxxxx");
    ASSERT_TRUE(conmodel_set_window(s.m, 0, 0, 2, 1, 6, 4));
    std::string out = s.frame();
    EXPECT_TRUE(contains(out, "\x1b[1;4H\x1b[K"));
    EXPECT_TRUE(contains(out, "\x1b[3;1H\x1b[J"));
    // The cursor lies outside the window: it is not shown.
    EXPECT_TRUE(contains(out, "\x1b[?25l"));
}

TEST(ConsoleRender, ResizeClearsAndDrawsTheWindowAnewAtTheTopLeft) {
    Screen s(4, 3);
    s.write("abcdefghijk");  // the last cell stays blank: no scroll
    // Smaller: the terminal is cleared and only what fits is drawn.
    conrender_resize(s.r, 2, 2);
    std::string out = s.frame();
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << out;
    EXPECT_TRUE(contains(out, "\x1b[1;1H\x1b[0;37;40mab"));
    EXPECT_TRUE(contains(out, "\x1b[2;1Hef"));
    EXPECT_FALSE(contains(out, "c")) << out;
    EXPECT_FALSE(contains(out, "i")) << out;
    // Larger again: the whole window, the rest of the terminal blank.
    conrender_resize(s.r, 6, 5);
    out = s.frame();
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << out;
    EXPECT_TRUE(contains(out, "abcd"));
    EXPECT_TRUE(contains(out, "efgh"));
    EXPECT_TRUE(contains(out, "ijk "));
    // Later changes are single cells where they belong.
    s.m.cx = 1;
    s.m.cy = 2;
    EXPECT_EQ(s.write("Z"), "\x1b[3;2HZ\x1b[3;3H");
}

namespace {

// The rows of the model's text, blanks trimmed at the end.
std::string rows_of(const ConsoleModel& m) {
    std::string all;
    for (int y = 0; y < m.height; y++) {
        std::string row((size_t)m.width, ' ');
        conmodel_read_chars(m, 0, y, &row[0], m.width);
        row.erase(row.find_last_not_of(' ') + 1);
        all += row + "|";
    }
    return all;
}

}  // namespace

TEST(ConsoleRender, AChildsLinesAreNeverDrawnOverOrRepaintedAway) {
    Screen s(10, 5);
    s.write("one\r\n");
    std::string out;
    conrender_child_begin(s.m, s.r, out);
    // The terminal is handed over plain, its cursor shown where the model's is.
    EXPECT_EQ(out, "\x1b[0m\x1b[2;1H\x1b[?25h");
    // The child wrote two lines: the next text comes below them.
    conrender_child_ended(s.m, s.r, 3, 0);
    EXPECT_EQ(s.m.cx, 0);
    EXPECT_EQ(s.m.cy, 3);
    EXPECT_EQ(s.write("two"), "\x1b[4;1H\x1b[0;37;40mtwo\x1b[4;4H\x1b[?25h");
    // Read back, the child's cells are blanks the model does not know.
    EXPECT_EQ(rows_of(s.m), "one|||two||");
    // A whole new drawing leaves them alone, as does a scroll (the terminal
    // scrolls them up with the rest).
    conrender_invalidate(s.r);
    out = s.frame();
    EXPECT_TRUE(contains(out, "\x1b[1;1H\x1b[0;37;40mone")) << out;
    EXPECT_FALSE(contains(out, "\x1b[2;")) << out;
    EXPECT_FALSE(contains(out, "\x1b[3;")) << out;
    EXPECT_FALSE(contains(out, "\x1b[4;4H ")) << out;
    out = s.write("\r\n\r\n");
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[5;1H\n", 0), 0u) << out;
    EXPECT_FALSE(contains(out, "\x1b[1;")) << out;  // the child's first line is now on top
    EXPECT_EQ(rows_of(s.m), "||two|||");
    // The program's own text on a child's cell is drawn.
    ASSERT_TRUE(conmodel_set_cursor(s.m, 5, 0));
    EXPECT_TRUE(contains(s.write("X"), "\x1b[1;6HX")) << out;
}

TEST(ConsoleRender, AChildThatEndsAtTheBottomOrMovesUpLeavesNothingKnown) {
    struct Case {
        int row, column;  // where the child left the terminal's cursor
    } cases[] = {{4, 2}, {0, 0}, {1, 0}};
    for (const Case& c : cases) {
        Screen s(10, 5);
        s.write("one\r\ntwo");
        std::string out;
        conrender_child_begin(s.m, s.r, out);
        conrender_child_ended(s.m, s.r, c.row, c.column);
        EXPECT_EQ(rows_of(s.m), "|||||") << c.row;
        EXPECT_EQ(s.m.cy, c.row);
        EXPECT_EQ(s.m.cx, c.column);
        conrender_invalidate(s.r);
        out = s.frame();
        EXPECT_FALSE(contains(out, "one")) << out;
        EXPECT_FALSE(contains(out, "   ")) << out;
    }
    // A child that wrote nothing changes nothing.
    Screen s(10, 5);
    s.write("one\r\ntwo");
    std::string out;
    conrender_child_begin(s.m, s.r, out);
    conrender_child_ended(s.m, s.r, 1, 3);
    EXPECT_EQ(rows_of(s.m), "one|two||||");
}

TEST(ConsoleRender, WithoutTheTerminalsAnswerTheCursorGoesToAFreshBottomLine) {
    Screen s(10, 3);
    s.write("one\r\n");
    std::string out;
    conrender_child_begin(s.m, s.r, out);
    out.clear();
    conrender_child_ended_unknown(s.m, s.r, out);
    EXPECT_EQ(out, "\x1b[0m\x1b[3;1H\n");
    EXPECT_EQ(s.m.cy, 2);
    EXPECT_EQ(s.m.cx, 0);
    out = s.write("two");
    EXPECT_TRUE(contains(out, "\x1b[3;1H\x1b[0;37;40mtwo       ")) << out;
    EXPECT_FALSE(contains(out, "\x1b[1;")) << out;
}

TEST(ConsoleRender, UsedRowsReachTheLastThatShowsAnythingOrTheCursor) {
    Screen s(4, 6);
    EXPECT_EQ(conrender_used_rows(s.m, s.r), 1);  // the cursor's row
    s.write("\r\n\r\nab");
    EXPECT_EQ(conrender_used_rows(s.m, s.r), 3);
    ASSERT_TRUE(conmodel_set_cursor(s.m, 0, 0));
    EXPECT_EQ(conrender_used_rows(s.m, s.r), 3);
    // A blank on a coloured background shows.
    conmodel_fill_attrs(s.m, 1, 4, 0x10, 1);
    EXPECT_EQ(conrender_used_rows(s.m, s.r), 5);
    // So does a child's writing.
    std::string out;
    conrender_child_begin(s.m, s.r, out);
    conrender_child_ended(s.m, s.r, 4, 3);
    conmodel_fill_attrs(s.m, 1, 4, 0x07, 1);
    ASSERT_TRUE(conmodel_set_cursor(s.m, 0, 0));
    EXPECT_EQ(conrender_used_rows(s.m, s.r), 5);
}
