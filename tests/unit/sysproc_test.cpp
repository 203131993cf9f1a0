// The process, environment and system-information commands where a script
// table cannot reach: switches, test modes of the services, results left
// unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/common/machine.h"
#include "commands/system/system.h"
#include "incw/winsys.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/account.h"
#include "platform/syserror.h"
#include "platform/sysinfo.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Words a handler may change in place, as the evaluator hands them over.
struct Words {
    // Owns the word texts; ptrs points into these buffers, so text must not grow once the pointers
    // are taken.
    std::vector<std::string> text;
    std::vector<char*> ptrs;
    Words(std::initializer_list<const char*> words) {
        for (const char* w : words) text.emplace_back(w);
        // The constructor fills text completely before taking the pointers. data() gives writable
        // char pointers, so a handler can change a word in place.
        for (std::string& s : text) ptrs.push_back(s.data());
        // A null entry ends argv, as the evaluator's arrays do, and argc does not count it.
        ptrs.push_back(nullptr);
    }
    int argc() const { return (int)text.size(); }
    char** argv() { return ptrs.data(); }
};

struct SysProc : InterpTest {
    SysProc() : InterpTest(1) {}
    // The option globals are captured when the fixture is built, so a test may change them freely
    // and TearDown puts them back.
    int16_t verbose = _opt_verbose, debug = _debug_mode, escape = _opt_escape;
    void SetUp() override {
        InterpTest::SetUp();
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = verbose;
        _debug_mode = debug;
        _opt_escape = escape;
        // Clearing the script path, the version override and the fake account keeps one test's
        // setup out of the next.
        _script_path[0] = 0;
        sysinfo_test_version(nullptr);
        account_test_end();
    }
    // Calls the handler directly, so that a result left in place shows.
    int call(OxlinCmdProc handler, Words w, const char* before = "before") {
        oxlinSetResult(&in, before, 0);
        return handler(&in, w.argc(), w.argv(), nullptr);
    }
    std::string var(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        // "(none)" covers both a missing variable and one without a value.
        return v && v->val ? v->val : "(none)";
    }
};

// Installs a zeroed version record named "Linux" with the given numbers as the version the
// system-information code reports; TearDown removes it.
void set_version(int32_t major, int32_t minor, int32_t build) {
    SysVersion v;
    memset(&v, 0, sizeof v);
    strcpy(v.name, "Linux");
    v.major = major;
    v.minor = minor;
    v.build = build;
    sysinfo_test_version(&v);
}

// Takes ownership of a heap string, frees it and returns a copy, with "(null)" for a null pointer.
std::string take(char* s) {
    std::string out = s ? s : "(null)";
    free(s);
    return out;
}

}  // namespace

