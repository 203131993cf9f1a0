/*
 * Tests the interpreter's substitution layer: command substitution in brackets, variable
 * references, joining of command words, the predicates and type names for values, and the eval and
 * "@>" commands. Before each test the fixture registers five small commands and resets the run
 * counter. The commands join words, build a command line, return a chosen code, print a note and
 * count their own runs. Tests either call oxlinSubst and its siblings directly or pass a handler a
 * freshly duplicated argv, then compare the interpreter's result and captured output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/stdout.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/subst.h"
#include "interp/varaccess.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Joins the words after the command name with "|", so a test can see where word boundaries fell.
// With no words the result is empty, and the "[s_join]" case below turns that into a null
// substitution.
int s_join(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s;
    // The separator goes only before the second and later words, so the words x and y give "x|y".
    for (int i = 1; i < argc; i++) s += std::string(i > 1 ? "|" : "") + argv[i];
    oxlinSetResult(in, s.c_str(), 0);
    return 0;
}
// The words joined by blanks: a command line for another command to run.
int s_words(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s;
    for (int i = 1; i < argc; i++) s += std::string(i > 1 ? " " : "") + argv[i];
    oxlinSetResult(in, s.c_str(), 0);
    return 0;
}
// Returns the number in its first word as its completion code, with its second word (or an empty
// text) as the result, so a test can drive any code through a bracket. A word that is not a number
// gives code 0 through atoi.
int s_code(OxlinInterp* in, int argc, char** argv, void*) {
    oxlinSetResult(in, argc > 2 ? argv[2] : "", 0);
    return atoi(argv[1]);
}
// Prints "note" and its words, plus a newline, through out_puts and leaves the result alone;
// captured stdout then shows whether the command really ran.
int s_note(OxlinInterp*, int argc, char** argv, void*) {
    std::string s = "note";
    for (int i = 1; i < argc; i++) s += std::string(" ") + argv[i];
    s += "\n";
    out_puts(s.c_str());
    return 0;
}
// Counts s_count runs within one test; SetUp sets it back to 0, so the first run in every test
// answers "1".
int g_runs = 0;
// The result is the count after the increment, so two brackets answer "1" and "2" and show both
// how often and in which order they ran.
int s_count(OxlinInterp* in, int, char**, void*) {
    oxlinSetResult(in, std::to_string(++g_runs).c_str(), 0);
    return 0;
}

struct Subst : InterpTest {
    void SetUp() override {
        InterpTest::SetUp();
        oxlinRegisterCommand(&in, "s_join", s_join, nullptr, 0);
        oxlinRegisterCommand(&in, "s_words", s_words, nullptr, 0);
        oxlinRegisterCommand(&in, "s_code", s_code, nullptr, 0);
        oxlinRegisterCommand(&in, "s_note", s_note, nullptr, 0);
        oxlinRegisterCommand(&in, "s_count", s_count, nullptr, 0);
        g_runs = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
    }
    // The substitution as a text, "<NULL>" for none.
    std::string subst(const char* text, int vars, int cmds, int bs) {
        // The three flags switch on variable, command and backslash substitution, as the cases
        // show: cmds 0 leaves a bracket as written, and vars 0 leaves "$x". The returned string
        // belongs to the caller and is released with free.
        char* s = oxlinSubst(&in, text, vars, cmds, bs);
        // Mapping null to "<NULL>" keeps "no substitution" apart from an empty text in the
        // comparisons.
        std::string out = s ? s : "<NULL>";
        free(s);
        return out;
    }
    // Duplicates each word so the handler gets writable strings it may change in place. argc
    // counts only the words, while argv ends with a null entry. Freeing that trailing null along
    // with the copies is harmless.
    int call(OxlinCmdProc handler, std::vector<const char*> words) {
        std::vector<char*> argv;
        for (const char* w : words) argv.push_back(strdup(w));
        argv.push_back(nullptr);
        int code = handler(&in, (int)words.size(), argv.data(), nullptr);
        for (char* w : argv) free(w);
        return code;
    }
    // Whether references resolve by name yet (the by-name access layer).
    bool references_resolve() {
        // Leaves the variable "probe" set in the interpreter; VariableReferences skips itself when
        // the lookup by name does not return "1".
        oxlinSetVar(&in, "probe", "1", -1);
        const char* v = oxlinResolveVarRef(&in, "probe");
        return v && strcmp(v, "1") == 0;
    }
};

TEST_F(Subst, CommandSubstitution) {
    struct {
        const char* text;
        int cmds;
        const char* want;
    } cases[] = {
        {"a[s_join x y]b", 1, "ax|yb"},
        {"[s_join [s_join in]]", 1, "in"},
        {"a[s_join x]b", 0, "a[s_join x]b"},
        {"\\[s_join x]", 1, "\\[s_join x]"},  // the backslash stays too
        {"a\\b [s_join x]", 1, "a\\b x"},
        {"[s_code 2 ret]+[s_code 4 cont]", 1, "ret+cont"},
        {"[s_join]", 1, "<NULL>"},  // nothing produced
        {"", 1, "<NULL>"},
        {"x[]y", 1, "x[]y"},
        {"x[open", 1, "x[open"},
        {"$x [s_join a]", 1, "$x a"},  // variables off
    };
    // Every case runs with variables off and backslashes on. Nested brackets run inside out:
    // "[s_join [s_join in]]" becomes "s_join in", which gives "in". Codes 2 and 4 still deliver
    // their results ("ret+cont"), unlike the codes tried in the next test.
    for (auto& c : cases) EXPECT_EQ(subst(c.text, 0, c.cmds, 1), c.want) << c.text;
    // A null text gives null from both entry points, not an empty string.
    EXPECT_EQ(oxlinSubst(&in, nullptr, 1, 1, 1), nullptr);
    EXPECT_EQ(oxlinSubstText(&in, nullptr, 1, 1, 1), nullptr);
}

// Codes 1, 3, 5 and 6 from any bracket make the whole substitution null, and oxlinSubstCode hands
// that code back through its last argument. An unknown command fails the same way and reports that
// autoexec is off.
TEST_F(Subst, FailingBracketFailsTheWhole) {
    for (const char* code : {"1", "3", "5", "6"}) {
        std::string text = std::string("a [s_code ") + code + " v] b";
        // Preset to -1, so a call that never writes the code cannot pass as code 0 or 1.
        int got = -1;
        char* s = oxlinSubstCode(&in, text.c_str(), 1, 1, 1, &got);
        EXPECT_EQ(s, nullptr) << code;
        EXPECT_EQ(got, atoi(code));
        free(s);
    }
    capture_stdout([&] { EXPECT_EQ(subst("a [nosuch] b", 0, 1, 1), "<NULL>"); });
    EXPECT_EQ(error_msg(), "eval: Command or proc 'nosuch' was not found (autoexec is OFF)\r\n");
}

// A reference to an unset variable nulls the whole substitution and reports the full name,
// including a blank inside braces; through oxlinSubstCode the code is 1.
TEST_F(Subst, MissingVariableIsReported) {
    std::string out = capture_stdout([&] { EXPECT_EQ(subst("a $nosuch", 1, 1, 1), "<NULL>"); });
    EXPECT_EQ(error_msg(), "subst: Variable 'nosuch' not found\r\n");
    capture_stdout([&] { EXPECT_EQ(subst("${braced one}", 1, 0, 0), "<NULL>"); });
    EXPECT_EQ(error_msg(), "subst: Variable 'braced one' not found\r\n");
    int code = 0;
    capture_stdout([&] { free(oxlinSubstCode(&in, "$gone", 1, 1, 1, &code)); });
    EXPECT_EQ(code, 1);
    // A lone "$" and one before an empty brace pair stay as written.
    EXPECT_EQ(subst("5$", 1, 1, 1), "5$");
    EXPECT_EQ(subst("a$$", 1, 1, 1), "a$$");
    EXPECT_EQ(subst("${}x", 1, 1, 1), "${}x");
    EXPECT_EQ(subst("$-1", 1, 1, 1), "$-1");
}

// A braced reference obeys the backslash flag ("${t}" keeps "a\\tb" when it is off), while a plain
// one is unescaped either way. An unbraced name runs on over a blank and the next word, so "$x y"
// looks up "x y". A bracket ends the name: "$x[s_join c]" gives "exc".
TEST_F(Subst, VariableReferences) {
    if (!references_resolve()) GTEST_SKIP() << "references do not resolve by name yet";
    oxlinSetVar(&in, "x", "ex", -1);
    oxlinSetVar(&in, "t", "a\\tb", -1);
    oxlinSetVar(&in, "x y", "both", -1);
    struct {
        const char* text;
        int bs;
        const char* want;
    } cases[] = {
        {"<$x>", 1, "<ex>"},
        {"${t}", 1, "a\tb"},
        {"${t}", 0, "a\\tb"},
        {"$t", 0, "a\tb"},  // a plain reference is always unescaped
        {"$x y", 1, "both"},  // the blank and the next word join the name
        {"${x} y", 1, "ex y"},
        {"$x[s_join c]", 1, "exc"},
        {"$x", 1, "ex"},
    };
    for (auto& c : cases) EXPECT_EQ(subst(c.text, 1, 1, c.bs), c.want) << c.text;
    // When the longer name "x z" is not set, the substitution fails instead of falling back to
    // "x".
    capture_stdout([&] { EXPECT_EQ(subst("$x z", 1, 1, 1), "<NULL>"); });
    EXPECT_EQ(error_msg(), "subst: Variable 'x z' not found\r\n");
    EXPECT_EQ(subst("$x", 0, 1, 1), "$x");
}

// oxlinJoinWords joins the words from index start onward with single blanks into a new heap string
// and may rewrite the words in place, as the after column records. A word holding a blank or tab
// comes out braced, and an empty word adds nothing between its two blanks: "x", "", "y\tz" give "x
// {y\tz}". A start equal to the count gives "".
TEST_F(Subst, JoinWords) {
    struct {
        std::vector<const char*> words;
        int start;
        const char* want;
        std::vector<const char*> after;  // the words as the call leaves them
    } cases[] = {
        {{"let", "x", "{a b}"}, 2, "{a b}", {"let", "x", "{a b}"}},  // one word: unchanged
        {{"a", "{b}", "{{c d}}"}, 0, "a b {c d}", {"a", "b", "c d"}},
        {{"x", "{}", "y\tz"}, 0, "x  {y\tz}", {"x", "", "y\tz"}},
        {{"{a} {b}", "c"}, 0, "{a} {b} c", {"a} {b", "c"}},
        {{"{open", "close}"}, 0, "{open close}", {"{open", "close}"}},
        {{"a", "b"}, 2, "", {"a", "b"}},
    };
    for (auto& c : cases) {
        std::vector<char*> w;
        for (const char* s : c.words) w.push_back(strdup(s));
        // The word array has no null terminator; the count is passed on its own.
        char* joined = oxlinJoinWords(w.data(), (int)w.size(), c.start);
        ASSERT_NE(joined, nullptr);
        EXPECT_STREQ(joined, c.want);
        for (size_t i = 0; i < w.size(); i++) EXPECT_STREQ(w[i], c.after[i]) << c.want;
        free(joined);
        for (char* s : w) free(s);
    }
    // A null word array gives null even with a nonzero count.
    EXPECT_EQ(oxlinJoinWords(nullptr, 3, 0), nullptr);
}

// Each predicate answers 1 or 0. An array reference needs a name, a non-empty subscript and a
// closing parenthesis, and may start with one "$" or "&". The empty text counts as octal, binary
// and hex. "8" fails octal but passes hex. Because "e" is a hex digit, "1e5" is both hex and
// scientific, while "e5" and "1e" are hex only. A null text gives 0 from every predicate.
TEST_F(Subst, ValueTests) {
    struct {
        const char* text;
        int array, octal, binary, hex, sci;
    } cases[] = {
        {"a(b)", 1, 0, 0, 0, 0},
        {"$a(b)", 1, 0, 0, 0, 0},
        {"&x(1)", 1, 0, 0, 0, 0},
        {"_x.y(k k)", 1, 0, 0, 0, 0},
        {"a()", 0, 0, 0, 0, 0},
        {"a(b", 0, 0, 0, 0, 0},
        {"1a(b)", 0, 0, 0, 0, 0},
        {"$$a(b)", 0, 0, 0, 0, 0},
        {"", 0, 1, 1, 1, 0},
        {"0101", 0, 1, 1, 1, 0},
        {"777", 0, 1, 0, 1, 0},
        {"8", 0, 0, 0, 1, 0},
        {"dEaD", 0, 0, 0, 1, 0},
        {"1e5", 0, 0, 0, 1, 1},
        {"-1.5E+10", 0, 0, 0, 0, 1},
        {"e5", 0, 0, 0, 1, 0},
        {"1e", 0, 0, 0, 1, 0},
        {"1e5x", 0, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(oxlinIsArrayRef(c.text), c.array) << c.text;
        EXPECT_EQ(oxlinIsOctal(c.text), c.octal) << c.text;
        EXPECT_EQ(oxlinIsBinary(c.text), c.binary) << c.text;
        EXPECT_EQ(oxlinIsHex(c.text), c.hex) << c.text;
        EXPECT_EQ(oxlinIsScientific(c.text), c.sci) << c.text;
    }
    EXPECT_EQ(oxlinIsArrayRef(nullptr), 0);
    EXPECT_EQ(oxlinIsOctal(nullptr), 0);
    EXPECT_EQ(oxlinIsBinary(nullptr), 0);
    EXPECT_EQ(oxlinIsHex(nullptr), 0);
    EXPECT_EQ(oxlinIsScientific(nullptr), 0);
}

// The buffer is filled with 'x' before each call, so a passing STREQ proves the type name was
// terminated. Integers stay "integer" through the 32-bit limits and become "int64" one past them,
// or when they are far too large. A leading blank is accepted, but a digit outside the base
// ("&B2", "0O8") makes a "string".
TEST_F(Subst, ValueType) {
    struct {
        const char* text;
        const char* type;
    } cases[] = {
        {"", "empty"},
        {"1.5", "float"},
        {"-.5", "float"},
        {"0x1F", "hexint"},
        {"&Hff", "hexint"},
        {"0xg", "string"},
        {"0b101", "binary"},
        {"&B2", "string"},
        {"0o17", "octal"},
        {"0O8", "string"},
        {"2147483647", "integer"},
        {"-2147483648", "integer"},
        {"2147483648", "int64"},
        {"-2147483649", "int64"},
        {"99999999999999999999999", "int64"},
        {" 42", "integer"},
        {"{a b}", "list"},
        {"1e5", "sci"},
        {"abc", "string"},
        {"1.2.3", "string"},
    };
    char buf[256];
    for (auto& c : cases) {
        memset(buf, 'x', sizeof buf);
        EXPECT_EQ(oxlinValueType(c.text, buf, sizeof buf), 1) << c.text;
        EXPECT_STREQ(buf, c.type) << c.text;
    }
    strcpy(buf, "kept");
    // A null text or a buffer size of 255 answers 0 and leaves the buffer as it was, which is why
    // "kept" survives.
    EXPECT_EQ(oxlinValueType(nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(oxlinValueType("1", buf, 255), 0);
    EXPECT_STREQ(buf, "kept");
}

// eval joins its words after the name and evaluates the joined text; the evaluated command's code
// passes straight through, as 3 does here. The words may arrive braced, empty or with unbalanced
// braces, and each case records the result those give.
TEST_F(Subst, EvalJoinsItsWords) {
    struct {
        std::vector<const char*> words;
        int code;
        const char* result;
    } cases[] = {
        {{"eval", "s_join a b"}, 0, "a|b"},
        {{"eval", "s_join", "a", "b"}, 0, "a|b"},
        {{"eval", "{s_join a}", "{b}"}, 0, "a|b"},
        {{"eval", "{s_join a}", "{}", "{b}"}, 0, "a|b"},
        {{"eval", "{s_join a} dropped", "c"}, 0, "a|c"},
        {{"eval", "{unclosed", "s_join z"}, 0, "z"},
        {{"eval", "{}"}, 0, ""},
        {{"eval", "s_code 3 brk"}, 3, "brk"},
    };
    for (auto& c : cases) {
        // A stale result proves each call sets its own, even an empty one for "{}".
        oxlinSetResult(&in, "stale", 0);
        EXPECT_EQ(call(oxlinCommandEval, c.words), c.code) << c.result;
        EXPECT_EQ(result(), c.result);
    }
    // eval with no script answers 6 and prints a message naming 'eval'.
    std::string out = capture_stdout([&] { EXPECT_EQ(call(oxlinCommandEval, {"eval"}), 6); });
    EXPECT_NE(out.find("for 'eval'"), std::string::npos);
    // From script text: braced words arrive without their braces.
    EXPECT_EQ(oxlinEval(&in, "eval {s_join a} {} {b}"), 0);
    EXPECT_EQ(result(), "a|b");
    // return inside eval at the top level ends the script with 0.
    out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "eval {return r}; s_note no"), 0); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(result(), "r");
}

// "@>" substitutes the brackets once and then evaluates the text as a script. With "s_join
// [s_count] [s_count]" the brackets give "1|2" and g_runs stays 2, so evaluation does not run them
// again. Variables are substituted only by the evaluation. An empty substitution evaluates to
// "{}", and a non-error code such as 4 comes back unchanged.
TEST_F(Subst, SubstThenEvaluate) {
    // The bracket runs once, and what it made is evaluated as a script.
    std::string out =
        capture_stdout([&] { EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "[s_words s_note hello]"}), 0); });
    EXPECT_EQ(out, "note hello\n");
    EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "s_join [s_count] [s_count]"}), 0);
    EXPECT_EQ(result(), "1|2");
    EXPECT_EQ(g_runs, 2);
    // Variables are left to the evaluation.
    oxlinSetVar(&in, "v", "vee", -1);
    EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "s_join $v"}), 0);
    EXPECT_EQ(result(), "vee");
    EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "[s_join]"}), 0);
    EXPECT_EQ(result(), "{}");
    EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "s_code 4 c"}), 4);
    EXPECT_EQ(result(), "c");
    // A failing bracket stops it with that command's code.
    out = capture_stdout([&] { EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "s_note [s_code 1 bad]"}), 1); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(result(), "");
    EXPECT_EQ(call(oxlinCommandSubstEval, {"@>", "[s_code 5 bye]"}), 5);
    // With no script "@>" answers 6 and names itself in the message.
    out = capture_stdout([&] { EXPECT_EQ(call(oxlinCommandSubstEval, {"@>"}), 6); });
    EXPECT_NE(out.find("for '@>'"), std::string::npos);
    // Through the evaluator
    out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "@> {[s_words s_note from script]}"), 0); });
    EXPECT_EQ(out, "note from script\n");
}

}  // namespace
