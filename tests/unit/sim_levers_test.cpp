// The lever frame, signals, instruments and crossings, called directly after
// the script's procedures, with the changes of the screen's regions logged
// at their virtual times.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/sim_harness.h"
#include "tests/unit/sim_regions.h"

namespace {

struct Called {
    SimResult run;                    // the run
    std::vector<SimRegionEvent> log;  // what changed on the screen, when
};

// Runs the calls; "sim_note drawn" among them empties the log, so that what
// was drawn before it is left out.
Called call(SimSetup setup, const std::string& calls) {
    Called out;
    setup.calls = calls;
    sim_log_regions(setup, &out.log);
    std::vector<SimRegionEvent>* log = &out.log;
    setup.wraps["sim_note"] = [log](SimCall& c) {
        if (c.words() == "sim_note drawn") log->clear();
        return c.next();
    };
    out.run = sim_run(setup);
    EXPECT_EQ(out.run.failure(), "") << calls;
    return out;
}

Called call(const std::string& calls) { return call(SimSetup(), calls); }

// The first time the region changed, or -1.
int64_t when(const Called& c, const std::string& region) {
    for (const SimRegionEvent& e : c.log)
        if (e.region == region) return (int64_t)e.tick;
    return -1;
}

// The regions in the order they first changed.
std::vector<std::string> order(const Called& c) {
    std::vector<std::string> out;
    for (const SimRegionEvent& e : c.log)
        if (std::find(out.begin(), out.end(), e.region) == out.end()) out.push_back(e.region);
    return out;
}

size_t sleeps(const SimResult& run) {
    size_t n = 0;
    for (const ClockEvent& e : run.events) n += e.is_sleep;
    return n;
}

std::vector<std::string> played(const SimResult& run) {
    std::vector<std::string> out;
    for (const SoundRequest& s : run.sounds) {
        std::string name = s.path.substr(s.path.find_last_of('/') + 1);
        out.push_back(s.kind == SoundRequest::file ? name : s.kind == SoundRequest::stop ? "stop" : "other");
    }
    return out;
}

const char k_flags[] = "sim_note $crossing_is_closed $status_signal_2_off $status_signal_12_off";

// Signals 2 and 12 close open gates first, then wait 2 s for them; with the
// gates closed the lever is pulled at once.
TEST(SimLevers, GatesCloseBeforeSignalsTwoAndTwelve) {
    for (std::string signal : {"2", "12"}) {
        Called open = call("indicator_" + signal + "_off\n" + k_flags);
        EXPECT_EQ(when(open, "lever 14"), 0);
        EXPECT_EQ(when(open, "lever 15"), 2000);
        EXPECT_EQ(when(open, "lever 16"), 3700);
        EXPECT_EQ(when(open, "lever " + signal), 7400);
        EXPECT_EQ(open.run.end_tick, 9100u);
        EXPECT_EQ(open.run.notes(), std::vector<std::string>{signal == "2" ? "1 1 0" : "1 0 1"});

        Called closed = call("set crossing_is_closed 1\nindicator_" + signal + "_off");
        EXPECT_EQ(order(closed)[0], "lever " + signal);
        EXPECT_EQ(when(closed, "lever 14"), -1);
        EXPECT_EQ(when(closed, "lever " + signal), 0);
        EXPECT_EQ(closed.run.end_tick, 1700u);
    }
}

TEST(SimLevers, SignalGoesBackWithItsLeverOnlyWhenOff) {
    Called at_danger = call("indicator_1_on");
    EXPECT_EQ(order(at_danger), std::vector<std::string>{"signal 1"});
    EXPECT_EQ(at_danger.run.end_tick, 0u);

    Called off = call("set status_signal_1_off 1\nindicator_1_on\nsim_note $status_signal_1_off");
    EXPECT_EQ(when(off, "lever 1"), 0);
    EXPECT_EQ(when(off, "signal 1"), 2000);
    EXPECT_EQ(off.run.notes(), std::vector<std::string>{"0"});

    // A train on T1 clears Tarnoak, shows on the track circuit, then puts
    // signal 1 back.
    Called train = call("set status_signal_1_off 1\ntc1_occupied");
    EXPECT_EQ(order(train), (std::vector<std::string>{"Tarnoak", "T1", "lever 1", "signal 1"}));
    EXPECT_EQ(when(train, "T1"), 1000);
    EXPECT_EQ(when(train, "lever 1"), 1200);
    EXPECT_EQ(when(train, "signal 1"), 3200);
}

// A silent move neither sounds nor waits; otherwise the wait is a polled
// snooze, sounds or not.
TEST(SimLevers, LeverWaitsAndSounds) {
    Called silent = call("lever_reverse 14 1");
    EXPECT_EQ(order(silent), std::vector<std::string>{"lever 14"});
    EXPECT_EQ(sleeps(silent.run), 0u);
    EXPECT_TRUE(silent.run.sounds.empty());

    Called reverse = call("lever_reverse 14");
    EXPECT_EQ(sleeps(reverse.run), 17u);
    EXPECT_EQ(reverse.run.slept(0, 10000), 1700u);
    EXPECT_EQ(played(reverse.run), std::vector<std::string>{"stop"});
    EXPECT_EQ(call("lever_normal 14").run.slept(0, 10000), 2000u);

    SimSetup sounds;
    sounds.files = {"ding-1.wav", "lever-normal.wav", "lever-reverse.wav"};
    Called each = call(sounds, "lever_reverse 1\nlever_reverse 3\nlever_normal 3\nlever_reverse 15\nlever_reverse 14 1");
    EXPECT_EQ(played(each.run), (std::vector<std::string>{"lever-normal.wav", "stop", "lever-reverse.wav", "stop",
                                                          "lever-normal.wav", "stop", "lever-normal.wav", "stop"}));

    // A missing lever sound is passed over; the wait stays.
    sounds.files = {"ding-1.wav"};
    Called missing = call(sounds, "lever_reverse 3");
    EXPECT_EQ(played(missing.run), std::vector<std::string>{"stop"});
    EXPECT_EQ(missing.run.slept(0, 10000), 1700u);
}

std::string cell(const SimScreen& s, int x, int y) {
    char text[16];
    snprintf(text, sizeof text, "%u/%02X", (unsigned char)s.chars[(size_t)(y - 1) * 80 + (size_t)(x - 1)],
             s.attr(x - 1, y - 1));
    return text;
}

TEST(SimLevers, OpeningTheGatesSilently) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> draws;  // forced rnd results
        std::vector<std::string> levers;                           // in the order moved
    };
    for (const Case& c : {Case{{{"rnd 0 5", "0"}}, {"lever 14", "lever 15", "lever 16"}},
                          Case{{{"rnd 0 5", "4"}, {"rnd 0 3", "0"}}, {"lever 14", "lever 15", "lever 16"}},
                          Case{{{"rnd 0 5", "4"}, {"rnd 0 3", "2"}}, {"lever 14", "lever 16", "lever 15"}}}) {
        SimSetup setup;
        setup.forced = c.draws;
        Called open = call(setup, "set crossing_is_closed 1\nopen_crossing 1\nsim_note $crossing_is_closed");
        EXPECT_EQ(order(open), c.levers);
        EXPECT_EQ(sleeps(open.run), 0u);
        EXPECT_TRUE(open.run.sounds.empty());
        EXPECT_EQ(open.run.notes(), std::vector<std::string>{"0"});
        // 14 pulled (all darkgrey), 15 and 16 normal with darkred feet.
        const SimScreen& s = open.run.screen;
        EXPECT_EQ(cell(s, 61, 28), "196/08");
        EXPECT_EQ(cell(s, 61, 29), "186/08");
        EXPECT_EQ(cell(s, 61, 30), "52/08");
        EXPECT_EQ(cell(s, 65, 28), "186/08");
        EXPECT_EQ(cell(s, 65, 29), "53/07");
        EXPECT_EQ(cell(s, 65, 30), "186/04");
        EXPECT_EQ(cell(s, 69, 30), "186/04");
    }
}