// The result is the exit status of the command line. With the escape switch on, '\x' reaches the
// shell as 'x' and the test succeeds with 0; with it off the strings differ and it answers 1.
TEST_F(SysProc, ExecUnescapesTheLineOnlyWithTheEscapeSwitch) {
    _opt_escape = 1;
    EXPECT_EQ(call(oxlinCommandExec, {"exec", "test", "'\\x'", "=", "'x'"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    _opt_escape = 0;
    EXPECT_EQ(call(oxlinCommandExec, {"exec", "test", "'\\x'", "=", "'x'"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    // Any case of "exec" is left out; another command word stays in.
    EXPECT_EQ(call(oxlinCommandExec, {"EXEC", "exit", "6"}), OXLIN_OK);
    EXPECT_EQ(result(), "6");
    EXPECT_EQ(call(oxlinCommandExec, {"exit", "8"}), OXLIN_OK);
    EXPECT_EQ(result(), "8");
}

// With COMSPEC pointing at a missing program, exec and shell both answer OXLIN_ERROR with an empty
// result and print nothing. The old value is restored afterward, or removed if there was none.
TEST_F(SysProc, ExecThatCannotStartAnswersEmptyWithCodeOne) {
    const char* saved = getenv("COMSPEC");
    std::string keep = saved ? saved : "";
    setenv("COMSPEC", "/no/such/interpreter", 1);
    std::string out = capture_stdout([&] {
        EXPECT_EQ(call(oxlinCommandExec, {"exec", "true"}), OXLIN_ERROR);
    });
    EXPECT_EQ(result(), "");
    EXPECT_EQ(out, "");
    EXPECT_EQ(call(oxlinCommandShell, {"shell", "true"}), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
    if (saved) setenv("COMSPEC", keep.c_str(), 1);
    else unsetenv("COMSPEC");
}

// A 260-character word pushes the command line over shell's limit; the call fails and empties the
// result.
TEST_F(SysProc, ShellRefusesACommandLineLongerThanTheLimit) {
    std::string word(260, 'x');
    EXPECT_EQ(call(oxlinCommandShell, {"shell", word.c_str()}), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
}

// With verbose and debug off, a failed spawn prints nothing, keeps "before" and never creates the
// variable. With debug on, the messages name the command word as called ("run") and show the
// argument with a blank quoted.
TEST_F(SysProc, SpawnFailureIsQuietUnlessVerboseAndLeavesTheResult) {
    _opt_verbose = 0;
    _debug_mode = 0;
    std::string out = capture_stdout([&] {
        EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "no_such_program_kesmoor"}), OXLIN_ERROR);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(result(), "before");
    EXPECT_EQ(var("v"), "(none)");
    _debug_mode = 1;
    out = capture_stdout([&] {
        EXPECT_EQ(
            call(oxlinCommandSpawn, {"run", "v", "-nowait", "no_such_program_kesmoor", "x y"}),
            OXLIN_ERROR);
    });
    EXPECT_EQ(out,
              "run: Error creating child process for:\n'no_such_program_kesmoor'\r\n"
              "Command:'no_such_program_kesmoor \"x y\"'\r\n"
              "run: Try prefixing the command with: cmd.exe /c or $::env(COMSPEC) /c\r\n");
    EXPECT_EQ(result(), "before");
}

// The output is stored with "{", "$", "}" and "\\" each behind a backslash, and the result is the
// stored length. The five output characters "{$x}\\" become the nine shown. With "-" as the
// variable, the escaped output itself becomes the result.
TEST_F(SysProc, SpawnEscapesTheOutputAndAnswersItsLength) {
    _opt_escape = 0;
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "printf", "%s", "{$x}\\"}), OXLIN_OK);
    EXPECT_EQ(var("v"), "\\{\\$x\\}\\\\");
    EXPECT_EQ(result(), "9");
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "[a]"}), OXLIN_OK);
    EXPECT_EQ(result(), "\\[a\\]");
}

// With the escape switch on, each word is unescaped before the program runs, so "a\\x41" reaches
// printf as "ax41". With it off, the backslash reaches the output and is then doubled by the
// output escaping.
TEST_F(SysProc, SpawnUnescapesEachWordOnlyWithTheEscapeSwitch) {
    _opt_escape = 1;
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "%s", "a\\x41"}), OXLIN_OK);
    EXPECT_EQ(result(), "ax41");
    _opt_escape = 0;
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "%s", "a\\x41"}), OXLIN_OK);
    EXPECT_EQ(result(), "a\\\\x41");
}

// Options are read only in the word right after the variable. There "-Echo" in any case copies the
// output to stdout and still stores it, while a trailing "-echo" is just an argument to printf.
TEST_F(SysProc, SpawnOptionsStandRightAfterTheVariable) {
    std::string out = capture_stdout([&] {
        EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "%s", "-echo"}), OXLIN_OK);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(result(), "-echo");
    out = capture_stdout([&] {
        EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "-Echo", "printf", "seen"}), OXLIN_OK);
    });
    EXPECT_EQ(out, "seen");
    EXPECT_EQ(var("v"), "seen");
    EXPECT_EQ(result(), "4");
}

// Empty output sets the variable to "" and leaves the result untouched. With -nowait the variable
// is also "", since printf's output is not collected. With "-" and empty output the result becomes
// "".
TEST_F(SysProc, SpawnOfNothingButAnEmptyOutputSetsTheVariableEmpty) {
    oxlinSetVar(&in, "v", "old", 0);
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "true"}), OXLIN_OK);
    EXPECT_EQ(var("v"), "");
    EXPECT_EQ(result(), "before");
    oxlinSetVar(&in, "v", "old", 0);
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "-nowait", "printf", "x"}), OXLIN_OK);
    EXPECT_EQ(var("v"), "");
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "true"}), OXLIN_OK);
    EXPECT_EQ(result(), "");
}

// Only the text before the first NUL byte is kept, so output that starts with NUL leaves nothing.
TEST_F(SysProc, SpawnKeepsBlocksThatDoNotBeginWithZero) {
    _opt_escape = 0;
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "\\0skipped"}), OXLIN_OK);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "-", "printf", "kept\\0lost"}), OXLIN_OK);
    EXPECT_EQ(result(), "kept");
}

