// dump on the screen model: headings by kind, byte rows, the dots' colours,
// the key that ends a listing, and link chains.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/register.h"
#include "incw/console.h"
#include "incw/format.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/loading.h"
#include "interp/options.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

// An interpreter on a tall console model, so nothing a dump writes scrolls
// away; no key waits unless a test puts one there.
class DumpScreen : public ::testing::Test {
protected:
    OxlinInterp in;
    // Sixty rows keep every dump in these tests on screen, so rows() can read from row 0.
    static constexpr int k_rows = 60;

    // The console and keyboard models start before OpenConsole. console_state is set to the same
    // values TearDown leaves behind, and _opt_autoexec is off until TearDown turns it back on.
    void SetUp() override {
        console_test_begin(80, k_rows, false);
        keyboard_test_begin("", false);
        keyboard_test_hold(true);
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
        ASSERT_NE(OpenConsole(0), nullptr);
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, 1);
        _opt_autoexec = 0;
    }
    void TearDown() override {
        // TearDown releases any program a test held and clears the encrypted flag, since both are
        // globals that would otherwise carry into the next test.
        oxlinReleaseProgram();
        _encrypted_script = 0;
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        console_test_end();
        keyboard_test_end();
        console_state = ConsoleState{0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};
    }
    // Fails the test on any code other than OXLIN_OK and returns the result text, or an empty
    // string when there is none.
    std::string eval(const std::string& text) {
        EXPECT_EQ(oxlinEval(&in, text.c_str()), OXLIN_OK) << text;
        return in.result ? in.result : "";
    }
    // The screen's rows from the top down to the cursor's row, trailing
    // blanks removed.
    std::vector<std::string> rows() {
        int x, y;
        console_get_cursor(&x, &y);
        std::vector<std::string> out;
        // The r < k_rows bound keeps the read inside the model even if the cursor is reported past
        // its height.
        for (int r = 0; r <= y && r < k_rows; r++) out.push_back(row(r));
        return out;
    }
    // Reads up to 80 cells and shrinks the string to the count actually read. An all-blank row
    // becomes empty, because find_last_not_of gives npos and npos + 1 wraps to 0.
    static std::string row(int r, bool keep_blanks = false) {
        std::string s(80, ' ');
        s.resize((size_t)console_read_chars(0, r, &s[0], 80));
        if (!keep_blanks) s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    static uint16_t attr_at(int x, int r) {
        uint16_t a = 0;
        console_read_attrs(x, r, &a, 1);
        return a;
    }
};

// The first n cells of row r as colour runs: "[7]set [11]x".
std::string runs(int r, int n) {
    // A new bracketed attribute is written each time a cell's attribute differs from the one
    // before; last starts at -1 so the first cell always opens a run.
    std::string chars((size_t)n, ' ');
    std::vector<uint16_t> attrs((size_t)n, 0);
    console_read_chars(0, r, &chars[0], n);
    console_read_attrs(0, r, attrs.data(), n);
    std::string out;
    int last = -1;
    for (int i = 0; i < n; i++) {
        if (attrs[(size_t)i] != last) out += "[" + std::to_string(last = attrs[(size_t)i]) + "]";
        out += chars[(size_t)i];
    }
    return out;
}

// Replaces any loaded program with a copy of the given text and marks it ready; the dump forms
// without a variable name show this text.
void hold(const char* program) {
    oxlinReleaseProgram();
    _loaded_program.text = strdup(program);
    _loaded_program.ready = 1;
}

// Parses the decimal text the interpreter prints for addresses.
uint32_t number(const std::string& text) { return (uint32_t)strtoul(text.c_str(), nullptr, 10); }

}  // namespace

