/*
 * Runs the embedded script in-process for a test by handing a script text, a program-like argument
 * list and a registration hook to oxlinRunMain, with the clock, console, keyboard and sound fakes
 * set up around it. `sim_run` points `g_run` at a stack `Run`, which is the only link between
 * `sim_run` and the command wrappers that `register_for_run` installs. Those wrappers record
 * draws, cycle screens, error messages and time-outs into the `SimResult`, and they can end the
 * run early with OXLIN_EXIT. After the interpreter returns, the results are taken from the fakes
 * before the fakes are torn down. The process switches are then reset so the next run starts
 * clean.
 */
#include "tests/unit/sim_harness.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "commands/data/lists.h"
#include "commands/register.h"
#include "incw/random.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/runner.h"
#include "interp/varaccess.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "sim/script.h"

namespace {

// A built-in replaced by a wrapper, and what the wrapper calls.
struct Wrapping {
    SimWrap wrap;       // the wrapper
    OxlinCmdCall inner; // the command it stands in front of
};

// The run under way (one at a time: the harness is single-threaded).
struct Run {
    const SimSetup* setup;                           // what the test asked for
    SimResult* result;                               // what it gets back
    // Each Wrapping sits behind a unique_ptr so the privdata pointer given to the interpreter
    // stays valid when the vector grows.
    std::vector<std::unique_ptr<Wrapping>> wrappings;  // the wrappers entered
    std::vector<bool> forced_used;                   // per entry of setup->forced
    int boundaries = 0;                              // `rnd 0 19` draws so far
};

// Set only for the length of sim_run; every wrapper dereferences it, so none may be called outside
// a run.
Run* g_run = nullptr;

}  // namespace

SimScreen sim_read_screen() {
    SimScreen s;
    console_buffer_size(&s.width, &s.height);
    // The buffers are sized to the whole console before reading, e.g. 80 x 30 gives 2400 cells;
    // the cursor size is read but dropped.
    int n = s.width * s.height;
    s.chars.assign((size_t)n, ' ');
    s.attrs.assign((size_t)n, 0);
    console_read_chars(0, 0, s.chars.data(), n);
    console_read_attrs(0, 0, s.attrs.data(), n);
    console_get_cursor(&s.cursor_x, &s.cursor_y);
    int size = 0;
    console_get_cursor_info(&s.cursor_visible, &size);
    return s;
}

