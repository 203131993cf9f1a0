/*
 * Plays a movement's step table on the model. read_steps loads rows of number, wait and actions
 * from a text file, and sim_expand_movement runs each row's wait and then its actions through an
 * Expansion that holds the movement's variables and any error. Waits and actions are short phrases
 * parsed here and turned into model snoozes, draws, titles and procedure calls. The first error
 * stops the expansion and is returned, "" meaning the movement ran to its end or to the time
 * limit. sim_expand_cycle picks a movement by draws, expands it, and then snoozes.
 */
#include "tests/unit/sim_steps.h"

#include <cctype>
#include <fstream>
#include <map>
#include <vector>

namespace {

struct Step {
    std::string number;   // as the table numbers it
    std::string wait;     // the wait before the actions
    std::string actions;  // the actions
};

// One movement played on the model.
struct Expansion {
    SimModel* m;                              // the model
    std::string procname;                     // the movement's procedure
    std::map<std::string, std::string> vars;  // its own variables (code, code1, pull_delay...)
    // Stays SIZE_MAX until a row whose actions begin with loop is reached.
    size_t loop_row = SIZE_MAX;               // the row an endless loop starts at
    // Set by "back to step N" and cleared by sim_expand_movement once it has jumped.
    std::string jump;                         // the step to go on at, after "back to step"
    std::string error;                        // what could not be read
};

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool begins(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t at = 0;
    // Each piece is trimmed, and the text after the last separator is always a piece, so "a|"
    // gives "a" and "".
    for (size_t end; (end = s.find(by, at)) != std::string::npos; at = end + 1) out.push_back(trim(s.substr(at, end - at)));
    out.push_back(trim(s.substr(at)));
    return out;
}

bool is_number(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isdigit((unsigned char)c)) return false;
    return true;
}

std::vector<Step> read_steps(const std::string& movement, std::string* error) {
    std::ifstream in(std::string(KESMOOR_TESTS_DIR) + "/sim/movements/" + movement + ".txt");
    // A missing file sets the error but yields no rows, so the expansion runs nothing and returns
    // this error.
    if (!in) *error = "no step table for " + movement;
    std::vector<Step> steps;
    for (std::string line; std::getline(in, line);) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        std::vector<std::string> cells = split(line, '|');
        // A row needs exactly three cells separated by |; a bad row is left out, and only the last
        // bad row's message remains.
        if (cells.size() != 3) *error = movement + ": not a row: " + line;
        else steps.push_back(Step{cells[0], cells[1], cells[2]});
    }
    return steps;
}

// A word that names no variable stands for itself.
std::string value_of(Expansion* x, const std::string& word) { return x->vars.count(word) ? x->vars[word] : word; }

// One wait: N, A-B or a variable's milliseconds
void wait_for(Expansion* x, const std::string& wait) {
    size_t dash = wait.find('-');
    if (is_number(wait)) {
        sim_model_snooze(x->m, std::stoll(wait));
    } else if (dash != std::string::npos && is_number(wait.substr(0, dash)) && is_number(wait.substr(dash + 1))) {
        // A-B snoozes a value drawn from the model with rnd A B: "500-900" waits a value between
        // 500 and 900.
        std::string drawn = sim_model_draw(x->m, "rnd " + wait.substr(0, dash) + " " + wait.substr(dash + 1));
        sim_model_snooze(x->m, std::stoll(drawn));
    } else if (x->vars.count(wait)) {
        sim_model_snooze(x->m, std::stoll(x->vars[wait]));
    } else if (wait != "-") {
        // "-" means no wait; anything else that cannot be read is an error.
        x->error = "not a wait: " + wait;
    }
}

// "A when VAR is CODE, else B": the wait for the code the variable holds
std::string chosen_wait(Expansion* x, const std::string& wait) {
    size_t when = wait.find(" when ");
    if (when == std::string::npos) return wait;
    // For "200 when code is 4, else 800", test is "code is 4, else 800" and the value compared is
    // "4", so the result is "200" when code holds 4 and "800" otherwise.
    std::string test = wait.substr(when + 6);
    size_t is = test.find(" is "), comma = test.find(", else ");
    if (is == std::string::npos || comma == std::string::npos) {
        x->error = "not a wait: " + wait;
        // Returns "-" so that the caller waits nothing.
        return "-";
    }
    bool holds = value_of(x, test.substr(0, is)) == test.substr(is + 4, comma - is - 4);
    return holds ? wait.substr(0, when) : trim(test.substr(comma + 7));
}

