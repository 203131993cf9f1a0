// Bells, box sounds and the lever sounds, run in virtual time: which file
// each plays, when it is stopped, what is looked for, the bell symbols, the
// title and the message box for a missing bell file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/sim_harness.h"
#include "tests/unit/sim_regions.h"

namespace {

const std::vector<std::string> k_bell_files = {"ding-1.wav", "ding-2.wav", "dong-1.wav", "dong-2.wav"};

// One message box shown during a run.
struct BoxShown {
    uint64_t tick;         // virtual time it opened
    uint64_t closed;       // virtual time it closed
    std::vector<std::string> words;  // the command's words after its name
    std::string answer;    // the button's number
    SimScreen before;      // the screen as the box opened
    SimScreen after;       // and as it closed
};

// A run and what it did with sounds: every play_wav, stop_wav, file and
// msgbox call noted on the timeline in order ("play_wav NAME", "stop_wav",
// "file exists NAME", "msgbox"), the screen at each play, and the boxes.
struct SoundLog {
    SimResult run;                   // the run
    std::vector<BoxShown> boxes;     // the message boxes
    std::vector<SimScreen> playing;  // the screen at each play_wav
};

void log_sounds(SimSetup& setup, SoundLog* log) {
    setup.wraps["play_wav"] = [log](SimCall& c) {
        clock_fake_note(c.words());
        log->playing.push_back(sim_read_screen());
        return c.next();
    };
    setup.wraps["stop_wav"] = [](SimCall& c) {
        clock_fake_note(c.words());
        return c.next();
    };
    setup.wraps["file"] = [](SimCall& c) {
        clock_fake_note(c.words());
        return c.next();
    };
    setup.wraps["msgbox"] = [log](SimCall& c) {
        clock_fake_note("msgbox");
        BoxShown box{clock_ticks64(), 0, {}, "", sim_read_screen(), {}};
        for (int i = 1; i < c.argc; i++) box.words.push_back(c.argv[i]);
        int code = c.next();
        box.closed = clock_ticks64();
        box.answer = c.result();
        box.after = sim_read_screen();
        log->boxes.push_back(box);
        return code;
    };
}

SoundLog run_logged(SimSetup setup) {
    SoundLog log;
    log_sounds(setup, &log);
    log.run = sim_run(setup);
    return log;
}

// The virtual time of the note "begin" (which the cases make after drawing
// the screen), 0 without one.
uint64_t begin_tick(const SimResult& run) {
    for (const ClockEvent& e : run.events)
        if (!e.is_sleep && e.text == "begin") return e.tick;
    return 0;
}

// The notes after "begin", each as "MS TEXT" with its time from "begin";
// sleeps and titles are left out.
std::vector<std::string> noted(const SimResult& run) {
    std::vector<std::string> out;
    bool on = false;
    for (const ClockEvent& e : run.events) {
        if (e.is_sleep) continue;
        if (e.text == "begin") on = true;
        else if (on && e.text.compare(0, 6, "title ") != 0)
            out.push_back(std::to_string(e.tick - begin_tick(run)) + " " + e.text);
    }
    return out;
}

std::string cell(const SimScreen& s, int x, int y) {
    char text[16];
    snprintf(text, sizeof text, "%u/%02X", (unsigned char)s.chars[(size_t)(y - 1) * (size_t)s.width + (size_t)(x - 1)],
             s.attr(x - 1, y - 1));
    return text;
}

// The bell symbol of the instrument at column left: its three top cells and
// its clapper, each as "char/attr".
std::string bell(const SimScreen& s, int left) {
    return cell(s, left + 1, 25) + " " + cell(s, left + 2, 25) + " " + cell(s, left + 3, 25) + " " +
           cell(s, left + 3, 26);
}

const char k_bell_dark[] = "218/07 196/07 191/07 4/07";
const char k_bell_lit[] = "218/06 196/06 191/06 4/06";

TEST(SimBells, RingPlaysTheCodeForItsBeatsAndLightsItsBell) {
    struct Case {
        std::string ring;        // the call
        std::string file;        // the file it plays
        uint64_t lasts;          // ms from play to stop
        std::string lit;         // the bell lit while it rings, or ""
        std::string title;       // the title it sets
    } cases[] = {
        {"ring 1 Holmcliff", "dong-1.wav", 2100, "Holmcliff", "Kesmoor Signalbox - Ringcode: 1 (Holmcliff)"},
        {"ring 1 Brackenholm", "ding-1.wav", 2100, "Brackenholm", "Kesmoor Signalbox - Ringcode: 1 (Brackenholm)"},
        {"ring 5-5-5", "dong-5-5-5.wav", 10500, "", "Kesmoor Signalbox - Ringcode: 5-5-5"},
        {"ring 2-1 HOLMCLIFF", "dong-2-1.wav", 3300, "Holmcliff", "Kesmoor Signalbox - Ringcode: 2-1 (HOLMCLIFF)"},
        {"ring 1-1-3 brackenholm", "ding-1-1-3.wav", 4500, "Brackenholm",
         "Kesmoor Signalbox - Ringcode: 1-1-3 (brackenholm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        SimSetup setup;
        setup.files = {"ding-1.wav", "dong-1.wav", c.file};
        setup.calls = "draw_diagram\nsim_note begin\n" + c.ring;
        SoundLog log = run_logged(setup);
        const SimResult& run = log.run;
        ASSERT_EQ(run.failure(), "");
        EXPECT_EQ(noted(run), (std::vector<std::string>{"0 file exists " + c.file, "0 play_wav " + c.file,
                                                        std::to_string(c.lasts) + " stop_wav"}));
        EXPECT_EQ(run.end_tick - begin_tick(run), c.lasts);
        EXPECT_EQ(run.title, c.title);
        ASSERT_EQ(log.playing.size(), 1u);
        const SimScreen& during = log.playing[0];
        EXPECT_EQ(bell(during, 27), c.lit == "Brackenholm" ? k_bell_lit : k_bell_dark);
        EXPECT_EQ(bell(during, 33), c.lit == "Holmcliff" ? k_bell_lit : k_bell_dark);
        EXPECT_EQ(bell(run.screen, 27), k_bell_dark);
        EXPECT_EQ(bell(run.screen, 33), k_bell_dark);
        ASSERT_EQ(run.sounds.size(), 2u);
        EXPECT_EQ(run.sounds[0].kind, SoundRequest::file);
        EXPECT_EQ(run.sounds[0].path, c.file);
        EXPECT_FALSE(run.sounds[0].loop);
        EXPECT_EQ(run.sounds[1].kind, SoundRequest::stop);
    }
}

// Sounds off, by a switch or for want of the four bell files: the title is
// set and the bell lit and put out at once, with nothing looked for.
TEST(SimBells, RingWithoutSoundsTakesNoTime) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
    } cases[] = {
        {{"/silent"}, {"ding-1.wav", "dong-1.wav"}},
        {{"/NoSound"}, {"ding-1.wav", "dong-1.wav"}},
        {{}, {"dong-5-5-5.wav", "ding-3-1.wav", "dong-1-1.wav"}},  // none of the four the probe looks for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files[0]);
        SimSetup setup;
        setup.args = c.args;
        setup.files = c.files;
        setup.calls = "draw_diagram\nsim_note begin\nring 1 Holmcliff\nring 3-1 Brackenholm\nring 5-5-5";
        SoundLog log = run_logged(setup);
        const SimResult& run = log.run;
        ASSERT_EQ(run.failure(), "");
        EXPECT_EQ(noted(run), std::vector<std::string>{});
        EXPECT_TRUE(run.sounds.empty());
        EXPECT_TRUE(log.boxes.empty());
        EXPECT_EQ(run.end_tick, begin_tick(run));
        EXPECT_EQ(run.title, "Kesmoor Signalbox - Ringcode: 5-5-5");
        EXPECT_EQ(run.titles().size(), 4u);  // the opening title and the three codes
        EXPECT_EQ(bell(run.screen, 27), k_bell_dark);
        EXPECT_EQ(bell(run.screen, 33), k_bell_dark);
    }
}

