/*
 * Tests the console helpers against ScreenTest's simulated screen: PrintHighlighted's token
 * colouring, MoveCursor's flags, PageLines with and without paging or a terminal, and PrintBanner.
 * Highlighter prints a line and reads back the row as colour runs written "[attr]text". A request
 * whose first field is 1 clears the state that an open string or block comment carries into the
 * next call, and TearDown does this so no state leaks between tests. Pager builds numbered lines
 * and hands them to PageLines. begin sets the screen size and whether output counts as a terminal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "incw/highlight.h"
#include "incw/lineedit.h"
#include "incw/pager.h"
#include "incw/stdout.h"
#include "tests/unit/screen_fixture.h"

namespace {

struct ConsoleTools : ScreenTest {};

struct Highlighter : ScreenTest {
    void TearDown() override {
        // Reset before ScreenTest tears down, so an open string or comment from one test does not
        // colour the next.
        reset();
        ScreenTest::TearDown();
    }
    static void reset() {
        HighlightRequest r = {1, nullptr, 0, nullptr, 0, 0, 0, 0, 0};
        PrintHighlighted(&r);
    }
    // Prints text with the words (keyword colour 11, strings 14) and answers
    // the colour runs of the row it stood on.
    static std::string show(const char* text, std::vector<const char*> words = {}, int nocase = 0,
                            int16_t trailer = 0) {
        // The row is taken before printing. With a trailer, two more cells are read, because the
        // trailer draws two cells after the text.
        int y = CursorY();
        HighlightRequest r = {0, words.data(), (int)words.size(), text, trailer, 11, 0, 14, nocase};
        EXPECT_EQ(PrintHighlighted(&r), 0);
        return runs(y, (int)strlen(text) + (trailer ? 2 : 0));
    }
};

}  // namespace

// Colours seen: 7 plain, 2 comment, 6 number, 15 bracket and punctuation, 10 variable, 11 keyword
// or operator, 13 a word listed with a leading #, and 14 string. A keyword matches only as a whole
// token, so setx and set.y stay plain.
TEST_F(Highlighter, ColoursEachKindOfToken) {
    struct Case {
        const char* text;
        std::vector<const char*> words;
        const char* runs;
    } cases[] = {
        {"word # rest", {}, "[7]word [2]# rest"},
        {"set x 5", {"set"}, "[11]set[7] x [6]5"},
        {"x1 0x1F .5", {}, "[7]x1 [6]0x1F[7] [6].5"},
        {"[list {a} (b);]", {}, "[15][[7]list [15]{[7]a[15]}[7] [15]([7]b[15]);]"},
        {"$a(1) ${b c}d $x.y::z", {}, "[10]$a[15]([6]1[15])[7] [10]${b c}d[7] [10]$x.y::z"},
        {"puts \"a $b\" ok", {"puts"}, "[11]puts[7] [14]\"a $b\"[7] ok"},
        {"a \\\"b c", {}, "[7]a \\\"b c"},
        {"+ 1 -2", {}, "[11]+[7] [6]1[7] [11]-[6]2"},
        {"setx set.y set", {"set"}, "[7]setx set.y [11]set"},
        {"myproc 1", {"#myproc"}, "[13]myproc[7] [6]1"},
        {"a==b", {"=="}, "[7]a[11]==[7]b"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(c.text, c.words), c.runs) << c.text;
    // With nocase 1, SET matches the keyword set; with nocase 0, it stays plain.
    EXPECT_EQ(show("SET x", {"set"}, 1), "[11]SET[7] x");
    EXPECT_EQ(show("SET x", {"set"}, 0), "[7]SET x");
}

TEST_F(Highlighter, StringsAndBlockCommentsRunOnUntilReset) {
    EXPECT_EQ(show("puts \"abc"), "[7]puts [14]\"abc");
    EXPECT_EQ(show("def\" x"), "[14]def\"[7] x");
    EXPECT_EQ(show("a /* b"), "[7]a [2]/* b");
    EXPECT_EQ(show("c */ d"), "[2]c */[7] d");
    EXPECT_EQ(show("\"open"), "[14]\"open");
    reset();
    EXPECT_EQ(show("x y"), "[7]x y");
}

TEST_F(Highlighter, LineEndsInsideAStringShowAsEscapes) {
    int y = CursorY();
    HighlightRequest r = {0, nullptr, 0, "\"a\rb\n\"", 0, 11, 0, 14, 0};
    PrintHighlighted(&r);
    // CR and LF inside a string are drawn as the two characters \r and \n, so the row stays on one
    // line.
    EXPECT_EQ(row(y), "\"a\\rb\\n\"");
}

