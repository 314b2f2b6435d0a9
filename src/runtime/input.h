// Game input: PC key strokes through the two key maps into game key codes, mouse motion and
// buttons into the pending pointer motion, and one input event per poll (select or cancel).
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

// Game key codes; 25..28, 36 and 37 are never produced.
constexpr i16 KEY_F1 = 0;         // ..KEY_F10 = 9
constexpr i16 KEY_0 = 10;         // ..KEY_9 = 19
constexpr i16 KEY_ESC = 20;
constexpr i16 KEY_UP = 21;
constexpr i16 KEY_DOWN = 22;
constexpr i16 KEY_LEFT = 23;
constexpr i16 KEY_RIGHT = 24;
constexpr i16 KEY_MINUS = 29;
constexpr i16 KEY_PLUS = 30;
constexpr i16 KEY_ENTER = 31;
constexpr i16 KEY_SPACE = 32;
constexpr i16 KEY_BACKSPACE = 33;
constexpr i16 KEY_COMMA = 34;
constexpr i16 KEY_PERIOD = 35;
constexpr i16 KEY_A = 38;         // ..KEY_Z = 63
constexpr i16 KEY_TAB = 64;
constexpr i16 KEY_NONE = -1;

// input_event values; both buttons together give 3.
constexpr i16 INPUT_EVENT_NONE = 0;
constexpr i16 INPUT_EVENT_SELECT = 1;  // left button or Enter
constexpr i16 INPUT_EVENT_CANCEL = 2;  // right button or Escape

constexpr u32 INPUT_MOUSE_DELTA = 0x16A2;    // 2 x i16: motion of the last mouse read
constexpr u32 INPUT_FRAME_EVENT = 0x7AF4;    // i16: the event the frame pump took this pass

// The next typed key as a game key code; KEY_NONE when none waits or it has no mapping.
i16 input_read_key();
// The game key code of one key stroke (high byte scan code, low byte ASCII).
i16 input_map_key(u16 stroke);
// Reads the shell's motion and buttons into INPUT_MOUSE_DELTA, taking a new absolute pointer
// position as motion and writing a clamped one back to the shell. Returns the button bits.
u16 input_read_mouse();
// input_read_mouse, the motion added to the pending motion, and new buttons as input_event.
u16 input_poll_mouse();
// One poll of mouse and keys (arrows move the pointer, Enter and Escape raise an event, other
// keys go to the room key handler); returns input_event.
i16 input_poll();
// Drops the shell's pending motion; INPUT_MOUSE_DELTA becomes 0.
void input_reset_mouse();
// The shell empties its key ring.
void input_flush_keys();
