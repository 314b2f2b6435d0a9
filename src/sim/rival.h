// The computer rivals' core: the tick that serves one rival per call, the step plan that walks
// each rival's figure from room to room, the wait at a door and the fine for a human met in a
// rival's own room, the daily update and strategy, and the budget pots every income is divided
// into. The records below are a saved format: their offsets and widths are fixed.
#pragma once
#include "runtime/seg.h"
#include "shell/types.h"

// A rival's budget pots: RivalBudget of player p at RIVAL_BUDGETS + 60p, pot k an i32 at + 4k.
constexpr u32 RIVAL_BUDGETS = 0x6E09;
constexpr u32 RIVAL_BUDGET_BYTES = 60;
constexpr u32 RIVAL_BUDGET_FEE_RULE = 37;  // byte: 1 = the transmitter fee comes out of every pot
constexpr int RIVAL_POTS = 7;
constexpr int RIVAL_POT_RESERVE = 0;
constexpr int RIVAL_POT_PRESENTS = 1;
constexpr int RIVAL_POT_FILMS = 2;
constexpr int RIVAL_POT_NEWS = 3;
constexpr int RIVAL_POT_OPERATING = 4;
constexpr int RIVAL_POT_TRANSMITTERS = 5;  // its i32 at RIVAL_BUDGETS + 60p + 20
struct RivalBudget {
    i32 pots[RIVAL_POTS];
    i8 percent[RIVAL_POTS];   // percent[0] is the aggression: 0, 10 or 20
    u8 weight[RIVAL_POTS];    // weight[i] multiplies the base percentage of pot i (1..6)
    u8 deals_per_visit;       // 2 x image_rank
    u8 image_rank;            // 1..3, 1 = above both others
    i32 spend_average;
    i32 day_values[3];        // the ring of operating pots at the last day starts, places 1..3
} PACKED;
static_assert(sizeof(RivalBudget) == RIVAL_BUDGET_BYTES, "RivalBudget");
constexpr u32 RIVAL_SPEND_AVERAGE_AT = 44;  // day value place k (0..3) is the i32 at + 44 + 4k

// The plan state: per rival index ai (0, 1) or per player p (1..3).
constexpr u32 RIVAL_STEP = 0x24C5;                // u8 + ai: plan step 0..12, 255 at the day start
constexpr u32 RIVAL_SUBSTATE = 0x24C7;            // i16 + 2ai: work phase inside the step
constexpr u32 RIVAL_COUNTER = 0x24CB;             // i16 + 2ai: slot to fill, transmitter count
constexpr u32 RIVAL_WAIT_STAMP = 0x24CF;          // i16 + 2ai: game second the wait began, 0 none
constexpr u32 RIVAL_VISIT_COUNTER = 0x24D3;       // u8 + 2ai + v: v 0 for step 5, 1 for step 6
constexpr u32 RIVAL_YESTERDAY_SHARE = 0x24D7;     // i16 + 2p
constexpr u32 RIVAL_YESTERDAY_TOPICALITY = 0x24DF; // i16 + 2p
constexpr u32 RIVAL_CURRENT = 0x24E7;             // u8: the rival index the next tick serves
constexpr u32 RIVAL_ARRIVED = 0x24E8;             // u8 + ai: 1 once it may work at its door
constexpr u32 RIVAL_TRANSMITTER_BUSY = 0x24EA;    // u8 + p
constexpr u32 RIVAL_SCRIPT_QUALITY_FLOOR = 0x24EE; // u8 + p
constexpr u32 RIVAL_SPEND_INDEX = 0x7225;         // u8 + ai: ring place 1..3 of day_values, 0 before day 1
constexpr u32 RIVAL_BASE_PERCENT = 0x15EC;        // i8 + i: base percentage of pot i = 1..6
constexpr u32 RIVAL_FINE_BUSY = 0x15F3;           // i16: 1 while a surprised human is sent out
constexpr u32 RIVAL_SITE_SCAN = 0x2423;           // 16 bytes + 16p
constexpr u32 RIVAL_SITE_SCAN_BYTES = 16;
constexpr u32 RIVAL_STUDIO_PLAN = 0x262A;         // 3 bytes + 3p: studio, count, code
constexpr u32 RIVAL_ODD_BLOCKS = 0x7894;          // u8 + 4d + p: odd-length programmes of day d
constexpr u32 MESSAGE_AMOUNT = 0x7AD2;            // i32: the amount a building message names
constexpr i32 RIVAL_FINE_START = 10000;
constexpr i32 RIVAL_FINE_MAX = 200000;
constexpr i16 RIVAL_WAIT_SECONDS = 300;
constexpr i16 TEXT_SURPRISED = 298;   // "You were surprised by #s!~That'll cost you $#l and a black eye."
constexpr u8 RIVAL_DAY_START_STEP = 255;