TEST_F(Highlighter, TrailerAndTheLineEnd) {
    SetTextAttr(15);
    // The trailer cells take attribute 15, as set before the call. Afterwards the attribute is 7
    // and the cursor is at column 1.
    EXPECT_EQ(show("x", {}, 0, 1), "[15]x\x11\xD9");
    EXPECT_EQ(GetTextAttr(), 7);
    EXPECT_EQ(CursorX(), 1);
    int y = CursorY();
    // Even empty text with a trailer draws the two cells and moves the cursor down one row.
    show("", {}, 0, 1);
    EXPECT_EQ(runs(y, 2), "[15]\x11\xD9");
    EXPECT_EQ(CursorY(), y + 1);
}

// When both directions are given, RIGHT beats LEFT and LINE_START beats LINE_END. Moves stop at
// column 1 and row 1. LINE_END gives column 80 on this 80-wide screen. UP, DOWN and LEFT together
// land at (4,4).
TEST_F(ConsoleTools, MoveCursorFollowsTheFlags) {
    struct Case {
        int x, y, flags;
        int to_x, to_y;
    } cases[] = {
        {5, 5, CURSOR_RIGHT, 6, 5},
        {5, 5, CURSOR_LEFT, 4, 5},
        {1, 5, CURSOR_LEFT, 1, 5},
        {5, 5, CURSOR_RIGHT | CURSOR_LEFT, 6, 5},
        {5, 5, CURSOR_LINE_START, 1, 5},
        {5, 5, CURSOR_LINE_END, 80, 5},
        {5, 5, CURSOR_LINE_START | CURSOR_LINE_END, 1, 5},
        {5, 5, CURSOR_UP, 5, 4},
        {5, 1, CURSOR_UP, 5, 1},
        {5, 5, CURSOR_DOWN, 5, 6},
        {5, 5, CURSOR_UP | CURSOR_DOWN | CURSOR_LEFT, 4, 4},
    };
    for (const Case& c : cases) {
        GotoXY(c.x, c.y);
        CursorState s;
        MoveCursor(&s, c.flags);
        EXPECT_EQ(s.x, c.to_x) << c.flags;
        EXPECT_EQ(s.y, c.to_y) << c.flags;
        EXPECT_EQ(CursorX(), c.to_x) << c.flags;
        EXPECT_EQ(CursorY(), c.to_y) << c.flags;
    }
}

TEST_F(ConsoleTools, MoveCursorSavesAndRestores) {
    GotoXY(7, 3);
    CursorState s;
    // SAVE records the position after the move, so the saved row is 4, not 3.
    MoveCursor(&s, CURSOR_DOWN | CURSOR_SAVE);
    EXPECT_EQ(s.saved_x, 7);
    EXPECT_EQ(s.saved_y, 4);
    MoveCursor(&s, CURSOR_LINE_START);
    // RESTORE is applied before RIGHT, giving (8,4) from the saved (7,4).
    MoveCursor(&s, CURSOR_RESTORE | CURSOR_RIGHT);  // back to the saved place, then one right
    EXPECT_EQ(CursorX(), 8);
    EXPECT_EQ(CursorY(), 4);
    MoveCursor(&s, 0);  // no flag: the position goes to the layer's own record
    EXPECT_EQ(_saved_cursor.x, 8);
    EXPECT_EQ(_saved_cursor.y, 4);
}

namespace {

// lines points into text's strings, so make rebuilds both together. Pointers taken before text
// grows could dangle after a reallocation.
struct Pager : ScreenTest {
    std::vector<std::string> text;
    std::vector<const char*> lines;
    void make(int n) {
        text.clear();
        for (int i = 0; i < n; i++) text.push_back("line " + std::to_string(i));
        lines.clear();
        for (const std::string& s : text) lines.push_back(s.c_str());
    }
    int page(int16_t paging, int16_t header = 0, int header_attr = 0) {
        return PageLines(lines.data(), (int)lines.size(), header_attr, 0, 0, 0, paging, header, nullptr, 0);
    }
};

}  // namespace

TEST_F(Pager, WithoutPagingEveryLineOnce) {
    make(5);
    // Without paging, each line goes on its own row from row 1 and the cursor ends below them. A
    // null array with a count of 3 also answers 0.
    EXPECT_EQ(page(0), 0);
    for (int y = 1; y <= 5; y++) EXPECT_EQ(row(y), "line " + std::to_string(y - 1));
    EXPECT_EQ(CursorY(), 6);
    EXPECT_EQ(PageLines(nullptr, 3, 0, 0, 0, 0, 1, 0, nullptr, 0), 0);
}

