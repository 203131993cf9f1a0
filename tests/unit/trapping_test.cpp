// Result codes of the trapping, termination and jump commands.
#include "commands/lang/trapping.h"
#include "interp/evaluator.h"
#include "interp/options.h"
#include "tests/unit/interp_fixture.h"

struct TrappingTest : InterpTest {};

TEST_F(TrappingTest, TerminationCodes) {
    EXPECT_EQ(oxlinEval(&in, "stop"), OXLIN_STOP);
    // With _encrypted_script set, stop returns OXLIN_EXIT instead of OXLIN_STOP. The flag is reset
    // straight away so the later evaluations see the usual codes.
    _encrypted_script = 1;
    EXPECT_EQ(oxlinEval(&in, "stop"), OXLIN_EXIT);
    _encrypted_script = 0;
    // exit takes its first word as the return value and leaves it as the result. The extra word
    // "more" does not make the command fail.
    EXPECT_EQ(oxlinEval(&in, "exit 4 more"), OXLIN_EXIT);
    EXPECT_EQ(result(), "4");
    // die prints its message with a CR LF ending, returns OXLIN_EXIT and leaves the -code value 3
    // as the result.
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "die Bye -code 3"), OXLIN_EXIT); });
    EXPECT_EQ(out, "Bye\r\n");
    EXPECT_EQ(result(), "3");
}

TEST_F(TrappingTest, ExitEndsNestedEvaluations) {
    const char* script = "proc p {} {foreach i {1 2 3} {if 1 {die}}; puts no}; p; puts no";
    // The exit code passes up through if, foreach and the proc call, and no later puts runs, so
    // nothing is printed.
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, script), OXLIN_EXIT); });
    EXPECT_EQ(out, "");
}

TEST_F(TrappingTest, ErrorCodes) {
    EXPECT_EQ(oxlinEval(&in, "error boom"), OXLIN_ERROR);
    EXPECT_EQ(result(), "boom");
    EXPECT_EQ(error_msg(), "boom");
    // The third argument sets the return code: 0 gives OXLIN_OK and 3 gives OXLIN_BREAK, so error
    // does not always return OXLIN_ERROR.
    EXPECT_EQ(oxlinEval(&in, "error msg {} 0"), OXLIN_OK);
    EXPECT_EQ(oxlinEval(&in, "error msg {} 3"), OXLIN_BREAK);
}

TEST_F(TrappingTest, TryAndCatchClearTheQuietSwitch) {
    _suppress_next_error = 0;
    EXPECT_EQ(oxlinEval(&in, "try {K 1} catch {} -quiet"), OXLIN_OK);
    EXPECT_EQ(_suppress_next_error, 0);
    EXPECT_EQ(oxlinEval(&in, "catch {K 1} v -quiet"), OXLIN_OK);
    EXPECT_EQ(_suppress_next_error, 0);
    EXPECT_EQ(oxlinEval(&in, "try {error a} catch {error b}"), OXLIN_ERROR);
    EXPECT_EQ(result(), "b");
}

TEST_F(TrappingTest, SubFailsWithoutProc) {
    // Once proc is unregistered, sub fails even for a valid name. An empty name is still reported
    // with its own message.
    ASSERT_EQ(oxlinUnregisterCommand(&in, "proc"), 1);
    EXPECT_EQ(oxlinEval(&in, "sub s {K 1}"), OXLIN_ERROR);
    EXPECT_EQ(oxlinEval(&in, "sub {} {K 1}"), OXLIN_ERROR);
    EXPECT_EQ(error_msg(), "sub: Name may not be empty\r\n");
}

TEST_F(TrappingTest, SubRefusesADefinedName) {
    EXPECT_EQ(oxlinEval(&in, "sub s {K 1}"), OXLIN_OK);
    EXPECT_EQ(oxlinEval(&in, "sub s {K 2}"), OXLIN_ERROR);
    EXPECT_EQ(oxlinEval(&in, "s"), OXLIN_OK);
    EXPECT_EQ(result(), "1");
}

TEST_F(TrappingTest, ApplyLeavesNoCommandBehind) {
    int before = in.command_count;
    EXPECT_EQ(oxlinEval(&in, "apply {{a b} {+ $a $b}} 1 2"), OXLIN_OK);
    EXPECT_EQ(result(), "3");
    // apply must leave the command count unchanged, whether its body succeeds or fails.
    EXPECT_EQ(in.command_count, before);
    EXPECT_EQ(oxlinEval(&in, "apply {{} {error no}}"), OXLIN_ERROR);
    EXPECT_EQ(in.command_count, before);
}