// Plan steps.
constexpr int STEP_OFFICE = 0;
constexpr int STEP_AD_AGENCY = 1;
constexpr int STEP_FILM_AGENCY = 2;
constexpr int STEP_NEWS = 3;
constexpr int STEP_TRANSMITTERS = 4;
constexpr int STEP_VISIT_HUMAN = 5;
constexpr int STEP_VISIT_RIVAL = 6;
constexpr int STEP_STUDIO = 7;
constexpr int STEP_POLISH = 8;
constexpr int STEP_BUY_PRESENT = 9;
constexpr int STEP_GIVE_PRESENT = 10;
constexpr int STEP_SABOTAGE = 11;
constexpr int STEP_PORTER = 12;

// The rival of index ai (0, 1), its player number, and the index of the rival now served.
inline int rival_player(int ai) { return seg_u8(0x00F2 + (u32)(ai & 1)); }
inline int rival_current() { return seg_u8(RIVAL_CURRENT) == 0 ? 0 : 1; }
// Index 0 or 1 of player p among the rivals, -1 for the human.
int rival_index_of(int p);
// The budget record of player p (1..3; only the rivals' are used).
inline RivalBudget *rival_budget(int p) { return seg_at<RivalBudget>(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p); }
// Plan state of rival index ai.
inline u8 rival_step(int ai) { return seg_u8(RIVAL_STEP + (u32)ai); }
inline i16 rival_substate(int ai) { return seg_i16(RIVAL_SUBSTATE + 2u * (u32)ai); }
inline void rival_set_substate(int ai, i16 v) { seg_set_i16(RIVAL_SUBSTATE + 2u * (u32)ai, v); }
inline i16 rival_counter(int ai) { return seg_i16(RIVAL_COUNTER + 2u * (u32)ai); }
inline void rival_set_counter(int ai, i16 v) { seg_set_i16(RIVAL_COUNTER + 2u * (u32)ai, v); }
inline i16 rival_yesterday_share(int p) { return seg_i16(RIVAL_YESTERDAY_SHARE + 2u * (u32)p); }
inline i16 rival_yesterday_topicality(int p) { return seg_i16(RIVAL_YESTERDAY_TOPICALITY + 2u * (u32)p); }
// Odd-length programmes of day d (0 today, 1 tomorrow) of player p.
inline u32 rival_odd_blocks_at(int d, int p) { return RIVAL_ODD_BLOCKS + 4u * (u32)d + (u32)p; }

// One tick of the rivals' thinking, one rival per call; the frame pump calls it on every pass
// while the simulation is not held.
void rival_ai_tick();
// Advances the current rival's plan and sends its figure to the room of the new step.
void rival_ai_next_step();
// Sets player p's figure walking to the door of the room (owner and rent index 0 = any); a rival
// re-sent to the door it already heads for counts as arrived at once.
void rival_ai_go_to(int p, int room, int owner, int rent_index);
// The last door of floors 1..13 carrying the room for that owner and rent index: 1 with the
// outputs set, 0 with them unchanged when none qualifies.
int rival_locate_room(int room, int owner, int rent_index, i16 *floor, i16 *door);
// 1 when the current rival may work at its door, else 0 (walking, waiting, refused or met).
i16 rival_ai_arrived();

// Rival k (0, 1 of rival_players)'s bid for a transmitter at (x, y) sold by the human; -1 when
// it does not take part.
i32 rival_transmitter_bid(i16 k, i16 x, i16 y);

// The rivals' plans for a new day.
void rival_ai_new_day();
// The rivals' budgets at the start of a new game.
void rival_ai_init();
// Recomputes p's percentages, weights, deals per visit and image rank.
void rival_ai_strategy(int p);
// Divides an amount into rival p's pots; k is the 0-based contract entry it pays, or -1.
void rival_add_income(i16 p, i32 amount, i16 k);
// Pays an amount from rival p's operating pot.
void rival_spend(int p, i32 amount);
// spend_average = the mean of the three day values.
void rival_update_spend_average(i16 p);
