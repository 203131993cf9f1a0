// The replay driver: runs a fuzz target over stored inputs without the
// fuzzing engine, so CI replays the corpus and the regression cases in its
// ordinary builds. Arguments are files and folders (every file under a
// folder, in name order), each taken as an absolute path before the first
// input runs, since the harness works in a scratch folder of its own.
//
//   replay [--cpu-seconds=N] [--every=K] FILE|FOLDER... [--every=K] FILE|FOLDER...
//
// --cpu-seconds ends the run as a time-out once the process has used N
// seconds of CPU time (not of the clock, so a loaded machine does not fail
// it); --every=K replays every K-th input of the folders named after it (a
// folder's first input, then each K-th after it in name order; lone files
// always run), until the next --every. Quiet while it goes well: a
// crash, a sanitizer report, a fatal exit or the time-out names the input
// that was running. Answers 0 when every input ran; 2 when an argument or an
// input cannot be read.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present in sanitizer builds: called once a sanitizer report is written,
// before the process ends.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fs = std::filesystem;

namespace {

const char* g_current = nullptr;  // the input being run; null between inputs
unsigned g_cpu_seconds = 0;       // the CPU-time bound, 0 for none

// Writes text to standard error from a signal handler.
void say(const char* text) {
    if (write(2, text, strlen(text)) < 0) return;
}

void name_current() {
    if (!g_current) return;
    say("replay: the input that was running: ");
    say(g_current);
    say("\n");
}

void on_fault(int sig) {
    name_current();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_cpu_limit(int) {
    char text[96];
    snprintf(text, sizeof text, "replay: time-out: the replay used its %u s of CPU time\n", g_cpu_seconds);
    say(text);
    name_current();
    _exit(3);
}

// The sanitizers report faults themselves and call back once they have;
// without them the fault's own signal names the input. An abort (the
// harness's verdict on a fatal exit, a failed assertion) is ours in both.
void watch_faults() {
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(name_current);
    else
        for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) signal(sig, on_fault);
    signal(SIGABRT, on_fault);
}

void limit_cpu(unsigned seconds) {
    g_cpu_seconds = seconds;
    signal(SIGXCPU, on_cpu_limit);
    rlimit lim{};
    getrlimit(RLIMIT_CPU, &lim);
    lim.rlim_cur = seconds;
    // The hard limit kills the run a moment later should the signal be lost.
    if (lim.rlim_max == RLIM_INFINITY || lim.rlim_max > (rlim_t)seconds + 5) lim.rlim_max = (rlim_t)seconds + 5;
    setrlimit(RLIMIT_CPU, &lim);
}

// The whole file at path, or false when it cannot be read.
bool read_input(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    unsigned every = 1;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg.rfind("--cpu-seconds=", 0) == 0) {
            limit_cpu((unsigned)strtoul(arg.c_str() + 14, nullptr, 10));
            continue;
        }
        if (arg.rfind("--every=", 0) == 0) {
            every = std::max(1u, (unsigned)strtoul(arg.c_str() + 8, nullptr, 10));
            continue;
        }
        std::error_code ec;
        fs::path path = fs::absolute(arg, ec);
        if (!ec && fs::is_directory(path, ec)) {
            std::vector<std::string> found;
            for (const auto& e : fs::recursive_directory_iterator(path, ec))
                if (e.is_regular_file()) found.push_back(e.path().string());
            if (ec) {
                fprintf(stderr, "replay: cannot read the folder %s: %s\n", argv[i], ec.message().c_str());
                return 2;
            }
            std::sort(found.begin(), found.end());
            for (size_t k = 0; k < found.size(); k += every) inputs.push_back(found[k]);
        } else if (!ec && fs::is_regular_file(path, ec)) {
            inputs.push_back(path.string());
        } else {
            fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 2;
        }
    }
    watch_faults();
    std::vector<uint8_t> bytes;
    for (const std::string& path : inputs) {
        if (!read_input(path, bytes)) {
            fprintf(stderr, "replay: cannot read the input %s\n", path.c_str());
            return 2;
        }
        g_current = path.c_str();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        g_current = nullptr;
    }
    fprintf(stderr, "replay: %zu inputs ran\n", inputs.size());
    return 0;
}
