// An interpreter with every built-in command, for tests that run script text.
// Autoexec is off, so a missing command is an error and never a shell command.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/register.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "tests/unit/capture.h"

struct InterpTest : testing::Test {
    OxlinInterp in;
    int leave_out_exit;

    explicit InterpTest(int leave_out_exit_ = 0) : leave_out_exit(leave_out_exit_) {}

    void SetUp() override {
        memset(&in, 0, sizeof in);
        oxlinCallTraceInit();
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, leave_out_exit);
        _opt_autoexec = 0;
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
    }
    std::string result() const { return in.result ? in.result : ""; }
    // The value of a variable as seen from the current frame, "<none>" when missing.
    std::string var(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        return v ? (v->val ? v->val : "") : "<none>";
    }
    std::string error_msg() {
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", 0);
        return v && v->val ? v->val : "";
    }
    // Enters a procedure-like frame one level down (dropped with oxlinDropCallFrame).
    void push_frame() {
        OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
        f->level = in.callframe->level + 1;
        f->caller = in.callframe;
        in.callframe = f;
    }
    // An array element's stored text, "<none>" when missing.
    std::string element(const char* array, const char* key) {
        const char* v = nullptr;
        if (!oxlinGetArrayItem(&in, array, key, &v, 0)) return "<none>";
        return v ? v : "<null>";
    }
    // Calls a handler directly with the words given, as an alias would.
    int call_handler(OxlinCmdProc handler, std::vector<std::string> words) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        return handler(&in, (int)words.size(), argv.data(), nullptr);
    }
};

// The same with the verbose switch off, so reported messages are only stored
// in ::errorMsg and not printed.
struct QuietInterpTest : InterpTest {
    int16_t saved_verbose = 0;  // the switch as it was before the test
    void SetUp() override {
        InterpTest::SetUp();
        saved_verbose = _opt_verbose;
        _opt_verbose = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = saved_verbose;
    }
};