// The heading shows the record number from addressof and the data address from addressofb. The two
// bytes of "AB" fill one row, and the hex and ASCII columns keep their places for the fourteen
// bytes that are not there.
TEST_F(DumpScreen, PlainVariableOneRowAndNoParents) {
    eval("set v AB; dump v");
    uint32_t rec = number(eval("addressof v")), data = number(eval("addressofb v"));
    std::vector<std::string> want = {
        "",
        formatstr(" var 'v' level 0 (0x%x) data @%lu (0x%x)", rec, data, data),
        " \xB3      2 byte(s)",
        "",
        " Address    0  1  2  3  4  5  6  7    8  9  A  B  C  D  E  F  ASCII",
        " --------  -----------------------   -----------------------  ----------------",
        formatstr(" %8.8x  41 42                   -                          AB", data),
        "",
        " * Var 0::'v' has no parents",
        "",
    };
    EXPECT_EQ(rows(), want);
    // The last row keeps its width: blanks for the bytes and characters missing.
    EXPECT_EQ(row(6, true).size(), 80u);
    // Columns 62 to 77 are the ASCII field: A and B, then fourteen blanks, with the row padded to
    // 80.
    EXPECT_EQ(row(6, true).substr(62, 16), "AB              ");
}

// Sizes 4 + 4 + 12 give 20 bytes, so each member row shows its place: x at the block, y at block +
// 4, name at block + 8. The bytes fill a row of sixteen and then a row of four. The carriage
// return and newline in p.x show as two glyph bytes, and zero bytes show as dots.
TEST_F(DumpScreen, StructRowsOfSixteenWithTheMemberTree) {
    eval("struct p {x 4 y 4 name 12}; => p.x \"a[chr 13][chr 10]b\"; => p.name Bob");
    eval("struct dump p");
    uint32_t block = number(eval("addressofb p")), rec = number(eval("addressof p"));
    std::vector<std::string> want = {
        "",
        formatstr(" struct 'p' level 0 (0x%x) data @%lu (0x%x)", rec, block, block),
        " \xB3      20 byte(s), 3 member(s)",
        formatstr(" \xC3 1:'->p.x'    => %lu (0x%x) 4 byte(s)", block, block),
        formatstr(" \xC3 2:'->p.y'    => %lu (0x%x) 4 byte(s)", block + 4, block + 4),
        formatstr(" \xC0 3:'->p.name' => %lu (0x%x) 12 byte(s)", block + 8, block + 8),
        "",
        " Address    0  1  2  3  4  5  6  7    8  9  A  B  C  D  E  F  ASCII",
        " --------  -----------------------   -----------------------  ----------------",
        formatstr(" %8.8x  61 0D 0A 62 00 00 00 00 - 42 6F 62 00 00 00 00 00  a\x11\xD9" "b....Bob.....", block),
        formatstr(" %8.8x  00 00 00 00             -                          ....", block + 16),
        "",
        " * Var 0::'p' has no parents",
        "",
    };
    EXPECT_EQ(rows(), want);
}

TEST_F(DumpScreen, OnlyTheDotsAreColoured) {
    // q.a holds A, q.b stays zero and setb writes into q.c, so the three ASCII cells are a letter,
    // a zero byte's dot and a nonzero byte's dot.
    eval("struct q {a 1 b 1 c 1}; => q.a A; setb q.c 1 1");
    SetTextAttr(0x17);
    eval("dump q");
    // Row 9 holds the bytes; the characters start at column 62.
    EXPECT_EQ(row(9).substr(62), "A..");
    // The cells beside the field and the letter keep the current attribute, and the current
    // attribute is the same after the dump.
    EXPECT_EQ(attr_at(61, 9), 0x17);
    EXPECT_EQ(attr_at(62, 9), 0x17);
    EXPECT_EQ(attr_at(63, 9), 0x1C);  // a zero byte: light red on the background
    EXPECT_EQ(attr_at(64, 9), 0x1F);  // any other dot: white
    EXPECT_EQ(attr_at(65, 9), 0x17);
    EXPECT_EQ(GetTextAttr(), 0x17);
}

