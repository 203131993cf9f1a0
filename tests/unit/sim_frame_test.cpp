// The simulation's frame: console check, switches, snooze, the opening, the
// cancel ending and the main loop, run in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/unit/sim_harness.h"

namespace {

// Any one of these makes sounds play: in the switch test, dong-2.wav alone or ding-1.wav alone
// turn sounds on, while ding-3-1.wav with lever-normal.wav does not.
const std::vector<std::string> k_bell_files = {"ding-1.wav", "ding-2.wav", "dong-1.wav", "dong-2.wav"};

// Movements that only count their train and note their name.
const char* const k_counting_movements =
    "undef up_main; sub up_main {sim_note up_main; increment_total}\n"
    "undef down_main; sub down_main {sim_note down_main; increment_total}\n"
    "undef up_following; sub up_following {sim_note up_following; increment_total}\n"
    "undef down_following; sub down_following {sim_note down_following; increment_total}\n"
    "undef down_up_main; sub down_up_main {sim_note down_up_main; increment_total}\n"
    "undef tamper_in; sub tamper_in {sim_note tamper_in; set ::tamper_is_in 1}\n"
    "undef tamper_out; sub tamper_out {sim_note tamper_out; set ::tamper_is_in 0}\n";

// What the opening calls, noted.
const char* const k_noting_opening =
    "undef draw_diagram; sub draw_diagram {sim_note draw_diagram}\n"
    "undef absence_switch_manned; sub absence_switch_manned {sim_note absence_switch_manned}\n"
    "undef ring; proc ring {code {mode \"\"}} {sim_note ring $code}\n"
    "undef demo_train; sub demo_train {sim_note demo_train; while {1} {snooze 1000}}\n";

// The timeline in short: runs of equal sleeps as "sleep MS xN", notes as
// they are, up to the first cycle boundary when one was drawn.
std::vector<std::string> timeline(const SimResult& run) {
    // With no boundary drawn, the whole run is kept.
    uint64_t until = run.cycles.empty() ? UINT64_MAX : run.cycles[0].tick;
    std::vector<std::string> out;
    uint32_t sleep_ms = 0;
    int count = 0;
    // Writes out a pending run of equal sleeps, if there is one, and starts a new count.
    auto flush = [&] {
        if (count) out.push_back("sleep " + std::to_string(sleep_ms) + " x" + std::to_string(count));
        count = 0;
    };
    for (const ClockEvent& e : run.events) {
        // An event at the boundary tick is kept unless it is a sleep, so a note made at the
        // boundary stays but the wait that follows it is cut.
        if (e.tick > until || (e.tick == until && e.is_sleep)) break;
        // Equal sleeps in a row merge, so thirty 100 ms snoozes become "sleep 100 x30"; a note or
        // a sleep of another length ends the run.
        if (e.is_sleep && count && e.ms == sleep_ms) {
            count++;
        } else if (e.is_sleep) {
            flush();
            sleep_ms = e.ms;
            count = 1;
        } else {
            flush();
            out.push_back(e.text);
        }
    }
    flush();
    return out;
}

// The notes of the run in order.
std::vector<std::string> notes(const SimResult& run) { return run.notes(); }

// Gives the first matching note's tick, or UINT64_MAX if there is none, so a difference taken from
// a missing note cannot match an expected wait.
uint64_t note_tick(const SimResult& run, const std::string& text) {
    for (const ClockEvent& e : run.events)
        if (!e.is_sleep && e.text == text) return e.tick;
    return UINT64_MAX;
}

}  // namespace

