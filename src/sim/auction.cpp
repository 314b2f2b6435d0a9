// The film auction: the daily settlement and refill, the entries put in by the house, and the
// human's raises, which stay pending until the human leaves the auction.
#include "sim/market.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/archive.h"
#include "sim/broadcast.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_deals.h"
#include "ui/ui_popup.h"

#include <cstring>

namespace {

constexpr int AUCTION_REFILLED = 8;   // entries 9 and 10 take only hand-ins and film 58
constexpr int IDLE_DAYS_KEPT = 2;

i16 auction_fits(i16 r, i32) { return market_item_available(market_drawn_item(r), 1); }

// The owner byte and market flags of a programme; null for an unknown number.
u8 *owner_byte(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return &series_record(item - PROGRAMME_SERIES_BASE)->owner;
    if (item >= 1 && item <= FILM_COUNT)
        return &film_record(item)->owner;
    return nullptr;
}
u8 *flags_byte(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return &series_record(item - PROGRAMME_SERIES_BASE)->market_flags;
    if (item >= 1 && item <= FILM_COUNT)
        return &film_record(item)->market_flags;
    return nullptr;
}

bool is_rival(u8 p) { return p >= 1 && p <= PLAYER_COUNT && p != human_player(); }

void film_pot_add(u8 p, i32 amount)
{
    RivalBudget *b = rival_budget(p);
    b->pots[RIVAL_POT_FILMS] = (i32)((u32)b->pots[RIVAL_POT_FILMS] + (u32)amount);
}

// Takes back the human's pending raise: the bidder it would have beaten leads again, and a
// rival pays its bid from its film pot again (the raise had given it back).
void withdraw_raise(AuctionEntry *e)
{
    e->bidder = (u8)(e->bidder + 100);
    if (is_rival(e->bidder))
        film_pot_add(e->bidder, -e->bid);
}

}  // namespace

void auction_put_entry(i16 k, i16 item, i16 kind)
{
    u8 *owner = owner_byte(item);
    if (k < 1 || k > MARKET_SLOTS || owner == nullptr)
        return;
    AuctionEntry *e = auction_entry(k);
    e->programme = item;
    e->bid = kind == 1 ? series_price((i16)(item - PROGRAMME_SERIES_BASE)) : film_price(item);
    e->bidder = 0;
    e->idle_days = 0;
    u8 mark = *owner != 0 && kind != -1 ? *owner : (u8)(rand_range(7, (u16)item) + 3);
    e->owner_mark = mark;
    *owner = mark;
    *flags_byte(item) &= (u8)~FILM_ON_MARKET;
    if (kind == 1)
        return;
    FilmRecord *f = film_record(item);
    i16 day = seg_i16(GAME_DAY);
    if (item == FILM_LIVE_SHOW_A) {
        f->live_slot = 4;
        f->live_day = (i16)(day + 4);
        game_var_set(GAME_VAR_LIVE_SHOW_29, 3);
    } else if (item == FILM_LIVE_SHOW_B) {
        f->live_slot = 3;
        f->live_day = (i16)(day + 4);
        game_var_set(GAME_VAR_LIVE_SHOW_187, 5);
    } else if (f->genre == GENRE_LIVE) {
        f->live_slot = rand_range((i16)(8 - f->length), 3);
        f->live_day = (i16)(day + 3 + rand_range(3, (u16)item));
    }
}

void auction_daily()
{
    int n = 0;
    for (i16 r = 1; r <= MARKET_ITEMS; ++r)
        n += market_item_available(market_drawn_item(r), 1);
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        AuctionEntry *e = auction_entry(k);
        u8 *owner = owner_byte(e->programme);
        if (owner == nullptr)
            continue;
        // A raise still pending at the change of day (the human stayed in the auction) was
        // never made: the entry goes to the bidder it would have beaten, who pays as before.
        if (e->bidder & AUCTION_RAISE_PENDING)
            withdraw_raise(e);
        u8 buyer = e->bidder;
        if (buyer >= 1 && buyer <= PLAYER_COUNT) {
            *flags_byte(e->programme) |= FILM_ON_MARKET;
            archive_buy(e->programme, buyer, e->bid);
            std::memset(e, 0, sizeof(AuctionEntry));
            rival_forget_bids((i16)k);
        } else if (++e->idle_days > IDLE_DAYS_KEPT) {
            *owner = 0;
            *flags_byte(e->programme) |= FILM_ON_MARKET;
            std::memset(e, 0, sizeof(AuctionEntry));
            rival_forget_bids((i16)k);
        }
    }
    for (int k = 1; k <= AUCTION_REFILLED && n > 0; ++k) {
        if (auction_entry(k)->programme != 0)
            continue;
        i16 r = market_draw(MARKET_ITEMS, (u16)k, 0, auction_fits, 0);
        if (r == 0)
            break;
        i16 item = market_drawn_item(r);
        if (programme_is_series(item))
            series_record(item - PROGRAMME_SERIES_BASE)->next_episode = 1;
        auction_put_entry((i16)k, item, programme_is_series(item) ? 1 : 0);
        --n;
    }
}

i16 auction_bid(i16 k)
{
    if (k < 1 || k > MARKET_SLOTS)
        return 0;
    AuctionEntry *e = auction_entry(k);
    if (e->programme == 0)
        return 0;
    if (e->bidder == human_player()) {
        ui_warning(TEXT_NO_RETURNS);
        return 0;
    }
    if (e->bidder & AUCTION_RAISE_PENDING) {
        withdraw_raise(e);
        return 1;
    }
    i32 total = (i32)((u32)e->bid + (u32)auction_bid_increment(k));
    if (finance_money_available(human_player()) < total) {
        ui_warning(TEXT_NOT_ENOUGH_MONEY);
        return 0;
    }
    if (is_rival(e->bidder))
        film_pot_add(e->bidder, e->bid);
    e->bidder = (u8)(e->bidder - 100);
    return 1;
}

void auction_commit_bids()
{
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        AuctionEntry *e = auction_entry(k);
        if (!(e->bidder & AUCTION_RAISE_PENDING))
            continue;
        e->bid = (i32)((u32)e->bid + (u32)auction_bid_increment((i16)k));
        e->bidder = (u8)human_player();
    }
}
