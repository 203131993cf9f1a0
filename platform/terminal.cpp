#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/keyseq.h"

namespace {

// A cancel ends any sequence a signal cut short; then the attributes.
const char k_cancel_reset[] = "\x18\x1b[0m";
const char k_show[] = "\x1b[?25h";
const char k_hide[] = "\x1b[?25l";
// The terminal's title stack: the title is saved at start and put back at the end.
const char k_title_save[] = "\x1b[22;0t";
const char k_title_back[] = "\x1b[23;0t";

// How long a request for a new window size may take to be honoured.
const int k_resize_polls = 25;
const long k_resize_poll_ns = 10 * 1000 * 1000;

struct termios g_saved;
struct termios g_raw;
volatile sig_atomic_t g_input_raw = 0;      // the keyboard's raw mode is set
volatile sig_atomic_t g_output_active = 0;  // the program draws on standard output
volatile sig_atomic_t g_title_saved = 0;    // the terminal's title is on its stack
volatile sig_atomic_t g_cursor_hidden = 0;  // the drawing hides the cursor
volatile sig_atomic_t g_drawn_rows = 0;     // rows the drawing covers, from the top
volatile sig_atomic_t g_terminal_rows = 0;  // the terminal's rows when last drawn
volatile sig_atomic_t g_cursor_row = 0;     // the model's cursor row on the terminal; -1 out of view
volatile sig_atomic_t g_cursor_column = 0;  // the model's cursor column there; -1 out of view
volatile sig_atomic_t g_resumed = 0;        // the run went on after a stop
volatile sig_atomic_t g_resized = 0;        // the terminal's size changed
int g_wake_pipe[2] = {-1, -1};              // a byte for each of the two, to end a wait for input
struct termios g_stop_mode;                 // the input mode when the run stopped
volatile sig_atomic_t g_stop_mode_saved = 0;  // g_stop_mode holds it
void (*g_catch_up)() = nullptr;
bool g_guarded = false;

// How long the terminal may take to say where its cursor is.
const int k_report_wait_ms = 1000;
bool g_report_unanswered = false;  // the last question went unanswered in time
bool g_report_awaited = false;     // its answer may still come

void write_all(const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = write(1, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s += w;
        n -= (size_t)w;
    }
}

// A small text built without the formatting routines (signal handlers use it).
struct Seq {
    char text[96];
    size_t n = 0;
    void add(const char* s) {
        while (*s && n < sizeof text) text[n++] = *s++;
    }
    void add_number(int v) {
        char digits[12];
        int k = 0;
        if (v < 0) v = 0;
        do {
            digits[k++] = (char)('0' + v % 10);
            v /= 10;
        } while (v > 0 && k < 11);
        while (k > 0 && n < sizeof text) text[n++] = digits[--k];
    }
};

// The cursor to the start of the line below the drawing; when the drawing
// reaches the terminal's bottom, to its last row, scrolled up by one line so
// that the row is clean.
void add_below_drawing(Seq& seq) {
    int rows = g_drawn_rows, term = g_terminal_rows;
    if (rows <= 0 || term <= 0) {
        seq.add("\r\n");
        return;
    }
    seq.add("\x1b[");
    seq.add_number(rows < term ? rows + 1 : term);
    seq.add(";1H");
    if (rows >= term) seq.add("\n");
}

// How the terminal is handed back: where its cursor is left.
enum class HandBack {
    at_exit,      // on a fresh line after what was drawn last
    by_signal,    // below the drawing
    interrupted,  // by Ctrl+C: where the user typed it, when that is the
                  // drawing's last row (the shell ends the line, as after
                  // the terminal's own echo of ^C); else below the drawing
    stopped,      // where it stands: a shell may already have written after it
};

// The cursor to the model's cursor, where a hidden one does not stand.
void add_model_cursor(Seq& seq) {
    if (!g_cursor_hidden) return;
    seq.add("\x1b[");
    seq.add_number(g_cursor_row + 1);
    seq.add(";");
    seq.add_number(g_cursor_column + 1);
    seq.add("H");
}

// Only async-signal-safe calls below: they run inside signal handlers.
void restore_now(HandBack how) {
    if (g_output_active) {
        Seq seq;
        seq.add(k_cancel_reset);
        bool typed_on_last_row = !g_cursor_hidden && g_cursor_column >= 0 && g_cursor_row + 1 >= g_drawn_rows;
        if (how == HandBack::interrupted && typed_on_last_row) {
            // The cursor stays where the line editor left it.
        } else if (how == HandBack::by_signal || how == HandBack::interrupted ||
                   (how == HandBack::at_exit && g_cursor_column < 0)) {
            add_below_drawing(seq);
        } else if (how == HandBack::at_exit) {
            add_model_cursor(seq);
            if (g_cursor_column > 0) seq.add("\r\n");
        }
        // After a stop the cursor is not where the model's is: the next
        // drawing places it again.
        g_cursor_column = how == HandBack::stopped ? -1 : 0;
        seq.add(k_show);
        if (g_title_saved) {
            seq.add(k_title_back);
            g_title_saved = 0;
        }
        write_all(seq.text, seq.n);
    }
    if (g_input_raw) tcsetattr(0, TCSANOW, &g_saved);
}

// A stop gone on from or a change of size: a wait for input ends on it.
void note_change() {
    int saved_errno = errno;
    char b = 0;
    // Nothing is lost when the pipe is full: it ends the wait already.
    ssize_t written = g_wake_pipe[1] >= 0 ? write(g_wake_pipe[1], &b, 1) : 0;
    (void)written;
    errno = saved_errno;
}

// The input mode the run had when it stopped (the keyboard's raw mode, or the
// line editor's own) comes back: the shell has set its own meanwhile.
void take_back_input_mode() {
    if (!g_stop_mode_saved) return;
    g_stop_mode_saved = 0;
    struct termios now;
    if (tcgetattr(0, &now) != 0 || memcmp(&now, &g_stop_mode, sizeof now) != 0)
        tcsetattr(0, TCSANOW, &g_stop_mode);
}

void resume_now() {
    take_back_input_mode();
    if (g_output_active) {
        Seq seq;
        seq.add(k_title_save);
        g_title_saved = 1;
        if (g_cursor_hidden) seq.add(k_hide);
        write_all(seq.text, seq.n);
    }
    g_resumed = 1;
    note_change();
}

void on_exit_restore() {
    fflush(stdout);
    restore_now(HandBack::at_exit);
}

void on_fatal(int sig) {
    int saved_errno = errno;
    restore_now(sig == SIGINT ? HandBack::interrupted : HandBack::by_signal);
    signal(sig, SIG_DFL);
    raise(sig);
    errno = saved_errno;
}

void set_handler(int sig, void (*handler)(int)) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    // A continue that comes while the stop handler runs waits, so that the
    // handler can see it (it would otherwise pass unseen).
    if (sig == SIGTSTP) sigaddset(&sa.sa_mask, SIGCONT);
    // Writes and reads cut short by the signal go on where they were.
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

bool continue_waiting() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// The terminal is handed back, then the run stops. When the program is not
// the job's only process (a wrapper script that does not exec it), the shell
// sees the job stopped as soon as the wrapper is: its report and prompt may
// come before this handler writes, so the handler moves no cursor (a hidden
// one already waits at the start of the drawing's last row, so the report
// comes below the picture either way). The shell's `fg` may even come while
// the handler still runs. That continue is held back by the handler's mask;
// the run then does not stop at all, since nobody would continue it again.
void on_stop(int) {
    int saved_errno = errno;
    g_stop_mode_saved = isatty(0) && tcgetattr(0, &g_stop_mode) == 0 ? 1 : 0;
    restore_now(HandBack::stopped);
    if (!continue_waiting()) {
        signal(SIGTSTP, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(SIGTSTP);
        // The run goes on here after the shell continues it.
        set_handler(SIGTSTP, on_stop);
    }
    resume_now();
    errno = saved_errno;
}

void on_resize(int) {
    g_resized = 1;
    note_change();
}

// Handlers only where nobody else (a sanitizer, a test harness) holds one.
void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0) return;
    if (old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) return;
    set_handler(sig, handler);
}

