/*
 * Runs the simulated script for real through a number of main-loop cycles, then plays the same
 * cycles on the step-table model so the two logs can be compared. A wrap on "rnd" records the
 * box's state variables at each "rnd 0 19", the draw that marks a cycle boundary, and a wrap on
 * message boxes types Enter at once. The model then starts at the run's first boundary and is fed
 * the run's logged draws from that point on. It expands cycles until the count is reached, its
 * time passes the run's end, or a step table cannot be read. sim_choose gives the forced draws
 * that make the loop pick a given movement.
 */
#include "tests/unit/sim_cycles.h"

#include <algorithm>

#include "interp/interp.h"
#include "platform/keyboard.h"
#include "tests/unit/sim_model.h"
#include "tests/unit/sim_movelog.h"
#include "tests/unit/sim_steps.h"

// The state string joins these in this order, and tests read it by position: the first 13
// characters are the six signal flags and crossing_is_closed.
const char* const k_sim_state_names[9] = {
    "status_signal_1_off",  "status_signal_2_off", "status_signal_3_off",
    "status_signal_11_off", "status_signal_12_off", "status_signal_13_off",
    "crossing_is_closed",   "tamper_is_in",         "total_trains"};

namespace {

// Each argument is lowered on a copy before the comparison, so name must be given in lower case;
// "/NoExit" then matches "/noexit".
bool has_switch(const SimSetup& setup, const char* name) {
    for (std::string arg : setup.args) {
        std::transform(arg.begin(), arg.end(), arg.begin(), ::tolower);
        if (arg == name) return true;
    }
    return false;
}

}  // namespace

SimCycles sim_run_cycles(SimSetup setup, int count) {
    SimCycles out;
    // The lambda below is copied into setup.wraps, so it holds a pointer to the states vector; it
    // is only called during sim_run, while out is still this function's local.
    std::vector<std::string>* states = &out.states;
    // Any "rnd" wrap the caller set is kept and called after the state is taken, so both take
    // effect.
    SimWrap inner = setup.wraps.count("rnd") ? setup.wraps["rnd"] : SimWrap();
    setup.wraps["rnd"] = [states, inner](SimCall& call) {
        // The state is read before the draw goes on, so it shows the box as the previous cycle
        // left it; an unset variable or a null value shows as "?".
        if (call.words() == "rnd 0 19") {
            std::string state;
            for (const char* name : k_sim_state_names) {
                OxlinVar* v = oxlinGetVar(call.interp, ("::" + std::string(name)).c_str(), 0);
                state += std::string(state.empty() ? "" : " ") + (v && v->val ? v->val : "?");
            }
            states->push_back(state);
        }
        return inner ? inner(call) : call.next();
    };
    // Someone at the screen closes each message box at once
    setup.wraps["msgbox"] = [](SimCall& call) {
        // Enter is queued at the current tick, before call.next() opens the box.
        keyboard_test_at(clock_ticks64(), "\r");
        return call.next();
    };
    sim_log_movements(&setup);
    // The run stops at the (count+1)th boundary, which is the one after count full cycles; with
    // count 0 it is left unset, so only the script's own ending stops the run.
    if (count) setup.end_at_cycle = count + 1;
    out.run = sim_run(setup);
    uint64_t from = sim_draw_tick(out.run.events, "rnd 0 19");
    // A run the harness stopped has no end of its own, so all its lines are kept.
    uint64_t until = out.run.ended_by_harness ? UINT64_MAX : out.run.end_tick;
    out.got = sim_log_lines(out.run.events, from, until);

    SimModel m;
    m.files.insert(setup.files.begin(), setup.files.end());
    bool bells = false;
    for (const char* bell : {"ding-1.wav", "ding-2.wav", "dong-1.wav", "dong-2.wav"}) bells |= m.files.count(bell) > 0;
    // Sounds are modelled only if at least one bell file is present and neither /silent nor
    // /nosound was given.
    m.sounds = bells && !has_switch(setup, "/silent") && !has_switch(setup, "/nosound");
    m.cancel = !has_switch(setup, "/noexit");
    sim_model_idle(&m);
    // UINT64_MAX means no boundary was drawn; the model then starts at tick 0.
    m.t = from == UINT64_MAX ? 0 : from;
    m.draws = sim_logged_draws(out.run.events);
    while (m.next_draw < m.draws.size() && m.draws[m.next_draw].compare(0, 11, "rnd 0 19 = ") != 0) m.next_draw++;
    // With a count the loop plays exactly that many cycles; otherwise it plays until model time
    // reaches the run's end. It stops early at the first table error, and that cycle's movement is
    // still recorded.
    for (int i = 0; (count ? i < count : m.t < until) && out.table_error.empty(); i++) {
        std::string movement;
        out.table_error = sim_expand_cycle(&m, &movement);
        out.movements.push_back(movement);
    }
    out.want = sim_log_lines(m.events, 0, until);
    return out;
}

// For example, down_following has "following" but no "up_" prefix and gives 1, 1, 1, 0. A name
// matching neither test gives 1, 1, 0, 0, which picks down_main. tamper_in and tamper_out share
// one draw, so this choice does not decide between them.
std::vector<std::pair<std::string, std::string>> sim_choose(const std::string& movement) {
    if (movement == "tamper_in" || movement == "tamper_out") return {{"rnd 0 19", "0"}};
    if (movement == "down_up_main") return {{"rnd 0 19", "1"}, {"rnd 0 4", "0"}};
    bool following = movement.find("following") != std::string::npos;
    bool up = movement.compare(0, 3, "up_") == 0;
    return {{"rnd 0 19", "1"}, {"rnd 0 4", "1"}, {"rnd 0 1", following ? "1" : "0"}, {"rnd 0 1", up ? "1" : "0"}};
}
