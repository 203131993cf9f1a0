// The simulation's screen in named regions, and screens compared as they
// look.
//
// A region is the cells of one piece of the box's equipment that changes
// while trains move; cells are 1-based (column, row) as gotoxy takes them:
//
//   "lever 1" .. "lever 16"     the lever's column, rows 27 to 30 (row 27 is
//                               the R/N tag of the modern display), and for
//                               levers 10 to 16 the column before, rows 29
//                               and 30. The tags of levers 11 and 13 share
//                               their cell with the dials of signals 11 and
//                               13, which the modern display never draws:
//                               that cell belongs to the dial's region only.
//   "Brackenholm receive", "Brackenholm set", "Holmcliff receive",
//   "Holmcliff set"             the block instruments' dials, rows 21 and
//                               23, the three cells after the left column
//                               (27 Brackenholm, 33 Holmcliff)
//   "Brackenholm commutator", "Holmcliff commutator"   (29, 24), (35, 24)
//   "Brackenholm bell", "Holmcliff bell"   the bell symbol, rows 25 and 26
//   "signal 1", "signal 2", "signal 3", "signal 11", "signal 12",
//   "signal 13"                 the indicator lamps, rows 24 and 25 (those
//                               of 3, 11, 12 and 13 only in the modern
//                               display)
//   "signal 11 dial", "signal 13 dial"   (49, 27), (57, 27)
//   "T1", "T3", "TC4601"        the two marks of each track circuit
//   "Stannings", "Ormsley"      the half-barrier repeaters, row 24
//   "Tarnoak"                   the open crossing's mark (8, 16)
//   "absence switch"            (40..42, 23)
//   "signal repeaters"          the repeater box's two lamps, rows 23, 24
//
// How a screen check compares cells: the characters always, the whole
// attribute of a cell that holds neither a blank (32) nor the blank glyph
// (255), and only the background of one that does, since its foreground
// never shows.
//
// The event log for movements: sim_log_regions(setup, &log) wraps the
// output commands of the run; after each, the screen is compared with the
// one before it and every region that changed is logged with the virtual
// time, in the table's order:
//
//   std::vector<SimRegionEvent> log;
//   sim_log_regions(setup, &log);
//   SimResult run = sim_run(setup);
//   // log: {0, "lever 14"}, {1700, "lever 15"}, ...
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/sim_harness.h"

struct SimCell {
    int x, y;  // column and row, 1-based
};

struct SimRegion {
    std::string name;            // as listed above
    std::vector<SimCell> cells;  // its cells
};

// Every region, in the order above (levers 1 to 16 first).
const std::vector<SimRegion>& sim_regions();

// True when the cell (1-based) looks the same on both screens.
bool sim_cells_look_same(const SimScreen& a, const SimScreen& b, int x, int y);
// The cells where two screens look different, each described for a failure
// message as "(x, y): char/attr vs char/attr", at most max of them.
std::vector<std::string> sim_screen_differences(const SimScreen& a, const SimScreen& b, size_t max = 20);
// The regions in which two screens look different.
std::vector<std::string> sim_changed_regions(const SimScreen& before, const SimScreen& after);

// One change seen by the event log.
struct SimRegionEvent {
    uint64_t tick;       // virtual time of the output command
    std::string region;  // the region that changed
};

// Wraps the run's output commands (puts, printf, box, cls, clreol, console) to log region
// changes into log, which must outlive the run.
void sim_log_regions(SimSetup& setup, std::vector<SimRegionEvent>* log);
// The same wrappers handing each changed region to changed, during the run.
void sim_watch_regions(SimSetup& setup, std::function<void(const std::string& region)> changed);
