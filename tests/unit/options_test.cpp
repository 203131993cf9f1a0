/*
 * Tests the option and autoexec commands against the interpreter's global option switches. These
 * switches are process-wide, so SetUp saves them with Switches::now before doing anything else,
 * and TearDown puts them back with restore. SetUp also sets known values and clears _config_path.
 * Tests drive commands in two ways. run evaluates text and captures standard output into out. call
 * invokes a handler directly, so the interpreter result the handler leaves can be checked
 * untouched. config writes a temporary ini file with a [Config] section and points _config_path at
 * it, giving the reset keyword something to read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "commands/lang/lang.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// A snapshot of the eight option globals, with each field the same width as its global: five
// 16-bit and three 32-bit.
struct Switches {
    int16_t autoexec, verbose, escape, expression_off, preprocessor;
    int32_t echo, stacktrace, breakpoint;
    // This is aggregate initialisation, so the values in the brace list must follow the field
    // declaration order exactly.
    static Switches now() {
        return {_opt_autoexec, _opt_verbose,   _opt_escape,     _opt_expression_off, _opt_preprocessor,
                _opt_echo,     _opt_stacktrace, _opt_breakpoint};
    }
    void restore() const {
        _opt_autoexec = autoexec;
        _opt_verbose = verbose;
        _opt_escape = escape;
        _opt_expression_off = expression_off;
        _opt_preprocessor = preprocessor;
        _opt_echo = echo;
        _opt_stacktrace = stacktrace;
        _opt_breakpoint = breakpoint;
    }
};

struct Options : InterpTest {
    Switches saved;
    std::string ini;
    // The switches are saved first, so the values restored later are those from before
    // InterpTest::SetUp ran.
    void SetUp() override {
        saved = Switches::now();
        InterpTest::SetUp();
        // The defaults, with autoexec off so no word runs as a shell command.
        _opt_echo = 0;
        _opt_verbose = 1;
        _opt_escape = 1;
        _opt_expression_off = 1;
        _opt_preprocessor = 1;
        _opt_stacktrace = 0;
        _opt_breakpoint = 0;
        // An empty path means no configuration is read, which ResetWithoutConfiguration relies on.
        _config_path[0] = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
        // The switches are restored after the interpreter is torn down, and the temporary ini file
        // is removed only when config made one.
        saved.restore();
        _config_path[0] = 0;
        if (!ini.empty()) unlink(ini.c_str());
    }
    std::string out;
    int run(const char* text) {
        int code = 0;
        out = capture_stdout([&] { code = oxlinEval(&in, text); });
        return code;
    }
    // Calls a handler directly, so the result it leaves is seen as it is.
    int call(OxlinCmdProc handler, std::vector<std::string> words) {
        std::vector<char*> argv;
        // words is a by-value copy that is never resized, so the char pointers into its buffers
        // stay valid for the whole call; the nullptr ends argv as in C's main.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int code = 0;
        out = capture_stdout([&] { code = handler(&in, (int)words.size(), argv.data(), nullptr); });
        return code;
    }
    void config(const char* text) {
        char name[] = "/tmp/kesmoor-options-XXXXXX";
        // mkstemp replaces the XXXXXX with a unique suffix and creates the file. The descriptor is
        // closed at once because ofstream reopens the file by name.
        int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        // ini is set before writing, so TearDown unlinks the file even if a later step fails.
        ini = name;
        // Line ends are CRLF; the caller's text must carry its own CRLF after each entry.
        std::ofstream(ini, std::ios::binary) << "[Config]\r\n" << text;
        // snprintf stops at the buffer size and always terminates, so an overlong path is cut, not
        // overrun.
        snprintf(_config_path, sizeof _config_path, "%s", ini.c_str());
    }
};

// Each case sets the result to "kept" first and then checks that setting an option leaves the
// result alone. The expression option is inverted: "off" stores 1 in _opt_expression_off.
TEST_F(Options, QueryAndSet) {
    struct Case {
        std::vector<std::string> words;
        int16_t* flag16;
        int32_t* flag32;
        int value;
    } cases[] = {
        {{"option", "expression", "off"}, &_opt_expression_off, nullptr, 1},
        {{"option", "expression", "on"}, &_opt_expression_off, nullptr, 0},
        {{"option", "expression", "off"}, &_opt_expression_off, nullptr, 1},
        {{"option", "autoexec", "on"}, &_opt_autoexec, nullptr, 1},
        {{"option", "AUTOEXEC", "Off"}, &_opt_autoexec, nullptr, 0},
        {{"option", "preprocessor", "off"}, &_opt_preprocessor, nullptr, 0},
        {{"option", "preprocessor", "on"}, &_opt_preprocessor, nullptr, 1},
        {{"option", "stacktrace", "on"}, nullptr, &_opt_stacktrace, 1},
        {{"option", "stacktrace", "off"}, nullptr, &_opt_stacktrace, 0},
        {{"option", "escape", "off"}, &_opt_escape, nullptr, 0},
        {{"option", "stacktrace", "off", "on"}, nullptr, &_opt_stacktrace, 1},  // on wins
        {{"option", "stacktrace", "off", "whatever"}, nullptr, &_opt_stacktrace, 0},
    };
    for (const Case& c : cases) {
        // This is a label for failure messages: the option name and its first argument.
        std::string text = c.words[1] + " " + c.words[2];
        oxlinSetResult(&in, "kept", 0);
        ASSERT_EQ(call(oxlinCommandOption, c.words), 0) << text;
        EXPECT_EQ(c.flag16 ? *c.flag16 : *c.flag32, c.value) << text;
        EXPECT_EQ(result(), "kept") << text;
    }

    EXPECT_EQ(run("option expression off"), 0);
    // With only a name, the command answers ON or OFF in the result. For expression, "OFF" matches
    // _opt_expression_off being 1.
    EXPECT_EQ(run("option expression"), 0);
    EXPECT_EQ(result(), "OFF");
    run("option expression on");
    // Option names match without regard to case, as "Expression" shows.
    run("option Expression");
    EXPECT_EQ(result(), "ON");
    run("option autoexec");
    EXPECT_EQ(result(), "OFF");
    run("option preprocessor");
    EXPECT_EQ(result(), "ON");
}

// Options are coupled. Turning escape on clears autoexec, but turning escape off leaves autoexec
// as it was. Echo on also sets verbose, and echo off clears both.
TEST_F(Options, Couplings) {
    _opt_autoexec = 1;
    run("option autoexec on");
    EXPECT_EQ(_opt_escape, 1);
    run("option escape on");
    EXPECT_EQ(_opt_escape, 1);
    EXPECT_EQ(_opt_autoexec, 0);
    _opt_autoexec = 1;
    run("option escape off");
    EXPECT_EQ(_opt_autoexec, 1);

    run("option echo on");
    EXPECT_EQ(_opt_echo, 1);
    EXPECT_EQ(_opt_verbose, 1);
    run("option echo");
    EXPECT_EQ(result(), "ON");
    _opt_verbose = 0;
    run("option echo");
    // With echo 1 but verbose 0, the query answers OFF.
    EXPECT_EQ(result(), "OFF");  // echo shows as on only with verbose
    _opt_verbose = 1;
    run("option echo off");
    EXPECT_EQ(_opt_echo, 0);
    EXPECT_EQ(_opt_verbose, 0);
    // errors are silenced too
    EXPECT_EQ(run("/ 7 0"), 1);
    EXPECT_EQ(out, "");
    run("option echo on");
    EXPECT_EQ(run("/ 7 0"), 1);
    EXPECT_NE(out.find("Integer division by zero"), std::string::npos);

    run("option echo off");
    // Breakpoint on also turns on echo and stacktrace. Breakpoint off clears only breakpoint.
    run("option breakpoint on");
    EXPECT_EQ(_opt_breakpoint, 1);
    EXPECT_EQ(_opt_echo, 1);
    EXPECT_EQ(_opt_stacktrace, 1);
    run("option breakpoint off");
    EXPECT_EQ(_opt_breakpoint, 0);
    EXPECT_EQ(_opt_echo, 1);
    _opt_echo = _opt_stacktrace = 0;
    // With no configuration, reset sets breakpoint, echo and stacktrace all to 1.
    run("option breakpoint reset");
    EXPECT_EQ(_opt_breakpoint, 1);
    EXPECT_EQ(_opt_echo, 1);
    EXPECT_EQ(_opt_stacktrace, 1);
    run("option breakpoint reset off");  // off still applies after reset
    EXPECT_EQ(_opt_breakpoint, 0);
}

// Each option has one save slot. Push stores the value the switch had before any on or off in the
// same command. For example, "stacktrace push on" saves 0, sets 1, and pop gives back 0.
TEST_F(Options, PushAndPop) {
    run("option stacktrace push on");
    EXPECT_EQ(_opt_stacktrace, 1);
    run("option stacktrace pop");
    EXPECT_EQ(_opt_stacktrace, 0);

    // A second push overwrites the first.
    run("option escape push off");
    // A bare push stores the current 0 over the saved 1, so the later pop restores 0, not 1.
    run("option escape push");
    EXPECT_EQ(_opt_escape, 0);
    run("option escape on");
    run("option escape pop");
    EXPECT_EQ(_opt_escape, 0);

    // push wins over pop; on and off apply afterwards
    run("option preprocessor push");
    run("option preprocessor off");
    run("option preprocessor pop");
    EXPECT_EQ(_opt_preprocessor, 1);
    // Here on applies after push, so push saves the default of 1 in _opt_expression_off. The next
    // command's push cancels its pop and saves 0 before off sets 1. The final pop then yields 0.
    run("option expression on push");
    run("option expression pop push off");
    EXPECT_EQ(_opt_expression_off, 1);
    run("option expression pop");
    EXPECT_EQ(_opt_expression_off, 0);

    _opt_echo = 1;
    run("option echo push");
    run("option echo off");
    // POP is matched without regard to case. Only echo comes back as 1; verbose stays at the 0
    // that echo off left.
    run("option echo POP");
    EXPECT_EQ(_opt_echo, 1);
    EXPECT_EQ(_opt_verbose, 0);  // pop restores echo alone

    _opt_autoexec = 1;
    run("option autoexec push off");
    EXPECT_EQ(_opt_autoexec, 0);
    run("option autoexec pop");
    EXPECT_EQ(_opt_autoexec, 1);
    // Autoexec goes back to 0 so it stays off for the rest of the test, as SetUp intends.
    _opt_autoexec = 0;

    run("option breakpoint push on");
    run("option breakpoint pop");
    EXPECT_EQ(_opt_breakpoint, 0);
}

// The slots are filled with each switch's value the first time option runs in a process, before
// that command's on or off applies. Here the first run sees stacktrace 1, so both pops restore 1,
// and a pop does not empty the slot.
TEST_F(Options, PopBeforePushRestoresTheFirstValue) {
    // In a fresh process: the slots are filled the first time option runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            _opt_stacktrace = 1;
            run("option stacktrace off");
            run("option stacktrace pop");
            int first = _opt_stacktrace;
            _opt_stacktrace = 0;
            run("option stacktrace pop");
            _exit(first == 1 && _opt_stacktrace == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Options, ResetWithoutConfiguration) {
    _opt_stacktrace = 1;
    run("option stacktrace reset off");
    EXPECT_EQ(_opt_stacktrace, 1);  // nothing configured; on and off are not applied
    // Echo reset without a configuration leaves echo 0 and verbose 1 as SetUp set them.
    run("option echo reset");
    EXPECT_EQ(_opt_echo, 0);
    EXPECT_EQ(_opt_verbose, 1);
    // Unlike stacktrace, preprocessor still applies off after a reset with nothing configured.
    run("option preprocessor reset off");
    EXPECT_EQ(_opt_preprocessor, 0);  // applied after reset
}

TEST_F(Options, ResetReadsTheConfiguration) {
    // The values yes, true, TRUE and 1 read as true; no and 0 read as false. Verbose is read
    // separately from ConsoleEcho.
    config("AutoExec=yes\r\nConsoleEcho=true\r\nVerbose=0\r\nBackslashEscapes=yes\r\n"
           "FlowControlUsesExpression=TRUE\r\nEnablePreprocessor=no\r\nStackTrace=1\r\n");
    run("option autoexec reset");
    EXPECT_EQ(_opt_autoexec, 1);
    run("option echo reset");
    EXPECT_EQ(_opt_echo, 1);
    EXPECT_EQ(_opt_verbose, 0);
    _opt_escape = 0;
    // Resetting escape to on clears autoexec, the same coupling as "escape on".
    run("option escape reset");
    EXPECT_EQ(_opt_escape, 1);
    EXPECT_EQ(_opt_autoexec, 0);
    run("option expression reset");
    // FlowControlUsesExpression=TRUE gives 0 here because the switch is inverted.
    EXPECT_EQ(_opt_expression_off, 0);
    run("option preprocessor reset on");
    EXPECT_EQ(_opt_preprocessor, 1);
    // An on after reset overrides the configured value; reset alone gives back
    // EnablePreprocessor=no.
    run("option preprocessor reset");
    EXPECT_EQ(_opt_preprocessor, 0);
    run("option stacktrace reset");
    EXPECT_EQ(_opt_stacktrace, 1);

    // This rewrites the ini file at the same kind of temporary path; reset reads the new values.
    config("BackslashEscapes=no\r\nFlowControlUsesExpression=no\r\n");
    _opt_autoexec = 1;
    _opt_expression_off = 0;
    run("option escape reset");
    EXPECT_EQ(_opt_escape, 0);
    EXPECT_EQ(_opt_autoexec, 1);
    run("option expression reset");
    EXPECT_EQ(_opt_expression_off, 1);

    _opt_escape = 1;
    // The autoexec command's off also resets escape from the configuration (BackslashEscapes=no
    // gives 0), whereas without a configuration escape stays 1.
    run("autoexec off");
    EXPECT_EQ(_opt_autoexec, 0);
    EXPECT_EQ(_opt_escape, 0);
}

TEST_F(Options, UnknownOption) {
    // An unknown name returns 1. The message goes both into the result, ending in CRLF, and to
    // standard output.
    EXPECT_EQ(run("option bogus on"), 1);
    EXPECT_EQ(result(), "option: Unknown option 'bogus'\r\n");
    EXPECT_NE(out.find("option: Unknown option 'bogus'"), std::string::npos) << out;
    // The name is a plain text, never a format.
    EXPECT_EQ(run("option %s%n"), 1);
    EXPECT_EQ(result(), "option: Unknown option '%s%n'\r\n");
}

// With no words, the handler prints the table and leaves the result as it was. The rule under the
// heading ends in a bare LF, unlike the other lines.
TEST_F(Options, Listing) {
    oxlinSetResult(&in, "kept", 0);
    _opt_stacktrace = 1;
    EXPECT_EQ(call(oxlinCommandOption, {"option"}), 0);
    EXPECT_EQ(result(), "kept");
    std::string expected =
        "Option Settings:\r\n\r\n"
        "Subcommand    Arg  Comment\r\n" +
        std::string(75, '-') +
        "\n"
        "autoexec      off: Autoexec unknown (disables CLI C-like escapes if ON)\r\n"
        "echo          off: Echo command and error results\r\n"
        "escape         on: C-like escapes. (Disabled in CLI by autoexec ON)\r\n"
        "expression    off: Flow control uses [eval]\r\n"
        "preprocessor   on: Macro preprocessor\r\n"
        "stacktrace     on: Debug stack trace\r\n"
        "breakpoint    off: Debugging Breakpoints\r\n";
    EXPECT_EQ(out, expected);
    _opt_expression_off = 0;
    run("option");
    // The expression row names [expr] when _opt_expression_off is 0 and [eval] when it is 1.
    EXPECT_NE(out.find("expression     on: Flow control uses [expr]\r\n"), std::string::npos) << out;
}

// With no word, autoexec prints its state. One word sets it, and any word other than on, here
// "maybe", turns it off. With two words the state is only shown. None of these change the result.
TEST_F(Options, AutoexecCommand) {
    _opt_autoexec = 1;
    EXPECT_EQ(run("autoexec"), 0);
    EXPECT_EQ(out, "Autoexec is ON\r\n");
    EXPECT_EQ(run("autoexec off"), 0);
    EXPECT_EQ(_opt_autoexec, 0);
    EXPECT_EQ(_opt_escape, 1);  // nothing configured
    run("autoexec");
    EXPECT_EQ(out, "Autoexec is OFF\r\n");
    run("autoexec On");
    EXPECT_EQ(_opt_autoexec, 1);
    run("autoexec on off");  // two words: only shown
    EXPECT_EQ(out, "Autoexec is ON\r\n");
    oxlinSetResult(&in, "kept", 0);
    call(oxlinCommandAutoexec, {"autoexec", "maybe"});
    EXPECT_EQ(_opt_autoexec, 0);
    EXPECT_EQ(result(), "kept");
}

}  // namespace
