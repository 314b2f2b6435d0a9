// The game timer: ticks of an emulated PC interval timer (about 50 a second), counted from the
// shell's millisecond clock and multiplied by QUENBO_SPEED. Every busy wait reads time through
// timer_read_idle, which keeps the window alive and sleeps while the tick stands.
#pragma once
#include "shell/types.h"

constexpr u32 TIMER_PIT_HZ = 1193182;
constexpr u32 TIMER_PIT_DIVISOR = 23860;
constexpr u32 TIMER_TICKS = 0x9014;  // u16: the last computed tick value

// QUENBO_SPEED, read on first use; 1 when unset or below 1.
i32 timer_speed();
// The tick counter restarts at n from now; timer_reset is timer_set(0).
void timer_set(u16 n);
void timer_reset();
// Ticks since the last timer_set plus its start value, mod 65,536; also stored at TIMER_TICKS.
u16 timer_read();
// The same after a window-event poll; sleeps 1 ms when the tick has not moved since last time.
u16 timer_read_idle();
// Ticks in 1/256 units since program start (the screen transitions).
u64 timer_read_fine();
// Microseconds that a number of ticks lasts at the current speed (19,996 for one tick at 1).
u64 timer_ticks_to_us(u32 ticks);
// The shell's microsecond clock and its expected next present.
u64 timer_now_us();
u64 timer_next_present_us();

// Forgets the speed and the host-side counters, so the next call reads QUENBO_SPEED again (tests).
void timer_forget_state();
