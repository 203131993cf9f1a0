// Clock service: a millisecond tick count and a blocking sleep.
//
// Tests switch on the virtual clock: ticks then come from an in-process
// counter and a sleep advances that counter at once instead of waiting.
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t clock_ticks_ms();
// Blocks the thread for ms milliseconds (virtual clock: advances it).
void clock_sleep_ms(uint32_t ms);
// Switches the virtual clock on or off; switching it on starts it at 0.
void clock_use_virtual(bool on);