// 100000 NUL bytes leave the variable empty. 20000 lines of "abcdefgh\n" keep all 180000 bytes,
// and that length is the result.
TEST_F(SysProc, SpawnOfALongOutputKeepsAllOfIt) {
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "head", "-c", "100000", "/dev/zero"}),
              OXLIN_OK);
    EXPECT_EQ(var("v"), "");
    EXPECT_EQ(call(oxlinCommandSpawn, {"spawn", "v", "sh", "-c", "yes abcdefgh | head -n 20000"}),
              OXLIN_OK);
    EXPECT_EQ(result(), "180000");
    EXPECT_EQ(var("v").substr(0, 18), "abcdefgh\nabcdefgh\n");
}

// With the fake accepting the start, elevate answers 1 and restarts this program with each
// non-empty word quoted and followed by a blank. With no words the script path is passed, and with
// no script path nothing is passed. All three calls count as starts.
TEST_F(SysProc, ElevateStartsAgainWithTheWordsQuoted) {
    AccountFake fake;
    fake.start_accepted = true;
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandElevate, {"elevate", "a", "", "b c"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(account_test_state().started_parameters, "\"a\" \"b c\" ");
    strcpy(_script_path, "/home/u/s.tcl");
    EXPECT_EQ(call(oxlinCommandElevate, {"elevate"}), OXLIN_OK);
    EXPECT_EQ(account_test_state().started_parameters, "\"/home/u/s.tcl\" ");
    _script_path[0] = 0;
    EXPECT_EQ(call(oxlinCommandElevate, {"elevate"}), OXLIN_OK);
    EXPECT_EQ(account_test_state().started_parameters, "");
    EXPECT_EQ(account_test_state().starts, 3);
    char program[300];
    ASSERT_TRUE(sysinfo_program_path(program, sizeof program));
    EXPECT_EQ(account_test_state().started_program, program);
}

// A refused start answers 0; an account that is already root answers 1 without starting anything.
TEST_F(SysProc, ElevateAnswersZeroWhenRefusedAndOneWhenElevatedAlready) {
    AccountFake fake;
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandElevate, {"elevate", "x"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    fake.root = true;
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandElevate, {"elevate", "x"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(account_test_state().starts, 0);
}

// A user name of 24 characters is returned, but 25 or no user at all fails and leaves the result.
// An admin account that is not root answers 0 for is_elevated and 1 for is_admin.
TEST_F(SysProc, AccountQuestionsFollowTheAccountService) {
    AccountFake fake;
    fake.user = "abcdefghijklmnopqrstuvwx";  // 24 characters
    fake.admin = true;
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandUsername, {"username"}), OXLIN_OK);
    EXPECT_EQ(result(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(call(oxlinCommandIsElevated, {"is_elevated"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(call(oxlinCommandIsAdmin, {"is_admin"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    fake.user = "abcdefghijklmnopqrstuvwxy";  // one too many
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandUsername, {"username"}), OXLIN_ERROR);
    EXPECT_EQ(result(), "before");
    fake.has_user = false;
    account_test_begin(fake);
    EXPECT_EQ(call(oxlinCommandUsername, {"username"}), OXLIN_ERROR);
    EXPECT_EQ(result(), "before");
}

// Even with verbose off the failure is recorded in errorMsg, and the result is emptied.
TEST_F(SysProc, GetsidFailureEmptiesTheResult) {
    _opt_verbose = 0;
    EXPECT_EQ(call(oxlinCommandGetsid, {"getsid", "no_such_account_kesmoor"}), OXLIN_ERROR);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(var("errorMsg"), "getsid: Failed\r\n");
}

// get_win_error answers the last system error. win_error resets it only for the lowercase word
// "clear", and both calls leave the result alone.
TEST_F(SysProc, LastSystemErrorAndItsReset) {
    syserror_set_last(5);
    EXPECT_EQ(call(oxlinCommandGetWinError, {"get_win_error"}), OXLIN_OK);
    EXPECT_EQ(result(), "5");
    syserror_set_last(5);
    EXPECT_EQ(call(oxlinCommandWinError, {"win_error", "CLEAR"}), OXLIN_OK);
    EXPECT_EQ(syserror_last(), 5u);
    EXPECT_EQ(result(), "before");
    EXPECT_EQ(call(oxlinCommandWinError, {"win_error", "clear"}), OXLIN_OK);
    EXPECT_EQ(syserror_last(), 0u);
    EXPECT_EQ(result(), "before");
}

// One handler serves the host name and the network items, chosen by its command word in any case.
// Below version 5 "HostName" answers the local host name. The adapter arguments tried here all
// fail, and each message names the adapter number shown.
TEST_F(SysProc, HostNameBelowVersionFiveAndTheNetworkItems) {
    _opt_verbose = 0;
    set_version(4, 0, 9);
    char name[300];
    ASSERT_TRUE(sysinfo_host_name(name, sizeof name));
    EXPECT_EQ(call(oxlinCommandHostname, {"HostName"}), OXLIN_OK);
    EXPECT_EQ(result(), name);
    EXPECT_EQ(call(oxlinCommandHostname, {"domain", "3"}), OXLIN_ERROR);
    EXPECT_EQ(var("errorMsg"), "info domain: Failed for adapter #1\r\n");
    set_version(6, 1, 7601);
    EXPECT_EQ(call(oxlinCommandHostname, {"Adapter_Count"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(call(oxlinCommandHostname, {"ip_address", "-2"}), OXLIN_ERROR);
    EXPECT_EQ(var("errorMsg"), "info ip_address: Failed for adapter #-1\r\n");
    EXPECT_EQ(call(oxlinCommandHostname, {"hostname", "5"}), OXLIN_ERROR);
    EXPECT_EQ(var("errorMsg"), "info hostname: Failed for adapter #1\r\n");
}

// The three flags match the switches: "-LIST -TrueVer" gives the same text as (1,0,1), and
// "-vernum" the same as (0,1,0). Bit width comes from IsWow64. oxlinInfoWinver ignores the unknown
// "-other" and reads switches in any case.
TEST_F(SysProc, VersionTextForms) {
    const char* bits = IsWow64() ? "64" : "32";
    set_version(6, 1, 7601);
    EXPECT_EQ(take(GetWinVerString(0, 0, 0)),
              std::string("Windows Linux [6.1.7601] ") + bits + " bit");
    EXPECT_EQ(take(GetWinVerString(1, 0, 0)), std::string("{Windows Linux} 6.1.7601 ") + bits);
    EXPECT_EQ(take(GetWinVerString(0, 1, 0)), "6.1");
    EXPECT_EQ(take(GetWinVerString(1, 1, 1)), "6.1");
    // Below version 5 the version text has two minor digits; -truever does not.
    set_version(4, 0, 950);
    EXPECT_EQ(take(GetWinVerString(1, 0, 0)), std::string("{Windows Linux} 4.00.950 ") + bits);
    EXPECT_EQ(take(GetWinVerString(1, 0, 1)), std::string("{Windows Linux} 4.0.950 ") + bits);
    EXPECT_EQ(take(GetWinVerString(0, 1, 0)), "4.00");
    Words w = {"-LIST", "-other", "-TrueVer"};
    EXPECT_EQ(oxlinInfoWinver(&in, w.argc(), w.argv()), OXLIN_OK);
    EXPECT_EQ(result(), std::string("{Windows Linux} 4.0.950 ") + bits);
    Words v = {"-vernum"};
    EXPECT_EQ(oxlinInfoWinver(&in, v.argc(), v.argv()), OXLIN_OK);
    EXPECT_EQ(result(), "4.00");
}

// The text has the version 4 random UUID layout: 36 characters, hyphens at 8, 13, 18 and 23,
// uppercase hex, "4" at 14 and one of 8 to B at 19. Two calls differ.
TEST_F(SysProc, GuidTextForm) {
    std::string a = take(GetGuidString()), b = take(GetGuidString());
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (size_t i = 0; i < a.size(); i++) {
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(a[i], '-') << a;
        else EXPECT_TRUE(strchr("0123456789ABCDEF", a[i])) << a;
    }
    EXPECT_EQ(a[14], '4');
    EXPECT_TRUE(strchr("89AB", a[19])) << a;
}

// With autoexec on, an unknown command word runs as an external program, and its exit status
// becomes the result.
TEST_F(SysProc, AutoexecFallbackRunsTheUnknownWord) {
    _opt_autoexec = 1;
    EXPECT_EQ(oxlinEval(&in, "sh -c 'exit 12'"), OXLIN_OK);
    EXPECT_EQ(result(), "12");
}
