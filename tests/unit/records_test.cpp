// The kept variable and frame records: a record taken again holds exactly the
// name and value it is given, whatever its buffers held before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/interp.h"
#include "interp/vars/records.h"

namespace {

TEST(Records, TakenAgainHoldsTheNewTexts) {
    // Short, empty, long (past what is kept) and short again, so that a kept
    // buffer is reused, outgrown and given up in turn.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"n", "1"},
        {"a_longer_name", ""},
        {"v", std::string(300, 'x')},
        {std::string(40, 'k'), std::string(200, 'y')},
        {"n", "2"},
    };
    for (int round = 0; round < 3; round++) {
        for (const auto& [name, value] : rows) {
            OxlinVar* v = oxlinNewVarRecord(name.c_str(), value.c_str());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(std::string(v->name), name);
            EXPECT_EQ(std::string(v->val), value);
            EXPECT_EQ(oxlinValueLength(v), value.size());
            EXPECT_EQ(v->next, nullptr);
            EXPECT_EQ(v->capacity, 0u);
            oxlinReleaseVarRecord(v);
        }
    }
    OxlinVar* none = oxlinNewVarRecord("x", nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(none->val, "");
    oxlinReleaseVarRecord(none);
}

TEST(Records, FrameNamesOfEveryLength) {
    const std::vector<std::string> names = {"f", std::string(100, 'p'), "g", std::string(400, 'q'), "h"};
    for (int round = 0; round < 2; round++) {
        for (const std::string& name : names) {
            OxlinCallFrame* f = oxlinNewFrame();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->procname, nullptr);
            EXPECT_EQ(f->vars, nullptr);
            ASSERT_TRUE(oxlinSetFrameName(f, name.c_str()));
            EXPECT_EQ(std::string(f->procname), name);
            oxlinReleaseFrame(f);
        }
    }
}

}  // namespace
