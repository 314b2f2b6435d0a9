// The intro before the title screen (the title picture, then a loop of animated scenes in a
// 208x144 window until a key or a button) and the closing sequence after the winning present.
// Both run their own waits on the timer; the closing sequence ends the process.
#pragma once
#include "shell/types.h"

// Intro state in the image. The scene table (INTRO_SCENES) and the next stream number
// (INTRO_NEXT_STREAM, 1 at start) are initial data of seg_init_data.h.
constexpr u32 INTRO_PICTURE = 0x160A;      // u32: the current scene's picture sheet
constexpr u32 INTRO_STREAMS = 0x160E;      // u32[3]: the scene's unpacked streams (0 = none)
constexpr u32 INTRO_STOP = 0x161A;         // i16: 1 once a key or a button ended the intro
constexpr u32 INTRO_PASSES = 0x902C;       // i16: passes through the streams of this scene
constexpr u32 INTRO_WINDOW_Y = 0x902E;     // i16: 16 or 17; x is always 32
constexpr u32 INTRO_SCENE_DONE = 0x9030;   // i16
constexpr u32 INTRO_SCENE = 0x9032;        // i16: 1..14
constexpr u32 INTRO_FRAME = 0x9034;        // i16: next frame of the stream, 0 between streams
constexpr u32 INTRO_WINDOW = 0x9036;       // u32: the 208x144 window bitmap
constexpr u32 INTRO_STREAM = 0x903A;       // u32: the current stream
constexpr u32 INTRO_HOLD = 0x903E;         // i16: above 1000 the stream stands still
constexpr u32 INTRO_TICKS = 0x9040;        // i16: ticks per frame
constexpr u32 INTRO_READ_POS = 0x9042;     // u32: the next frame's bytes in the current stream
constexpr u32 INTRO_STREAMS_PER_PASS = 0x9046;  // i16

constexpr i16 INTRO_WINDOW_X = 32;
constexpr i16 INTRO_WINDOW_WIDTH = 208;
constexpr i16 INTRO_WINDOW_ROWS = 144;

// A picture made of pieces: entry 1 of each sheet at (x, 1), x a multiple of 8.
struct PicturePiece {
    i32 sheet;
    i16 x;
};
// Loads each piece's sheet in order, copies its entry 1 into the target and frees the sheet.
void intro_draw_pieces(const PicturePiece *pieces, int count, u32 target);

// The whole intro; returns once a key or a button stopped it.
void intro_play();
// Frees the previous picture and streams, loads the current scene's picture into the window
// (scene 1 frees it at once) and unpacks its streams; puts the window on the screen.
void intro_load_scene();
// A new block holding resource n unpacked (its size from the resource's first two bytes); the
// block stays zeroed when the resource does not unpack; 0 when it is absent or empty.
u32 intro_load_unpacked(i32 n);
// One frame step of the current scene; puts the window on the screen unless the scene is done.
void intro_anim_step();
// Steps the current scene, one frame per its ticks, until it is done or a key or a button sets
// INTRO_STOP.
void intro_play_anim();

// The closing picture and its animation, a wait for a key or a button, the fade to black and
// the end of the process with status 0 (through the exit handlers). Never returns.
[[noreturn]] void game_closing_sequence();
