// The usage screen: its table of lines in the pager at 80 x 30, page by page
// on a terminal, and whole without one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "incw/pager.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "sim/usage.h"
#include "tests/unit/screen_fixture.h"

namespace {

const char k_page_down[] = "\x1b[6~", k_end[] = "\x1b[F", k_esc[] = "\x1b";

// Lines 3 to 59 as the usage text gives them.
std::vector<std::string> fixture_lines() {
    std::ifstream in(KESMOOR_TESTS_DIR "/sim/usage_lines_3_59.txt", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

struct Shown {
    std::vector<std::string> rows;  // the screen's rows, trailing blanks removed
    uint16_t header_attr;           // the attribute of the header's first cell
    std::string output;             // what was drawn, as words (drawn_words)
};

// The pager over the usage lines on a terminal of 80 x 30, one key a second
// (each waits for its prompt); Esc last, so the screen keeps the page.
Shown page_with(const std::vector<std::string>& keys) {
    clock_fake_begin(0, 0);
    console_test_begin(80, 30, true);
    keyboard_test_begin("", true);
    for (size_t i = 0; i < keys.size(); i++) keyboard_test_at((i + 1) * 1000, keys[i]);
    int answer = PageLines(usage_lines, usage_line_count, 16, 0, 0, 0, 1, 1, nullptr, 0);
    Shown shown;
    for (int y = 0; y < 30; y++) {
        std::string row(80, ' ');
        console_read_chars(0, y, row.data(), 80);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        shown.rows.push_back(row);
    }
    console_read_attrs(0, 0, &shown.header_attr, 1);
    shown.output = drawn_words(console_test_take_output());
    keyboard_test_end();
    console_test_end();
    clock_fake_end();
    EXPECT_EQ(answer, 27);
    return shown;
}

}  // namespace

TEST(SimUsage, TableHoldsTheTextAndTheClosingNotes) {
    ASSERT_EQ(usage_line_count, 67);
    std::vector<std::string> fixture = fixture_lines();
    ASSERT_EQ(fixture.size(), 57u);
    for (int i = 0; i < 57; i++) EXPECT_EQ(usage_lines[i + 2], fixture[(size_t)i]) << "line " << i + 3;
    EXPECT_NE(std::string(usage_lines[0]).find("1.01"), std::string::npos);
    EXPECT_EQ(std::string(usage_lines[1]), "");
    for (int line = 60; line <= 67; line++) {
        std::string text = usage_lines[line - 1];
        EXPECT_EQ(text.empty(), line % 2 == 1) << "line " << line;
        EXPECT_LE(text.size(), 79u) << "line " << line;  // no line wraps on 80 columns
    }
}

TEST(SimUsage, PagesOfTwentyEightLinesAndEndAtTheLastPage) {
    std::vector<std::string> fixture = fixture_lines();
    ASSERT_EQ(fixture.size(), 57u);
    // What the pages show, by table index, page after page.
    std::vector<std::string> seen;
    const std::vector<std::string> paths[] = {{k_esc}, {k_page_down, k_esc}, {k_page_down, k_page_down, k_esc}};
    const int lines_on_page[] = {28, 28, 11};
    for (int p = 0; p < 3; p++) {
        SCOPED_TRACE(p);
        Shown shown = page_with(paths[p]);
        for (int row = 0; row < lines_on_page[p]; row++) seen.push_back(shown.rows[(size_t)row]);
        EXPECT_EQ(shown.rows[(size_t)lines_on_page[p]], "");  // the prompt, blanked by Esc
        if (p == 0) {
            EXPECT_EQ(shown.header_attr, 31);  // white on blue
            std::string more = "\r\n-- More (PgUp, PgDn, Home, End, Esc quits) --";
            EXPECT_NE(shown.output.find(drawn_words(usage_lines[27] + more)), std::string::npos);
        }
    }
    ASSERT_EQ(seen.size(), 67u);
    EXPECT_EQ(seen[0], "  Kesmoor Signalbox Simulation  -  Version 1.01");
    for (int i = 0; i < 57; i++) EXPECT_EQ(seen[(size_t)i + 2], fixture[(size_t)i]) << "line " << i + 3;
    EXPECT_EQ(seen[66], "");

    // End from the first page: index 56 (67 - 67 mod 28), table line 57, to line 67.
    Shown end = page_with({k_end, k_esc});
    EXPECT_EQ(end.rows[0], " /WAIT       Wait 10 seconds before executing (for screen recording)");
    for (int row = 0; row < 11; row++) EXPECT_EQ(end.rows[(size_t)row], seen[56 + (size_t)row]);
    EXPECT_EQ(end.rows[11], "");
    size_t last = end.output.rfind(drawn_words(usage_lines[65]));
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(end.output.find("-- End - ESC to Close --", last), std::string::npos);
}
