/*
 * Runs the help and find commands against a small manual written to oxlin.man in a scratch folder,
 * and checks both the text they send out and the colours drawn on the screen. Before each test the
 * fixture builds a full interpreter, turns autoexec off, enters the scratch folder and writes the
 * manual followed by thirty numbered lines; TearDown undoes these steps in reverse order. In the
 * manual, a line with one leading dot opens a topic, and lines with two dots open a code block, a
 * red block or a link, or close one of them. Paging is checked twice: with a terminal, where
 * output stops at a more prompt, and without one, where the whole topic goes out.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "interp/help.h"
#include "tests/unit/interp_fixture.h"
#include "tests/unit/scratch_dir.h"
#include "tests/unit/screen_fixture.h"

namespace {

// The set title ends in blanks and a tab, which the output replaces with padding to 79 columns (23
// characters plus 56 spaces). The ..link line in unset makes the reader run past its ..end into
// "Still unset" and on into the puts topic. The long topic has no end mark, and SetUp appends its
// thirty lines.
const char k_manual[] =
    ".intro\n"
    "Welcome\n"
    "..end\n"
    ".set\n"
    "set - assign a variable   \t\n"
    "Usage: set NAME ?VALUE?\n"
    "..code\n"
    "set x \"hi\"\n"
    "..end\n"
    "..red\n"
    "Mind the value\n"
    "..end\n"
    "See also: unset variable\n"
    "..end\n"
    ".unset\n"
    "unset - remove a variable\n"
    "..link\n"
    "..end\n"
    "Still unset\n"
    ".puts\n"
    "puts - print a line\n"
    "..end\n"
    ".long\n"
    "Long topic\n";

// A help file in a folder of its own, which is the current directory.
struct Help : ScreenTest {
    OxlinInterp in;
    ScratchDir scratch;
    void SetUp() override {
        ScreenTest::SetUp();
        // Zeroes every field so that oxlinInitInterp starts from a blank interpreter, as
        // InterpTest does.
        memset(&in, 0, sizeof in);
        oxlinCallTraceInit();
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, 0);
        // Turned off so that an unknown word is an error and is never run as a shell command;
        // TearDown sets it back to 1.
        _opt_autoexec = 0;
        // Enters a fresh folder so the help command finds oxlin.man by its bare name in the
        // current directory.
        scratch.enter("help");
        std::string text = k_manual;
        // Thirty lines make the long topic taller than the ten-row screen used by the paging test.
        for (int i = 1; i <= 30; i++) text += "long line " + std::to_string(i) + "\n";
        write_manual(text);
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        scratch.leave();
        ScreenTest::TearDown();
    }
    // Written in binary mode so the manual keeps its bare line feeds. A failed ASSERT_NE here
    // returns only from this helper, not from the test.
    static void write_manual(const std::string& text) {
        FILE* f = fopen("oxlin.man", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // Drains earlier output first, so the returned text is only what this script wrote. A non-zero
    // return from oxlinEval fails the test and shows the script.
    std::string eval(const char* script) {
        console_test_take_output();
        EXPECT_EQ(oxlinEval(&in, script), 0) << script;
        return console_test_take_output();
    }
};

}  // namespace

TEST_F(Help, ATopicWithItsTitleColoursAndCode) {
    std::string out = eval("help set");
    // The title's trailing blanks and tab become padding to 79 columns, and the ..code, ..red and
    // ..end marks never appear in the text.
    EXPECT_EQ(out,
              "set - assign a variable" + std::string(56, ' ') +
              "\r\nUsage: set NAME ?VALUE?\r\nset x \"hi\"\r\nMind the value\r\nSee also: unset variable\r\n");
    EXPECT_EQ(runs(1, 3), "[62]set");
    EXPECT_EQ(runs(2, 5), "[7]Usage");
    EXPECT_EQ(runs(3, 10), "[11]set[15] x [14]\"hi\"");
    EXPECT_EQ(runs(4, 4), "[12]Mind");
    EXPECT_EQ(runs(5, 3), "[7]See");
}

TEST_F(Help, ALinkMarkKeepsTheTopicGoingIntoTheNext) {
    std::string out = eval("help UNSET");  // the name matches in any case
    EXPECT_EQ(strip_padding(out), "unset - remove a variable\r\nStill unset\r\nputs - print a line\r\n");
}

TEST_F(Help, MissingTopicAndMissingFile) {
    EXPECT_EQ(eval("help nosuch thing"), "Help topic 'nosuch thing' not found\r\n");
    unlink("oxlin.man");
    EXPECT_EQ(eval("help set"), "Help file 'oxlin.man' not found\r\n");
    // With the file gone, find still prints its header and then reports -1 topics instead of an
    // error message.
    EXPECT_EQ(strip_padding(eval("find set")),
              " Help topics containing keyword 'set'\r\n\r\nTopic                     Text\r\n\r\n"
              "\r\nFound -1 topic(s)\r\n");
}

TEST_F(Help, WithoutWordsTheOverview) {
    std::string out = eval("help");
    EXPECT_EQ(out.substr(0, 6), " Oxlin");
    EXPECT_NE(out.find("\r\n\r\n Useful Commands:\r\n\r\n help  topic          Show detailed help\r\n"),
              std::string::npos);
    EXPECT_NE(out.find(" oxlin.exe /?         Detailed command-line help\r\n\r\n"), std::string::npos);
}

TEST_F(Help, FindListsEachTopicOnceSorted) {
    // The keyword is matched without regard to case. set is found through its see-also line and
    // unset through its title; each is listed once, in name order.
    std::string out = strip_padding(eval("find VARIABLE"));
    EXPECT_EQ(out,
              " Help topics containing keyword 'VARIABLE'\r\n\r\n"
              "Topic                     Text\r\n\r\n"
              "set                       set - assign a variable\r\n"
              "unset                     unset - remove a variable\r\n"
              "\r\nFound 2 topic(s)\r\n");
    EXPECT_EQ(runs(3, 4), "[15]set ");
    // find without a keyword prints nothing at all.
    EXPECT_EQ(eval("find"), "");
    EXPECT_NE(eval("find zzz").find("Found 0 topic(s)"), std::string::npos);
}

TEST_F(Help, SeeAlsoLinesCountInTopicSearchOnly) {
    // The only difference between the two calls is the fifth argument. At 0, set's see-also line
    // naming unset counts as a second match; at 1 it does not.
    EXPECT_EQ(oxlinHelp(&in, "oxlin.man", "\"unset\"", 1, 0, 15), 2);  // set's see-also line names unset
    EXPECT_EQ(oxlinHelp(&in, "oxlin.man", "unset", 1, 1, 15), 1);
}

TEST_F(Help, LongTopicsWaitAtMoreAndEscEndsThem) {
    begin(80, 10, true);
    std::string out = drawn_words(eval("help long"));
    // Eight lines (rows less two), the prompt, and the closed input's Esc.
    EXPECT_NE(out.find("long line 7 -- more --"), std::string::npos);
    EXPECT_EQ(out.find("long line 8"), std::string::npos);
    EXPECT_EQ(row(9), "");  // the prompt was erased
}

TEST_F(Help, WithoutATerminalALongTopicGoesOutWhole) {
    begin(80, 10);  // a file or a pipe: the closed input would end a paging topic
    std::string out = eval("help long");
    // Without paging the title is still padded to 79 columns, while the thirty appended lines go
    // out without padding.
    std::string want = "Long topic" + std::string(69, ' ') + "\r\n";
    for (int i = 1; i <= 30; i++) want += "long line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(out, want);
}
