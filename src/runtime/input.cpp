// Keys, mouse and the per-poll input event.
#include "runtime/input.h"

#include "runtime/hooks.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "shell/host.h"
#include "shell/host_events.h"
#include "shell/host_log.h"

namespace {

constexpr u8 KEY_MAP_NONE = 0xFF;
constexpr i16 REPEAT_STEP_START = 2;
constexpr i16 REPEAT_STEP_GROWS_TO = 15;  // the step grows while at most this: 2, 4, ..., 16

void add_game_var(int n, i16 d) { game_var_set(n, (i16)(game_var(n) + d)); }

// Arrow keys move the pointer by a step that grows while the same arrow repeats.
void arrow_motion(i16 key)
{
    // KEY_UP to KEY_RIGHT (21..24) become 1..4, the value stored to recognise a repeat.
    i16 dir = (i16)(key - 20);
    i16 step = seg_i16(INPUT_REPEAT_STEP);
    if (dir == seg_i16(INPUT_REPEAT_DIR)) {
        if (step <= REPEAT_STEP_GROWS_TO)
            step = (i16)(step + 2);
    } else {
        // Only a different arrow restarts the step here; the same arrow continues from the stored
        // step, however long ago it was pressed.
        seg_set_i16(INPUT_REPEAT_DIR, dir);
        step = REPEAT_STEP_START;
    }
    seg_set_i16(INPUT_REPEAT_STEP, step);
    if (key == KEY_UP)
        add_game_var(GAME_VAR_PENDING_DY, (i16)-step);
    else if (key == KEY_DOWN)
        add_game_var(GAME_VAR_PENDING_DY, step);
    else if (key == KEY_LEFT)
        add_game_var(GAME_VAR_PENDING_DX, (i16)-step);
    else
        add_game_var(GAME_VAR_PENDING_DX, step);
    // Keyboard motion must not be overridden by a stale real pointer position.
    host_clear_mouse_moved();
}

}  // namespace

i16 input_map_key(u16 stroke)
{
    // A non-zero low byte selects the ASCII map, otherwise the scan code selects the other. The
    // masks keep each index within 0..127, so ASCII 0xE4 reads entry 0x64.
    u8 code = (stroke & 0xFF) != 0 ? seg_u8(INPUT_KEY_ASCII_MAP + (stroke & 0x7F))
                                   : seg_u8(INPUT_KEY_SCAN_MAP + ((stroke >> 8) & 0x7F));
    return code == KEY_MAP_NONE ? KEY_NONE : (i16)code;
}

i16 input_read_key()
{
    i32 k = host_get_key();
    return k == -1 ? KEY_NONE : input_map_key((u16)k);
}

u16 input_read_mouse()
{
    i16 dx = 0, dy = 0;
    u16 buttons = 0;
    host_read_mouse(&dx, &dy, &buttons);
    i16 px = seg_i16(INPUT_POINTER_X), py = seg_i16(INPUT_POINTER_Y);
    i16 hx = 0, hy = 0;
    if (host_get_mouse_position(px, py, &hx, &hy)) {
        // The absolute position replaces the relative motion. Motion still pending is subtracted
        // because input_poll_mouse adds this delta to it: with the pointer at 100, 5 pending and
        // the target at 120, the delta is 15, pending becomes 20 and the pointer lands on 120.
        dx = (i16)(hx - game_var(GAME_VAR_PENDING_DX) - px);
        dy = (i16)(hy - game_var(GAME_VAR_PENDING_DY) - py);
        i16 cx = input_clamp_x(hx);
        i16 cy = input_clamp_y(hy);
        if (cx != hx || cy != hy)
            host_set_mouse_position(cx, cy);
        if (host_env_int("QUENBO_MOUSELOG") != 0)
            host_log("MOUSE ziel=%d,%d zeiger=%d,%d begrenzt=%d,%d", hx, hy, px, py, cx, cy);
    }
    seg_set_i16(INPUT_MOUSE_DELTA, dx);
    seg_set_i16(INPUT_MOUSE_DELTA + 2, dy);
    return buttons;
}

u16 input_poll_mouse()
{
    u16 bits = input_read_mouse();
    add_game_var(GAME_VAR_PENDING_DX, seg_i16(INPUT_MOUSE_DELTA));
    add_game_var(GAME_VAR_PENDING_DY, seg_i16(INPUT_MOUSE_DELTA + 2));
    // Zero bits leave the event alone, so a click outlasts the button's release until the event
    // variable is changed elsewhere. A different button state replaces the waiting event.
    if (bits != 0 && (i16)bits != game_var(GAME_VAR_INPUT_EVENT))
        game_var_set(GAME_VAR_INPUT_EVENT, (i16)bits);
    return bits;
}

i16 input_poll()
{
    input_poll_mouse();
    i16 k = input_read_key();
    // The mouse was polled first, so a button takes precedence over Enter or Escape in the same
    // pass. The key has been read by then and is not kept for a later poll.
    if (game_var(GAME_VAR_INPUT_EVENT) == INPUT_EVENT_NONE) {
        if (k == KEY_ENTER)
            game_var_set(GAME_VAR_INPUT_EVENT, INPUT_EVENT_SELECT);
        else if (k == KEY_ESC)
            game_var_set(GAME_VAR_INPUT_EVENT, INPUT_EVENT_CANCEL);
    }
    // Arrows end here. Everything else reaches the room hook, including Enter, Escape and the
    // KEY_NONE of a pass without a key, so the hook must accept -1.
    if (k >= KEY_UP && k <= KEY_RIGHT)
        arrow_motion(k);
    else
        hook_room_key(k);
    return game_var(GAME_VAR_INPUT_EVENT);
}

void input_reset_mouse()
{
    // The values read are thrown away. Motion already added to the pending game variables stays
    // and still moves the pointer.
    i16 dx = 0, dy = 0;
    u16 buttons = 0;
    host_read_mouse(&dx, &dy, &buttons);
    seg_set_i16(INPUT_MOUSE_DELTA, 0);
    seg_set_i16(INPUT_MOUSE_DELTA + 2, 0);
}

void input_flush_keys() { host_flush_keys(); }
