// The single trains and the demonstration train, run in virtual time and
// compared, event by event, with their step tables played on the model of
// the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sim/script.h"
#include "tests/unit/sim_cycles.h"
#include "tests/unit/sim_model.h"
#include "tests/unit/sim_movelog.h"
#include "tests/unit/sim_regions.h"
#include "tests/unit/sim_steps.h"

namespace {

std::vector<std::string> all_sound_files() {
    std::set<std::string> files = sim_all_sound_files();
    return std::vector<std::string>(files.begin(), files.end());
}

using Forced = std::vector<std::pair<std::string, std::string>>;

Forced with(Forced a, const Forced& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct MovementCase {
    std::string movement;          // what the main loop is made to choose
    std::vector<std::string> args;  // the switches
    Forced forced;                 // draws forced beside the choice
};

void expect_as_the_table(const MovementCase& c, uint32_t seed) {
    SCOPED_TRACE(c.movement + (c.args.empty() ? "" : " " + c.args[0]) +
                 (c.forced.empty() ? "" : " " + c.forced[0].first + "=" + c.forced[0].second));
    SimSetup setup;
    setup.args = c.args;
    setup.seed = seed;
    setup.files = all_sound_files();
    setup.forced = with(sim_choose(c.movement), c.forced);
    SimCycles cycles = sim_run_cycles(setup, 1);
    ASSERT_EQ(cycles.run.failure(), "");
    ASSERT_EQ(cycles.table_error, "");
    EXPECT_EQ(cycles.movements, std::vector<std::string>{c.movement});
    EXPECT_EQ(sim_log_difference(cycles.want, cycles.got), "");
    EXPECT_EQ(cycles.run.cycles.size(), 2u);
    EXPECT_EQ(sim_boundary_differences(cycles.run), "");
    // Signals at danger, the gates open, one more train
    EXPECT_EQ(cycles.states, (std::vector<std::string>{"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 1"}));
}

const Forced k_plain = {{"lrand", "2-3"}};
const Forced k_three_one = {{"lrand", "3-1"}};

// Each with a plain code and with "3-1", sounds on and off, waits polled or
// plain; both branches of up_main's step 11 and the chance sounds.
TEST(SimMainline, SingleTrainsFollowTheirTables) {
    const MovementCase cases[] = {
        {"up_main", {}, with(k_plain, {{"rnd 0 1", "1"}})},
        {"up_main", {}, with(k_three_one, {{"rnd 0 1", "0"}, {"rnd 0 10", "0"}, {"rnd 0 10", "0"}})},
        {"up_main", {"/silent"}, k_plain},
        {"up_main", {"/silent"}, k_three_one},
        {"up_main", {"/noexit"}, k_three_one},
        {"down_main", {}, k_plain},
        {"down_main", {}, with(k_three_one, {{"rnd 0 10", "0"}, {"rnd 0 10", "0"}})},
        {"down_main", {"/silent"}, k_plain},
        {"down_main", {"/silent"}, k_three_one},
        {"down_main", {"/noexit"}, k_plain},
    };
    uint32_t seed = 1;
    for (const MovementCase& c : cases) expect_as_the_table(c, seed++);
}

// The log shows where a procedure parts from its table: a fixed wait in
// place of a drawn one, a drawn one of other bounds, two rows merged.
TEST(SimMainline, LogCatchesAWaitOtherThanTheTable) {
    const SimPiece* piece = nullptr;
    for (int i = 0; i < sim_piece_count; i++)
        if (std::string(sim_pieces[i].name) == "mainline.ox") piece = &sim_pieces[i];
    ASSERT_NE(piece, nullptr);
    std::string text(piece->text, piece->size);
    size_t begin = text.find("sub up_main {"), end = text.find("\n}", begin);
    ASSERT_NE(end, std::string::npos);
    const std::string up_main = text.substr(begin, end + 2 - begin);
    const std::pair<std::string, std::string> changes[] = {
        {"snooze [rnd 12000 15000]", "snooze 13500"},
        {"snooze [rnd 15000 20000]", "snooze [rnd 15000 19999]"},
        {"snooze 4000\r\n\tring 1 Brackenholm\r\n\tsnooze 2000", "snooze 6000\r\n\tring 1 Brackenholm"},
    };
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(to);
        std::string changed = up_main;
        size_t at = changed.find(from);
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, from.size(), to);
        SimSetup setup;
        setup.args = {"/silent"};
        setup.procedures = "undef up_main\n" + changed;
        setup.forced = with(sim_choose("up_main"), k_three_one);
        SimCycles cycles = sim_run_cycles(setup, 1);
        ASSERT_EQ(cycles.run.failure(), "");
        EXPECT_NE(sim_log_difference(cycles.want, cycles.got), "");
    }
}