void run_wait(Expansion* x, std::string wait) {
    for (const char* then : {"; then ", ", then "})
        for (size_t at; (at = wait.find(then)) != std::string::npos;) wait.replace(at, 7, "|");
    for (const std::string& part : split(wait, '|')) wait_for(x, chosen_wait(x, part));
}

std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> out;
    for (const std::string& w : split(s, ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

void run_action(Expansion* x, const std::string& action) {
    SimModel* m = x->m;
    std::vector<std::string> w = words_of(action);
    if (w.empty() || action == "nothing") return;
    // split has already trimmed action, so the text after "wait " is the wait itself, including
    // any then-chains and when-choices.
    if (w[0] == "wait") return run_wait(x, trim(action.substr(5)));
    if (action == "loop") return;  // the row is marked by the caller
    if (begins(action, "back to step ")) {
        // w[3] is the step number after "back to step"; the jump happens only after the whole
        // row's actions finish.
        x->jump = w[3];
        return;
    }
    if (w[0] == "title") {
        std::string text = trim(action.substr(5));
        // An empty title gives the main title and the procedure name; $::title in the text stands
        // for the main title.
        if (text.empty()) text = std::string(k_sim_title) + " - " + x->procname;
        for (size_t at; (at = text.find("$::title")) != std::string::npos;) text.replace(at, 8, k_sim_title);
        return sim_model_title(m, text);
    }
    if (w[0] == "draw" && w.size() == 2) {
        // "draw VAR" picks a code from the known codes without repeating one; "draw VAR A-B" draws
        // a number between A and B.
        x->vars[w[1]] = sim_model_draw(m, std::string("lrand ") + k_sim_known_codes + " -norepeat");
        return;
    }
    if (w[0] == "draw" && w.size() == 3) {
        size_t dash = w[2].find('-');
        x->vars[w[1]] = sim_model_draw(m, "rnd " + w[2].substr(0, dash) + " " + w[2].substr(dash + 1));
        return;
    }
    // "VAR is VALUE" sets a variable, which value_of later reads in waits, rings and conditions.
    if (w.size() == 3 && w[1] == "is") {
        x->vars[w[0]] = w[2];
        return;
    }
    if (w.size() == 3 && w[0] == "tamper_is_in" && w[1] == "becomes") {
        m->tamper_in = w[2] == "1";
        return;
    }
    if (w[0] == "ring") {
        // A ring needs a code and either H or B; the code may be a variable.
        if (w.size() != 3 || (w[2] != "H" && w[2] != "B")) {
            x->error = "not a ring: " + action;
            return;
        }
        sim_model_call(m, "ring", {value_of(x, w[1]), w[2] == "H" ? "Holmcliff" : "Brackenholm"});
        return;
    }
    std::vector<std::string> args(w.begin() + 1, w.end());
    // H and B become 33 and 27, the left columns that make_regions gives Holmcliff and
    // Brackenholm; other arguments pass as written and are not looked up as variables.
    for (std::string& a : args) a = a == "H" ? "33" : a == "B" ? "27" : a;
    // Any other first word is taken as a model procedure, and a false return from sim_model_call
    // is reported as no such procedure.
    if (!sim_model_call(m, w[0], args)) x->error = "no procedure " + w[0] + " in the model";
}

void run_group(Expansion* x, const std::string& group) {
    for (const std::string& action : split(group, ',')) run_action(x, action);
}

// "1 in N: GROUP": true when it ran
bool chance(Expansion* x, const std::string& group) {
    size_t colon = group.find(':');
    // For "1 in 4: ring 3 H", n is "4" and the draw is rnd 0 3, so the group runs only when that
    // draw gives 0.
    std::string n = trim(group.substr(5, colon - 5));
    if (colon == std::string::npos || !is_number(n)) {
        x->error = "not a chance: " + group;
        return false;
    }
    if (sim_model_draw(x->m, "rnd 0 " + std::to_string(std::stoi(n) - 1)) != "0") return false;
    run_group(x, group.substr(colon + 1));
    return true;
}

void run_actions(Expansion* x, const std::string& actions) {
    std::vector<std::string> groups = split(actions, ';');
    for (size_t i = 0; i < groups.size(); i++) {
        const std::string& g = groups[i];
        if (begins(g, "either:")) {
            // either: must be followed directly by or:. A nonzero rnd 0 1 runs the either group
            // and a zero runs the or group; the or group is used up either way.
            if (i + 1 == groups.size() || !begins(groups[i + 1], "or:")) {
                x->error = "either without or: " + actions;
                return;
            }
            bool first = sim_model_draw(x->m, "rnd 0 1") != "0";
            run_group(x, first ? g.substr(7) : groups[i + 1].substr(3));
            i++;
        } else if (begins(g, "1 in ")) {
            bool ran = chance(x, g);
            if (i + 1 < groups.size() && begins(groups[i + 1], "otherwise ")) {
                // The otherwise group, once its prefix is cut, must itself read "1 in M: ..."; it
                // is drawn only when the first chance did not run, and it is used up either way.
                if (!ran) chance(x, groups[i + 1].substr(10));
                i++;
            }
        } else if (begins(g, "when ")) {
            size_t colon = g.find(':');
            std::vector<std::string> w = words_of(g.substr(5, colon - 5));
            // Accepts "when VAR is VALUE: GROUP" and "when VAR is not VALUE: GROUP"; the variable
            // is looked up, while the value is taken as written.
            bool is_not = w.size() == 4 && w[2] == "not";
            if (colon == std::string::npos || w.size() != (is_not ? 4u : 3u) || w[1] != "is") {
                x->error = "not a condition: " + g;
                return;
            }
            if ((value_of(x, w[0]) == w.back()) != is_not) run_group(x, g.substr(colon + 1));
        } else {
            // Any other group is a list of actions separated by commas, with a leading "then "
            // dropped.
            run_group(x, begins(g, "then ") ? g.substr(5) : g);
        }
    }
}

}  // namespace

std::string sim_expand_movement(SimModel* m, const std::string& movement, uint64_t until) {
    std::string error;
    std::vector<Step> steps = read_steps(movement, &error);
    Expansion x{m, movement, {}, SIZE_MAX, "", error};
    // Stops at the first error or once model time passes until; a row that has already begun runs
    // to its end.
    for (size_t row = 0; row < steps.size() && x.error.empty() && m->t <= until; row++) {
        if (begins(steps[row].actions, "loop")) x.loop_row = row;
        run_wait(&x, steps[row].wait);
        // A row beginning "loop;" marks itself as the loop start and runs the rest of its actions;
        // a row that is just "loop" marks itself and runs nothing.
        run_actions(&x, begins(steps[row].actions, "loop;") ? steps[row].actions.substr(5) : steps[row].actions);
        if (x.jump.empty()) continue;
        // A jump must name the number of the row marked as the loop start; otherwise the error
        // ends the expansion.
        if (x.loop_row == SIZE_MAX || steps[x.loop_row].number != x.jump) x.error = "no loop at step " + x.jump;
        // Set one below the loop row so that the for's row++ lands on it; for a loop row of 0 this
        // wraps to SIZE_MAX and back to 0, which unsigned arithmetic allows.
        row = x.loop_row - 1;
        x.jump.clear();
    }
    return x.error;
}

std::string sim_expand_cycle(SimModel* m, std::string* movement) {
    // Tamper has a 1 in 20 chance and flips its state; down_up_main gets 19/20 × 1/5, or 19 in
    // 100; the remaining 76 in 100 split evenly between following and main movements, each split
    // evenly again by direction. Each later draw is made only when the earlier ones did not
    // decide.
    if (sim_model_draw(m, "rnd 0 19") == "0") {
        *movement = m->tamper_in ? "tamper_out" : "tamper_in";
    } else if (sim_model_draw(m, "rnd 0 4") == "0") {
        *movement = "down_up_main";
    } else if (sim_model_draw(m, "rnd 0 1") != "0") {
        *movement = sim_model_draw(m, "rnd 0 1") != "0" ? "up_following" : "down_following";
    } else {
        *movement = sim_model_draw(m, "rnd 0 1") != "0" ? "up_main" : "down_main";
    }
    std::string error = sim_expand_movement(m, *movement);
    // Pauses 1000 to 5000 after every movement, even one that returned an error.
    sim_model_snooze(m, std::stoll(sim_model_draw(m, "rnd 1000 5000")));
    return error;
}
