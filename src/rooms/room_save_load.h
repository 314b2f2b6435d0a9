// The save/load room: the missing-name-file question, the save-or-load choice, the ten slots of
// saved games (files 210..219) with their names (file 209), and loading a game into play.
#pragma once
#include "shell/types.h"

constexpr u32 SAVE_SLOT_NAMES = 0x8B92;  // u32[10]: handles of the 41-byte slot-name buffers
constexpr int SAVE_SLOT_COUNT = 10;
constexpr u32 SAVE_SLOT_NAME_BYTES = 40;  // bytes of one name in file 209
constexpr u32 SAVE_SLOT_BUFFER_BYTES = 41;

// The click handler of the save/load room, by sub-state.
void room_save_load_click();
// Loads saved game n (slot 1..10, file 209 + n) and resumes play, from the title in the office.
// 0 when loaded; -1 with one line on stderr and nothing changed when n is outside 1..10 or the
// file is missing or refused.
i32 room_load_game(i16 n);
// The title's load automation for slot n: on its first call only, loads the slot through the
// save/load room; a refused or failed load leaves the title as it was. 0 when loaded, else -1.
i32 room_load_from_title(i32 n);
// Forgets that the title's load automation has run (tests).
void room_save_load_forget_state();
// Reads file 209 into the ten name buffers; a short or missing file leaves the rest empty.
void room_read_save_names();
// Replaces file 209 with the ten names; 0 when written whole, else -1 with the old file kept.
i32 room_write_save_names();
// The name field of slot 0..9: top-left corner, and the slot's name (null without a buffer).
i16 room_save_slot_x(int slot);
i16 room_save_slot_y(int slot);
char *room_save_slot_name(int slot);