// A missing bell file while sounds are on: a box with one OK button holds
// the run until closed, each time the code rings, and the bell's wait is
// left out.
TEST(SimBells, MissingBellFileBringsItsBoxEveryTime) {
    SimSetup setup;
    setup.files = {"ding-1.wav"};
    setup.keys = {{700, "x"}, {1000, "\x1b"}, {3200, "\r"}};  // drawing takes 200 ms
    setup.calls = "draw_diagram\nsim_note begin\nring 2-4 Holmcliff\nring 1 Brackenholm\nring 2-4 Holmcliff";
    SoundLog log = run_logged(setup);
    const SimResult& run = log.run;
    ASSERT_EQ(run.failure(), "");
    EXPECT_EQ(noted(run), (std::vector<std::string>{"0 file exists dong-2-4.wav", "0 msgbox",
                                                    "800 file exists ding-1.wav", "800 play_wav ding-1.wav",
                                                    "2900 stop_wav", "2900 file exists dong-2-4.wav", "2900 msgbox"}));
    ASSERT_EQ(log.boxes.size(), 2u);
    for (const BoxShown& box : log.boxes) {
        EXPECT_EQ(box.words, (std::vector<std::string>{"Bell sound 'dong-2-4.wav' does not exist", "Kesmoor Signalbox"}));
        EXPECT_EQ(box.answer, "1");
        EXPECT_EQ(sim_screen_differences(box.before, box.after), std::vector<std::string>{});
        EXPECT_EQ(bell(box.before, 33), k_bell_lit);  // the bell stays lit while the box is up
    }
    EXPECT_EQ(log.boxes[0].closed, 1000u);  // another key leaves it up; Esc closes it
    EXPECT_EQ(log.boxes[1].closed, 3200u);  // so does Enter
    EXPECT_EQ(run.end_tick, 3200u);
    EXPECT_EQ(bell(run.screen, 33), k_bell_dark);
}

