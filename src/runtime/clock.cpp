// Game time from timer ticks, and the three clock holds.
#include "runtime/clock.h"

#include "runtime/seg.h"
#include "runtime/timer.h"
#include "shell/host_clock.h"

namespace {

struct ClockState {
    i32 last_multiplier = 1;  // QUENBO_CLOCK multiplier of the running span
};
ClockState clock;

bool frozen() { return game_var(GAME_VAR_CLOCK_FROZEN) != 0; }

// game_seconds_acc += speed x multiplier x ticks, wrapping at 32 bits as the game's does.
void fold(i32 multiplier, u16 ticks)
{
    u32 add = (u32)(i32)seg_i16(GAME_SPEED) * (u32)multiplier * ticks;
    seg_set_i32(GAME_SECONDS_ACC, (i32)((u32)seg_i32(GAME_SECONDS_ACC) + add));
}

void frame_tick_due_now() { seg_set_u16(CLOCK_FRAME_TICK, (u16)-clock_step_ticks()); }

}  // namespace

i16 clock_step_ticks()
{
    // A step rate of 0 comes only from altered saved data; it counts as one step per 50 ticks
    // instead of dividing by zero.
    i16 rate = game_var(GAME_VAR_STEP_RATE);
    return rate == 0 ? 50 : (i16)(50 / rate);
}

void clock_set_time_of_day(i16 s)
{
    i16 h = (i16)(s / 3600);
    i16 minute = (i16)(s / 60 - 60 * h);
    seg_set_i16(GAME_MINUTE, minute);
    seg_set_i16(GAME_SECOND, (i16)(s - 3600 * h - 60 * minute));
    seg_set_i16(GAME_HOUR, (i16)(h + 17 > 23 ? h - 7 : h + 17));
}

i16 clock_read(i16 *seconds)
{
    // A multiplier change folds the span so far at the old multiplier.
    i32 m = host_clock_multiplier();
    if (m != clock.last_multiplier) {
        if (!frozen()) {
            fold(clock.last_multiplier, timer_read_idle());
            timer_set(0);
        }
        clock.last_multiplier = host_clock_multiplier();
    }
    u32 whole = 0;
    if (frozen()) {
        seg_set_u16(CLOCK_SPAN_TICKS, 0);
    } else {
        u16 t = timer_read_idle();
        seg_set_u16(CLOCK_SPAN_TICKS, t);
        // Fold long spans before the 16-bit tick counter can wrap.
        if (t > 59999) {
            clock_stop();
            timer_reset();
            timer_set(0);
            frame_tick_due_now();
            t = timer_read_idle();
            seg_set_u16(CLOCK_SPAN_TICKS, t);
        }
        whole = t / 50u;
    }
    u32 s = (u32)seg_i32(GAME_SECONDS_ACC) / 50u +
            whole * (u32)(i32)seg_i16(GAME_SPEED) * (u32)host_clock_multiplier();
    i16 secs = (i16)s;
    seg_set_i16(GAME_SECONDS, secs);
    if (seconds)
        *seconds = secs;
    clock_set_time_of_day(secs);
    return secs;
}

i16 clock_get_seconds(i16 *seconds)
{
    i16 s = seg_i16(GAME_SECONDS);
    if (seconds)
        *seconds = s;
    return s;
}

void clock_reset()
{
    timer_reset();
    timer_set(0);
    seg_set_i32(GAME_SECONDS_ACC, 0);
}

void clock_stop()
{
    if (frozen())
        return;
    fold(host_clock_multiplier(), timer_read_idle());
}

void clock_restart()
{
    timer_reset();
    timer_set(0);
    frame_tick_due_now();
}

void clock_suspend()
{
    i16 depth = (i16)(seg_i16(CLOCK_RUN_DEPTH) - 1);
    seg_set_i16(CLOCK_RUN_DEPTH, depth);
    if (depth == 0)
        clock_stop();
}

void clock_resume()
{
    i16 depth = (i16)(seg_i16(CLOCK_RUN_DEPTH) + 1);
    seg_set_i16(CLOCK_RUN_DEPTH, depth);
    if (depth == 1)
        clock_restart();
}

void clock_freeze()
{
    i16 depth = (i16)(seg_i16(CLOCK_FREEZE_DEPTH) + 1);
    seg_set_i16(CLOCK_FREEZE_DEPTH, depth);
    if (depth != 1)
        return;
    fold(host_clock_multiplier(), timer_read_idle());
    timer_set(0);
    game_var_set(GAME_VAR_CLOCK_FROZEN, 1);
}

void clock_unfreeze()
{
    i16 depth = (i16)(seg_i16(CLOCK_FREEZE_DEPTH) - 1);
    seg_set_i16(CLOCK_FREEZE_DEPTH, depth);
    if (depth != 0)
        return;
    game_var_set(GAME_VAR_CLOCK_FROZEN, 0);
    timer_set(0);
    seg_set_u16(CLOCK_FRAME_TICK, 0);
}

void clock_forget_state() { clock = ClockState{}; }
