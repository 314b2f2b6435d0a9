// Drawing conveniences over the image copies: the room view and framed boxes of 8x8 tiles.
#pragma once
#include "runtime/types.h"

constexpr u32 GFX_ROOM_VIEW = 0x8E62;  // u32: the 320x120 BitmapBlock that rooms draw into

// A framed box of tiles into the target, corners given in cells (tile set A for style 1, else B).
void gfx_draw_tile_frame_cells(i16 x1, i16 y1, i16 x2, i16 y2, u32 target, i16 style);
