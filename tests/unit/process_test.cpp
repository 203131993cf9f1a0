// The process, environment, disk space, identifier and host services.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/diskspace.h"
#include "platform/environment.h"
#include "platform/guid.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/sysinfo.h"
#include "tests/time_factor.h"
#include "tests/unit/capture.h"

namespace {

// COMSPEC as the test found it, put back afterwards.
struct ComspecGuard {
    // had tells an unset COMSPEC from an empty one, so the destructor can restore the exact
    // earlier state.
    std::string saved;
    bool had;
    ComspecGuard() {
        const char* v = getenv("COMSPEC");
        had = v != nullptr;
        if (had) saved = v;
        unsetenv("COMSPEC");
    }
    ~ComspecGuard() {
        if (had) setenv("COMSPEC", saved.c_str(), 1);
        else unsetenv("COMSPEC");
    }
};

// Reads until process_read_output answers 0 or less. A clean end of output is 0, so a negative
// answer fails the expectation.
std::string read_all(ProcessCapture* child) {
    std::string out;
    char buf[100];
    int n;
    while ((n = process_read_output(child, buf, sizeof buf)) > 0) out.append(buf, (size_t)n);
    EXPECT_EQ(n, 0);
    return out;
}

// Counts the open descriptors among the first 256 by asking fcntl for their flags. A closed
// descriptor answers -1.
int open_descriptors() {
    int n = 0;
    for (int fd = 0; fd < 256; fd++)
        if (fcntl(fd, F_GETFD) != -1) n++;
    return n;
}

// Gives "not started" when the shell could not be launched, otherwise the exit code as text. The
// -99 only shows if the code was never written.
std::string run_shell_code(const char* text) {
    int32_t code = -99;
    if (process_run_shell(text, &code) != 0) return "not started";
    return std::to_string(code);
}

}  // namespace

TEST(Process, ShellAnswersTheExitCode) {
    ComspecGuard keep;
    // The codes follow the shell's conventions: 127 for a command that is not found, and 128 plus
    // the signal number for a killed shell, so TERM (15) gives 143 and KILL (9) gives 137.
    struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"exit 0", "0"},
        {"exit 3", "3"},
        {"exit 255", "255"},
        {"false", "1"},
        {"", "0"},
        {"no_such_program_kesmoor 2>/dev/null", "127"},
        {"kill -TERM $$", "143"},
        {"kill -KILL $$", "137"},
    };
    for (auto& c : cases) EXPECT_EQ(run_shell_code(c.text), c.code) << c.text;
}

TEST(Process, InterpreterIsComspecWhenSet) {
    ComspecGuard keep;
    // With COMSPEC unset or empty the interpreter is /bin/sh, and otherwise it is the value of
    // COMSPEC.
    EXPECT_STREQ(process_interpreter(), "/bin/sh");
    setenv("COMSPEC", "", 1);
    EXPECT_STREQ(process_interpreter(), "/bin/sh");
    setenv("COMSPEC", "echo", 1);
    EXPECT_STREQ(process_interpreter(), "echo");
    // echo stands in for the interpreter, so its output shows the arguments it got: "-c" and the
    // text with its double space intact.
    std::string out = capture_stdout([] { EXPECT_EQ(run_shell_code("a  b"), "0"); });
    EXPECT_EQ(out, "-c a  b\n");
    setenv("COMSPEC", "/no/such/interpreter", 1);
    EXPECT_EQ(run_shell_code("exit 0"), "not started");
}

// The test runner may ignore or block signals; the child starts with neither.
TEST(Process, ChildStartsWithSignalsAtTheirDefaults) {
    ComspecGuard keep;
    // The parent ignores SIGPIPE and SIGUSR1 and blocks SIGTERM, yet the child still dies from
    // each: 128+13 is 141, 128+10 is 138 and 128+15 is 143. The old settings are restored
    // afterwards.
    struct sigaction ignore, old_pipe, old_usr1;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old_pipe);
    sigaction(SIGUSR1, &ignore, &old_usr1);
    sigset_t block, old_mask;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &block, &old_mask);
    EXPECT_EQ(run_shell_code("kill -PIPE $$"), "141");
    EXPECT_EQ(run_shell_code("kill -USR1 $$"), "138");
    EXPECT_EQ(run_shell_code("kill -TERM $$"), "143");
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    sigaction(SIGPIPE, &old_pipe, nullptr);
    sigaction(SIGUSR1, &old_usr1, nullptr);
}

TEST(Process, CapturedChildGetsItsWordsAsTheyAre) {
    char* argv[] = {(char*)"printf",  (char*)"%s|", (char*)"a b",
                    (char*)"$HOME;*", (char*)"",    nullptr};
    ProcessCapture child;
    // The words reach the program without a shell, so $HOME, ';' and '*' arrive literally and the
    // empty word prints an empty field.
    ASSERT_EQ(process_start_captured(argv, &child), 0);
    EXPECT_EQ(read_all(&child), "a b|$HOME;*||");
    process_release(&child);
    EXPECT_EQ(child.fd, -1);
}

