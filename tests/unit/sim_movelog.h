// The movement log: a run's timeline with everything a movement does on
// it, in the order it happened, for comparison with what the model of the
// box (sim_model.h) expands from the step tables (sim_steps.h).
//
// sim_log_movements(&setup) wraps the run's commands so that the timeline
// holds, beside its sleeps and titles, the notes
//   "draw WORDS = RESULT"   each rnd and lrand call (both watched, so they
//                           can be forced)
//   "play FILE", "stop"     play_wav and stop_wav
//   "msgbox TEXT"           a message box
//   "region NAME"           a region of the screen that changed
// sim_log_lines gives a timeline as compared lines, "TICK sleep MS xN" for
// a run of equal sleeps and "TICK TEXT" for a note or "title TEXT", with
// the repeated notes of one region at one time (a region written in
// several pieces) given once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/unit/sim_harness.h"

void sim_log_movements(SimSetup* setup);

// The draws noted in a timeline, "WORDS = RESULT", in order.
std::vector<std::string> sim_logged_draws(const std::vector<ClockEvent>& events);
// The virtual time of the nth (0-based) draw with these words, or UINT64_MAX.
uint64_t sim_draw_tick(const std::vector<ClockEvent>& events, const std::string& words, size_t nth = 0);

// The lines of the events from the virtual time from (included) to until
// (excluded).
std::vector<std::string> sim_log_lines(const std::vector<ClockEvent>& events, uint64_t from = 0,
                                       uint64_t until = UINT64_MAX);

// "" when the logs are equal, else where they part, with the lines around.
std::string sim_log_difference(const std::vector<std::string>& want, const std::vector<std::string>& got);

// The screen between two movements: the starting screen with the changes
// of the opening (the box manned, both half-barrier repeaters up).
const SimScreen& sim_idle_screen();
// Where the screen at each cycle boundary of the run is not the idle one,
// a line a cell ("at TICK (x, y): ..."); "" when it always is.
std::string sim_boundary_differences(const SimResult& run);
