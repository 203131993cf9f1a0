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
