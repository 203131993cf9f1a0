// The raw record dumps (walk, inspect), whose addresses differ from run to
// run, and single-stepping with scripted keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "interp/evaluator.h"
#include "interp/options.h"
#include "platform/keyboard.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Runs scripts on the fixture's interpreter `in`, normalises what they print, and resets the
// stepping globals that halt or a test may turn on.
struct Debugging : QuietInterpTest {
    int code = 0;
    // What a script prints, line ends as LF; its code goes to `code`.
    std::string printed(const char* script) {
        std::string out = strip_padding(capture_stdout([&] { code = oxlinEval(&in, script); }));
        std::string lf;
        // Drops each CR that directly precedes an LF, so "a\r\nb" becomes "a\nb"; a lone CR, or a
        // CR as the last character, is kept.
        for (size_t i = 0; i < out.size(); i++)
            if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')) lf += out[i];
        return lf;
    }
    static std::string hex(const void* record) {
        char buf[16];
        // The cast keeps only the low 32 bits of the pointer, giving lowercase hex with a 0x
        // prefix, so expected dump text can be built from the record pointers.
        snprintf(buf, sizeof buf, "0x%x", (uint32_t)(uintptr_t)record);
        return buf;
    }
    void TearDown() override {
        // These are globals that outlive the test, so stepping left on by halt, or the breakpoint
        // option, would otherwise carry into the next test.
        _single_step = 0;
        _opt_breakpoint = 0;
        QuietInterpTest::TearDown();
    }
};

TEST_F(Debugging, WalkListsTheFrameNewestFirst) {
    // The variables go into a fresh frame, which walk reports as Level 1; oxlinDropCallFrame at
    // the end removes it again.
    push_frame();
    oxlinSetVar(&in, "short", "value", -1);
    oxlinSetVar(&in, "a_name_longer_than_22_chars", std::string(40, 'v').c_str(), -1);
    oxlinSetConst(&in, "k", "1", 0, 0);
    OxlinVar* k = oxlinGetVar(&in, "k", -1);
    OxlinVar* longer = oxlinGetVar(&in, "a_name_longer_than_22_chars", -1);
    OxlinVar* shorter = oxlinGetVar(&in, "short", -1);
    std::string out = printed("walk");
    EXPECT_EQ(code, OXLIN_OK);
    std::string rule(75, '-');
    // The rows come newest first: k, then the long name, then short. A name is cut to 20
    // characters and followed by "...", and the 40-character value is shown cut to 35.
    EXPECT_EQ(out, "walk: Level 1\n\n"
                   "    Type Address   Name                    Value\n" +
                       rule + "\n" +
                       "   const " + hex(k) + " k                      '1'\n" +
                       "    auto " + hex(longer) + " a_name_longer_than_2...'" + std::string(35, 'v') + "'\n" +
                       "    auto " + hex(shorter) + " short                  'value'\n\n");
    // A count stops early; -level beyond the deepest frame is the current one.
    out = printed("walk 1 -LEVEL 7");
    // "walk 1" lists only the newest record, k, so short is missing; the upper-case -LEVEL switch
    // is accepted and 7 falls back to level 1.
    EXPECT_NE(out.find("walk: Level 1\n"), std::string::npos);
    EXPECT_NE(out.find(" k "), std::string::npos);
    EXPECT_EQ(out.find("short"), std::string::npos);
    // A negative level lists level 0, where short was never set.
    out = printed("walk -level -2");
    EXPECT_NE(out.find("walk: Level 0\n"), std::string::npos);
    EXPECT_EQ(out.find("short"), std::string::npos);
    oxlinDropCallFrame(&in);
}

TEST_F(Debugging, WalkWithoutFrameFails) {
    OxlinCallFrame* frame = in.callframe;
    // The frame is cleared only around the call and restored before any check, so a failing
    // expectation cannot leave the interpreter without a frame.
    in.callframe = nullptr;
    std::string out = capture_stdout([&] { code = call_handler(oxlinCommandWalk, {"walk"}); });
    in.callframe = frame;
    EXPECT_EQ(code, OXLIN_ERROR);
    EXPECT_EQ(out.find("Level"), std::string::npos);
}

TEST_F(Debugging, InspectShowsEveryField) {
    oxlinSetVar(&in, "ctl", "a\x01z", -1);
    OxlinVar* older = oxlinGetVar(&in, "ctl", -1);
    oxlinSetVar(&in, "v", std::string(60, 'x').c_str(), -1);
    OxlinVar* v = oxlinGetVar(&in, "v", -1);
    // Setting the fields by hand gives the dump values other than the defaults; the expected
    // "Variant: 0x3" is the VT_I4 type set here.
    v->variant.vt = VT_I4;
    v->variant.lVal = 12345;
    v->is_protected = 1;
    // The word "v(k)" is split into the name v and the key k; the header repeats the word as given
    // with the note in parentheses, the 60-character value is cut to 50, and Next-> points at ctl,
    // the record made before v.
    std::string out = printed("inspect v(k) {a note}");
    EXPECT_EQ(code, OXLIN_OK);
    EXPECT_EQ(result(), "1");
    std::string rule(70, '-');
    EXPECT_EQ(out, rule + "\nINSPECT Var 'v(k)' at " + hex(v) + " (a note)\n" + rule + "\n" +
                       "Level:          '0'\n"
                       "Name:           'v'\n"
                       "Value:          '" + std::string(50, 'x') + "'\n"
                       "Type:            0 (auto)\n"
                       "Subscript:      '<NULL>'...\n"
                       "Size:            0\n"
                       "List:          0x0\n"
                       "Stack:         0x0\n"
                       "Table:         0x0\n"
                       "Variant:       0x3\n"
                       "Parent:        0x0\n"
                       "Next->:        " + hex(older) + "\n" +
                       "Changed:         1\n"
                       "is_pointer       0\n"
                       "is_constant      0\n"
                       "is_protected     1\n"
                       "ignore_case      0\n" +
                       rule + "\n\n");
    out = printed("inspect ctl");
    // The control byte \x01 is printed as a dot.
    EXPECT_NE(out.find("Value:          'a.z'\n"), std::string::npos);
    // "v()" holds no key, so the whole word is the name.
    printed("inspect v()");
    // No variable is named "v()", so the result is 0, yet the command still returns OXLIN_OK.
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(code, OXLIN_OK);
}

