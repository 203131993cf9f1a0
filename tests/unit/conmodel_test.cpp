#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/conmodel.h"

namespace {

std::string row_text(const ConsoleModel& m, int y) {
    std::string s((size_t)m.width, ' ');
    conmodel_read_chars(m, 0, y, &s[0], m.width);
    return s;
}

void write(ConsoleModel& m, const std::string& s) { conmodel_write(m, s.data(), s.size()); }

}  // namespace

TEST(ConsoleModel, ControlBytesActAndOthersAreGlyphs) {
    ConsoleModel m;
    conmodel_reset(m, 10, 4);
    write(m, "abc\rX");  // CR back to column 0
    EXPECT_EQ(row_text(m, 0), "Xbc       ");
    write(m, "\nde");  // LF to the start of the next line
    EXPECT_EQ(row_text(m, 1), "de        ");
    write(m, "\b\bZ");  // BS moves back without erasing
    EXPECT_EQ(row_text(m, 1), "Ze        ");
    write(m, "\b\b\b\bQ");  // BS stops at column 0
    EXPECT_EQ(row_text(m, 1), "Qe        ");
    write(m, "\t!");  // TAB: blanks up to the next multiple of 8
    EXPECT_EQ(row_text(m, 1), "Q       ! ");
    write(m, "\a");
    EXPECT_EQ(m.bells, 1);
    EXPECT_EQ(m.cx, 9);
    const char glyphs[] = {1, 0x1b, 0x7f, (char)0xC4, 0};
    m.cx = 0;
    m.cy = 2;
    conmodel_write(m, glyphs, 5);
    char back[5];
    conmodel_read_chars(m, 0, 2, back, 5);
    EXPECT_EQ(std::string(back, 5), std::string(glyphs, 5));
    EXPECT_EQ(m.cx, 5);
}

TEST(ConsoleModel, WritesInTheCurrentAttribute) {
    ConsoleModel m;
    conmodel_reset(m, 10, 2);
    m.attr = 0x1E;
    write(m, "ab");
    m.attr = 0x4F;
    write(m, "\tc");
    uint16_t a[10];
    ASSERT_EQ(conmodel_read_attrs(m, 0, 0, a, 10), 10);
    EXPECT_EQ(a[0], 0x1E);
    EXPECT_EQ(a[1], 0x1E);
    EXPECT_EQ(a[2], 0x4F);  // the tab's blanks take the attribute
    EXPECT_EQ(a[7], 0x4F);
    EXPECT_EQ(a[8], 0x4F);
    EXPECT_EQ(a[9], 7);
}

TEST(ConsoleModel, WrapsAfterTheLastColumnAtOnce) {
    ConsoleModel m;
    conmodel_reset(m, 5, 3);
    write(m, "12345");
    EXPECT_EQ(m.cx, 0);
    EXPECT_EQ(m.cy, 1);
    write(m, "678");
    EXPECT_EQ(row_text(m, 0), "12345");
    EXPECT_EQ(row_text(m, 1), "678  ");
    // A full line followed by a line end leaves an empty line between.
    write(m, "\r\nabcde\r\nX");
    EXPECT_EQ(row_text(m, 0), "abcde");  // scrolled twice
    EXPECT_EQ(row_text(m, 1), "     ");
    EXPECT_EQ(row_text(m, 2), "X    ");
}

TEST(ConsoleModel, WritingTheBottomRightCellScrolls) {
    ConsoleModel m;
    conmodel_reset(m, 4, 3);
    write(m, "aaaabbbb");
    m.attr = 0x20;
    write(m, "cccc");  // fills the last row; the cursor wraps past the bottom
    EXPECT_EQ(row_text(m, 0), "bbbb");
    EXPECT_EQ(row_text(m, 1), "cccc");
    EXPECT_EQ(row_text(m, 2), "    ");
    EXPECT_EQ(m.cx, 0);
    EXPECT_EQ(m.cy, 2);
    uint16_t a;
    conmodel_read_attrs(m, 0, 2, &a, 1);
    EXPECT_EQ(a, 0x20);  // the new line is blank in the current attribute
    write(m, "\n\n");
    EXPECT_EQ(row_text(m, 0), "    ");
}

