// The three agencies where the human buys by dragging: the film agency (dealer's shelf, bag,
// auctioneer and auction screen), the screenplay agency (desk and holdings) and the advertising
// agency (three racks and the contract list). A purchase stays provisional while the human is in
// the room: what is carried or bagged may be handed back for the full price until the room's
// leave actions make it final. The click handlers are in rooms/room_dispatch.h.
#pragma once
#include "shell/types.h"

// Carried programme of rooms 4 and 8 (a film, or 1000 + a series; + FILM_AGENCY_BOUGHT while it
// is a dealer's offer bought during this visit), and the carried contract of room 11.
constexpr u32 ROOM_CARRIED_PROGRAMME = 0x8EE9;
constexpr u32 ROOM_CARRIED_CONTRACT = 0x8EDC;
// Carried screenplay (rooms 5, 9, 12, 14, 63) and its second value: the stage items in the
// screenplay agency, the episode to produce in the studio.
constexpr u32 ROOM_CARRIED_ITEM = 0x8EEB;
constexpr u32 ROOM_CARRIED_COUNT = 0x8EE5;
constexpr i16 FILM_AGENCY_BOUGHT = 10000;

// Film agency sub-states.
constexpr u16 FILM_AGENCY_IDLE = 0;
constexpr u16 FILM_AGENCY_CARRY_OFFER = 1;
constexpr u16 FILM_AGENCY_AUCTION = 4;
constexpr u16 FILM_AGENCY_CARRY_BAGGED = 5;
// Screenplay agency sub-states.
constexpr u16 SCRIPT_AGENCY_IDLE = 0;
constexpr u16 SCRIPT_AGENCY_CARRY_OFFER = 1;
constexpr u16 SCRIPT_AGENCY_CARRY_HELD = 2;
constexpr u16 SCRIPT_AGENCY_AGENT = 3;     // the agent turns round; the scene opens the rebuff
constexpr u16 SCRIPT_AGENCY_REBUFF = 4;
// Advertising agency sub-states.
constexpr u16 AD_AGENCY_IDLE = 0;
constexpr u16 AD_AGENCY_CARRY_OFFER = 1;
constexpr u16 AD_AGENCY_CARRY_SIGNED = 2;

constexpr i16 TEXT_BAG_FULL = 102;
constexpr i16 TEXT_SELL_AT_AUCTIONEER = 103;
constexpr i16 TEXT_CONTRACT_SIGNED = 105;
constexpr i16 TEXT_AUCTION_REFUSED = 203;
constexpr i16 TEXT_CONTRACT_REFUSED = 205;
constexpr i16 TEXT_AGENCY_REBUFF = 82;
constexpr i16 AD_AGENCY_TARGETS_IMAGE = 20;  // image a contract with target genres needs
constexpr i16 AUCTION_IMAGE = 10;            // image the auction needs

// Film agency: the carried programme (not a dealer's offer) is sold at its price, owner 0.
void room_sell_item();
// The carried programme goes into the bag; a purchase of this visit becomes final.
void room_film_agency_drop_to_bag();
// The carried purchase goes back onto the dealer's shelf for its price.
void room_film_agency_return_film();
// The auction entry (1..10) under the hit point on the auction screen, 0 for none.
i16 room_film_agency_auction_entry(i16 x, i16 y);
// The bag cell (0-based) the hit point names; the caller checks it against the bag's count.
i16 room_film_agency_bag_cell(i16 x, i16 y);

// Screenplay agency: the carried screenplay back onto its desk offer for its price; into the
// holdings; the leave action that makes the visit's purchases final and fills the desk again.
void room_script_agency_return_script();
void room_script_agency_drop_to_bag();
void room_script_agency_leave();

// Advertising agency: the rack offer (1..10) under hit point (x, y), 0 for none. The click and
// the information card both name what lies under the point through this.
i16 room_ad_agency_rack_offer(i16 x, i16 y);
// The carried contract back onto its rack; signed into the human's list; the leave action
// that signs the visit's contracts and fills the racks again.
void room_ad_agency_return_offer();
void room_ad_agency_sign_carried();
void room_ad_agency_leave();

// The agent's rebuff box over the screenplay agency: mode 0 opens, 1 closes, 2 redraws; it does
// not present.
void dlg_agency_rebuff(i16 mode);
