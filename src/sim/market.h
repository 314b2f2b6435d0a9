// Film market, auction, advertising and screenplay agencies: prices, the daily renewal of the
// offers, the auction's settlement and the human's bids, and the agencies' screens.
#pragma once
#include "shell/types.h"

// A programme's owner byte: 1..3 a player, 0 nobody, 4..10 held by an auction entry.
constexpr u8 MARKET_OWNER_AUCTION_FIRST = 4;
// The human's pending raise marks an entry's bidder byte with bit 7.
constexpr u8 AUCTION_RAISE_PENDING = 0x80;
constexpr i16 TEXT_NO_RETURNS = 42;
constexpr i32 MARKET_CHEAP_PRICE = 60000;

// Dealer's price of a film (0 without a base price), rounded down to whole thousands.
i32 film_price(i16 film);
// Price of a series' available episodes from episode 1 on, rounded down to thousands.
i32 series_price(i16 series);
// The raise a bid on auction entry k (1..10) needs: a tenth of its leading digit's place.
i32 auction_bid_increment(i16 k);
// 1 when the dealer (auction 0) or the auction (auction 1) may draw programme item (a film, or
// 1000 + a series): on the market, owned by nobody, of the right class, a film with a price.
i16 market_item_available(i16 item, i16 auction);

// The dealer and the auction draw from films 1..200 and series 201..250 in one range.
constexpr i16 MARKET_ITEMS = 250;
// Draw r of that range as a programme number: film r, or 1000 + series r - 200.
i16 market_drawn_item(i16 r);
// Draws rand_range(range, salt) until fits(r, arg) holds, the salt growing by salt_step after
// each draw. The game draws without a bound; after 65,536 misses the first fitting number is
// taken instead, 0 when none fits, so a draw can never hang the day.
i16 market_draw(i16 range, u16 salt, u16 salt_step, i16 (*fits)(i16 r, i32 arg), i32 arg);

// Daily clean-up of the dealer's offers, the advertising racks and the screenplay desk.
void market_daily_cleanup();
// Fills the empty dealer offers; bought ones are emptied first.
void market_refresh_film_agency();
// Frees contracts nobody offers or signed, then fills the empty racks up to the agency level.
void market_refresh_ad_agency();
// Recycles finished own-production screenplays and fills the empty desk places.
void market_refresh_script_agency();
// Kept for the day's order: the day's special offers have no rule, so nothing happens.
void market_pick_daily_offers();
// Removes a programme from every player's shelves and puts it back on the market.
void market_take_back(i16 item);

// Daily settlement of the auction: entries with a bidder are sold, unbid ones age and return
// at the third day change, and entries 1..8 are refilled.
void auction_daily();
// Puts a programme into auction entry k (1..10): kind 0 film, 1 series, -1 film with a fresh
// owner mark.
void auction_put_entry(i16 k, i16 item, i16 kind);
// The human's click on entry k: 1 when a raise was made or withdrawn, 0 refused (warned).
i16 auction_bid(i16 k);
// The human's pending raises become its bids.
void auction_commit_bids();

// Screens. The dealer's shelf: mode 0 keeps the background and draws, any other mode draws again.
void market_draw_film_agency(i16 mode);
// The auction box: 0 opens, 1 closes, 2 redraws, 100 + k redraws entry k only.
void auction_draw_screen(i16 mode);
// The advertising agency's racks and the screenplay agency's desk, drawn again over their
// background (kept at the first draw of the visit).
void market_draw_ad_agency();
void market_draw_script_agency();
