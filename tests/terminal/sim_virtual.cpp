// The simulation on the terminal this runner is started in, in virtual
// time: the embedded script run by the in-process harness through the
// program's own set-up, drawn on the process's console, its sounds going to
// the sound service as KESMOOR_SOUND_TEST sets it. Draws are forced and keys
// scripted from the command line; at a chosen cycle boundary the run holds
// until the check lets it go.
//
//   sim_virtual [-seed N] [-sounds DIR] [-force WORDS=RESULT]...
//               [-key MS=esc]... [-hold CYCLE HELD GO [ESC_AFTER]] [-- ARGS...]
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

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/unit/sim_harness.h"

namespace {

// The hold at a cycle boundary.
struct Hold {
    int cycle = 0;            // the boundary that holds, 0 for none
    std::string held, go;     // the file written, the FIFO read
    uint64_t esc_after = 0;   // virtual ms from the release to Esc; 0 for none
    int boundaries = 0;       // boundaries met so far
};

int usage() {
    fprintf(stderr, "usage: sim_virtual [-seed N] [-sounds DIR] [-force WORDS=RESULT]... [-key MS=esc]...\n"
                    "                   [-hold CYCLE HELD GO [ESC_AFTER]] [-- ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SimSetup setup;
    setup.real_console = true;
    setup.real_sound = true;
    setup.watched = {"rnd", "lrand"};
    Hold hold;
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
            std::string line;
            std::ifstream go(hold.go);
            std::getline(go, line);
            if (hold.esc_after) keyboard_test_at(clock_ticks64() + hold.esc_after, "\x1b");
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
