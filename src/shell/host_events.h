// Keys and mouse as the game reads them: PC key strokes from a 16-entry ring, mouse motion and two
// button bits, and the pointer position in 320x200 screen pixels.
#pragma once
#include "shell/types.h"

// High byte the set-1 make code (0 for none), low byte the ASCII code (0 for none).
typedef u16 KeyStroke;

// Typed keys waiting for the game; the oldest is entries[head].
struct KeyRing {
    i32 count;
    i32 head;
    KeyStroke entries[16];
};
extern KeyRing host_key_ring;

// Queues a key; a full ring drops it. Returns 1 when queued, 0 when dropped.
i32 host_key_ring_push(KeyStroke key);
// The oldest key, removed, or -1 when the ring is empty.
i32 host_key_ring_pop();

// Logical 1280x960 coordinates to screen pixels with fraction.
void host_window_to_screen(i32 x, i32 y, float *sx, float *sy);
// Screen pixels per logical unit of relative motion: 0.25 and 5/24.
void host_relative_mouse_scale(float *fx, float *fy);

// The key stroke for an SDL scancode, the layout's key symbol and the modifier state; -1 when the
// key gives the game nothing (neither a make code nor an ASCII byte).
i32 host_translate_key(i32 scancode, i32 symbol, u32 modifiers);

// Drains the SDL event queue: keys into the ring, pointer and buttons, full screen on Alt+Enter and
// F11, exit with status 0 on a quit.
void host_pump_events();
// Polls, then the oldest typed key, else the next due scripted key, else -1. Never blocks.
i32 host_get_key();
// Pumps the events, then discards every waiting key.
void host_flush_keys();
// Polls and runs the due scripted mouse entries; relative motion of the scripts (whole parts) and
// the real buttons ORed with the scripted click. A press is reported at least once even when its
// release came in the same pump.
void host_read_mouse(i16 *dx, i16 *dy, u16 *buttons);
// 1 with *x, *y set when a new pointer position waits for the game and no scripted mouse is
// active; 0 otherwise. In full screen the first call anchors at the game's current position.
i32 host_get_mouse_position(i16 current_x, i16 current_y, i16 *x, i16 *y);
// The game's clamped position becomes the pointer (only in relative mode or with absolute moves).
void host_set_mouse_position(i16 x, i16 y);
// Forgets the pending position and the moved flag; in relative mode the next read anchors again.
void host_clear_mouse_moved();
// Relative mouse mode follows full screen.
void host_update_relative_mouse();
// 1 when a game-level mouse script drives the pointer (clicks or moves without absolute moves).
i32 host_scripted_mouse_active();
// The host pointer in screen pixels with fraction (drawn by the presenter).
void host_pointer_position(float *x, float *y);
// 1 when the real mouse moved the pointer since the game last took the position.
i32 host_pointer_moved();
// Scripted absolute move: the pointer jumps to the centre of pixel (x, y).
void host_pointer_jump(i32 x, i32 y);
// Set just before the process exits on a quit event.
extern i32 host_quit_flag;
// Forgets pointer, buttons and keys (tests).
void host_events_reset();
