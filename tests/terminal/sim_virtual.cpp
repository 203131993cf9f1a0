// The simulation on the terminal this runner is started in, in virtual
// time: the embedded script run by the in-process harness through the
// program's own set-up, drawn on the process's console, its sounds going to
// the sound service as KESMOOR_SOUND_TEST sets it. Draws are forced and keys
// scripted from the command line; at a chosen cycle boundary the run holds
// until the check lets it go.
//
//   sim_virtual [-seed N] [-sounds DIR] [-force WORDS=RESULT]...
//               [-key MS=esc]... [-hold CYCLE HELD GO [ESC_AFTER]]
//               [-pause MS HELD GO]... [-- ARGS...]
//
// -sounds DIR   the run's folder holds (empty) files of the names of DIR's
//               WAV files, so the script finds the sounds a user would have
// -force        the next call of rnd or lrand whose words begin with WORDS
//               answers RESULT
// -key          Esc arrives at that virtual time
// -hold         at the CYCLEth boundary (the main loop's draw of rnd 0 19)
//               the file HELD is written and the run waits until a line can
//               be read from GO (a FIFO the check writes to); Esc then
//               arrives ESC_AFTER virtual milliseconds later, if given
// -pause        at the first sleep at or after virtual time MS the run
//               writes HELD, what the terminal must show now (the console
//               window at its top-left, clipped to the terminal's size, the
//               rest blank, as a model file of console_demo check), and
//               waits until a line can be read from GO
// ARGS          the program's command-line words
//
// The exit code is the program's; a run that ends in a way the program
// could not (an error reported, the harness's own end) prints what went
// wrong on standard error and exits with 3.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "tests/unit/sim_harness.h"

namespace {

// The hold at a cycle boundary.
struct Hold {
    int cycle = 0;            // the boundary that holds, 0 for none
    std::string held, go;     // the file written, the FIFO read
    uint64_t esc_after = 0;   // virtual ms from the release to Esc; 0 for none
    int boundaries = 0;       // boundaries met so far
};

// A pause at a virtual time.
struct Pause {
    uint64_t at = 0;       // virtual time from which the next sleep pauses
    std::string held, go;  // the file written, the FIFO read
    bool done = false;     // the pause has been taken
};

// Waits for a line on the FIFO at path. An open can meet the end of an
// earlier release still under way (its writer not yet closed, on a busy
// machine), and a signal (a change of the terminal's size, a stop) can cut
// a read short: the wait goes on until a line has come.
void wait_for_go(const std::string& path) {
    std::string line;
    while (line.empty()) {
        std::ifstream go(path);
        std::getline(go, line);
    }
}

// What the terminal must show: the window at the top-left, clipped to the
// terminal, the cells outside it blank in the terminal's own colours ("--").
void write_expected(const std::string& path) {
    int term_w = 80, term_h = 30, left, top, right, bottom;
    terminal_size(&term_w, &term_h);
    console_window(&left, &top, &right, &bottom);
    int win_w = right - left + 1, win_h = bottom - top + 1;
    std::string text = std::to_string(term_w) + " " + std::to_string(term_h) + "\n-\n-\n";
    for (int row = 0; row < term_h; row++) {
        std::string attrs, chars;
        for (int col = 0; col < term_w; col++) {
            if (row >= win_h || col >= win_w) {
                attrs += "--";
                chars += ' ';
                continue;
            }
            char ch = ' ';
            uint16_t attr = 0;
            console_read_chars(left + col, top + row, &ch, 1);
            console_read_attrs(left + col, top + row, &attr, 1);
            char hex[4];
            snprintf(hex, sizeof hex, "%02x", attr & 0xFF);
            attrs += hex;
            cp437_append_utf8(chars, (uint8_t)ch);
        }
        text += attrs + " " + chars + "\n";
    }
    std::ofstream(path + ".part") << text;
    std::filesystem::rename(path + ".part", path);
}

int usage() {
    fprintf(stderr, "usage: sim_virtual [-seed N] [-sounds DIR] [-force WORDS=RESULT]... [-key MS=esc]...\n"
                    "                   [-hold CYCLE HELD GO [ESC_AFTER]] [-pause MS HELD GO]... [-- ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SimSetup setup;
    setup.real_console = true;
    setup.real_sound = true;
    setup.watched = {"rnd", "lrand"};
    Hold hold;
    std::vector<Pause> pauses;
    int i = 1;
    for (; i < argc; i++) {
        std::string option = argv[i];
        bool more = i + 1 < argc;
        if (option == "--") {
            i++;
            break;
        } else if (option == "-seed" && more) {
            setup.seed = (uint32_t)std::stoul(argv[++i]);
        } else if (option == "-sounds" && more) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[++i]))
                if (entry.path().extension() == ".wav") setup.files.push_back(entry.path().filename().string());
        } else if (option == "-force" && more) {
            std::string pair = argv[++i];
            size_t eq = pair.find('=');
            if (eq == std::string::npos) return usage();
            setup.forced.push_back({pair.substr(0, eq), pair.substr(eq + 1)});
        } else if (option == "-key" && more) {
            std::string pair = argv[++i];
            if (pair.size() < 5 || pair.compare(pair.size() - 4, 4, "=esc") != 0) return usage();
            setup.keys.push_back({std::stoull(pair), "\x1b"});
        } else if (option == "-hold" && i + 3 < argc) {
            hold.cycle = std::atoi(argv[++i]);
            hold.held = argv[++i];
            hold.go = argv[++i];
            if (i + 1 < argc && argv[i + 1][0] != '-') hold.esc_after = std::stoull(argv[++i]);
        } else if (option == "-pause" && i + 3 < argc) {
            Pause pause;
            pause.at = std::stoull(argv[++i]);
            pause.held = argv[++i];
            pause.go = argv[++i];
            pauses.push_back(pause);
        } else {
            return usage();
        }
    }
    for (; i < argc; i++) setup.args.push_back(argv[i]);
    setup.limit_ms = 24ull * 3600 * 1000;

    setup.wraps["rnd"] = [&hold](SimCall& call) {
        if (call.words() == "rnd 0 19" && ++hold.boundaries == hold.cycle) {
            fflush(stdout);
            std::ofstream(hold.held) << clock_ticks64() << "\n";
            wait_for_go(hold.go);
            if (hold.esc_after) keyboard_test_at(clock_ticks64() + hold.esc_after, "\x1b");
        }
        return call.next();
    };
    setup.wraps["sleep"] = [&pauses](SimCall& call) {
        for (Pause& pause : pauses) {
            if (pause.done || clock_ticks64() < pause.at) continue;
            pause.done = true;
            fflush(stdout);
            write_expected(pause.held);
            wait_for_go(pause.go);
            break;
        }
        return call.next();
    };
    SimResult run = sim_run(setup);
    fflush(stdout);
    std::string failure = run.failure();
    if (failure.empty() && run.ended_by_harness) failure = "the harness ended the run";
    if (!failure.empty()) {
        fprintf(stderr, "sim_virtual: %s\n", failure.c_str());
        return 3;
    }
    return run.exit_code;
}
