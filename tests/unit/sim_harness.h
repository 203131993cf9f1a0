// The simulation in-process and in virtual time.
//
// sim_run runs the embedded script exactly as the program does, through
// oxlinRunMain with the twister seeded first and autoexec off, on the fakes
// of platform/: the virtual clock (time moves only when the script sleeps
// or a read waits for a key), scripted keys, the console model and recorded
// sounds. A run ends with code 5: by die (Esc, the console check, the end
// of the chosen calls) or by the harness's own end at a cycle boundary.
// Anything else (another code, a reported error, the virtual time limit)
// is a failure, which SimResult::failure describes.
//
// How a test drives it:
//
//   SimSetup setup;
//   setup.args = {"/noopen"};          // the words after the program path
//   setup.keys = {{9000, "\x1b"}};     // bytes arriving at virtual times (ms)
//   setup.files = {"dong-2.wav"};      // made (empty) in the run's own folder
//   setup.end_at_cycle = 3;            // the 3rd `rnd 0 19` ends the run
//   SimResult run = sim_run(setup);
//   EXPECT_EQ(run.failure(), "");
//
// - Keys: the bytes come as a terminal's (an arrow is 224 and a scan code, a
//   lone Esc is 27). The input stays open: with no key left, inkey reads 0.
//   A read that waits (a message box) moves time on to the next key; with
//   none left it reads Esc.
// - The timeline (SimResult::events): every sleep with its length and every
//   title change ("title TEXT") at its virtual time, and the notes that test
//   procedures make with the command `sim_note TEXT`.
// - Cycle boundaries: only the main loop draws `rnd 0 19`, once a cycle. At
//   each such draw the screen model is read into SimResult::cycles (before
//   the draw); end_at_cycle = N ends the run at the Nth, with code 5.
// - Watched built-ins (setup.watched, `rnd` by default; add "lrand" and the
//   like): each call is logged in SimResult::draws with its words and result,
//   and setup.forced gives chosen results instead of drawing: an entry
//   {"rnd 0 4", "0"} answers the next call whose words are, or begin with,
//   those words (whole words) and is then used up.
// - Wrapping any built-in: setup.wraps["inkey"] = [&](SimCall& call) { ...;
//   return call.next(); }: the wrapper runs in place of the command, sees its
//   words and calls the command itself with next(). It runs on the run's
//   own thread, during sim_run.
// - The pieces without the top-level steps: with setup.calls set, every piece
//   of the script but the last (the frame head and all procedures) is
//   evaluated, then setup.calls, then `die`. Without it the whole script
//   runs, the screen, opening and endless main loop included.
// - Another script: setup.script runs in place of the embedded one, as the
//   program would run it (procedures and calls are then not used), for
//   instance the text that "/echo" printed (setup.echo prints it into
//   SimResult::output in place of running it).
// - Replacing stubs: setup.procedures is evaluated after the procedures of
//   the script and before the top-level steps (or the calls), so procedures
//   defined there replace the script's own once the old one is removed (sub
//   and proc refuse a name that exists), as
//   `undef up_main; sub up_main {sim_note up_main; increment_total}`.
// - Sounds: play requests are recorded in SimResult::sounds and answered
//   with setup.sounds_accepted; `file exists` and the sound probe see only
//   setup.files.
// - On the process's own terminal: with real_console the run draws on the
//   console the program would (its model is still read at the boundaries),
//   with real_sound its sounds go to the sound service as configured (the
//   record file of KESMOOR_SOUND_TEST), not to the in-process record.
// - The console: setup.width x setup.height. Without a terminal a window
//   can always be made 80 x 30, so a short console needs terminal = true
//   (the terminal then has the model's size).
//
// Each run starts from a fresh state: the fakes, the console model, the
// twister (setup.seed), lrand's last index, the interpreter switches, an
// empty current folder. State of the process that the script comes to
// touch belongs in sim_run's reset.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interp/cmdtable.h"
#include "platform/clock.h"
#include "platform/sound.h"

