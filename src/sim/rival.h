// The computer rivals: the rules the day cycle, the broadcast engine and the money rules call.
#pragma once
#include "runtime/seg.h"
#include "shell/types.h"

// A rival's budget pots: RivalBudget of player p at RIVAL_BUDGETS + 60p, pot k an i32 at + 4k.
constexpr u32 RIVAL_BUDGETS = 0x6E09;
constexpr u32 RIVAL_BUDGET_BYTES = 60;
constexpr u32 RIVAL_BUDGET_FEE_RULE = 37;  // byte: 1 = the transmitter fee comes out of every pot
constexpr int RIVAL_POT_FILMS = 2;
constexpr int RIVAL_POT_NEWS = 3;
constexpr int RIVAL_POT_OPERATING = 4;
constexpr int RIVAL_POT_TRANSMITTERS = 5;  // its i32 at RIVAL_BUDGETS + 60p + 20

constexpr u32 RIVAL_SPEND_INDEX = 0x7225;  // byte per rival index: day_values position 1..3, 0 before day 1

struct RivalBudget {
    i32 pots[7];
    i8 percent[7];
    u8 weight[7];
    u8 deals_per_visit;
    u8 image_rank;
    i32 spend_average;
    i32 day_values[3];   // ring positions 1..3
} PACKED;
static_assert(sizeof(RivalBudget) == RIVAL_BUDGET_BYTES, "RivalBudget");

// The budget record of player p (1..3; only the rivals' are used).
inline RivalBudget *rival_budget(int p) { return seg_at<RivalBudget>(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p); }

// Recomputes rival p's spend_average from its day values.
void rival_update_spend_average(i16 p);
// Divides an amount into rival p's pots; k is the 0-based contract entry it pays, or -1.
void rival_add_income(i16 p, i32 amount, i16 k);
// The rivals' plans for a new day.
void rival_ai_new_day();
// A rival's record of the spot of contract entry j in slot s (ok 0: failed).
void contract_update_spot(i16 s, i16 j, i16 ok, i16 p);
// One tick of the rivals' thinking, one rival per call; the frame pump calls it on every pass
// while the simulation is not held.
void rival_ai_tick();
// Rival k (0, 1 of rival_players)'s bid for a transmitter at (x, y) sold by the human; -1 when
// it does not take part.
i32 rival_transmitter_bid(i16 k, i16 x, i16 y);
// The rivals' state at the start of a new game.
void rival_ai_init();
