// The title room: who is human, the players' names, the difficulty, and the doors out of it:
// a new game, the save/load room, or the end of the program.
#pragma once
#include "runtime/rand.h"  // RAND_GAME_SEED, which the new game sets
#include "shell/types.h"

constexpr u32 VISIT_COUNTERS = 0x24D3;  // four bytes: the rivals' visit counters
constexpr i32 START_MONEY = 200000;
constexpr i32 RIVAL_MONEY = 300000;
constexpr i32 RIVAL_MONEY_HARD = 750000;  // difficulty 3
constexpr i16 START_IMAGE = 34;

// The click handler of the title room, by room_click_code.
void room_title_click();
// Starts a new game from the title's choices: money, rivals, figures, seed, stock, day 1; the
// main loop then walks the human to the boss.
void room_title_start_game();