TEST(Process, CapturedChildWritesOutputAndErrorsToThePipe) {
    char* argv[] = {(char*)"sh", (char*)"-c",
                    (char*)"printf out; printf err 1>&2; printf more; exit 4", nullptr};
    ProcessCapture child;
    ASSERT_EQ(process_start_captured(argv, &child), 0);
    // Standard error goes into the same pipe in write order, and nothing reaches the test's own
    // standard output.
    std::string seen = capture_stdout([&] { EXPECT_EQ(read_all(&child), "outerrmore"); });
    EXPECT_EQ(seen, "");
    process_release(&child);
}

TEST(Process, CapturedStartFailureLeavesNothingOpen) {
    int before = open_descriptors();
    char* missing[] = {(char*)"no_such_program_kesmoor", nullptr};
    char* empty[] = {(char*)"", nullptr};
    char* none[] = {nullptr};
    ProcessCapture child;
    // A missing program, an empty name and an empty argument list all answer 2 and leave fd at -1.
    EXPECT_EQ(process_start_captured(missing, &child), 2);
    EXPECT_EQ(process_start_captured(empty, &child), 2);
    EXPECT_EQ(process_start_captured(none, &child), 2);
    EXPECT_EQ(child.fd, -1);
    EXPECT_EQ(open_descriptors(), before);
    ProcessCapture ok;
    char* argv[] = {(char*)"true", nullptr};
    ASSERT_EQ(process_start_captured(argv, &ok), 0);
    read_all(&ok);
    process_release(&ok);
    EXPECT_EQ(open_descriptors(), before);
}

// Another child must not hold the first one's pipe: else the first one's
// end of output would wait for the second.
TEST(Process, PipeEndsAreNotInheritedByOtherChildren) {
    char* first_argv[] = {(char*)"sh", (char*)"-c", (char*)"exit 0", nullptr};
    ProcessCapture first;
    ASSERT_EQ(process_start_captured(first_argv, &first), 0);
    // The probe uses /proc to see whether the second child has the first child's pipe descriptor
    // number open.
    std::string probe = "if [ -e /proc/$$/fd/" + std::to_string(first.fd) +
                        " ]; then echo held; else echo free; fi";
    char* second_argv[] = {(char*)"sh", (char*)"-c", probe.data(), nullptr};
    ProcessCapture second;
    ASSERT_EQ(process_start_captured(second_argv, &second), 0);
    EXPECT_EQ(read_all(&second), "free\n");
    process_release(&second);
    EXPECT_EQ(read_all(&first), "");
    process_release(&first);
}

TEST(Process, ReleasedChildrenAreReaped) {
    char* argv[] = {(char*)"true", nullptr};
    ProcessCapture child;
    ASSERT_EQ(process_start_captured(argv, &child), 0);
    pid_t pid = child.pid;
    read_all(&child);
    process_release(&child);
    // A child that had not quite ended is reaped by a later process call.
    bool gone = false;
    // Reaping can come late, so a shell run is repeated up to 200 times until waitpid reports
    // ECHILD, which means the pid is no longer a child that can be waited for.
    for (int i = 0; i < 200 && !gone; i++) {
        int32_t code;
        process_run_shell("exit 0", &code);
        gone = waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
    }
    EXPECT_TRUE(gone);
}

TEST(Process, DetachedChildRunsInAGroupOfItsOwnAndItsOutputIsDropped) {
    char name[] = "/tmp/kesmoor-detached-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    // The script writes its pid and process group, field 5 of /proc/$$/stat, to a temporary file
    // and renames it into place, so the reader never sees a half-written line.
    std::string script = std::string("echo visible; echo $$ $(cut -d' ' -f5 /proc/$$/stat) > ") +
                         name + ".tmp; mv " + name + ".tmp " + name + "; echo done";
    char* argv[] = {(char*)"sh", (char*)"-c", script.data(), nullptr};
    std::string seen = capture_stdout([&] { EXPECT_EQ(process_start_detached(argv), 0); });
    std::string pid, group;
    // Polls every 10 ms up to 500 times, scaled by kesmoor_time_factor for slow machines.
    for (unsigned i = 0; i < 500 * kesmoor_time_factor() && pid.empty(); i++) {
        std::ifstream in(name);
        in >> pid >> group;
        if (pid.empty()) usleep(10000);
    }
    EXPECT_FALSE(pid.empty());
    // A pid equal to its group means the child leads a group of its own.
    EXPECT_EQ(pid, group);
    EXPECT_EQ(seen.find("visible"), std::string::npos);
    unlink(name);
    char* missing[] = {(char*)"no_such_program_kesmoor", nullptr};
    EXPECT_EQ(process_start_detached(missing), 2);
}