// The modern display works the lamps of 3, 11, 12 and 13 and never row 27;
// the dial display has no lamps for 3 and 12, and turns the dials of 11
// and 13.
TEST(SimLevers, SignalsInEitherDisplay) {
    const std::string all = "indicator_3_off\nindicator_11_off\nindicator_12_off\nindicator_13_off\n"
                            "indicator_3_on\nindicator_11_on\nindicator_12_on\nindicator_13_on\n";
    SimSetup modern;
    modern.args = {"/modern"};
    Called lamps = call(modern, "draw_diagram\nsim_note drawn\n" + all);
    for (std::string region : {"signal 3", "signal 11", "signal 12", "signal 13"})
        EXPECT_NE(when(lamps, region), -1) << region;
    EXPECT_EQ(when(lamps, "signal 11 dial"), -1);
    EXPECT_EQ(when(lamps, "signal 13 dial"), -1);
    const SimScreen& s = lamps.run.screen;
    for (int x = 9; x <= 69; x++) EXPECT_EQ(cell(s, x, 27), "176/02") << x;

    Called dials = call("draw_diagram\nsim_note drawn\nindicator_11_off\nindicator_13_off\nsim_note off");
    EXPECT_EQ(cell(dials.run.screen, 49, 27), "92/70");
    EXPECT_EQ(cell(dials.run.screen, 57, 27), "92/70");
    Called back = call("draw_diagram\nsim_note drawn\n" + all);
    EXPECT_EQ(when(back, "signal 3"), -1);
    EXPECT_EQ(when(back, "signal 12"), -1);
    EXPECT_NE(when(back, "signal 11 dial"), -1);
    EXPECT_EQ(cell(back.run.screen, 49, 27), "191/70");

    // With dials, putting signal 3 back writes nothing but moves the lever.
    Called three = call("set status_signal_3_off 1\nindicator_3_on");
    EXPECT_EQ(order(three), std::vector<std::string>{"lever 3"});
}

