// Saved games and the new-game state: the save walk (sim/save_walk.h) run over a stream buffer
// that is written to a save slot, or read from a slot or resource 43 and checked before it is
// kept. A save replaces the slot only once the whole stream is written; a load that does not
// hold exactly one stream of consistent counts, numbers and rates changes nothing.
#pragma once
#include "shell/types.h"

constexpr u32 SAVE_STREAM_MODE = 0x8FB0;     // i16: SAVE_MODE_LOAD, SAVE_MODE_STORE, else idle
constexpr u32 SAVE_STREAM_BUFFER = 0x8FAA;   // u32: handle of the stream buffer
constexpr u32 SAVE_STREAM_POS = 0x8FAE;      // u16: position in it
constexpr i16 SAVE_MODE_LOAD = 1;
constexpr i16 SAVE_MODE_STORE = 2;
constexpr u32 SAVE_BUFFER_BYTES = 40000;
constexpr i16 RES_NEW_GAME_STATE = 43;
constexpr u32 SAVE_SLOT_NAMES_BYTES = 400;   // file 209: ten names of 40 bytes

// Loads saved game or new-game state n (43 or 210..219); 0 when loaded, -1 (nothing changed)
// when the file is missing, not exactly one stream long, or refused by save_state_valid.
i32 save_load_game(i16 n);
// Saves the game to slot file n (210..219); 0 when the slot now holds the whole stream, else -1
// with the slot's old file kept. game_vars[105] is set to 0 or 1 accordingly.
i32 save_store_game(i16 n);
// save_store_game that also replaces the slot-name file 209 with `names` (400 bytes): both files
// are written whole before either is replaced, so a failure keeps the old game and its name.
i32 save_store_game_with_names(i16 n, const void *names);
// The walk in the mode of SAVE_STREAM_MODE over file n; the result of that direction, 0 when idle.
i32 save_serialize(i16 n);
// The stream's chunk step: length > 0 moves length bytes between the pointer and the buffer
// (save: to the buffer, load: from it) and advances the position; 0 opens the save buffer or
// frees the loaded one; -n writes file n and frees the buffer (save) or reads file n into a new
// buffer (load). Returns the bytes moved or written, 0, or -1 when the step cannot be done.
i32 save_stream_chunk(void *p, i32 length);
// Loads a stream held in memory with the same checks as save_load_game; 0 or -1.
i32 save_load_stream(const u8 *data, u32 length);
// 1 when the loaded state's players, counts, indices, programme numbers, owners and rates are
// all in range, else 0.
i32 save_state_valid();
// The building's share of that check: lift speed and queue, and every figure's floors, places,
// doors, states and step, in the combinations the route machine moves on from; 1 or 0.
i32 save_building_valid();
// Replaces the slot-name file 209 with its 400 bytes; 0 when written whole, else -1 with the old
// file kept.
i32 save_write_slot_names(const void *names);
