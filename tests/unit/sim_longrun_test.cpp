// The whole simulation for a few hundred cycles of its main loop, seeded,
// with every movement as the script draws it, compared with the step
// tables played on the model of the box, and ended by Esc.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/unit/sim_cycles.h"
#include "tests/unit/sim_model.h"
#include "tests/unit/sim_movelog.h"
#include "tests/unit/sim_regions.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define KESMOOR_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESMOOR_SLOW_BUILD 1
#endif
#endif

#ifdef KESMOOR_SLOW_BUILD
const uint64_t k_run_hours = 3;  // a few dozen cycles under the sanitizers
#else
const uint64_t k_run_hours = 21;  // about three hundred cycles
#endif

// The trains each movement signals
const std::map<std::string, int> k_trains = {
    {"up_main", 1},      {"down_main", 1},      {"down_up_main", 2}, {"up_following", 2},
    {"down_following", 2}, {"tamper_in", 1}, {"tamper_out", 0},
};

uint64_t total_of(const std::string& state) { return std::stoull(state.substr(state.rfind(' ') + 1)); }

TEST(SimLongRun, SeededRunFollowsTheTables) {
    SimSetup setup;
    setup.seed = 1986;
    // Without the tamper's bell for Holmcliff its box comes at each ring
    for (const std::string& f : sim_all_sound_files())
        if (f != "dong-2-4.wav") setup.files.push_back(f);
    const uint64_t esc = k_run_hours * 3600 * 1000;
    setup.keys = {{esc, "\x1b"}};
    setup.limit_ms = esc + 3600 * 1000;
    SimCycles cycles = sim_run_cycles(setup, 0);
    const SimResult& run = cycles.run;

    // Ended by Esc alone: code 5, no error, nothing but the cancel lines
    ASSERT_EQ(run.failure(), "");
    EXPECT_FALSE(run.ended_by_harness);
    EXPECT_EQ(run.output.find("Error"), std::string::npos);
    EXPECT_EQ(run.screen.row(1), " * Simulation Cancelled *");
    ASSERT_EQ(cycles.table_error, "");
    EXPECT_EQ(sim_log_difference(cycles.want, cycles.got), "");

    // Every boundary on the idle screen with signals at danger and gates open
    ASSERT_GE(run.cycles.size(), k_run_hours * 12);
    EXPECT_EQ(sim_boundary_differences(run), "");
    for (const std::string& state : cycles.states) EXPECT_EQ(state.substr(0, 13), "0 0 0 0 0 0 0") << state;

    // The tamper in and out by turns, in first; counted only coming in
    std::vector<std::string> tamper;
    ASSERT_EQ(cycles.states.size(), run.cycles.size());
    for (size_t i = 0; i + 1 < cycles.states.size(); i++) {
        const std::string& movement = cycles.movements[i];
        EXPECT_EQ(total_of(cycles.states[i + 1]) - total_of(cycles.states[i]), (uint64_t)k_trains.at(movement))
            << movement;
        if (movement.compare(0, 7, "tamper_") == 0) tamper.push_back(movement);
    }
    ASSERT_GE(tamper.size(), k_run_hours >= 21 ? 6u : 0u);
    for (size_t i = 0; i < tamper.size(); i++) EXPECT_EQ(tamper[i], i % 2 ? "tamper_out" : "tamper_in");

    // No code but "3-1" drawn twice running
    std::vector<std::string> codes;
    for (const std::string& d : sim_logged_draws(run.events))
        if (d.compare(0, 6, "lrand ") == 0) codes.push_back(d.substr(d.rfind(" = ") + 3));
    for (size_t i = 1; i < codes.size(); i++)
        if (codes[i] == codes[i - 1]) {
            EXPECT_EQ(codes[i], "3-1") << "draw " << i;
        }

    // A box for the missing bell at each "2-4" ring
    int rings = 0, boxes = 0;
    for (const std::string& line : cycles.got) {
        rings += line.find(" title Kesmoor Signalbox - Ringcode: 2-4 (Holmcliff)") != std::string::npos;
        boxes += line.find(" msgbox Bell sound 'dong-2-4.wav' does not exist") != std::string::npos;
    }
    EXPECT_EQ(boxes, rings);
    EXPECT_EQ(rings, (int)tamper.size() - (cycles.movements.back().compare(0, 7, "tamper_") == 0 ? 1 : 0));
}

}  // namespace
