// The query commands where a script cannot reach: flags no command
// sets yet, the machine items through their fakes, and the state that
// explain must give back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "incw/stack.h"
#include "interp/evaluator.h"
#include "interp/options.h"
#include "platform/display.h"
#include "platform/netif.h"
#include "platform/procmem.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Runs with the interpreter's output quieted; run turns any failure into "<code N>" so one
// comparison covers both success and failure.
struct Reflection : QuietInterpTest {
    // The result of a script, or "<code N>" when it fails.
    std::string run(const char* script) {
        int code = oxlinEval(&in, script);
        if (code != OXLIN_OK) return "<code " + std::to_string(code) + ">";
        return result();
    }
    // Creates a global variable and returns its record, so tests can set flags no script command
    // sets.
    OxlinVar* make(const char* name, const char* value) {
        oxlinSetVar(&in, name, value, -1);
        return oxlinGetVar(&in, name, -1);
    }
    // Each fake is switched off before the base teardown, so a fake set by one test never leaks
    // into the next.
    void TearDown() override {
        display_test_end();
        netif_test_end();
        procmem_test_system(nullptr);
        QuietInterpTest::TearDown();
    }
};

TEST_F(Reflection, StaticAndPointerFlags) {
    // is_static reports the is_protected flag, and that flag does not make is_const true.
    make("s", "1")->is_protected = 1;
    make("p", "1024")->is_pointer = 1;
    make("v", "1");
    EXPECT_EQ(run("is_static s"), "1");
    EXPECT_EQ(run("is_static v"), "0");
    EXPECT_EQ(run("is_pointer p"), "1");
    EXPECT_EQ(run("is_pointer v"), "0");
    EXPECT_EQ(run("is_const s"), "0");
}

TEST_F(Reflection, EmptyStacksAndTables) {
    OxlinVar* st = make("st", "<stack>");
    st->type = OXLIN_VAR_STACK;
    st->stack = new Stack(10, 1);
    EXPECT_EQ(run("is_empty st"), "1");
    st->stack->pushstr("x");
    // is_empty follows the stack's contents, not the variable's text.
    EXPECT_EQ(run("is_empty st"), "0");
    // An array whose table is gone is empty whatever its marker text says.
    OxlinVar* arr = make("arr", "<array>");
    arr->type = OXLIN_VAR_ARRAY;
    // With no table attached the array counts as empty, and info argcount fails with code 1.
    EXPECT_EQ(run("is_empty arr"), "1");
    EXPECT_EQ(run("info argcount arr"), "<code 1>");
    EXPECT_EQ(error_msg(), "info: Array 'arr' does not exist\r\n");
}

TEST_F(Reflection, ExecutableNameMissing) {
    // This interpreter has no start-up variables, so no exe_name.
    EXPECT_EQ(run("set r kept; info nameofexecutable"), "kept");
    EXPECT_EQ(run("set r kept; info executablename"), "");
    std::string summary = run("info");
    EXPECT_EQ(summary.rfind("Tcl Version\t1.26\r\n", 0), 0u) << summary;
    EXPECT_EQ(summary.find("Executable:"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Commands:\t"), std::string::npos) << summary;
}

TEST_F(Reflection, ScriptPathAndEncryption) {
    strcpy(_script_path, "/tmp/a$b/run.ox");
    // A dollar sign in the path is escaped with a backslash, and scriptpath drops the last
    // component.
    EXPECT_EQ(run("info script"), "/tmp/a\\$b/run.ox");
    EXPECT_EQ(run("info scriptpath"), "/tmp/a\\$b");
    _script_path[0] = 0;
    EXPECT_EQ(run("info script"), "");
    // An empty path gives "" for script but "{}" for scriptpath.
    EXPECT_EQ(run("info scriptpath"), "{}");
    _encrypted_script = 1;
    EXPECT_EQ(run("info encrypted"), "1");
    _encrypted_script = 0;
    EXPECT_EQ(run("info encrypted"), "0");
}

TEST_F(Reflection, DisplaysAndNetwork) {
    display_test_begin(1920, 1080);
    EXPECT_EQ(run("info monitorcount"), "1");
    // A 0 by 0 fake display counts as no monitor.
    display_test_begin(0, 0);
    EXPECT_EQ(run("info monitorcount"), "0");
    netif_test_begin(true);
    EXPECT_EQ(run("info is_networked"), "1");
    netif_test_begin(false);
    EXPECT_EQ(run("info is_networked"), "0");
}

TEST_F(Reflection, MemoryFigures) {
    SystemMemory m = {3000000000ull, 1000000000ull, 8ull << 30, 1ull << 30, 1ull << 47, (1ull << 47) - 4096};
    procmem_test_system(&m);
    EXPECT_EQ(run("info memtotal"), "3000000000");
    // Subcommand names are matched without regard to case.
    EXPECT_EQ(run("info MEMAVAIL"), "1000000000");
    EXPECT_EQ(run("info memtotalpage"), "8589934592");
    EXPECT_EQ(run("info memavailpage"), "1073741824");
    EXPECT_EQ(run("info memtotalvirtual"), "140737488355328");
    EXPECT_EQ(run("info memavailvirtual"), "140737488351232");
    // 1e9 free of 3e9 total is 33.33 percent, shown with two decimals.
    EXPECT_EQ(run("info mempercentfree"), "33.33");
    EXPECT_EQ(run("info mem"), "0");
    m.total_physical = 0;
    procmem_test_system(&m);
    // A zero total answers "0" instead of dividing by it.
    EXPECT_EQ(run("info mempercentfree"), "0");
}

TEST_F(Reflection, ExplainGivesBackItsSwitch) {
    // explain must put back the switch it found, whether it succeeds or fails, for both starting
    // values.
    for (int16_t before : {0, 1}) {
        _explain = before;
        EXPECT_EQ(run("explain 1 + 2"), "[+ 1 2]");
        EXPECT_EQ(_explain, before);
        EXPECT_EQ(run("explain 1 +++ 2"), "<code 1>");
        EXPECT_EQ(error_msg(), "explain: Improper combination of + or - in '1 +++ 2'\r\n");
        EXPECT_EQ(_explain, before);
        EXPECT_EQ(run("explain 1 +"), "<code 1>");
        EXPECT_EQ(_explain, before);
    }
    _explain = 1;
}

}  // namespace
