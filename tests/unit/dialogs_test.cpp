/*
 * Tests the text-mode message, input, file and folder dialogs, and the script commands that open
 * them, on a virtual 80 by 25 console that reads scripted keys. The Dialogs fixture paints a
 * patterned screen, takes a Snapshot of every cell, the cursor and the write attribute, and
 * requires each box to put all of it back, both right after a call and again in TearDown. Shown
 * replays the console's escape-sequence output into a per-cell history, so a test can still read
 * what a box drew after the box has erased it. DialogCommands adds an interpreter with the core
 * commands registered and calls their handlers directly with word lists.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/register.h"
#include "incw/filedlg.h"
#include "incw/inputbox.h"
#include "incw/msgbox.h"
#include "incw/strings.h"
#include "incw/textbox.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/unit/capture.h"

using namespace std::string_literals;

namespace {

// Everything a box must give back when it closes.
struct Snapshot {
    // Filled by Dialogs::snap: one character and one attribute per cell, row by row, then the
    // cursor's place, its visibility and size, and the current write attribute.
    std::vector<char> chars;
    std::vector<uint16_t> attrs;
    int x, y, size;
    bool visible;
    uint16_t attr;
    // Every field is compared, so any cell, cursor or attribute a box fails to put back breaks the
    // restore check.
    bool operator==(const Snapshot& o) const {
        return chars == o.chars && attrs == o.attrs && x == o.x && y == o.y && size == o.size &&
               visible == o.visible && attr == o.attr;
    }
};

const int W = 80, H = 25;

// What the box showed: the terminal's output played back into cells, each
// cell holding what it showed before its last change (the box's closing).
struct Shown {
    // One list per cell, row by row, of each glyph written there, in order.
    std::vector<std::vector<std::string>> history;
    explicit Shown(const std::string& out) : history((size_t)W * H) {
        int row = 0, col = 0;
        for (size_t i = 0; i < out.size();) {
            unsigned char c = (unsigned char)out[i];
            // Control sequences are skipped up to their final byte, 0x40 to 0x7e; only H, cursor
            // place, is acted on, turning the 1-based "row;col" into 0-based, so "\x1b[3;5H" moves
            // to row 2, column 4.
            if (c == 0x1b && i + 1 < out.size() && out[i + 1] == '[') {
                size_t j = i + 2;
                while (j < out.size() && !((unsigned char)out[j] >= 0x40 && (unsigned char)out[j] <= 0x7e)) j++;
                if (j < out.size() && out[j] == 'H') sscanf(out.c_str() + i + 2, "%d;%d", &row, &col), row--, col--;
                i = j + 1;
                continue;
            }
            // An OSC sequence is skipped up to its BEL; without a BEL the rest of the output is
            // dropped.
            if (c == 0x1b && i + 1 < out.size() && out[i + 1] == ']') {
                size_t j = out.find('\a', i);
                i = j == std::string::npos ? out.size() : j + 1;
                continue;
            }
            if (c < 32) {
                i++;
                continue;
            }
            // The UTF-8 lead byte gives the glyph's length, so a 3-byte frame character fills one
            // cell; writes outside the grid are dropped but still move the column.
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (row >= 0 && row < H && col >= 0 && col < W) history[(size_t)row * W + col].push_back(out.substr(i, len));
            col++;
            i += len;
        }
    }
    // Walks back from the newest write to the last glyph that differs from it: {shade, corner,
    // shade} gives the corner, {x, x} gives x, no writes give "". Since closing a box rewrites the
    // background, this is what the box showed.
    std::string cell(int col, int row) const {
        const auto& h = history[(size_t)row * W + col];
        if (h.empty()) return "";
        for (size_t i = h.size(); i-- > 0;)
            if (h[i] != h.back()) return h[i];
        return h.back();
    }
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < W; c++) {
            std::string x = cell(c, r);
            s += x.empty() ? " " : x;
        }
        return s;
    }
    std::string all() const {
        std::string s;
        for (int r = 0; r < H; r++) s += row(r) + "\n";
        return s;
    }
    // The box's frame: the top-left corner's cell, its width and height.
    bool frame(int* left, int* top, int* width, int* height) const {
        // Finds the first top-left corner in row order, then walks right to the top-right corner
        // and down to the bottom-left one; the sizes count both corners, so corners at columns 10
        // and 33 give width 24.
        for (int r = 0; r < H; r++)
            for (int c = 0; c < W; c++)
                if (cell(c, r) == "\u250c") {
                    int w = 1, h = 1;
                    while (c + w < W && cell(c + w, r) != "\u2510") w++;
                    while (r + h < H && cell(c, r + h) != "\u2514") h++;
                    *left = c, *top = r, *width = w + 1, *height = h + 1;
                    return true;
                }
        return false;
    }
};

struct Dialogs : testing::Test {
    Snapshot before;
    std::string dir;
    void SetUp() override {
        console_test_begin(W, H, true);
        // Each row gets its own character and attribute, so a cell put back from the wrong row
        // fails the Snapshot comparison.
        for (int r = 0; r < H; r++) {
            console_fill_chars(0, r, (char)(0xB0 + r % 3), W);  // shades: in no box text
            console_fill_attrs(0, r, (uint16_t)(r % 15 + 1), W);
        }
        // A cursor place, cursor size and write attribute are set so that a box which resets them
        // to defaults is caught.
        console_set_cursor(5, 7);
        console_set_attribute(0x1E);
        console_set_cursor_info(true, 25);
        before = snap();
        // The setup drawing is taken out of the output, so the first shown() holds only what the
        // box wrote.
        console_test_take_output();
        keyboard_test_begin("", false);
        // A temporary folder for the file and folder dialogs; TearDown removes it with rm -rf
        // through the shell.
        char tmpl[] = "/tmp/kesmoor-dialogs-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        EXPECT_TRUE(snap() == before) << "the screen was not restored";
        keyboard_test_end();
        console_test_end();
        std::string cleanup = "rm -rf " + dir;
        if (system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    static Snapshot snap() {
        Snapshot s;
        s.chars.resize((size_t)W * H);
        s.attrs.resize((size_t)W * H);
        console_read_chars(0, 0, s.chars.data(), W * H);
        console_read_attrs(0, 0, s.attrs.data(), W * H);
        console_get_cursor(&s.x, &s.y);
        console_get_cursor_info(&s.visible, &s.size);
        s.attr = console_attribute();
        return s;
    }
    void keys(const std::string& k) { keyboard_test_begin(k, false); }
    // Taking the output clears it, so each Shown holds only what was written since the previous
    // take.
    Shown shown() { return Shown(console_test_take_output()); }
};

// Converts a BSTR answer to text and frees it with SysFreeString; a null answer becomes "<null>"
// so a cancel can be compared as text.
std::string take(BSTR b) {
    std::string s = b ? b : "<null>";
    SysFreeString(b);
    return s;
}

// Same for the malloc'd text InputBoxDialog answers, freed with free.
std::string take_heap(char* p) {
    std::string s = p ? p : "<null>";
    free(p);
    return s;
}

// Message box

TEST_F(Dialogs, MessageBoxButtonsAndKeys) {
    // An answer of 0 is what comes back when the keys run out without a choice. By these cases,
    // running out gives IDOK with OK only and IDCANCEL with OK and Cancel; Tab moves to the next
    // button and wraps, so "\t\t\r" is back on OK.
    struct Case {
        uint32_t type;
        std::string keys;
        int answer;
    } cases[] = {
        {MB_OK, "\r", IDOK}, {MB_OK, "\x1b", IDOK}, {MB_OK, "", IDOK}, {MB_OK, "\n", IDOK},
        {MB_OKCANCEL, "\r", IDOK}, {MB_OKCANCEL, " ", IDOK}, {MB_OKCANCEL, "\x1b", IDCANCEL},
        {MB_OKCANCEL, "\t\r", IDCANCEL}, {MB_OKCANCEL, "\t\t\r", IDOK}, {MB_OKCANCEL, "", IDCANCEL},
        {MB_YESNO, "n", IDNO}, {MB_YESNO, "Y", IDYES}, {MB_YESNO, "\r", IDYES},
        {MB_YESNO | 0x100, "\r", IDNO},                      // the second button is the default
        {MB_YESNO | 0x300, "\r", IDYES},                     // no fourth button: the first
        {MB_YESNO, "\0M\r"s, IDNO}, {MB_YESNO, "\0M\0K\r"s, IDYES}, {MB_YESNO, "\0\x0f\r"s, IDNO},
        {MB_YESNO, "\x1b\x1bxq\x1bn", IDNO},                 // Esc does nothing without Cancel
        {MB_YESNO, "", 0},                                   // ... but the input has ended
        {MB_YESNOCANCEL, "\x1b", IDCANCEL}, {MB_YESNOCANCEL | 0x200, "\r", IDCANCEL},
        {MB_ABORTRETRYIGNORE, "a", IDABORT}, {MB_ABORTRETRYIGNORE, "r", IDRETRY},
        {MB_ABORTRETRYIGNORE, "I", IDIGNORE}, {MB_ABORTRETRYIGNORE, "\x1b", 0},
        {MB_RETRYCANCEL, "\x1b", IDCANCEL}, {MB_RETRYCANCEL, "r", IDRETRY},
        {MB_CANCELTRYCONTINUE, "c", IDCONTINUE}, {MB_CANCELTRYCONTINUE, "t", IDTRYAGAIN},
        {MB_CANCELTRYCONTINUE, "\r", IDCANCEL}, {MB_OK | 0x40 | 0x10000, "\r", IDOK},
    };
    for (const Case& c : cases) {
        keys(c.keys);
        EXPECT_EQ(MessageBoxA(nullptr, "Proceed?", "Box", c.type), c.answer)
            << "type " << c.type << " keys " << testing::PrintToString(c.keys);
        // The screen must be whole again after each box, not just at the end of the test.
        EXPECT_TRUE(snap() == before);
    }
}

TEST_F(Dialogs, MessageBoxShowsTextCaptionAndButtons) {
    keys("n");
    // An empty caption; the box must still draw a plain top line.
    EXPECT_EQ(MessageBoxA(nullptr, "hello\nsecond line", "", MB_YESNO), IDNO);
    Shown s = shown();
    int left, top, width, height;
    ASSERT_TRUE(s.frame(&left, &top, &width, &height)) << s.all();
    EXPECT_EQ(height, 6);  // frame, two lines, a blank row, the buttons, frame
    // Centred in the window.
    EXPECT_LE(abs(left - (W - width - left)), 1);
    EXPECT_LE(abs(top - (H - height - top)), 1);
    EXPECT_NE(s.row(top + 1).find("hello"), std::string::npos);
    EXPECT_NE(s.row(top + 2).find("second line"), std::string::npos);
    // Row top+4: below the frame, the two text lines and the blank row.
    std::string buttons = s.row(top + 4);
    EXPECT_NE(buttons.find("[ Yes ]  [ No ]"), std::string::npos) << s.all();
    // The caption is empty: the top line is all frame.
    for (int c = left + 1; c < left + width - 1; c++) EXPECT_EQ(s.cell(c, top), "\u2500");
}

TEST_F(Dialogs, MessageBoxWrapsLongTextToTheWindow) {
    std::string text;
    // word0 to word9 take 6 characters each with the blank and word10 to word39 take 7: 270 in
    // all, more than one 80-column line, so height at least 7 means at least three text lines
    // beside the frame, blank row and buttons.
    for (int i = 0; i < 40; i++) text += "word" + std::to_string(i) + " ";
    keys("\r");
    EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), "Caption", MB_OK), IDOK);
    Shown s = shown();
    int left, top, width, height;
    ASSERT_TRUE(s.frame(&left, &top, &width, &height));
    EXPECT_LE(width, W);
    EXPECT_GE(height, 7);
    EXPECT_NE(s.row(top).find(" Caption "), std::string::npos);
    EXPECT_NE(s.all().find("word0 word1"), std::string::npos);
    EXPECT_NE(s.all().find("word39"), std::string::npos);
}

TEST_F(Dialogs, MessageBoxWithoutButtonsIsRefused) {
    // For this type nothing is drawn: the call answers 0 and the console output stays empty.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 7), 0);
    EXPECT_EQ(console_test_take_output(), "");
}

TEST(TextBox, WrapBreaksAtBlanksAndLineFeeds) {
    // By these cases: text breaks at blanks, CRLF and LF each end a line, empty text is one empty
    // line, and a word longer than the width is cut at the width, so "ab cdefghij" at 4 gives ab,
    // cdef, ghij.
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"one two three", 7, {"one two", "three"}},
        {"a\r\nb\n\nc", 5, {"a", "b", "", "c"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab cdefghij", 4, {"ab", "cdef", "ghij"}},
    };
    for (const Case& c : cases) EXPECT_EQ(textbox_wrap(c.text, c.width), c.lines) << c.text;
}

// Input box

TEST(InputBox, GeometryFromTheGivenPixels) {
    // Window 640 by 480. A negative x or y centres that axis; a size of -1, or 0 by 1, gives 192
    // by 130; sizes 100 by 50 up to 249 by 119 become 250 by 120, while 300 by 200 is kept.
    // Centring 250 by 120 gives (640-250)/2 = 195 and (480-120)/2 = 180.
    struct Case {
        int x, y, w, h;
        InputBoxPlace place;
    } cases[] = {
        {-1, -1, 100, 50, {195, 180, 250, 120}},
        {-1, -1, -1, -1, {224, 175, 192, 130}},
        {-1, -1, 0, 1, {224, 175, 192, 130}},
        {10, 20, 2, 2, {10, 20, 250, 120}},
        {10, -5, 249, 119, {10, 180, 250, 120}},
        {0, 0, 300, 200, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        InputBoxPlace p = InputBoxGeometry(640, 480, c.x, c.y, c.w, c.h);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.width, c.place.width);
        EXPECT_EQ(p.height, c.place.height);
    }
}

TEST_F(Dialogs, InputBoxKeys) {
    struct Case {
        const char* deftext;
        std::string keys;
        std::string answer;
    } cases[] = {
        {"", "abc\r", "abc"},
        {"", "abc\n", "abc"},
        {"hello", "\r", "hello"},
        {"hello", "\x1b", "<null>"},
        {"hello", "", "<null>"},                 // the input has ended
        {"", "\r", "<null>"},                    // nothing entered
        {"", "ac\0Kb\r"s, "abc"},                // Left
        {"", "abc\x08\x08x\r", "ax"},            // Backspace
        {"hello", "\0G\0S\r"s, "ello"},          // Home, Del
        {"bc", "\0Ga\0Od\r"s, "abcd"},           // Home, End
        {"ab", "\0K\0K\0K\0Mx\r"s, "axb"},       // Left stops at the start
        {"ab", "\0M\0Mc\r"s, "abc"},             // Right stops at the end
        {"ab", "\t\r", "ab"},                    // Tab to Ok
        {"ab", "\t ", "ab"},
        {"ab", "\t\t\r", "<null>"},              // Tab to Cancel
        {"ab", "\t\t ", "<null>"},
        {"ab", "\t\t\tc\r", "abc"},              // Tab back to the field
        {"ab", "\t\tq\0\x18"s, "ab"},            // Alt+O accepts from any control
        {"ab", "\0."s, "<null>"},                // Alt+C cancels
        {"", "a\x7f\x01z\r", "az"},              // control characters are not text
    };
    for (const Case& c : cases) {
        keys(c.keys);
        // The last argument 0 gives a plain field; PasswordShowsStars passes 1. The answer is null
        // on Esc, when the keys run out, and on Enter with an empty field.
        EXPECT_EQ(take_heap(InputBoxDialog(nullptr, "Name:", c.deftext, "Title", -1, -1, -1, -1, 0, -1, 0)), c.answer)
            << testing::PrintToString(c.keys);
        EXPECT_TRUE(snap() == before);
    }
}

TEST_F(Dialogs, InputBoxTakesAtMost255Characters) {
    // 300 x's are typed but only 255 are kept, and the Enter after them still closes the box.
    keys(std::string(300, 'x') + "\r");
    EXPECT_EQ(take_heap(InputBoxDialog(nullptr, "p", "", "t", -1, -1, -1, -1, 0, -1, 0)), std::string(255, 'x'));
}

TEST_F(Dialogs, InputBoxShowsPromptTitleAndField) {
    keys("ab\r");
    EXPECT_EQ(take_heap(InputBoxDialog(nullptr, "Your name:", "", "Who", -1, -1, -1, -1, 0, -1, 0)), "ab");
    Shown s = shown();
    int left, top, width, height;
    ASSERT_TRUE(s.frame(&left, &top, &width, &height)) << s.all();
    // 0.3 of 640 pixels is 192: 24 cells; 130 pixels high: 8 cells; centred.
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 8);
    // Here the window is 640 by 400 pixels at 8 by 16 per cell: left is (320-96)/8 = 28 and top is
    // (200-65)/16 = 8, rounded down.
    EXPECT_EQ(left, (640 / 2 - 192 / 2) / 8);
    EXPECT_EQ(top, (400 / 2 - 130 / 2) / 16);
    EXPECT_NE(s.row(top).find(" Who "), std::string::npos);
    EXPECT_NE(s.row(top + 1).find("Your name:"), std::string::npos);
    EXPECT_NE(s.row(top + 2).find("ab"), std::string::npos);
    EXPECT_NE(s.all().find("[ Ok ]  [ Cancel ]"), std::string::npos) << s.all();
}

TEST_F(Dialogs, InputBoxSizeAndPlace) {
    keys("\x1b");
    // 100 by 50 pixels make a box of 250 by 120: 31 by 7 cells, here at the top left.
    EXPECT_EQ(InputBoxDialog(nullptr, "p", "", "t", 0, 0, 100, 50, 0, -1, 0), nullptr);
    Shown s = shown();
    int left, top, width, height;
    ASSERT_TRUE(s.frame(&left, &top, &width, &height));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(width, 31);
    EXPECT_EQ(height, 7);
    // A box larger than the window stays inside it.
    keys("\x1b");
    // At 600,380 a 2000-pixel box would run off the window; it is placed at 0,0 and fills all 80
    // by 25 cells.
    EXPECT_EQ(InputBoxDialog(nullptr, "p", "", "t", 600, 380, 2000, 2000, 0, -1, 0), nullptr);
    Shown big = shown();
    ASSERT_TRUE(big.frame(&left, &top, &width, &height));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(width, W);
    EXPECT_EQ(height, H);
}

TEST_F(Dialogs, InputBoxPasswordShowsStars) {
    keys("secret\r");
    EXPECT_EQ(take_heap(InputBoxDialog(nullptr, "Password:", "", "Login", -1, -1, -1, -1, 0, -1, 1)), "secret");
    Shown s = shown();
    // The six typed characters are never drawn; six stars are shown in their place.
    EXPECT_EQ(s.all().find("secret"), std::string::npos);
    EXPECT_NE(s.all().find("******"), std::string::npos);
}

// File and folder dialogs

TEST(FileDlg, FilterFromTheMask) {
    struct Case {
        const char* mask;
        std::string filter;
    } cases[] = {
        {"*.txt", "*.txt\0*.txt\0All Files (*.*)\0*.*\0\0"s},
        {"Text files|*.txt", "Text files\0*.txt\0All Files (*.*)\0*.*\0\0"s},
        {"Text files|*.txt|", "Text files\0*.txt\0All Files (*.*)\0*.*\0\0"s},
        {"", "All Files (*.*)\0*.*\0\0"s},
        {nullptr, "All Files (*.*)\0*.*\0\0"s},
        {"*.txt,*.log", "*.txt\0*.txt\0*.log\0*.log\0All Files (*.*)\0*.*\0\0"s},
    };
    // By these cases: a bare pattern is its own description, "|" separates description from
    // pattern, a trailing "|" is ignored, a comma starts another pair, and All Files is added
    // last; null or empty gives only All Files, and the list ends in two NULs.
    for (const Case& c : cases) EXPECT_EQ(FileDlgFilter(c.mask), c.filter) << (c.mask ? c.mask : "NULL");
    // A long mask leaves no room for All Files, and the text stays within its bound.
    std::string mask(200, 'x');
    std::string f = FileDlgFilter(mask.c_str());
    EXPECT_EQ(f.find("All Files"), std::string::npos);
    EXPECT_LE(f.size(), 262u);
    EXPECT_EQ(f.substr(f.size() - 2), "\0\0"s);
}

TEST_F(Dialogs, OpenFileDialogAnswersFullPaths) {
    keys("name.txt\r");
    // A relative name is joined to the initial folder, an absolute one is kept, and "sub/../b.log"
    // is resolved to dir/b.log though sub does not exist; with no initial folder the working
    // directory is used.
    EXPECT_EQ(take(OpenFileDlg(nullptr, "*.txt", "", dir.c_str(), 0)), dir + "/name.txt");
    Shown s = shown();
    EXPECT_NE(s.all().find(" Open File "), std::string::npos) << s.all();
    EXPECT_NE(s.all().find("Files of type: *.txt, All Files (*.*)"), std::string::npos);
    EXPECT_NE(s.all().find("[ Open ]  [ Cancel ]"), std::string::npos);
    keys("/etc/hosts\r");
    EXPECT_EQ(take(OpenFileDlg(nullptr, "", "Pick", dir.c_str(), 0)), "/etc/hosts");
    keys("sub/../b.log\r");
    EXPECT_EQ(take(OpenFileDlg(nullptr, "", "Pick", dir.c_str(), 0)), dir + "/b.log");
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    keys("c.txt\r");
    EXPECT_EQ(take(OpenFileDlg(nullptr, "", "", "", 0)), std::string(cwd) + "/c.txt");
    // Enter on an empty field and Esc after typing both give a null answer.
    keys("\r");
    EXPECT_EQ(take(OpenFileDlg(nullptr, "", "", "", 0)), "<null>");
    keys("abc\x1b");
    EXPECT_EQ(take(OpenFileDlg(nullptr, "", "", "", 0)), "<null>");
}

TEST_F(Dialogs, SaveFileDialogCancelledAnswersTheDefaultName) {
    keys("\x1b");
    // A cancelled save answers the default name exactly as given, not joined to the folder; with
    // no default it answers null.
    EXPECT_EQ(take(SaveFileDlg(nullptr, "", "", dir.c_str(), "out.txt", 0)), "out.txt");
    EXPECT_NE(shown().all().find(" Save File "), std::string::npos);
    keys("");
    EXPECT_EQ(take(SaveFileDlg(nullptr, "", "", dir.c_str(), "", 0)), "<null>");
    keys("new.txt\r");
    EXPECT_EQ(take(SaveFileDlg(nullptr, "", "", dir.c_str(), "out.txt", 0)), dir + "/new.txt");
}

TEST_F(Dialogs, FolderBrowser) {
    keys("\r");
    // Enter on the untouched field picks the initial folder; a folder that does not exist gives
    // null, and "/tmp/" is answered as typed, slash included.
    EXPECT_EQ(take(BrowseForFolder(nullptr, 0, dir.c_str(), "")), dir);
    Shown s = shown();
    EXPECT_NE(s.all().find(" Browse To Select a Folder "), std::string::npos) << s.all();
    EXPECT_NE(s.all().find("Select a folder"), std::string::npos);
    keys(dir + "/missing\r");
    EXPECT_EQ(take(BrowseForFolder(nullptr, 0, "", "Where")), "<null>");
    Shown t = shown();
    EXPECT_NE(t.all().find(" Browse For Folder "), std::string::npos);
    EXPECT_NE(t.all().find("Where"), std::string::npos);
    keys("\x1b");
    EXPECT_EQ(take(BrowseForFolder(nullptr, 0, dir.c_str(), "")), "<null>");
    keys("/tmp/\r");
    EXPECT_EQ(take(BrowseForFolder(nullptr, 0, "", "")), "/tmp/");
}

TEST(ShellLink, NoServiceResolvesNothing) {
    char buf[16] = "untouched";
    // Without a link service, LinkToPath answers 0 and leaves the buffer as it was, even for an
    // existing .LNK file, and ResolveShortcut answers null.
    EXPECT_EQ(LinkToPath("readme.txt", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(LinkToPath("", buf, sizeof buf), 0);
    EXPECT_EQ(ResolveShortcut(""), nullptr);
    char tmpl[] = "/tmp/kesmoor-link-XXXXXX.LNK";
    // The last 4 characters, ".LNK", are kept as the suffix while the X's are replaced.
    int fd = mkstemps(tmpl, 4);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(ResolveShortcut(tmpl), nullptr);
    EXPECT_EQ(LinkToPath(tmpl, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "untouched");
    unlink(tmpl);
}

// The commands

struct DialogCommands : Dialogs {
    OxlinInterp in;
    void SetUp() override {
        Dialogs::SetUp();
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, 1);
        // _opt_autoexec is 0 for these tests and set back to 1 in TearDown.
        _opt_autoexec = 0;
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        Dialogs::TearDown();
    }
    int code = 0;
    // Calls the handler found for the first word directly, with argv pointing into the by-value
    // words so the pointers live through the call; answers "<no command>" if the word is not a
    // command, else the interpreter's result or "" when it has none.
    std::string run(std::vector<std::string> words) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        OxlinCmdCall cmd;
        if (!oxlinLookupCommand(&in, argv[0], &cmd)) return "<no command>";
        capture_stdout([&] { code = cmd.handler(&in, (int)argv.size(), argv.data(), cmd.privdata); });
        return in.result ? in.result : "";
    }
    std::string error() {
        // The command's error text is read from the global ::errorMsg; "" when it is unset or
        // empty.
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", 0);
        return v && v->val ? v->val : "";
    }
};

TEST_F(DialogCommands, Msgbox) {
    // Empty text draws nothing and answers "0".
    EXPECT_EQ(run({"msgbox", ""}), "0");
    EXPECT_EQ(console_test_take_output(), "");  // nothing shown
    keys("n");
    // Type 4 draws Yes and No, as the row checked next shows, and n answers 7.
    EXPECT_EQ(run({"msgbox", "hello", "-", "4"}), "7");
    EXPECT_NE(shown().all().find("[ Yes ]  [ No ]"), std::string::npos);
    keys("\r");
    std::string title(70, 'T');
    EXPECT_EQ(run({"msgbox", "hi", title}), "1");
    Shown s = shown();
    // A 70-character title is shown cut to 64 characters between blanks.
    EXPECT_NE(s.all().find(" " + std::string(64, 'T') + " "), std::string::npos) << s.all();
    EXPECT_NE(s.all().find("[ OK ]"), std::string::npos);
    run({"msgbox"});
    EXPECT_EQ(code, OXLIN_STOP);  // a wrong word count
    before = snap();              // which printed its report
}

TEST_F(DialogCommands, Inputbox) {
    keys("\r");
    EXPECT_EQ(run({"inputbox", "Name:", "Who", "def"}), "def");
    Shown s = shown();
    EXPECT_NE(s.all().find(" Who "), std::string::npos);
    EXPECT_NE(s.all().find("Name:"), std::string::npos);
    keys("\r");
    EXPECT_EQ(run({"inputbox"}), "");
    EXPECT_NE(shown().all().find(" Input "), std::string::npos);
    keys("pw\r");
    // Switches are matched whatever their case; -x -8 places the box at the left edge, and 400 by
    // 200 pixels make 50 by 12 cells, 200/16 rounded down.
    EXPECT_EQ(run({"inputbox", "-PASSWORD", "-x", "-8", "-Y", "3", "-w", "400", "-h", "200"}), "pw");
    Shown p = shown();
    int left, top, width, height;
    ASSERT_TRUE(p.frame(&left, &top, &width, &height));
    EXPECT_EQ(left, 0);  // a negative place is 0: the left edge
    EXPECT_EQ(top, 0);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(p.all().find("pw"), std::string::npos);
    run({"inputbox", "Name:", "-z"});
    EXPECT_EQ(code, OXLIN_ERROR);
    // The unknown switch fails before any box opens, and the message ends in CRLF.
    EXPECT_EQ(error(), "inputbox: Unknown option '-z'\r\n");
    EXPECT_EQ(console_test_take_output().find("Name:"), std::string::npos);  // no box
    before = snap();  // the report may be on the screen
}

TEST_F(DialogCommands, FileAndFolderDialogs) {
    keys("a.txt\r");
    // The "-" words leave the defaults: a *.* mask and the title " Select File ".
    EXPECT_EQ(run({"get_fileopen", "-", "-", dir, "5"}), dir + "/a.txt");
    Shown s = shown();
    EXPECT_NE(s.all().find(" Select File "), std::string::npos) << s.all();
    EXPECT_NE(s.all().find("Files of type: *.*, All Files (*.*)"), std::string::npos);
    keys("\x1b");
    // Esc in the save dialog answers the default name, while Esc in the open dialog answers ""
    // even with a sixth word.
    EXPECT_EQ(run({"get_filesave", "*.txt", "Save it", dir, "-", "out.txt"}), "out.txt");
    EXPECT_NE(shown().all().find(" Save it "), std::string::npos);
    keys("\x1b");
    EXPECT_EQ(run({"get_fileopen", "*.txt", "Open it", dir, "-", "out.txt"}), "");
    keys("\r");
    // Enter on the untouched field picks the folder given by -initdir; Esc with no words answers
    // "".
    EXPECT_EQ(run({"get_folder", "-initdir", dir, "-title", "Pick one", "-flags", "1"}), dir);
    EXPECT_NE(shown().all().find("Pick one"), std::string::npos);
    keys("\x1b");
    EXPECT_EQ(run({"get_folder"}), "");
}

}  // namespace
