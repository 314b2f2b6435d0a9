// Clocks and frame pacing: the game's time sources, the poll that keeps the window alive and
// presents once per display refresh, and the two blocking waits built on it.
#pragma once
#include "shell/types.h"

// Period of the emulated 70.09 Hz display retrace.
constexpr u64 RETRACE_PERIOD_US = 14268;

// Milliseconds since SDL started; the game timer counts from it.
u32 host_ticks_ms();
// Microseconds of the performance counter.
u64 host_time_us();
// Sleeps.
void host_delay_ms(u32 ms);
// Presents so far.
u32 host_frame_count();
// When the next display refresh is expected: last present + one refresh period.
u64 host_next_present_us();
// The QUENBO_CLOCK multiplier in force now (1 when unset).
i32 host_clock_multiplier();
// Non-zero: host_poll does not present (the game presents itself).
void host_set_present_suppressed(i32 on);
// Asks the pointer callback, presents one frame and counts it.
void host_present_now();
// Scripted events, event pump, timed screenshots; then a present once half a refresh period
// has passed, unless presents are suppressed.
void host_poll();
// Returns after the next present. Must not be called while presents are suppressed.
void host_wait_frame();
// Returns at the next multiple of RETRACE_PERIOD_US.
void host_wait_retrace();

// Counter ticks to microseconds without overflowing 64 bits.
u64 host_counter_to_us(u64 counter, u64 frequency);
// The next multiple of RETRACE_PERIOD_US strictly after now.
u64 host_retrace_target(u64 now_us);
// Microseconds per refresh at rate Hz (rate must be positive).
u64 host_refresh_period_us(i32 rate);
