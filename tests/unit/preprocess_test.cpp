/*
 * Runs the script preprocessor oxlinPreprocess on small source texts and compares three things:
 * the text it leaves, its return code and what it prints to standard output. The Preprocess
 * fixture copies each source to the heap, because the preprocessor gets the address of the
 * caller's pointer and may leave a different one there. The fixture then captures output around
 * the call. Tables cover comments, blank lines, escapes, macros, built-in words, conditionals,
 * expression rewriting and radix literals, and a failure table maps each negative code to its
 * messages. Tests that change global options such as _opt_escape, _explain or _opt_autoexec set
 * them back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/options.h"
#include "interp/text/preprocess.h"
#include "platform/account.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// One preprocessor run: its answer, the text it left and what it printed.
struct Outcome {
    int code;             // what oxlinPreprocess answered
    std::string text;     // the caller's text afterwards
    std::string printed;  // standard output of the run
};

struct Preprocess : InterpTest {
    Outcome run(const std::string& source, int evaluate = 1) {
        // The preprocessor may leave another pointer or null in text, so the result is read and
        // freed through the variable after the call rather than through the first copy.
        char* text = strdup(source.c_str());
        Outcome o{};
        o.printed = capture_stdout([&] { o.code = oxlinPreprocess(&text, evaluate); });
        o.text = text ? text : "";
        free(text);
        return o;
    }
    // The processed text of a run expected to succeed (or leave nothing).
    std::string text(const std::string& source) {
        Outcome o = run(source);
        // A successful run answers the length of the text it left, so a run that leaves nothing
        // answers 0.
        EXPECT_EQ(o.code, (int)o.text.size()) << source << "\nprinted: " << o.printed;
        return o.text;
    }
};

// Texts and what the preprocessor makes of them.
struct TextCase {
    const char* source;
    const char* processed;
};

TEST_F(Preprocess, CommentsBlanksAndLineEnds) {
    const TextCase cases[] = {
        {"set x 1 # note\nputs $x", "set x 1\r\nputs $x"},
        {"set x 1 # note\r\nputs $x", "set x 1\r\nputs $x"},
        {"# heading\nputs a", "puts a"},
        {"\t# indented comment\r\nputs a", "puts a"},
        {"puts a#b\nputs c", "puts a\r\nputs c"},
        {"puts \"a#b\"", "puts \"a#b\""},
        {"puts a ##b", "puts a"},
        {"puts a #unknown directive\nputs b", "puts a\r\nputs b"},
        {"set x 1   \nset y 2\t\t\r\nz", "set x 1\nset y 2\r\nz"},
        {"set x    1", "set x    1"},
        {"puts \"a   \"\n", "puts \"a   \""},
        {"a\n\n\nb", "a\nb"},
        {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
        {"puts \"a\n\nb\"", "puts \"a\n\nb\""},
        {"proc p {} {\n\n  puts a\n}", "proc p {} {\n\n  puts a\n}"},
        {"a /* one\ntwo */b", "a b"},
        {"{a /* in braces */ b}", "{a  b}"},
        {"puts \"/* kept */\"", "puts \"/* kept */\""},
        {"a /* never closed\nb", "a"},
        {"puts a \\\n\n  b", "puts a   b"},
        {"  \r\n  puts a\r\n\r\n", "puts a"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text(c.source), c.processed) << c.source;
}

