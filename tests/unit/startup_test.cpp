/*
 * Tests oxlinSetStartupVars, which makes the startup variables in the interpreter's global frame
 * from the argument list, the environment and _config_path. StartupVars clears _config_path after
 * each test, and start passes its words as the argument list. made_in_order rebuilds the order in
 * which the variables were made from the frame's list. The tests check exact values and the
 * constant and protected flags, an empty argument list, and a second call that finds the constants
 * already there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "incw/winsys.h"
#include "interp/procs/startup.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct StartupVars : InterpTest {
    void TearDown() override {
        _config_path[0] = 0;
        InterpTest::TearDown();
    }
    void start(std::vector<const char*> args) {
        std::vector<char*> list;
        for (const char* a : args) list.push_back((char*)a);
        // An empty list is passed as a null pointer with count 0.
        oxlinSetStartupVars(&in, (int)list.size(), list.empty() ? nullptr : list.data());
    }
    // The global frame's variables among the names, in the order they were made.
    std::vector<std::string> made_in_order(const std::vector<std::string>& names) {
        std::vector<std::string> order;
        // Each match is put at the front, which reverses the list's order; k_table order comes
        // back when the list runs newest first.
        for (OxlinVar* v = in.callframe->vars; v; v = v->next)
            for (const std::string& n : names)
                if (n == v->name) order.insert(order.begin(), n);
        return order;
    }
};

// The startup names in the order they are expected to be made.
const std::vector<std::string> k_table = {
    "exe_name", "argv0", "argc",    "argv", "env", "tcl_precision", "tcl_version", "tcl_config",
    "tcl_threaded", "tcl_cli", "tcl_date", "win64", "NAN", "pi",   "qbf",  "eof", "true", "false",
    "autoexec_ran", "tcl_cgi"};

}  // namespace

TEST_F(StartupVars, TheTableInOrderWithExactValues) {
    setenv("KESMOOR_STARTUP_PROBE", "x$y", 1);
    strcpy(_config_path, "/etc/a[1].ini");
    // The first word is the fixed entry and is not counted: the other three become argv 0 to 2,
    // argc is 3, and argv0 is the first of them.
    start({"kesmoor.exe", "/usr/bin/prog", "a b", "c[1]"});
    struct Value {
        const char* name;
        const char* value;
    } values[] = {
        {"argv0", "/usr/bin/prog"},
        {"argc", "3"},
        {"tcl_precision", "2"},
        {"tcl_version", "1.26"},
        {"tcl_config", "/etc/a\\[1\\].ini"},
        {"tcl_threaded", "0"},
        {"tcl_cli", "0"},
        {"NAN", "-1.#IND00000000000"},
        {"pi", "3.14159265358979323"},
        {"qbf", "The quick brown fox jumps over the lazy dog"},
        {"eof", "-1"},
        {"true", "1"},
        {"false", "0"},
        {"autoexec_ran", "0"},
        {"tcl_cgi", "0"},
        {"win64", IsWow64() ? "True" : "False"},
    };
    // Brackets and "$" in the argument list, the configuration path and the environment come back
    // escaped with a backslash.
    for (const Value& v : values) EXPECT_EQ(var(v.name), v.value) << v.name;
    EXPECT_EQ(element("argv", "0"), "/usr/bin/prog");
    EXPECT_EQ(element("argv", "1"), "a b");
    EXPECT_EQ(element("argv", "2"), "c\\[1\\]");
    EXPECT_EQ(element("argv", "3"), "<none>");
    EXPECT_EQ(element("env", "KESMOOR_STARTUP_PROBE"), "x\\$y");
    // The date is year/Mon/day@hh:mm:ss, with a three-letter month name.
    EXPECT_TRUE(std::regex_match(var("tcl_date"), std::regex("[0-9]{4}/[A-Z][a-z]{2}/[0-9]{2}@[0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << var("tcl_date");
    EXPECT_NE(var("exe_name").find("unit_tests"), std::string::npos);
    EXPECT_EQ(made_in_order(k_table), k_table);
    for (const std::string& name : k_table) {
        OxlinVar* v = oxlinGetVar(&in, name.c_str(), -1);
        ASSERT_NE(v, nullptr) << name;
        // Only autoexec_ran and tcl_cgi are plain variables; every other name is constant and
        // protected.
        bool constant = name != "autoexec_ran" && name != "tcl_cgi";
        EXPECT_EQ(v->is_constant, constant ? 1 : 0) << name;
        EXPECT_EQ(v->is_protected, constant ? 1 : 0) << name;
    }
    unsetenv("KESMOOR_STARTUP_PROBE");
}

TEST_F(StartupVars, WithoutArgumentsOnlyTheCounts) {
    start({});
    EXPECT_EQ(var("argv0"), "");
    EXPECT_EQ(var("argc"), "0");
    EXPECT_EQ(var("argv"), "<none>");
    EXPECT_EQ(var("tcl_config"), "<none>");  // no configuration path
    // A fresh interpreter, so the second start meets no constants from the first.
    oxlinFreeInterp(&in);
    oxlinInitInterp(&in);
    start({"kesmoor.exe"});  // the fixed entry alone
    EXPECT_EQ(var("argc"), "0");
    EXPECT_EQ(var("argv"), "<none>");
}

// The second call prints one "already exists" line for each name from the first except tcl_config,
// tcl_cli, autoexec_ran and tcl_cgi, and the first call's values stay: argv0 "/p", argc 2.
TEST_F(StartupVars, ASecondCallRefusesEveryConstantButTheCliMark) {
    start({"kesmoor.exe", "/p", "x"});
    std::string out = capture_stdout([&] { start({"kesmoor.exe", "/q"}); });
    std::string expected;
    for (const std::string& name : k_table) {
        if (name == "tcl_config" || name == "tcl_cli" || name == "autoexec_ran" || name == "tcl_cgi") continue;
        expected += "const: Variable '" + name + "' already exists \r\n";
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(var("argv0"), "/p");
    EXPECT_EQ(var("argc"), "2");
    EXPECT_EQ(element("argv", "1"), "x");
}
