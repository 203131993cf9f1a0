// The movements' step tables, copied by hand into tests/sim/movements, one
// file a movement, and played on the model of the box (sim_model.h), so
// that a test has the events a movement must log.
//
// A table file holds one row a step, "STEP | WAIT | ACTIONS"; "#" starts a
// comment line.
//
// WAIT is the wait before the row's actions: "-" for none, N milliseconds,
// "A-B" for a snooze of rnd A B, "A-B when VAR is CODE, else N" for a wait
// that depends on a train's code, the name of a variable that holds the
// milliseconds (pull_delay), and several waits one after the other joined
// by ", then" or "; then".
//
// ACTIONS run one after the other, groups separated by ";", the actions of
// a group by ",". A group may begin with:
//   either: / or:       two branches, two groups: rnd 0 1 is 1 for the first
//   1 in N:             the group runs when rnd 0 N-1 is 0; a next group
//   otherwise 1 in N:   is a second chance, drawn only when the first failed
//   when VAR is CODE:   the group runs only for that code ("is not": for
//                       any other)
//   then                a word and nothing more
// The actions:
//   draw VAR [A-B]      a code drawn from the known codes (lrand with
//                       -norepeat), or with A-B a number (rnd A B)
//   VAR is CODE         a code set without drawing
//   tamper_is_in becomes N
//   ring CODE H|B       CODE (a code, or the variable that holds one) rung
//                       with Holmcliff or Brackenholm
//   title [TEXT]        the base title, " - " and the procedure's name; or
//                       TEXT, where "$::title" is the base title
//   wait WAIT           a wait within the row
//   nothing             nothing
//   loop                the start of an endless loop, ...
//   back to step N      ... and its end: on again at step N
//   PROC [WORDS]        a procedure of the box (sim_model.h) with its
//                       words; H and B name the Holmcliff and Brackenholm
//                       block instruments
#pragma once
#include <cstdint>
#include <string>

#include "tests/unit/sim_model.h"

// Plays the movement's table on the model; an endless one stops at the
// first step begun after the virtual time until. Returns what in the table
// could not be read, or "".
std::string sim_expand_movement(SimModel* m, const std::string& movement, uint64_t until = UINT64_MAX);

// One cycle of the main loop on the model: the draws that choose the
// movement, the movement, the wait after it. *movement gets its name.
std::string sim_expand_cycle(SimModel* m, std::string* movement);