// With only one bell file the opening's code brings the box; once it is
// closed the opening goes on with its 3 s and the trains start.
TEST(SimBells, OpeningWithOneBellFile) {
    SimSetup setup;
    setup.files = {"ding-1.wav"};
    setup.keys = {{12500, "\x1b"}};
    setup.end_at_cycle = 1;
    SoundLog log = run_logged(setup);
    const SimResult& run = log.run;
    ASSERT_EQ(run.failure(), "");
    EXPECT_TRUE(run.ended_by_harness);
    ASSERT_EQ(log.boxes.size(), 1u);
    const BoxShown& box = log.boxes[0];
    EXPECT_EQ(box.tick, 12000u);
    EXPECT_EQ(box.closed, 12500u);
    EXPECT_EQ(box.words, (std::vector<std::string>{"Bell sound 'dong-5-5-5.wav' does not exist", "Kesmoor Signalbox"}));
    EXPECT_EQ(sim_screen_differences(box.before, box.after), std::vector<std::string>{});
    EXPECT_EQ(bell(box.before, 27), k_bell_dark);
    EXPECT_EQ(bell(box.before, 33), k_bell_dark);
    ASSERT_EQ(run.cycles.size(), 1u);
    EXPECT_EQ(run.cycles[0].tick, 15500u);
    EXPECT_TRUE(run.sounds.empty());
    EXPECT_EQ(run.titles().back(), "Kesmoor Signalbox - Ringcode: 5-5-5");
}

// Esc in a bell's wait ends the run there; in a box sound's plain sleep it
// is seen only at the next snooze.
TEST(SimBells, EscDuringBellAndBoxSound) {
    SimSetup bell_wait;
    bell_wait.files = {"dong-1.wav", "dong-3-1.wav"};
    bell_wait.keys = {{1050, "\x1b"}};
    bell_wait.calls = "ring 3-1 Holmcliff\nsim_note rung";
    SimResult rung = sim_run(bell_wait);
    EXPECT_EQ(rung.failure(), "");
    EXPECT_EQ(rung.end_tick, 1100u);
    EXPECT_EQ(rung.screen.row(1), " * Simulation Cancelled *");
    ASSERT_EQ(rung.sounds.size(), 1u);  // cancelled in the wait, before the stop
    EXPECT_EQ(rung.sounds[0].path, "dong-3-1.wav");

    SimSetup box_sound;
    box_sound.files = {"dong-1.wav", "annunciator.wav"};
    box_sound.keys = {{500, "\x1b"}};
    box_sound.calls = "sim_note begin\nplay_sound annunciator.wav 2000\nsim_note played\nsnooze 1000\nsim_note snoozed";
    SoundLog log = run_logged(box_sound);
    const SimResult& played = log.run;
    EXPECT_EQ(played.failure(), "");
    EXPECT_EQ(noted(played), (std::vector<std::string>{"0 file exists annunciator.wav", "0 play_wav annunciator.wav",
                                                       "2000 stop_wav", "2000 played"}));
    EXPECT_EQ(played.end_tick, 2000u);
    EXPECT_EQ(played.screen.row(1), " * Simulation Cancelled *");
}