namespace {

std::string error_msg(OxlinInterp* interp) {
    OxlinVar* v = oxlinGetVar(interp, "::errorMsg", 0);
    // Empty when ::errorMsg does not exist or has no value.
    return v && v->val ? v->val : "";
}

// True when the words are the prefix's words and maybe more.
bool begins_with_words(const std::string& words, const std::string& prefix) {
    // Matches whole words only: the prefix "rnd 0 4" matches "rnd 0 4" and "rnd 0 4 x" but not
    // "rnd 0 45"; a shorter `words` fails the compare.
    if (words.compare(0, prefix.size(), prefix) != 0) return false;
    return words.size() == prefix.size() || words[prefix.size()] == ' ';
}

int wrapped(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    Wrapping* w = (Wrapping*)privdata;
    SimCall call{interp, argc, argv, w->inner};
    // An exception from a test's wrapper is turned into a reported error and OXLIN_ERROR so it
    // never unwinds through the interpreter.
    try {
        return w->wrap(call);
    } catch (...) {
        oxlinReportError(interp, "%s: the test's wrapper failed\r\n", argv[0]);
        return OXLIN_ERROR;
    }
}

void wrap(OxlinInterp* interp, const std::string& name, SimWrap fn) {
    OxlinCmdCall inner;
    // A missing command only records `wrap_fault`, which failure() reports before anything else;
    // the run goes on unwrapped.
    if (!oxlinLookupCommand(interp, name.c_str(), &inner)) {
        g_run->result->wrap_fault = "no built-in '" + name + "' to wrap";
        return;
    }
    // The old handler is looked up before unregistering, so wrapping a name twice nests: the
    // second wrapper's `next()` calls the first.
    g_run->wrappings.push_back(std::make_unique<Wrapping>(Wrapping{std::move(fn), inner}));
    oxlinUnregisterCommand(interp, name.c_str());
    oxlinRegisterCommand(interp, name.c_str(), wrapped, g_run->wrappings.back().get(), 0);
}

// The run ends here: what was reported last is kept for the check.
int end_run(SimCall& call) {
    g_run->result->error_msg = error_msg(call.interp);
    // OXLIN_EXIT is the one code failure() accepts as a normal end.
    return OXLIN_EXIT;
}

int watched_call(SimCall& call) {
    Run& run = *g_run;
    std::string words = call.words();
    // The screen is read before `next()`, so it shows the state before the boundary draw; counting
    // starts at 1, so end_at_cycle 0 never matches.
    if (words == "rnd 0 19") {
        run.result->cycles.push_back(SimCycle{clock_ticks64(), sim_read_screen()});
        if (++run.boundaries == run.setup->end_at_cycle) {
            run.result->ended_by_harness = true;
            return end_run(call);
        }
    }
    const auto& forced = run.setup->forced;
    // Entries are tried in order, and each answers at most one call; a boundary draw is counted
    // even when its answer is forced.
    for (size_t i = 0; i < forced.size(); i++) {
        if (run.forced_used[i] || !begins_with_words(words, forced[i].first)) continue;
        run.forced_used[i] = true;
        oxlinSetResult(call.interp, forced[i].second.c_str(), -1);
        run.result->draws.push_back(SimDraw{clock_ticks64(), words, forced[i].second, true});
        return OXLIN_OK;
    }
    // The tick is taken before the call, so the draw is logged at the time it began even if the
    // command moves virtual time.
    uint64_t tick = clock_ticks64();
    int code = call.next();
    run.result->draws.push_back(SimDraw{tick, words, call.result(), false});
    return code;
}

int note_command(OxlinInterp* interp, int argc, char** argv, void*) {
    std::string text;
    // Joins the words after the command name, so `sim_note a b` notes "a b".
    for (int i = 1; i < argc; i++) text += (i > 1 ? " " : "") + std::string(argv[i]);
    clock_fake_note(text);
    oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
}

// The registration the run hands to oxlinRunMain: every built-in, then the
// harness's own word and wrappers, the test's wrappers outermost.
int register_for_run(OxlinInterp* interp, int leave_out_exit) {
    int failed = oxlinRegisterCoreCommands(interp, leave_out_exit);
    _opt_autoexec = 0;
    oxlinRegisterCommand(interp, "sim_note", note_command, nullptr, 0);
    // Wrapping order sets nesting: the watched commands first, then die and sleep, then the test's
    // wraps, which end up outermost.
    for (const std::string& name : g_run->setup->watched) wrap(interp, name, watched_call);
    wrap(interp, "die", [](SimCall& call) {
        g_run->result->error_msg = error_msg(call.interp);
        return call.next();
    });
    wrap(interp, "sleep", [](SimCall& call) {
        // Sleeps pass through until virtual time reaches limit_ms; the first sleep at or past it
        // ends the run as timed out.
        if (clock_ticks64() < g_run->setup->limit_ms) return call.next();
        g_run->result->timed_out = true;
        return end_run(call);
    });
    for (const auto& [name, fn] : g_run->setup->wraps) wrap(interp, name, fn);
    return failed;
}

// Test text in the line ends of the stored script.
std::string crlf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        // A lone LF becomes CRLF and an existing CRLF is kept; a final line without an end gets
        // one, so "a\nb" gives "a\r\nb\r\n" and "" stays "".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    return out;
}

std::string script_for(const SimSetup& setup) {
    // A test's own script replaces everything; otherwise the last piece (the top-level steps) is
    // swapped for the test's calls followed by `die`.
    if (!setup.script.empty()) return setup.script;
    std::string text;
    for (int i = 0; i < sim_piece_count - 1; i++) text.append(sim_pieces[i].text, sim_pieces[i].size);
    text += crlf(setup.procedures);
    if (setup.calls.empty()) {
        const SimPiece& last = sim_pieces[sim_piece_count - 1];
        text.append(last.text, last.size);
    } else {
        text += crlf(setup.calls) + "die\r\n";
    }
    return text;
}

// The process-wide state a run may have changed, as at the start of the program.
void reset_process_state(const SimSetup& setup) {
    // Called both before and after a run, so a test always starts and leaves behind the same
    // switch values.
    _opt_autoexec = _opt_autoexec_slot = 1;
    _opt_echo = _opt_echo_slot = 0;
    _opt_verbose = 1;
    _opt_escape = _opt_escape_slot = 1;
    _opt_expression_off = _opt_expression_off_slot = 1;
    _opt_preprocessor = _opt_preprocessor_slot = 1;
    _opt_stacktrace = _opt_stacktrace_slot = 0;
    _opt_breakpoint = _opt_breakpoint_slot = 0;
    _debug_mode = _single_step = _suppress_next_error = _trace_to_file = 0;
    _lrand_last_index = -1;
    mtseed(setup.seed);
}

