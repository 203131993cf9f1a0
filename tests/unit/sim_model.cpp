/*
 * Models the box's procedures by hand, so a test can compare their expected events with what a
 * real script run logged. Each procedure in the name table changes the shared SimModel. It does
 * this through a few primitives: notes and titles at the present virtual time, sleeps and snoozes
 * that move that time on, draws answered from the real run's draws in order, and looks that are
 * logged only when a region's look changes. A caller sets files and cancel, sets the starting
 * looks with sim_model_idle or sim_model_start, and fills draws. It then plays procedures through
 * sim_model_call and reads events.
 */
#include "tests/unit/sim_model.h"

#include <functional>

const char k_sim_title[] = "Kesmoor Signalbox";
const char k_sim_known_codes[] = "2-3 4 1-1-3 3-1 3-1 3-1 5 2-2-1 3-2 1-4";

// Eight fixed files plus eleven codes with a ding- and a dong- bell each gives 8 + 22 = 30 names,
// none repeated.
std::set<std::string> sim_all_sound_files() {
    std::set<std::string> files = {"ding-4-1.wav",          "dong-2-4.wav",         "dong-5-5-5.wav",
                                   "lever-normal.wav",      "lever-reverse.wav",    "annunciator.wav",
                                   "circuit-holmcliff-jc.wav", "circuit-kesmoor.wav"};
    for (const char* code : {"1", "2", "2-1", "2-3", "4", "1-1-3", "3-1", "5", "2-2-1", "3-2", "1-4"})
        for (const char* bell : {"ding-", "dong-"}) files.insert(std::string(bell) + code + ".wav");
    return files;
}

