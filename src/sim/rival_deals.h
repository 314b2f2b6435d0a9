// The rivals' room work that spends their pots: films at the film agency, news, transmitters,
// the studio plan, presents and sabotage. The plan steps of the rival tick call these. The
// records below are saved with the game: their offsets and widths are fixed.
#pragma once
#include "shell/types.h"
#include "sim/rival.h"

// A purchase chosen in the current visit of the film agency: RivalPurchase k = 0..6 of player p
// at RIVAL_PURCHASES + 77p + 11k; the count is the index of the last one chosen (-1 none).
constexpr u32 RIVAL_PURCHASES = 0x24F2;
constexpr u32 RIVAL_PURCHASE_COUNTS = 0x7292;  // i16 + 2p
constexpr int RIVAL_PURCHASE_SLOTS = 7;
constexpr u8 RIVAL_FROM_DEALER = 0;
constexpr u8 RIVAL_FROM_AUCTION = 1;
struct RivalPurchase {
    i16 slot;            // dealer offer or auction entry 1..10
    i16 score;           // rival_item_score of the item
    i16 item;            // programme number, 0 none
    i32 price;           // dealer: the current price; auction: bid plus one increment
    u8 source;
} PACKED;
static_assert(sizeof(RivalPurchase) == 11, "RivalPurchase");

// The auction bids a rival holds: RivalBid k = 0..10 of player p at RIVAL_BIDS + 66p + 6k. A
// record leaves the list when the rival gives its bid up or the auction settles or returns the
// entry; with a full list the rival bids no more.
constexpr u32 RIVAL_BIDS = 0x754A;
constexpr u32 RIVAL_BID_COUNTS = 0x7710;       // i16 + 2p
constexpr int RIVAL_BID_SLOTS = 11;
struct RivalBid {
    i16 entry;
    i32 amount;          // what the rival has paid from its film pot for the entry
} PACKED;
static_assert(sizeof(RivalBid) == 6, "RivalBid");

// The site scan for a new transmitter, at RIVAL_SITE_SCAN + 16p.
struct RivalSiteScan {
    i16 scan_x, scan_y;
    i16 best_x, best_y;
    i32 best_price;
    i32 best_gain;
} PACKED;
static_assert(sizeof(RivalSiteScan) == RIVAL_SITE_SCAN_BYTES, "RivalSiteScan");

// The studio plan of player p at RIVAL_STUDIO_PLAN + 3p.
constexpr u8 RIVAL_PLAN_COMPUTING = 255;
struct RivalStudioPlan {
    u8 studio;           // 1..12
    u8 count;            // held screenplays or free studios
    u8 code;             // 0 none, 1..6, 255 while being computed
} PACKED;
static_assert(sizeof(RivalStudioPlan) == 3, "RivalStudioPlan");

// The smallest transmitter pot that builds, and the smallest presents pot that buys.
constexpr i32 RIVAL_TRANSMITTER_POT_MIN = 50001;
constexpr i32 RIVAL_PRESENTS_POT_MIN = 30001;

RivalPurchase *rival_purchase(int p, int k);  // k = 0..6
RivalBid *rival_bid(int p, int k);            // k = 0..10
i16 rival_bid_count(int p);
RivalSiteScan *rival_site_scan_of(int p);
RivalStudioPlan *rival_studio_plan_of(int p);
// Adds an amount to pot i of player p with the game's 32-bit wraparound.
void rival_pot_add(int p, int pot, i32 amount);

// Plan step 2 at the film agency: phase 0 chooses purchases and reviews bids, phase 1 settles
// them, phase 3 sells weak items.
void rival_buy_films();
// Fills purchase k from the auction where an entry scores above the dealer's choice.
void rival_auction_candidates(int k);
// Re-raises or gives up the bids the human has topped.
void rival_review_bids();
void rival_settle_purchases();
void rival_sell_films();
// Sells place `position` (0-based) of the current rival's shelf g.
void rival_sell_item(int g, int position);
// The auction has settled or returned entry k: every rival's record of a bid on it goes.
void rival_forget_bids(int k);

// Plan step 3: fills the own news studio from the news pot.
void rival_buy_news();

// Plan step 4: 0 no transmitter work, 1 work, 2 wait (the human is at the station map).
i16 rival_transmitter_ready();
// One entry (the rival's counter, 0..32) of the coverage build into the working map.
void rival_coverage_step();
// Three sites a tick; at the end of the scan the best one is bought.
void rival_site_scan();

// Plan step 7: computes the RivalStudioPlan of player p and returns its code (0 nothing to do).
i16 rival_studio_plan(int p);
void rival_rent_studio();
void rival_buy_script();
void rival_book_studio();
void rival_cast_production();
void rival_start_production();
// Quality potential of a screenplay: episode 1's for a film, the episodes' average for a series.
i16 rival_script_quality(i16 script);
// The quality floor of screenplays player p takes, from its production history.
i16 rival_history_quality(int p);

// Plan steps 9..11.
void rival_buy_present();
void rival_give_present();
void rival_sabotage();
// The board place (row, rank among the row's non-empty signs) of the sign naming the door the
// running building event heads for; the outputs are unchanged when no sign names it.
void rival_sabotage_door(i16 *row, i16 *position);
