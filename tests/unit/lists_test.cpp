// The list index words, brace stripping, lindex's result on faults and the
// process-wide last index of lrand.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "commands/data/lists.h"
#include "incw/random.h"
#include "interp/evaluator.h"
#include "interp/options.h"
#include "tests/unit/interp_fixture.h"

TEST(ListIndex, Words) {
    struct Case {
        const char* word;
        int32_t last;
        int32_t want;
    } cases[] = {
        {"end", 4, 4},       {"END-1", 4, 3},  {"end-9", 4, 0},   {"3", 4, 3},     {"end+1", 4, 0},
        {"-2", 4, -2},       {"endx", 4, 0},   {"end-", 4, 0},    {"end--2", 4, 6}, {" 7x", 4, 7},
        {"abc", 4, 0},       {"", 4, 0},       {"eNd-0", 4, 4},   {"end", -1, -1},  {"end-1", -1, 0},
        {"end--2147483648", 4, INT32_MAX},     {"end-2147483647", INT32_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(oxlinParseListIndex(c.word, c.last), c.want);
    }
}

TEST(ListIndex, StripBraces) {
    struct Case {
        const char* text;
        const char* want;
        int removed;
    } cases[] = {
        {"abc", "abc", 0},           {"{abc", "{abc", 0},         {"x{abc}y", "abc", 1},
        {"{a b}", "a b", 1},         {"{a {b} c}", "a {b} c", 1}, {"{a} {b}", "a} {b", 1},
        {"{x{", "{x{", 0},           {"{}", "", 1},               {"  {a b}  ", "a b", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(oxlinStripBraces(text.data()), c.removed);
        EXPECT_STREQ(text.c_str(), c.want);
    }
    EXPECT_EQ(oxlinStripBraces(nullptr), 0);
}

namespace {

struct Lists : InterpTest {
    int16_t verbose = 0;
    void SetUp() override {
        InterpTest::SetUp();
        verbose = _opt_verbose;
        _opt_verbose = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = verbose;
    }
    int run(const char* text) {
        oxlinSetResult(&in, "before", 0);
        return oxlinEval(&in, text);
    }
};

}  // namespace

TEST_F(Lists, LIndexFaultsSetTheirResult) {
    EXPECT_EQ(run("lindex {\"a\"\nb} 0"), OXLIN_ERROR);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run("lindex {\"a\"\nb} end"), OXLIN_ERROR);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run("lindex {a b} -1"), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(error_msg(), "lindex: List index '-1' is out of bounds\r\n");
    EXPECT_EQ(run("lindex {a b} x"), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("lindex {} end"), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("lindex {a b} 5"), OXLIN_OK);
    EXPECT_EQ(result(), "");
}

// The last index belongs to the process: two lists drawn in turn never give
// the same position twice running.
TEST_F(Lists, NoRepeatSharesTheLastIndexAcrossLists) {
    mtseed(20240);
    int previous = -2;
    for (int i = 0; i < 2000; i++) {
        const char* text = i % 2 ? "lrand {c d e} -norepeat" : "lrand {a b} -norepeat";
        ASSERT_EQ(run(text), OXLIN_OK);
        std::string e = result();
        ASSERT_EQ(e.size(), 1u);
        int position = i % 2 ? e[0] - 'c' : e[0] - 'a';
        ASSERT_NE(position, previous) << "draw " << i;
        EXPECT_EQ(_lrand_last_index, position);
        previous = position;
    }
}

// A one-element list drawn again makes its draws without moving the twister,
// keeps the last index and still gives the element.
TEST_F(Lists, NoRepeatOnOneElementAndOnNone) {
    ASSERT_EQ(run("lrand {only} -norepeat"), OXLIN_OK);
    EXPECT_EQ(_lrand_last_index, 0);
    mtseed(99);
    ASSERT_EQ(run("lrand {only} -norepeat"), OXLIN_OK);
    EXPECT_EQ(result(), "only");
    EXPECT_EQ(_lrand_last_index, 0);
    uint32_t next = mtnext();
    mtseed(99);
    EXPECT_EQ(mtnext(), next);

    _lrand_last_index = 5;
    ASSERT_EQ(run("lrand {} -norepeat"), OXLIN_OK);
    EXPECT_EQ(result(), "");
    EXPECT_TRUE(_lrand_last_index == -1 || _lrand_last_index == 0);
}