TEST(ConsoleModel, CellRunsStopAtTheBufferEnd) {
    ConsoleModel m;
    conmodel_reset(m, 4, 2);
    char buf[16];
    EXPECT_EQ(conmodel_read_chars(m, 0, 0, buf, 16), 8);
    EXPECT_EQ(conmodel_read_chars(m, 2, 1, buf, 16), 2);
    EXPECT_EQ(conmodel_read_chars(m, 4, 0, buf, 1), 0);  // outside
    EXPECT_EQ(conmodel_fill_chars(m, 3, 0, '#', 3), 3);  // runs on into the next row
    EXPECT_EQ(row_text(m, 0), "   #");
    EXPECT_EQ(row_text(m, 1), "##  ");
    const uint16_t attrs[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(conmodel_write_attrs(m, 0, 1, attrs, 6), 4);
    uint16_t back[4];
    conmodel_read_attrs(m, 0, 1, back, 4);
    EXPECT_EQ(back[3], 4);
}

TEST(ConsoleModel, ScrollMovesARectangleAndFillsWhatItLeaves) {
    ConsoleModel m;
    conmodel_reset(m, 4, 4);
    write(m, "abcdefghijklmnop");  // scrolls once: rows efgh ijkl mnop ____
    EXPECT_EQ(row_text(m, 0), "efgh");
    ASSERT_TRUE(conmodel_scroll(m, 0, 0, 1, 2, 0, 1, ConCell{'.', 8}));
    EXPECT_EQ(row_text(m, 0), "..gh");
    EXPECT_EQ(row_text(m, 1), "efkl");
    EXPECT_EQ(row_text(m, 2), "ijop");
    EXPECT_EQ(row_text(m, 3), "mn  ");  // the moved copy is clipped to the buffer only
    uint16_t a;
    conmodel_read_attrs(m, 0, 0, &a, 1);
    EXPECT_EQ(a, 8);
    EXPECT_FALSE(conmodel_scroll(m, 5, 5, 6, 6, 0, 0, ConCell{' ', 7}));
}

TEST(ConsoleModel, WindowFollowsTheCursorInATallerBuffer) {
    ConsoleModel m;
    conmodel_reset(m, 10, 5);
    ASSERT_TRUE(conmodel_set_window(m, 0, 0, 9, 2, 10, 3));
    EXPECT_FALSE(conmodel_set_buffer_size(m, 9, 5));  // narrower than the window
    ASSERT_TRUE(conmodel_set_buffer_size(m, 10, 8));
    write(m, "1\n2\n3\n4");
    EXPECT_EQ(m.cy, 3);
    EXPECT_EQ(m.win_top, 1);
    ASSERT_TRUE(conmodel_set_cursor(m, 0, 0));
    EXPECT_EQ(m.win_top, 0);
    EXPECT_FALSE(conmodel_set_cursor(m, 10, 0));
    EXPECT_FALSE(conmodel_set_window(m, 0, 6, 9, 8, 10, 3));  // past the buffer
    EXPECT_FALSE(conmodel_set_window(m, 0, 0, 9, 3, 10, 3));  // larger than the largest
}

TEST(ConsoleModel, WindowFitsANewTerminalSizeAroundTheCursor) {
    ConsoleModel m;
    conmodel_reset(m, 6, 6);
    write(m, "a\nb\nc\nd\ne");  // the cursor on row 4
    // Smaller: the window keeps the cursor in view, the buffer and its text stay.
    conmodel_fit_window(m, 4, 2);
    EXPECT_EQ(m.width, 6);
    EXPECT_EQ(m.height, 6);
    EXPECT_EQ(m.win_top, 3);
    EXPECT_EQ(m.win_left, 0);
    EXPECT_EQ(m.win_h, 2);
    EXPECT_EQ(m.win_w, 4);
    write(m, "\nf");  // writing goes on below, the window following it
    EXPECT_EQ(m.win_top, 4);
    EXPECT_EQ(m.view_scrolled, 1);
    // Larger than the buffer: the buffer grows, the window moves back inside it.
    conmodel_fit_window(m, 8, 7);
    EXPECT_EQ(m.width, 8);
    EXPECT_EQ(m.height, 7);
    EXPECT_EQ(m.win_top, 0);
    EXPECT_EQ(m.win_h, 7);
    EXPECT_EQ(row_text(m, 0), "a       ");
    EXPECT_EQ(row_text(m, 5), "f       ");
    EXPECT_EQ(m.cy, 5);
    // A size the buffer cannot grow to keeps the buffer's side.
    conmodel_fit_window(m, 40000, 3);
    EXPECT_EQ(m.width, 8);
    EXPECT_EQ(m.win_w, 8);
    EXPECT_EQ(m.win_h, 3);
    EXPECT_EQ(m.win_top, 3);
}

TEST(ConsoleModel, BufferResizeKeepsContents) {
    ConsoleModel m;
    conmodel_reset(m, 4, 2);
    write(m, "abcdefg");
    ASSERT_TRUE(conmodel_set_buffer_size(m, 6, 3));
    EXPECT_EQ(row_text(m, 0), "abcd  ");
    EXPECT_EQ(row_text(m, 1), "efg   ");
    ASSERT_TRUE(conmodel_set_window(m, 0, 0, 1, 0, 10, 10));
    ASSERT_TRUE(conmodel_set_buffer_size(m, 2, 1));
    EXPECT_EQ(row_text(m, 0), "ab");
    EXPECT_EQ(m.cx, 1);
    EXPECT_EQ(m.cy, 0);
    EXPECT_FALSE(conmodel_set_buffer_size(m, 40000, 1));
    EXPECT_FALSE(conmodel_set_buffer_size(m, 30000, 30000));
}

TEST(ConsoleModel, ForeignCellsReadAsBlanksUntilWrittenOrTheWindowMoves) {
    ConsoleModel m;
    conmodel_reset(m, 4, 6);
    write(m, "abcdefgh");
    conmodel_mark_foreign(m, 2, 0, 1);
    EXPECT_EQ(row_text(m, 0), "ab  ");
    EXPECT_EQ(row_text(m, 1), "    ");
    EXPECT_FALSE(m.cells[1].foreign);
    EXPECT_TRUE(m.cells[2].foreign);
    EXPECT_TRUE(m.cells[7].foreign);
    // Every kind of write makes a cell the model's again.
    conmodel_write_chars(m, 2, 0, "x", 1);
    conmodel_fill_attrs(m, 3, 0, 0x1F, 1);
    conmodel_fill_chars(m, 0, 1, 'y', 1);
    conmodel_write_attrs(m, 1, 1, std::vector<uint16_t>{7}.data(), 1);
    EXPECT_FALSE(m.cells[2].foreign);
    EXPECT_FALSE(m.cells[3].foreign);
    EXPECT_FALSE(m.cells[4].foreign);
    EXPECT_FALSE(m.cells[5].foreign);
    EXPECT_TRUE(m.cells[6].foreign);
    // Scrolling the buffer moves them along and counts the rows.
    m.cx = 0;
    m.cy = 5;
    write(m, "\n");
    EXPECT_EQ(m.view_scrolled, 1);
    EXPECT_TRUE(m.cells[2].foreign);  // was cell 6
    // A rectangle moved carries them as known blanks.
    conmodel_mark_foreign(m, 0, 3, 3);
    ASSERT_TRUE(conmodel_scroll(m, 0, 3, 3, 3, 0, 4, ConCell{'.', 7}));
    EXPECT_FALSE(m.cells[16].foreign);
    EXPECT_EQ(row_text(m, 4), "    ");
    EXPECT_EQ(row_text(m, 3), "....");
    // A window that moves forgets them all.
    ASSERT_TRUE(conmodel_set_window(m, 0, 0, 3, 2, 4, 6));
    EXPECT_TRUE(m.cells[2].foreign);
    ASSERT_TRUE(conmodel_set_window(m, 0, 1, 3, 3, 4, 6));
    for (const ConCell& c : m.cells) EXPECT_FALSE(c.foreign);
}
