// The platform services game code calls, on a clock the test controls: time, polls and presents,
// the retrace and frame waits, keys and mouse.
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_events.h"
#include "shell/host_overlay.h"
#include "shell/host_script.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include <cstdlib>

namespace {

// Keeps the test's clock, pointer state and present count in one shared record. Time moves when
// the test advances it, when a sleep is allowed to, or when a frame or retrace wait jumps it
// forward. Key reads, mouse reads and retrace waits go through host_poll, which presents once
// enough time has passed. Each present then runs the hook and the player, which may queue the
// input the game is waiting for.
struct TestHost {
    u64 now_us = 0;
    u64 last_present_us = 0;
    u32 frames = 0;
    i32 suppressed = 0;
    i32 sleep_advances = 1;
    i16 dx = 0, dy = 0;
    u16 buttons = 0;
    i32 has_new = 0, moved = 0;
    i16 new_x = 0, new_y = 0;
    i32 written = 0;
    i16 written_x = 0, written_y = 0;
    void (*present_hook)() = nullptr;
    void (*player)() = nullptr;
};
TestHost th;

// One frame at 60 Hz in whole microseconds; half of it, 8333, is the shortest gap after which a
// poll presents.
constexpr u64 PERIOD_US = 16666;

}  // namespace

void testhost_reset()
{
    th = TestHost();
    // The key ring lives outside the record, so it has to be emptied separately or strokes would
    // leak into the next test.
    host_key_ring = {0, 0, {}};
}

void testhost_advance_ms(u32 ms) { th.now_us += (u64)ms * 1000; }
void testhost_advance_us(u64 us) { th.now_us += us; }
void testhost_set_sleep_advances(i32 on) { th.sleep_advances = on; }
i32 testhost_push_key(u16 key) { return host_key_ring_push(key); }

void testhost_set_mouse(i16 dx, i16 dy, u16 buttons)
{
    th.dx = dx;
    th.dy = dy;
    th.buttons = buttons;
}

void testhost_move_pointer(i16 x, i16 y)
{
    th.new_x = x;
    th.new_y = y;
    th.has_new = 1;
    th.moved = 1;
}

i32 testhost_written_pointer(i16 *x, i16 *y)
{
    *x = th.written_x;
    *y = th.written_y;
    return th.written;
}

u32 testhost_present_count() { return th.frames; }
void testhost_set_present_hook(void (*hook)()) { th.present_hook = hook; }
void testhost_set_player(void (*player)()) { th.player = player; }

u32 host_ticks_ms() { return (u32)(th.now_us / 1000); }
u64 host_time_us() { return th.now_us; }
void host_delay_ms(u32 ms)
{
    if (th.sleep_advances)
        testhost_advance_ms(ms);
}
u32 host_frame_count() { return th.frames; }
u64 host_next_present_us() { return th.last_present_us + PERIOD_US; }
i32 host_clock_multiplier() { return host_parse_clock(std::getenv("QUENBO_CLOCK"), host_ticks_ms()); }
void host_set_present_suppressed(i32 on) { th.suppressed = on; }

void host_present_now()
{
    if (CursorProvider provider = host_cursor_provider()) {
        // Positions are in 1/256 pixel and the 128 aims at the pixel's centre: x 10 becomes 2688.
        // The provider gets their addresses and may change them.
        i32 x256 = th.new_x * 256 + 128, y256 = th.new_y * 256 + 128;
        i32 width = 0, height = 0, stride = 0;
        const u8 *pixels = provider(&width, &height, &stride, &x256, &y256, th.moved);
        host_set_cursor(pixels, width, height, stride, x256, y256);
    }
    host_overlay_check();  // as the presenter does at every present
    // Time and count are updated before the callbacks, so a hook sees this present counted, and a
    // hook that polls does not present again at the same clock time.
    th.last_present_us = th.now_us;
    th.frames += 1;
    if (th.present_hook)
        th.present_hook();
    if (th.player)
        th.player();
}

void host_poll()
{
    // After a present at 0 a poll at 8332 does nothing and one at 8333 presents. With the clock
    // standing still, polls alone never present again.
    if (!th.suppressed && th.now_us - th.last_present_us >= PERIOD_US / 2)
        host_present_now();
}

void host_wait_frame()
{
    // The real wait never returns here; fail the test instead of hanging it.
    if (th.suppressed)
        host_fatal("host_wait_frame while presents are suppressed");
    // The clock is only ever moved forward here; if half a period has already passed it stays, and
    // the present below happens either way.
    if (th.now_us < th.last_present_us + PERIOD_US / 2)
        th.now_us = th.last_present_us + PERIOD_US / 2;
    host_present_now();
}

void host_wait_retrace()
{
    th.now_us = host_retrace_target(th.now_us);
    host_poll();
}

i32 host_get_key()
{
    // Polling comes first so that a key pushed by the player callback during this present can be
    // returned by this same call.
    host_poll();
    return host_key_ring_pop();
}

void host_flush_keys() { host_key_ring.count = 0; }
// No scripts run on the test host: the tests drive the input themselves.
void host_script_room_entered(i32) {}

void host_read_mouse(i16 *dx, i16 *dy, u16 *buttons)
{
    host_poll();
    *dx = th.dx;
    *dy = th.dy;
    *buttons = th.buttons;
    th.dx = th.dy = 0;
}

i32 host_get_mouse_position(i16, i16, i16 *x, i16 *y)
{
    // Each pointer move is reported once; on 0 the outputs are left untouched. The moved flag
    // outlives this read and is cleared by host_clear_mouse_moved or a reset.
    if (!th.has_new)
        return 0;
    th.has_new = 0;
    *x = th.new_x;
    *y = th.new_y;
    return 1;
}

void host_set_mouse_position(i16 x, i16 y)
{
    th.written = 1;
    th.written_x = x;
    th.written_y = y;
}

void host_clear_mouse_moved()
{
    th.moved = 0;
    th.has_new = 0;
}
