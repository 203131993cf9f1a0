// Runs the script test tables: each case is an Oxlin script and the exact
// output oxrun must print for it (and its exit code where that matters).
//
// Table format:
//   === case name
//   script lines ...
//   --- args a b c          (optional: arguments after the script file)
//   --- stdin               (optional: the lines that follow are standard input)
//   --- output              (expected output; CR LF in the output is read as LF)
//   --- raw output          (expected output compared byte for byte; \r \t \e \\ escapes,
//                            a line ending in \c has no line end)
//   --- exit N              (optional: expected exit code, default 0)
//   --- limit N             (optional: the case may use N seconds of CPU time, default 60)
//   --- memory N            (optional: the case runs in N MB of address space; not under
//                            the sanitizers, whose shadow memory needs far more)
//
// A case that uses more CPU time than its limit, or that sits for ten times
// its limit by the clock (asleep or waiting), is stopped and reported as a
// time-out. Both bounds are multiplied by KESMOOR_TIME_FACTOR (time_factor.h).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "time_factor.h"

namespace {

// Built with AddressSanitizer, whose shadow memory takes terabytes of address space.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_sanitized = true;
#else
constexpr bool k_sanitized = false;
#endif

struct Case {
    std::string name;
    int line = 0;
    std::string script, input, expected;
    std::vector<std::string> args;
    bool raw = false;
    int exit_code = 0;
    unsigned limit = 60;  // CPU seconds the case may use before it is stopped
    unsigned memory = 0;  // MB of address space the case may map, 0 for no bound
};

std::string unescape(const std::string& s, bool& newline) {
    std::string out;
    newline = true;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 'r') out += '\r';
        else if (c == 't') out += '\t';
        else if (c == 'e') out += '\x1b';
        else if (c == '\\') out += '\\';
        else if (c == 'c' && i + 1 == s.size()) newline = false;
        else {
            out += '\\';
            out += c;
        }
    }
    return out;
}

std::vector<Case> read_table(const char* path) {
    std::ifstream in(path);
    std::vector<Case> cases;
    std::string line;
    enum { NONE, SCRIPT, INPUT, OUTPUT } part = NONE;
    int n = 0;
    while (std::getline(in, line)) {
        n++;
        if (line.rfind("=== ", 0) == 0) {
            cases.push_back(Case{});
            cases.back().name = line.substr(4);
            cases.back().line = n;
            part = SCRIPT;
            continue;
        }
        if (cases.empty()) continue;
        Case& c = cases.back();
        if (line.rfind("--- ", 0) == 0) {
            std::string what = line.substr(4);
            if (what == "output") {
                part = OUTPUT;
            } else if (what == "raw output") {
                part = OUTPUT;
                c.raw = true;
            } else if (what == "stdin") {
                part = INPUT;
            } else if (what.rfind("exit ", 0) == 0) {
                c.exit_code = atoi(what.c_str() + 5);
                part = NONE;
            } else if (what.rfind("limit ", 0) == 0) {
                c.limit = (unsigned)atoi(what.c_str() + 6);
                part = NONE;
            } else if (what.rfind("memory ", 0) == 0) {
                c.memory = (unsigned)atoi(what.c_str() + 7);
                part = NONE;
            } else if (what.rfind("args", 0) == 0) {
                std::istringstream words(what.substr(4));
                std::string w;
                while (words >> w) c.args.push_back(w);
            }
            continue;
        }
        if (part == SCRIPT) c.script += line + "\n";
        else if (part == INPUT) c.input += line + "\n";
        else if (part == OUTPUT) {
            if (c.raw) {
                bool nl;
                c.expected += unescape(line, nl);
                if (nl) c.expected += "\n";
            } else {
                c.expected += line + "\n";
            }
        }
    }
    return cases;
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return (bool)out;
}

// Runs oxrun on the script; answers its output and exit status.
std::string run(const char* oxrun, const Case& c, const std::string& dir, int& status) {
    std::string script = dir + "/case.oxl", input = dir + "/input.txt";
    write_file(script, c.script);
    write_file(input, c.input);
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        FILE* f = freopen(input.c_str(), "rb", stdin);
        (void)f;
        if (chdir(dir.c_str()) != 0) _exit(126);
        unsigned cpu = c.limit * kesmoor_time_factor();
        rlimit lim{cpu, (rlim_t)cpu + 5};
        setrlimit(RLIMIT_CPU, &lim);
        if (c.memory && !k_sanitized) {
            rlimit as{(rlim_t)c.memory << 20, (rlim_t)c.memory << 20};
            setrlimit(RLIMIT_AS, &as);
        }
        alarm(cpu * 10);
        std::vector<char*> argv{(char*)oxrun, (char*)script.c_str()};
        for (const std::string& a : c.args) argv.push_back((char*)a.c_str());
        argv.push_back(nullptr);
        execv(oxrun, argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, (size_t)n);
    close(fds[0]);
    waitpid(pid, &status, 0);
    return out;
}

std::string crlf_to_lf(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out += s[i];
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: script_runner OXRUN TABLE...\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    char tmpl[] = "/tmp/kesmoor-script-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 2;
    // The case runs in the scratch folder, so oxrun is named by its full path.
    char oxrun[PATH_MAX];
    if (!realpath(argv[1], oxrun)) return 2;
    int passed = 0, failed = 0;
    for (int t = 2; t < argc; t++) {
        for (const Case& c : read_table(argv[t])) {
            int status = 0;
            std::string out = run(oxrun, c, dir, status);
            if (!c.raw) out = crlf_to_lf(out);
            int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            if (out == c.expected && code == c.exit_code) {
                passed++;
                continue;
            }
            failed++;
            std::cout << "FAIL " << argv[t] << ":" << c.line << " " << c.name << "\n";
            if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
                std::cout << "  time-out: used more than " << c.limit * kesmoor_time_factor()
                          << " s of CPU time\n";
            else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
                std::cout << "  time-out: still running after " << c.limit * kesmoor_time_factor() * 10
                          << " s\n";
            if (code != c.exit_code) std::cout << "  exit code " << code << ", expected " << c.exit_code << "\n";
            if (out != c.expected)
                std::cout << "  expected:\n" << c.expected << "  got:\n" << out << "\n";
        }
    }
    std::string cleanup = std::string("rm -rf ") + dir;
    if (system(cleanup.c_str()) != 0) std::cerr << "could not remove " << dir << "\n";
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}
