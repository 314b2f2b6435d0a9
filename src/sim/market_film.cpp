// The film agency's dealer: ten offers renewed every day, the day start's clean-up of all three
// agencies, and the withdrawal of a programme from every library.
#include "sim/market.h"

#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/studio.h"

#include <cstring>

namespace {

constexpr i64 CHEAP_QUOTA_AUDIENCE = 12000000;
constexpr int CHEAP_QUOTA_MAX = 3;
constexpr u16 SALT_DEALER = 120;


// The draw fits when the dealer may offer it and, while the cheap quota lasts, it is not a film
// priced above the cheap limit. A series does not count against the quota and is taken as drawn.
i16 dealer_fits(i16 r, i32 cheap_left)
{
    i16 item = market_drawn_item(r);
    if (!market_item_available(item, 0))
        return 0;
    return (i16)(cheap_left == 0 || !programme_is_film(item) || film_price(item) <= MARKET_CHEAP_PRICE);
}

// Small stations (every reach at most 4,870) get up to three cheap films among the first offers.
int cheap_quota()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if ((i64)station_block(p)->totals.reach * VIEWERS_PER_REACH > CHEAP_QUOTA_AUDIENCE)
            return 0;
    int cheap = 0;
    for (i16 f = 1; f <= FILM_COUNT && cheap < CHEAP_QUOTA_MAX; ++f)
        cheap += market_item_available(f, 0) && film_price(f) <= MARKET_CHEAP_PRICE;
    return cheap;
}

void set_on_market(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        series_record(item - PROGRAMME_SERIES_BASE)->market_flags |= FILM_ON_MARKET;
    else if (item >= 1 && item <= FILM_COUNT)
        film_record(item)->market_flags |= FILM_ON_MARKET;
}

void remove_from_shelf(LibraryShelves *lib, int g, i16 value)
{
    int n = lib->count[g] > SHELF_SLOTS ? SHELF_SLOTS : lib->count[g];
    for (int k = 0; k < n; ++k) {
        if (lib->items[g][k] != value)
            continue;
        for (int j = k; j + 1 < n; ++j)
            lib->items[g][j] = lib->items[g][j + 1];
        lib->items[g][n - 1] = 0;
        lib->count[g] = (u8)(n - 1);
        return;
    }
}

}  // namespace

void market_refresh_film_agency()
{
    int q = cheap_quota();
    int a = 0;
    for (i16 r = 1; r <= MARKET_ITEMS; ++r)
        a += market_item_available(market_drawn_item(r), 0);
    for (int i = 1; i <= MARKET_SLOTS; ++i)
        if (film_offer(i)->mark < 0)
            std::memset(film_offer(i), 0, sizeof(FilmOffer));
    u16 salt = SALT_DEALER;
    for (int i = 1; i <= MARKET_SLOTS && a > 0; ++i) {
        FilmOffer *o = film_offer(i);
        if (o->programme != 0)
            continue;
        i16 r = market_draw(MARKET_ITEMS, salt, 2, dealer_fits, q);
        salt = (u16)(salt + 2);
        if (r == 0)
            break;
        i16 item = market_drawn_item(r);
        o->programme = item;
        o->unused = 0;
        o->mark = (i8)(rand_range(7, (u16)(salt + 1)) + 3);
        --a;
        if (programme_is_series(item)) {
            SeriesRecord *s = series_record(item - PROGRAMME_SERIES_BASE);
            o->price = series_price((i16)(item - PROGRAMME_SERIES_BASE));
            s->market_flags &= (u8)~FILM_ON_MARKET;
            s->next_episode = 1;
            continue;
        }
        FilmRecord *f = film_record(item);
        o->price = film_price(item);
        f->market_flags &= (u8)~FILM_ON_MARKET;
        if (q > 0)
            --q;
        if (f->genre == GENRE_LIVE) {
            f->live_slot = rand_range((i16)(8 - f->length), salt);
            f->live_day = (i16)(seg_i16(GAME_DAY) + 1 + rand_range(3, 3));
        }
    }
}

void market_daily_cleanup()
{
    // Dealer: ten fresh offers every day; what was on offer returns to the market.
    for (int i = 1; i <= MARKET_SLOTS; ++i) {
        FilmOffer *o = film_offer(i);
        if (o->programme == 0)
            continue;
        set_on_market(o->programme);
        std::memset(o, 0, sizeof(FilmOffer));
    }
    // Advertising: a contract left on the rack is free again; taken ones wait for their signing.
    for (int j = 1; j <= MARKET_SLOTS; ++j) {
        AdOffer *o = ad_offer(j);
        if (o->contract == 0 || o->mark != 0)
            continue;
        if (o->contract >= 1 && o->contract <= CONTRACT_COUNT)
            ad_contract(o->contract)->state = 0;
        std::memset(o, 0, sizeof(AdOffer));
    }
    // Screenplays: an untaken one leaves the desk at the second day change.
    for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i) {
        ScriptOffer *o = script_offer(i);
        if (o->script == 0 || o->mark != 0)
            continue;
        if (++o->days <= 1)
            continue;
        if (o->script >= 1 && o->script <= SCRIPT_COUNT)
            script_record(o->script)->state = 0;
        std::memset(o, 0, sizeof(ScriptOffer));
    }
}

// The day's special offers have no rule of their own; the 180 bytes at DS:0x547F they would
// use are carried by the save walk untouched. Kept so the day start runs in its order.
void market_pick_daily_offers() {}

void market_take_back(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        i16 n = (i16)(item - PROGRAMME_SERIES_BASE);
        SeriesRecord *s = series_record(n);
        s->owner = 0;
        s->market_flags |= FILM_ON_MARKET;
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            remove_from_shelf(library_shelves(p), SHELF_SERIES, n);
        return;
    }
    if (item < 1 || item > FILM_COUNT)
        return;
    FilmRecord *f = film_record(item);
    // A live film, too, goes back to nobody: it is off every shelf, and the dealer, the auction
    // and the live-show renewals give it a new date for its next owner.
    f->owner = 0;
    f->market_flags |= FILM_ON_MARKET;
    studio_film_gone(item);
    if (f->genre < 1 || f->genre > 10)
        return;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        remove_from_shelf(library_shelves(p), f->genre, item);
}
