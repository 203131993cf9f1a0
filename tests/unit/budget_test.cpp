// The budget a harness sets on a run of outside text: loops that dispatch no
// command, loops that clear the command counter and recursion that grows its
// text all end with the budget's error once its units are spent.
#include "interp/eval/budget.h"

#include "tests/unit/interp_fixture.h"

namespace {

struct Budget : QuietInterpTest {
    void SetUp() override {
        QuietInterpTest::SetUp();
        _eval_budget.on = true;
        _eval_budget.left = 5000;
    }
    void TearDown() override {
        _eval_budget.on = false;
        QuietInterpTest::TearDown();
    }
};

TEST_F(Budget, EndsRunawayScripts) {
    const char* scripts[] = {
        "while {1} {}",
        "while {1} {cmdcount -reset}",
        "proc f {} {catch {while {1} {}}; f}; f",
        // each level carries a longer text than the one before
        "proc g {t} {g $t$t}; g 0123456789abcdef",
    };
    for (const char* script : scripts) {
        _eval_budget.left = 5000;
        EXPECT_EQ(oxlinEval(&in, script), OXLIN_ERROR) << script;
        EXPECT_EQ(_eval_budget.left, 0) << script;
        EXPECT_EQ(error_msg(), "eval: Budget of the run is spent\r\n") << script;
    }
}

TEST_F(Budget, LeavesShortScriptsAlone) {
    EXPECT_EQ(oxlinEval(&in, "set n 0; while {< $n 10} {incr n}; set n"), OXLIN_OK);
    EXPECT_EQ(result(), "10");
    EXPECT_GT(_eval_budget.left, 4900);
}

}  // namespace
