// Two trains at once and the engineering train, run in virtual time from
// the main loop and compared, event by event, with their step tables
// played on the model of the box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/unit/sim_cycles.h"
#include "tests/unit/sim_model.h"
#include "tests/unit/sim_movelog.h"
#include "tests/unit/sim_regions.h"

namespace {

using Forced = std::vector<std::pair<std::string, std::string>>;

Forced with(Forced a, const Forced& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> sound_files_but(const std::string& left_out) {
    std::vector<std::string> files;
    for (const std::string& f : sim_all_sound_files())
        if (f != left_out) files.push_back(f);
    return files;
}

struct CombinedCase {
    std::vector<std::string> movements;  // the movements the main loop is made to choose, in order
    std::vector<std::string> args;       // the switches
    Forced forced;                       // draws forced beside the choices
    std::string left_out = "";           // a sound file missing
};

SimCycles run_case(const CombinedCase& c, uint32_t seed) {
    SimSetup setup;
    setup.args = c.args;
    setup.seed = seed;
    setup.files = sound_files_but(c.left_out);
    for (const std::string& movement : c.movements) setup.forced = with(setup.forced, sim_choose(movement));
    setup.forced = with(setup.forced, c.forced);
    return sim_run_cycles(setup, (int)c.movements.size());
}

// The lines with this text, their times in order.
std::vector<uint64_t> times_of(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<uint64_t> out;
    for (const std::string& line : lines)
        if (line.substr(line.find(' ') + 1) == text) out.push_back(std::stoull(line));
    return out;
}

const Forced k_plain_then_three_one = {{"lrand", "2-3"}, {"lrand", "3-1"}};
const Forced k_three_one_then_plain = {{"lrand", "3-1"}, {"lrand", "1-4"}};

TEST(SimCombined, MovementsFollowTheirTables) {
    const CombinedCase cases[] = {
        {{"down_up_main"}, {}, k_plain_then_three_one},
        {{"down_up_main"}, {}, with(k_three_one_then_plain, {{"rnd 0 1", "1"}, {"rnd 0 10", "0"}, {"rnd 0 10", "0"}})},
        {{"down_up_main"}, {"/silent"}, with(k_plain_then_three_one, {{"rnd 0 1", "0"}})},
        {{"down_up_main"}, {"/noexit"}, k_plain_then_three_one},
        {{"up_following"}, {}, with(k_plain_then_three_one, {{"rnd 0 1", "1"}, {"rnd 0 1", "0"}})},
        {{"up_following"}, {}, with(k_three_one_then_plain, {{"rnd 0 1", "0"}, {"rnd 0 1", "1"}, {"rnd 0 10", "0"}})},
        {{"up_following"}, {"/silent"}, k_plain_then_three_one},
        {{"down_following"}, {}, k_plain_then_three_one},
        {{"down_following"}, {}, with(k_three_one_then_plain, {{"rnd 0 10", "0"}})},
        {{"down_following"}, {"/silent"}, k_three_one_then_plain},
        {{"down_following"}, {"/noexit"}, k_plain_then_three_one},
        {{"tamper_in"}, {}, {{"rnd 0 1", "1"}}},
        {{"tamper_in"}, {}, {{"rnd 0 1", "0"}}},
        {{"tamper_in"}, {"/silent"}, {}},
        // The fourth rnd 0 5 is tamper_out's 1 in 6 (each opening of the gates draws one)
        {{"tamper_in", "tamper_out"}, {}, {{"rnd 0 5", "1"}, {"rnd 0 5", "1"}, {"rnd 0 5", "1"}, {"rnd 0 5", "0"}}},
        {{"tamper_in", "tamper_out"}, {"/silent"}, {}},
        {{"tamper_in", "tamper_out"}, {"/noexit"}, {}},
        {{"tamper_in", "tamper_out"}, {}, {}, "dong-2-4.wav"},
    };
    uint32_t seed = 100;
    for (const CombinedCase& c : cases) {
        SCOPED_TRACE(c.movements.back() + (c.args.empty() ? "" : " " + c.args[0]) + " seed " + std::to_string(seed));
        SimCycles cycles = run_case(c, seed++);
        ASSERT_EQ(cycles.run.failure(), "");
        ASSERT_EQ(cycles.table_error, "");
        EXPECT_EQ(cycles.movements, c.movements);
        EXPECT_EQ(sim_log_difference(cycles.want, cycles.got), "");
        EXPECT_EQ(sim_boundary_differences(cycles.run), "");
        ASSERT_EQ(cycles.states.size(), c.movements.size() + 1);
        EXPECT_EQ(cycles.states.back().substr(0, 13), "0 0 0 0 0 0 0");  // signals at danger, gates open
    }
}

// The up train's "3-1" makes steps 21 and 33 long, whatever the down
// train's code; steps 7 and 24 find the gates closed, so the gate levers
// move only to close and open them, twice.
TEST(SimCombined, DownAndUpTogether) {
    SimCycles cycles = run_case({{"down_up_main"}, {"/silent"}, k_plain_then_three_one}, 7);
    ASSERT_EQ(cycles.run.failure(), "");
    std::vector<std::string> draws = sim_logged_draws(cycles.run.events);
    int long_waits = 0;
    for (const std::string& d : draws) long_waits += d.compare(0, 15, "rnd 12000 15000") == 0;
    EXPECT_EQ(long_waits, 2);
    EXPECT_EQ(times_of(cycles.got, "region lever 14").size(), 4u);
    EXPECT_EQ(times_of(cycles.got, "region lever 2").size(), 2u);  // pulled, and back with T3
    // Two trains counted; the count title stays up while step 12 waits
    EXPECT_EQ(cycles.states.back().substr(cycles.states.back().rfind(' ') + 1), "2");
    std::vector<uint64_t> count = times_of(cycles.got, "title Kesmoor Signalbox (2 trains)");
    std::vector<uint64_t> rung = times_of(cycles.got, "title Kesmoor Signalbox - Ringcode: 2 (Holmcliff)");
    ASSERT_EQ(count.size(), 1u);
    ASSERT_FALSE(rung.empty());
    EXPECT_GE(rung[0] - count[0], 10000u);
}

// Two down trains: with a second "3-1" the train is let on to T3 and the
// gates opened before Holmcliff accepts it, signal 3 pulled after; with
// another code signals 2 and 3 come after the acceptance.
TEST(SimCombined, SecondDownTrain) {
    for (const Forced& codes : {k_plain_then_three_one, k_three_one_then_plain}) {
        bool three_one = codes[1].second == "3-1";
        SCOPED_TRACE(codes[1].second);
        SimCycles cycles = run_case({{"down_following"}, {"/silent"}, codes}, 11);
        ASSERT_EQ(cycles.run.failure(), "");
        uint64_t accepted = times_of(cycles.got, "title Kesmoor Signalbox - Ringcode: " + codes[1].second +
                                                    " (Holmcliff)")[0];
        std::vector<uint64_t> lever2 = times_of(cycles.got, "region lever 2");
        std::vector<uint64_t> lever3 = times_of(cycles.got, "region lever 3");
        std::vector<uint64_t> t3 = times_of(cycles.got, "region T3");
        std::vector<uint64_t> gates = times_of(cycles.got, "region lever 14");
        ASSERT_EQ(lever2.size(), 4u);  // off and on for each train
        ASSERT_EQ(lever3.size(), 4u);
        ASSERT_EQ(t3.size(), 4u);
        ASSERT_EQ(gates.size(), 4u);
        EXPECT_EQ(lever2[2] < accepted, three_one);
        EXPECT_EQ(t3[2] < accepted, three_one);
        EXPECT_EQ(gates[3] < accepted, three_one);  // the second opening
        EXPECT_GT(lever3[2], accepted);
    }
}

// The tamper: its own code, counted coming in and not going out, the
// titles at their times, one pull delay for all four lever waits.
TEST(SimCombined, Tamper) {
    struct TitleCase {
        std::vector<std::string> args;
        std::string either;  // tamper_in's rnd 0 1: 1 plays the circuit sound
        uint64_t in_after;   // ms from the procname title to the tamper's
        uint64_t out_after;
    } cases[] = {
        {{}, "1", 4000, 5300},
        {{}, "0", 2000, 5300},
        {{"/silent"}, "1", 2000, 200},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.either + (c.args.empty() ? "" : " /silent"));
        SimCycles cycles = run_case({{"tamper_in", "tamper_out"}, c.args, {{"rnd 0 1", c.either}}}, 21);
        ASSERT_EQ(cycles.run.failure(), "");
        const std::vector<std::string>& got = cycles.got;
        std::vector<uint64_t> in = times_of(got, "title Kesmoor Signalbox - tamper_in");
        std::vector<uint64_t> in_title = times_of(got, "title Kesmoor Signalbox - 7Z02 Tamper for Down Sidings");
        std::vector<uint64_t> out = times_of(got, "title Kesmoor Signalbox - tamper_out");
        std::vector<uint64_t> out_title = times_of(got, "title Kesmoor Signalbox - 7Z02 Tamper ex-Down Sidings");
        ASSERT_EQ(in.size(), 1u);
        ASSERT_EQ(in_title.size(), 1u);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out_title.size(), 1u);
        EXPECT_EQ(in_title[0] - in[0], c.in_after);
        EXPECT_EQ(out_title[0] - out[0], c.out_after);
        EXPECT_EQ(times_of(got, "title Kesmoor Signalbox - Ringcode: 4-1 (Brackenholm)").size(), 2u);
        EXPECT_EQ(times_of(got, "title Kesmoor Signalbox - Ringcode: 2-4 (Holmcliff)").size(), 2u);
        // In, the count and the flag up; out, the flag down, the count as it was
        ASSERT_EQ(cycles.states.size(), 3u);
        EXPECT_EQ(cycles.states[1].substr(14), "1 1");
        EXPECT_EQ(cycles.states[2].substr(14), "0 1");
    }

    SimCycles plain = run_case({{"tamper_in", "tamper_out"}, {"/noexit"}, {}}, 22);
    ASSERT_EQ(plain.run.failure(), "");
    std::string delay;
    for (const std::string& d : sim_logged_draws(plain.run.events))
        if (d.compare(0, 15, "rnd 500 2000 = ") == 0) delay = d.substr(15);
    ASSERT_NE(delay, "");
    EXPECT_EQ(times_of(plain.got, "sleep " + delay + " x1").size(), 4u);
    std::vector<uint64_t> l4 = times_of(plain.got, "region lever 4"), l5 = times_of(plain.got, "region lever 5"),
                          l6 = times_of(plain.got, "region lever 6");
    ASSERT_EQ(l4.size(), 4u);  // pulled and put back by each movement
    ASSERT_EQ(l5.size(), 4u);
    ASSERT_EQ(l6.size(), 2u);
    uint64_t pull = std::stoull(delay);
    EXPECT_EQ(l5[2] - l4[2], pull + 1700);
    EXPECT_EQ(l6[0] - l5[2], pull + 1700);
    EXPECT_EQ(l4[3] - l5[3], 2000 + pull);  // lever 5 back, its wait, the pull delay, lever 4
}

}  // namespace
