/*
 * Drives the interactive command loop oxlinCli with scripted standard input and a fake console,
 * checking what it prints. That covers the prompt with each line's result code and name, the
 * prompt template macros and the prompt command, how autoexec or the config file turns escapes off
 * for the loop, how a source line marks a script as running, and the console title. The Cli
 * fixture saves the switches and prompt template it touches and restores them in TearDown. It
 * fakes an 80 by 30 console and user "ann", and points source, SOURCE and probe at one recorder so
 * lines naming them only log the state they saw.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interp/cli.h"
#include "interp/session/title.h"
#include "platform/account.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/lineinput.h"
#include "tests/unit/interp_fixture.h"

namespace {

// What the probe command saw while it ran.
struct Seen {
    int escape;   // the escape switch
    int running;  // _script_running
};
// Filled by probe in call order and emptied in SetUp, so each test reads only its own calls.
std::vector<Seen> g_seen;

// Records the escape switch and the running flag at the moment of the call and succeeds, so a test
// can see what state the loop set around each command.
int probe(OxlinInterp*, int, char**, void*) {
    g_seen.push_back({_opt_escape, _script_running});
    return OXLIN_OK;
}

struct Cli : InterpTest {
    int16_t saved_escape = 0, saved_verbose = 0;
    void SetUp() override {
        InterpTest::SetUp();
        saved_escape = _opt_escape;
        saved_verbose = _opt_verbose;
        _opt_verbose = 0;
        console_test_begin(80, 30, false);
        AccountFake who;
        who.user = "ann";
        account_test_begin(who);
        strcpy(_prompt_template, "$u@$h$s$k$g");
        g_seen.clear();
        oxlinRegisterCommand(&in, "probe", probe, nullptr, 0);
        // source is replaced by probe, and SOURCE is registered as a separate name, so both the
        // lower and upper case source lines in ASourceLineMarksTheScriptRunning reach probe.
        oxlinUnregisterCommand(&in, "source");
        oxlinRegisterCommand(&in, "source", probe, nullptr, 0);
        oxlinRegisterCommand(&in, "SOURCE", probe, nullptr, 0);
    }
    void TearDown() override {
        stdin_test_end();
        account_test_end();
        console_test_end();
        _opt_escape = saved_escape;
        _opt_verbose = saved_verbose;
        // Clearing the config path keeps later tests from reading the temporary file that
        // TheConfiguredEscapeSwitchHoldsWhileAutoexecIsOff writes.
        _config_path[0] = 0;
        strcpy(_prompt_template, "$u@$h$s$k$g");
        InterpTest::TearDown();
    }
    // Runs the command line on the lines with the template; answers what it printed.
    std::string run(const std::string& lines, const char* tmpl = "", int* answer = nullptr) {
        // The loop reads these lines until input ends; with the empty template it shows a fixed
        // prompt, as the expected output in these tests shows.
        stdin_test_begin(lines);
        int a = oxlinCli(&in, "", tmpl);
        if (answer) *answer = a;
        return console_test_take_output();
    }
};

}  // namespace

// Each line prints its result as "[code:name]": 0 ok, 1 error, 3 break, 4 continue.
TEST_F(Cli, EachLineShowsItsCodeAndName) {
    int answer = -1;
    std::string out = run("set a 1\nnosuch\nbreak\ncontinue\n\nset b 7x\n", "", &answer);
    EXPECT_EQ(out,
              "Oxlin> [0:ok]\r\n"
              "Oxlin> [1:error]\r\n"
              "Oxlin> [3:break]\r\n"
              "Oxlin> [4:continue]\r\n"
              "Oxlin> [4:continue]\r\n"  // an empty line shows the previous code again
              "Oxlin> [0:ok]\r\n"
              "Oxlin> ");  // the end of input ends it
    EXPECT_EQ(answer, 7);  // the leading number of the last result
}

// exit stops the loop at once with its number as the answer, so the later set never runs and
// prints no code line.
TEST_F(Cli, ExitEndsTheLoopWithoutACodeLine) {
    int answer = -1;
    EXPECT_EQ(run("\nexit 3\nset never 1\n", "", &answer), "Oxlin> [0:ok]\r\nOxlin> ");
    EXPECT_EQ(answer, 3);
    EXPECT_EQ(var("never"), "<none>");
}

TEST_F(Cli, EchoShowsTheResult) {
    _opt_echo = 1;
    std::string out = run("set a hello\n");
    _opt_echo = 0;
    EXPECT_EQ(out, "Oxlin> hello\r\n[0:ok]\r\nOxlin> ");
}

// With host "" and counter 12, the default template "$u@$h$s$k$g" prints "ann@ 12> ".
TEST_F(Cli, PromptOfTheDefaultTemplate) {
    in.command_counter = 12;
    std::string out = run("", _prompt_template);
    EXPECT_EQ(out, "ann@ 12> ");
    EXPECT_STREQ(console_title(), "Oxlin ann - <No file>");
}

TEST_F(Cli, PromptCodesInTheirOrder) {
    char dir[4096];
    ASSERT_NE(getcwd(dir, sizeof dir), nullptr);
    // $C, $F, $l, $G and $S give "(", ")", "<", ">" and a blank, $_ gives a line end, $n gives
    // nothing here, and $P gives the working directory.
    EXPECT_EQ(oxlinCliPrompt(&in, "box", "$C$F$l$G$S$_$n|$P"), std::string("()<> \n|") + dir);
    EXPECT_EQ(oxlinCliPrompt(&in, "box", "$hh"), "boxh");  // $h goes before the date macros
    clock_fake_begin(0, 1709618828000);  // 2024-03-05 06:07:08 UTC
    // TZ UTC0 makes local time equal UTC, so the fake epoch shows as 06:07:08 on 05-03-2024; $d is
    // day-month-year and $yy the two-digit year.
    setenv("TZ", "UTC0", 1);
    EXPECT_EQ(oxlinCliPrompt(&in, "", "$d $t $yy"), "05-03-2024 06:07:08 24");
    unsetenv("TZ");
    clock_fake_end();
}

// The prompt command strips the braces around its word. "-reset" matches only in lower case and
// resets to the default even after another word, while "-RESET" is taken as the template itself.
TEST_F(Cli, PromptCommand) {
    struct Case {
        const char* script;
        const char* template_after;
    } cases[] = {
        {"prompt {$p$g}", "$p$g"},
        {"prompt", "$p$g"},  // no word: unchanged
        {"prompt -RESET", "-RESET"},
        {"prompt x -reset", "$u@$h$s$k$g"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oxlinEval(&in, c.script), 0) << c.script;
        EXPECT_STREQ(_prompt_template, c.template_after) << c.script;
    }
    std::string long_one = "prompt " + std::string(300, 'p');
    oxlinEval(&in, long_one.c_str());
    // A 300-character template is cut to 255 characters.
    EXPECT_EQ(strlen(_prompt_template), 255u);
}

// With autoexec on, the loop prints a note, turns escapes off while the commands run, and sets the
// switch back when it returns.
TEST_F(Cli, EscapesOffWhileAutoexecIsOnWithANote) {
    _opt_autoexec = 1;
    _opt_escape = 1;
    std::string out = run("probe a\\tb\nprobe x\n");
    EXPECT_EQ(out,
              "Oxlin> Note: Backslash escapes are disabled in the CLI with autoexec ON + escape OFF\n"
              "[0:ok]\r\nOxlin> [0:ok]\r\nOxlin> ");
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].escape, 0);
    EXPECT_EQ(_opt_escape, 1);  // restored when the loop ends
}

// A config file holding BackslashEscapes=no turns escapes off the same way and prints the same
// note, even though autoexec is off.
TEST_F(Cli, TheConfiguredEscapeSwitchHoldsWhileAutoexecIsOff) {
    char path[] = "/tmp/kesmoor-cli-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const char ini[] = "[Config]\nBackslashEscapes=no\n";
    ASSERT_EQ(write(fd, ini, sizeof ini - 1), (ssize_t)(sizeof ini - 1));
    close(fd);
    strcpy(_config_path, path);
    _opt_escape = 1;
    std::string out = run("probe a\\nb\n");
    EXPECT_NE(out.find("Note: Backslash escapes"), std::string::npos);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].escape, 0);
    unlink(path);
}

TEST_F(Cli, ASourceLineMarksTheScriptRunning) {
    // A leading blank, a bracket, upper case or a tab after the word still count as a source line.
    // "sourcex" is a different word and names no command, so probe runs four times in all.
    run("probe\n [SOURCE x]\nsource\tx\nsourcex\nprobe\n");
    ASSERT_EQ(g_seen.size(), 4u);  // sourcex names no command
    EXPECT_EQ(g_seen[0].running, 0);
    EXPECT_EQ(g_seen[1].running, 1);
    EXPECT_EQ(g_seen[2].running, 1);
    EXPECT_EQ(g_seen[3].running, 0);  // the next pass clears it
}

// A 5000-character line reaches the interpreter as one command.
TEST_F(Cli, LongLinesArriveWhole) {
    std::string value(5000, 'v');
    run("set a " + value + "\n");
    EXPECT_EQ(var("a"), value);
}

// A root user shows "[Elevated]"; an administrator shows " [Administrator]" with no user name; a
// plain user shows the name; and no user shows nothing. A path longer than 80 characters is cut to
// its first 80, while 79 characters are kept whole.
TEST_F(Cli, TitleNamesTheUserKindAndTheScript) {
    struct Case {
        bool root, admin, has_user;
        std::string path;
        std::string title;
    } cases[] = {
        {true, true, true, "/s.tcl", "Oxlin [Elevated] - /s.tcl"},
        {false, true, true, "", "Oxlin  [Administrator] - <No file>"},
        {false, false, true, "", "Oxlin ann - <No file>"},
        {false, false, false, "/s.tcl", "Oxlin  - /s.tcl"},
        {false, false, true, "/" + std::string(99, 'p'), "Oxlin ann - /" + std::string(79, 'p')},
        {false, false, true, "/" + std::string(78, 'p'), "Oxlin ann - /" + std::string(78, 'p')},
    };
    for (Case& c : cases) {
        AccountFake who;
        who.user = "ann";
        who.root = c.root;
        who.admin = c.admin;
        who.has_user = c.has_user;
        account_test_begin(who);
        oxlinSetTitle(c.path.c_str());
        EXPECT_EQ(console_title(), c.title);
    }
    // A null path shows "<No file>".
    oxlinSetTitle(nullptr);
    EXPECT_STREQ(console_title(), "Oxlin ann - <No file>");
}