void guard() {
    if (g_guarded) return;
    g_guarded = true;
    if (pipe2(g_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
    atexit(on_exit_restore);
    const int fatal[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
    for (int sig : fatal) catch_signal(sig, on_fatal);
    catch_signal(SIGTSTP, on_stop);
    catch_signal(SIGWINCH, on_resize);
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

bool terminal_request_size(int columns, int rows) {
    if (!terminal_is_output() || columns < 1 || rows < 1) return false;
    Seq seq;
    seq.add("\x1b[8;");
    seq.add_number(rows);
    seq.add(";");
    seq.add_number(columns);
    seq.add("t");
    fflush(stdout);
    write_all(seq.text, seq.n);
    for (int i = 0; i < k_resize_polls; i++) {
        int w = 0, h = 0;
        if (terminal_size(&w, &h) && w == columns && h == rows) return true;
        struct timespec ts {0, k_resize_poll_ns};
        nanosleep(&ts, nullptr);
    }
    return false;
}

void terminal_output_begin() {
    guard();
    if (g_output_active) return;
    fflush(stdout);
    write_all(k_title_save, sizeof k_title_save - 1);
    g_title_saved = 1;
    g_output_active = 1;
}

void terminal_output_state(bool cursor_hidden, int drawn_rows, int terminal_rows, int cursor_row,
                           int cursor_column) {
    g_cursor_hidden = cursor_hidden ? 1 : 0;
    g_drawn_rows = drawn_rows;
    g_terminal_rows = terminal_rows;
    g_cursor_row = cursor_row;
    g_cursor_column = cursor_column;
}

namespace {

uint64_t terminal_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

// Standard input is the terminal standard output writes on.
bool input_is_output_terminal() {
    struct stat in, out;
    return isatty(0) && fstat(0, &in) == 0 && fstat(1, &out) == 0 && in.st_rdev == out.st_rdev;
}

// The first answer in the bytes: its place and length; false when none.
bool find_report(const std::string& bytes, size_t* at, size_t* len, int* row, int* column) {
    for (size_t i = bytes.find('\x1b'); i != std::string::npos; i = bytes.find('\x1b', i + 1)) {
        size_t n = keyseq_cursor_report((const uint8_t*)bytes.data() + i, bytes.size() - i, row, column);
        if (n) {
            *at = i;
            *len = n;
            return true;
        }
    }
    return false;
}

}  // namespace

bool terminal_cursor_position(int* row, int* column, std::string* typed) {
    if (!isatty(1) || g_report_unanswered) return false;
    // The answer comes on the terminal's input: standard input when that is
    // the terminal, else the terminal opened anew (what is typed there is
    // nobody's input).
    bool own_input = !input_is_output_terminal();
    int fd = 0;
    if (own_input) {
        const char* name = ttyname(1);
        fd = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
        if (fd < 0) return false;
    }
    // A run in the background would be stopped for changing the terminal's
    // mode or reading from it.
    struct termios saved;
    if (tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &saved) != 0) {
        if (own_input) close(fd);
        return false;
    }
    // The answer must neither wait for a line end nor be echoed.
    struct termios quiet = saved;
    quiet.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &quiet);
    fflush(stdout);
    write_all("\x1b[6n", 4);
    std::string got;
    size_t at = 0, len = 0;
    bool found = false;
    uint64_t deadline = terminal_ms() + (uint64_t)k_report_wait_ms;
    while (!found) {
        uint64_t now = terminal_ms();
        if (now >= deadline) break;
        struct pollfd pfd = {fd, POLLIN, 0};
        int r = poll(&pfd, 1, (int)(deadline - now));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        got.append(buf, (size_t)n);
        found = find_report(got, &at, &len, row, column);
    }
    tcsetattr(fd, TCSANOW, &saved);
    if (own_input) close(fd);
    if (found) {
        got.erase(at, len);
        (*row)--;
        (*column)--;
    } else {
        g_report_unanswered = true;
        g_report_awaited = true;
    }
    if (!own_input) typed->append(got);
    return found && *row >= 0 && *column >= 0;
}

size_t terminal_take_late_report(const uint8_t* p, size_t n) {
    if (!g_report_awaited) return 0;
    int row = 0, column = 0;
    size_t len = keyseq_cursor_report(p, n, &row, &column);
    if (len) {
        // The terminal does answer: it is asked again next time.
        g_report_awaited = false;
        g_report_unanswered = false;
    }
    return len;
}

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

bool terminal_take_resumed() {
    if (!g_resumed) return false;
    g_resumed = 0;
    return true;
}

bool terminal_take_resized() {
    if (!g_resized) return false;
    g_resized = 0;
    return true;
}

TerminalWait terminal_wait_input() {
    for (;;) {
        // The handlers note the change before they write the pipe, so a
        // change whose byte is taken here is seen here (or its signal came
        // after and left a byte of its own).
        bool woken = false;
        char drained[64];
        while (g_wake_pipe[0] >= 0 && read(g_wake_pipe[0], drained, sizeof drained) > 0) woken = true;
        if (woken && (g_resumed || g_resized)) return TerminalWait::changed;
        struct pollfd fds[2] = {{0, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
        int r = poll(fds, g_wake_pipe[0] >= 0 ? 2 : 1, -1);
        if (r < 0 && errno != EINTR) return TerminalWait::failed;
        if (r > 0 && fds[0].revents != 0) return TerminalWait::input;
    }
}

void terminal_set_catch_up(void (*routine)()) { g_catch_up = routine; }

void terminal_catch_up() {
    if ((g_resumed || g_resized) && g_catch_up) g_catch_up();
}
