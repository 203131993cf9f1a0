/*
 * Turns a run into a movement log that can be compared line by line. sim_log_movements wraps the
 * draw, sound, message and output commands so each one notes what it did on the timeline through
 * clock_fake_note, and the other functions read that timeline back. sim_log_lines folds the
 * timeline into text lines, and sim_log_difference points at the first line where two such logs
 * part. sim_idle_screen captures the starting screen once and patches it into the screen expected
 * between movements, which sim_boundary_differences checks at every cycle of a run.
 */
#include "tests/unit/sim_movelog.h"

#include <algorithm>
#include <memory>

#include "tests/unit/sim_regions.h"

namespace {

// Puts fn in front of the command, and of the test's own wrapper if it has one.
void chain(SimSetup* setup, const std::string& name, const std::function<int(SimCall&, const SimWrap&)>& fn) {
    // Capturing any wrapper already set gives a chain: the last one chained runs first and hands
    // on to the earlier one, and the command itself runs only when the innermost wrapper calls
    // next.
    SimWrap inner = setup->wraps.count(name) ? setup->wraps[name] : SimWrap();
    setup->wraps[name] = [fn, inner](SimCall& call) { return fn(call, inner); };
}

int go_on(SimCall& call, const SimWrap& inner) { return inner ? inner(call) : call.next(); }

std::string words_after_name(const SimCall& call) {
    std::string text;
    // Joins the arguments after the command name with single spaces; a call with no arguments
    // gives an empty string.
    for (int i = 1; i < call.argc; i++) text += (i > 1 ? " " : "") + std::string(call.argv[i]);
    return text;
}

bool is_region(const ClockEvent& e) { return !e.is_sleep && e.text.compare(0, 7, "region ") == 0; }

}  // namespace

void sim_log_movements(SimSetup* setup) {
    for (const char* name : {"rnd", "lrand"}) {
        // Each name is added once, however often this runs.
        if (std::find(setup->watched.begin(), setup->watched.end(), name) == setup->watched.end())
            setup->watched.push_back(name);
        chain(setup, name, [](SimCall& call, const SimWrap& inner) {
            int code = go_on(call, inner);
            // Noted after the call, and only when it succeeded, so the note carries the value the
            // call actually returned.
            if (code == OXLIN_OK) clock_fake_note("draw " + call.words() + " = " + call.result());
            return code;
        });
    }
    chain(setup, "play_wav", [](SimCall& call, const SimWrap& inner) {
        // Noted before the command runs, so the note is made even when the command then fails.
        clock_fake_note("play " + words_after_name(call));
        return go_on(call, inner);
    });
    chain(setup, "stop_wav", [](SimCall& call, const SimWrap& inner) {
        clock_fake_note("stop");
        return go_on(call, inner);
    });
    chain(setup, "msgbox", [](SimCall& call, const SimWrap& inner) {
        // Only the first argument is noted; without one, the note is "msgbox " alone.
        clock_fake_note("msgbox " + std::string(call.argc > 1 ? call.argv[1] : ""));
        return go_on(call, inner);
    });
    // Chained last, so the region wrappers sit outside any earlier wraps of the output commands.
    sim_watch_regions(*setup, [](const std::string& region) { clock_fake_note("region " + region); });
}

std::vector<std::string> sim_logged_draws(const std::vector<ClockEvent>& events) {
    std::vector<std::string> out;
    for (const ClockEvent& e : events)
        if (!e.is_sleep && e.text.compare(0, 5, "draw ") == 0) out.push_back(e.text.substr(5));
    return out;
}

uint64_t sim_draw_tick(const std::vector<ClockEvent>& events, const std::string& words, size_t nth) {
    std::string prefix = "draw " + words + " = ";
    for (const ClockEvent& e : events)
        if (!e.is_sleep && e.text.compare(0, prefix.size(), prefix) == 0 && nth-- == 0) return e.tick;
    return UINT64_MAX;
}

std::vector<std::string> sim_log_lines(const std::vector<ClockEvent>& events, uint64_t from, uint64_t until) {
    std::vector<std::string> out;
    const ClockEvent* last = nullptr;  // the event of the last line
    int repeats = 0;                   // the sleeps the last line stands for
    for (const ClockEvent& e : events) {
        // Events outside the window are skipped without touching last, so a run of sleeps
        // continues across them.
        if (e.tick < from || e.tick >= until) continue;
        if (last && last->is_sleep && e.is_sleep && e.ms == last->ms) {
            // A sleep equal to the last line's sleep rewrites that line in place and keeps its
            // first tick: sleeps of 100 at ticks 0, 100 and 200 give the single line "0 sleep 100
            // x3".
            out.back() = std::to_string(last->tick) + " sleep " + std::to_string(e.ms) + " x" + std::to_string(++repeats);
            continue;
        }
        // A repeated region note at the same tick is dropped and last stays put; any other event
        // between the two notes stops this, because that event becomes last.
        if (last && is_region(*last) && is_region(e) && e.tick == last->tick && e.text == last->text) continue;
        last = &e;
        repeats = 1;
        out.push_back(std::to_string(e.tick) + " " + (e.is_sleep ? "sleep " + std::to_string(e.ms) + " x1" : e.text));
    }
    return out;
}

std::string sim_log_difference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) at++;
    if (at == want.size() && at == got.size()) return "";
    auto around = [at](const std::vector<std::string>& lines) {
        std::string text;
        for (size_t i = at < 6 ? 0 : at - 6; i < lines.size() && i < at + 6; i++)
            text += (i == at ? "  > " : "    ") + lines[i] + "\n";
        return text;
    };
    return "the logs part at line " + std::to_string(at) + " (of " + std::to_string(want.size()) + " wanted, " +
           std::to_string(got.size()) + " logged)\nwanted:\n" + around(want) + "logged:\n" + around(got);
}

const SimScreen& sim_idle_screen() {
    // Built once, on first use, by running the script until its first inkey call and then patching
    // that screen.
    static const SimScreen idle = [] {
        // The starting screen, read at the opening's first look for a key
        auto start = std::make_shared<SimScreen>();
        SimSetup setup;
        setup.wraps["inkey"] = [start](SimCall&) {
            *start = sim_read_screen();
            // Ends the run at that first key poll, so nothing after the opening's drawing runs.
            return OXLIN_EXIT;
        };
        sim_run(setup);
        SimScreen s = *start;
        auto put = [&s](int x, int y, char c, uint16_t attr) {
            // Takes a 1-based column and row, as the region table does; an attr of 0 keeps the
            // captured attribute and changes only the character.
            size_t cell = (size_t)(y - 1) * (size_t)s.width + (size_t)(x - 1);
            s.chars[cell] = c;
            if (attr) s.attrs[cell] = attr;
        };
        put(41, 23, 26, 0);  // the absence switch: manned
        // Each repeater's three cells, the same cells as the Stannings and Ormsley regions.
        for (int left : {61, 65}) {  // Stannings and Ormsley: raised
            put(left, 24, ' ', 0x44);
            put(left + 1, 24, ' ', 0);
            put(left + 2, 24, '\\', 0);
        }
        return s;
    }();
    return idle;
}

std::string sim_boundary_differences(const SimResult& run) {
    std::string text;
    for (const SimCycle& c : run.cycles)
        for (const std::string& d : sim_screen_differences(sim_idle_screen(), c.screen, 5))
            text += "at " + std::to_string(c.tick) + " " + d + "\n";
    return text;
}