// With a key waiting, the 40-byte dump stops after its first row of sixteen bytes and still prints
// the parents line. The key is left for keyboard_getch.
TEST_F(DumpScreen, AWaitingKeyEndsTheListingAfterTheRowAndStaysUnread) {
    keyboard_test_begin("k", false);
    keyboard_test_hold(true);
    eval("set v [string repeat z 40]; dump v");
    std::vector<std::string> r = rows();
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[6].substr(62), std::string(16, 'z'));
    EXPECT_EQ(r[7], "");
    EXPECT_EQ(r[8], " * Var 0::'v' has no parents");
    EXPECT_TRUE(keyboard_hit());
    EXPECT_EQ(keyboard_getch(), 'k');
}

TEST_F(DumpScreen, HeadingsOfEachKind) {
    struct Case {
        const char* script;  // makes x and dumps it
        const char* kind;    // the heading's kind word
        const char* tail;    // what follows the byte count on its row
    } cases[] = {
        {"set a(1) a; dump a", "array", " (Array data not shown. Use: array walk arrayname)"},
        {"dict set d a 1; dump d", "var", " (Dictionary data not shown. Use: dict walk dictname)"},
        {"stack create s 5; stack push s a; dump s", "stack", "5 size, 1 item(s)"},
        {"set v x; setb ptr v 1; dump ptr", "pvar", ""},
    };
    for (const Case& c : cases) {
        // The console model restarts for each case so the heading lands on row 1 again.
        console_test_end();
        console_test_begin(80, k_rows, false);
        eval(c.script);
        std::vector<std::string> r = rows();
        ASSERT_GE(r.size(), 3u) << c.script;
        EXPECT_EQ(r[1].substr(0, 3 + strlen(c.kind)), std::string(" ") + c.kind + " '") << c.script;
        // Adding the seven characters of "byte(s)" to its position keeps only the tail after it;
        // the tail is empty for pvar.
        std::string count = r[2].substr(r[2].find("byte(s)") + 7);
        EXPECT_EQ(count, c.tail) << c.script;
    }
}

TEST_F(DumpScreen, LinkChainShowsEveryParent) {
    // inner's w links to outer's v, which links to the global g, so the dump of w walks two links.
    eval("set g hello; proc inner {} { upvar v w; dump w }; proc outer {} { upvar ::g v; inner }; outer");
    std::vector<std::string> r = rows();
    uint32_t g = number(eval("addressof g"));
    // The chain's two records are gone with their frames; the global one stays.
    ASSERT_GE(r.size(), 12u);
    // The last twelve rows are taken from the end because the rows before them depend on the
    // heading and bytes of the dump.
    std::vector<std::string> tail(r.end() - 12, r.end());
    ASSERT_EQ(tail[0], "");
    EXPECT_EQ(tail[1].substr(0, 22), " \xDA Parents of 2::w (0x");
    EXPECT_EQ(tail[2], " \xC3 Value: 'hello'");
    EXPECT_EQ(tail[3], " \xB3");
    EXPECT_EQ(tail[4], " \xB3 Lvl::Variable Name           This       -> Parent      Type   Const");
    EXPECT_EQ(tail[5], " \xB3 " + std::string(68, '-'));
    // The name in 20 columns, then a tab to column 32.
    EXPECT_EQ(tail[6].substr(0, 32), " \xC3\xC4  1::v" + std::string(23, ' '));
    // From column 42 the row shows the parent's number, which is g's record number, then the type
    // and const columns.
    EXPECT_EQ(tail[6].substr(42), formatstr(" -> 0x%8.8x  auto   False", g));
    EXPECT_EQ(tail[7], " \xB3   Value: 'hello'");
    // g's own entry shows its record number as this and zero as its parent, which ends the chain.
    EXPECT_EQ(tail[8], " \xC0\xC4  0::g" + std::string(23, ' ') + formatstr("0x%8.8x -> 0x00000000  auto   False", g));
    EXPECT_EQ(tail[9], "     Value: 'hello'");
    EXPECT_EQ(tail[10], "");
    EXPECT_EQ(tail[11], "");
}

