// The lift: one cabin in the shaft at screen x 153, its doors, its call queue, and the view
// scroll that follows the human's figure (and its cabin while it rides).
#pragma once
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "shell/types.h"

constexpr u32 LIFT_FLOOR = 0x8BBA;            // i16, 1 at start
constexpr u32 LIFT_OFFSET = 0x0128;           // i16: px between cabin and floor; < 0 going up
constexpr u32 LIFT_DOOR = 0x012A;             // i16: 0 closed, 1 half open, 2 open
constexpr u32 BUILDING_VIEW_TOP = 0x8A3C;     // i16: floor at the top of the view
constexpr i16 BUILDING_SCROLL_MAX = 321;
constexpr i16 LIFT_DOOR_OPEN = 2;

// Queue of figures calling the lift, in call order.
// Position (from 0) of the figure in the queue, appending it when absent; -1 when full.
i16 building_lift_queue_add(i16 figure);
// Removes the figure; later entries move up one place. Nothing when absent.
void building_lift_queue_remove(i16 figure);
// Entry k (from 0) of the queue and the number of entries.
i16 building_lift_queue_at(int k);
i16 building_lift_queue_count();

// lift_floor x 30 - lift_offset: the cabin's height in the building.
i16 building_cabin_y();
// One lift step: rider and destination, doors, travel, boarding, then the view scroll.
void building_move_lift();