TEST(SimLevers, BlockInstrumentGivesLineClear) {
    Called lc = call("block_indicator_set_lc $block_indicator_right_x");
    EXPECT_EQ(lc.run.title, "Kesmoor Signalbox (1 train)");
    EXPECT_EQ(when(lc, "Holmcliff commutator"), 0);
    EXPECT_EQ(when(lc, "Holmcliff set"), 200);
    EXPECT_EQ(cell(lc.run.screen, 34, 23), "47/27");
    EXPECT_EQ(cell(lc.run.screen, 36, 23), "255/44");
    EXPECT_EQ(cell(lc.run.screen, 35, 24), "47/0F");
}

TEST(SimLevers, CrossingsAndTheirSounds) {
    SimSetup setup;
    setup.procedures = "undef play_sound\nproc play_sound {filename duration} {sim_note play_sound $filename $duration}";
    setup.forced = {{"rnd 2000 3000", "2500"}, {"rnd 2000 4000", "2000"}, {"rnd 0 10", "0"}};
    Called c = call(setup, "stannings_lowered\normsley_lowered\ntarnoak_crossing_occupied\ntarnoak_crossing_occupied 1");
    EXPECT_EQ(when(c, "Stannings"), 0);
    EXPECT_EQ(when(c, "Ormsley"), 2500);
    EXPECT_EQ(c.log.back().region, "Tarnoak");
    EXPECT_EQ(c.run.notes(), (std::vector<std::string>{"play_sound circuit-kesmoor.wav 2100",
                                                     "play_sound annunciator.wav 2000"}));
    // Lowered: the red cell shows "/", the white ones blank.
    EXPECT_EQ(cell(c.run.screen, 61, 24), "47/4F");
    EXPECT_EQ(cell(c.run.screen, 62, 24), "32/F0");
    EXPECT_EQ(cell(c.run.screen, 8, 16), "4/7F");
}

TEST(SimLevers, SignalmanArrives) {
    Called c = call("absence_switch_manned");
    EXPECT_EQ(when(c, "absence switch"), 0);
    std::vector<uint64_t> lamps;
    for (const SimRegionEvent& e : c.log)
        if (e.region == "signal repeaters" && (lamps.empty() || lamps.back() != e.tick)) lamps.push_back(e.tick);
    EXPECT_EQ(lamps, (std::vector<uint64_t>{2000, 3000, 4000, 5000}));
    EXPECT_EQ(when(c, "Stannings"), 5000);
    EXPECT_EQ(when(c, "Ormsley"), 5000);
    EXPECT_EQ(cell(c.run.screen, 41, 23), "26/8F");
}

}  // namespace