// An empty folder of its own for the run, made current while it lasts.
struct RunFolder {
    std::filesystem::path before, folder;
    explicit RunFolder(const std::vector<std::string>& files) {
        before = std::filesystem::current_path();
        // The pid and a per-process serial make each folder name distinct; remove_all clears
        // anything left from an earlier run of that name.
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("kesmoor-sim-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Each named file is written with a single zero byte.
        for (const std::string& f : files) std::ofstream(folder / f).put('\0');
        std::filesystem::current_path(folder);
    }
    ~RunFolder() {
        // The previous folder is restored before removal, and removal errors are ignored.
        std::filesystem::current_path(before);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

std::string SimCall::words() const {
    std::string text;
    // A null word is taken as empty.
    for (int i = 0; i < argc; i++) text += (i ? " " : "") + std::string(argv[i] ? argv[i] : "");
    return text;
}

std::string SimCall::result() const { return interp->result ? interp->result : ""; }

std::string SimScreen::row(int y) const {
    if (y < 0 || y >= height) return "";
    std::string r = chars.substr((size_t)y * (size_t)width, (size_t)width);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

uint16_t SimScreen::attr(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return attrs[(size_t)y * (size_t)width + (size_t)x];
}

std::string SimResult::failure() const {
    // Causes are checked in a fixed order: wrap fault, time-out, reported error, then an
    // unexpected result code.
    if (!wrap_fault.empty()) return wrap_fault;
    if (timed_out) return "the virtual time limit ended the run";
    if (!error_msg.empty()) return "error reported: " + error_msg;
    if (code != OXLIN_EXIT) return "the run ended with code " + std::to_string(code) + ", output: " + output;
    return "";
}

std::vector<std::string> SimResult::titles() const {
    std::vector<std::string> out;
    for (const ClockEvent& e : events)
        if (!e.is_sleep && e.text.compare(0, 6, "title ") == 0) out.push_back(e.text.substr(6));
    return out;
}

std::vector<std::string> SimResult::notes() const {
    std::vector<std::string> out;
    for (const ClockEvent& e : events)
        if (!e.is_sleep && e.text.compare(0, 6, "title ") != 0) out.push_back(e.text);
    return out;
}

uint64_t SimResult::slept(uint64_t from, uint64_t to) const {
    uint64_t total = 0;
    for (const ClockEvent& e : events)
        if (e.is_sleep && e.tick >= from && e.tick < to) total += e.ms;
    return total;
}

SimResult sim_run(const SimSetup& setup) {
    SimResult result;
    // forced_used has one flag per forced entry, all unused at the start.
    Run run{&setup, &result, {}, std::vector<bool>(setup.forced.size(), false)};
    g_run = &run;
    RunFolder folder(setup.files);
    reset_process_state(setup);
    clock_fake_begin(0, 1700000000000);
    if (!setup.real_console) console_test_begin(setup.width, setup.height, setup.terminal);
    keyboard_test_begin("", true);
    keyboard_test_hold(true);
    // All scripted keys are queued before the run starts.
    for (const auto& [tick, bytes] : setup.keys) keyboard_test_at(tick, bytes);
    if (!setup.real_sound) sound_test_begin(setup.sounds_accepted);

    std::vector<std::string> args{"/usr/local/bin/kesmoor"};
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv;
    // The pointers point into `args`, which must outlive the run; the list ends with a null
    // pointer, as main's argv does.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string script = script_for(setup);
    oxlinPrepareProcess();
    // `exit_code` is the program's exit status; `code` receives the top-level evaluation's result
    // code.
    result.exit_code =
        oxlinRunMain(script.c_str(), (int)args.size(), argv.data(), register_for_run, setup.echo, &result.code);

    // Results are collected while the fakes are still active; the fakes are then ended.
    if (!setup.real_console) result.output = console_test_take_output();
    result.events = clock_fake_events();
    result.screen = sim_read_screen();
    result.title = console_title();
    if (!setup.real_sound) result.sounds = sound_test_requests();
    result.end_tick = clock_ticks64();
    if (!setup.real_sound) sound_test_end();
    keyboard_test_end();
    if (!setup.real_console) console_test_end();
    clock_fake_end();
    reset_process_state(setup);
    g_run = nullptr;
    return result;
}