namespace {

using Args = std::vector<std::string>;

// The instruments by their left columns
std::string instrument(const std::string& column) { return column == "27" ? "Brackenholm" : "Holmcliff"; }

// A missing word reads as empty, so an optional switch left off counts as not "1" in is_one.
std::string arg(const Args& a, size_t i) { return i < a.size() ? a[i] : ""; }
bool is_one(const std::string& word) { return word == "1"; }

bool present(SimModel* m, const std::string& file) { return m->files.count(file) > 0; }

// A sound played for a fixed time in a plain sleep
void play_sound(SimModel* m, const std::string& file, uint32_t ms) {
    // With sounds off or the file absent nothing is logged and no time passes. The wait is a plain
    // sleep, so it is never split into 100 ms pieces.
    if (!m->sounds || !present(m, file)) return;
    sim_model_note(m, "play " + file);
    sim_model_sleep(m, ms);
    sim_model_note(m, "stop");
}

void lever_reverse(SimModel* m, int lever, bool silent) {
    if (!silent && m->sounds) {
        // Levers 1, 2, 15 and 16 sound lever-normal even when reversed. In the demo, reversing
        // lever 3 at 14300 plays lever-reverse.
        bool normal_sound = lever == 1 || lever == 2 || lever == 15 || lever == 16;
        std::string file = normal_sound ? "lever-normal.wav" : "lever-reverse.wav";
        if (present(m, file)) sim_model_note(m, "play " + file);
    }
    sim_model_look(m, "lever " + std::to_string(lever), "reverse");
    // A silent lever still changes its look but skips the 1700 ms wait and the stop note.
    if (!silent) {
        sim_model_snooze(m, 1700);
        sim_model_note(m, "stop");
    }
}

void lever_normal(SimModel* m, int lever, bool silent) {
    // The normal stroke waits 2000 ms, 300 ms more than a reverse one.
    if (!silent && m->sounds && present(m, "lever-normal.wav")) sim_model_note(m, "play lever-normal.wav");
    sim_model_look(m, "lever " + std::to_string(lever), "normal");
    if (!silent) {
        sim_model_snooze(m, 2000);
        sim_model_note(m, "stop");
    }
}

void increment_total(SimModel* m) {
    m->total++;
    // A total of 1 gives "Kesmoor Signalbox (1 train)", and 3 gives "(3 trains)".
    std::string count = std::to_string(m->total) + (m->total == 1 ? " train" : " trains");
    sim_model_title(m, std::string(k_sim_title) + " (" + count + ")");
}

void close_crossing(SimModel* m, bool no_delay) {
    // With sounds the three strokes take 2000 + 1700 + 1700 ms. In the demo, lever 14 at 5200
    // gives 15 at 7200, 16 at 8900 and the last stop at 10600.
    lever_normal(m, 14, no_delay);
    lever_reverse(m, 15, no_delay);
    lever_reverse(m, 16, no_delay);
    m->crossing_closed = true;
}

void open_crossing(SimModel* m, bool no_delay) {
    lever_reverse(m, 14, no_delay);
    // Short-circuit order: rnd 0 5 is drawn first, and rnd 0 3 only when that was not "0". So one
    // or two draws are taken, and they must match the script's order.
    bool fifteen_first = sim_model_draw(m, "rnd 0 5") == "0" || sim_model_draw(m, "rnd 0 3") == "0";
    lever_normal(m, fifteen_first ? 15 : 16, no_delay);
    lever_normal(m, fifteen_first ? 16 : 15, no_delay);
    m->crossing_closed = false;
}

// A signal back to danger: its lever back first, only when it was off
void signal_on(SimModel* m, int signal, const std::string& silent, const char* region) {
    // The lever goes back only when the flag says the signal was off. Silent "1" skips its wait, a
    // null region skips the look, and the flag is cleared either way.
    if (m->signal_off[signal]) lever_normal(m, signal, is_one(silent));
    if (region) sim_model_look(m, region, "danger");
    m->signal_off[signal] = false;
}

// A signal off: the gates closed first for 2 and 12, the lever, the lamp
void signal_off(SimModel* m, int signal, const char* region) {
    // Signals 2 and 12 close open gates first, then wait a further 2000 ms. In the demo the gates'
    // stop at 10600 puts lever 2 at 12600.
    if ((signal == 2 || signal == 12) && !m->crossing_closed) {
        close_crossing(m, false);
        sim_model_snooze(m, 2000);
    }
    lever_reverse(m, signal, false);
    // Signal 2 draws rnd 0 3, giving cyan on "0" and green otherwise. Signal 1 shows green and the
    // dials show proceed. Signals 3 and 12 pass no region, so only their lever moves.
    if (signal == 2) sim_model_look(m, region, sim_model_draw(m, "rnd 0 3") == "0" ? "cyan" : "green");
    else if (region) sim_model_look(m, region, signal == 1 ? "green" : "proceed");
    m->signal_off[signal] = true;
}

void tarnoak_clear(SimModel* m) { sim_model_look(m, "Tarnoak", "clear"); }

// A half-barrier crossing coming down: the barriers' wait, then down
void lowered(SimModel* m, const char* crossing, const char* wait) {
    sim_model_look(m, crossing, "lowering");
    // The barriers wait for whatever the real run drew. An unmatched draw falls back to the lower
    // bound, for example 2000 for "rnd 2000 3000".
    sim_model_snooze(m, std::stoll(sim_model_draw(m, wait).c_str()));
    sim_model_look(m, crossing, "lowered");
}

void ring(SimModel* m, const std::string& code, const std::string& mode) {
    int beats = 0;
    // Sums the numbers between dashes. "1-1-3" gives 5 beats, and so a 5 * 600 + 1500 = 4500 ms
    // snooze. The last part has no dash, so substr takes the rest.
    for (size_t at = 0; at < code.size();) {
        size_t dash = code.find('-', at);
        beats += std::stoi(code.substr(at, dash - at));
        at = dash == std::string::npos ? code.size() : dash + 1;
    }
    std::string title = std::string(k_sim_title) + " - Ringcode: " + code;
    sim_model_title(m, mode.empty() ? title : title + " (" + mode + ")");
    bool brackenholm = mode == "Brackenholm";
    // Only a ring with a neighbour named lights that bell. Both bells go dark after, but a bell
    // already dark logs nothing.
    if (!mode.empty()) sim_model_look(m, mode + " bell", "lit");
    if (m->sounds) {
        std::string file = (brackenholm ? "ding-" : "dong-") + code + ".wav";
        if (present(m, file)) {
            sim_model_note(m, "play " + file);
            sim_model_snooze(m, beats * 600 + 1500);
            sim_model_note(m, "stop");
        } else {
            // A missing bell file logs a message box and no wait, which the long run counts once
            // per unplayable ring.
            sim_model_note(m, "msgbox Bell sound '" + file + "' does not exist");
        }
    }
    sim_model_look(m, "Brackenholm bell", "dark");
    sim_model_look(m, "Holmcliff bell", "dark");
}

// The repeater lamps lit one after the other
void test_light_indicators(SimModel* m) {
    // Takes 5000 ms in all, lighting each lamp for 1000 ms after a 2000 ms start.
    sim_model_snooze(m, 2000);
    sim_model_look(m, "signal repeaters", "lamp 1");
    sim_model_snooze(m, 1000);
    sim_model_look(m, "signal repeaters", "normal");
    sim_model_snooze(m, 1000);
    sim_model_look(m, "signal repeaters", "lamp 2");
    sim_model_snooze(m, 1000);
    sim_model_look(m, "signal repeaters", "normal");
}

using Procedure = std::function<void(SimModel*, const Args&)>;

const std::map<std::string, Procedure>& procedures() {
    // Built once, on first use. Keys are the script's procedure names; optional words go through
    // arg, and a[0] is read directly.
    static const std::map<std::string, Procedure> table = {
        {"lever_reverse", [](SimModel* m, const Args& a) { lever_reverse(m, std::stoi(a[0]), is_one(arg(a, 1))); }},
        {"lever_normal", [](SimModel* m, const Args& a) { lever_normal(m, std::stoi(a[0]), is_one(arg(a, 1))); }},
        {"increment_total", [](SimModel* m, const Args&) { increment_total(m); }},
        {"block_indicator_set_lc",
         [](SimModel* m, const Args& a) {
             // The line-clear set counts a train before the commutator turns. Set follows
             // commutator 250 ms later, and 100 ms later for normal.
             increment_total(m);
             sim_model_look(m, instrument(a[0]) + " commutator", "lc");
             sim_model_snooze(m, 250);
             sim_model_look(m, instrument(a[0]) + " set", "lc");
         }},
        {"block_indicator_set_tol",
         [](SimModel* m, const Args& a) {
             sim_model_look(m, instrument(a[0]) + " commutator", "tol");
             sim_model_snooze(m, 250);
             sim_model_look(m, instrument(a[0]) + " set", "tol");
         }},
        {"block_indicator_set_normal",
         [](SimModel* m, const Args& a) {
             sim_model_look(m, instrument(a[0]) + " commutator", "normal");
             sim_model_snooze(m, 100);
             sim_model_look(m, instrument(a[0]) + " set", "normal");
         }},
        {"block_indicator_receive_lc",
         [](SimModel* m, const Args& a) { sim_model_look(m, instrument(a[0]) + " receive", "lc"); }},
        {"block_indicator_receive_tol",
         [](SimModel* m, const Args& a) { sim_model_look(m, instrument(a[0]) + " receive", "tol"); }},
        {"block_indicator_receive_normal",
         [](SimModel* m, const Args& a) { sim_model_look(m, instrument(a[0]) + " receive", "normal"); }},
        // The dial display: signals 1 and 2 have lamps, 11 and 13 dials, 3 and 12 nothing
        {"indicator_1_on", [](SimModel* m, const Args& a) { signal_on(m, 1, arg(a, 0), "signal 1"); }},
        {"indicator_2_on", [](SimModel* m, const Args& a) { signal_on(m, 2, arg(a, 0), "signal 2"); }},
        {"indicator_3_on", [](SimModel* m, const Args& a) { signal_on(m, 3, arg(a, 0), nullptr); }},
        {"indicator_11_on", [](SimModel* m, const Args& a) { signal_on(m, 11, arg(a, 0), "signal 11 dial"); }},
        {"indicator_12_on", [](SimModel* m, const Args& a) { signal_on(m, 12, arg(a, 0), nullptr); }},
        {"indicator_13_on", [](SimModel* m, const Args& a) { signal_on(m, 13, arg(a, 0), "signal 13 dial"); }},
        {"indicator_1_off", [](SimModel* m, const Args&) { signal_off(m, 1, "signal 1"); }},
        {"indicator_2_off", [](SimModel* m, const Args&) { signal_off(m, 2, "signal 2"); }},
        {"indicator_3_off", [](SimModel* m, const Args&) { signal_off(m, 3, nullptr); }},
        {"indicator_11_off", [](SimModel* m, const Args&) { signal_off(m, 11, "signal 11 dial"); }},
        {"indicator_12_off", [](SimModel* m, const Args&) { signal_off(m, 12, nullptr); }},
        {"indicator_13_off", [](SimModel* m, const Args&) { signal_off(m, 13, "signal 13 dial"); }},
        {"tc1_occupied",
         [](SimModel* m, const Args&) {
             // Tarnoak clears 1000 ms before T1 is occupied. Signal 1 goes back 200 ms after that,
             // not silent, so its lever waits 2000 ms.
             tarnoak_clear(m);
             sim_model_snooze(m, 1000);
             sim_model_look(m, "T1", "occupied");
             sim_model_snooze(m, 200);
             signal_on(m, 1, "", "signal 1");
         }},
        {"tc1_clear", [](SimModel* m, const Args&) { sim_model_look(m, "T1", "clear"); }},
        {"tc3_occupied",
         [](SimModel* m, const Args&) {
             // Track circuit T3 puts signal 2 back the same way, without the Tarnoak step.
             sim_model_look(m, "T3", "occupied");
             sim_model_snooze(m, 200);
             signal_on(m, 2, "", "signal 2");
         }},
        {"tc3_clear", [](SimModel* m, const Args&) { sim_model_look(m, "T3", "clear"); }},
        {"tc4601_occupied", [](SimModel* m, const Args&) { sim_model_look(m, "TC4601", "occupied"); }},
        {"tc4601_clear",
         [](SimModel* m, const Args& a) {
             sim_model_look(m, "TC4601", "clear");
             // Signal 11 goes back on TC4601 clearing, silent when the procedure's word is "1".
             signal_on(m, 11, arg(a, 0), "signal 11 dial");
         }},
        {"close_crossing", [](SimModel* m, const Args& a) { close_crossing(m, is_one(arg(a, 0))); }},
        {"open_crossing", [](SimModel* m, const Args& a) { open_crossing(m, is_one(arg(a, 0))); }},
        {"stannings_raised", [](SimModel* m, const Args&) { sim_model_look(m, "Stannings", "raised"); }},
        {"stannings_lowered", [](SimModel* m, const Args&) { lowered(m, "Stannings", "rnd 2000 3000"); }},
        {"ormsley_raised", [](SimModel* m, const Args&) { sim_model_look(m, "Ormsley", "raised"); }},
        {"ormsley_lowered",
         [](SimModel* m, const Args&) {
             lowered(m, "Ormsley", "rnd 2000 4000");
             // Only a drawn "0" plays the circuit sound, for 2100 ms in a plain sleep.
             if (sim_model_draw(m, "rnd 0 10") == "0") play_sound(m, "circuit-kesmoor.wav", 2100);
         }},
        {"tarnoak_crossing_occupied",
         [](SimModel* m, const Args& a) {
             sim_model_look(m, "Tarnoak", "occupied");
             // The annunciator sounds for 2000 ms only when the first word is "1".
             if (arg(a, 0) == "1") play_sound(m, "annunciator.wav", 2000);
         }},
        {"tarnoak_crossing_clear", [](SimModel* m, const Args&) { tarnoak_clear(m); }},
        {"absence_switch_manned",
         [](SimModel* m, const Args&) {
             sim_model_look(m, "absence switch", "manned");
             test_light_indicators(m);
             // Both half-barrier repeaters go up after the 5000 ms lamp test, not before.
             sim_model_look(m, "Stannings", "raised");
             sim_model_look(m, "Ormsley", "raised");
         }},
        {"ring", [](SimModel* m, const Args& a) { ring(m, a[0], arg(a, 1)); }},
        {"play_sound",
         [](SimModel* m, const Args& a) { play_sound(m, a[0], a.size() > 1 ? (uint32_t)std::stoul(a[1]) : 4000); }},
    };
    return table;
}

// The looks of a screen with every lever normal but 14, both instruments
// at line blocked, every signal at danger and nothing on the line.
void common_looks(SimModel* m) {
    // Clearing first drops any region a procedure added, so both starting screens begin alike.
    m->looks.clear();
    for (int lever = 1; lever <= 16; lever++) m->looks["lever " + std::to_string(lever)] = "normal";
    m->looks["lever 14"] = "reverse";
    for (const char* box : {"Brackenholm", "Holmcliff"}) {
        for (const char* part : {" receive", " set", " commutator"}) m->looks[std::string(box) + part] = "normal";
        m->looks[std::string(box) + " bell"] = "dark";
    }
    for (const char* region : {"signal 1", "signal 2", "signal 11 dial", "signal 13 dial"}) m->looks[region] = "danger";
    for (const char* region : {"T1", "T3", "TC4601", "Tarnoak"}) m->looks[region] = "clear";
    m->looks["signal repeaters"] = "normal";
}

}  // namespace

