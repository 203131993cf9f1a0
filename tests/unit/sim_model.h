// What the box's equipment does, worked out by hand: a model of the
// simulation's procedures (the levers, signals, instruments, track
// circuits, crossings, bells and sounds, snooze and the train count) that
// writes down the events a run of them logs, at their virtual times, for
// a test to compare with what the script really did.
//
// The events are those of the movement log (sim_movelog.h): sleeps, titles,
// and the notes "draw WORDS = RESULT" (rnd, lrand), "play FILE", "stop",
// "msgbox TEXT" and "region NAME" (a region of sim_regions.h that changed).
// Each region has a look (a word of the model's own: "normal", "reverse",
// "lit", ...); a procedure that gives a region the look it has already
// changes nothing on the screen, so it is not logged.
//
// Random draws are not made here: each one takes the next draw of the real
// run, when its words are the ones expected, so a wait or a choice the
// script drew with other bounds, or did not draw at all, shows up as a
// difference ("draw WORDS = ?").
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"

struct SimModel {
    // Settings of the run
    bool sounds = true;                 // play_sounds
    bool cancel = true;                 // cancel_allowed: long waits poll every 100 ms
    std::set<std::string> files;        // the sound files present
    // What the box shows and holds
    uint64_t t = 0;                              // virtual time (ms)
    std::map<std::string, std::string> looks;    // region name and its look
    std::map<int, bool> signal_off;              // the signal status flags, by signal
    bool crossing_closed = false;                // crossing_is_closed
    bool tamper_in = false;                      // tamper_is_in
    int total = 0;                               // total_trains
    // The real run's draws ("WORDS = RESULT"), answered in order
    std::vector<std::string> draws;
    size_t next_draw = 0;
    // What the model wrote down
    std::vector<ClockEvent> events;
};

extern const char k_sim_title[];        // the base title
extern const char k_sim_known_codes[];  // the codes a train's is drawn from

// Every sound file the script plays: both neighbours' bells for 1, 2, 2-1
// and each known code, ding-4-1, dong-2-4, dong-5-5-5, and the box sounds.
std::set<std::string> sim_all_sound_files();

// The looks after the opening (the box manned, both half-barrier repeaters
// up) and before it (the stored screen).
void sim_model_idle(SimModel* m);
void sim_model_start(SimModel* m);

// The primitives: a note or title at the present time, a plain sleep, a
// snooze, one draw of the real run, a region's new look.
void sim_model_note(SimModel* m, const std::string& text);
void sim_model_title(SimModel* m, const std::string& text);
void sim_model_sleep(SimModel* m, uint32_t ms);
void sim_model_snooze(SimModel* m, int64_t ms);
std::string sim_model_draw(SimModel* m, const std::string& words);
void sim_model_look(SimModel* m, const std::string& region, const std::string& look);

// Calls one procedure of the box by name with its words; false when the
// table has no such procedure.
bool sim_model_call(SimModel* m, const std::string& name, const std::vector<std::string>& args);
