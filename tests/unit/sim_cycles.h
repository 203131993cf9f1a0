// Cycles of the main loop run twice: for real, with the movement log
// (sim_movelog.h), and on the model of the box from the step tables
// (sim_steps.h), from the first cycle boundary on.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/sim_harness.h"

struct SimCycles {
    SimResult run;                      // the real run
    std::vector<std::string> movements;  // the movements the model played, in order
    std::string table_error;            // what in a step table could not be read
    std::vector<std::string> want;      // the model's log lines
    std::vector<std::string> got;       // the run's, from the first boundary to the end
    std::vector<std::string> states;    // at each boundary, the box's state (k_sim_state_names)
};

// The state variables read at each boundary, in order, joined by blanks:
// the six signal flags, crossing_is_closed, tamper_is_in, total_trains.
extern const char* const k_sim_state_names[9];

// Runs the whole script until the boundary after count cycles, and plays as
// many cycles on the model, set as the run's switches and files say. With
// count 0 the run goes on until it ends by itself (a scripted Esc): the
// model plays cycles past that time, and both logs stop there. A message
// box is closed with Enter as soon as it opens.
SimCycles sim_run_cycles(SimSetup setup, int count);

// The forced draws with which the main loop picks the movement in a cycle.
std::vector<std::pair<std::string, std::string>> sim_choose(const std::string& movement);
