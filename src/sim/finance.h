// Money rules that every purchase uses, the human's balance sheet and its daily snapshot, the
// daily rollover of the audience histories and the running costs, the signed-contract lists,
// the human's message log, and the game's flag bits.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"
constexpr i16 TEXT_NOT_ENOUGH_MONEY = 59;
constexpr u32 RIVAL_SPOT_COUNTERS = 0x4EBF;  // 7 bytes at + 77p + 7j (j = 0..9), beside entry j + 1
constexpr u32 RIVAL_SPOT_COUNTER_BYTES = 7;
constexpr int MESSAGE_LOG_KEPT = 4;

// Today's statistic k (1..16) += amount.
void finance_add_statistic(int k, i32 amount);
// Player p's money less what it has promised: transmitters bought in the current map visit,
// the bids it leads at auction and, for the human, the bids of its pending raises.
i32 finance_money_available(int p);
// 0 when player p can spend the amount (the human's available money, a rival's money); else
// the warning "Not enough money!" and -1.
i16 finance_can_afford(int p, i32 amount);
// a rounded to the nearest multiple of b: (a + b/2) - ((a + b/2) mod b).
i32 finance_round_nearest(i32 a, i32 b);
// Daily interest on the boss's credit: 5 % from the human's money, booked as interest.
void finance_charge_interest();
// Daily running costs of every player in the game: studio rents, transmitter fees, news.
void finance_daily_costs();
// Today's statistics become yesterday's; today starts from the human's money.
void finance_snapshot_day();
// Daily shift of the audience histories: today's figures become yesterday's.
void finance_rollover_history();
// Removes entry k (0-based) of player p's contract list; later entries move down.
void contract_list_remove(int p, int k);
// Adds a message to the human's log of four; other players' messages are dropped.
void message_post(i16 text, i16 p, i32 a1, i32 a2, i32 a3, i32 a4, i32 a5);
// The log bookkeeping after a message: the count grows, past four the oldest is dropped.
void message_log_advance(i16 p);
// -1 when player p's image is at least n, else 0.
i16 player_image_at_least(int p, i16 n);
// Bit n of the flag word: op 1 sets it, 2 clears it, any other value only tests; returns the bit
// after the operation (0 or 1). Bits 1..3: player 1..3 holds the sweetheart's key.
i16 game_flag(i16 n, i16 op);
// The number of screenplays that are free and offered.
i16 script_count_offered();
