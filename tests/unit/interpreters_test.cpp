// Two interpreters in one process, their evaluations interleaved with the
// caches of both warm: what one defines, sets or renames never shows in the
// other, and a lookup remembered in one is never trusted in the other.
#include <string>

#include "interp/script.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct TwoInterpreters : QuietInterpTest {
    OxlinInterp other;

    void SetUp() override {
        QuietInterpTest::SetUp();
        open_other();
        _pglobal_interp = &in;
    }
    void TearDown() override {
        oxlinFreeInterp(&other);
        _pglobal_interp = &in;
        QuietInterpTest::TearDown();
    }
    void open_other() {
        memset(&other, 0, sizeof other);
        oxlinInitInterp(&other);
        oxlinRegisterCoreCommands(&other, 0);
    }
    // The result of the text in one interpreter, "code N: ..." when it fails.
    static std::string run(OxlinInterp* interp, const char* text) {
        int code = oxlinEval(interp, text);
        std::string r = interp->result ? interp->result : "";
        return code == OXLIN_OK ? r : "code " + std::to_string(code) + ": " + r;
    }
    static std::string run_script(OxlinInterp* interp, OxlinScript* script) {
        int code = oxlinEvalScript(interp, script);
        std::string r = interp->result ? interp->result : "";
        return code == OXLIN_OK ? r : "code " + std::to_string(code);
    }
};

TEST_F(TwoInterpreters, DefinitionsVariablesAndRenamesStayWhereTheyAreMade) {
    ASSERT_EQ(run(&in, "proc f {} {return A}; set v 1"), "1");
    ASSERT_EQ(run(&other, "proc f {} {return B}; set v 2"), "2");
    // The same texts, so both caches hold their own compiled forms of them.
    const char* loop = "set r {}; foreach k {1 2 3} {lappend r [f]$v}; set r";
    const char* call = "proc g {n} {return [f]$n}; g x";
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(run(&in, loop), "A1 A1 A1");
        EXPECT_EQ(run(&other, loop), "B2 B2 B2");
    }
    EXPECT_EQ(run(&in, call), "Ax");
    EXPECT_EQ(run(&other, call), "Bx");

    // A procedure replaced in one: the other's warm lookups still find its own.
    ASSERT_EQ(run(&in, "rename f old; proc f {} {return C}; set v 3"), "3");
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(run(&in, loop), "C3 C3 C3");
        EXPECT_EQ(run(&other, loop), "B2 B2 B2");
        EXPECT_EQ(run(&in, "g y"), "Cy");
        EXPECT_EQ(run(&other, "g y"), "By");
    }
    // A command renamed away in one while the other's slot for it is warm.
    ASSERT_EQ(run(&other, "rename f gone; set ::errorMsg {}"), "");
    EXPECT_EQ(run(&in, loop), "C3 C3 C3");
    EXPECT_EQ(run(&other, loop).substr(0, 7), "code 1:");
    EXPECT_EQ(run(&other, "gone"), "B");
    EXPECT_EQ(run(&in, "old"), "A");

    // A variable made or removed in one is not seen in the other.
    ASSERT_EQ(run(&in, "set only_here 1"), "1");
    EXPECT_EQ(run(&other, "info exists only_here"), "0");
    ASSERT_EQ(run(&other, "unset v; info exists v"), "0");
    EXPECT_EQ(run(&in, "set v"), "3");
}

TEST_F(TwoInterpreters, AScriptRunInTheOtherTrustsNoneOfTheFirstsLookups) {
    ASSERT_EQ(run(&in, "proc f {} {return A}; set v 1"), "1");
    ASSERT_EQ(run(&other, "proc f {} {return B}; set v 2"), "2");
    OxlinScriptRef script(oxlinCompile(&in, "set w [f]$v"));
    ASSERT_NE(script.script, nullptr);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(run_script(&in, script.script), "A1");
        EXPECT_EQ(run_script(&other, script.script), "B2");
    }
    EXPECT_EQ(run(&in, "set w"), "A1");
    EXPECT_EQ(run(&other, "set w"), "B2");
    // Inside a procedure of each, one frame deep.
    ASSERT_EQ(run(&in, "proc p {script} {set v 5; eval $script}"), "");
    ASSERT_EQ(run(&other, "proc p {script} {set v 6; eval $script}"), "");
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(run(&in, "p {set w [f]$v}"), "A5");
        EXPECT_EQ(run(&other, "p {set w [f]$v}"), "B6");
    }
}

TEST_F(TwoInterpreters, ARecordMadeAgainInThePlaceOfAFreedOneStartsAfresh) {
    ASSERT_EQ(run(&other, "proc f {} {return B}; set v 2"), "2");
    OxlinScriptRef script(oxlinCompile(&other, "set w [f]$v"));
    ASSERT_NE(script.script, nullptr);
    EXPECT_EQ(run_script(&other, script.script), "B2");
    EXPECT_EQ(run_script(&other, script.script), "B2");
    // The script outlives the interpreter; a new one takes the same record.
    oxlinFreeInterp(&other);
    open_other();
    _pglobal_interp = &in;
    ASSERT_EQ(run(&other, "proc f {} {return D}; set v 4"), "4");
    EXPECT_EQ(run_script(&other, script.script), "D4");
    EXPECT_EQ(run_script(&other, script.script), "D4");
}

}  // namespace