TEST_F(Debugging, HaltNeedsTheBreakpointOption) {
    // No keys are scripted; with _opt_breakpoint off, halt must neither turn on stepping nor print
    // a prompt.
    keyboard_test_begin("", false);
    std::string out = printed("halt; set a 1");
    EXPECT_EQ(out, "");
    EXPECT_EQ(_single_step, 0);
    keyboard_test_end();
}

TEST_F(Debugging, SteppingShowsVarsAndWatches) {
    _opt_breakpoint = 1;
    // At "set b": v lists the frame, w switches the watch lines off, n runs
    // it; at "set c": r lets the rest run.
    keyboard_test_begin("vwnr", false);
    // The watch is added before halt, so its line is printed at the first step prompt.
    std::string out = printed("set a 1; watch add a; halt; set b 2; set c 3; set d 4");
    keyboard_test_end();
    EXPECT_EQ(code, OXLIN_OK);
    EXPECT_EQ(var("d"), "4");
    EXPECT_EQ(_single_step, 0);
    size_t first = out.find("Watch: 'a'->'1'");
    size_t vars = out.find("Defined variables at level 0");
    size_t off = out.find("Next [set]  Info Next Trace Resume Vars Watch(OFF) Quit");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(vars, std::string::npos);
    ASSERT_NE(off, std::string::npos);
    // Order: the watch line, then the v listing, then the prompt that shows the watch switched off
    // by w.
    EXPECT_LT(first, vars);
    EXPECT_LT(vars, off);
    // Four prompts: three before set b, one before set c.
    const std::regex prompt("\\((\\d+)\\): Next \\[set\\]");
    std::vector<int> counters;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), prompt); it != std::sregex_iterator(); ++it)
        counters.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(counters.size(), 4u);
    // v and w leave the prompt's counter unchanged, so prompts 0 to 2 share it; n runs set b, and
    // the prompt at set c shows one more.
    EXPECT_EQ(counters[2], counters[0]);
    EXPECT_EQ(counters[3], counters[0] + 1);
    EXPECT_NE(out.find("integer   a                    1"), std::string::npos);
}

TEST_F(Debugging, ListsEmptiedWhileSteppingAndTracing) {
    _opt_breakpoint = 1;
    // Every step prompt in this script is answered with n, Next.
    keyboard_test_begin(std::string(20, 'n'), false);
    // forget empties the trace and watch lists while it is itself being traced and stepped; b is
    // watched but never set.
    std::string out = printed(
        "proc forget {} {trace remove *; watch remove *; return done}\n"
        "set a 1; watch add a; watch add b; trace add forget; trace add set\n"
        "halt; set r [forget]; set s 2");
    keyboard_test_end();
    EXPECT_EQ(code, OXLIN_OK);
    EXPECT_EQ(var("r"), "done");
    // After forget returns, both lists are empty and both switches are off.
    EXPECT_EQ(in.trace_count, 0);
    EXPECT_EQ(in.trace_names, nullptr);
    EXPECT_EQ(in.watch_count, 0);
    EXPECT_EQ(in.tracing, 0);
    EXPECT_EQ(in.watching, 0);
    // forget is traced before it runs; after it nothing is, and the step
    // prompt shows no more watches.
    size_t exec = out.find("Exec ");
    ASSERT_NE(exec, std::string::npos);
    EXPECT_NE(out.find("> 'forget'\n", exec), std::string::npos);
    // There is only one Exec line, for forget: once forget has removed the traces, set r and set s
    // are no longer traced, and forget's return gets no Retn line.
    EXPECT_EQ(out.find("Exec ", exec + 1), std::string::npos);
    EXPECT_EQ(out.find("Retn "), std::string::npos);
    size_t last_watch = out.rfind("Watch: ");
    size_t at_return = out.find("Next [return]");
    ASSERT_NE(last_watch, std::string::npos);
    ASSERT_NE(at_return, std::string::npos);
    // The return inside forget is stepped after watch remove *, so its prompt and everything after
    // show no watch line.
    EXPECT_LT(last_watch, at_return);
    // b has no variable behind it, so the watch reports it as out of scope.
    EXPECT_NE(out.find("'b' is out of scope"), std::string::npos);
}

}  // namespace
