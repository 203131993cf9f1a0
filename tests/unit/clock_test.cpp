/*
 * Exercises the platform clock. After clock_fake_begin sets the tick count and the epoch
 * milliseconds, time moves only through clock_sleep and clock_fake_advance, and clock_fake_end
 * goes back to the real clock. While the clock is fake, sleeps, console titles and notes are
 * logged with the tick at which they happened. The zone tests pair a fixed epoch with a ZoneScope
 * to read local time and zone offsets.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"

TEST(Clock, VirtualClockMovesOnlyWithSleeps) {
    // The tick count starts 16 below 2^32, so a 32 ms sleep crosses the 32-bit limit.
    clock_fake_begin(0xFFFFFFF0ull, 86400000);  // 1970-01-02 00:00 UTC
    EXPECT_EQ(clock_ticks(), 0xFFFFFFF0u);
    clock_sleep(32);
    // 0xFFFFFFF0 + 32 = 0x100000010; the 32-bit count keeps the low part, 16, and the 64-bit count
    // keeps it all.
    EXPECT_EQ(clock_ticks(), 16u);  // the 32-bit count wraps
    EXPECT_EQ(clock_ticks64(), 0x100000010ull);
    clock_fake_advance(1500);
    ClockTime t;
    // 86400000 + 32 + 1500 ms is 1970-01-02 00:00:01.532.
    clock_utc_time(&t);
    EXPECT_EQ(t.year, 1970);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.day_of_week, 5);  // a Friday
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.millisecond, 532);
    clock_fake_end();
    // After clock_fake_end the real epoch is read again.
    EXPECT_GT(clock_epoch_ms(), 1600000000000);
}

TEST(Clock, TimelineHoldsSleepsAndTitlesAtTheirTimes) {
    clock_fake_begin(1000, 0);
    console_test_begin(80, 30, false);
    clock_sleep(250);
    console_set_title("Kesmoor");
    // A zero sleep is still logged as a sleep event.
    clock_sleep(0);
    clock_fake_note("mark");
    const std::vector<ClockEvent>& log = clock_fake_events();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].is_sleep);
    EXPECT_EQ(log[0].tick, 1000u);
    EXPECT_EQ(log[0].ms, 250u);
    EXPECT_FALSE(log[1].is_sleep);
    EXPECT_EQ(log[1].tick, 1250u);
    EXPECT_EQ(log[1].text, "title Kesmoor");
    EXPECT_EQ(log[2].ms, 0u);
    EXPECT_EQ(log[3].text, "mark");
    // Starting a fake clock again empties the log; once it ends, a title change is no longer
    // logged.
    clock_fake_begin(0, 0);
    EXPECT_TRUE(clock_fake_events().empty());
    clock_fake_end();
    console_set_title("real");
    EXPECT_TRUE(clock_fake_events().empty());
    console_test_end();
}

TEST(Clock, RealTicksRise) {
    uint64_t a = clock_ticks64();
    clock_sleep(5);
    EXPECT_GE(clock_ticks64(), a + 5);
}

#include "timezone.h"

TEST(Clock, FixedNowGivesLocalTimeInTheZone) {
    ZoneScope zone(kZoneNewYork);
    clock_fake_begin(0, utcseconds(2024, 3, 5, 9, 7, 3) * 1000 + 456);
    ClockTime local;
    clock_local_time(&local);
    EXPECT_EQ(local.hour, 4);  // EST, five hours behind
    EXPECT_EQ(local.day, 5);
    EXPECT_EQ(local.millisecond, 456);
}

// bias is in minutes, 300 for New York, five hours behind UTC; daylight_bias is -60 in both zones
// that have summer time, and daylight tells whether summer time applies at the fixed moment.
TEST(Clock, ZoneBiasesAndDaylight) {
    struct {
        const char* zone;
        int64_t at;
        int32_t bias, daylight_bias;
        bool daylight;
        const char* standard;
        const char* summer;
    } cases[] = {
        {kZoneUtc, utcseconds(2024, 7, 1), 0, 0, false, "UTC", ""},
        {kZoneLondon, utcseconds(2024, 1, 15), 0, -60, false, "GMT", "BST"},
        {kZoneLondon, utcseconds(2024, 7, 1), 0, -60, true, "GMT", "BST"},
        {kZoneNewYork, utcseconds(2024, 1, 15), 300, -60, false, "EST", "EDT"},
        {kZoneNewYork, utcseconds(2024, 7, 1), 300, -60, true, "EST", "EDT"},
    };
    for (auto& c : cases) {
        ZoneScope zone(c.zone);
        clock_fake_begin(0, c.at * 1000);
        ClockZone z;
        ASSERT_TRUE(clock_zone(&z));
        EXPECT_EQ(z.bias, c.bias) << c.zone;
        EXPECT_EQ(z.daylight_bias, c.daylight_bias) << c.zone;
        EXPECT_EQ(z.daylight, c.daylight) << c.zone;
        EXPECT_STREQ(z.standard_name, c.standard) << c.zone;
        // UTC has no summer-time name to check.
        if (*c.summer) {
            EXPECT_STREQ(z.daylight_name, c.summer) << c.zone;
        }
    }
}
