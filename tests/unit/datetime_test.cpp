// The date, time and clock commands that read the clock or the zone, on the
// virtual clock in a zone set for the test.
#include <gtest/gtest.h>

#include <string>

#include "commands/system/datetime.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "tests/unit/interp_fixture.h"
#include "tests/unit/timezone.h"

namespace {

struct DateTime : QuietInterpTest {
    std::string out;  // what the last run wrote to standard output
    int code = 0;     // and its code

    std::string run(const char* script) {
        out = capture_stdout([&] { code = oxlinEval(&in, script); });
        return result();
    }
    void TearDown() override {
        clock_fake_end();
        QuietInterpTest::TearDown();
    }
};

// 2024-03-05 09:07:03.250 UTC, a Tuesday, day 65 of the year.
const int64_t kMarch5 = utcseconds(2024, 3, 5, 9, 7, 3);

TEST_F(DateTime, NowAndTheCurrentDate) {
    ZoneScope zone(kZoneNewYork);
    clock_fake_begin(0, kMarch5 * 1000 + 250);
    EXPECT_EQ(run("now -ctime"), std::to_string(kMarch5));
    // now reads the local wall-clock time back through the zone as standard
    // time, which in New York gives the serial of the UTC time.
    EXPECT_EQ(run("now"), "45356.379895833335468");
    EXPECT_EQ(run("date now"), "45356.3798958333");
    EXPECT_EQ(run("date"), "2024/03/05");
    EXPECT_EQ(run("date -separator -"), "2024-03-05");
    EXPECT_EQ(run("date -separator {}"), "20240305");
    EXPECT_EQ(run("date -year"), "2024");
    EXPECT_EQ(run("date -month"), "3");
    EXPECT_EQ(run("date -DAY"), "5");
    EXPECT_EQ(run("date -yday"), "65");
    EXPECT_EQ(run("date now -format {D d M Y H:i:s}"), "Tue 05 Mar 2024 04:07:03");
    // The zone moves the date: it is still 4 March in Honolulu.
    ZoneScope west("HST10");
    EXPECT_EQ(run("date"), "2024/03/04");
    EXPECT_EQ(run("date -day"), "4");
}

TEST_F(DateTime, TimeOfDayNow) {
    ZoneScope zone(kZoneLondon);
    clock_fake_begin(0, utcseconds(2024, 7, 1, 12, 5, 9) * 1000);  // 13:05:09 BST
    EXPECT_EQ(run("date now"), "45474.5452430556");
    EXPECT_EQ(run("time"), "13:05:09");
    EXPECT_EQ(run("time -hyphen"), "13-05-09");
    EXPECT_EQ(run("time -separator ."), "13.05.09");
    EXPECT_EQ(run("time -noseconds"), "13:05");
    EXPECT_EQ(run("time -noseconds -HYPHEN"), "13-05");
    EXPECT_EQ(run("time -ctime"), std::to_string(utcseconds(2024, 7, 1, 12, 5, 9)));
}

TEST_F(DateTime, ClockReadings) {
    ZoneScope zone(kZoneUtc);
    clock_fake_begin(5000, kMarch5 * 1000 + 250);
    EXPECT_EQ(run("clock seconds"), std::to_string(kMarch5));
    EXPECT_EQ(run("clock milliseconds"), std::to_string(kMarch5 * 1000 + 250));
    EXPECT_EQ(run("clock clicks"), "0");
    clock_fake_advance(1500);
    EXPECT_EQ(run("clock CLICKS"), "1500");
    EXPECT_EQ(run("clock format now -format {%D%o of %B %H:%M}"), "5th of March 09:07");
    EXPECT_EQ(run("clock format NOW"), "Tue Mar 05 09:07:04 2024");
    run("clock");
    EXPECT_EQ(code, OXLIN_STOP);
}

TEST_F(DateTime, ClockFormatUsesTheLocalZone) {
    ZoneScope zone(kZoneNewYork);
    EXPECT_EQ(run("clock format 0 -format %Y"), "1969");
    EXPECT_EQ(run("clock format 1709596800 -format {%D %H}"), "4 19");
}

TEST_F(DateTime, DaylightSaving) {
    struct {
        const char* zone;
        int64_t at;
        const char* dst;
        const char* bias;
        const char* offset;
        const char* standard;
        const char* daylight;
    } cases[] = {
        {kZoneLondon, utcseconds(2024, 1, 15), "0", "0", "60", "GMT", "BST"},
        {kZoneLondon, utcseconds(2024, 7, 15), "1", "0", "60", "GMT", "BST"},
        {kZoneNewYork, utcseconds(2024, 7, 15), "1", "-300", "60", "EST", "EDT"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", utcseconds(2024, 1, 15), "0", "60", "60", "CET", "CEST"},
        {kZoneUtc, utcseconds(2024, 7, 15), "0", "0", "0", "UTC", "UTC"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.dst);
        ZoneScope zone(c.zone);
        clock_fake_begin(0, c.at * 1000);
        EXPECT_EQ(run("is_dst"), c.dst);
        EXPECT_EQ(run("is_dst -bias"), c.bias);
        EXPECT_EQ(run("is_dst -offset"), c.offset);
        EXPECT_EQ(run("is_dst -standardname"), c.standard);
        EXPECT_EQ(run("is_dst -daylightname"), c.daylight);
    }
    run("is_dst -other");
    EXPECT_EQ(code, OXLIN_STOP);
}

TEST_F(DateTime, TimerAndTicksAcrossTheWrap) {
    clock_fake_begin(0xFFFFFFF0ull, 0);
    EXPECT_EQ(run("timer"), "4294967280");
    EXPECT_EQ(run("ticks"), "4294967280");
    clock_fake_advance(32);
    // The 32-bit timer wraps; the high word of ticks counts the wrap.
    EXPECT_EQ(run("timer"), "16");
    EXPECT_EQ(run("ticks"), "4294967312");
    clock_fake_advance(0x100000000ull);
    EXPECT_EQ(run("timer"), "16");
    EXPECT_EQ(run("ticks"), "8589934608");
}

TEST_F(DateTime, TimeOfAScript) {
    clock_fake_begin(1000, 0);
    oxlinSetVar(&in, "n", "0", -1);
    EXPECT_EQ(run("time {sleep 5; incr n} 4 -info"), "5000");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out,
              "Exit code:0 (ok) start:1000 ms end:1020 ms diff:20 ms iters:4\r\n"
              "5000 microsecond(s) per iteration\r\n");
    EXPECT_EQ(var("n"), "4");
    // The mean is rounded up; -quiet leaves the line out.
    oxlinSetVar(&in, "w", "10", -1);
    EXPECT_EQ(run("time {sleep $w; set w 0} 3 -quiet"), "3334");
    EXPECT_EQ(out, "");
    // The first code that is not 0 stops the runs and is the command's code.
    oxlinSetVar(&in, "n", "0", -1);
    EXPECT_EQ(run("time {incr n; sleep 2; break} 5 -info -quiet"), "400");
    EXPECT_EQ(code, OXLIN_BREAK);
    EXPECT_EQ(var("n"), "1");
    EXPECT_EQ(out, "Exit code:3 (break) start:1030 ms end:1032 ms diff:2 ms iters:5\r\n");
    // With the echo switch on, -quiet does not silence the line.
    int32_t saved = _opt_echo;
    _opt_echo = 1;
    run("time {sleep 1} 1 -quiet");
    _opt_echo = saved;
    EXPECT_EQ(out, "1000 microsecond(s) per iteration\r\n");
    // No iterations: nothing runs and the result stays.
    oxlinSetResult(&in, "kept", 4);
    EXPECT_EQ(call_handler(oxlinCommandTime, {"time", "incr n", "0"}), 0);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(var("n"), "1");
}

}  // namespace
