#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(Clock, VirtualSleepAdvancesAtOnce) {
    clock_use_virtual(true);
    EXPECT_EQ(clock_ticks_ms(), 0u);
    clock_sleep_ms(1000);
    clock_sleep_ms(250);
    EXPECT_EQ(clock_ticks_ms(), 1250u);
    clock_use_virtual(true);  // switching on again starts at 0
    EXPECT_EQ(clock_ticks_ms(), 0u);
    clock_use_virtual(false);
    uint32_t before = clock_ticks_ms();
    clock_sleep_ms(20);
    EXPECT_GE(clock_ticks_ms() - before, 20u);
}

#include "timezone.h"

TEST(Clock, FixedNowGivesLocalAndUtcTimeOfDay) {
    ZoneScope zone(kZoneNewYork);
    clock_set_virtual_now(utcseconds(2024, 3, 5, 9, 7, 3) * 1000 + 456);
    EXPECT_EQ(clock_epoch_ms(), utcseconds(2024, 3, 5, 9, 7, 3) * 1000 + 456);
    ClockTime utc, local;
    ASSERT_TRUE(clock_utc_time(&utc));
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.day, 5);
    EXPECT_EQ(utc.weekday, 2);
    EXPECT_EQ(utc.hour, 9);
    EXPECT_EQ(utc.minute, 7);
    EXPECT_EQ(utc.second, 3);
    EXPECT_EQ(utc.millisecond, 456);
    ASSERT_TRUE(clock_local_time(&local));
    EXPECT_EQ(local.hour, 4);  // EST, five hours behind
    EXPECT_EQ(local.day, 5);
    // Before 1970 the milliseconds still count forward within the second.
    clock_set_virtual_now(-1);
    ASSERT_TRUE(clock_utc_time(&utc));
    EXPECT_EQ(utc.year, 1969);
    EXPECT_EQ(utc.second, 59);
    EXPECT_EQ(utc.millisecond, 999);
}

TEST(Clock, FixedNowMovesOnlyWithVirtualSleeps) {
    ZoneScope zone(kZoneUtc);
    clock_set_virtual_now(1000000);
    clock_use_virtual(true);
    clock_sleep_ms(1500);
    EXPECT_EQ(clock_epoch_ms(), 1001500);
    clock_use_virtual(false);
    EXPECT_EQ(clock_epoch_ms(), 1001500);
    clock_use_real_now();
    int64_t real = clock_epoch_ms();
    EXPECT_GT(real, utcseconds(2020, 1, 1) * 1000);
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
        clock_set_virtual_now(c.at * 1000);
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