TEST_F(Pager, HeaderStandsWhiteOnItsBackground) {
    make(2);
    page(0, 1, 16);
    // When bit 3 or 4 of the attribute is set, the foreground becomes 15: 16 gives 31 and 0x98
    // gives 0x9F. The header is padded to 79 cells, and the last cell keeps 7.
    EXPECT_EQ(runs(1, 80), "[31]" + ("line 0" + std::string(73, ' ')) + "[7] ");
    EXPECT_EQ(runs(2, 6), "[7]line 1");
    page(0, 1, 0x80);  // bit 7 set, bits 3 and 4 clear: as it is
    EXPECT_EQ(runs(1, 1), "[128]l");
    page(0, 1, 0x98);
    EXPECT_EQ(runs(1, 1), "[159]l");
}

TEST_F(Pager, LinesWithWordsAreHighlighted) {
    const char* words[] = {"puts"};
    const char* lines2[] = {"puts \"hi\"", "puts $x"};
    PageLines(lines2, 2, 0, 0, 0, 1, 0, 0, words, 1);
    // The first line ends with the two trailer cells in colour 15; the second line does not.
    EXPECT_EQ(runs(1, 11), "[11]puts[7] [14]\"hi\"[15]\x11\xD9");
    EXPECT_EQ(runs(2, 7), "[11]puts[7] [10]$x");
}

TEST_F(Pager, ClosedInputEndsThePagerAtTheFirstPrompt) {
    begin(80, 25, true);
    make(100);
    // On a 25-row terminal, a page holds 23 lines plus the prompt. Esc (27) answers, the prompt's
    // row is blanked, and the cursor is left on it.
    EXPECT_EQ(page(1), 27);  // the keyboard's end of input reads as Esc
    for (int y = 1; y <= 23; y++) EXPECT_EQ(row(y), "line " + std::to_string(y - 1));
    EXPECT_EQ(row(24), "");  // the prompt's line, blanked
    EXPECT_EQ(CursorY(), 24);
    std::string out = drawn_words(console_test_take_output());
    EXPECT_NE(out.find("line 22 -- More (PgUp, PgDn, Home, End, Esc quits) --"), std::string::npos);
    EXPECT_EQ(out.find("line 23"), std::string::npos);
}

TEST_F(Pager, APageEndingWithTheLastLineStillPrompts) {
    begin(80, 30, true);
    make(3);  // a page of three lines
    // A page that already holds the last line still shows the More prompt, so End never appears.
    EXPECT_EQ(page(1), 27);
    std::string out = drawn_words(console_test_take_output());
    EXPECT_NE(out.find("line 2 -- More"), std::string::npos);
    EXPECT_EQ(out.find("-- End"), std::string::npos);  // Esc at the More prompt closed it
}

TEST_F(Pager, TinyWindowPagesOneLineAtATime) {
    begin(80, 2, true);
    make(3);
    // A two-row window shows one line and its prompt per page; after Esc, row 1 is blank.
    EXPECT_EQ(page(1), 27);
    EXPECT_EQ(row(1), "");
    std::string out = drawn_words(console_test_take_output());
    EXPECT_NE(out.find("line 0 -- More"), std::string::npos);
    EXPECT_EQ(out.find("line 1"), std::string::npos);
}

TEST_F(Pager, WithoutATerminalEveryLineGoesOutAndNoKeyIsAwaited) {
    // A file or a pipe on standard output: paging asked for, none done. The
    // closed keyboard would end a paging pager at its first prompt.
    begin(80, 25);
    make(100);
    EXPECT_EQ(page(1, 1, 16), 0);
    // The header row is still padded to 79 characters without a terminal, and every line ends in
    // CRLF.
    std::string want = "line 0" + std::string(73, ' ') + "\r\n";
    for (int i = 1; i < 100; i++) want += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(console_test_take_output(), want);
}

TEST_F(ConsoleTools, BannerIsWhiteOnItsBackground) {
    // With 16, the banner row shows in 31. Afterwards the attribute is 15 and the cursor is on row
    // 3.
    PrintBanner(16, 0, 15);
    std::string r = runs(1, 79);
    EXPECT_EQ(r.substr(0, 10), "[31] Oxlin");
    EXPECT_EQ(GetTextAttr(), 15);
    EXPECT_EQ(CursorY(), 3);
}