void sim_model_idle(SimModel* m) {
    common_looks(m);
    // The idle screen shows the box manned and both repeaters raised.
    m->looks["Stannings"] = m->looks["Ormsley"] = "raised";
    m->looks["absence switch"] = "manned";
}

void sim_model_start(SimModel* m) {
    common_looks(m);
    // The stored screen shows the repeaters failed and the box absent.
    m->looks["Stannings"] = m->looks["Ormsley"] = "failed";
    m->looks["absence switch"] = "absent";
}

// A note is an event with no sleep and no length, stamped at the present time.
void sim_model_note(SimModel* m, const std::string& text) { m->events.push_back(ClockEvent{m->t, false, 0, text}); }

void sim_model_title(SimModel* m, const std::string& text) { sim_model_note(m, "title " + text); }

void sim_model_sleep(SimModel* m, uint32_t ms) {
    // A sleep is stamped with its start, and the time moves on after it.
    m->events.push_back(ClockEvent{m->t, true, ms, ""});
    m->t += ms;
}

void sim_model_snooze(SimModel* m, int64_t ms) {
    // With cancelling allowed, a snooze over 100 ms becomes ms / 100 sleeps of 100 ms and drops
    // the remainder. So 250 gives two sleeps and moves t by 200, while 100 or less stays one
    // sleep.
    if (m->cancel && ms > 100) {
        for (int64_t i = 0; i < ms / 100; i++) sim_model_sleep(m, 100);
    } else {
        sim_model_sleep(m, (uint32_t)ms);
    }
}

std::string sim_model_draw(SimModel* m, const std::string& words) {
    if (m->next_draw < m->draws.size()) {
        const std::string& real = m->draws[m->next_draw];
        // Only a next real draw that begins "WORDS = " is taken. Otherwise nothing is consumed, so
        // later draws can still line up after one mismatch.
        if (real.compare(0, words.size() + 3, words + " = ") == 0) {
            m->next_draw++;
            sim_model_note(m, "draw " + real);
            return real.substr(words.size() + 3);
        }
    }
    sim_model_note(m, "draw " + words + " = ?");
    // Carry on with the lowest value the draw could give, or some code
    return words.compare(0, 4, "rnd ") == 0 ? words.substr(4, words.find(' ', 4) - 4) : "1";
}

void sim_model_look(SimModel* m, const std::string& region, const std::string& look) {
    // A region not yet known starts with an empty look, so its first look is always logged.
    std::string& now = m->looks[region];
    if (now == look) return;
    now = look;
    sim_model_note(m, "region " + region);
}

bool sim_model_call(SimModel* m, const std::string& name, const std::vector<std::string>& args) {
    auto it = procedures().find(name);
    // An unknown name changes nothing in the model.
    if (it == procedures().end()) return false;
    it->second(m, args);
    return true;
}
