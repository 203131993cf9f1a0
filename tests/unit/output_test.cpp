/*
 * Tests the output commands puts, echo and newline, and how the evaluator stops on an unknown
 * command. The Output fixture evaluates text, checks the return code, and answers whatever reached
 * standard output. TearDown sets _opt_escape back to 1 because one test switches it off. contents
 * reads back everything a temporary FILE received through a stream handle.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/system/streams.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct Output : InterpTest {
    Output() : InterpTest(1) {}
    void SetUp() override {
        InterpTest::SetUp();
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_escape = 1;
    }
    // Runs the text; answers what it wrote to standard output.
    std::string out(const char* text, int expect = 0) {
        // The expected code is checked inside the capture, so the output is returned even when the
        // code differs.
        return capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, text), expect) << text; });
    }
};

std::string contents(FILE* f) {
    // Pending writes are flushed before rewinding; otherwise bytes still buffered would be missed.
    fflush(f);
    rewind(f);
    std::string s;
    int c;
    while ((c = fgetc(f)) != EOF) s += (char)c;
    return s;
}

}  // namespace

// puts to a handle ends lines with CRLF, and -nonewline works before or after the text. "one",
// "two" and "a<TAB>b" therefore join as "one\r\ntwoa\tb". After oxlinStreamRemove, the same number
// gives an error with return code 1.
TEST_F(Output, PutsToAHandleWritesCrLfUnlessAsked) {
    FILE* f = tmpfile();
    int32_t h = oxlinStreamAdd(f);
    ASSERT_GT(h, 0);
    std::string hs = std::to_string(h);
    EXPECT_EQ(out(("puts " + hs + " {one}").c_str()), "");
    EXPECT_EQ(out(("puts -nonewline " + hs + " two").c_str()), "");
    EXPECT_EQ(out(("puts " + hs + " {a\\tb} -nonewline").c_str()), "");
    EXPECT_EQ(contents(f), "one\r\ntwoa\tb");
    EXPECT_EQ(result(), "");
    oxlinStreamRemove(h);
    fclose(f);
    // A handle that was closed names nothing any more.
    EXPECT_EQ(out(("puts " + hs + " x").c_str(), 1),
              "puts: Invalid stream handle '" + hs + "' \r\n");
}

// The escape switch decides whether a backslash sequence in a braced word is translated: off keeps
// the two characters, on gives a TAB.
TEST_F(Output, EscapeSwitchOffKeepsBackslashes) {
    _opt_escape = 0;
    EXPECT_EQ(out("puts {a\\tb}"), "a\\tb\r\n");
    _opt_escape = 1;
    EXPECT_EQ(out("puts {a\\tb}"), "a\tb\r\n");
}

TEST_F(Output, EchoVarAnswersTheValue) {
    oxlinSetVar(&in, "v", "a b", -1);
    // -var reads the word as a variable name, prints its value, and also sets the result to it.
    // -hex prints each byte in hex, so "a b" gives 612062.
    EXPECT_EQ(out("echo v -var"), "a b\r\n");
    EXPECT_EQ(result(), "a b");
    EXPECT_EQ(out("echo v -var -hex -nonewline"), "612062");
    EXPECT_EQ(result(), "a b");
    // The text may be the interpreter's own result.
    oxlinSetResult(&in, "same", 0);
    // The argument is the result buffer itself, so the handler must cope when its text and the
    // result it sets are the same storage.
    char* words[2] = {(char*)"echo", in.result};
    std::string text = capture_stdout([&] { oxlinGetCommand(&in, "echo")->handler(&in, 2, words, nullptr); });
    EXPECT_EQ(text, "same\r\n");
    EXPECT_EQ(result(), "same");
}

TEST_F(Output, NewlineLeavesTheResult) {
    oxlinSetResult(&in, "kept", 0);
    OxlinCmd* cmd = oxlinGetCommand(&in, "newline");
    // A word of -2 prints two line ends and leaves the result. A non-numeric word prints nothing.
    char* words[2] = {(char*)"newline", (char*)"-2"};
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(cmd->handler(&in, 2, words, nullptr), 0); }),
              "\r\n\r\n");
    EXPECT_EQ(result(), "kept");
    words[1] = (char*)"abc";
    EXPECT_EQ(capture_stdout([&] { cmd->handler(&in, 2, words, nullptr); }), "");
}

// An unknown command ends the script with code 1; output already written stays, and later commands
// do not run.
TEST_F(Output, UnknownCommandEndsTheScriptWithAutoexecOff) {
    EXPECT_EQ(out("puts a\nnosuch x\nputs b", 1),
              "a\r\neval: Command or proc 'nosuch' was not found (autoexec is OFF) \r\n");
    // Inside brackets too, and nothing of the command around it runs.
    EXPECT_EQ(out("puts [nosuch]", 1),
              "eval: Command or proc 'nosuch' was not found (autoexec is OFF) \r\n");
    // A word that only looks numeric is looked up as a command.
    EXPECT_EQ(out("puts x; 12abc; puts y", 1),
              "x\r\neval: Command or proc '12abc' was not found (autoexec is OFF) \r\n");
    // A digit-led word inside brackets answers as itself, whereas 12abc in command position was
    // looked up and failed.
    EXPECT_EQ(out("puts [3abc][7]"), "3abc7\r\n");
}