TEST_F(Preprocess, Escapes) {
    // Outside quotes, \xHH, octal and \n or \r escapes become their characters and \0 becomes '?'.
    // Inside quotes \x00 and \x22 stay as written. Unknown escapes such as \q and \9, and a short
    // \x4, pass through unchanged.
    const TextCase cases[] = {
        {"puts \\x41", "puts A"},
        {"puts {\\x41\\t}", "puts {A\t}"},
        {"puts \"\\x00\"", "puts \"\\x00\""},
        {"puts \"\\x22\"", "puts \"\\x22\""},
        {"puts \\q", "puts \\q"},
        {"puts \\101", "puts A"},
        {"puts \\0", "puts ?"},
        {"puts \\9", "puts \\9"},
        {"puts \"a\\\"b\"", "puts \"a\\\"b\""},
        {"puts \\\\n", "puts \\\\n"},
        {"puts a\\nb\\rc", "puts a\nb\rc"},
        {"puts \\x4", "puts \\x4"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text(c.source), c.processed) << c.source;

    // With _opt_escape off, escapes of every kind pass through untouched; the flag goes back on so
    // later tests see it set.
    _opt_escape = 0;
    EXPECT_EQ(text("puts {\\x41\\t} \\\" x"), "puts {\\x41\\t} \\\" x");
    _opt_escape = 1;

    Outcome o = run("puts a\nputs \\xZZ b\nputs c");
    EXPECT_EQ(o.code, -3);
    EXPECT_EQ(o.text, "puts a\nputs");  // the first pass ends; what it made replaces the text
    EXPECT_EQ(o.printed, "Error: Invalid Hex or Octal escape sequence near line 2\r\n");
}

TEST_F(Preprocess, Macros) {
    // Replacement depends on the neighbouring characters rather than whole words: setX becomes
    // set5, while X before ';', at the very end of the text or inside quotes stays. A define
    // without a value gives 1, a later define wins, and X keeps 7 even after Y is undefined.
    const TextCase cases[] = {
        {"#define X 5\nset y $X\n", "set y $5"},
        {"#define X 5\nset y $X", "set y $X"},  // a word at the very end is no macro
        {"#define X 5\nsetX 1", "set5 1"},
        {"#define X 5\nputs \"X\"", "puts \"X\""},
        {"#define X 5\nputs X;", "puts X;"},
        {"#define X 5\nputs [X]", "puts [5]"},
        {"#define X 5\n#undef X\nputs X", "puts X"},
        {"#define X\nputs X\n", "puts 1"},
        {"#define X Y\n#define Y 7\nputs X\n", "puts 7"},
        {"#define Y 7\n#define X Y\n#undef Y\nputs X\n", "puts 7"},
        {"#define X 1\n#define X 2\nputs X\n", "puts 2"},
        {"#define Q \"a b\"\nputs Q\n", "puts a b"},
        {"#define Q \"a#b\"\nputs Q\n", "puts a"},  // the value is \"a; expanding drops the quote
        {"#define Q a b # comment\nputs Q\n", "puts a b"},
        {"#define Q a\\#b\nputs Q\n", "puts a\\#b"},
        {"#define L #__LINE__\nputs L\n", "puts 1"},
        {"#define E \"\"\nputs [E]", "puts [E]"},
        {"#define H #__HOST__\nputs H", "puts H"},
        {"#define S \"a \\\"b\\\" c\"\nputs S\n", "puts a \"b\" c"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text(c.source), c.processed) << c.source;

    // Defining NDEBUG sets _ndebug and undefining it clears it. The undef is written in lower
    // case, so this name matches without regard to case.
    _ndebug = 0;
    text("#define NDEBUG\n");
    EXPECT_EQ(_ndebug, 1);
    text("#undef ndebug\n");
    EXPECT_EQ(_ndebug, 0);
    // Definitions do not outlive their run.
    text("#define X 5\n");
    EXPECT_EQ(text("puts X"), "puts X");
}

TEST_F(Preprocess, BuiltInWords) {
    // The fake account supplies the user name for #__USER__; account_test_end removes it again
    // before the test ends.
    AccountFake fake;
    fake.user = "ann";
    account_test_begin(fake);
    // With no script path #__FILE__ gives <unknown>, and #__HOST__ also gives <unknown> in this
    // setup.
    _script_path[0] = 0;
    EXPECT_EQ(text("a\nset l #__LINE__ rest\nputs $l"), "a\nset l 2\r\nputs $l");
    EXPECT_EQ(text("puts #__FILE__ #__HOST__ #__USER__"), "puts <unknown> <unknown> ann");
    std::string date = text("puts #__DATE__ #__TIME__");
    // Only the length is checked, since the date and time differ on every run.
    EXPECT_EQ(date.size(), strlen("puts 20240131 12:00:00")) << date;
    strcpy(_script_path, "/tmp/a[b].oxl");
    // Square brackets in the inserted file name are escaped with backslashes.
    EXPECT_EQ(text("puts #__FILE__"), "puts /tmp/a\\[b\\].oxl");
    _script_path[0] = 0;
    account_test_end();
}

TEST_F(Preprocess, Conditionals) {
    // #ifdef and #ifndef test macro definitions, while #if evaluates its word in an interpreter,
    // bracketed, braced or as a macro value. An empty "" counts as true here, and a variable set
    // by #exec can be read by a later #if.
    const TextCase cases[] = {
        {"#define A\n#ifdef A\nyes\n#else\nno\n#endif\nend", "yes\nend"},
        {"#ifdef A\nyes\n#else\nno\n#endif\nend", "no\nend"},
        {"#ifndef A\nyes\n#endif\nend", "yes\nend"},
        {"#if [== 1 2]\nno\n#else\nyes\n#endif", "yes"},
        {"#if {== 1 1}\nyes\n#endif", "yes"},
        {"#if \"\"\nyes\n#endif", "yes"},
        {"#exec set v 7\n#if {$v}\nseven\n#endif", "seven"},
        {"#define N 0\n#if N\nno\n#endif\nend", "end"},
        {"#if 1 # comment\nyes\n#endif", "yes"},
        {"#if 0 /* c */\nno\n#endif", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text(c.source), c.processed) << c.source;
    // With evaluate off nothing runs and nothing is skipped.
    Outcome o = run("#if 0\nkept\n#endif", 0);
    EXPECT_EQ(o.text, "kept");
    // A private interpreter: the caller's variables and autoexec are untouched.
    _opt_autoexec = 1;
    EXPECT_EQ(text("#exec set here 1\nputs a"), "puts a");
    EXPECT_EQ(var("here"), "<none>");
    EXPECT_EQ(_opt_autoexec, 1);
    EXPECT_EQ(_pglobal_interp, &in);
    _opt_autoexec = 0;
}

TEST_F(Preprocess, EchoDeflistAndExit) {
    // #echo prints its argument with escapes turned into characters and a \r\n ending, and a bare
    // #echo prints an empty line. Neither leaves any text behind.
    Outcome o = run("#echo \"hello\\tworld\" # comment\n#echo\r\nputs a");
    EXPECT_EQ(o.printed, "hello\tworld\r\n\r\n");
    EXPECT_EQ(o.text, "puts a");
    // Macros and __LINE__ are expanded inside #echo, and a run that leaves no text answers 0.
    o = run("#define X 5\n#echo X and __LINE__\n");
    EXPECT_EQ(o.printed, "5 and 2\r\n");
    EXPECT_EQ(o.code, 0);
    // #deflist lists __LINE__ first and then each macro in definition order, padded to a column.
    // Values are shown as stored, so Q shows its truncated value.
    o = run("#define X 5\n#define Q \"a#b\"\n#deflist\n");
    EXPECT_EQ(o.printed,
              "MPP deflist:\r\n------------\r\n__LINE__       \t0\r\nX              \t5\r\nQ              \t\"a\r\n\n");
    // #exit on the last line still counts as success. With lines after it the run answers -12 and
    // the text stops before the #exit line.
    EXPECT_EQ(text("puts a\n#exit"), "puts a");
    o = run("puts a\n#exit\nputs b");
    EXPECT_EQ(o.code, -12);
    EXPECT_EQ(o.printed, "");
    EXPECT_EQ(o.text, "puts a");
}

// The failure table: each code with one small text and its messages.
struct FailureCase {
    const char* source;
    int code;
    const char* printed;
};

TEST_F(Preprocess, Failures) {
    // 1001 opening braces give the unhandled-error code -9 rather than the brace-count code -5.
    std::string deep(1001, '{');
    // The codes: -1 for an unmatched or nested #if, -2 for a stray #endif, -4 for odd double
    // quotes, -5 for brace imbalance, -6 for bracket imbalance, -7 for an open parenthesis, -8 for
    // quote or expression trouble, -13 for a bad run of + or -, and -9 for an unhandled error.
    const FailureCase cases[] = {
        {"#define A\n#define B\n#ifdef A\n#ifdef B\n#endif\n#endif\n", -1,
         "Preprocessor error near line 5\r\n"
         "Error: #if(def) without matching #endif, or nested #if(def) near line: 5\r\n"
         "       Did you intend a macro '#if' or the comment '# if' ?\r\n"},
        {"#ifdef A\nputs a\n", -1,
         "Error: #if(def) without matching #endif, or nested #if(def) near line: 1\r\n"
         "       Did you intend a macro '#if' or the comment '# if' ?\r\n"},
        {"puts a\n#endif\n", -2,
         "Preprocessor error near line 2\r\nError: Unexpected #endif near line: 2\r\n"},
        {"puts \"abc", -4, "Error: Mismatched double quotes (1)\r\n"},
        {"proc p {} {\nputs a\n", -5,
         "Error: 1 too many { braces\r\nError: Open brace started at line 1, last closing brace at 1\r\n"},
        {"puts a}\nputs b", -5,
         "Error: 1 too many } braces\r\nError: Open brace started at line 0, last closing brace at 1\r\n"},
        {"puts [a\nputs b", -6, "Error: 1 too many '[' brackets. Missing ']' bracket(s) near line 1\r\n"},
        {"puts a]\n", -6, "Error: 1 too many ']' brackets. Missing '[' bracket(s) near line 1\r\n"},
        {"puts (a", -7, "Error: 1 too many ( brackets\r\n"},
        {"#define Q \"abc\nputs x\nputs y", -8,
         "Error: Quote mismatch near line 2 (Count:1)\r\n"
         "       Check \\\\path escapes, \\\" combinations and mismatched \"quotes\r\n"
         "Preprocessor error near line 2\r\n"},
        {"puts a\nputs [expr 1 + 2", -8,
         "Preprocessor: Bad expression at line 2, near 'expr 1 + 2' \r\n"
         "Preprocessor error near line 2\r\n"},
        {"puts [expr 1 +++ 2]", -13, "Preprocessor: Improper combination of + or - in '1 +++ 2' \r\n"},
        {deep.c_str(), -9, "Preprocessor error near line 1\r\nUnhandled error near line 1\r\n"},
        {"#if /* open\nputs a\n#endif", -1,
         "Error: Mismatched /* ... */ comment\r\nPreprocessor error near line 1\r\n"
         "Error: #if(def) without matching #endif, or nested #if(def) near line: 1\r\n"
         "       Did you intend a macro '#if' or the comment '# if' ?\r\n"},
        {"#echo a /* open\nputs a", -9,
         "Error: Mismatched /* ... */ comment\r\nPreprocessor error near line 1\r\nUnhandled error near line 1\r\n"},
    };
    for (const FailureCase& c : cases) {
        Outcome o = run(c.source);
        EXPECT_EQ(o.code, c.code) << c.source;
        EXPECT_EQ(o.printed, c.printed) << c.source;
    }
    // A null pointer-to-pointer and a pointer to null both answer -10, while empty text or a text
    // holding only a comment answers 0.
    EXPECT_EQ(oxlinPreprocess(nullptr, 1), -10);
    char* none = nullptr;
    EXPECT_EQ(oxlinPreprocess(&none, 1), -10);
    EXPECT_EQ(run("").code, 0);
    EXPECT_EQ(run("# nothing but a comment\n").code, 0);
}

TEST_F(Preprocess, FailedRunsLeaveTheText) {
    // After each of these failures the caller's text is exactly as given, unlike the escape
    // failure, which leaves the first pass's output.
    const char* sources[] = {"#define Q \"abc\nputs x\nputs y", "puts [expr 1 + 2", "puts [expr 1 +++ 2] # c",
                             "puts [calc 1 + ]"};
    for (const char* s : sources) EXPECT_EQ(run(s).text, s) << s;
}

TEST_F(Preprocess, IfFailure) {
    // An #if naming an unknown command fails with -1, and afterwards the global interpreter is
    // still the fixture's own.
    Outcome o = run("#if nosuch_command\nputs a\n#endif");
    EXPECT_EQ(o.code, -1);
    EXPECT_NE(o.printed.find("Error: Error in #if or #exec macro expression 'nosuch_command'\r\n"), std::string::npos)
        << o.printed;
    EXPECT_EQ(_pglobal_interp, &in);
}

TEST_F(Preprocess, Expressions) {
    // calc folds constants to a value and rewrites expressions with variables into prefix form,
    // and a trailing -explain is dropped. expr gets parentheses by precedence, loses the braces
    // around a plain expression and turns a leading minus into 0-. Escaped brackets and expr
    // inside braced bodies stay as written.
    const TextCase cases[] = {
        {"puts [calc 1 + 2]", "puts [3]"},
        {"puts [calc $a + 1]", "puts [+ $a 1]"},
        {"puts [calc]", "puts [calc]"},
        {"puts [calc ]", "puts [expr {}]"},
        {"puts [calc {}]", "puts [expr {}]"},
        {"puts [calc 1 + 2 * 3]", "puts [7]"},
        {"puts [calc $x * 2 + 1]", "puts [+ [* $x 2] 1]"},
        {"puts [calc $a ? 1 : 2]", "puts [? $a 1 2]"},
        {"puts [calc $::a + 1]", "puts [+ $::a 1]"},
        {"puts [calc sqrt(2) * $x]", "puts [* [funct sqrt 2] $x]"},
        {"puts [calc 1 + 2 -explain]", "puts [3]"},
        {"puts [expr {$lever_y + 1}]", "puts [expr $lever_y + 1]"},
        {"puts [expr 1+2*3]", "puts [expr 1+(2*3)]"},
        {"puts [expr 1 && 0 || 1]", "puts [expr ((1 )&&( 0 ))||( 1)]"},
        {"puts [expr [string replace $code - +]]", "puts [expr [string replace $code - +]]"},
        {"puts [expr {}]", "puts [expr {}]"},
        {"if {1} {expr 2*3+1}", "if {1} {expr 2*3+1}"},
        {"puts \"[expr -5+2]\"", "puts \"[expr 0-5+2]\""},
        {"puts \\[expr 1+2*3]", "puts \\[expr 1+2*3]"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(text(c.source), c.processed) << c.source;
    // With _explain off, calc keeps the prefix form instead of folding; the flag is restored
    // afterwards.
    _explain = 0;
    EXPECT_EQ(text("puts [calc 1 + 2]"), "puts [+ 1 2]");
    _explain = 1;
}

TEST_F(Preprocess, RadixLiterals) {
    // 0x and &H, 0b and &b, and 0o prefixes become decimal. The value stops at the first
    // non-digit, so 0x1F.5 gives 31. 0o9 becomes 0, the prefixes 0h and &x stay, and quoted
    // literals stay unless the quote is escaped. The largest 64-bit value converts in full.
    const TextCase cases[] = {
        {"puts 0x10 &H10 0b1010 &b11 0o17", "puts 16 16 10 3 15"},
        {"puts 0x1F.5 0xZZ 0h12 0o9 &x1", "puts 31 0xZZ 0h12 0 &x1"},
        {"puts \"0x10\" 0x10", "puts \"0x10\" 16"},
        {"puts \\\"0x10 \\\\\"0x10\"", "puts \\\"16 \\\\\"0x10\""},
        {"[chr 0xff]", "[chr 255]"},
        {"puts a0x10", "puts a16"},
        {"puts 0xFFFFFFFFFFFFFFFF", "puts 18446744073709551615"},
    };
    for (const TextCase& c : cases) {
        char* t = strdup(c.source);
        // The function answers 1 for a text and 0 for a null pointer.
        EXPECT_EQ(oxlinConvertRadixLiterals(&t), 1);
        EXPECT_STREQ(t, c.processed) << c.source;
        free(t);
    }
    char* none = nullptr;
    EXPECT_EQ(oxlinConvertRadixLiterals(&none), 0);
}

TEST_F(Preprocess, ExpandLine) {
    // The stale starting value shows that each run resets _expand_line. It records the line of {*}
    // counting from 0, so 1 for the second line and 0 for the first.
    _expand_line = 7;
    text("set x 1\nputs {*}$l");
    EXPECT_EQ(_expand_line, 1);
    text("{*}$l");
    EXPECT_EQ(_expand_line, 0);
}

TEST_F(Preprocess, ResultsOfARun) {
    char* t = strdup("a\n{[(\n}])\n#ifdef X\n#endif\n\"q\"");
    MppResults r;
    ASSERT_NE(MPP(&t, &r, 1), nullptr);
    EXPECT_EQ(r.brace_balance, 0);
    EXPECT_EQ(r.quote_count, 2);
    EXPECT_EQ(r.if_count, 0);
    EXPECT_EQ(r.last_close_brace_line, 3);
    EXPECT_EQ(r.last_open_bracket_line, 2);
    EXPECT_EQ(r.last_directive_line, 5);
    EXPECT_EQ(r.line_count, 5);
    EXPECT_EQ(r.error_line, 0);
    free(t);
}

// The private interpreter gets the words a test names: here all but puts.
OxlinInterp* g_seen = nullptr;
// Installs the core commands and then drops puts. It also records which interpreter it was called
// with, so the test can show it was not the fixture's.
int register_without_puts(OxlinInterp* interp, int leave_out_exit) {
    g_seen = interp;
    int failed = oxlinRegisterCoreCommands(interp, leave_out_exit);
    oxlinUnregisterCommand(interp, "puts");
    return failed;
}

TEST_F(Preprocess, PrivateInterpreterWordsCanBeNarrowed) {
    // The hook is cleared right after the run, so the second run gets puts back and its #exec
    // prints hi.
    _mpp_register_words = register_without_puts;
    Outcome o = run("#exec puts hi\nputs a");
    _mpp_register_words = nullptr;
    EXPECT_NE(g_seen, nullptr);
    EXPECT_NE(g_seen, &in);
    EXPECT_EQ(o.code, -9);  // the #exec failed: puts is missing there
    o = run("#exec puts hi\nputs a");
    EXPECT_EQ(o.code, (int)strlen("puts a"));
    EXPECT_EQ(o.printed, "hi\r\n");
}

}  // namespace
