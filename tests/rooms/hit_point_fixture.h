// Room tests point at what the hit point should land on: the pointer is placed so that
// room_find_hotspot sees (x, y), whatever is carried or the pointer's shape.
#pragma once
#include "runtime/game_vars.h"
#include "runtime/input_pointer.h"
#include "runtime/seg.h"

inline void put_hit_point(i16 x, i16 y)
{
    const CarriedImage *c = input_carried_image();
    if (c->entry != 0) {
        x = (i16)(x + c->grab_x);
        y = (i16)(y + c->grab_y);
    } else if (game_var(GAME_VAR_POINTER_SHAPE) == POINTER_HAND) {
        x = (i16)(x - 5);
        y = (i16)(y - 5);
    }
    seg_set_i16(INPUT_POINTER_X, x);
    seg_set_i16(INPUT_POINTER_Y, y);
}
