#include "platform/terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A cancel ends any sequence a signal cut short, then attributes and cursor.
const char k_reset[] = "\x18\x1b[0m\x1b[?25h";
const char k_hide[] = "\x1b[?25l";

struct termios g_saved;
struct termios g_raw;
volatile sig_atomic_t g_input_raw = 0;
volatile sig_atomic_t g_output_active = 0;
volatile sig_atomic_t g_cursor_hidden = 0;
volatile sig_atomic_t g_resumed = 0;
bool g_guarded = false;

void write_all(const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = write(1, s, n);
        if (w <= 0) return;
        s += w;
        n -= (size_t)w;
    }
}

// Only async-signal-safe calls below: they run inside signal handlers.
void restore_now() {
    if (g_output_active) write_all(k_reset, sizeof k_reset - 1);
    if (g_input_raw) tcsetattr(0, TCSANOW, &g_saved);
}

void resume_now() {
    if (g_input_raw) tcsetattr(0, TCSANOW, &g_raw);
    if (g_output_active && g_cursor_hidden) write_all(k_hide, sizeof k_hide - 1);
    g_resumed = 1;
}

void on_exit_restore() {
    fflush(stdout);
    restore_now();
}

void on_fatal(int sig) {
    restore_now();
    signal(sig, SIG_DFL);
    raise(sig);
}

void on_stop(int) {
    int saved_errno = errno;
    restore_now();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // The run goes on here after the shell continues it.
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_stop;
    sigaction(SIGTSTP, &sa, nullptr);
    resume_now();
    errno = saved_errno;
}

// Handlers only where nobody else (a sanitizer, a test harness) holds one.
void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) return;
    if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) return;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigaction(sig, &sa, nullptr);
}

void guard() {
    if (g_guarded) return;
    g_guarded = true;
    atexit(on_exit_restore);
    const int fatal[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
    for (int sig : fatal) catch_signal(sig, on_fatal);
    catch_signal(SIGTSTP, on_stop);
}

}  // namespace

bool terminal_is_output() { return isatty(1) != 0; }
bool terminal_is_input() { return isatty(0) != 0; }

bool terminal_size(int* columns, int* rows) {
    struct winsize ws;
    memset(&ws, 0, sizeof ws);
    if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    *columns = ws.ws_col;
    *rows = ws.ws_row;
    return true;
}

void terminal_output_begin() {
    guard();
    g_output_active = 1;
}

void terminal_output_cursor_hidden(bool hidden) { g_cursor_hidden = hidden ? 1 : 0; }

bool terminal_input_raw_begin() {
    if (g_input_raw) return true;
    if (!isatty(0) || tcgetattr(0, &g_saved) != 0) return false;
    g_raw = g_saved;
    g_raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | ECHONL | IEXTEN);
    g_raw.c_lflag |= ISIG;
    g_raw.c_iflag &= ~(tcflag_t)(ICRNL | INLCR | IGNCR | IXON);
    g_raw.c_cc[VMIN] = 1;
    g_raw.c_cc[VTIME] = 0;
    guard();
    if (tcsetattr(0, TCSANOW, &g_raw) != 0) return false;
    g_input_raw = 1;
    return true;
}

void terminal_input_raw_end() {
    if (!g_input_raw) return;
    tcsetattr(0, TCSANOW, &g_saved);
    g_input_raw = 0;
}

void terminal_restore() {
    fflush(stdout);
    restore_now();
}

void terminal_resume() { resume_now(); }

bool terminal_take_resumed() {
    if (!g_resumed) return false;
    g_resumed = 0;
    return true;
}