TEST_F(DumpScreen, DumpmemShowsLineEndsAsGlyphsAndLowBytesAsDots) {
    // The bytes are 13, 10, 15, 16 and 200, followed by three zeros left unset by the memsets.
    eval("set b [malloc 8]; memset $b [chr 13] 1; memset [+ $b 1] [chr 10] 1; memset [+ $b 2] [chr 15] 1");
    eval("memset [+ $b 3] [chr 16] 1; memset [+ $b 4] [chr 200] 1; dumpmem $b 8");
    uint32_t b = number(eval("set b"));
    // The address is unpadded hex and the bytes are lowercase hex. In the ASCII field, 13 and 10
    // become two glyph bytes and 16 shows as its own byte. 15, 200 and the zeros become dots.
    EXPECT_EQ(row(4), formatstr("%x", b) + "   0d 0a 0f 10 c8 00 00 00   \x11\xD9.\x10....");
}

TEST_F(DumpScreen, HeldProgramInThePagerWithItsOwnNamesInColour) {
    // The program is tried once with CR LF line ends and once with LF. The pager shows the same
    // rows either way.
    for (const char* program : {"proc greet {} {\r\n  puts hi\r\n}\r\n\r\ngreet", "proc greet {} {\n  puts hi\n}\n\ngreet"}) {
        console_test_end();
        console_test_begin(80, k_rows, false);
        hold(program);
        keyboard_test_begin("\x1b", false);  // closes the pager at its End prompt
        // A dump without arguments shows the held program and leaves the result of the earlier set
        // unchanged.
        EXPECT_EQ(eval("set x before; dump"), "before");
        EXPECT_EQ(row(0), "proc greet {} {");
        EXPECT_EQ(row(1), "  puts hi");
        EXPECT_EQ(row(2), "}");
        EXPECT_EQ(row(3), "");
        EXPECT_EQ(row(4), "greet");
        // proc, puts and the program's own proc name greet each get an attribute of their own,
        // while blanks keep attribute 7.
        EXPECT_EQ(runs(0, 10), "[11]proc[7] [13]greet");
        EXPECT_EQ(runs(1, 6), "[7]  [11]puts");
        EXPECT_EQ(runs(4, 6), "[13]greet[7] ");
    }
}

TEST_F(DumpScreen, HeldProgramWithLineEndSymbolsOrAsTheResult) {
    hold("set a 1\r\nset b 2");
    keyboard_test_begin("\x1b", false);
    // With -CRLF each CR LF pair shows as two glyph bytes at the end of its row.
    eval("dump -CRLF");
    EXPECT_EQ(row(0), "set a 1\x11\xD9");
    EXPECT_EQ(row(1), "set b 2\x11\xD9");
    console_test_end();
    console_test_begin(80, k_rows, false);
    // With -echo the program text becomes the result and nothing is drawn.
    EXPECT_EQ(eval("dump -echo"), "set a 1\r\nset b 2");
    EXPECT_EQ(row(0), "");
}

TEST_F(DumpScreen, NoProgramOrAnEncryptedOneIsRefused) {
    // _opt_verbose is set before the refusals, whose messages then appear on rows 0 and 1.
    _opt_verbose = 1;
    EXPECT_EQ(oxlinEval(&in, "dump"), OXLIN_ERROR);
    hold("puts secret");
    _encrypted_script = 1;
    // Even with a program held, the encrypted flag makes -echo fail, and the result must not carry
    // the program text.
    EXPECT_EQ(oxlinEval(&in, "dump -echo"), OXLIN_ERROR);
    EXPECT_NE(in.result ? std::string(in.result) : "", "puts secret");
    std::vector<std::string> r = rows();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], "No script loaded");
    EXPECT_EQ(r[1], "dump: Can't display an encrypted script");
}
