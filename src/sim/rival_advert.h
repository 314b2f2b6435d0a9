// A rival's advertising contracts: signing at the agency, the spot counter of every signed
// contract, the genres and audience its contracts ask for, and placing their spots.
#pragma once
#include "runtime/seg.h"
#include "shell/types.h"
#include "sim/finance.h"
#include "sim/records.h"

// The spot counter of the rival's contract list entry j + 1 (j = 0..9), 7 bytes at
// RIVAL_SPOT_COUNTERS + 77p + 7j. The flags are one byte: only bits 0..2 carry meaning, and a
// 16-bit word at +6 would reach into the next counter.
constexpr u8 SPOT_TODAY_DONE = 0x1;     // placed_today >= need_today
constexpr u8 SPOT_TOMORROW_DONE = 0x2;  // placed_tomorrow >= need_tomorrow
constexpr u8 SPOT_COMPLETE = 0x4;       // placed_total >= the contract's spots
struct RivalSpotCounter {
    i8 need_today;
    i8 need_tomorrow;
    i8 placed_today;
    i8 placed_tomorrow;
    i8 placed_total;     // aired ones included; a failed spot is taken back
    u8 unused;
    u8 flags;
} PACKED;
static_assert(sizeof(RivalSpotCounter) == 7, "RivalSpotCounter");

// What the rival's unfinished contracts ask of a programme, at RIVAL_ADVERT_NEED + 6p.
constexpr u32 RIVAL_ADVERT_NEED = 0x7744;
struct RivalAdvertNeed {
    u16 genre_mask;      // bit g - 1: genre g may carry them
    i32 min_viewers;
} PACKED;
static_assert(sizeof(RivalAdvertNeed) == 6, "RivalAdvertNeed");

constexpr int RIVAL_CONTRACTS_MAX = 8;

inline RivalSpotCounter *rival_spot_counter_of(int p, int j)
{
    return seg_at<RivalSpotCounter>(RIVAL_SPOT_COUNTERS + 77u * (u32)p + RIVAL_SPOT_COUNTER_BYTES * (u32)j);
}
inline RivalAdvertNeed *rival_advert_need(int p) { return seg_at<RivalAdvertNeed>(RIVAL_ADVERT_NEED + 6u * (u32)p); }
// The 0-based list entry of player p holding contract c (1..50), -1 when it is none.
inline int rival_list_index(int p, int c)
{
    if (c < 1 || c > CONTRACT_COUNT)
        return -1;
    i16 count = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(p, j + 1)->contract == c)
            return j;
    return -1;
}

// Plan step 1 for the current rival.
void rival_visit_ad_agency();
// 1 when the current rival takes contract c.
int rival_contract_acceptable(int c);
// Counter j after signing.
void rival_reset_spot_counter(int j);
// Spots entry j of player p still needs per remaining day.
i8 rival_spots_per_day(int j, int p);
// One spot of entry j added (add 1) to or taken (0) from its counter, for slot s of player p.
void contract_update_spot(i16 s, i16 j, i16 add, i16 p);
// 1 when every contract of the current rival is planned for today and tomorrow or complete.
int rival_contracts_satisfied();
// Recomputes the current rival's RivalAdvertNeed.
void rival_advert_requirements();
// Spots of entry j into every programme slot from..to while the contract needs them.
void rival_place_spots(int j, int from, int to);
// 1 when the programme of slot x (kind 0) or programme x (kind 1) suits contract c.
int rival_contract_fits_slot(int x, int c, int kind);
// A list entry better than j for slot s, 0 for none.
int rival_better_contract(int j, int s);
