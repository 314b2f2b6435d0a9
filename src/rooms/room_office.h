// A player's office (room 1): the doors to the transmitter map, the planner and, in the own
// office, the save room; the owner's pinned notice; the computer's falling-blocks screen.
#pragma once
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "shell/types.h"

constexpr u16 OFFICE_NOTICE_SHOWN = 1;
constexpr u16 OFFICE_BLOCKS_OPEN = 2;

// Click handler of the office.
void room_office_click();
