#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(Clock, VirtualClockMovesOnlyWithSleeps) {
    clock_fake_begin(0xFFFFFFF0ull, 86400000);  // 1970-01-02 00:00 UTC
    EXPECT_EQ(clock_ticks(), 0xFFFFFFF0u);
    clock_sleep(32);
    EXPECT_EQ(clock_ticks(), 16u);  // the 32-bit count wraps
    EXPECT_EQ(clock_ticks64(), 0x100000010ull);
    clock_fake_advance(1500);
    ClockTime t;
    clock_utc_time(&t);
    EXPECT_EQ(t.year, 1970);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.day_of_week, 5);  // a Friday
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.millisecond, 532);
    clock_fake_end();
    EXPECT_GT(clock_epoch_ms(), 1600000000000);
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
        if (*c.summer) {
            EXPECT_STREQ(z.daylight_name, c.summer) << c.zone;
        }
    }
}
