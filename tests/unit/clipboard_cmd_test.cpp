/*
 * Calls the clipboard command's handler directly against an interpreter, with a fake clock so its
 * pause can be measured, and an empty clipboard before and after each test. run looks the first
 * word up in the command table, calls the handler with the words while capturing standard output,
 * leaves the return code in code and answers the interpreter's result text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/winsys.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct ClipboardCommand : InterpTest {
    ClipboardCommand() : InterpTest(1) {}
    int code = 0;
    void SetUp() override {
        InterpTest::SetUp();
        clock_fake_begin(0, 0);
        ClipboardClear();
    }
    void TearDown() override {
        ClipboardClear();
        InterpTest::TearDown();
        clock_fake_end();
    }
    std::string run(std::vector<std::string> words) {
        std::vector<char*> argv;
        // data() gives writable pointers into words, which lives until run returns, so they
        // outlast the handler call.
        for (std::string& w : words) argv.push_back(w.data());
        OxlinCmdCall cmd;
        if (!oxlinLookupCommand(&in, argv[0], &cmd)) return "<no command>";
        capture_stdout([&] { code = cmd.handler(&in, (int)argv.size(), argv.data(), cmd.privdata); });
        return in.result ? in.result : "";
    }
};

TEST_F(ClipboardCommand, SetGetAppendClear) {
    EXPECT_EQ(run({"clipboard", "isempty"}), "1");
    uint64_t t0 = clock_ticks64();
    EXPECT_EQ(run({"clipboard", "set", "hello"}), "1");
    // Setting sleeps 10 ms, measured on the fake clock.
    EXPECT_EQ(clock_ticks64() - t0, 10u);  // the pause after setting
    EXPECT_EQ(run({"clipboard", "GET"}), "hello");
    EXPECT_EQ(run({"clipboard", "set", "world", "-append"}), "1");
    EXPECT_EQ(run({"clipboard", "get"}), "helloworld");
    EXPECT_EQ(run({"clipboard", "IsEmpty"}), "0");
    EXPECT_EQ(run({"clipboard", "put", "new"}), "1");  // any other word sets
    EXPECT_EQ(run({"clipboard", "get"}), "new");
    EXPECT_EQ(run({"clipboard", "set", ""}), "0");     // an empty text is refused
    run({"clipboard", "clear"});
    EXPECT_EQ(run({"clipboard", "isempty"}), "1");
}

// get on an empty clipboard leaves the previous result as it was and returns OXLIN_OK. set without
// a text, or no subcommand at all, returns OXLIN_STOP.
TEST_F(ClipboardCommand, GetLeavesTheResultWhenEmptyAndWrongCounts) {
    oxlinSetResult(&in, "before", 6);
    EXPECT_EQ(run({"clipboard", "get"}), "before");
    EXPECT_EQ(code, OXLIN_OK);
    run({"clipboard", "set"});
    EXPECT_EQ(code, OXLIN_STOP);
    run({"clipboard"});
    EXPECT_EQ(code, OXLIN_STOP);
}

TEST_F(ClipboardCommand, GettextPutsTheScreenOnTheClipboard) {
    console_test_begin(80, 25, false);
    OpenConsole(0);
    console_set_cursor(0, 0);
    console_write("top line", 8);
    console_set_cursor(0, 1);
    console_write("next", 4);
    std::string text = run({"clipboard", "gettext"});
    EXPECT_EQ(code, OXLIN_OK);
    // The first row keeps its blanks out to column 80 and rows are joined by "\r\n", while the
    // text ends right after "next".
    std::string expected = "top line" + std::string(72, ' ') + "\r\nnext";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(run({"clipboard", "get"}), expected);
    // With -append, gettext adds the screen text after what the clipboard already holds.
    run({"clipboard", "gettext", "x", "-append"});
    EXPECT_EQ(run({"clipboard", "get"}), expected + expected);
    console_test_end();
}

}  // namespace
