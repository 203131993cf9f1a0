/*
 * Starts children with posix_spawnp through one helper, start, which first reaps earlier let-go
 * children and resets the child's signal mask and signal actions. The waiting runs hold a
 * ProcessConsoleGuard for their whole call, so the console is handed over before the spawn and
 * taken back after the wait. Captured children write to a close-on-exec pipe, and detached ones
 * write to /dev/null in a process group of their own. Children released while still running are
 * kept in g_left and reaped without blocking at a later start.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"

extern char** environ;

namespace {

const int k_title_limit = 1024;

// Children let go while they still ran; reaped once they have ended.
std::vector<pid_t> g_left;

// Each pid that waitpid reports as reaped, or as not waitable, is dropped. One still running (r ==
// 0) or an interrupted wait keeps its place. i advances only in that case, because erase shifts
// the next pid into slot i.
void reap_left() {
    for (size_t i = 0; i < g_left.size();) {
        pid_t r = waitpid(g_left[i], nullptr, WNOHANG);
        if (r == 0 || (r < 0 && errno == EINTR)) {
            i++;
            continue;
        }
        g_left.erase(g_left.begin() + (ptrdiff_t)i);
    }
}

int32_t exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by signal 9 answers 128 + 9 = 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Waits for the child to end; false when it cannot be waited for.
bool wait_for(pid_t pid, int32_t* code) {
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, 0);
        if (r == pid) break;
        // A signal breaking the wait retries it; any other failure gives up and leaves *code
        // untouched.
        if (r < 0 && errno == EINTR) continue;
        return false;
    }
    *code = exit_code_of(status);
    return true;
}

// Starts argv[0] with the words of argv. The child begins with no signal
// blocked and the usual signals at their defaults, whatever this program
// ignores or blocks.
bool start(pid_t* pid, char* const* argv, const posix_spawn_file_actions_t* actions,
           bool new_group) {
    if (!argv || !argv[0] || !argv[0][0]) return false;
    reap_left();
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    sigset_t defaults, mask;
    // The empty mask starts the child with no signal blocked, and SETSIGDEF puts each listed
    // signal back to its default action.
    sigemptyset(&mask);
    sigemptyset(&defaults);
    const int reset[] = {SIGPIPE, SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGTSTP, SIGTTIN,
                         SIGTTOU, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGWINCH, SIGXFSZ};
    for (int sig : reset) sigaddset(&defaults, sig);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &mask);
    if (new_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 makes the child the leader of a new group named by its own pid, apart from the
        // program's group.
        posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);
    int r = posix_spawnp(pid, argv[0], actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    return r == 0;
}

}  // namespace

ProcessConsoleGuard::ProcessConsoleGuard(ChildOutput output) : on_terminal_(output == ChildOutput::terminal) {
    console_flush();
    fflush(stdout);
    const char* title = console_title();
    // strnlen caps the copy at k_title_limit, and title_ has one byte more for the terminator.
    size_t n = title ? strnlen(title, k_title_limit) : 0;
    if (n) memcpy(title_, title, n);
    title_[n] = 0;
    keyboard_was_open_ = keyboard_is_open();
    if (keyboard_was_open_) keyboard_close();
    if (on_terminal_) console_child_begin();
}

ProcessConsoleGuard::~ProcessConsoleGuard() {
    if (keyboard_was_open_) keyboard_open();
    if (on_terminal_) {
        std::string typed;
        // Keys that console_child_end reports as typed while the child ran are pushed back with
        // keyboard_unread, so a later read gets them first.
        console_child_end(&typed);
        if (!typed.empty()) keyboard_unread(typed);
    }
    console_set_title(title_);
}

const char* process_interpreter() {
    const char* shell = getenv("COMSPEC");
    return shell && *shell ? shell : "/bin/sh";
}

int process_run_shell(const char* text, int32_t* exitcode) {
    ProcessConsoleGuard keep;
    char* argv[] = {(char*)process_interpreter(), (char*)"-c", (char*)(text ? text : ""), nullptr};
    pid_t pid;
    if (!start(&pid, argv, nullptr, false)) return 1;
    int32_t code = -1;
    // If the wait fails, code stays -1 and the caller gets -1 as the exit code.
    wait_for(pid, &code);
    if (exitcode) *exitcode = code;
    return 0;
}

int process_run_interactive(const char* text) {
    ProcessConsoleGuard keep;
    char* shell = (char*)process_interpreter();
    // With a text the interpreter runs it and then becomes an interactive
    // one; "$0" is the interpreter itself, so its name needs no quoting.
    std::string script;
    if (text && *text) {
        script = text;
        // Example: the text "cd /tmp" gives the script "cd /tmp\nexec \"$0\" -i". The word after
        // the script sets $0 to the interpreter's path.
        script += "\nexec \"$0\" -i";
    }
    char* plain[] = {shell, (char*)"-i", nullptr};
    char* first[] = {shell, (char*)"-c", script.data(), shell, nullptr};
    pid_t pid;
    if (!start(&pid, script.empty() ? plain : first, nullptr, false)) return 1;
    int32_t code = 0;
    wait_for(pid, &code);
    return 0;
}

int process_start_captured(char* const* argv, ProcessCapture* child) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. Only the dup2 copies on descriptors 1 and 2
    // reach it, and those copies do not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return 1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        close(fds[0]);
        close(fds[1]);
        return 1;
    }
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    pid_t pid;
    bool started = start(&pid, argv, &actions, false);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, so a read answers 0 once the child and whatever inherited
    // its descriptors are done.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return 2;
    }
    child->pid = pid;
    child->fd = fds[0];
    return 0;
}

int process_read_output(ProcessCapture* child, char* buf, size_t size) {
    if (!child || child->fd < 0) return -1;
    for (;;) {
        ssize_t n = read(child->fd, buf, size);
        if (n >= 0) return (int)n;
        if (errno != EINTR) return -1;
    }
}

void process_release(ProcessCapture* child) {
    if (!child) return;
    if (child->fd >= 0) close(child->fd);
    child->fd = -1;
    if (child->pid > 0) {
        pid_t r = waitpid(child->pid, nullptr, WNOHANG);
        // A child that has ended is reaped by this very waitpid; one still running goes on g_left.
        if (r == 0) g_left.push_back(child->pid);
    }
    child->pid = -1;
}

int process_start_detached(char* const* argv) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return 2;
    // Descriptor 1 is opened on /dev/null and copied onto 2, so both outputs are discarded while
    // standard input stays the program's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    bool started = start(&pid, argv, &actions, true);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return 2;
    g_left.push_back(pid);
    return 0;
}
