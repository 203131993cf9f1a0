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
