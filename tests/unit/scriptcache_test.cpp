// The compiled forms of texts and what their codes remember: every case runs
// a text more than once, so that a stale command, variable or word would show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/vars/records.h"
#include "interp/script.h"
#include "interp/varaccess.h"

namespace {

std::string g_recorded;  // what the recording handlers saw

// Records its first word, then writes over it where it lies.
int cmd_scribble(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc > 1) {
        g_recorded += argv[1];
        g_recorded += ';';
        for (char* p = argv[1]; *p; p++) *p = 'X';
    }
    oxlinSetResult(in, "", 0);
    return 0;
}

// Changes its word's first character, then evaluates the word.
int cmd_edit_and_eval(OxlinInterp* in, int, char** argv, void*) {
    argv[1][0] = 'b';
    return oxlinEval(in, argv[1]);
}

// Evaluates its word as it is.
int cmd_eval(OxlinInterp* in, int, char** argv, void*) { return oxlinEval(in, argv[1]); }

int cmd_a(OxlinInterp* in, int, char**, void*) { return oxlinSetResult(in, "A", 0); }
int cmd_b(OxlinInterp* in, int, char**, void*) { return oxlinSetResult(in, "B", 0); }

// Reads a variable's value through the evaluator.
int cmd_echo(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s;
    for (int i = 1; i < argc; i++) s += std::string(i > 1 ? " " : "") + argv[i];
    return oxlinSetResult(in, s.c_str(), 0);
}

struct ScriptCache : testing::Test {
    OxlinInterp in;
    void SetUp() override {
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCommand(&in, "scribble", cmd_scribble, nullptr, 0);
        oxlinRegisterCommand(&in, "edit", cmd_edit_and_eval, nullptr, 0);
        oxlinRegisterCommand(&in, "ev", cmd_eval, nullptr, 0);
        oxlinRegisterCommand(&in, "echo", cmd_echo, nullptr, 0);
        _opt_autoexec = 0;
        _opt_verbose = 0;
        g_recorded.clear();
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        _opt_verbose = 1;
    }
    std::string run(const char* text, int expect = 0) {
        EXPECT_EQ(oxlinEval(&in, text), expect) << text;
        return in.result ? in.result : "";
    }
};

TEST_F(ScriptCache, HandlersGetFreshWordsOnEveryRun) {
    // The same compiled text, twice, and a body of a handler run twice.
    run("scribble abc; scribble {d e}");
    run("scribble abc; scribble {d e}");
    run("ev {scribble abc}; ev {scribble abc}");
    EXPECT_EQ(g_recorded, "abc;d e;abc;d e;abc;abc;");
}

TEST_F(ScriptCache, AWordEditedInPlaceRunsAsEdited) {
    oxlinRegisterCommand(&in, "aa", cmd_a, nullptr, 0);
    oxlinRegisterCommand(&in, "ba", cmd_b, nullptr, 0);
    // The braced word "aa" becomes "ba" before it is evaluated, twice over.
    EXPECT_EQ(run("edit {aa}"), "B");
    EXPECT_EQ(run("edit {aa}"), "B");
    EXPECT_EQ(run("ev {aa}"), "A");
}

TEST_F(ScriptCache, CommandsMadeAndRemovedBetweenRuns) {
    const char* text = "who";
    run(text, 1);
    oxlinRegisterCommand(&in, "who", cmd_a, nullptr, 0);
    EXPECT_EQ(run(text), "A");
    oxlinUnregisterCommand(&in, "who");
    run(text, 1);
    oxlinRegisterCommand(&in, "who", cmd_b, nullptr, 0);
    EXPECT_EQ(run(text), "B");
    // A bracketed word and a "::" word remember their commands too.
    EXPECT_EQ(run("echo [who] [::who]"), "B B");
    oxlinUnregisterCommand(&in, "who");
    oxlinRegisterCommand(&in, "who", cmd_a, nullptr, 0);
    EXPECT_EQ(run("echo [who] [::who]"), "A A");
}

TEST_F(ScriptCache, TheSameTextInTwoInterpreters) {
    OxlinInterp other;
    memset(&other, 0, sizeof other);
    oxlinInitInterp(&other);
    oxlinRegisterCommand(&in, "who", cmd_a, nullptr, 0);
    oxlinRegisterCommand(&other, "who", cmd_b, nullptr, 0);
    oxlinRegisterCommand(&other, "echo", cmd_echo, nullptr, 0);
    oxlinSetVar(&in, "v", "in", -1);
    oxlinSetVar(&other, "v", "other", -1);
    const char* text = "echo [who] $v";
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(run(text), "A in");
        EXPECT_EQ(oxlinEval(&other, text), 0);
        EXPECT_STREQ(other.result, "B other");
    }
    oxlinFreeInterp(&other);
    _pglobal_interp = &in;
}

TEST_F(ScriptCache, VariablesMadeRemovedAndRenamedBetweenRuns) {
    const char* text = "echo $v";
    oxlinSetVar(&in, "v", "1", -1);
    EXPECT_EQ(run(text), "1");
    oxlinDeleteVar(&in, "v");
    run(text, 1);
    oxlinSetVar(&in, "v", "2", -1);
    EXPECT_EQ(run(text), "2");
    // A variable of the same name in a new frame is another record.
    OxlinCallFrame* f = oxlinNewFrame();
    f->level = 1;
    f->caller = in.callframe;
    f->serial = oxlinNewFrameSerial();
    in.callframe = f;
    run(text, 1);
    oxlinSetVar(&in, "v", "inner", -1);
    EXPECT_EQ(run(text), "inner");
    oxlinDropCallFrame(&in);
    EXPECT_EQ(run(text), "2");
}

TEST_F(ScriptCache, AParseErrorIsMetOnEveryRun) {
    const char* text = "scribble one; scribble $(x); scribble two";
    run(text, 1);
    run(text, 1);
    EXPECT_EQ(g_recorded, "one;one;");
}

TEST_F(ScriptCache, CompiledFormsAreSharedByContent) {
    OxlinScript* a = oxlinCompile(&in, "echo same");
    std::string copy = "echo same";
    OxlinScript* b = oxlinCompile(&in, copy.c_str());
    EXPECT_EQ(a, b);
    OxlinScript* c = oxlinCompile(&in, "echo other");
    EXPECT_NE(a, c);
    oxlinScriptRelease(a);
    oxlinScriptRelease(b);
    oxlinScriptRelease(c);
    EXPECT_EQ(oxlinCompile(&in, ""), nullptr);
}

}  // namespace
