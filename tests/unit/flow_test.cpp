/*
 * Runs the interpreter's flow commands (if, ?, on, switch, for, while, do, loop, floop, foreach,
 * break, continue) and the switch body splitters through table-driven cases. Each case resets a
 * few variables, evaluates one script with stdout captured, and checks its return code, result,
 * printed text and ::errorMsg. SetUp registers the stub commands the scripts call. Conditions are
 * read in script mode unless ExpressionMode clears the global _opt_expression_off. Across the
 * tables, a wrong count of words gives code 6.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/flow.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/switcharms.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"
#include "tests/unit/langstubs.h"

namespace {

using namespace langstubs;

// One script case: its code, its result (nullptr: not checked), what it
// prints (nullptr: not checked) and the message it leaves in errorMsg
// (nullptr: not checked).
struct FlowCase {
    const char* script;
    int code;
    const char* result;
    const char* output;
    const char* message;
};

struct Flow : InterpTest {
    void SetUp() override {
        InterpTest::SetUp();
        // The scripts call stub commands such as code and note, which must be registered before
        // any case runs.
        register_stubs(&in);
        // The flag is global, so each test starts in script mode, where a condition's leading
        // number decides.
        _opt_expression_off = 1;
    }
    void TearDown() override {
        InterpTest::TearDown();
        // Resetting here keeps ExpressionMode's change from reaching later tests.
        _opt_expression_off = 1;
    }
    // "<unset>" tells a missing variable apart from one holding empty text.
    std::string var(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        return v ? (v->val ? v->val : "") : "<unset>";
    }
    // Runs each case on a fresh set of variables i, n and r.
    void run_table(const std::vector<FlowCase>& cases) {
        for (const FlowCase& c : cases) {
            oxlinSetVar(&in, "i", "0", -1);
            oxlinSetVar(&in, "n", "0", -1);
            // Clearing errorMsg lets a case expecting "" show the command stored no message, even
            // when it printed one.
            oxlinSetVar(&in, "::errorMsg", "", -1);
            int code = -1;
            // code is set inside the lambda and read only after capture_stdout has run it.
            std::string out = capture_stdout([&] { code = oxlinEval(&in, c.script); });
            EXPECT_EQ(code, c.code) << c.script;
            if (c.result) {
                EXPECT_EQ(result(), c.result) << c.script;
            }
            if (c.output) {
                EXPECT_EQ(out, c.output) << c.script;
            }
            if (c.message) {
                EXPECT_EQ(var("::errorMsg"), c.message) << c.script;
            }
        }
    }
};

// For if, abc and {} are false while 0.5 and 1.5x are true; while treats abc as true, so the two
// tables are not interchangeable.
TEST_F(Flow, IfInScriptMode) {
    // elseif and else match in any case. An unknown keyword prints a message naming its position
    // and leaves errorMsg empty, a trailing elseif without a body runs nothing while a bare
    // trailing else gives code 6, and a nonzero code from a condition or body passes straight out.
    run_table({
        {"if {0} {1} else {2}", 0, "2", "", nullptr},
        {"if {1} {1} else {2}", 0, "1", "", nullptr},
        {"if {code 0 abc} {1} else {2}", 0, "2", "", nullptr},  // leading number 0
        {"if {code 0 1.5x} {1} else {2}", 0, "1", "", nullptr},
        {"if {code 0 0.5} {1} else {2}", 0, "1", "", nullptr},  // a number, not an integer
        {"if {code 0 {}} {1} else {2}", 0, "2", "", nullptr},
        {"if {0} {note no}", 0, nullptr, "", nullptr},
        {"if 0 1 elseif 0 2 elseif 1 3 else 4", 0, "3", "", nullptr},
        {"if 0 1 elseif 0 2 elseif 0 3 else 4", 0, "4", "", nullptr},
        {"if 0 1 elseif 0 2 elseif 0 3", 0, nullptr, "", nullptr},
        {"if 0 1 ElseIf 1 2 ELSE 3", 0, "2", "", nullptr},
        {"if 0 1 ELSEIF 0 2 Else 3", 0, "3", "", nullptr},
        {"if 1 {note a} else {note b}", 0, nullptr, "note a\n", nullptr},
        {"if 0 1 elseif 1", 0, nullptr, "", nullptr},  // a group without its body runs nothing
        {"if 0 1 elseif 1 2 elseif 0 3 elseif", 0, "2", "", nullptr},
        {"if 0 1 elseif 0 2 elseif 0 3 X 4", 1, nullptr,
         "if: expected 'elseif' / 'else': found 'X' as arg 9...\r\n", ""},
        {"if 0 1 or 1 2", 1, nullptr, "if: expected 'elseif' / 'else': found 'or' as arg 3...\r\n", nullptr},
        {"if {code 5} {1}", 5, nullptr, nullptr, nullptr},
        {"if 0 1 elseif {code 3} 2", 3, nullptr, nullptr, nullptr},
        {"if 1 {code 3}", 3, nullptr, nullptr, nullptr},
        {"if 0 1 else {code 4}", 4, nullptr, nullptr, nullptr},
        {"if 1", 6, nullptr, nullptr, nullptr},
        {"if 1 2 else", 6, nullptr, nullptr, nullptr},
        {"if 1 2 elseif 3 4 5", 6, nullptr, nullptr, nullptr},
    });
}

// An optional ":" may precede the else body; when word 3 is not ":" it is the else body, so "? 0 1
// 2 3" yields 2. A failing condition returns its own code and result, and a missing else body
// gives code 6 even when the true branch would run.
TEST_F(Flow, TernaryAndOn) {
    // on picks a body by the leading integer of its first word, counting from 1, with 0 and
    // negative values taking the first body. The body after -default is the fallback, a later
    // -default replaces an earlier one, and a -default with nothing after it leaves no fallback.
    run_table({
        {"? 0 {1} : {2}", 0, "2", "", nullptr},
        {"? 0 {1} {2}", 0, "2", "", nullptr},
        {"? 1 {1} : {2}", 0, "1", "", nullptr},
        {"? {code 0 0.5} 1 2", 0, "1", "", nullptr},
        {"? {code 0 x} 1 2", 0, "2", "", nullptr},
        {"? 0 1 2 3", 0, "2", "", nullptr},  // word 3 is not ":"
        {"? {code 1 bad} 1 2", 1, "bad", "", nullptr},
        {"? 1 {code 3}", 6, nullptr, nullptr, nullptr},
        {"? 1 {code 3} 2", 3, nullptr, nullptr, nullptr},
        {"on 0 {10} {20}", 0, "10", "", nullptr},
        {"on -3 {10} {20}", 0, "10", "", nullptr},
        {"on 2 {10} {20}", 0, "20", "", nullptr},
        {"on 2x {10} {20}", 0, "20", "", nullptr},
        {"on 3 {10} -default {30}", 0, "30", "", nullptr},
        {"on 2 {10} -default {30}", 0, "30", "", nullptr},
        {"on 5 {10} -default {40} {50}", 0, "40", "", nullptr},
        {"on 5 -default {1} {2} -default {3} {4}", 0, "3", "", nullptr},
        {"on 1 {} {20}", 0, nullptr, "", nullptr},
        {"on 3 {10} {20}", 1, nullptr, nullptr,
         "on: Jump 3 out of range (2 case) and no default case was found\r\n"},
        {"on 2 {10} -default", 1, nullptr, nullptr,
         "on: Jump 2 out of range (2 case) and no default case was found\r\n"},
        {"on 1 {code 4}", 4, nullptr, nullptr, nullptr},
        {"on 1", 6, nullptr, nullptr, nullptr},
    });
    // Besides choosing a body, on leaves its selector in the variable this.
    oxlinEval(&in, "on 0 {10} {20}");
    EXPECT_EQ(var("this"), "0");
}

// Values compare as numbers when both sides are numeric, so 1.0, 1.00 and 010 match 1, 1 and 10;
// other texts compare exactly unless -nocase. Options may follow the value and match in any case,
// -exact after -glob turns globbing back off, and no match returns code 1 with an empty result.
TEST_F(Flow, Switch) {
    oxlinSetVar(&in, "v", "x", -1);
    // Cases come as one braced list or as separate words. A "-" body falls through to the next
    // real body, patterns get variable substitution (an unset one fails), -eval evaluates patterns
    // as expressions, default matches in any case and must come last, and a body leaving an empty
    // result makes the switch value the result.
    run_table({
        {"switch 1.0 {1 {10}}", 0, "10", "", nullptr},
        {"switch 1 {1.00 {10}}", 0, "10", "", nullptr},
        {"switch 010 {10 {10}}", 0, "10", "", nullptr},
        {"switch abc {ABC {10}}", 1, "", nullptr,
         "switch: No matching case for 'abc'. (Include a 'default' case)\r\n"},
        {"switch -nocase abc {ABC {10}}", 0, "10", "", nullptr},
        {"switch abc -NOCASE {ABC {10}}", 0, "10", "", nullptr},
        {"switch -glob abc {a* {10}}", 0, "10", "", nullptr},
        {"switch -glob ABC {a* {10}}", 1, nullptr, nullptr, nullptr},
        {"switch -glob -nocase ABC {a?c {10}}", 0, "10", "", nullptr},
        {"switch -glob -exact abc {a* {10}}", 1, nullptr, nullptr, nullptr},
        {"switch x {a {1}}", 1, "", nullptr,
         "switch: No matching case for 'x'. (Include a 'default' case)\r\n"},
        {"switch x {a {1} default {2}}", 0, "2", "", nullptr},
        {"switch x {a {1} DEFAULT {2}}", 0, "2", "", nullptr},
        {"switch x {a {1} default {}}", 0, "", "", nullptr},
        {"switch x {default {1} a {2}}", 1, "", nullptr, "switch: default statement must appear last\n"},
        {"switch -glob b a {10} b {20}", 0, "20", "", nullptr},
        {"switch -- b a {10} b {20}", 0, "20", "", nullptr},
        {"switch b a {10} b {20} default {30}", 0, "20", "", nullptr},
        {"switch b {a - b {20}}", 0, "20", "", nullptr},
        {"switch a {a - b {20}}", 0, "20", "", nullptr},
        {"switch a {a - b - c {30} d {40}}", 0, "30", "", nullptr},
        {"switch c {a - b {20}}", 1, nullptr, nullptr, nullptr},
        {"switch -glob a {a* - b {20}}", 0, "20", "", nullptr},
        {"switch x {$v {10}}", 0, "10", "", nullptr},
        {"switch x {$nosuch {10}}", 1, nullptr, nullptr, nullptr},
        {"switch -eval 3 {1+2 {10}}", 0, "10", "", nullptr},
        {"switch -eval 4 {1+2 {10} 2*2 {20}}", 0, "20", "", nullptr},
        {"switch x {x {}}", 0, "x", "", nullptr},          // no result: the value is the result
        {"switch x {x {code 0 {}}}", 0, "x", "", nullptr},
        {"switch x {x {note y}}", 0, "y", "note y\n", nullptr},
        {"switch a {a {note 1} b {note 2}}", 0, nullptr, "note 1\n", nullptr},
        {"switch x {x {code 3}}", 3, nullptr, nullptr, nullptr},
        {"switch x {a {1} b}", 1, nullptr, nullptr, "switch: Error: Odd number of switch argument pairs (3)\r\n"},
        {"switch x {}", 1, "", nullptr, "switch: No matching case for 'x'. (Include a 'default' case)\r\n"},
        {"switch -glob x", 1, "", nullptr, "switch: Invalid argument count\r\n"},
        {"switch x a {1} b", 6, nullptr, nullptr, nullptr},
        {"switch x", 6, nullptr, nullptr, nullptr},
    });
    // switch leaves its value in the variable this, as on does with its selector.
    oxlinEval(&in, "switch abc {abc {1}}");
    EXPECT_EQ(var("this"), "abc");
}

// Code 2 from inside any construct must reach the procedure itself, so "note after" never prints,
// while the caller's script goes on and returns code 0 with result caller.
TEST_F(Flow, ReturnLeavesTheProcedureFromIfAndSwitch) {
    const char* bodies[] = {
        "if 1 {code 2 r}; note after",
        "switch a {a {code 2 r}}; note after",
        "switch a {default {code 2 r}}; note after",
        "while 1 {code 2 r}; note after",
        "foreach x {1 2} {code 2 r}; note after",
        "loop 3 {code 2 r}; note after",
        "loop i 0 3 {code 2 r}; note after",
        "floop x 0 3 {code 2 r}; note after",
        "for {} 1 {} {code 2 r}; note after",
        "do {code 2 r} 1; note after",
        "on 1 {code 2 r}; note after",
        "? 1 {code 2 r} 0; note after",
    };
    int k = 0;
    for (const char* body : bodies) {
        std::string name = "P" + std::to_string(k++);
        // Each pass registers a new name, so no case runs another's procedure.
        oxlinRegisterCommand(&in, name.c_str(), cmd_fakeproc, fake_proc(body), 1);
        int code = -1;
        std::string out = capture_stdout([&] { code = oxlinEval(&in, (name + "; note caller").c_str()); });
        EXPECT_EQ(code, 0) << body;
        EXPECT_EQ(out, "note caller\n") << body;
        EXPECT_EQ(result(), "caller") << body;
    }
}

// Braces and quotes are stripped one level and brackets kept whole with their nesting. An escaped
// quote stays as written, a closing brace ends its word ({a}b gives a and b), an unclosed brace
// takes the rest, and an empty braced or quoted word becomes "{}" with keepempty 1 or a null
// element with keepempty 0.
TEST_F(Flow, SwitchBodySplitter) {
    struct {
        const char* text;
        int keepempty;
        std::vector<const char*> words;  // nullptr: an empty element
    } cases[] = {
        {"a {b c} \"d e\" [x y]z", 1, {"a", "b c", "d e", "[x y]z"}},
        {"  \r\n a\tb\n", 1, {"a", "b"}},
        {"{a {b}} c", 1, {"a {b}", "c"}},
        {"[a [b]] c", 1, {"[a [b]]", "c"}},
        {"\"a\\\"b\" c", 1, {"a\\\"b", "c"}},
        {"\"ab\"cd\" e", 1, {"abcd", "e"}},
        {"\"ab\"c\"d e", 1, {"abc\"d", "e"}},
        {"{} x", 1, {"{}", "x"}},
        {"\"\" x", 1, {"{}", "x"}},
        {"{} x", 0, {nullptr, "x"}},
        {"{a}b", 1, {"a", "b"}},
        {"{open", 1, {"open"}},
    };
    for (auto& c : cases) {
        char** words = nullptr;
        // The call returns the word count and hands back a new array in words, which strarrayfree
        // releases with that count.
        int n = oxlinSplitSwitchBody(c.text, &words, c.keepempty);
        ASSERT_EQ(n, (int)c.words.size()) << c.text;
        for (int i = 0; i < n; i++) {
            if (!c.words[i]) {
                EXPECT_EQ(words[i], nullptr) << c.text;
            } else {
                ASSERT_NE(words[i], nullptr) << c.text;
                EXPECT_STREQ(words[i], c.words[i]) << c.text;
            }
        }
        strarrayfree(&words, n);
    }
    char** words = nullptr;
    // Empty and null text give no words.
    EXPECT_EQ(oxlinSplitSwitchBody("", &words, 1), 0);
    EXPECT_EQ(oxlinSplitSwitchBody(nullptr, &words, 1), 0);
    // A words pointer that already holds an array is refused: the call returns 0 and leaves the
    // caller's pointer and array as they were, so the caller frees its own string.
    char* held[1] = {strdup("x")};
    char** full = held;
    EXPECT_EQ(oxlinSplitSwitchBody("a b", &full, 1), 0);
    EXPECT_EQ(full, held);
    free(held[0]);
}

// The direct run of switch splits its body from the script's text, which goes
// on past the body: every stretch splits as a copy of it ended by a NUL does.
TEST_F(Flow, SwitchBodySplitterReadsOnlyItsStretch) {
    // The texts hold nested groups and unclosed ones, so many cut points fall inside an open
    // brace, bracket or quote.
    const char* texts[] = {"a {b {c}} \"d e\"f [x [y]]z {} \"\"", "{open \"quote [bracket", "x\"y\" \"a\\\"b\" c"};
    for (const char* text : texts) {
        // For each length n, splitting the first n bytes of the full text must give the same words
        // and start offsets as splitting a NUL-ended copy of them, which shows nothing past n is
        // read; n equal to 0 checks the empty stretch.
        for (size_t n = 0; n <= strlen(text); n++) {
            std::string copy(text, n);
            std::vector<std::string> cut, whole;
            std::vector<int32_t> cut_starts, whole_starts;
            oxlinSplitSwitchText(text, n, 1, cut, cut_starts);
            oxlinSplitSwitchText(copy.c_str(), copy.size(), 1, whole, whole_starts);
            EXPECT_EQ(cut, whole) << copy;
            EXPECT_EQ(cut_starts, whole_starts) << copy;
        }
    }
    // A NUL ends the body, as it ends a word.
    std::vector<std::string> words;
    std::vector<int32_t> starts;
    // The given length is 7, yet the split stops at the NUL after b.
    oxlinSplitSwitchText("a b\0c d", 7, 1, words, starts);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
}

// The test decides by its leading integer, as 0.5 and 2x show, and an empty test keeps the loop
// going until break. Failures of the init or next script return 1 and store a message naming the
// failing part, while codes from the test or body pass out unchanged.
TEST_F(Flow, For) {
    run_table({
        {"for {set i 0} {less $i 3} {inc i} {note $i}", 0, nullptr, "note 0\nnote 1\nnote 2\n", nullptr},
        // The body runs once before the first test.
        {"for {set i 0} {less $i 0} {inc i} {note x}", 0, nullptr, "note x\n", nullptr},
        {"for {} {} {inc i} {if {same $i 3} {break}; note $i}", 0, nullptr, "note 0\nnote 1\nnote 2\n", nullptr},
        {"for {} {less $i 4} {inc i} {if {same $i 1} {continue}; note $i}", 0, nullptr,
         "note 0\nnote 2\nnote 3\n", nullptr},
        // The leading integer decides: 0.5 is false, 2x true.
        {"for {} {code 0 0.5} {} {inc n}; set r $n", 0, "1", "", nullptr},
        {"for {} {code 0 2x} {} {if {same [inc n] 3} {break}}; set r $n", 0, "3", "", nullptr},
        {"for {code 1} {1} {} {}", 1, nullptr, nullptr, "for: Failed to initialise for {code 1}\r\n"},
        {"for {} {1} {code 1} {}", 1, nullptr, nullptr, "for: Error processing arg 3 (code 1)\r\n"},
        {"for {} {code 5} {} {}", 5, nullptr, nullptr, nullptr},
        {"for {} {1} {} {code 5}", 5, nullptr, nullptr, nullptr},
        {"for a b c", 6, nullptr, nullptr, nullptr},
        {"for a b c d e", 6, nullptr, nullptr, nullptr},
    });
}

// Body codes 3 and 4 act as break and continue, while codes 1 and 7 from the body end the loop and
// become its return code.
TEST_F(Flow, While) {
    run_table({
        {"while {less $i 3} {inc i}; set r $i", 0, "3", "", nullptr},
        // Only texts of "+", "-", "." and "0" are false; abc is true.
        {"while {code 0 +0.-} {inc n}; set r $n", 0, "0", "", nullptr},
        {"while {code 0 0.0} {inc n}; set r $n", 0, "0", "", nullptr},
        {"while {code 0 {}} {inc n}; set r $n", 0, "0", "", nullptr},
        {"while {code 0 abc} {inc n; break}; set r $n", 0, "1", "", nullptr},
        {"while {code 0 0.5} {inc n; break}; set r $n", 0, "1", "", nullptr},
        {"while {code 0 00x} {inc n; break}; set r $n", 0, "1", "", nullptr},
        {"while {less $i 5} {inc i; if {same $i 2} {continue}; if {same $i 4} {break}; note $i}", 0, nullptr,
         "note 1\nnote 3\n", nullptr},
        // A condition's codes other than error, exit and stop are ignored.
        {"while {code 3 0} {inc n}; set r $n", 0, "0", "", nullptr},
        {"while {code 4 1} {inc n; break}; set r $n", 0, "1", "", nullptr},
        {"while {code 1 1} {inc n}", 1, nullptr, nullptr, nullptr},
        {"while {code 5 1} {inc n}", 5, nullptr, nullptr, nullptr},
        {"while 1 {code 1}", 1, nullptr, nullptr, nullptr},
        {"while 1 {code 7}", 7, nullptr, nullptr, nullptr},
        {"while 1", 6, nullptr, nullptr, nullptr},
    });
}

// The test comes after the body, optionally after while or until, or before it with while or until
// leading; the leading keyword matches in any case, the middle one only exactly, and words after
// the test are ignored. Test codes 2 and 3 end the loop after one pass with code 0 (i stops at 1),
// codes 1 and 6 pass out, and body code 7 ends it with code 0.
TEST_F(Flow, Do) {
    run_table({
        {"do {inc i} until {same $i 3}", 0, "1", "", nullptr},
        {"do {inc i} until {same $i 3}; set r $i", 0, "3", "", nullptr},
        {"do {inc i} while {less $i 3}; set r $i", 0, "3", "", nullptr},
        {"do {inc i} {less $i 3}; set r $i", 0, "3", "", nullptr},
        {"do {inc i} {less $i 2} extra words; set r $i", 0, "2", "", nullptr},
        {"do while {less $i 3} {inc i}; set r $i", 0, "3", "", nullptr},
        {"do WHILE {less $i 3} {inc i}; set r $i", 0, "3", "", nullptr},
        {"do until {same $i 3} {inc i}; set r $i", 0, "3", "", nullptr},
        {"do Until {same $i 3} {inc i}; set r $i", 0, "3", "", nullptr},
        // The middle word is compared exactly: UNTIL gives the while sense.
        {"do {inc i} UNTIL {same $i 3}; set r $i", 0, "1", "", nullptr},
        {"do {inc i} {code 0 0.5}; set r $i", 0, "1", "", nullptr},  // the leading integer
        {"do {inc i; break} {1}; set r $i", 0, "1", "", nullptr},
        {"do {inc i; if {less $i 3} {continue}; note $i} {less $i 4}", 0, "1", "note 3\nnote 4\n", nullptr},
        {"do {code 7} {1}", 0, nullptr, nullptr, nullptr},
        {"do {code 1} {1}", 1, nullptr, nullptr, nullptr},
        {"do {code 8} {0}", 0, "1", nullptr, nullptr},
        {"do {} {code 1 1}", 1, "0", nullptr, nullptr},
        {"do {} {code 6 1}", 6, "0", nullptr, nullptr},
        {"do {inc i} {code 3 1}; set r $i", 0, "1", nullptr, nullptr},
        {"do {inc i} {code 2 1}; set r $i", 0, "1", nullptr, nullptr},
        {"do {inc i} {code 4 0}", 0, "1", nullptr, nullptr},
        {"do {}", 6, nullptr, nullptr, nullptr},
    });
}

// The end is exclusive and the variable keeps the first value past it: step 3 from 0 passes 0, 3,
// 6, 9 and leaves 12. The body may change the variable, so inc i inside gives passes at 0, 2, 4,
// 6, 8; a step of the wrong sign runs nothing and a zero step is an error.
TEST_F(Flow, Loop) {
    // The short forms run a count of passes: "loop 6 2" and "loop -3 -1" each give 3, as counting
    // from 0 toward the count by the step would, while "loop 3 -1" gives none.
    run_table({
        {"loop i 0 3 {note $i}; set r $i", 0, "3", "note 0\nnote 1\nnote 2\n", nullptr},
        {"loop i 3 0 2 {note $i}; set r $i", 0, "0", "note 3\nnote 2\nnote 1\n", nullptr},
        {"loop i 0 10 3 {note $i}; set r $i", 0, "12", "note 0\nnote 3\nnote 6\nnote 9\n", nullptr},
        {"loop i 0 3 -1 {note $i}", 0, nullptr, "", nullptr},
        {"loop i 0 0 {note $i}; set r $i", 0, "0", "", nullptr},
        {"loop i 0 10 {note $i; inc i}; set r $i", 0, "10", "note 0\nnote 2\nnote 4\nnote 6\nnote 8\n",
         nullptr},
        {"loop i 0 5 {if {same $i 1} {continue}; if {same $i 3} {break}; note $i}", 0, nullptr,
         "note 0\nnote 2\n", nullptr},
        {"loop i 0 3 0 {}", 1, nullptr, nullptr, "loop: Invalid increment 0\r\n"},
        {"loop i 0x 3 {note $i}", 0, nullptr, "note 0\nnote 1\nnote 2\n", nullptr},
        {"loop 3 {inc n}; set r $n", 0, "3", "", nullptr},
        {"loop 0 {inc n}; set r $n", 0, "0", "", nullptr},
        {"loop 6 2 {inc n}; set r $n", 0, "3", "", nullptr},
        {"loop -3 -1 {inc n}; set r $n", 0, "3", "", nullptr},
        {"loop 3 -1 {inc n}; set r $n", 0, "0", "", nullptr},
        {"loop 3 0 {}", 1, nullptr, nullptr, "loop: Invalid increment 0\r\n"},
        {"loop 5 {inc n; if {same $n 2} {break}}; set r $n", 0, "2", "", nullptr},
        {"loop 3 {continue; inc n}; set r $n", 0, "0", "", nullptr},
        {"loop 3 {code 1}", 1, nullptr, nullptr, nullptr},
        {"loop i 0 3 {code 5}", 5, nullptr, nullptr, nullptr},
        {"loop 3", 6, nullptr, nullptr, nullptr},
    });
    // The short forms set no variable.
    oxlinEval(&in, "loop 2 {inc n}");
    // i is still the 0 the last table case set, so the short form wrote no i.
    EXPECT_EQ(var("i"), "0");
    // A variable that cannot be written ends the loop with the failure.
    OxlinVar* v = oxlinGetVar(&in, "n", -1);
    // Marking n as an array makes loop's write to it fail, so the loop must stop with code 1; the
    // type is set back so later evaluation sees a plain variable.
    v->type = OXLIN_VAR_ARRAY;
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "loop n 0 3 {note $n}"), 1); });
    v->type = OXLIN_VAR_AUTO;
}

// floop prints with 15 decimals and, like loop, stops before the end, leaving the first value past
// it in the variable; the step defaults to 1, a step against the direction runs nothing and a zero
// step is an error.
TEST_F(Flow, Floop) {
    run_table({
        {"floop x 0 1 0.25 {note $x}; set r $x", 0, "1.000000000000000",
         "note 0.000000000000000\nnote 0.250000000000000\nnote 0.500000000000000\nnote 0.750000000000000\n",
         nullptr},
        {"floop x 2 0 5 {note $x}; set r $x", 0, "0.000000000000000",
         "note 2.000000000000000\nnote 1.000000000000000\n", nullptr},
        {"floop x 0 2 {note $x}", 0, nullptr, "note 0.000000000000000\nnote 1.000000000000000\n", nullptr},
        {"floop x 0 1 -0.5 {note $x}", 0, nullptr, "", nullptr},
        {"floop x 0 3 {if {same $x 1} {break}; note $x}", 0, nullptr, "note 0.000000000000000\n", nullptr},
        {"floop x 0 1 0 {}", 1, nullptr, nullptr, "floop: Invalid increment 0\r\n"},
        {"floop x 0 1", 6, nullptr, nullptr, nullptr},
    });
}

// Each list hands out as many elements per pass as its variable list names, filling missing ones
// with empty text, and -tail after the body is accepted in any case. An empty variable list prints
// its message with a space before the line end but stores it without one, and unmatched pairs
// print a message but store none.
TEST_F(Flow, Foreach) {
    run_table({
        {"foreach {a b} {1 2 3} {note $a-$b}", 0, nullptr, "note 1-2\nnote 3-\n", nullptr},
        {"foreach x {a b c} {note $x} -tail", 0, nullptr, "note a\nnote b\nnote c\n", nullptr},
        {"foreach x {a b c} {note $x} -TAIL", 0, nullptr, "note a\nnote b\nnote c\n", nullptr},
        {"foreach a {1 2 3} b {x y z} {note $a$b}", 0, nullptr, "note 1x\nnote 2y\nnote 3z\n", nullptr},
        {"foreach a {1 2 3} b {x} {note $a-$b}", 0, nullptr, "note 1-x\nnote 2-\nnote 3-\n", nullptr},
        {"foreach {a b} {1 2 3 4} c {x y} {note $a$b$c}", 0, nullptr, "note 12x\nnote 34y\n", nullptr},
        // With several pairs the pass count is reckoned pair by pair, and a
        // pair that runs past the longest list cuts its pass short.
        {"foreach {x y z} {1} a {1 2 3 4} {note $x$y$z-$a}", 0, nullptr, "note 1-1\nnote -2\n", nullptr},
        {"foreach x {{a b} {} c} {note <$x>}", 0, nullptr, "note <a b>\nnote <>\nnote <c>\n", nullptr},
        {"foreach x {} {note $x}", 0, nullptr, "", nullptr},
        {"foreach x {1 2 3 4} {if {same $x 2} {continue}; if {same $x 4} {break}; note $x}", 0, nullptr,
         "note 1\nnote 3\n", nullptr},
        {"foreach x {1 2} {code 0 r$x}", 0, "r2", "", nullptr},
        {"foreach x {1 2} {code 5}", 5, nullptr, nullptr, nullptr},
        {"foreach {} {1 2} {note x}", 1, nullptr, "foreach: Empty variable list (arg 1) \r\n",
         "foreach: Empty variable list (arg 1)\r\n"},
        {"foreach a {1} {} {2} {note x}", 1, nullptr, nullptr, "foreach: Empty variable list (arg 3)\r\n"},
        {"foreach a {1} b {note x}", 1, nullptr,
         "foreach requires matching pairs of lvalue and rvalue (3 found)\r\n", ""},
        {"foreach a {1} -tail", 1, nullptr, "foreach requires matching pairs of lvalue and rvalue (1 found)\r\n",
         ""},
        {"foreach a {1}", 6, nullptr, nullptr, nullptr},
    });
}

// At top level break and continue return codes 3 and 4, an extra word gives code 6, and calling
// break through an alias gives code 0.
TEST_F(Flow, BreakAndContinue) {
    run_table({
        {"break", 3, nullptr, "", nullptr},
        {"continue", 4, nullptr, "", nullptr},
        {"break now", 6, nullptr, nullptr, nullptr},
        {"alias brk break; brk", 0, nullptr, "", nullptr},
    });
}

// Only texts made of +, -, . and 0, the empty text and null count as zero, so a leading space, an
// x or an exponent as in 0e0 makes a text nonzero.
TEST_F(Flow, ZeroText) {
    for (const char* t : {"", "0", "+0.-", "0.0", "-", "..."}) EXPECT_TRUE(oxlinIsZeroText(t)) << t;
    for (const char* t : {"1", "abc", " 0", "0x", "0e0"}) EXPECT_FALSE(oxlinIsZeroText(t)) << t;
    EXPECT_TRUE(oxlinIsZeroText(nullptr));
}

// With the flag at 0 conditions are evaluated as expressions: line breaks inside count as space,
// an empty expression is false, command substitution works, and a malformed one such as "5 *"
// gives code 1 from if, ?, while and do alike.
TEST_F(Flow, ExpressionMode) {
    _opt_expression_off = 0;
    // x is set here because run_table resets only i, n and errorMsg.
    oxlinSetVar(&in, "x", "0", -1);
    run_table({
        {"if {$i < 3} {1} else {2}", 0, "1", "", nullptr},
        {"if {\r\n  $i > 3 \n} {1} else {2}", 0, "2", "", nullptr},
        {"if {$x} {1} else {2}", 0, "2", "", nullptr},
        {"if {} {1} else {2}", 0, "2", "", nullptr},
        {"if {[code 0 7] == 7} {1} else {2}", 0, "1", "", nullptr},
        {"if 0 {1} elseif {1 == 1} {2}", 0, "2", "", nullptr},
        {"if 0 {1} elseif 1 {2}", 0, "2", "", nullptr},
        {"if {5 *} {1}", 1, nullptr, nullptr, nullptr},
        {"? {1 < 2} {1} {2}", 0, "1", "", nullptr},
        {"? {5 *} {1} {2}", 1, nullptr, nullptr, nullptr},
        {"while {$i < 3} {inc i}; set r $i", 0, "3", "", nullptr},
        {"while {$n} {inc i}; set r $i", 0, "0", "", nullptr},
        // A failing condition ends while with its code.
        {"while {5 *} {inc n}", 1, nullptr, nullptr, nullptr},
        {"for {set i 0} {$i < 3} {inc i} {note $i}", 0, nullptr, "note 0\nnote 1\nnote 2\n", nullptr},
        {"for {} {$i == 0} {} {inc i}; set r $i", 0, "1", "", nullptr},
        {"do {inc i} until {$i == 3}; set r $i", 0, "3", "", nullptr},
        {"do {inc i} {$i < 3}; set r $i", 0, "3", "", nullptr},
        {"do {inc i} {5 *}", 1, "0", nullptr, nullptr},
        {"switch -eval 3 {1+2 {10}}", 0, "10", "", nullptr},
    });
}

}  // namespace