TEST(Process, InteractiveWithWordsRunsThemFirst) {
    ComspecGuard keep;
    std::string out =
        capture_stdout([] { EXPECT_EQ(process_run_interactive("echo first; exit 9"), 0); });
    EXPECT_EQ(out, "first\n");
    setenv("COMSPEC", "/no/such/interpreter", 1);
    EXPECT_EQ(process_run_interactive("exit"), 1);
}

TEST(Process, GuardPutsTheTitleBackAndFlushesFirst) {
    console_test_begin(80, 30, false);
    console_set_title("mine");
    {
        ProcessConsoleGuard keep;
        console_set_title("what a child left");
    }
    EXPECT_STREQ(console_title(), "mine");
    std::string long_title(1500, 't');
    console_set_title(long_title.c_str());
    {
        ProcessConsoleGuard keep;
        console_set_title("");
    }
    // The guard keeps at most 1024 characters of the title, so a 1500-character title comes back
    // cut.
    EXPECT_EQ(std::string(console_title()), long_title.substr(0, 1024));
    console_test_end();
}

TEST(Process, GuardHandsTheKeyboardBackAndTakesItUpAgain) {
    // Skipped on a terminal, since the test opens and closes the keyboard itself.
    if (isatty(0)) GTEST_SKIP() << "standard input is a terminal";
    keyboard_close();
    {
        ProcessConsoleGuard keep;
        // Inside the guard the keyboard is released, and on leaving it is reopened only if it was
        // open before.
        EXPECT_FALSE(keyboard_is_open());
    }
    EXPECT_FALSE(keyboard_is_open());
    keyboard_open();
    {
        ProcessConsoleGuard keep;
        EXPECT_FALSE(keyboard_is_open());
    }
    EXPECT_TRUE(keyboard_is_open());
    keyboard_close();
}

TEST(Environment, SetGetAndRemove) {
    EXPECT_TRUE(environment_set("KESMOOR_ENV_T", "a\\b c"));
    EXPECT_STREQ(environment_get("KESMOOR_ENV_T"), "a\\b c");
    EXPECT_STREQ(getenv("KESMOOR_ENV_T"), "a\\b c");
    // Setting an empty value removes the variable. An empty name, or one containing '=', is
    // refused and sets nothing.
    EXPECT_TRUE(environment_set("KESMOOR_ENV_T", ""));
    EXPECT_EQ(environment_get("KESMOOR_ENV_T"), nullptr);
    EXPECT_FALSE(environment_set("", "x"));
    EXPECT_FALSE(environment_set("A=B", "x"));
    EXPECT_EQ(getenv("A"), nullptr);
    EXPECT_EQ(environment_get(""), nullptr);
    EXPECT_EQ(environment_get(nullptr), nullptr);
}

TEST(DiskSpace, CurrentFolderAndMissingPaths) {
    int64_t free_bytes = -1, total = -1;
    // Sizes come back in bytes with free never above total. A missing, empty or null path answers
    // false.
    ASSERT_TRUE(diskspace_query(".", &free_bytes, &total));
    EXPECT_GT(total, 0);
    EXPECT_GE(free_bytes, 0);
    EXPECT_LE(free_bytes, total);
    EXPECT_FALSE(diskspace_query("/no/such/folder/kesmoor", &free_bytes, &total));
    EXPECT_FALSE(diskspace_query("", &free_bytes, &total));
    EXPECT_FALSE(diskspace_query(nullptr, nullptr, nullptr));
}

TEST(Guid, RandomVersionFourIdentifiers) {
    Guid a, b;
    ASSERT_TRUE(guid_new(&a));
    ASSERT_TRUE(guid_new(&b));
    EXPECT_NE(memcmp(&a, &b, sizeof a), 0);
    // The top four bits of data3 hold version 4, and the top two bits of data4[0] are binary 10.
    EXPECT_EQ(a.data3 >> 12, 4);
    EXPECT_EQ(a.data4[0] & 0xC0, 0x80);
}

TEST(SysInfo, HostNameAndThreadId) {
    char expected[300] = "";
    // Passing one byte less than the size keeps the zero from the initializer at the end of the
    // buffer.
    gethostname(expected, sizeof expected - 1);
    char name[300];
    ASSERT_TRUE(sysinfo_host_name(name, sizeof name));
    EXPECT_STREQ(name, expected);
    size_t n = strlen(expected);
    char exact[300];
    // A buffer of exactly length plus one succeeds and one byte less fails, since the terminator
    // must fit.
    EXPECT_TRUE(sysinfo_host_name(exact, n + 1));
    EXPECT_FALSE(sysinfo_host_name(exact, n));
    EXPECT_NE(sysinfo_thread_id(), 0u);
    EXPECT_EQ(sysinfo_process_id(), (uint32_t)getpid());
}
