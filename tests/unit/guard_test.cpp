#include <gtest/gtest.h>

#include <new>
#include <string>

#include "interp/guard.h"
#include "interp/options.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct Guard : InterpTest {
    int16_t verbose_before = 0;
    void SetUp() override {
        InterpTest::SetUp();
        verbose_before = _opt_verbose;
        _opt_verbose = 1;  // the exception reports print only then
    }
    void TearDown() override {
        _opt_verbose = verbose_before;
        InterpTest::TearDown();
    }
};

// What the guard printed for an exception of each kind: one with a text of
// its own (std::bad_alloc) and one without (an int).
TEST_F(Guard, EachWordingReadsItsWay) {
    struct Case {
        OxlinGuardReport report;
        const char* with_text;     // printed for std::bad_alloc
        const char* without_text;  // printed for an exception without a text
        const char* error_msg;     // ::errorMsg afterwards
    };
    const Case cases[] = {
        {oxlinGuardName("oxlinCommandX"), "\r\nException in 'oxlinCommandX' at line 77 (std::bad_alloc)\r\n",
         "\r\nException in 'oxlinCommandX' at line 77\r\n", ""},
        {oxlinGuardNote("x", "Error in time conversion"), "\r\nException in 'x' at line 77 (Error in time conversion)\r\n",
         "\r\nException in 'x' at line 77 (Error in time conversion)\r\n", ""},
        {oxlinGuardNote("x", nullptr), "\r\nException in 'x' at line 77\r\n", "\r\nException in 'x' at line 77\r\n", ""},
        {oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, &in, "puts"), "puts: Exception near line 77 \r\n",
         "puts: Exception near line 77 \r\n", "puts: Exception near line 77\r\n"},
        {oxlinGuardMessage(OXLIN_GUARD_IN_EXPRESSION, &in, "pipe"), "pipe: Exception in expression \r\n",
         "pipe: Exception in expression \r\n", "pipe: Exception in expression\r\n"},
        {oxlinGuardUnhandled("lib"), "\r\nException in 'lib: Unhandled exception' at line 77 (lib)\r\n",
         "\r\nException in 'lib: Unhandled exception' at line 77 (lib)\r\n", ""},
    };
    SourceLineGuard line(77);
    for (const Case& c : cases) {
        for (bool text : {true, false}) {
            oxlinSetVar(&in, "::errorMsg", "", -1);
            int code = -1;
            std::string out = capture_stdout([&] {
                code = oxlinGuarded(c.report, [&]() -> int {
                    if (text) throw std::bad_alloc();
                    throw 1;
                });
            });
            EXPECT_EQ(code, OXLIN_ERROR) << c.report.name;
            EXPECT_EQ(out, text ? c.with_text : c.without_text) << c.report.name;
            EXPECT_EQ(error_msg(), c.error_msg) << c.report.name;
        }
    }
}

// The clean-up runs after the report and only when an exception came; without
// one the guard answers what the work answered.
TEST_F(Guard, CleanupFollowsTheReportOnlyOnAnException) {
    SourceLineGuard line(5);
    std::string out = capture_stdout([&] {
        EXPECT_EQ(oxlinGuarded(oxlinGuardNote("w", nullptr), [] { return 6; }, [] { out_puts("cleanup"); }), 6);
        EXPECT_EQ(oxlinGuarded(
                      oxlinGuardNote("w", nullptr), []() -> int { throw std::bad_alloc(); },
                      [&] {
                          out_puts("cleanup");
                          oxlinSetResult(&in, "0", 0);
                      }),
                  OXLIN_ERROR);
    });
    EXPECT_EQ(out, "\r\nException in 'w' at line 5\r\ncleanup");
    EXPECT_EQ(result(), "0");
}

}  // namespace