// One call of a wrapped built-in.
struct SimCall {
    OxlinInterp* interp;  // the run's interpreter
    int argc;             // the command's words
    char** argv;
    OxlinCmdCall inner;   // the command wrapped
    int next() const { return inner.handler(interp, argc, argv, inner.privdata); }
    std::string words() const;  // the words joined with blanks
    std::string result() const;  // the interpreter's result text
};
using SimWrap = std::function<int(SimCall&)>;

struct SimSetup {
    std::vector<std::string> args;                          // command-line words after the program path
    int width = 80, height = 30;                            // the console model
    bool terminal = false;                                  // the console is a terminal of that size
    uint32_t seed = 1;                                      // the twister's seed
    std::vector<std::pair<uint64_t, std::string>> keys;     // key bytes by virtual time
    std::vector<std::string> files;                         // empty files in the run's current folder
    bool sounds_accepted = true;                            // the sound service's answer to each play
    std::string procedures;                                 // script evaluated after the procedures
    std::string calls;                                      // when set: evaluated in place of the top-level steps
    int end_at_cycle = 0;                                   // the Nth `rnd 0 19` ends the run; 0 never
    std::vector<std::string> watched = {"rnd"};             // built-ins whose calls are logged and forced
    std::vector<std::pair<std::string, std::string>> forced;  // call words and the result they get
    std::map<std::string, SimWrap> wraps;                   // built-ins wrapped by the test
    uint64_t limit_ms = 4 * 3600 * 1000;                    // virtual time after which a sleep ends the run
    std::string script;                                     // when set: run in place of the embedded script
    bool echo = false;                                      // print the processed script instead, as "/echo" does
    bool real_console = false;                              // the process's own console (drawn on its terminal)
    bool real_sound = false;                                // the sound service as KESMOOR_SOUND_TEST sets it
};

// The console model read at one moment.
struct SimScreen {
    int width = 0, height = 0;    // the buffer
    std::string chars;            // width x height characters, row after row
    std::vector<uint16_t> attrs;  // their attributes
    int cursor_x = 0, cursor_y = 0;  // 0-based
    bool cursor_visible = true;
    std::string row(int y) const;          // one row, trailing blanks removed
    uint16_t attr(int x, int y) const;     // 0 outside the buffer
};

// One call of a watched built-in.
struct SimDraw {
    uint64_t tick;       // virtual time of the call
    std::string words;   // its words joined with blanks
    std::string result;  // what it answered
    bool forced;         // the answer was forced
};

// One cycle boundary (`rnd 0 19`).
struct SimCycle {
    uint64_t tick;     // virtual time of the draw
    SimScreen screen;  // the screen before it
};

struct SimResult {
    int code = -1;                   // result code of the top-level evaluation
    int exit_code = -1;              // what the program would exit with
    bool ended_by_harness = false;   // end_at_cycle ended the run
    bool timed_out = false;          // the time limit ended it
    std::string error_msg;           // ::errorMsg when the run ended
    std::string wrap_fault;          // a command to watch or wrap that is not there
    std::string output;              // what reached standard output
    std::vector<ClockEvent> events;  // the timeline
    std::vector<SimDraw> draws;      // calls of watched built-ins
    std::vector<SimCycle> cycles;    // cycle boundaries
    SimScreen screen;                // the screen at the end
    std::string title;               // the window title at the end
    std::vector<SoundRequest> sounds;  // the sound requests
    uint64_t end_tick = 0;           // virtual time at the end
    // Empty when the run ended as a case must (code 5, no error reported,
    // within the time limit), else what went wrong.
    std::string failure() const;
    // The titles in the order set; the sleeps' total length between two
    // virtual times (from included, to excluded).
    std::vector<std::string> titles() const;
    // The notes of the timeline (sim_note and the like, not the titles) in order.
    std::vector<std::string> notes() const;
    uint64_t slept(uint64_t from, uint64_t to) const;
};

SimResult sim_run(const SimSetup& setup);

// The console model as it stands now (inside a wrapper, during a run).
SimScreen sim_read_screen();
