/*
 * Exercises procedure definition, parameter binding, return codes, call frames and the recursion
 * limit through an interpreter fixture. SetUp registers a few tiny commands that join words, print
 * notes, branch, loop, count calls and record the deepest frame level. Tests either evaluate
 * script text with run, which checks the completion code and hands back the result, or pass a word
 * list straight to a command handler with call. g_counter and g_deepest are shared globals, so
 * SetUp zeroes them before every test.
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
#include "interp/options.h"
#include "interp/procs.h"
#include "platform/thread.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Small commands for driving procedures from script text.
int t_join(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s;
    // Joins argv[1] onward with "|", so "t_join a b c" gives "a|b|c" and a bare "t_join" gives an
    // empty result.
    for (int i = 1; i < argc; i++) s += std::string(i > 1 ? "|" : "") + argv[i];
    oxlinSetResult(in, s.c_str(), 0);
    return 0;
}
int t_note(OxlinInterp*, int argc, char** argv, void*) {
    std::string s = "note";
    for (int i = 1; i < argc; i++) s += std::string(" ") + argv[i];
    s += "\n";
    // Printing through out_puts lets capture_stdout show which statements of a body actually ran.
    out_puts(s.c_str());
    return 0;
}
// t_if COND BODY: runs the body when COND's leading integer is not 0.
int t_if(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(in, argc, argv);
    // atoi takes the leading integer, so "1x" counts as true and a non-numeric word counts as 0
    // and skips the body.
    if (atoi(argv[1]) == 0) return 0;
    return oxlinEval(in, argv[2]);
}
// t_loop N BODY: a loop as the language's loops treat codes: break (3) ends
// it with 0, continue (4) goes on, any other code but 0 is handed up.
int t_loop(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(in, argc, argv);
    // A count of zero or less runs the body no times.
    for (int i = atoi(argv[1]); i > 0; i--) {
        int code = oxlinEval(in, argv[2]);
        if (code == OXLIN_BREAK) return 0;
        // Code 2 from return falls through here and is handed up, which is how a return inside a
        // loop still ends the procedure in test D.
        if (code != OXLIN_OK && code != OXLIN_CONTINUE) return code;
    }
    return 0;
}
int t_sub1(OxlinInterp* in, int, char** argv, void*) {
    // Gives one less than the leading integer, e.g. "5" becomes "4"; argv[1] is read without
    // looking at argc.
    oxlinSetResult(in, std::to_string(atoi(argv[1]) - 1).c_str(), 0);
    return 0;
}
int g_counter = 0;
int t_count(OxlinInterp* in, int, char**, void*) {
    // Pre-increment makes the first call answer "1", which the default-substitution test expects.
    oxlinSetResult(in, std::to_string(++g_counter).c_str(), 0);
    return 0;
}
int g_deepest = 0;
int t_mark(OxlinInterp* in, int, char**, void*) {
    // Keeps the highest frame level seen, so the recursion test can tell how deep calls really
    // went.
    if (in->callframe->level > g_deepest) g_deepest = in->callframe->level;
    return 0;
}
// Takes a command off the table as clearprocs does, without asking whether
// it is running.
int t_unreg(OxlinInterp* in, int, char** argv, void*) {
    // The result is left untouched and the code is always 0, whether or not the name was
    // registered.
    oxlinUnregisterCommand(in, argv[1]);
    return 0;
}

struct Procs : InterpTest {
    void SetUp() override {
        InterpTest::SetUp();
        oxlinRegisterCommand(&in, "t_join", t_join, nullptr, 0);
        oxlinRegisterCommand(&in, "t_note", t_note, nullptr, 0);
        oxlinRegisterCommand(&in, "t_if", t_if, nullptr, 0);
        oxlinRegisterCommand(&in, "t_loop", t_loop, nullptr, 0);
        oxlinRegisterCommand(&in, "t_sub1", t_sub1, nullptr, 0);
        oxlinRegisterCommand(&in, "t_count", t_count, nullptr, 0);
        oxlinRegisterCommand(&in, "t_mark", t_mark, nullptr, 0);
        oxlinRegisterCommand(&in, "t_unreg", t_unreg, nullptr, 0);
        // The globals outlive each test, so they must be zeroed here or counts would carry over
        // between tests.
        g_counter = 0;
        g_deepest = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
    }
    std::string run(const char* text, int expect = 0) {
        // Streaming the script text into the failure message identifies which case failed.
        EXPECT_EQ(oxlinEval(&in, text), expect) << text;
        return result();
    }
    int call(OxlinCmdProc handler, std::vector<const char*> words) {
        std::vector<char*> argv;
        // strdup gives the handler writable char* words; the trailing nullptr follows the argv
        // convention and is harmless to free.
        for (const char* w : words) argv.push_back(strdup(w));
        argv.push_back(nullptr);
        // argc counts only the words, not the terminating nullptr.
        int code = handler(&in, (int)words.size(), argv.data(), nullptr);
        for (char* w : argv) free(w);
        return code;
    }
};

TEST_F(Procs, DefinitionGivesEmptyResultAndRegistersAProcedure) {
    // Seeding a result shows that a successful definition clears it to empty.
    oxlinSetResult(&in, "before", 0);
    EXPECT_EQ(call(oxlinCommandProc, {"proc", "p", "a b", "t_join $a $b"}), 0);
    EXPECT_EQ(result(), "");
    OxlinCmd* c = oxlinGetCommand(&in, "p");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->handler, oxlinInvokeProc);
    EXPECT_EQ(c->is_proc, 1);
    OxlinProc* p = (OxlinProc*)c->privdata;
    EXPECT_STREQ(p->args, "a b");
    EXPECT_STREQ(p->body, "t_join $a $b");
    ASSERT_EQ(p->formal_count, 2);
    EXPECT_EQ(p->formals[0].parts, 1);
    EXPECT_STREQ(p->formals[1].name, "b");
    // refs is 1 because the command table is the only holder until a call begins.
    EXPECT_EQ(p->refs, 1);
    EXPECT_EQ(run("p 1 2"), "1|2");
}

TEST_F(Procs, BindingTable) {
    // A parameter list of "silent 0" declares two plain parameters, so a call with no words binds
    // both to empty rather than failing.
    run("proc silent {silent 0} {t_join <$silent> <$0>}");
    run("proc dflt {a {b dflt}} {t_join $a $b}");
    run("proc rest {a args} {t_join $a <$args>}");
    run("proc onlyargs {args} {t_join <$args>}");
    run("proc argsdflt {{args d}} {t_join <$args>}");
    // The empty element {} in the list is skipped, leaving a and b as the two parameters.
    run("proc skip {a {} b} {t_join $a $b}");
    run("proc quoted {{\"q\" {\"x y\"}}} {t_join <$q>}");
    // All three default spellings, {}, {{}} and "", bind an empty value.
    run("proc emptyd {{a {}} {b {{}}} {c \"\"}} {t_join <$a> <$b> <$c>}");
    run("proc argsmid {args b} {t_join <$args> <$b>}");
    struct {
        const char* call;
        const char* want;
    } cases[] = {
        {"silent", "<>|<>"},
        {"silent x", "<x>|<>"},
        {"dflt 1", "1|dflt"},
        {"dflt 1 2 3", "1|2"},
        {"dflt", "|dflt"},
        {"rest 1 {x y} z", "1|<{x y} z>"},
        {"rest 1 {x y}", "1|<x y>"},
        {"rest 1 {x\ty} z", "1|<{x\ty} z>"},
        {"rest 1 a b c", "1|<a b c>"},
        {"rest 1 a {} b", "1|<a {} b>"},
        {"rest 1", "1|<>"},
        {"onlyargs", "<>"},
        {"argsdflt", "<d>"},
        {"argsdflt x y", "<x y>"},
        {"skip 1 2", "1|2"},
        {"quoted", "<x y>"},
        {"quoted v", "<v>"},
        {"emptyd", "<>|<>|<>"},
        // args only collects when it is the last parameter
        {"argsmid 1 2 3", "<1>|<2>"},
    };
    // Every call is expected to succeed with code 0, so only the result text varies.
    for (auto& c : cases) EXPECT_EQ(run(c.call), c.want) << c.call;
}

TEST_F(Procs, DefaultsAreSubstitutedOnceAtDefinition) {
    oxlinSetVar(&in, "x", "ex", -1);
    // The bracket in a's default and the bracket inside b's braces are run once here, giving a=1
    // and b="ex|y", while c's braced $x stays the literal text "$x".
    run("proc p {{a [t_count]} {b {[t_join $x y]}} {c {$x}}} {t_join $a $b $c}");
    EXPECT_EQ(g_counter, 1);
    oxlinSetVar(&in, "x", "changed", -1);
    EXPECT_EQ(run("p"), "1|ex|y|$x");
    EXPECT_EQ(run("p"), "1|ex|y|$x");
    // Still 1 after two calls with defaults: defaults are never evaluated again at call time.
    EXPECT_EQ(g_counter, 1);
    EXPECT_EQ(run("p A B C"), "A|B|C");
}

TEST_F(Procs, DefinitionErrors) {
    // Three words are too few, so proc answers code 6 and its message reports the count of 3.
    std::string out = capture_stdout([&] { EXPECT_EQ(call(oxlinCommandProc, {"proc", "p", "a"}), 6); });
    EXPECT_NE(out.find("Wrong number of args (3) for 'proc'"), std::string::npos);

    // A default element of three words is malformed; the error names the procedure and nothing is
    // registered under it.
    out = capture_stdout([&] { run("proc bad {a {b c d}} {}", 1); });
    EXPECT_EQ(error_msg(), "proc: Invalid argument 'bad'\r\n");
    EXPECT_EQ(oxlinGetCommand(&in, "bad"), nullptr);

    // Built-in commands and procedures alike
    capture_stdout([&] { run("proc eval {} {}", 1); });
    EXPECT_EQ(error_msg(), "proc: 'eval' is already defined\r\n");
    run("proc mine {} {t_join first}");
    capture_stdout([&] { run("proc mine {} {t_join second}", 1); });
    EXPECT_EQ(error_msg(), "proc: 'mine' is already defined\r\n");
    // The refused redefinition leaves the first body in place.
    EXPECT_EQ(run("mine"), "first");
}

TEST_F(Procs, ReturnEndsOnlyItsOwnProcedure) {
    run("proc B {} {return x}");
    // B's return ends only B, so A goes on to its note and its own result, and the caller's next
    // command still runs.
    run("proc A {} {t_if 1 {B}; t_note after; t_join A-done}");
    std::string out = capture_stdout([&] { EXPECT_EQ(run("A; t_note next"), "A-done"); });
    EXPECT_EQ(out, "note after\nnote next\n");

    // return from inside nested bodies still ends the procedure
    run("proc C {} {t_if 1 {t_if 1 {return deep}; t_note no1}; t_note no2}");
    run("proc D {} {t_loop 3 {return looped}; t_note no}");
    run("proc E {} {eval {return evald}; t_note no}");
    // The bracket takes "bracket" as its value, t_join runs, the note prints, and the explicit
    // return sets "end".
    run("proc F {} {t_join [return bracket]-x; t_note yes; return end}");
    struct {
        const char* call;
        const char* want;
        const char* printed;
    } cases[] = {
        {"C", "deep", ""},
        {"D", "looped", ""},
        {"E", "evald", ""},
        // a bracket takes code 2 as its value and the command goes on
        {"F", "end", "note yes\n"},
    };
    for (auto& c : cases) {
        std::string printed = capture_stdout([&] { EXPECT_EQ(run(c.call), c.want) << c.call; });
        EXPECT_EQ(printed, c.printed) << c.call;
    }
    // t_note sets no result, so the script's result is still D's "looped".
    out = capture_stdout([&] { EXPECT_EQ(run("C; D; t_note all"), "looped"); });
    EXPECT_EQ(out, "note all\n");
    // The value stays the result until the next command replaces it.
    EXPECT_EQ(run("B"), "x");
}

TEST_F(Procs, BodyCodesArePassedOn) {
    // The unknown command fails with code 1, ending brk and the rest of the calling script.
    run("proc brk {} {t_join b; t_code_missing}");
    run("proc err {} {return -code error bad}");
    run("proc cont {} {return -code continue c}");
    std::string out = capture_stdout([&] { run("brk; t_note no", 1); });
    EXPECT_EQ(out.find("note no"), std::string::npos);
    EXPECT_EQ(run("err; t_note no", 1), "bad");
    // Code 4 passes out of the procedure unchanged rather than being turned into 0.
    EXPECT_EQ(run("cont", 4), "c");
    // The frame is dropped even when the body fails.
    EXPECT_EQ(in.callframe->level, 0);
}

TEST_F(Procs, ReturnCommandTable) {
    struct {
        std::vector<const char*> words;
        int code;
        const char* result;
    } cases[] = {
        {{"return"}, 2, ""},
        {{"return", "v"}, 2, "v"},
        {{"return", "-code"}, 2, "-code"},
        {{"return", "-code", "error", "msg"}, 1, "msg"},
        {{"return", "-CODE", "Error"}, 1, ""},
        {{"return", "v", "-code", "3"}, 3, "v"},
        {{"return", "v", "-code"}, 2, "v"},
        {{"return", "v", "-code", "break"}, 3, "v"},
        {{"return", "-code", "ok", "fine"}, 0, "fine"},
        {{"return", "-code", "exit"}, 5, ""},
        {{"return", "-code", "defined", "d"}, 8, "d"},
        {{"return", "-code", "7x", "g"}, 7, "g"},
        {{"return", "-code", "nonsense", "n"}, 0, "n"},
        {{"return", "a", "b", "c"}, 2, "a"},
    };
    for (auto& c : cases) {
        // Seeding "stale" shows that each return replaces the result, even with an empty one.
        oxlinSetResult(&in, "stale", 0);
        EXPECT_EQ(call(oxlinCommandReturn, c.words), c.code) << c.words.size() << " " << c.result;
        EXPECT_EQ(result(), c.result) << c.words.size();
    }
    std::string out =
        capture_stdout([&] { EXPECT_EQ(call(oxlinCommandReturn, {"return", "a", "b", "c", "d"}), 6); });
    EXPECT_NE(out.find("for 'return'"), std::string::npos);
}

TEST_F(Procs, ReturnAtTopLevelEndsTheScript) {
    // At top level return ends the whole script with its value, so the second note never prints.
    std::string out = capture_stdout([&] { EXPECT_EQ(run("t_note a; return r; t_note b"), "r"); });
    EXPECT_EQ(out, "note a\n");
}

TEST_F(Procs, Level) {
    EXPECT_EQ(run("level"), "0");
    run("proc one {} {level}");
    // two runs at level 1 and the one it calls runs at level 2, giving "1|2".
    run("proc two {} {t_join [level] [one]}");
    EXPECT_EQ(run("one"), "1");
    EXPECT_EQ(run("two"), "1|2");
    // Extra words after level are ignored.
    EXPECT_EQ(run("level extra words"), "0");
    // A call written with "::" still opens a frame one level down.
    EXPECT_EQ(run("::one"), "1");
}

TEST_F(Procs, FrameHoldsParametersAndIsDropped) {
    oxlinSetVar(&in, "a", "global", -1);
    run("proc p {a} {t_join $a [is_active p]}");
    EXPECT_EQ(run("p local"), "local|1");
    // The parameter a lives in the procedure's frame and shadows the global a, which keeps its
    // value after the call.
    EXPECT_STREQ(oxlinGetVar(&in, "a", -1)->val, "global");
    EXPECT_EQ(in.callframe->level, 0);
    EXPECT_EQ(in.callframe->procname, nullptr);
    // The frame's procedure name is the command word as written.
    run("proc q {} {t_join [is_active q] [is_active ::q]}");
    // Called as "::q", the frame is named "::q", so is_active matches only the prefixed name.
    EXPECT_EQ(run("::q"), "0|1");
}

TEST_F(Procs, ValueThatCannotBeStoredEndsTheCall) {
    oxlinSetVar(&in, "arr", "<array>", -1);
    oxlinSetVarKind(&in, "arr", OXLIN_VAR_ARRAY);
    // The second parameter names the global array, so binding a plain value to it fails.
    run("proc p {x ::arr} {t_note body}");
    oxlinSetResult(&in, "stale", 0);
    // The call ends with code 1 and an empty result before the body runs, and the message names
    // both the procedure and the parameter.
    std::string out = capture_stdout([&] { EXPECT_EQ(run("p 1 2", 1), ""); });
    EXPECT_EQ(out.find("note body"), std::string::npos);
    EXPECT_NE(out.find("proc 'p' Failed to set variable '::arr'"), std::string::npos);
    EXPECT_EQ(error_msg(), "proc: Exception calling 'p'\r\n");
    EXPECT_EQ(in.callframe->level, 0);
}

TEST_F(Procs, InvokeGuards) {
    // No descriptor is passed, so the invocation stops with code 1 before doing anything.
    capture_stdout([&] { EXPECT_EQ(call(oxlinInvokeProc, {"x"}), 1); });
    EXPECT_EQ(error_msg(), "proc: NULL pointer in pd\r\n");

    // calloc leaves formals null while formal_count claims two, so invocation refuses the argument
    // list and never runs the body.
    OxlinProc* broken = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    broken->args = strdup("a b");
    broken->body = strdup("t_note ran");
    broken->formal_count = 2;
    oxlinRegisterCommand(&in, "broken", oxlinInvokeProc, broken, 1);
    std::string out = capture_stdout([&] { run("broken", 1); });
    EXPECT_EQ(out.find("note ran"), std::string::npos);
    EXPECT_EQ(error_msg(), "proc 'broken' argument list 'a b' is invalid\r\n");
    broken->formal_count = 0;  // nothing to free
}

// The body runs to its end although the procedure is taken off the table,
// replaced or removed under it; the descriptor goes with the last holder.
TEST_F(Procs, DescriptorOutlivesRemovalWhileRunning) {
    // p takes itself off the table, defines a new p and calls it, yet its own body runs on to give
    // "old-x"; the new p stays registered afterward.
    run("proc p {a} {t_unreg p; t_note still $a; proc p {} {t_join new}; t_note [p]; t_join old-$a}");
    std::string out = capture_stdout([&] { EXPECT_EQ(run("p x"), "old-x"); });
    EXPECT_EQ(out, "note still x\nnote new\n");
    EXPECT_EQ(run("p"), "new");

    // undef of a running procedure called as "::name" is allowed
    run("proc q {} {undef q; t_note gone}");
    out = capture_stdout([&] { run("::q"); });
    EXPECT_EQ(out, "note gone\n");
    EXPECT_EQ(oxlinGetCommand(&in, "q"), nullptr);

    // rename of the running procedure is refused; an alias may go
    run("proc r {} {undef s; t_join [rename r r2]}");
    run("alias s r");
    capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "r"), 1); });
    EXPECT_EQ(oxlinGetCommand(&in, "s"), nullptr);
    ASSERT_NE(oxlinGetCommand(&in, "r"), nullptr);
    // Once the call ends, refs falls back to 1, the table's single hold.
    EXPECT_EQ(((OxlinProc*)oxlinGetCommand(&in, "r")->privdata)->refs, 1);
}

// t_if and t_sub1 make a recursion that stops at depth n.
int recurse(void* p) {
    // Runs on its own thread with a large stack and checks everything with EXPECT, returning 0.
    Procs* t = (Procs*)p;
    OxlinInterp* in = &t->in;
    oxlinEval(in, "proc r {n} {t_mark; t_if $n {r [t_sub1 $n]}}");
    oxlinEval(in, "proc forever {} {forever}");
    int codes[3];
    // "r 999" is at level 1 and each level calls r with one less, so "r 0" runs at level 1000 and
    // stops.
    codes[0] = oxlinEval(in, "r 999");  // opens levels 1 to 1000
    // The first depth is saved and the counter reset so the failing run is measured on its own.
    int deepest_ok = g_deepest;
    g_deepest = 0;
    codes[1] = oxlinEval(in, "r 1000");  // would open level 1001
    // The message is taken now because the next evaluation replaces it.
    std::string msg = t->error_msg();
    codes[2] = oxlinEval(in, "forever");
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(deepest_ok, 1000);
    EXPECT_EQ(codes[1], 1);
    // The failing run still reaches level 1000 before the level-1001 call is refused.
    EXPECT_EQ(g_deepest, 1000);
    EXPECT_EQ(msg, "Stack overflow in proc 'r' at level 1000 (check recursion)\r\n");
    EXPECT_EQ(codes[2], 1);
    EXPECT_EQ(t->error_msg(), "Stack overflow in proc 'forever' at level 1000 (check recursion)\r\n");
    // After both overflows every frame has been unwound back to top level.
    EXPECT_EQ(in->callframe->level, 0);
    return 0;
}

TEST_F(Procs, RecursionLimitIsAThousandLevels) {
    // recurse gets a 1 GiB stack (1 << 30 bytes) for its thousand nested evaluations; the overflow
    // message also reaches stdout.
    std::string out = capture_stdout([&] { run_with_stack((size_t)1 << 30, recurse, this); });
    EXPECT_NE(out.find("Stack overflow in proc 'r' at level 1000 (check recursion)"), std::string::npos);
}

}  // namespace
