// Creating and deleting variables: set, setresult, const, enum, swap, unset,
// clear, clearprocs, and the deletion routines, links included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "incw/variantlist.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "tests/unit/interp_fixture.h"

namespace {

// What the stand-in dict command was asked to do.
std::vector<std::string> g_dict_calls;

// Records each call as its words joined by blanks, so tests can see exactly which dict calls set
// made.
int fake_dict(OxlinInterp*, int argc, char** argv, void*) {
    std::string call;
    for (int i = 0; i < argc; i++) call += std::string(i ? " " : "") + argv[i];
    g_dict_calls.push_back(call);
    return OXLIN_OK;
}

// Leaves a dictionary result, as a dict command does.
int fake_dict_result(OxlinInterp* interp, int argc, char** argv, void*) {
    // set checks this kind to build a dictionary from the result;
    // PendingDictionaryResultBuildsPairs shows it is back to 0 once set has taken it.
    interp->result_kind = 7;
    oxlinSetResult(interp, argc > 1 ? argv[1] : "", 0);
    return OXLIN_OK;
}

// The handler for the hand-made procedures in ClearProcs, which are registered but never run.
int proc_body(OxlinInterp*, int, char**, void*) { return OXLIN_OK; }

// Silences verbose and debug output for each test and restores the saved values afterwards. run,
// wrong, value and message read variables and reports straight from the interpreter.
struct Vars : InterpTest {
    int16_t verbose = 0, debug = 0;
    void SetUp() override {
        InterpTest::SetUp();
        verbose = _opt_verbose;
        debug = _debug_mode;
        _opt_verbose = 0;  // reports still reach ::errorMsg
        _debug_mode = 0;
        g_dict_calls.clear();
    }
    void TearDown() override {
        while (in.callframe && in.callframe->caller) oxlinDropCallFrame(&in);
        // Frames a test pushed are dropped first, down to the one with no caller, so the base
        // teardown starts from the global frame.
        InterpTest::TearDown();
        _opt_verbose = verbose;
        _debug_mode = debug;
    }
    // ::errorMsg is cleared before each command, so message() shows only this command's report.
    int run(const char* text) {
        clear_message();
        return oxlinEval(&in, text);
    }
    // A word count the command refuses: the usage goes to standard output.
    int wrong(const char* text) {
        int code = 0;
        // Wrong word counts print their usage, which capture_stdout keeps off the test output.
        capture_stdout([&] { code = run(text); });
        return code;
    }
    OxlinVar* var(const char* name) { return oxlinGetVar(&in, name, -1); }
    std::string value(const char* name) {
        OxlinVar* v = var(name);
        return v ? (v->val ? v->val : "") : "<none>";
    }
    std::string message() {
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", -1);
        return v && v->val ? v->val : "";
    }
    void clear_message() {
        // The variable is reset only when it already exists, so no ::errorMsg is created here.
        if (oxlinGetVar(&in, "::errorMsg", -1)) oxlinSetVar(&in, "::errorMsg", "", -1);
    }
    // A link record in the current frame, as upvar makes one.
    OxlinVar* link(const char* name, OxlinVar* target, const char* subscript = nullptr) {
        // Builds the record by hand: zeroed, a name copy, a value copied from the target or from
        // its element, the target as parent, and the current frame's level.
        OxlinVar* l = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        l->name = strdup(name);
        std::string text = subscript ? element(target->name, subscript) : (target->val ? target->val : "");
        l->val = strdup(text.c_str());
        l->parent = target;
        l->level = in.callframe->level;
        // An element link keeps only its subscript. A whole-variable link shares the target's
        // type, table pointer, stack and flags, so it acts as the target.
        if (subscript) {
            l->subscript = strdup(subscript);
        } else {
            l->type = target->type;
            l->table = target->table;
            l->stack = target->stack;
            l->is_constant = target->is_constant;
            l->is_protected = target->is_protected;
        }
        // New records go at the head of the frame's list, where the newest variables are found
        // first.
        l->next = in.callframe->vars;
        in.callframe->vars = l;
        return l;
    }
    // Counts the records in a frame's linked list.
    int32_t frame_size(OxlinCallFrame* f) {
        int32_t n = 0;
        for (OxlinVar* v = f->vars; v; v = v->next) n++;
        return n;
    }
};

// ---- set, =, variable, setresult

TEST_F(Vars, SetReadsAndAssignsUnderAllThreeNames) {
    // set, = and variable all assign, and set with only a name reads that variable into the
    // result.
    EXPECT_EQ(run("set a 1"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(run("= b two"), 0);
    EXPECT_EQ(value("b"), "two");
    EXPECT_EQ(run("variable c {x y}"), 0);
    EXPECT_EQ(run("set c"), 0);
    EXPECT_EQ(result(), "x y");
    EXPECT_EQ(run("set e(k) v; set e(k)"), 0);
    EXPECT_EQ(result(), "v");
    EXPECT_EQ(run("set nosuch"), 1);
    // A missing variable fails with code 1 and a report in ::errorMsg ending in \r\n.
    EXPECT_EQ(message(), "set: Variable 'nosuch' not found\r\n");
}

TEST_F(Vars, SetDashEmptyNameAndWordCounts) {
    oxlinSetResult(&in, "kept", 0);
    char w0[] = "set", w1[] = "-", w2[] = "9";
    char* words[] = {w0, w1, w2, nullptr};
    // Called directly with "-" as the name, set neither changes the result nor creates a variable
    // "-".
    EXPECT_EQ(oxlinCommandSet(&in, 3, words, nullptr), 0);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(var("-"), nullptr);
    // An empty braced name is refused with its own report.
    EXPECT_EQ(run("= {} 1"), 1);
    EXPECT_EQ(message(), "set: Variable name is empty\r\n");
    // A wrong word count returns OXLIN_STOP rather than 1.
    EXPECT_EQ(wrong("set a 1 2"), OXLIN_STOP);
    EXPECT_EQ(wrong("set"), OXLIN_STOP);
}

TEST_F(Vars, SetResult) {
    EXPECT_EQ(run("setresult {a b}"), 0);
    EXPECT_EQ(result(), "a b");
    EXPECT_EQ(wrong("setresult"), OXLIN_STOP);
}

// Puts fake_dict in place of dict, by replacing the handler when dict exists or by registering it,
// and adds mark to leave a dictionary result.
struct DictVars : Vars {
    void SetUp() override {
        Vars::SetUp();
        // The stand-in takes the place of the built-in dict.
        if (OxlinCmd* dict = oxlinGetCommand(&in, "dict")) dict->handler = fake_dict;
        else oxlinRegisterCommand(&in, "dict", fake_dict, nullptr, 0);
        oxlinRegisterCommand(&in, "mark", fake_dict_result, nullptr, 0);
    }
};

TEST_F(DictVars, PendingDictionaryResultBuildsPairs) {
    // The list is read in pairs and each pair becomes one dict set call; the value {2 3} reaches
    // dict as two words, "2 3".
    EXPECT_EQ(run("set d [mark {a 1 b {2 3}}]"), 0);
    ASSERT_EQ(g_dict_calls.size(), 2u);
    EXPECT_EQ(g_dict_calls[0], "dict set d a 1");
    EXPECT_EQ(g_dict_calls[1], "dict set d b 2 3");
    EXPECT_EQ(in.result_kind, 0);  // taken
}

TEST_F(DictVars, EmptyValueMakesEmptyDictionary) {
    // An empty list and a list holding one empty item both make an empty dictionary without
    // calling dict.
    for (const char* text : {"set d [mark {}]", "set d [mark {{}}]"}) {
        SCOPED_TRACE(text);
        run("unset d -nocomplain");
        EXPECT_EQ(run(text), 0);
        OxlinVar* d = var("d");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->type, OXLIN_VAR_DICT);
        ASSERT_NE(d->table, nullptr);
        // No dict calls were made, yet size() reports 50 for the new table, so size() is not the
        // element count here.
        EXPECT_EQ(d->table->size(), 50);
        EXPECT_STREQ(d->val, "<dict>");
    }
    // A dictionary set empty again gets a new table; the old one is freed.
    EXPECT_EQ(run("set d [mark {}]"), 0);
    EXPECT_EQ(var("d")->type, OXLIN_VAR_DICT);
    EXPECT_TRUE(g_dict_calls.empty());
}

TEST_F(DictVars, OddItemCounts) {
    // An odd item count is refused before any dict call, with the found and expected counts in the
    // report.
    EXPECT_EQ(run("set d [mark {a 1 b}]"), 1);
    EXPECT_EQ(message(), "set: Mismatched dictionary pairs in 'd' (3 found, expected 2)\r\n");
    run("set other 1");
    // A single word naming an existing variable is refused as a varname rather than read as a
    // list.
    EXPECT_EQ(run("set d [mark other]"), 1);
    EXPECT_EQ(message(), "set: Received varname 'other', expected dict list rvalue\r\n");
    EXPECT_TRUE(g_dict_calls.empty());
}

TEST_F(DictVars, MarkIsClearedByOtherCommandsAndByReading) {
    run("set x 5");
    // The reading form of set takes the pending mark and ignores it.
    EXPECT_EQ(run("mark {a 1}; set x"), 0);  // reading takes the mark and reads
    EXPECT_EQ(result(), "5");
    EXPECT_EQ(run("set y {a 1}"), 0);
    EXPECT_EQ(value("y"), "a 1");
    // A command between mark and set clears the mark, so z gets the plain string.
    EXPECT_EQ(run("mark {a 1}; setresult q; set z {a 1}"), 0);
    EXPECT_EQ(value("z"), "a 1");
    EXPECT_TRUE(g_dict_calls.empty());
}

// ---- const and enum

TEST_F(Vars, ConstCreatesAndRefusesExisting) {
    oxlinSetResult(&in, "before", 0);
    char w0[] = "const", w1[] = "c", w2[] = "5";
    char* words[] = {w0, w1, w2, nullptr};
    // Called directly, const creates the constant but leaves the earlier result alone.
    EXPECT_EQ(oxlinCommandConst(&in, 3, words, nullptr), 0);
    EXPECT_EQ(result(), "before");
    ASSERT_NE(var("c"), nullptr);
    EXPECT_EQ(var("c")->is_constant, 1);
    EXPECT_EQ(run("const c 6"), 1);
    EXPECT_EQ(message(), "const: Variable 'c' already exists\r\n");
    EXPECT_EQ(value("c"), "5");
    // Only lower-case -nocomplain is an option. With it, an existing constant is overwritten and
    // the stray word x does no harm.
    EXPECT_EQ(run("const c 7 -NOCOMPLAIN"), 1);  // exact case only
    EXPECT_EQ(run("const c 7 x -nocomplain"), 0);
    EXPECT_EQ(value("c"), "7");
    EXPECT_EQ(run("const e {}"), 0);
    EXPECT_EQ(value("e"), "");
    // set on a constant fails.
    EXPECT_EQ(run("set c 1"), 1);
    EXPECT_EQ(wrong("const c"), OXLIN_STOP);
}

TEST_F(Vars, EnumCountsAndAssignments) {
    // Numbering starts at 0 and "= n" restarts it at n, so a=0, b=10, c=11; the result is the
    // count of names, 3, and each name is a constant.
    EXPECT_EQ(run("enum a b = 10 c"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(value("a"), "0");
    EXPECT_EQ(value("b"), "10");
    EXPECT_EQ(value("c"), "11");
    EXPECT_EQ(var("c")->is_constant, 1);
    // Words are joined before they are split: one braced word is a list.
    // The words are joined with blanks before they are split, so a script
    // with blanks needs a second pair of braces.
    EXPECT_EQ(run("enum {p q} r = {{+ 2 3}} s"), 0);
    // Joined and split, the words are p q r = {+ 2 3} s, so p=0, q=1, r is the evaluated 5, s=6,
    // and the count is 4.
    EXPECT_EQ(result(), "4");
    EXPECT_EQ(value("q"), "1");
    EXPECT_EQ(value("r"), "5");
    EXPECT_EQ(value("s"), "6");
}

TEST_F(Vars, EnumFailures) {
    run("set a 1");
    // Numbering stops at the first name already defined: x keeps the 0 it got, y is never made,
    // and the report goes to both the result and ::errorMsg.
    EXPECT_EQ(run("enum x a y"), 1);
    EXPECT_EQ(result(), "enum: Const a already defined\r\n");
    EXPECT_EQ(message(), result());
    EXPECT_EQ(value("x"), "0");  // what came before stays
    EXPECT_EQ(var("y"), nullptr);

    // A script after "=" that yields 1.5 is a syntax error, as is an unknown command; either way,
    // k is not created.
    EXPECT_EQ(run("enum k = {{setresult 1.5}}"), 1);
    EXPECT_EQ(result(), "enum: Syntax error k = setresult 1.5\r\n");
    EXPECT_EQ(var("k"), nullptr);
    EXPECT_EQ(run("enum k = nosuchcommand"), 1);
    EXPECT_EQ(result(), "enum: Syntax error k = nosuchcommand\r\n");
    EXPECT_EQ(wrong("enum"), OXLIN_STOP);
}

TEST_F(Vars, EnumNocomplainSkipsExistingNames) {
    run("set a 1; set b 2");
    // With -nocomplain, an existing name is skipped together with its "= value": a and b keep 1
    // and 2, x=0, y=1, and the count is 2.
    EXPECT_EQ(run("enum a x b = 7 y -nocomplain"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(value("a"), "1");
    EXPECT_EQ(value("x"), "0");
    EXPECT_EQ(value("b"), "2");  // its "= 7" goes with it
    EXPECT_EQ(value("y"), "1");
    // The skipped "=" never becomes a variable of its own.
    EXPECT_EQ(var("="), nullptr);
}

// ---- swap

TEST_F(Vars, SwapExchangesNames) {
    run("set x 1; set y(k) 2");
    // The names trade records, so the type travels with the value and x becomes the array.
    EXPECT_EQ(run("swap x y"), 0);
    EXPECT_EQ(value("y"), "1");
    EXPECT_EQ(var("x")->type, OXLIN_VAR_ARRAY);
    EXPECT_EQ(element("x", "k"), "2");
}

TEST_F(Vars, SwapFailuresGoToStandardOutput) {
    run("set x 1; const c 2");
    int code = 0;
    // swap reports to standard output, not ::errorMsg, naming the first missing name; a constant
    // on either side refuses the swap and both values stay.
    std::string out = capture_stdout([&] { code = run("swap x nosuch"); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "swap: 'nosuch' not found\r\n");
    out = capture_stdout([&] { code = run("swap nosuch1 nosuch2"); });
    EXPECT_EQ(out, "swap: 'nosuch1' not found\r\n");
    out = capture_stdout([&] { code = run("swap x c"); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "swap: Can't swap const values\r\n");
    EXPECT_EQ(value("x"), "1");
    EXPECT_EQ(value("c"), "2");
    EXPECT_EQ(wrong("swap x"), OXLIN_STOP);
}

// ---- unset

TEST_F(Vars, UnsetOptionsAreNotTakenFromTheFirstPlace) {
    // -nocomplain first is a skipped word: a missing x is reported.
    EXPECT_EQ(run("unset -nocomplain x"), 1);
    // Failure leaves "0" in the result and success leaves "1".
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(message(), "unset: 'x' not found\r\n");
    EXPECT_EQ(run("unset x -nocomplain"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(message(), "");
    // Only lower-case -nocomplain is an option.
    EXPECT_EQ(run("unset x -NOCOMPLAIN"), 1);  // exact case
    EXPECT_EQ(wrong("unset"), OXLIN_STOP);
}

TEST_F(Vars, UnsetNamesInOrder) {
    run("set a 1; set b 2; set c 3");
    // Names are deleted in the order given.
    EXPECT_EQ(run("unset a b"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(var("a"), nullptr);
    EXPECT_EQ(var("b"), nullptr);
    // A missing name is reported and the next one still goes.
    EXPECT_EQ(run("unset nosuch c"), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(var("c"), nullptr);
}

TEST_F(Vars, UnsetElementEndsTheCommand) {
    run("set a(1) x; set a(2) y; set b 1");
    // Deleting an element ends the command, so a(2) and b stay even though they were named.
    EXPECT_EQ(run("unset a(1) a(2) b"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(element("a", "1"), "<none>");
    EXPECT_EQ(element("a", "2"), "y");
    EXPECT_NE(var("b"), nullptr);
    // Quotes and backslash-blank pairs of the key are cleaned.
    run("set a(x\\ y) 1; set a(q) 2");
    EXPECT_EQ(run("unset {a(x\\ y)}"), 0);
    EXPECT_EQ(element("a", "x y"), "<none>");
    EXPECT_EQ(run("unset {a(\"q\")}"), 0);
    EXPECT_EQ(element("a", "q"), "<none>");
    // A missing element.
    EXPECT_EQ(run("unset a(zz)"), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(message(), "unset: Error unsetting array element 'a(zz)'\r\n");
    EXPECT_EQ(run("unset a(zz) -nocomplain"), 0);
    EXPECT_EQ(result(), "0");
    // The array's name may be a pattern, matched without case with -nocase.
    EXPECT_EQ(run("unset A*(2) -nocase"), 0);
    EXPECT_EQ(element("a", "2"), "<none>");
}

TEST_F(Vars, UnsetWholeArraysAndDictionaries) {
    run("set arr(1) x; set arr(2) y");
    // A whole array goes by its bare name.
    EXPECT_EQ(run("unset arr"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(var("arr"), nullptr);
    // A dictionary is built by hand here, with its own table, and goes the same way.
    oxlinSetVar(&in, "d", "<dict>", -1);
    var("d")->type = OXLIN_VAR_DICT;
    var("d")->table = new hash_table(50, 0);
    var("d")->table->set("k", "v");
    EXPECT_EQ(run("unset d"), 0);
    EXPECT_EQ(var("d"), nullptr);
}

TEST_F(Vars, UnsetConstantsAndStatics) {
    run("const c 1; set s 2");
    var("s")->is_protected = 1;
    // A constant needs -const; -nocomplain turns the failure into code 0, but the constant stays.
    EXPECT_EQ(run("unset c"), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(message(), "unset c: Can't unset const 'c' (use -const)\r\n");
    EXPECT_EQ(run("unset c -nocomplain"), 0);
    EXPECT_NE(var("c"), nullptr);
    // A protected variable is refused even with -const, while a protected constant does go with
    // -const.
    EXPECT_EQ(run("unset s"), 1);
    EXPECT_EQ(message(), "unset: Static variable 's' is protected\r\n");
    EXPECT_EQ(run("unset s -const"), 1);
    EXPECT_EQ(run("unset c -const"), 0);
    EXPECT_EQ(var("c"), nullptr);
    // A protected constant (as the start-up constants are) goes with -const.
    oxlinSetConst(&in, "pc", "3", 1, 0);
    EXPECT_EQ(run("unset pc -const"), 0);
    EXPECT_EQ(var("pc"), nullptr);
    // A constant array goes with -const too.
    run("set ca(1) x");
    // A constant array also needs -const.
    var("ca")->is_constant = 1;
    EXPECT_EQ(run("unset ca"), 1);
    EXPECT_EQ(run("unset ca -const"), 0);
    EXPECT_EQ(var("ca"), nullptr);
}

TEST_F(Vars, UnsetGlob) {
    run("set ab 1; set ac 2; set b 3; set arr(1) 1");
    // With -glob, names are matched as wildcard patterns: the result is "1" when anything went,
    // and code 1 with "0" when nothing matched.
    EXPECT_EQ(run("unset a? -glob"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(var("ab"), nullptr);
    EXPECT_EQ(var("ac"), nullptr);
    EXPECT_NE(var("b"), nullptr);
    EXPECT_EQ(run("unset zz* -glob"), 1);
    EXPECT_EQ(result(), "0");
    // The last pattern decides.
    EXPECT_EQ(run("unset zz* b -glob"), 0);
    EXPECT_EQ(var("b"), nullptr);
    EXPECT_EQ(run("unset AR* -glob"), 1);  // case matters without -nocase
    // An array matched by a pattern is refused with a pointer to array unset; -nocomplain hides
    // the failure, but arr stays.
    EXPECT_EQ(run("unset AR* -glob -nocase"), 1);
    EXPECT_EQ(message(), "unset: Can't unset array 'arr' (use array unset)\r\n");
    EXPECT_EQ(run("unset ar* -glob -nocomplain"), 0);
    EXPECT_NE(var("arr"), nullptr);
}

TEST_F(Vars, UnsetGlobStopsAtConstantsAndStatics) {
    run("set x1 1; const x2 2; set x3 3");
    // Newest first: x3 goes, then x2 stops the command.
    EXPECT_EQ(run("unset x* -glob"), 1);
    // The const report carries the pattern after "unset", and x1, older than x2, is never reached.
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(message(), "unset x*: Can't unset const 'x2' (use -const)\r\n");
    EXPECT_EQ(var("x3"), nullptr);
    EXPECT_NE(var("x1"), nullptr);
    // With -const, the rest of the matching names go as well.
    EXPECT_EQ(run("unset x* -glob -const"), 0);
    EXPECT_EQ(var("x1"), nullptr);
    EXPECT_EQ(var("x2"), nullptr);
    run("set s1 1");
    var("s1")->is_protected = 1;
    EXPECT_EQ(run("unset s* -glob"), 1);
    // A protected match stops the command with an empty result, not "0".
    EXPECT_EQ(result(), "");
    EXPECT_EQ(message(), "unset: Static variable 's1' is protected\r\n");
    EXPECT_EQ(run("unset s* -glob -nocomplain"), 0);
    EXPECT_NE(var("s1"), nullptr);
}

TEST_F(Vars, UnsetGlobalNamesFromAProcedureFrame) {
    run("set g 1; set h 2");
    // Inside a frame, a local g shadows the global one: "::g" deletes only the global, and "::h*"
    // with -glob reaches globals too.
    push_frame();
    oxlinSetVar(&in, "g", "local", -1);
    EXPECT_EQ(run("unset ::g"), 0);
    EXPECT_EQ(value("g"), "local");
    EXPECT_EQ(oxlinGetVar(&in, "::g", -1), nullptr);
    EXPECT_EQ(run("unset ::h* -glob"), 0);
    EXPECT_EQ(oxlinGetVar(&in, "::h", -1), nullptr);
}

TEST_F(Vars, UnsetMembersStructsAndOtherKinds) {
    oxlinSetVar(&in, "s.m", "0", -1);
    var("s.m")->type = OXLIN_VAR_FIELD;
    // A record of field type is refused without the command prefix or line end: ::errorCode
    // becomes 6 and the message is plain text.
    EXPECT_EQ(run("unset s.m"), 1);
    EXPECT_EQ(value("::errorCode"), "6");
    EXPECT_EQ(value("::errorMsg"), "Can't unset a struct member");
    EXPECT_NE(var("s.m"), nullptr);
    oxlinSetVar(&in, "st", "<stack>", -1);
    var("st")->type = OXLIN_VAR_STACK;
    // A stack record reaches the catch-all report, which names its type.
    EXPECT_EQ(run("unset st"), 1);
    EXPECT_EQ(message(), "unset: Unhandled var type 'stack' for 'st'\r\n");
    var("st")->type = OXLIN_VAR_AUTO;
}

// ---- links

TEST_F(Vars, UnsetTargetCutsLinksLoose) {
    run("set x 5");
    OxlinVar* x = var("x");
    push_frame();
    // The frame holds a link named x onto the global x.
    OxlinVar* l = link("x", x);
    EXPECT_EQ(run("unset ::x"), 0);
    // Deleting the target clears the link's parent; the link keeps its copied value, and a write
    // lands only in the link, so no global x is made again.
    EXPECT_EQ(l->parent, nullptr);
    EXPECT_EQ(value("x"), "5");  // the link keeps its copy
    EXPECT_EQ(run("set x 6"), 0);  // and writes go nowhere else
    EXPECT_EQ(oxlinGetVar(&in, "::x", -1), nullptr);
}

TEST_F(Vars, UnsetLinkInTheMiddleOfAChain) {
    run("set x 1");
    OxlinVar* x = var("x");
    OxlinVar* g = link("g", x);  // a global link to x
    push_frame();
    OxlinVar* l = link("l", g);
    EXPECT_EQ(run("unset ::g"), 0);
    // In the chain l to g to x, deleting g points l straight at x, so a write through l reaches x.
    EXPECT_EQ(l->parent, x);
    EXPECT_EQ(oxlinSetVar(&in, "l", "9", -1), 0);
    EXPECT_EQ(value("::x"), "9");
}

TEST_F(Vars, UnsetLinkLeavesSharedArrayAlone) {
    run("set a(1) one; set a(2) two");
    OxlinVar* a = var("a");
    push_frame();
    link("a", a);
    // Deleting a whole-variable link removes only the link record; the table it shared with a
    // keeps both elements.
    EXPECT_EQ(run("unset a"), 0);
    EXPECT_EQ(var("a"), nullptr);
    EXPECT_EQ(a->table->count(), 2);
    EXPECT_EQ(element("::a", "1"), "one");
    // Dictionaries too.
    oxlinDropCallFrame(&in);
    oxlinSetVar(&in, "d", "<dict>", -1);
    OxlinVar* d = var("d");
    d->type = OXLIN_VAR_DICT;
    d->table = new hash_table(50, 0);
    d->table->set("k", "v");
    push_frame();
    link("d", d);
    EXPECT_EQ(run("unset d"), 0);
    // The same holds for a dictionary: its table keeps its one entry.
    EXPECT_EQ(d->table->count(), 1);
}

TEST_F(Vars, UnsetArrayThatLinksShare) {
    run("set a(1) one");
    OxlinVar* a = var("a");
    push_frame();
    OxlinVar* whole = link("a", a);
    OxlinVar* elem = link("e", a, "1");
    EXPECT_EQ(run("unset ::a"), 0);
    // Deleting an array that links share cuts the whole link loose: no parent, no table, type set
    // back to auto.
    EXPECT_EQ(whole->parent, nullptr);
    EXPECT_EQ(whole->table, nullptr);
    EXPECT_EQ(whole->type, OXLIN_VAR_AUTO);
    // The element link loses its parent and subscript but keeps the copied "one".
    EXPECT_EQ(elem->parent, nullptr);
    EXPECT_EQ(elem->subscript, nullptr);
    EXPECT_EQ(value("e"), "one");
    // Later writes go to the links' own storage, and dropping the frame frees them without
    // bringing a back.
    EXPECT_EQ(run("set e two; set a(2) x"), 0);  // the link now owns its own table
    oxlinDropCallFrame(&in);
    EXPECT_EQ(var("a"), nullptr);
}

TEST_F(Vars, ArrayUnsetOfAnArrayThatLinksShare) {
    run("set a(1) one; set keep 1");
    OxlinVar* a = var("a");
    OxlinVar* g = link("g", a);  // shares a's table
    var("keep")->is_protected = 1;
    // array unset also cuts loose a link at the same level that shares the table.
    EXPECT_EQ(run("array unset a"), 0);
    EXPECT_EQ(g->table, nullptr);
    EXPECT_EQ(g->parent, nullptr);
    EXPECT_EQ(g->type, OXLIN_VAR_AUTO);
}

// ---- the deletion routines

TEST_F(Vars, DeleteVarTakesPlainAndStructsWithTheirMembers) {
    run("set p 1; set a(1) 1; struct st {m 4 n 4}");
    // oxlinDeleteVar returns 1 when it deletes and 0 otherwise.
    EXPECT_EQ(oxlinDeleteVar(&in, "p"), 1);
    // A member goes only with its struct, which takes every member along.
    EXPECT_EQ(oxlinDeleteVar(&in, "st.m"), 0);
    EXPECT_NE(var("st.m"), nullptr);
    EXPECT_EQ(oxlinDeleteVar(&in, "st"), 1);
    EXPECT_EQ(var("st"), nullptr);
    EXPECT_EQ(var("st.m"), nullptr);
    EXPECT_EQ(var("st.n"), nullptr);
    // Arrays, already deleted names, empty names and null are all refused with 0.
    EXPECT_EQ(oxlinDeleteVar(&in, "a"), 0);
    EXPECT_EQ(oxlinDeleteVar(&in, "p"), 0);
    EXPECT_EQ(oxlinDeleteVar(&in, ""), 0);
    EXPECT_EQ(oxlinDeleteVar(&in, nullptr), 0);
    run("set g 1");
    push_frame();
    // Inside a frame, a global is reached only through "::".
    EXPECT_EQ(oxlinDeleteVar(&in, "g"), 0);
    EXPECT_EQ(oxlinDeleteVar(&in, "::g"), 1);
}

TEST_F(Vars, StructUnsetAnswers) {
    // For a missing name, the third argument comes back as the answer and no report is made.
    EXPECT_EQ(oxlinStructUnset(&in, "nosuch", 0), 0);
    EXPECT_EQ(oxlinStructUnset(&in, "nosuch", 1), 1);
    EXPECT_EQ(message(), "");
    run("set p 1");
    EXPECT_EQ(oxlinStructUnset(&in, "p", 0), 0);
    EXPECT_EQ(message(), "");
    // For an existing name that is not a struct, flag 1 returns 1 with a "not found" report; in
    // both cases p survives.
    EXPECT_EQ(oxlinStructUnset(&in, "p", 1), 1);
    EXPECT_EQ(message(), "struct unset: 'p' not found\r\n");
    EXPECT_NE(var("p"), nullptr);
}

TEST_F(Vars, UnsetArrayRoutineIsQuietAndTakesConstants) {
    run("set a(1) x; const c 1");
    // oxlinUnsetArray deletes arrays and constants alike and returns 0; a missing name gives 1
    // with no report.
    EXPECT_EQ(oxlinUnsetArray(&in, "a"), 0);
    EXPECT_EQ(var("a"), nullptr);
    EXPECT_EQ(oxlinUnsetArray(&in, "c"), 0);
    EXPECT_EQ(var("c"), nullptr);
    EXPECT_EQ(oxlinUnsetArray(&in, "nosuch"), 1);
    EXPECT_EQ(message(), "");
}

// ---- clear and clearprocs

TEST_F(Vars, ClearOnlyAtTheGlobalLevel) {
    push_frame();
    // clear refuses to run in any frame but the global one.
    EXPECT_EQ(run("clear"), 1);
    EXPECT_EQ(message(), "clear: Valid only at global level\r\n");
}

TEST_F(Vars, ClearRemovesAllButStaticsAndMembers) {
    run("set a 1; const c 2; set arr(1) x; set {b c} 3; set s 4");
    var("s")->is_protected = 1;
    oxlinSetVar(&in, "st.m", "0", -1);
    var("st.m")->type = OXLIN_VAR_FIELD;
    // -LIST is taken in any case here. It lists the deleted names newest first, braced when they
    // hold a blank, and skips protected variables and struct members, so two records remain.
    EXPECT_EQ(run("clear -LIST"), 0);
    EXPECT_EQ(result(), "{b c} arr c a ");
    EXPECT_NE(var("s"), nullptr);
    EXPECT_NE(var("st.m"), nullptr);
    EXPECT_EQ(frame_size(in.callframe), 2);
    EXPECT_EQ(run("clear -list"), 0);
    // With nothing left to delete, the list is "{}"; without -list, the result is the number
    // deleted.
    EXPECT_EQ(result(), "{}");
    run("set a 1; set b 2");
    EXPECT_EQ(run("clear"), 0);
    EXPECT_EQ(result(), "2");
}

TEST_F(Vars, ClearProcs) {
    // Registers a procedure, with the last argument 1, whose args and body are empty strings and
    // whose handler is proc_body.
    auto add = [&](const char* name) {
        OxlinProc* p = (OxlinProc*)calloc(1, sizeof(OxlinProc));
        p->args = strdup("");
        p->body = strdup("");
        oxlinRegisterCommand(&in, name, proc_body, p, 1);
    };
    add("alpha");
    add("Able");
    add("beta");
    // clearprocs matches without case and removes procedures only, so alpha and Able go and the
    // built-ins stay.
    EXPECT_EQ(run("clearprocs a*"), 0);
    EXPECT_EQ(result(), "2");  // without regard to case
    EXPECT_EQ(oxlinGetCommand(&in, "alpha"), nullptr);
    EXPECT_EQ(oxlinGetCommand(&in, "Able"), nullptr);
    EXPECT_NE(oxlinGetCommand(&in, "beta"), nullptr);
    EXPECT_NE(oxlinGetCommand(&in, "array"), nullptr);  // built-ins stay
    EXPECT_EQ(run("clearprocs * -NOCOMPLAIN"), 0);
    EXPECT_EQ(result(), "1");
    // With no pattern, nothing is removed and the result is "0".
    EXPECT_EQ(run("clearprocs"), 0);
    EXPECT_EQ(result(), "0");
    EXPECT_NE(oxlinGetCommand(&in, "set"), nullptr);
}

}  // namespace
