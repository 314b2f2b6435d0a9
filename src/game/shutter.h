// The status-panel window and its shutter: the TV family in a 104x58 window at screen
// (208, 127), behind a roller shutter that closes from both edges, with in-between frames
// drawn once per host frame.
#pragma once
#include "shell/types.h"

constexpr i16 SHUTTER_WINDOW_X = 208;
constexpr i16 SHUTTER_WINDOW_Y = 127;
constexpr i16 SHUTTER_WINDOW_WIDTH = 104;
constexpr i16 SHUTTER_WINDOW_ROWS = 58;
// shutter_state (game_vars[24])
constexpr i16 SHUTTER_IDLE_CLOSED = 0;
constexpr i16 SHUTTER_CLOSING = 1;
constexpr i16 SHUTTER_OPENING = 2;
constexpr i16 SHUTTER_OPEN = 3;
// shutter_position (game_vars[23]): 0 open .. 6 closed; an opening starts at 7.
constexpr i16 SHUTTER_SHUT = 6;

// One simulation step of the shutter: the window composed and shown while the shutter is not
// closed and idle.
void shutter_step();
// Composes the window and puts it on the screen, with the in-between frame when due.
void shutter_update();
// The window of this step (a new 104x58 bitmap the caller frees): the family animated, the
// shutter moved one stage, the step sampled for the in-between frames, the slats drawn.
u32 shutter_compose();
// One in-between frame of the slats at the interpolated position.
void shutter_draw_between();
// Runs once per new host frame: the in-between frame while one is due.
void shutter_frame_hook();
// Forgets the samples, the saved background and the frame-log switch (tests).
void shutter_forget_state();
// Samples kept (0..3) and sample k's position and stamp (tests).
i32 shutter_sample_count();
i16 shutter_sample_position(i32 k);
u64 shutter_sample_stamp(i32 k);
// 1 while in-between frames are drawn.
i32 shutter_smoothing();

// The family's painters into the panel window bitmap (the broadcast screen calls them): the
// living room, and member j + 1 (j = 0..4) by its record.
void family_draw_background();
void family_draw_figure(i16 j);
// Member j + 1's step of animation over the window bitmap `target`.
void family_animate(i16 j, u32 target);
// A member's eye blink: only for its variant; while its counter runs, the entry at (x + dx, dy).
void shutter_blink(i16 j, u32 target, i16 variant, i16 entry, i16 dx, i16 dy);
