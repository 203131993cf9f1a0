// The pager driven by keys. WaitForKey drops the keys that wait before its
// prompt, so each key must come after the prompt it answers: the pager runs in
// a child whose standard input is a pipe, and each key is sent once the child
// has shown one more prompt. The pager pages only on a terminal: the child's
// standard output is a pseudo-terminal of 80 by 30 in raw mode, so a page
// holds 28 lines.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/pager.h"
#include "incw/stdout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/time_factor.h"
#include "tests/unit/screen_fixture.h"

namespace {

const char k_screen_mark[] = "\n@@screen\n";

// What the pager did with the keys.
struct Paged {
    int answer = -1;                // PageLines' answer
    std::vector<std::string> rows;  // the screen afterwards, trailing blanks dropped
    std::string output;             // everything written before the screen
};

size_t count_prompts(const std::string& out) {
    std::string words = drawn_words(out);
    size_t n = 0;
    for (const char* p : {"-- More", "-- End"})
        for (size_t at = words.find(p); at != std::string::npos; at = words.find(p, at + 1)) n++;
    return n;
}

[[noreturn]] void child(int in_fd, int out_fd, int count) {
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    close(out_fd);
    setvbuf(stdout, nullptr, _IONBF, 0);
    alarm(20 * kesmoor_time_factor());
    console_test_end();
    keyboard_test_end();
    clock_fake_end();
    OpenConsole(0);
    std::vector<std::string> text;
    for (int i = 0; i < count; i++) text.push_back("line " + std::to_string(i));
    std::vector<const char*> lines;
    for (const std::string& s : text) lines.push_back(s.c_str());
    int answer = PageLines(lines.data(), count, 0, 0, 0, 0, 1, 0, nullptr, 0);
    out_flush();
    std::string screen = k_screen_mark + std::to_string(answer) + "\n";
    for (int y = 0; y < 30; y++) {
        char row[81] = {0};
        console_read_chars(0, y, row, 80);
        std::string r = row;
        r.erase(r.find_last_not_of(' ') + 1);
        screen += r + "\n";
    }
    fwrite(screen.data(), 1, screen.size(), stdout);
    _exit(0);
}

Paged page_with_keys(int count, const std::vector<std::string>& keys) {
    int to_child[2], from_child[2];
    Paged result;
    struct winsize size = {30, 80, 0, 0};
    if (pipe(to_child) != 0 || openpty(&from_child[0], &from_child[1], nullptr, nullptr, &size) != 0)
        return result;
    // Bytes pass as they are: no line-end translation, no echo.
    struct termios raw;
    tcgetattr(from_child[1], &raw);
    cfmakeraw(&raw);
    tcsetattr(from_child[1], TCSANOW, &raw);
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(to_child[1]);
        close(from_child[0]);
        child(to_child[0], from_child[1], count);
    }
    close(to_child[0]);
    close(from_child[1]);
    signal(SIGPIPE, SIG_IGN);
    std::string out;
    size_t sent = 0;
    int writer = to_child[1];
    for (;;) {
        if (writer >= 0 && count_prompts(out) > sent) {
            if (sent < keys.size()) {
                if (write(writer, keys[sent].data(), keys[sent].size()) < 0) break;
                sent++;
            } else {
                close(writer);  // the end of input reads as Esc
                writer = -1;
            }
        }
        struct pollfd p = {from_child[0], POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        char buf[4096];
        ssize_t n = read(from_child[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, (size_t)n);
    }
    if (writer >= 0) close(writer);
    close(from_child[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    size_t mark = out.find(k_screen_mark);
    if (mark == std::string::npos) return result;
    result.output = out.substr(0, mark);
    std::string rest = out.substr(mark + sizeof k_screen_mark - 1);
    size_t nl = rest.find('\n');
    result.answer = atoi(rest.substr(0, nl).c_str());
    for (size_t at = nl + 1; at < rest.size();) {
        size_t end = rest.find('\n', at);
        result.rows.push_back(rest.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

const std::string k_home = "\xE0\x47", k_up = "\xE0\x48", k_pgup = "\xE0\x49", k_end = "\xE0\x4F",
                  k_pgdn = "\xE0\x51", k_esc = "\x1b";

// The first shown line's number, from the screen's top row.
std::string top(const Paged& p) { return p.rows.empty() ? "" : p.rows[0]; }

}  // namespace

TEST(PagerKeys, PagesMoveByTheirKeys) {
    // 100 lines: pages start at 0, 28, 56 and 84.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* top;  // the top row when Esc closed the pager
    } cases[] = {
        {"PgDn", {k_pgdn}, "line 28"},
        {"Down with its 0 prefix", {std::string("\0\x50", 2)}, "line 28"},
        {"PgDn PgUp", {k_pgdn, k_pgup}, "line 0"},
        {"PgDn PgDn Up", {k_pgdn, k_pgdn, k_up}, "line 28"},
        {"PgUp at the start", {k_pgup}, "line 0"},
        {"End", {k_end}, "line 84"},
        {"End, then PgUp at the End prompt", {k_end, k_pgup}, "line 56"},
        {"End, then Home at the End prompt", {k_end, k_home}, "line 0"},
        {"End, then another key at the End prompt", {k_end, "x"}, "line 84"},
        {"Home", {k_pgdn, k_home}, "line 0"},
    };
    for (const Case& c : cases) {
        Paged p = page_with_keys(100, c.keys);
        EXPECT_EQ(p.answer, 27) << c.name;
        EXPECT_EQ(top(p), c.top) << c.name;
    }
}

TEST(PagerKeys, AnotherKeyGoesOnWithoutClearing) {
    Paged p = page_with_keys(40, {"x"});
    ASSERT_EQ(p.rows.size(), 30u);
    // The lines scroll on under the first page, up to the End prompt's line,
    // which Esc cleared.
    EXPECT_EQ(p.rows[27], "line 38");
    EXPECT_EQ(p.rows[28], "line 39");
    EXPECT_EQ(p.rows[29], "");
    EXPECT_NE(drawn_words(p.output).find("-- End - ESC to Close --"), std::string::npos);
}

TEST(PagerKeys, EndOnAnExactMultipleShowsTheLastFullPage) {
    Paged p = page_with_keys(84, {k_end});  // three full pages
    EXPECT_EQ(top(p), "line 56");
    EXPECT_EQ(p.rows[27], "line 83");
}

TEST(PagerKeys, EscAtTheEndPromptClearsItsLine) {
    Paged p = page_with_keys(30, {k_pgdn, k_esc});
    EXPECT_EQ(p.answer, 27);
    EXPECT_EQ(top(p), "line 28");
    EXPECT_EQ(p.rows[2], "");  // the End prompt's line, cleared
}
