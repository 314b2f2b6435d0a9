// The event pump and the game's input calls: keys into the ring, the pointer in screen pixels
// (absolute in a window, relative in full screen), two button bits (a press latched until read),
// full screen on Alt+Enter and F11, and exit on a quit event (SIGINT and SIGTERM arrive as one).
#include "shell/host_clock.h"
#include "shell/host_events.h"
#include "shell/host_menu_model.h"
#include "shell/host_script.h"
#include "shell/host_settings.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>

i32 host_quit_flag = 0;

namespace {

struct PointerState {
    u16 buttons = 0;
    // Presses not yet read by the game: a tap whose release falls into the same pump still counts.
    u16 latched = 0;
    float x = 0, y = 0;
    i32 new_x = 0, new_y = 0;
    i32 has_new = 0;
    i32 moved = 0;
    i32 relative_mode = 0;
    i32 relative_anchored = 0;
    float relative_x = 0, relative_y = 0;
    float relative_acc_x = 0, relative_acc_y = 0;
    i32 scripted_active = -1;  // -1 until the variables are looked at
};
PointerState ptr;

constexpr u64 PUMP_INTERVAL_US = 4000;
u64 last_pump_us = 0;  // when the window system was last asked for events

void set_pointer(float x, float y)
{
    ptr.x = x;
    ptr.y = y;
    ptr.new_x = (i32)std::floor(x);
    ptr.new_y = (i32)std::floor(y);
    ptr.has_new = 1;
    ptr.moved = 1;
}

void switch_fullscreen()
{
    host_toggle_fullscreen();
    host_update_relative_mouse();
    host_settings_write("fullscreen", host_is_fullscreen());
}

void on_motion(const SDL_MouseMotionEvent &m)
{
    if (!ptr.relative_mode) {
        i32 lx, ly;
        host_video_window_to_logical(m.x, m.y, &lx, &ly);
        float sx, sy;
        host_window_to_screen(lx, ly, &sx, &sy);
        set_pointer(sx, sy);
        return;
    }
    float fx, fy;
    host_relative_mouse_scale(&fx, &fy);
    float units = host_video_logical_per_point();
    float dx = (float)m.xrel * fx * units, dy = (float)m.yrel * fy * units;
    if (!ptr.relative_anchored) {
        ptr.relative_acc_x += dx;
        ptr.relative_acc_y += dy;
        return;
    }
    ptr.relative_x += dx;
    ptr.relative_y += dy;
    set_pointer(ptr.relative_x, ptr.relative_y);
}

// What the menu asked for: the quit ends the process like a quit event, the full-screen item
// switches and saves like F11, and a bar shown or hidden over the full screen changes the mouse
// mode.
void take_menu_requests()
{
    if (host_menu_quit_requested()) {
        host_quit_flag = 1;
        std::exit(0);
    }
    if (host_menu_take_fullscreen())
        switch_fullscreen();
    if (host_menu_take_visibility_change())
        host_update_relative_mouse();
}

u16 button_bit(u8 button)
{
    if (button == SDL_BUTTON_LEFT)
        return 1;
    if (button == SDL_BUTTON_RIGHT)
        return 2;
    return 0;
}

}  // namespace

void host_pump_events()
{
    // The game's waits poll every millisecond; asking the window system that often costs more
    // than the rest of an idle game. Events already queued (the scripts push theirs) are taken
    // at once; otherwise the window system is asked at most once per interval.
    u64 now = host_time_us();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && now - last_pump_us < PUMP_INTERVAL_US)
        return;
    last_pump_us = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (host_menu_consumes_event(&e)) {
            take_menu_requests();
            continue;
        }
        take_menu_requests();
        switch (e.type) {
        case SDL_QUIT:
            host_quit_flag = 1;
            std::exit(0);
        case SDL_KEYDOWN: {
            SDL_Scancode sc = e.key.keysym.scancode;
            if ((sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) ||
                sc == SDL_SCANCODE_F11) {
                switch_fullscreen();
                break;
            }
            i32 k = host_translate_key(sc, e.key.keysym.sym, e.key.keysym.mod);
            if (k >= 0)
                host_key_ring_push((KeyStroke)k);
            break;
        }
        case SDL_MOUSEMOTION:
            on_motion(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
            ptr.buttons |= button_bit(e.button.button);
            ptr.latched |= button_bit(e.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            ptr.buttons &= (u16)~button_bit(e.button.button);
            break;
        default:
            break;
        }
    }
}

i32 host_get_key()
{
    host_poll();
    i32 k = host_key_ring_pop();
    return k >= 0 ? k : host_script_next_key();
}

void host_flush_keys()
{
    host_pump_events();
    host_key_ring.count = 0;
}

void host_read_mouse(i16 *dx, i16 *dy, u16 *buttons)
{
    host_poll();
    u16 scripted = host_script_mouse_step();
    host_script_take_motion(dx, dy);
    *buttons = ptr.buttons | ptr.latched | scripted;
    ptr.latched = 0;
}

i32 host_get_mouse_position(i16 current_x, i16 current_y, i16 *x, i16 *y)
{
    if (ptr.relative_mode && !ptr.relative_anchored) {
        ptr.relative_anchored = 1;
        ptr.relative_x = (float)current_x + 0.5f + ptr.relative_acc_x;
        ptr.relative_y = (float)current_y + 0.5f + ptr.relative_acc_y;
        set_pointer(ptr.relative_x, ptr.relative_y);
    }
    if (!ptr.has_new || host_scripted_mouse_active())
        return 0;
    ptr.has_new = 0;
    *x = (i16)ptr.new_x;
    *y = (i16)ptr.new_y;
    return 1;
}

void host_set_mouse_position(i16 x, i16 y)
{
    if (!ptr.relative_mode && !std::getenv("QUENBO_ABSMOVES"))
        return;
    ptr.new_x = x;
    ptr.new_y = y;
    ptr.relative_x = ptr.x = (float)x;
    ptr.relative_y = ptr.y = (float)y;
}

void host_clear_mouse_moved()
{
    ptr.moved = 0;
    ptr.has_new = 0;
    if (ptr.relative_mode) {
        ptr.relative_anchored = 0;
        ptr.relative_acc_x = ptr.relative_acc_y = 0;
    }
}

void host_update_relative_mouse()
{
    // The pointer must reach a menu bar shown over the full screen.
    i32 wanted = host_is_fullscreen() && !host_menu_shown_in_fullscreen();
    if (wanted == ptr.relative_mode)
        return;
    ptr.relative_acc_x = ptr.relative_acc_y = 0;
    ptr.relative_mode = wanted;
    ptr.relative_anchored = 0;
    SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
}

i32 host_scripted_mouse_active()
{
    if (ptr.scripted_active < 0)
        ptr.scripted_active =
            (std::getenv("QUENBO_CLICKS") || std::getenv("QUENBO_MOVES")) &&
                    !std::getenv("QUENBO_ABSMOVES")
                ? 1
                : 0;
    return ptr.scripted_active;
}

void host_pointer_jump(i32 x, i32 y)
{
    set_pointer((float)x + 0.5f, (float)y + 0.5f);
    ptr.new_x = x;
    ptr.new_y = y;
}

void host_pointer_position(float *x, float *y)
{
    *x = ptr.x;
    *y = ptr.y;
}

i32 host_pointer_moved() { return ptr.moved; }

void host_events_reset()
{
    ptr = PointerState();
    host_key_ring = {0, 0, {}};
}
