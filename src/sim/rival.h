// The computer rivals: the rules the day cycle, the broadcast engine and the money rules call.
#pragma once
#include "shell/types.h"

// A rival's budget pots: RivalBudget of player p at RIVAL_BUDGETS + 60p, pot k an i32 at + 4k.
constexpr u32 RIVAL_BUDGETS = 0x6E09;
constexpr u32 RIVAL_BUDGET_BYTES = 60;
constexpr u32 RIVAL_BUDGET_FEE_RULE = 37;  // byte: 1 = the transmitter fee comes out of every pot
constexpr int RIVAL_POT_NEWS = 3;
constexpr int RIVAL_POT_OPERATING = 4;
constexpr int RIVAL_POT_TRANSMITTERS = 5;

// Divides an amount into rival p's pots; k is the 0-based contract entry it pays, or -1.
void rival_add_income(i16 p, i32 amount, i16 k);
// The rivals' plans for a new day.
void rival_ai_new_day();
// A rival's record of the spot of contract entry j in slot s (ok 0: failed).
void contract_update_spot(i16 s, i16 j, i16 ok, i16 p);
// One tick of the rivals' thinking, one rival per call; the frame pump calls it on every pass
// while the simulation is not held.
void rival_ai_tick();
// The rivals' state at the start of a new game.
void rival_ai_init();