// Esc in a wait of a movement ends the run there, the train unfinished.
TEST(SimMainline, EscInAMovementCancelsAtOnce) {
    SimSetup setup;
    setup.args = {"/silent"};
    setup.forced = with(sim_choose("down_main"), k_plain);
    setup.keys = {{40050, "\x1b"}};
    SimCycles cycles = sim_run_cycles(setup, 0);
    const SimResult& run = cycles.run;
    ASSERT_EQ(run.failure(), "");
    EXPECT_FALSE(run.ended_by_harness);
    EXPECT_EQ(run.end_tick, 40100u);
    EXPECT_EQ(run.screen.row(1), " * Simulation Cancelled *");
    EXPECT_EQ(run.screen.row(3), "");  // one train: no count line
    EXPECT_EQ(cycles.movements, std::vector<std::string>{"down_main"});
    EXPECT_EQ(sim_log_difference(cycles.want, cycles.got), "");
    EXPECT_GT(cycles.got.size(), 20u);
}

// The script that /echo prints, run as the program runs its own, gives the
// same movement.
TEST(SimMainline, EchoedScriptGivesTheSameMovement) {
    SimSetup echo;
    echo.args = {"/echo"};
    echo.echo = true;
    SimResult printed = sim_run(echo);
    ASSERT_FALSE(printed.output.empty());
    SimSetup own;
    own.files = all_sound_files();
    own.forced = with(sim_choose("down_main"), k_three_one);
    SimSetup echoed = own;
    echoed.script = printed.output;
    SimCycles a = sim_run_cycles(own, 1), b = sim_run_cycles(echoed, 1);
    ASSERT_EQ(b.run.failure(), "");
    EXPECT_EQ(sim_log_difference(a.got, b.got), "");
    EXPECT_EQ(sim_log_difference(b.want, b.got), "");
}

// The demonstration, from the screen on, until Esc ends it in its fourth
// train: its table on the model from the starting screen.
struct Demo {
    SimResult run;                   // the real run
    std::vector<std::string> want;   // the model's lines before Esc
    std::vector<std::string> got;    // the run's
    std::string table_error;         // what in the table could not be read
};

const uint64_t k_demo_esc = 330000;

Demo run_demo(std::vector<std::string> args, const Forced& forced) {
    Demo d;
    SimSetup setup;
    setup.args = args;
    setup.args.push_back("/demo");
    setup.files = all_sound_files();
    setup.forced = forced;
    setup.keys = {{k_demo_esc, "\x1b"}};
    setup.limit_ms = k_demo_esc + 1000;  // under /noexit Esc does nothing
    sim_log_movements(&setup);
    // The stored screen is up once its colours are set
    SimWrap regions = setup.wraps["console"];
    setup.wraps["console"] = [regions](SimCall& call) {
        int code = regions(call);
        if (call.argc > 1 && std::string(call.argv[1]) == "set_attributes") clock_fake_note("screen shown");
        return code;
    };
    d.run = sim_run(setup);
    const std::vector<ClockEvent>& events = d.run.events;
    auto shown = std::find_if(events.begin(), events.end(), [](const ClockEvent& e) { return e.text == "screen shown"; });
    std::vector<ClockEvent> after(shown == events.end() ? shown : shown + 1, events.end());
    d.got = sim_log_lines(after, 0, k_demo_esc);

    SimModel m;
    m.files = sim_all_sound_files();
    m.cancel = std::find(args.begin(), args.end(), "/noexit") == args.end();
    sim_model_start(&m);
    m.draws = sim_logged_draws(after);
    d.table_error = sim_expand_movement(&m, "demo_train", k_demo_esc);
    d.want = sim_log_lines(m.events, 0, k_demo_esc);
    return d;
}