// The cases below show the rule. A polled snooze of ms lasts ms/100*100 and reads the keyboard
// ms/100 times: 1700 gives 17 reads, 250 lasts 200 with 2 reads, 150 lasts 100 with 1 read. A
// snooze of 100 or less, or any snooze under /noexit, waits its full length with no reads.
TEST(SimFrame, SnoozePollsEveryTenthUnlessShortOrNotCancellable) {
    struct Case {
        int ms;
        std::vector<std::string> args;
        uint64_t lasts;
        int reads;
    } cases[] = {
        {1700, {}, 1700, 17}, {250, {}, 200, 2}, {150, {}, 100, 1},        {100, {}, 100, 0},
        {50, {}, 50, 0},      {0, {}, 0, 0},     {250, {"/noexit"}, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        int reads = 0;
        SimSetup setup;
        setup.args = c.args;
        // The key is pending from tick 10, so each poll finds input; since it is not Esc, the
        // snooze goes on.
        setup.keys = {{10, "x"}};  // another key is read and passed over
        setup.wraps["inkey"] = [&reads](SimCall& call) {
            reads++;
            return call.next();
        };
        setup.calls = "sim_note begin\nsnooze " + std::to_string(c.ms) + "\nsim_note end";
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        // Both ticks come from notes made just before and just after the snooze, so the difference
        // is its length in virtual time.
        EXPECT_EQ(note_tick(run, "end") - note_tick(run, "begin"), c.lasts);
        EXPECT_EQ(reads, c.reads);
    }
}

TEST(SimFrame, TitleBeforeTheScreenThenTheTrainCount) {
    SimSetup setup;
    setup.procedures = k_counting_movements;
    // These two draws pick the movements of the first two cycles; the run stops at the third
    // boundary, before that cycle's movement runs.
    setup.forced = {{"rnd 0 19", "1"}, {"rnd 0 19", "1"}};  // no tamper: each cycle counts a train
    setup.end_at_cycle = 3;
    SimResult run = sim_run(setup);
    EXPECT_EQ(run.failure(), "");
    // The first title is set before the screen is drawn. Each later title follows increment_total
    // and uses "train" for one and "trains" for more.
    EXPECT_EQ(run.titles(), (std::vector<std::string>{"Kesmoor Signalbox circa 1986", "Kesmoor Signalbox (1 train)",
                                                      "Kesmoor Signalbox (2 trains)"}));
    ASSERT_EQ(run.cycles.size(), 3u);
    EXPECT_FALSE(run.cycles[0].screen.cursor_visible);
}

// These cases show the order. Without sounds, the opening is a zero sleep, 3 s, the absence switch
// and 4 s. Bell files add the 5-5-5 ring and 3 s more, unless /nosound or /noopen is given. /wait
// puts 10 s in front of the opening, and /nographic calls draw_diagram first.
TEST(SimFrame, OpeningSequence) {
    const std::vector<std::string> opening = {"sleep 0 x1", "sleep 100 x30", "absence_switch_manned", "sleep 100 x40"};
    auto with = [](std::vector<std::string> head, std::vector<std::string> middle, std::vector<std::string> tail) {
        head.insert(head.end(), middle.begin(), middle.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<std::string> title = {"title Kesmoor Signalbox circa 1986"};
    const std::vector<std::string> ring = {"ring 5-5-5", "sleep 100 x30"};
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {}, with(title, opening, {})},
        {{}, k_bell_files, with(title, opening, ring)},
        {{"/nosound"}, k_bell_files, with(title, opening, {})},
        {{"/noopen"}, k_bell_files, with(title, opening, {})},
        {{"/wait"}, k_bell_files, with(title, {"sleep 100 x100"}, with(opening, ring, {}))},
        {{"/nographic"}, {}, with(title, {"draw_diagram"}, opening)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no switch" : c.args[0]);
        SimSetup setup;
        setup.args = c.args;
        setup.files = c.files;
        setup.procedures = k_noting_opening;
        // Stopping at the first boundary limits the timeline to the opening.
        setup.end_at_cycle = 1;
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_TRUE(run.ended_by_harness);
        EXPECT_EQ(timeline(run), c.expected);
    }
}

// The switch is matched in any case. demo_train snoozes forever, so only the Esc at 20050 ends the
// run; 1000 ms snoozes are polled every 100 ms, so the key is seen at 20100.
TEST(SimFrame, DemoRunsItsTrainInsteadOfTheOpening) {
    SimSetup setup;
    setup.args = {"/DEMO"};
    setup.files = k_bell_files;
    setup.procedures = k_noting_opening;
    setup.keys = {{20050, "\x1b"}};
    SimResult run = sim_run(setup);
    EXPECT_EQ(run.failure(), "");
    EXPECT_EQ(notes(run), std::vector<std::string>{"demo_train"});
    // The demo takes the place of both the opening and the main loop, so no boundary is ever
    // drawn.
    EXPECT_TRUE(run.cycles.empty());
    EXPECT_EQ(run.end_tick, 20100u);
    EXPECT_EQ(run.screen.row(1), " * Simulation Cancelled *");
}

TEST(SimFrame, ShortOrNarrowConsoleGivesThreeLinesAndEnds) {
    const char* const k_rows = "Requires 30 or more lines to run";
    const char* const k_columns = "Requires 80 or more columns to run";
    // A console short of rows is told of its height, even when it is narrow too.
    struct Case {
        int width, height;
        const char* first_line;
        const char* second_line;
    } cases[] = {
        {80, 24, "Error: Console height of 80 x 24 is insufficient", k_rows},
        {70, 30, "Error: Console width of 70 x 30 is insufficient", k_columns},
        {79, 40, "Error: Console width of 79 x 30 is insufficient", k_columns},
        {60, 20, "Error: Console height of 60 x 20 is insufficient", k_rows},
        {80, 29, "Error: Console height of 80 x 29 is insufficient", k_rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        SimSetup setup;
        setup.width = c.width;
        setup.height = c.height;
        setup.terminal = true;  // the window can grow no larger than the terminal
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_EQ(run.screen.row(0), c.first_line);
        EXPECT_EQ(run.screen.row(1), c.second_line);
        EXPECT_EQ(run.screen.row(2), "Change your console settings to 80 x 30 and re-run");
        EXPECT_EQ(run.screen.row(3), "");
        // The check fails before any snooze, title or note, so the run records no event.
        EXPECT_TRUE(run.events.empty());  // nothing waited, no title was set
    }
}

TEST(SimFrame, EscEndsTheRunWithTheCountFromTwoTrains) {
    // The opening takes 12 s without sounds (3 s, the signalman's lamp test
    // of 5 s, 4 s); each cycle then waits 5 s.
    struct Case {
        uint64_t esc_at;
        int trains;
        std::string count_line;
    } cases[] = {
        {1050, 0, ""},
        {12050, 1, ""},
        {17050, 2, " 2 trains were signalled during this session"},
        {22050, 3, " 3 trains were signalled during this session"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.esc_at);
        SimSetup setup;
        setup.procedures = k_counting_movements;
        setup.forced = {{"rnd 0 19", "1"}, {"rnd 0 19", "1"}, {"rnd 0 19", "1"}};
        // Each wait after a movement is forced to 5000 ms, so the boundaries fall at 12000, 17000
        // and 22000.
        for (int i = 0; i < 3; i++) setup.forced.push_back({"rnd 1000 5000", "5000"});
        setup.keys = {{c.esc_at, "\x1b"}};
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_FALSE(run.ended_by_harness);
        EXPECT_EQ((int)run.cycles.size(), c.trains);
        // For example, 1050 gives 1100 and 12050 gives 12100.
        EXPECT_EQ(run.end_tick, (c.esc_at / 100 + 1) * 100);  // seen at the next poll
        EXPECT_EQ(run.screen.row(0), "");
        EXPECT_EQ(run.screen.row(1), " * Simulation Cancelled *");
        EXPECT_EQ(run.screen.attr(1, 1), 12);  // red on black
        EXPECT_EQ(run.screen.row(2), "");
        EXPECT_EQ(run.screen.row(3), c.count_line);
        EXPECT_EQ(run.screen.row(4), "");
        // The cursor hidden for the screen is shown again when the run is cancelled.
        EXPECT_TRUE(run.screen.cursor_visible);
    }
}

TEST(SimFrame, NoexitAndOtherKeysDoNotCancel) {
    struct Case {
        std::vector<std::string> args;
        std::string key;
    } cases[] = {
        {{"/NoExit"}, "\x1b"},
        {{}, "\x1b[A"},   // up arrow
        {{}, "\x1bOP"},   // F1
        {{}, "\x1b[15~"}, // F5
        {{}, "q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SimSetup setup;
        setup.args = c.args;
        // Both keys fall inside the 12 s opening, where the snoozes are polled.
        setup.keys = {{1000, c.key}, {8000, c.key}};
        setup.end_at_cycle = 3;
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_TRUE(run.ended_by_harness);
        EXPECT_EQ(run.cycles.size(), 3u);
    }
}

TEST(SimFrame, SwitchesAndTheSoundProbe) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        // play_demo dial_indicators use_internal_graphics cancel_allowed
        // ring_on_open play_sounds show_rn_status do_wait
        std::string settings;
    } cases[] = {
        {{}, k_bell_files, "0 1 1 1 1 1 0 0"},
        {{"/NoSound"}, k_bell_files, "0 1 1 1 1 0 0 0"},
        {{"/SILENT"}, k_bell_files, "0 1 1 1 1 0 0 0"},
        {{"/status"}, k_bell_files, "0 1 1 1 1 1 0 0"},
        {{"/modern"}, k_bell_files, "0 0 0 1 1 1 0 0"},
        {{"/Status", "/MODERN"}, k_bell_files, "0 0 0 1 1 1 1 0"},
        {{"/nographic"}, k_bell_files, "0 1 0 1 1 1 0 0"},
        {{"plain", "/DeMo", "/noexit", "/noopen", "/wait"}, k_bell_files, "1 1 1 0 0 1 0 1"},
        {{"/demox", "demo", "/no", "/DIALS"}, k_bell_files, "0 1 1 1 1 1 0 0"},
        {{}, {"dong-2.wav"}, "0 1 1 1 1 1 0 0"},
        {{}, {"ding-1.wav"}, "0 1 1 1 1 1 0 0"},
        {{}, {"ding-3-1.wav", "lever-normal.wav"}, "0 1 1 1 1 0 0 0"},
        {{}, {}, "0 1 1 1 1 0 0 0"},
    };
    for (const Case& c : cases) {
        SimSetup setup;
        setup.args = c.args;
        setup.files = c.files;
        // setup.calls runs after the switches and the sound probe, so the note shows the settings
        // they produced.
        setup.calls =
            "sim_note $play_demo $dial_indicators $use_internal_graphics $cancel_allowed $ring_on_open "
            "$play_sounds $show_rn_status $do_wait";
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_EQ(notes(run), std::vector<std::string>{c.settings});
    }
}

TEST(SimFrame, SettingsHoldTheirValuesWhenTheFirstProcedureRuns) {
    SimSetup setup;
    // These are the values in place when the first procedure runs; changing any default changes
    // the single expected string.
    setup.calls =
        "sim_note $title $fore $back $down_y $up_y $crossing_y $crossover_left $signalbox_left $frame_left "
        "$lever_spacing $repeater_left $repeater_y $block_indicator_left_x $block_indicator_right_x $lever_y "
        "$level_crossing_left $overbridge_left $platform_left $indicator_left $indicator_right $absence_left "
        "$absence_y $block_shelf_left $block_shelf_length $ahb_repeater_left $total_trains $recording_delay "
        "$status_signal_1_off $status_signal_2_off $status_signal_3_off $status_signal_11_off "
        "$status_signal_12_off $status_signal_13_off $tamper_is_in $crossing_is_closed\n"
        "sim_note $known_codes";
    SimResult run = sim_run(setup);
    EXPECT_EQ(run.failure(), "");
    EXPECT_EQ(notes(run), (std::vector<std::string>{
                              "Kesmoor Signalbox black grey 10 14 9 40 27 9 4 9 22 27 33 27 30 22 35 14 43 38 22 8 "
                              "63 60 0 0 0 0 0 0 0 0 0 0",
                              "2-3 4 1-1-3 3-1 3-1 3-1 5 2-2-1 3-2 1-4"}));
}

// The odds follow from the draws: "rnd 0 19" = 0 picks the tamper, 1 in 20 or 5 %. Otherwise "rnd
// 0 4" = 0 gives down_up_main, 0.95 × 0.2 = 0.19. The other four share the remaining 0.95 × 0.8 =
// 0.76 through two coin draws, 0.19 each.
TEST(SimFrame, MainLoopChoosesByItsDraws) {
    // A draw of 1 in the first rnd 0 1 is the following pair, in the second up.
    struct Case {
        std::vector<std::pair<std::string, std::string>> forced;
        std::string movement;
    } cases[] = {
        {{{"rnd 0 19", "0"}}, "tamper_in"},
        {{{"rnd 0 19", "1"}, {"rnd 0 4", "0"}}, "down_up_main"},
        {{{"rnd 0 19", "1"}, {"rnd 0 4", "1"}, {"rnd 0 1", "1"}, {"rnd 0 1", "1"}}, "up_following"},
        {{{"rnd 0 19", "1"}, {"rnd 0 4", "1"}, {"rnd 0 1", "1"}, {"rnd 0 1", "0"}}, "down_following"},
        {{{"rnd 0 19", "1"}, {"rnd 0 4", "1"}, {"rnd 0 1", "0"}, {"rnd 0 1", "1"}}, "up_main"},
        {{{"rnd 0 19", "1"}, {"rnd 0 4", "1"}, {"rnd 0 1", "0"}, {"rnd 0 1", "0"}}, "down_main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement);
        SimSetup setup;
        setup.procedures = k_counting_movements;
        setup.forced = c.forced;
        // Stopping at the second boundary runs exactly one movement and its wait.
        setup.end_at_cycle = 2;
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        EXPECT_EQ(notes(run), std::vector<std::string>{c.movement});
        // The wait after the movement is a draw from 1000 to 5000 ms.
        ASSERT_FALSE(run.draws.empty());
        const SimDraw& wait = run.draws.back();
        EXPECT_EQ(wait.words, "rnd 1000 5000");
        // The wait is rounded down to whole tenths by the polled snooze; for example, a draw of
        // 3456 puts the boundaries 3400 ms apart.
        EXPECT_EQ(run.cycles[1].tick - run.cycles[0].tick, (uint64_t)std::stoi(wait.result) / 100 * 100);
    }
}

TEST(SimFrame, LoopOddsAndTheTamperTakingTurns) {
    const int cycles = 3000;
    SimSetup setup;
    // A fixed seed makes the 3000 cycles the same on every run.
    setup.seed = 1986;
    setup.procedures = k_counting_movements;
    setup.end_at_cycle = cycles + 1;
    SimResult run = sim_run(setup);
    ASSERT_EQ(run.failure(), "");
    std::map<std::string, int> counts;
    // Starting from "tamper_out" means the first tamper movement must be tamper_in.
    std::string last_tamper = "tamper_out";
    bool tamper_alternates = true;
    for (const std::string& n : notes(run)) {
        bool tamper = n == "tamper_in" || n == "tamper_out";
        counts[tamper ? "tamper" : n]++;
        if (tamper) {
            tamper_alternates = tamper_alternates && n != last_tamper;
            last_tamper = n;
        }
    }
    EXPECT_TRUE(tamper_alternates);
    // Within four standard deviations of the odds: 5 % and 19 % each.
    const std::pair<const char*, double> odds[] = {{"tamper", 0.05},        {"down_up_main", 0.19},
                                                   {"up_following", 0.19},  {"down_following", 0.19},
                                                   {"up_main", 0.19},       {"down_main", 0.19}};
    int total = 0;
    for (const auto& [name, p] : odds) {
        // Worked numbers: each 19 % movement expects 570 with an sd of about 21.5, so a count
        // within 86 passes. The tamper expects 150 with an sd of about 11.9, so a count within 48
        // passes.
        double expected = cycles * p, sd = std::sqrt(cycles * p * (1 - p));
        EXPECT_NEAR(counts[name], expected, 4 * sd) << name;
        total += counts[name];
    }
    // Every note is one of the six movements, so their counts must add up to the number of cycles.
    EXPECT_EQ(total, cycles);
}
