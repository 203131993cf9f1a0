// The list index words, brace stripping, lindex's result on faults, the
// process-wide last index of lrand, the sort comparators and sorting, nested
// replacement, and the editing commands' writes through links and growth.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/common/lists.h"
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

namespace {

int compare(int (*cmp)(const void*, const void*), const char* a, const char* b) {
    return cmp(&a, &b);
}
int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

// The comparators order both ways and answer 0 only for equal values, at the
// ends of the 64-bit range and for infinities too.
TEST(ListSort, Comparators) {
    struct Case {
        const char* a;
        const char* b;
        int want;  // sign of the ascending comparison
    } ints[] = {
        {"0", "3000000000", -1},
        {"-9223372036854775808", "9223372036854775807", -1},
        {"9223372036854775807", "-1", 1},
        {"99999999999999999999", "9223372036854775807", 0},  // held at the range's end
        {"7x", " 7", 0},
        {"abc", "0", 0},
        {nullptr, "0", 0},
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(std::string(c.a ? c.a : "NULL") + " " + c.b);
        EXPECT_EQ(sign(compare(oxlinCompareIntAsc, c.a, c.b)), c.want);
        EXPECT_EQ(sign(compare(oxlinCompareIntAsc, c.b, c.a)), -c.want);
        EXPECT_EQ(sign(compare(oxlinCompareIntDesc, c.a, c.b)), -c.want);
    }
    Case reals[] = {
        {"1e999", "1e999", 0}, {"-1e999", "-1e999", 0}, {"-1e999", "1e999", -1},
        {"1e999", "1e308", 1}, {"0.5", "1.5x", -1},     {"nan", "0", 0},
        {"inf", "0", 0},       {"0x10", "0", 0},         {"2", "10", -1},
    };
    for (const Case& c : reals) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(sign(compare(oxlinCompareRealAsc, c.a, c.b)), c.want);
        EXPECT_EQ(sign(compare(oxlinCompareRealAsc, c.b, c.a)), -c.want);
        EXPECT_EQ(sign(compare(oxlinCompareRealDesc, c.a, c.b)), -c.want);
    }
}

TEST(ListSort, SortList) {
    EXPECT_EQ(oxlinSortList(nullptr, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(oxlinSortList("", 1, 0, 0, 0), nullptr);
    struct Case {
        const char* text;
        int16_t order, nocase, integer, real;
        const char* want;
    } cases[] = {
        {"c a B", 1, 0, 0, 0, "B a c"},
        {"c a B", 2, 1, 0, 0, "c B a"},
        {"1e999 x 1e999 -1e999 1e999", 1, 0, 0, 1, "-1e999 x 1e999 1e999 1e999"},
        {"3 {b c} 1", 1, 0, 0, 0, "1 3 {b c}"},
        {"   ", 1, 0, 0, 0, ""},
        // Equal numbers keep their order, up and down.
        {"2 01 b 1 +1 a", 1, 0, 1, 0, "b a 01 1 +1 2"},
        {"2 01 b 1 +1 a", 2, 0, 1, 0, "2 01 1 +1 b a"},
        {"2.0 01 b 1 +1.0 a 1e0", 1, 0, 0, 1, "b a 01 1 +1.0 1e0 2.0"},
        {"2.0 01 b 1 +1.0 a 1e0", 2, 0, 0, 1, "2.0 01 1 +1.0 1e0 b a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char* sorted = oxlinSortList(c.text, c.order, c.nocase, c.integer, c.real);
        ASSERT_NE(sorted, nullptr);
        EXPECT_STREQ(sorted, c.want);
        free(sorted);
    }
}

TEST(ListSetNested, ErrorsAndPositions) {
    struct Case {
        const char* text;
        std::vector<int32_t> path;
        const char* want;  // NULL: no text comes back
        int error;
        int32_t position;
    } cases[] = {
        {"a {b c} d", {1, 0}, "a {X c} d", 0, 1},
        {"  a   b  ", {1}, "a X", 0, 0},
        {"a b", {}, nullptr, 2, 0},
        {"a b", {2}, nullptr, 3, 0},
        {"a b", {-1}, nullptr, 3, 0},
        {"a b", {2, 0}, nullptr, 1, 0},
        {"a {b c}   d", {1, 5}, "a {b c} d", 3, 1},
        {"a {b {c d}} e", {1, 1, 7, 0}, "a {b {c d}} e", 1, 2},
        {"", {0}, nullptr, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        int32_t position = 0;
        int error = -1;
        char* made = oxlinListSetNested(text.data(), c.path.data(), (int32_t)c.path.size(), &position, "X",
                                        &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(position, c.position);
        if (c.want) {
            ASSERT_NE(made, nullptr);
            EXPECT_STREQ(made, c.want);
        } else {
            EXPECT_EQ(made, nullptr);
        }
        free(made);
    }
}

// A name that stands for a variable of another frame, as global and upvar
// make them: the editing commands change the target through it.
TEST_F(Lists, EditsPassAlongLinks) {
    ASSERT_EQ(run("set g {a b c}"), OXLIN_OK);
    OxlinVar* target = oxlinGetVar(&in, "g", -1);
    push_frame();
    ASSERT_EQ(oxlinSetVar(&in, "g", "a b c", -1), 0);
    OxlinVar* link = oxlinGetVar(&in, "g", -1);
    ASSERT_NE(link, target);
    link->parent = target;

    EXPECT_EQ(run("lappend g d"), OXLIN_OK);
    EXPECT_STREQ(target->val, "a b c d");
    EXPECT_EQ(run("lset g 1 X"), OXLIN_OK);
    EXPECT_STREQ(target->val, "a X c d");
    EXPECT_EQ(run("lremove g c -var"), OXLIN_OK);
    EXPECT_STREQ(target->val, "a X d");
    EXPECT_EQ(run("lset g 1 5 Y"), OXLIN_ERROR);  // still re-joined below the first level
    EXPECT_STREQ(target->val, "a X d");
    oxlinDropCallFrame(&in);
    EXPECT_EQ(var("g"), "a X d");
}

// The value grows in place with spare room: a run of appends moves it only
// a few times, not once per append.
TEST_F(Lists, AppendsGrowTheValueInPlace) {
    ASSERT_EQ(run("set v {}"), OXLIN_OK);
    const char* seen = nullptr;
    int moves = 0;
    for (int i = 0; i < 20000; i++) {
        ASSERT_EQ(run("lappend v 12345"), OXLIN_OK);
        OxlinVar* v = oxlinGetVar(&in, "v", -1);
        if (v->val != seen) moves++;
        seen = v->val;
    }
    EXPECT_EQ(var("v").size(), 20000u * 6 - 1);
    EXPECT_LT(moves, 40);
}
