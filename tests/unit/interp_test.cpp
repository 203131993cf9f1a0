/*
 * Exercises the interpreter core: setting the result, naming codes and kinds, error reports with
 * their verbose, suppress and stack-trace switches, variables across call frames and links,
 * constants, glob lookup, frame lookup and freeing. Each test gets a zeroed, freshly initialised
 * OxlinInterp that TearDown frees, and push_frame stacks bare frames that the tests pop again with
 * oxlinDropCallFrame. The switches _opt_verbose, _opt_stacktrace and _suppress_next_error live
 * outside the fixture, so tests that change _opt_verbose or _opt_stacktrace set them back
 * themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "incw/hashtable.h"
#include "incw/stack.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/unit/capture.h"

namespace {

struct Interp : testing::Test {
    OxlinInterp in;
    void SetUp() override {
        // Every field is zeroed before oxlinInitInterp runs, so the interpreter starts from a
        // known blank state.
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
    }
    void TearDown() override { oxlinFreeInterp(&in); }
    const char* get(const char* name) {
        // A level of -1 is passed throughout, and a missing variable gives nullptr, which
        // EXPECT_STREQ can compare against.
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        return v ? v->val : nullptr;
    }
    void push_frame() {
        // calloc leaves every other field zero, and the new frame's level is one above the frame
        // it sits on.
        OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
        f->level = in.callframe->level + 1;
        f->caller = in.callframe;
        in.callframe = f;
    }
};

TEST_F(Interp, InitGivesGlobalFrameAndEmptyResult) {
    ASSERT_NE(in.callframe, nullptr);
    EXPECT_EQ(in.callframe->level, 0);
    EXPECT_EQ(in.callframe->caller, nullptr);
    EXPECT_STREQ(in.result, "");
    EXPECT_EQ(_pglobal_interp, &in);
}

TEST_F(Interp, SetResultLengthsAndSelfCopy) {
    // A length of 3 copies only "abc", while a length of 0 takes the whole string up to its
    // terminator.
    oxlinSetResult(&in, "abcdef", 3);
    EXPECT_STREQ(in.result, "abc");
    EXPECT_EQ(in.result_len, 3u);
    oxlinSetResult(&in, "abcdef", 0);
    EXPECT_STREQ(in.result, "abcdef");
    // Handing the interpreter its own result, or a part of it, is safe.
    oxlinSetResult(&in, in.result + 2, 0);
    EXPECT_STREQ(in.result, "cdef");
    oxlinSetResult(&in, in.result, 2);
    EXPECT_STREQ(in.result, "cd");
    // A null text with length 0 leaves a null result and a zero length, not an empty string.
    oxlinSetResult(&in, nullptr, 0);
    EXPECT_EQ(in.result, nullptr);
    EXPECT_EQ(in.result_len, 0u);
}

TEST_F(Interp, LongResultsCopyEveryByte) {
    // Lengths around the steps of the wide copy, each byte its own value.
    for (size_t n : {4095u, 4096u, 4097u, 4096u + 255u, 4096u + 256u + 33u, 100000u + 7u}) {
        std::string text(n, 0);
        for (size_t i = 0; i < n; i++) text[i] = (char)('a' + (i * 7 + n) % 26);
        oxlinSetResult(&in, text.c_str(), (int)n);
        ASSERT_EQ(in.result_len, n);
        EXPECT_EQ(std::string(in.result, n), text) << n;
        // The copy must also write a terminator just past the n bytes.
        EXPECT_EQ(in.result[n], 0);
        // A long part of the result itself, into the same buffer.
        std::string tail = text.substr(100);
        // The source starts 100 bytes into the result's own buffer, so source and destination
        // overlap.
        oxlinSetResult(&in, in.result + 100, 0);
        EXPECT_EQ(std::string(in.result), tail) << n;
    }
}

TEST_F(Interp, CodeAndKindNames) {
    // Naming code 7 also stores "7" in errorCode, while the out-of-range codes 9 and -1 give
    // "Unhandled error" and leave errorCode alone, as the check after them shows.
    EXPECT_STREQ(oxlinResultCodeName(&in, 7), "goto");
    EXPECT_STREQ(get("errorCode"), "7");
    EXPECT_STREQ(oxlinResultCodeName(&in, 9), "Unhandled error");
    EXPECT_STREQ(oxlinResultCodeName(&in, -1), "Unhandled error");
    EXPECT_STREQ(get("errorCode"), "7");
    // Out-of-range kinds such as -1 get the same "error" name as kind 11.
    EXPECT_STREQ(oxlinVarKindName(7), "dictionary");
    EXPECT_STREQ(oxlinVarKindName(11), "error");
    EXPECT_STREQ(oxlinVarKindName(-1), "error");
}

TEST_F(Interp, ReportErrorPrintsOnlyWhenVerbose) {
    // With verbose off, nothing is printed, yet errorMsg still gets the formatted text; the
    // int32_t cast matches the %li in the format.
    _opt_verbose = 0;
    std::string out = capture_stdout([&] { oxlinReportError(&in, "x: bad %li\r\n", (int32_t)5); });
    _opt_verbose = 1;
    EXPECT_EQ(out, "");
    EXPECT_STREQ(get("errorMsg"), "x: bad 5\r\n");

    out = capture_stdout([&] { oxlinReportError(&in, "x: line end\r\n"); });
    // A printed report gets a space before its line end, or a trailing space when it has none.
    EXPECT_EQ(out, "x: line end \r\n");
    out = capture_stdout([&] { oxlinReportError(&in, "x: none"); });
    EXPECT_EQ(out, "x: none ");
    // A plain message is never read as a format.
    out = capture_stdout([&] { oxlinReportMessage(&in, "100%s done"); });
    EXPECT_EQ(out, "100%s done ");
}

TEST_F(Interp, SuppressSilencesExactlyOneReport) {
    // The switch silences only the first report; the second prints and overwrites errorMsg.
    _suppress_next_error = 1;
    std::string first = capture_stdout([&] { oxlinReportError(&in, "one\r\n"); });
    std::string second = capture_stdout([&] { oxlinReportError(&in, "two\r\n"); });
    EXPECT_EQ(first, "");
    EXPECT_STREQ(get("errorMsg"), "two\r\n");
    EXPECT_EQ(second, "two \r\n");
}

TEST_F(Interp, StackTraceListsNewestFirst) {
    // The trace is initialised and emptied so earlier entries cannot leak in; "outer" is pushed
    // first, so "inner" is the newest.
    oxlinCallTraceInit();
    _call_trace->clear();
    _call_trace->pushstr("outer a b\r\n");
    _call_trace->pushstr("middle");
    _call_trace->pushstr("inner x \t");
    _opt_stacktrace = 1;
    std::string out = strip_padding(capture_stdout([&] { oxlinReportError(&in, "boom\r\n"); }));
    // The switch and the trace are reset before the checks, so a failed check cannot leave traces
    // printing in later tests.
    _opt_stacktrace = 0;
    _call_trace->clear();
    // The newest entry is printed as "At:" and the older ones as "In:", each without its own
    // trailing spaces, tabs or line end.
    EXPECT_EQ(out, "Error: boom\r\n\r\n   At: inner x\r\n   In: middle\r\n   In: outer a b\r\n");
}

TEST_F(Interp, WrongArgsListsWords) {
    char* words[] = {(char*)"gotoxy", (char*)"1"};
    std::string out;
    int code = 0;
    _opt_verbose = 0;
    // The listing is printed even with verbose off, and the call returns OXLIN_STOP with errorCode
    // 6.
    out = capture_stdout([&] { code = oxlinWrongArgs(&in, 2, words); });
    _opt_verbose = 1;
    EXPECT_EQ(code, OXLIN_STOP);
    EXPECT_EQ(out,
              "Wrong number of args (2) for 'gotoxy'\r\n\r\nArg\tValue\r\n0:\tgotoxy\r\n1:\t1\r\n"
              "\r\nArguments may need enclosing [] {} or \"\". Try: help gotoxy\r\n");
    EXPECT_STREQ(get("errorCode"), "6");
    EXPECT_STREQ(get("errorMsg"), "Wrong number of arguments");

    std::string longword(40, 'w');
    char* two[] = {(char*)"puts", (char*)longword.c_str()};
    out = capture_stdout([&] { oxlinWrongArgs(&in, 2, two); });
    // A 40-character word is printed whole, followed by "...".
    EXPECT_NE(out.find("1:\t" + longword + "...\r\n"), std::string::npos);
    // With no words and a null argv, the call returns 1.
    EXPECT_EQ(oxlinWrongArgs(&in, 0, nullptr), 1);
}

TEST_F(Interp, PrintVisibleReplacesControls) {
    // Here 0x07 comes out as a space, while 0x01 and 0xE9 become the '.' passed in.
    std::string out = capture_stdout([&] { oxlinPrintVisible('.', "a\x07" "b\x01" "c\xE9"); });
    EXPECT_EQ(out, "a b.c.");
}

TEST_F(Interp, SetErrorCodeUsesTable) {
    _opt_verbose = 0;
    // Code 6 with "unset" selects the message "Can't unset a struct member".
    oxlinSetErrorCode(&in, 6, "unset");
    _opt_verbose = 1;
    EXPECT_STREQ(get("errorCode"), "6");
    EXPECT_STREQ(get("errorMsg"), "Can't unset a struct member");
}

TEST_F(Interp, GlobalAndLocalNames) {
    oxlinSetVar(&in, "x", "1", -1);
    // At level 0, a plain name and its "::" form find the same record.
    EXPECT_EQ(oxlinGetVar(&in, "x", -1), oxlinGetVar(&in, "::x", -1));
    push_frame();
    // Inside a pushed frame, a plain name does not see globals, and "::g" creates a global from
    // inside that frame.
    EXPECT_EQ(oxlinGetVar(&in, "x", -1), nullptr);
    oxlinSetVar(&in, "x", "local", -1);
    oxlinSetVar(&in, "::g", "made", -1);
    EXPECT_STREQ(get("x"), "local");
    EXPECT_STREQ(oxlinGetVar(&in, "::x", -1)->val, "1");
    oxlinDropCallFrame(&in);
    EXPECT_STREQ(get("g"), "made");
    EXPECT_STREQ(get("x"), "1");
    EXPECT_EQ(oxlinVarExists(&in, "nope"), 0);
    // An empty name is refused with 1.
    EXPECT_EQ(oxlinSetVar(&in, "", "v", -1), 1);
}

TEST_F(Interp, LinksWriteThroughAndRefresh) {
    oxlinSetVar(&in, "g", "", -1);
    OxlinVar* target = oxlinGetVar(&in, "g", -1);
    push_frame();
    // A link as global makes it: same name, the target as parent.
    oxlinSetVar(&in, "g", "", -1);
    OxlinVar* link = oxlinGetVar(&in, "g", -1);
    // A local that has the same name and the global as its parent writes through: target->size
    // becomes 7, the length of "through".
    link->parent = target;
    oxlinSetVar(&in, "g", "through", -1);
    EXPECT_STREQ(target->val, "through");
    EXPECT_EQ(target->size, 7);
    // Setting "::g" changes only the global, while the local keeps its own copy.
    oxlinSetVar(&in, "::g", "", -1);
    // Read in its own frame: its own copy.
    EXPECT_STREQ(get("g"), "through");
    oxlinDropCallFrame(&in);
    EXPECT_STREQ(get("g"), "");

    // A global link read with "::" from a deeper frame reads its target, "{}" when empty.
    oxlinSetVar(&in, "t", "", -1);
    oxlinSetVar(&in, "l", "old", -1);
    // A global whose parent is t, read as "::l" from a deeper frame, gives t's value, which shows
    // as "{}" because t is empty.
    oxlinGetVar(&in, "l", -1)->parent = oxlinGetVar(&in, "t", -1);
    push_frame();
    EXPECT_STREQ(oxlinGetVar(&in, "::l", -1)->val, "{}");
    oxlinDropCallFrame(&in);
    oxlinGetVar(&in, "l", -1)->parent = nullptr;
}

TEST_F(Interp, ElementLinkUpdatesItsElement) {
    oxlinSetVar(&in, "arr", "<array>", -1);
    OxlinVar* arr = oxlinGetVar(&in, "arr", -1);
    // The array is built by hand. A link with parent arr and subscript "k" stores its value in
    // entry "k" and leaves arr->val untouched.
    arr->type = OXLIN_VAR_ARRAY;
    arr->table = new hash_table();
    push_frame();
    oxlinSetVar(&in, "e", "", -1);
    OxlinVar* link = oxlinGetVar(&in, "e", -1);
    link->parent = arr;
    link->subscript = strdup("k");
    free(link->val);
    link->val = strdup("changed");
    oxlinUpdateLinks(link);
    char* value = nullptr;
    EXPECT_TRUE(arr->table->get("k", &value));
    EXPECT_STREQ(value, "changed");
    EXPECT_STREQ(arr->val, "<array>");
    free(link->val);
    link->val = strdup("");
    // An empty link value is stored in the element as "{}".
    oxlinUpdateLinks(link);
    EXPECT_TRUE(arr->table->get("k", &value));
    EXPECT_STREQ(value, "{}");
    oxlinDropCallFrame(&in);
}

TEST_F(Interp, AssignRefusesOtherKinds) {
    oxlinSetVar(&in, "a", "<array>", -1);
    oxlinSetVarKind(&in, "a", OXLIN_VAR_ARRAY);
    oxlinSetVar(&in, "d", "<dict>", -1);
    oxlinSetVarKind(&in, "d", OXLIN_VAR_DICT);
    std::string out = capture_stdout([&] {
        // Plain assignment to an array or a dictionary returns 1, and each kind prints its own
        // message.
        EXPECT_EQ(oxlinSetVar(&in, "a", "x", -1), 1);
        EXPECT_EQ(oxlinSetVar(&in, "d", "x", -1), 1);
    });
    EXPECT_NE(out.find("set_var: Bad variable type 'a' (type array)"), std::string::npos);
    EXPECT_NE(out.find("set_var: Can't assign to 'd' (type dictionary)"), std::string::npos);
}

TEST_F(Interp, Constants) {
    // After the fourth argument 1 the constant is protected. Redefining with a last argument of 0
    // fails with a message, while a last argument of 1 replaces the value and takes the protection
    // from the fourth argument, which is now 0.
    EXPECT_EQ(oxlinSetConst(&in, "pi", "3.14", 1, 0), 0);
    OxlinVar* v = oxlinGetVar(&in, "pi", -1);
    EXPECT_EQ(v->is_constant, 1);
    EXPECT_EQ(v->is_protected, 1);
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinSetConst(&in, "pi", "3", 0, 0), 1); });
    EXPECT_EQ(out, "const: Variable 'pi' already exists \r\n");
    EXPECT_EQ(oxlinSetConst(&in, "pi", "3", 0, 1), 0);
    EXPECT_STREQ(v->val, "3");
    EXPECT_EQ(v->is_protected, 0);
}

TEST_F(Interp, GlobLookup) {
    oxlinSetVar(&in, "alpha", "1", -1);
    oxlinSetVar(&in, "beta", "2", -1);
    // A third argument of 1 makes the match ignore case, and an empty pattern finds nothing.
    EXPECT_STREQ(oxlinGetVarGlob(&in, "b*", 0, -1)->name, "beta");
    EXPECT_STREQ(oxlinGetVarGlob(&in, "AL?HA", 1, -1)->name, "alpha");
    EXPECT_EQ(oxlinGetVarGlob(&in, "AL?HA", 0, -1), nullptr);
    EXPECT_EQ(oxlinGetVarGlob(&in, "", 0, -1), nullptr);
}

TEST_F(Interp, FrameAtLevel) {
    push_frame();
    push_frame();
    // Levels out of range are clamped: -5 gives the global frame and 9 gives the deepest frame, at
    // level 2.
    EXPECT_EQ(oxlinFrameAtLevel(&in, -5)->level, 0);
    EXPECT_EQ(oxlinFrameAtLevel(&in, 9)->level, 2);
    EXPECT_EQ(oxlinFrameAtLevel(&in, 1)->level, 1);
    oxlinDropCallFrame(&in);
    oxlinDropCallFrame(&in);
}

TEST_F(Interp, SetterHelpers) {
    oxlinSetVar(&in, "p", "100", -1);
    // The setters return 1 when the variable exists, and 0 for a missing name.
    EXPECT_EQ(oxlinSetVarPointer(&in, "p", 7), 1);
    EXPECT_EQ(oxlinGetVar(&in, "p", -1)->is_pointer, 1);
    EXPECT_EQ(oxlinSetVarSize(&in, "p", 4), 1);
    EXPECT_EQ(oxlinGetVar(&in, "p", -1)->size, 4);
    EXPECT_EQ(oxlinSetVarKind(&in, "missing", 2), 0);
}

// No fixture is used here, since the test frees the interpreter itself. One OxlinProc with refs 2
// is shared by both commands and must be released once, after which callframe is null.
TEST(InterpFree, SharedProcedureFreedOnce) {
    OxlinInterp in;
    memset(&in, 0, sizeof in);
    oxlinInitInterp(&in);
    OxlinProc* p = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    p->body = strdup("body");
    p->refs = 2;
    in.commands = (OxlinCmd*)calloc(2, sizeof(OxlinCmd));
    in.commands[0] = {strdup("a"), nullptr, p, 1};
    in.commands[1] = {strdup("b"), nullptr, p, 1};
    in.command_count = 2;
    EXPECT_EQ(oxlinFreeInterp(&in), 0);
    EXPECT_EQ(in.callframe, nullptr);
    // A null interpreter is accepted and returns 0.
    EXPECT_EQ(oxlinFreeInterp(nullptr), 0);
}

}  // namespace
