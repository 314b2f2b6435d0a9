// The rooms' scenery: the small living details each room animates in a rectangle of its own
// (the frame pump steps them, the room manager resets them on every exit), and the static
// painters of the room set-up.
#pragma once
#include "shell/types.h"

constexpr u32 ROOM_ANIM_POS = 0x0D3A;     // i16: frame counter of the room's animation, 0 = idle
constexpr u32 ROOM_ANIM_CHOICE = 0x0D3C;  // i16: last random frame, or the visitor's passes
constexpr u32 ROOM_ANIM_DELAY = 0x0D9A;   // i16: steps spent on the archive visitor's frame
constexpr u32 ROOM_FLYER_FIRST = 0x0D42;  // SaveUnderSlot: the first flying screenplay
constexpr u32 ROOM_FLYER_SECOND = 0x0D4A; // SaveUnderSlot: the second
constexpr u32 ROOM_FLYER_SPARE = 0x0D52;  // SaveUnderSlot freed with them, used by nothing
constexpr i16 ROOM_ANIM_STEP = 1;
constexpr i16 ROOM_ANIM_RESET = 2;

// Mode 1 (or 3): one step, while no information box is shown; mode 2: reset, the save-under
// slots freed.
void room_animate(i16 mode);

// Static scenery drawn into the room view by the room set-up.
// The human's office pile of game_vars[47] items (at most 36 are drawn).
void room_draw_office_pile();
// The notice props on the office desk of the room's owner.
void room_draw_office_props();
// The film agency's picture of the hour (game_vars[48], 188..191).
void room_draw_film_agency_picture();
// The estate agent's pile picture, paper stacks and file columns for game_vars[52]; sets
// game_vars[70] to the pile picture's index.
void room_draw_estate_piles();
// The screenplays lying on the screenplay agency's desk (game_vars[42..46] >= 1).
void room_draw_desk_items();
