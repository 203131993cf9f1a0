/*
 * Exercises oxlinEval through an Eval fixture that zeroes and initialises a fresh interpreter,
 * registers a few small C commands and switches the global autoexec option off, restoring it on
 * teardown. The join command shows word boundaries with '|', and code returns any result code on
 * demand. The ev command nests an evaluation, note prints to the captured stdout, and cmd_fakeproc
 * pushes a call frame around a stored body. With these, tests observe substitution, how codes
 * travel between levels, unknown-word lookups, tracing to stdout or a log file, and
 * single-stepping driven by scripted keys. Globals such as _opt_verbose, _single_step and
 * _trace_to_file are changed for one check and put back, because later tests share them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/eval/trace.h"
#include "platform/keyboard.h"
#include "platform/thread.h"
#include "tests/unit/capture.h"

namespace {

// Small commands for driving the evaluator.
int cmd_join(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s;
    // Separating the arguments with '|' makes each word boundary visible, so "a b" as one word can
    // be told from two words.
    for (int i = 1; i < argc; i++) s += std::string(i > 1 ? "|" : "") + argv[i];
    oxlinSetResult(in, s.c_str(), 0);
    return 0;
}
int cmd_count(OxlinInterp* in, int argc, char**, void*) {
    oxlinSetResult(in, std::to_string(argc - 1).c_str(), 0);
    return 0;
}
int cmd_set(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(in, argc, argv);
    oxlinSetVar(in, argv[1], argv[2], -1);
    oxlinSetResult(in, argv[2], 0);
    return 0;
}
int cmd_code(OxlinInterp* in, int argc, char** argv, void*) {
    // argv[1] is read as the code to return and must be present. argv[2], when given, becomes the
    // result.
    oxlinSetResult(in, argc > 2 ? argv[2] : "", 0);
    return atoi(argv[1]);
}
// The code of the nested evaluation is returned unchanged, so a 2 or 3 from inside reaches this
// command's caller.
int cmd_eval(OxlinInterp* in, int, char** argv, void*) { return oxlinEval(in, argv[1]); }
int cmd_note(OxlinInterp*, int argc, char** argv, void*) {
    std::string s = "note";
    for (int i = 1; i < argc; i++) s += std::string(" ") + argv[i];
    s += "\n";
    out_puts(s.c_str());
    return 0;
}
// A procedure stand-in: runs its body in a new frame and ends with code 2.
int cmd_fakeproc(OxlinInterp* in, int, char**, void* body) {
    // The new frame is one level deeper and links back to the current frame. oxlinDropCallFrame
    // restores the caller's frame before the body's code is returned.
    OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
    f->level = in->callframe->level + 1;
    f->caller = in->callframe;
    in->callframe = f;
    int code = oxlinEval(in, ((OxlinProc*)body)->body);
    oxlinDropCallFrame(in);
    return code;
}
int cmd_unknown(OxlinInterp* in, int argc, char** argv, void* p) { return cmd_join(in, argc, argv, p); }

OxlinProc* fake(const char* body) {
    OxlinProc* p = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    p->body = strdup(body);
    return p;
}

struct Eval : testing::Test {
    OxlinInterp in;
    void SetUp() override {
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCommand(&in, "join", cmd_join, nullptr, 0);
        oxlinRegisterCommand(&in, "count", cmd_count, nullptr, 0);
        oxlinRegisterCommand(&in, "set", cmd_set, nullptr, 0);
        oxlinRegisterCommand(&in, "code", cmd_code, nullptr, 0);
        oxlinRegisterCommand(&in, "ev", cmd_eval, nullptr, 0);
        oxlinRegisterCommand(&in, "note", cmd_note, nullptr, 0);
        // With autoexec off, an unknown word is reported with "(autoexec is OFF)". TearDown sets
        // the option back to 1 because it is global.
        _opt_autoexec = 0;
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
    }
    std::string result() { return in.result ? in.result : ""; }
    std::string run(const char* text, int expect = 0) {
        EXPECT_EQ(oxlinEval(&in, text), expect) << text;
        return result();
    }
};

TEST_F(Eval, SubstitutionTable) {
    oxlinSetVar(&in, "x", "ab", -1);
    oxlinSetVar(&in, "sp", "a b", -1);
    oxlinSetVar(&in, "e", "", -1);
    struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"join a b c", "a|b|c"},
        {"join $x", "ab"},
        {"join $x-c [join q]z", "ab-c|qz"},
        {"join {a b} \"c d\"", "a b|c d"},
        {"join \"<$x>\"", "<ab>"},
        {"join {$x}", "$x"},
        {"join [join [join in]]", "in"},
        {"join [5] [5abc]", "5|5abc"},
        {"join $e|", "|"},
        {"join {*}{a b c}", "a|b|c"},
        {"join {*}abc", "abc"},
        {"join {*}\"a b\"", "a b"},
        {"count {*}{}", "0"},
        {"count {*}$sp", "2"},
        {"join a\\ b", "a\\ b"},
        {"join $", "$"},
        {"join a; join b", "b"},
        {"# comment\njoin c", "c"},
        {"join a #b", "a|#b"},
        {"join ::x $::x", "::x|ab"},
        {"42", "42"},
        {"-1.5 ignored words", "-1.5"},
        {"{1}", "1"},
    };
    // The cases pin several rules. "{*}" splits its word into separate arguments, and a
    // backslash-space stays inside the word. '#' starts a comment only as a command's first word.
    // A numeric first word becomes the result, and the rest of the command is ignored.
    for (auto& c : cases) EXPECT_EQ(run(c.text), c.want) << c.text;
}

TEST_F(Eval, NumericWordsAndLookups) {
    // At top level "1e5" and "12abc" are not taken as numeric first words, so they are looked up
    // as commands and fail with code 1.
    std::string out = capture_stdout([&] { run("1e5", 1); });
    EXPECT_EQ(out, "eval: Command or proc '1e5' was not found (autoexec is OFF) \r\n");
    out = capture_stdout([&] { run("12abc", 1); });
    EXPECT_NE(out.find("'12abc' was not found"), std::string::npos);
}

TEST_F(Eval, EmptyTextLeavesResult) {
    oxlinSetResult(&in, "kept", 0);
    EXPECT_EQ(oxlinEval(&in, ""), 0);
    EXPECT_EQ(result(), "kept");
    // Null text returns 0. Whitespace-only text clears the result to "", unlike "", which leaves
    // it alone.
    EXPECT_EQ(oxlinEval(&in, nullptr), 0);
    EXPECT_EQ(oxlinEval(&in, "  \n"), 0);
    EXPECT_EQ(result(), "");
}

TEST_F(Eval, MissingVariableReports) {
    std::string out = capture_stdout([&] { run("join a $nope b", 1); });
    // A failed substitution empties the result as well as returning 1.
    EXPECT_EQ(result(), "");
    EXPECT_NE(out.find("eval: No variable 'nope' at level 0 near term:"), std::string::npos);
    EXPECT_NE(out.find("join a"), std::string::npos);
    // With _opt_verbose off the same failure prints nothing, and the option is restored right
    // after.
    _opt_verbose = 0;
    out = capture_stdout([&] { run("join $nope", 1); });
    _opt_verbose = 1;
    EXPECT_EQ(out, "");
}

TEST_F(Eval, ParseErrorIsCodeOne) {
    // The first command parses, yet the unclosed "${" in the second makes the whole text fail with
    // code 1.
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "join a\njoin ${abc"), 1); });
    EXPECT_NE(out.find("eval: Parse error near term:"), std::string::npos);
    EXPECT_NE(out.find("Syntax error"), std::string::npos);
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "join $(x)"), 1); });
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "join {*} a"), 1); });
}

TEST_F(Eval, ResultCodes) {
    // Any code other than 0 ends the evaluation and is handed back.
    EXPECT_EQ(oxlinEval(&in, "code 3 b; join after"), 3);
    EXPECT_EQ(result(), "b");
    // return at the outermost level ends the script with 0.
    EXPECT_EQ(oxlinEval(&in, "code 2 r; join after"), 0);
    EXPECT_EQ(result(), "r");
    // Inside a handler's evaluation the 2 is passed on.
    EXPECT_EQ(oxlinEval(&in, "ev {code 2 r; join after}; join next"), 0);
    EXPECT_EQ(result(), "r");
    // Brackets accept 0, 2 and 3.
    EXPECT_EQ(run("join [code 3 x]y"), "xy");
    // The bracket's code 3 is accepted as a value but is still recorded in last_code.
    EXPECT_EQ(in.last_code, 3);
    // Any other bracket code, such as 4, ends the whole evaluation with that code.
    EXPECT_EQ(oxlinEval(&in, "join [code 4 x]y"), 4);
}

TEST_F(Eval, ProcedureReturnDoesNotEndCaller) {
    // B's body ends with code 2. A runs B through ev and must go on to "note after", so the 2 ends
    // only B's own body.
    oxlinRegisterCommand(&in, "B", cmd_fakeproc, fake("code 2 x"), 1);
    oxlinRegisterCommand(&in, "A", cmd_fakeproc, fake("ev {B}; note after"), 1);
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "A; note done"), 0); });
    EXPECT_EQ(out, "note after\nnote done\n");
    // Even two ev levels deep, B's 2 stops only B, and both later notes run.
    oxlinRegisterCommand(&in, "C", cmd_fakeproc, fake("ev {ev {B}; note deep}; note tail"), 1);
    out = capture_stdout([&] { oxlinEval(&in, "C"); });
    EXPECT_EQ(out, "note deep\nnote tail\n");
}

TEST_F(Eval, GlobalCommandWordRunsInGlobalFrame) {
    // "::set" runs in the global frame, so g lands there. l goes into P's frame, which is dropped
    // when P returns.
    oxlinRegisterCommand(&in, "P", cmd_fakeproc, fake("::set g 1; set l 2; join [::join $::g]"), 1);
    run("P");
    EXPECT_STREQ(oxlinGetVar(&in, "g", -1)->val, "1");
    EXPECT_EQ(oxlinGetVar(&in, "l", -1), nullptr);
}

TEST_F(Eval, UnknownCommandHandler) {
    std::string out = capture_stdout([&] { run("nosuch a", 1); });
    EXPECT_NE(out.find("'nosuch' was not found (autoexec is OFF)"), std::string::npos);
    oxlinRegisterCommand(&in, "unknown", cmd_unknown, nullptr, 0);
    // Once "unknown" exists, a missing word goes to it with the original words as arguments, so
    // join's output starts with the missing name.
    EXPECT_EQ(run("nosuch a {b c}; join [nosuch x]"), "nosuch|x");
}

// Without the built-in words an interpreter has no exec to fall back on:
// autoexec on, a missing word is still an error and runs nothing.
TEST_F(Eval, WithoutTheBuiltInWordsNothingRunsAsASystemCommand) {
    _opt_autoexec = 1;
    std::string out = capture_stdout([&] { run("nosuch a", 1); });
    EXPECT_NE(out.find("'nosuch' was not found"), std::string::npos);
    oxlinRegisterCommand(&in, "unknown", cmd_unknown, nullptr, 0);
    EXPECT_EQ(run("nosuch a"), "nosuch|a");
}

TEST_F(Eval, SubstituteOnly) {
    oxlinSetVar(&in, "x", "v", -1);
    // With the extra arguments 1, 0, only the first command is substituted and left as the result,
    // with braces kept. The "join d" after the ';' does not change it.
    EXPECT_EQ(oxlinEval(&in, "a $x {b c}; join d", 1, 0), 0);
    EXPECT_EQ(result(), "a v {b c}");
    // A leading newline ends that first command at once, giving an empty result.
    EXPECT_EQ(oxlinEval(&in, "\njoin a", 1, 0), 0);
    EXPECT_EQ(result(), "");
    // With 1, 1 the text comes back with even $x left unsubstituted.
    EXPECT_EQ(oxlinEval(&in, "a $x", 1, 1), 0);
    EXPECT_EQ(result(), "a $x");
}

TEST_F(Eval, JoinList) {
    char* s = nullptr;
    char* words[] = {(char*)"a", (char*)"", (char*)"b c", nullptr};
    // An empty word and the terminating null entry both appear as {}, and a word holding a space
    // is braced.
    EXPECT_STREQ(oxlinJoinList(&s, 4, words), "a {} {b c} {}");
    // A holder that is already set makes oxlinJoinList return nullptr.
    EXPECT_EQ(oxlinJoinList(&s, 1, words), nullptr);
    free(s);
    s = nullptr;
    // A single word is returned as it stands, without braces, even though it holds a space.
    EXPECT_STREQ(oxlinJoinList(&s, 1, words + 2), "b c");
    free(s);
    s = nullptr;
    EXPECT_EQ(oxlinJoinList(&s, 0, words), nullptr);
}

TEST_F(Eval, TracingPrintsExecAndRetn) {
    char* star = (char*)"*";
    // "*" as the only trace name traces every command.
    in.trace_count = strarrayappend(&in.trace_names, 0, &star, 1, 0);
    in.tracing = 1;
    // strip_padding removes column padding so the lines compare exactly. Each command gives an
    // Exec and a Retn line, numbered by the command counter.
    std::string out = strip_padding(capture_stdout([&] { run("join a b; count"); }));
    in.tracing = 0;
    EXPECT_EQ(out,
              "Exec 0 (0)> 'join a b'\r\nRetn 0 (0)> 'join' -> 'a|b'\r\n"
              "Exec 1 (0)> 'count'\r\nRetn 1 (0)> 'count' -> '0'\r\n");
    EXPECT_EQ(in.command_counter, 2);
}

int deep(void* p) {
    OxlinInterp* in = (OxlinInterp*)p;
    // rec evaluates its argument, and $body evaluates to "rec $body", so the recursion has no
    // natural end.
    oxlinRegisterCommand(in, "rec", cmd_eval, nullptr, 0);
    oxlinSetVar(in, "body", "rec $body", -1);
    _opt_verbose = 0;
    int code = oxlinEval(in, "rec $body");
    _opt_verbose = 1;
    return code;
}

TEST_F(Eval, RunawayNestingEndsWithError) {
    // The 1 GiB stack lets the evaluator's own nesting limit end the recursion with code 1 before
    // the thread runs out of stack.
    EXPECT_EQ(run_with_stack((size_t)1 << 30, deep, &in), 1);
}

}  // namespace

namespace {

std::string read_all(const char* path) {
    // Returns an empty string when the file cannot be opened.
    FILE* f = fopen(path, "rb");
    std::string s;
    if (!f) return s;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
}

TEST(TraceLog, QuotedCommaSeparatedLines) {
    char path[] = "/tmp/kesmoor-trace-XXXXXX";
    // mkstemp creates a unique empty file. Only its name is needed, so the descriptor is closed at
    // once.
    int fd = mkstemp(path);
    close(fd);
    char* items[] = {(char*)"set x \"q\"", nullptr, (char*)"b"};
    oxlinTraceLog(path, items, 3);
    // A call with no items writes nothing, which the exact size check below confirms.
    oxlinTraceLog(path, items, 0);
    std::string text = read_all(path);
    unlink(path);
    // "YYYY-MM-DD@hh:mm:ss","set x ""q""","","b"\r\n
    ASSERT_EQ(text.size(), 21u + 1 + 13 + 1 + 2 + 1 + 3 + 2);
    EXPECT_EQ(text[0], '"');
    // Offset 11 is one opening quote plus ten date characters.
    EXPECT_EQ(text[11], '@');
    EXPECT_EQ(text.substr(21), ",\"set x \"\"q\"\"\",\"\",\"b\"\r\n");
}

TEST_F(Eval, TraceToFileWritesOneItemPerCommand) {
    char path[] = "/tmp/kesmoor-trace-XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    char saved[261];
    // The global log name is saved and later restored so other tests log where they expect.
    strcpy(saved, _trace_log_name);
    strcpy(_trace_log_name, path);
    char* name = (char*)"join";
    in.trace_count = strarrayappend(&in.trace_names, 0, &name, 1, 0);
    in.tracing = 1;
    _trace_to_file = 1;
    // Only join is traced, so count x leaves no line. With _trace_to_file set, nothing reaches
    // stdout.
    std::string out = capture_stdout([&] { run("join a {b c}; count x"); });
    _trace_to_file = 0;
    in.tracing = 0;
    strcpy(_trace_log_name, saved);
    std::string text = read_all(path);
    unlink(path);
    EXPECT_EQ(out, "");
    EXPECT_NE(text.find(",\"join a {b c}\"\r\n"), std::string::npos);
    EXPECT_EQ(text.find("count"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Eval, SingleStepKeys) {
    oxlinSetVar(&in, "w", "watched", -1);
    char* name = (char*)"w";
    char* gone = (char*)"gone";
    in.watch_count = strarrayappend(&in.watch_names, 0, &name, 1, 0);
    // "gone" is never set, so watching reports it as out of scope.
    in.watch_count = strarrayappend(&in.watch_names, in.watch_count, &gone, 1, 0);
    // "x" asks again, "w" switches watching on, "n" runs join, then "q" stops.
    keyboard_test_begin("xwnq", false);
    _single_step = 1;
    int code = 0;
    std::string out = capture_stdout([&] { code = oxlinEval(&in, "join a; join b"); });
    keyboard_test_end();
    // Quitting returns OXLIN_STOP and switches single-stepping off. The result "a" shows the first
    // join ran and the second did not.
    EXPECT_EQ(code, OXLIN_STOP);
    EXPECT_EQ(_single_step, 0);
    EXPECT_EQ(result(), "a");
    EXPECT_NE(out.find("(1): Next [join]  Info Next Trace Resume Vars Watch(OFF) Quit "), std::string::npos);
    EXPECT_NE(out.find("Watch(ON) "), std::string::npos);
    EXPECT_NE(out.find("'w'->'watched'"), std::string::npos);
    EXPECT_NE(out.find("'gone' is out of scope "), std::string::npos);
    EXPECT_NE(out.find("(2): Next [join]"), std::string::npos);
}

TEST_F(Eval, SingleStepResumeAndClosedInput) {
    // "r" resumes, running both commands to the end with single-stepping switched off.
    keyboard_test_begin("r", false);
    _single_step = 1;
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "join a; join b"), 0); });
    EXPECT_EQ(result(), "b");
    EXPECT_EQ(_single_step, 0);
    // At the end of input a read gives Esc, which stops.
    _single_step = 1;
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "join c"), OXLIN_STOP); });
    keyboard_test_end();
    EXPECT_EQ(_single_step, 0);
}

}  // namespace
