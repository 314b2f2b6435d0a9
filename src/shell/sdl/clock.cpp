// Clocks and frame pacing: time sources, the poll that keeps the window alive and presents once
// per display refresh, and the retrace and frame waits.
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_events.h"
#include "shell/host_log.h"
#include "shell/host_script.h"
#include "shell/host_video.h"

#include <SDL.h>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

struct PacingState {
    u64 present_period_us = 16666;
    u64 last_present_us = 0;
    u64 last_refresh_check_us = 0;
    u32 frame_counter = 0;
    i32 present_suppressed = 0;
    i32 framelog = -1;  // -1 until QUENBO_FRAMELOG is looked at
    i32 slack_set = 0;
    u64 counter_hz = 0;  // the performance counter's rate, fixed for the process; 0 until asked
};
PacingState pacing;

// A sleep ends late by the timer slack and the scheduler's wake-up (a tenth of a millisecond on
// a quiet machine); the last stretch before a wait's end is spun instead.
constexpr u64 SPIN_US = 100;

void sleep_until(u64 target_us, bool spin)
{
#ifdef __linux__
    // The default timer slack lets every sleep end up to 50 us late.
    if (!pacing.slack_set) {
        pacing.slack_set = 1;
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
#endif
    u64 margin = spin ? SPIN_US : 0;
    u64 now = host_time_us();
    if (target_us > now + margin)
        std::this_thread::sleep_for(std::chrono::microseconds(target_us - now - margin));
    while (spin && host_time_us() < target_us) {
    }
}

// Presents keep to the display period: one that waits for the vertical blank does so itself,
// so polls may come half a period after it; any other is due a whole period after the last.
u64 next_present_due_us()
{
    u64 interval = host_present_waits_for_vblank() ? pacing.present_period_us / 2
                                                   : pacing.present_period_us;
    return pacing.last_present_us + interval;
}

}  // namespace

u32 host_ticks_ms() { return SDL_GetTicks(); }

u64 host_time_us()
{
    // Read several times per poll: the rate is asked once.
    if (pacing.counter_hz == 0)
        pacing.counter_hz = SDL_GetPerformanceFrequency();
    return host_counter_to_us(SDL_GetPerformanceCounter(), pacing.counter_hz);
}

void host_delay_ms(u32 ms) { SDL_Delay(ms); }

u32 host_frame_count() { return pacing.frame_counter; }

u64 host_next_present_us() { return pacing.last_present_us + pacing.present_period_us; }

i32 host_clock_multiplier() { return host_parse_clock(std::getenv("QUENBO_CLOCK"), host_ticks_ms()); }

void host_set_present_suppressed(i32 on) { pacing.present_suppressed = on; }

void host_present_now()
{
    if (CursorProvider provider = host_cursor_provider()) {
        float px, py;
        host_pointer_position(&px, &py);
        i32 x256 = (i32)std::floor(256.0f * px), y256 = (i32)std::floor(256.0f * py);
        i32 width = 0, height = 0, stride = 0;
        i32 moved = host_pointer_moved() && !host_scripted_mouse_active() ? 1 : 0;
        const u8 *pixels = provider(&width, &height, &stride, &x256, &y256, moved);
        host_set_cursor(pixels, width, height, stride, x256, y256);
    }
    u64 t0 = host_time_us();
    // An unchanged picture is not drawn again. Where presents wait for the vertical blank, the
    // skipped one waits as long, so the frame count and every wait run as if it had been shown.
    if (!host_present_frame() && host_present_waits_for_vblank())
        sleep_until(pacing.last_present_us + pacing.present_period_us, false);
    // No compositor flush on this platform: the renderer waits for the vertical blank.
    pacing.last_present_us = host_time_us();
    pacing.frame_counter += 1;
    if (pacing.framelog < 0)
        pacing.framelog = host_env_present("QUENBO_FRAMELOG") ? 1 : 0;
    if (pacing.framelog)
        host_log("P %llu %llu", (unsigned long long)t0, (unsigned long long)pacing.last_present_us);
}

void host_poll()
{
    host_inject_sdl_clicks();
    host_inject_sdl_keys();
    host_pump_events();
    host_take_timed_screenshots();
    if (pacing.present_suppressed)
        return;
    u64 now = host_time_us();
    if (now - pacing.last_refresh_check_us > 1000000u) {
        pacing.last_refresh_check_us = now;
        pacing.present_period_us = host_refresh_period_us(host_display_refresh_rate());
    }
    if (now >= next_present_due_us())
        host_present_now();
}

void host_wait_frame()
{
    // While presents are suppressed nothing here would ever present.
    assert(!pacing.present_suppressed);
    u32 seen = pacing.frame_counter;
    host_poll();
    while (pacing.frame_counter == seen) {
        sleep_until(next_present_due_us(), false);
        host_poll();
    }
}

void host_wait_retrace()
{
    u64 target = host_retrace_target(host_time_us());
    for (;;) {
        host_poll();
        u64 t = host_time_us();
        if (t >= target)
            return;
        // Wake for a present falling due before the target, else sleep to the target itself.
        u64 due = next_present_due_us();
        if (!pacing.present_suppressed && due < target)
            sleep_until(due > t ? due : t, false);
        else
            sleep_until(target, true);
    }
}