TEST(SimBells, PlaySoundForItsTimeOrNotAtAll) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::string call;
        std::vector<std::string> noted;
    } cases[] = {
        {{}, {"ding-2.wav", "circuit-kesmoor.wav"}, "play_sound circuit-kesmoor.wav 2100",
         {"0 file exists circuit-kesmoor.wav", "0 play_wav circuit-kesmoor.wav", "2100 stop_wav"}},
        {{}, {"ding-2.wav", "circuit-holmcliff-jc.wav"}, "play_sound circuit-holmcliff-jc.wav",
         {"0 file exists circuit-holmcliff-jc.wav", "0 play_wav circuit-holmcliff-jc.wav", "4000 stop_wav"}},
        {{}, {"ding-2.wav"}, "play_sound annunciator.wav 2000", {"0 file exists annunciator.wav"}},
        {{"/silent"}, {"ding-2.wav", "annunciator.wav"}, "play_sound annunciator.wav 2000", {}},
        {{}, {"annunciator.wav"}, "play_sound annunciator.wav 2000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call + " " + c.files.back());
        SimSetup setup;
        setup.args = c.args;
        setup.files = c.files;
        setup.calls = "sim_note begin\n" + c.call;
        SoundLog log = run_logged(setup);
        const SimResult& run = log.run;
        ASSERT_EQ(run.failure(), "");
        EXPECT_EQ(noted(run), c.noted);
        size_t sleeps = 0;
        for (const ClockEvent& e : run.events) sleeps += e.is_sleep;
        EXPECT_EQ(sleeps, c.noted.size() == 3 ? 1u : 0u);  // one plain sleep
    }
}

// Which file each lever move plays and when it is stopped; silent moves and
// sounds off look for no file.
TEST(SimBells, LeverSounds) {
    struct Case {
        std::vector<std::string> args;
        std::string call;
        std::vector<std::string> noted;
    } cases[] = {
        {{}, "lever_reverse 1", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 2", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 15", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 16", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 3", {"0 file exists lever-reverse.wav", "0 play_wav lever-reverse.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 14", {"0 file exists lever-reverse.wav", "0 play_wav lever-reverse.wav", "1700 stop_wav"}},
        {{}, "lever_normal 1", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "2000 stop_wav"}},
        {{}, "lever_normal 3", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "2000 stop_wav"}},
        {{}, "lever_normal 14", {"0 file exists lever-normal.wav", "0 play_wav lever-normal.wav", "2000 stop_wav"}},
        {{}, "lever_reverse 3 {}", {"0 file exists lever-reverse.wav", "0 play_wav lever-reverse.wav", "1700 stop_wav"}},
        {{}, "lever_reverse 3 1", {}},
        {{}, "lever_normal 16 1", {}},
        {{"/silent"}, "lever_reverse 3", {"1700 stop_wav"}},
        {{"/nosound"}, "lever_normal 1", {"2000 stop_wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call + (c.args.empty() ? "" : " " + c.args[0]));
        SimSetup setup;
        setup.args = c.args;
        setup.files = {"ding-1.wav", "lever-normal.wav", "lever-reverse.wav"};
        setup.calls = "sim_note begin\n" + c.call;
        SoundLog log = run_logged(setup);
        const SimResult& run = log.run;
        ASSERT_EQ(run.failure(), "");
        EXPECT_EQ(noted(run), c.noted);
        EXPECT_EQ(run.end_tick, c.noted.empty() ? 0u : c.call.compare(0, 13, "lever_reverse") == 0 ? 1700u : 2000u);
    }
}

}  // namespace
