// Prices of films and series, the auction's bid steps, and which programmes the dealer and
// the auction may draw.
#include "sim/market.h"

#include "runtime/rand.h"
#include "sim/records.h"

static_assert(MARKET_ITEMS == FILM_COUNT + SERIES_COUNT, "the draw covers every film and series");

namespace {

constexpr int SERIES_EPISODES = 10;

// Half the base plus a share that grows with topicality, plus 500, rounded down to thousands.
// The base reaches tens of millions, so the products are taken in 64 bits (in 32 bits a base
// above about 16.9 million times a topicality of 127 wraps).
i32 topical_price(i64 base, i64 topicality, i64 maximum)
{
    i64 v = maximum == 0 ? base + 500 : base * topicality / (2 * maximum) + base / 2 + 500;
    return (i32)(v / 1000 * 1000);
}

}  // namespace

i32 film_price(i16 film)
{
    if (film < 1 || film > FILM_COUNT)
        return 0;
    const FilmRecord *f = film_record(film);
    if (f->price == 0)
        return 0;
    return topical_price(f->price, f->topicality, f->topicality_max);
}

i32 series_price(i16 series)
{
    if (series < 1 || series > SERIES_COUNT)
        return 0;
    const SeriesRecord *r = series_record(series);
    int n = 0;
    i16 c = 0, d = 0;  // the game sums topicality in 16 bits
    while (n < SERIES_EPISODES && (r->episodes[n + 1].flags & 1)) {
        ++n;
        c = (i16)(c + r->episodes[n].topicality);
        d = (i16)(d + r->episodes[n].topicality_max);
    }
    i64 b = (i64)n * r->price;
    if (b == 0 || d == 0)
        return 0;
    return topical_price(b, c, d);
}

i32 auction_bid_increment(i16 k)
{
    if (k < 1 || k > MARKET_SLOTS)
        return 0;
    i32 a = auction_entry(k)->bid;
    if (a > 1000009)
        return a / 1000000 * 100000;
    if (a > 100009)
        return a / 100000 * 10000;
    if (a > 10009)
        return a / 10000 * 1000;
    if (a > 1009)
        return a / 1000 * 100;
    if (a > 109)
        return a / 100 * 10;
    return a / 10;
}

i16 market_item_available(i16 item, i16 auction)
{
    u8 owner, flags;
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *r = series_record(item - PROGRAMME_SERIES_BASE);
        owner = r->owner;
        flags = r->market_flags;
    } else if (item >= 1 && item <= FILM_COUNT) {
        const FilmRecord *f = film_record(item);
        if (f->price == 0)
            return 0;
        owner = f->owner;
        flags = f->market_flags;
    } else {
        return 0;
    }
    bool auction_class = (flags & FILM_AUCTION_CLASS) != 0;
    bool unowned = owner == 0 || owner >= MARKET_OWNER_AUCTION_FIRST;
    return (i16)(unowned && (flags & FILM_ON_MARKET) && auction_class == (auction != 0));
}

i16 market_draw(i16 range, u16 salt, u16 salt_step, i16 (*fits)(i16 r, i32 arg), i32 arg)
{
    constexpr int DRAWS_BEFORE_SEARCH = 65536;
    for (int k = 0; k < DRAWS_BEFORE_SEARCH; ++k) {
        i16 r = rand_range(range, salt);
        if (fits(r, arg))
            return r;
        salt = (u16)(salt + salt_step);
    }
    for (i16 r = 1; r <= range; ++r)
        if (fits(r, arg))
            return r;
    return 0;
}

i16 market_drawn_item(i16 r)
{
    return r > FILM_COUNT ? (i16)(PROGRAMME_SERIES_BASE + r - FILM_COUNT) : r;
}
