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
#include <cmath>
#include <cstdlib>

namespace {

struct PacingState {
    u64 present_period_us = 16666;
    u64 last_present_us = 0;
    u64 last_refresh_check_us = 0;
    u32 frame_counter = 0;
    i32 present_suppressed = 0;
    i32 framelog = -1;  // -1 until QUENBO_FRAMELOG is looked at
};
PacingState pacing;

}  // namespace

u32 host_ticks_ms() { return SDL_GetTicks(); }

u64 host_time_us()
{
    return host_counter_to_us(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency());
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
    host_present_frame();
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
    if (now - pacing.last_present_us >= pacing.present_period_us / 2)
        host_present_now();
}

void host_wait_frame()
{
    // While presents are suppressed nothing here would ever present.
    assert(!pacing.present_suppressed);
    u32 seen = pacing.frame_counter;
    host_poll();
    while (pacing.frame_counter == seen) {
        host_delay_ms(1);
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
        if (target - t > 2000)
            host_delay_ms(1);
    }
}
