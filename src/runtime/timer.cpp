// Tick arithmetic of the emulated interval timer over the shell's clocks.
#include "runtime/timer.h"

#include "runtime/seg.h"
#include "shell/host.h"
#include "shell/host_clock.h"

namespace {

struct TimerState {
    i32 speed = -1;       // -1 = QUENBO_SPEED not read yet
    u16 tick_base = 0;    // tick value at the last timer_set
    u32 base_ms = 0;      // host milliseconds at the last timer_set
    u16 last_tick = 0;    // last value handed out by timer_read_idle
};
TimerState timer;

// Ticks since the base: elapsed ms x speed x PIT rate / (divisor x 1000), truncated.
u16 ticks_now()
{
    u32 elapsed = host_ticks_ms() - timer.base_ms;
    u64 ticks = (u64)elapsed * (u64)(u32)timer_speed() * TIMER_PIT_HZ / (TIMER_PIT_DIVISOR * 1000ull);
    u16 t = (u16)(ticks + timer.tick_base);
    seg_set_u16(TIMER_TICKS, t);
    return t;
}

}  // namespace

i32 timer_speed()
{
    if (timer.speed == -1) {
        i32 s = host_env_int("QUENBO_SPEED");
        timer.speed = s < 1 ? 1 : s;
    }
    return timer.speed;
}

void timer_set(u16 n)
{
    timer.tick_base = n;
    timer.base_ms = host_ticks_ms();
    seg_set_u16(TIMER_TICKS, n);
}

void timer_reset() { timer_set(0); }

u16 timer_read() { return ticks_now(); }

u16 timer_read_idle()
{
    host_poll();
    u16 t = ticks_now();
    if (t == timer.last_tick) {
        host_delay_ms(1);
        return t;
    }
    timer.last_tick = t;
    return t;
}

u64 timer_read_fine()
{
    return (u64)host_ticks_ms() * (u64)(u32)timer_speed() * TIMER_PIT_HZ * 256u /
           (TIMER_PIT_DIVISOR * 1000ull);
}

// ticks x 23,860,000,000,000,000 / 1,193,182,000,000 passes 64 bits above 773 ticks. Both
// constants share a factor of 10^6, and the quotient is split into its whole part per tick and the
// remainder, which gives the same truncated result for every u32 tick count.
u64 timer_ticks_to_us(u32 ticks)
{
    constexpr u64 num = 23860000000ull;  // divisor x 10^6, in µs per PIT Hz
    constexpr u64 den = TIMER_PIT_HZ;
    u64 us = (u64)ticks * (num / den) + (u64)ticks * (num % den) / den;
    return us / (u64)(u32)timer_speed();
}

u64 timer_now_us() { return host_time_us(); }

u64 timer_next_present_us() { return host_next_present_us(); }

void timer_forget_state() { timer = TimerState{}; }
