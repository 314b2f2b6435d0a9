// A game that keeps the window alive: it shows a test picture with a pointer, reads keys and the
// mouse the way the game does, and reports them on stdout until PROBE_RUN_MS milliseconds have
// passed (default 3000) or a quit ends the process.
#include "game/game_main.h"
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_events.h"
#include "shell/host_settings.h"
#include "shell/host_video.h"

#include <cstdio>
#include <cstring>

namespace {

u8 arrow[8 * 8];

const u8 *probe_pointer(i32 *width, i32 *height, i32 *stride, i32 *, i32 *, i32)
{
    *width = *height = *stride = 8;
    return arrow;
}

void draw_test_picture()
{
    u8 rgb[768];
    for (i32 i = 0; i < 256; ++i) {
        rgb[3 * i] = (u8)i;
        rgb[3 * i + 1] = (u8)(255 - i);
        rgb[3 * i + 2] = (u8)(i * 7);
    }
    host_set_palette(rgb);
    for (i32 y = 0; y < 200; ++y)
        for (i32 x = 0; x < 320; ++x)
            host_screen[y * 320 + x] = (u8)((x / 20) * 16 + y / 25);
    std::memset(arrow, 255, sizeof arrow);
    host_set_cursor_provider(probe_pointer);
}

}  // namespace

i32 game_main(i32, char **)
{
    draw_test_picture();
    i32 run_ms = host_env_int("PROBE_RUN_MS");
    if (run_ms <= 0)
        run_ms = 3000;
    i32 fullscreen = host_is_fullscreen();
    u16 last_buttons = 0;
    std::printf("probe started\n");
    std::printf("start fullscreen %d setting %d\n", fullscreen, host_settings_read("fullscreen", -1));
    std::fflush(stdout);
    while (host_ticks_ms() < (u32)run_ms) {
        i32 k = host_get_key();
        if (k >= 0)
            std::printf("key %04x\n", k);
        i16 dx, dy, x, y;
        u16 buttons;
        host_read_mouse(&dx, &dy, &buttons);
        if (buttons != last_buttons)
            std::printf("buttons %u\n", buttons);
        last_buttons = buttons;
        if (host_get_mouse_position(0, 0, &x, &y))
            std::printf("pointer %d %d\n", x, y);
        if (host_is_fullscreen() != fullscreen) {
            fullscreen = host_is_fullscreen();
            std::printf("fullscreen %d setting %d\n", fullscreen, host_settings_read("fullscreen", -1));
        }
        std::fflush(stdout);
        host_delay_ms(1);
    }
    return 0;
}