uint64_t first(const std::vector<std::string>& lines, const std::string& what, size_t nth = 0) {
    for (const std::string& line : lines)
        if (line.substr(line.find(' ') + 1) == what && nth-- == 0) return std::stoull(line);
    return UINT64_MAX;
}

TEST(SimMainline, DemoTrainFollowsItsTable) {
    for (const Forced& forced : {k_plain, with(k_three_one, {{"rnd 0 10", "1"}, {"rnd 0 10", "0"}})}) {
        for (std::vector<std::string> args : {std::vector<std::string>{}, {"/noexit"}}) {
            SCOPED_TRACE(forced[0].second + (args.empty() ? "" : " /noexit"));
            Demo d = run_demo(args, forced);
            ASSERT_EQ(d.table_error, "");
            EXPECT_EQ(d.run.failure(), args.empty() ? "" : "the virtual time limit ended the run");
            EXPECT_EQ(d.run.screen.row(1) == " * Simulation Cancelled *", args.empty());
            EXPECT_EQ(sim_log_difference(d.want, d.got), "");
            // One code for every train, no offering rung, a train a cycle
            EXPECT_EQ(std::count_if(d.got.begin(), d.got.end(),
                                    [](const std::string& l) { return l.find(" draw lrand ") != std::string::npos; }),
                      1);
            const std::string code = forced[0].second, rung = "title Kesmoor Signalbox - Ringcode: ";
            for (const char* mode : {" (Holmcliff)", " (Brackenholm)"})
                EXPECT_EQ(first(d.got, rung + code + mode), UINT64_MAX) << code << mode;
            EXPECT_LT(first(d.got, rung + "2 (Holmcliff)"), first(d.got, rung + "1 (Brackenholm)"));
            EXPECT_NE(first(d.got, "title Kesmoor Signalbox (3 trains)"), UINT64_MAX);
        }
    }
}

// The first train's times, with cancelling allowed and under /noexit
TEST(SimMainline, DemoTrainTimes) {
    Demo polled = run_demo({}, k_plain);
    const std::vector<std::string>& p = polled.got;
    EXPECT_EQ(first(p, "title Kesmoor Signalbox (1 train)"), 5000u);
    EXPECT_EQ(first(p, "region lever 14"), 5200u);
    EXPECT_EQ(first(p, "region lever 15"), 7200u);
    EXPECT_EQ(first(p, "region lever 16"), 8900u);
    EXPECT_EQ(first(p, "stop", 2), 10600u);  // the gates closed
    EXPECT_EQ(first(p, "region lever 2"), 12600u);
    EXPECT_EQ(first(p, "region lever 3"), 14300u);
    EXPECT_EQ(first(p, "region lever 1"), 18000u);
    EXPECT_EQ(first(p, "title Kesmoor Signalbox - Demo (down line train - Press ESC to exit)"), 19700u);
    EXPECT_EQ(first(p, "region T1"), 25700u);

    Demo plain = run_demo({"/noexit"}, k_plain);
    const std::vector<std::string>& n = plain.got;
    EXPECT_EQ(first(n, "region lever 14"), 5250u);
    EXPECT_EQ(first(n, "stop", 2), 10650u);
    EXPECT_EQ(first(n, "region lever 2"), 12650u);
    EXPECT_EQ(first(n, "title Kesmoor Signalbox - Demo (down line train - Press ESC to exit)"), 19750u);
    EXPECT_EQ(first(n, "region T1"), 25750u);

    // Its first lever sounds, each stopped when its lever's wait is over
    std::vector<std::string> sounds;
    for (const std::string& line : p)
        if (line.find(" play ") != std::string::npos || line.find(" stop") != std::string::npos)
            sounds.push_back(line);
    sounds.resize(12);
    EXPECT_EQ(sounds, (std::vector<std::string>{
                          "5200 play lever-normal.wav", "7200 stop", "7200 play lever-normal.wav", "8900 stop",
                          "8900 play lever-normal.wav", "10600 stop", "12600 play lever-normal.wav", "14300 stop",
                          "14300 play lever-reverse.wav", "16000 stop", "18000 play lever-normal.wav", "19700 stop"}));
}

}  // namespace
