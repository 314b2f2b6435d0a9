// Film market, auction, advertising and screenplay agencies: the rules the day cycle, the
// broadcast engine and the money rules call.
#pragma once
#include "shell/types.h"

// Daily work of the auction.
void auction_daily();
// Puts a programme into auction entry k (1..10): kind 0 film, 1 series, -1 film with a fresh
// owner mark.
void auction_put_entry(i16 k, i16 item, i16 kind);
// The raise a bid on auction entry k needs.
i32 auction_bid_increment(i16 k);
// Removes a programme from every library and puts it back on the market.
void market_take_back(i16 item);
// Daily clean-up of the market slots.
void market_daily_cleanup();
// Daily refills of the three agencies, and the day's special offers.
void market_refresh_film_agency();
void market_refresh_ad_agency();
void market_refresh_script_agency();
void market_pick_daily_offers();
