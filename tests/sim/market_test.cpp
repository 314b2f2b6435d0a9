// The film market: prices and bid steps, the dealer's daily offers, the auction's settlement
// and refill, purchases onto shelves or into the bag, and withdrawal from the libraries.
#include "runtime/rand.h"
#include "sim/archive.h"
#include "sim/broadcast.h"
#include "sim/market.h"
#include "sim/rival.h"

#include "day_fixture.h"

#include <set>

namespace {

class Market : public DayState {
protected:
    // Film f on the dealer's market (or the auction's) at full topicality.
    FilmRecord *market_film(int f, i32 price, u8 genre = 1, bool auction = false)
    {
        FilmRecord *r = film(f, genre, 50);
        r->topicality_max = 50;
        r->price = price;
        r->market_flags = (u8)(FILM_ON_MARKET | (auction ? FILM_AUCTION_CLASS : 0));
        return r;
    }
    LibraryShelves *shelves(int p) { return library_shelves(p); }
    i16 bag(int i) { return seg_i16(BAG_ITEMS + 2u * (u32)i); }
    i16 bag_count() { return seg_i16(BAG_COUNT); }
    void reach_all(i32 r)
    {
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            station_block(p)->totals.reach = r;
    }
};

TEST_F(Market, film_prices_round_down_to_thousands_without_wrapping)
{
    struct Case {
        i32 base;
        i8 topicality;
        u8 maximum;
        i32 want;
    } cases[] = {
        {150000, 30, 80, 103000},          // 150,000 x 30 / 160 + 75,000 + 500 = 103,625
        {0, 30, 80, 0},                    // no base price, no price
        {150700, 30, 0, 151000},           // no maximum: base + 500, rounded down
        {150400, 30, 0, 150000},
        {30000000, 100, 100, 30000000},    // a 30 M base at full topicality does not wrap
        {30000000, 127, 127, 30000000},
        {30000000, 0, 200, 15000000},
    };
    for (const Case &c : cases) {
        FilmRecord *r = film(7, 1, c.topicality);
        r->price = c.base;
        r->topicality_max = c.maximum;
        EXPECT_EQ(film_price(7), c.want) << c.base << " " << (int)c.topicality << "/" << (int)c.maximum;
    }
}

TEST_F(Market, series_prices_count_episodes_up_to_the_first_unavailable_one)
{
    SeriesRecord *s = series_record(4);
    s->price = 100000;
    for (int e = 1; e <= 5; ++e)
        s->episodes[e] = {80, 40, 1};
    s->episodes[3].flags = 0;  // episode 3 unavailable: only 1 and 2 count
    // b = 200,000, c = 80, d = 160: 200,000 x 80 / 320 + 100,000 + 500 = 150,500.
    EXPECT_EQ(series_price(4), 150000);
    s->episodes[1].flags = 0;  // nothing available from episode 1 on: b = 0
    EXPECT_EQ(series_price(4), 0);
    s->episodes[1] = {0, 0, 1};
    s->episodes[2] = {0, 0, 1};  // d = 0
    EXPECT_EQ(series_price(4), 0);
    for (int e = 1; e <= 10; ++e)
        s->episodes[e] = {100, 100, 1};
    s->price = 30000000;  // b = 300 M: still no wrap
    EXPECT_EQ(series_price(4), 300000000);
}

TEST_F(Market, bid_steps_are_a_tenth_of_the_leading_place)
{
    struct Case {
        i32 bid, want;
    } cases[] = {{1000009, 100000}, {1000010, 100000}, {25000000, 2500000}, {100009, 10000},
                 {100010, 10000}, {9999, 900}, {10010, 1000}, {1009, 100}, {105, 10}, {110, 10},
                 {9, 0}, {0, 0}};
    for (const Case &c : cases) {
        auction_entry(2)->bid = c.bid;
        EXPECT_EQ(auction_bid_increment(2), c.want) << c.bid;
    }
}

TEST_F(Market, small_stations_get_cheap_films_first)
{
    for (int f = 1; f <= 30; ++f)
        market_film(f, 400000);
    for (int f = 31; f <= 34; ++f)
        market_film(f, 40000);
    market_film(35, 40000, 1, true);  // the auction's: never the dealer's
    struct Case {
        i32 reach;
        bool cheap_first;
    } cases[] = {{4870, true}, {0, true}, {4871, false}};
    for (const Case &c : cases) {
        reach_all(c.reach);
        for (int f = 1; f <= 34; ++f)
            film_record(f)->market_flags = FILM_ON_MARKET;
        std::memset(film_offer(1), 0, 8 * (MARKET_SLOTS + 1) - 8);
        market_refresh_film_agency();
        int cheap = 0;
        for (int i = 1; i <= MARKET_SLOTS; ++i) {
            i16 v = film_offer(i)->programme;
            ASSERT_GE(v, 1) << c.reach;
            ASSERT_LE(v, 34) << c.reach;
            EXPECT_EQ(film_offer(i)->price, film_price(v));
            EXPECT_GE(film_offer(i)->mark, 4);
            EXPECT_LE(film_offer(i)->mark, 10);
            EXPECT_EQ(film_record(v)->market_flags & FILM_ON_MARKET, 0);
            if (i <= 3)
                cheap += film_offer(i)->price <= MARKET_CHEAP_PRICE;
        }
        if (c.cheap_first) {
            EXPECT_EQ(cheap, 3) << c.reach;
        }
    }
}

TEST_F(Market, the_cheap_quota_redraws_only_dear_films)
{
    reach_all(1000);
    market_film(40, 40000);
    market_film(41, 400000);
    for (int n = 1; n <= 30; ++n) {
        series_record(n)->market_flags = FILM_ON_MARKET;
        series_record(n)->price = 10000;
    }
    // A series drawn while the quota lasts stays; the dear film waits until the cheap one is in.
    int series_first = 0;
    for (u16 seed = 1; seed <= 20; ++seed) {
        seg_set_u16(RAND_GAME_SEED, seed);
        for (int n = 1; n <= 30; ++n)
            series_record(n)->market_flags = FILM_ON_MARKET;
        film_record(40)->market_flags = FILM_ON_MARKET;
        film_record(41)->market_flags = FILM_ON_MARKET;
        std::memset(film_offer(1), 0, 8 * (MARKET_SLOTS + 1) - 8);
        market_refresh_film_agency();
        int cheap_at = 0, dear_at = 0;
        for (int i = 1; i <= MARKET_SLOTS; ++i) {
            cheap_at = film_offer(i)->programme == 40 ? i : cheap_at;
            dear_at = film_offer(i)->programme == 41 ? i : dear_at;
        }
        EXPECT_TRUE(dear_at == 0 || (cheap_at != 0 && dear_at > cheap_at)) << seed;
        series_first += programme_is_series(film_offer(1)->programme);
    }
    EXPECT_GT(series_first, 0);
}

TEST_F(Market, the_dealer_renews_bought_offers_and_dates_live_films)
{
    seg_set_i16(GAME_DAY, 6);
    reach_all(20000);
    market_film(3, 400000, GENRE_LIVE)->length = 2;
    SeriesRecord *s = series_record(2);
    s->market_flags = FILM_ON_MARKET;
    s->price = 10000;
    s->episodes[1] = {10, 10, 1};
    s->next_episode = 4;
    market_film(9, 400000);
    // Offer 5 was bought (its mark lowered by 100); offer 6 still hangs.
    film_offer(5)->programme = 9;
    film_offer(5)->mark = -95;
    film_offer(6)->programme = 11;
    film_offer(6)->mark = 6;
    film_record(9)->market_flags = 0;
    film_record(9)->owner = 1;
    market_refresh_film_agency();
    std::set<i16> offered;
    for (int i = 1; i <= MARKET_SLOTS; ++i)
        if (film_offer(i)->programme != 0)
            offered.insert(film_offer(i)->programme);
    EXPECT_EQ(offered, (std::set<i16>{3, 11, 1002}));
    EXPECT_EQ(film_offer(6)->programme, 11);
    EXPECT_EQ(s->next_episode, 1);
    const FilmRecord *live = film_record(3);
    EXPECT_GE(live->live_slot, 1);
    EXPECT_LE(live->live_slot, 6);
    EXPECT_GE(live->live_day, 8);
    EXPECT_LE(live->live_day, 10);

    // The day start empties every offer and puts its programme back on the market.
    market_daily_cleanup();
    for (int i = 1; i <= MARKET_SLOTS; ++i)
        EXPECT_EQ(film_offer(i)->programme, 0);
    EXPECT_NE(film_record(3)->market_flags & FILM_ON_MARKET, 0);
    EXPECT_NE(s->market_flags & FILM_ON_MARKET, 0);
}

TEST_F(Market, an_unbid_entry_returns_at_the_third_day_change_and_only_entries_1_to_8_refill)
{
    market_film(12, 90000, 1, true);
    auction_put_entry(9, 12, 0);
    EXPECT_EQ(auction_entry(9)->bid, 90000);
    u8 mark = film_record(12)->owner;
    EXPECT_GE(mark, 4);
    EXPECT_LE(mark, 10);
    EXPECT_EQ(auction_entry(9)->owner_mark, mark);
    EXPECT_EQ(film_record(12)->market_flags & FILM_ON_MARKET, 0);
    for (int day = 1; day <= 2; ++day) {
        auction_daily();
        EXPECT_EQ(auction_entry(9)->programme, 12) << day;
        EXPECT_EQ(auction_entry(9)->idle_days, day);
    }
    auction_daily();
    // Back to nobody and on the market; it was not available when the day counted its refills.
    EXPECT_EQ(auction_entry(9)->programme, 0);
    EXPECT_EQ(film_record(12)->owner, 0);
    EXPECT_NE(film_record(12)->market_flags & FILM_ON_MARKET, 0);
    EXPECT_EQ(auction_entry(1)->programme, 0);
    // The next day entry 1 takes it; entry 9 waits for a hand-in.
    auction_daily();
    EXPECT_EQ(auction_entry(1)->programme, 12);
    for (int k = 2; k <= MARKET_SLOTS; ++k)
        EXPECT_EQ(auction_entry(k)->programme, 0) << k;
}

TEST_F(Market, entries_9_and_10_are_never_refilled_by_the_day)
{
    for (int f = 1; f <= 12; ++f)
        market_film(f, 50000, 1, true);
    for (int day = 1; day <= 2; ++day) {
        auction_daily();  // four films are left on the market, and still 9 and 10 stay empty
        for (int k = 1; k <= 8; ++k)
            EXPECT_NE(auction_entry(k)->programme, 0) << day << " " << k;
        EXPECT_EQ(auction_entry(9)->programme, 0) << day;
        EXPECT_EQ(auction_entry(10)->programme, 0) << day;
    }
}

TEST_F(Market, a_bid_entry_is_sold_to_its_leader)
{
    market_film(12, 90000, 4, true);
    SeriesRecord *s = series_record(5);
    s->market_flags = FILM_ON_MARKET | FILM_AUCTION_CLASS;
    s->price = 20000;
    s->episodes[1] = {10, 10, 1};
    auction_put_entry(1, 12, 0);
    auction_put_entry(2, 1005, 1);
    auction_entry(1)->bidder = 2;
    auction_entry(1)->bid = 150000;
    // A raise over rival 3 still pending at the change of day: rival 3 keeps the entry, and
    // its film pot, which the raise had refunded, pays for it again.
    auction_entry(2)->bidder = 3;
    rival_budget(3)->pots[RIVAL_POT_FILMS] = 5000;
    player_record(1)->money = 1000000;
    ASSERT_EQ(auction_bid(2), 1);
    EXPECT_EQ(rival_budget(3)->pots[RIVAL_POT_FILMS], 25000);
    player_record(2)->money = 1000000;
    player_record(3)->money = 1000000;
    auction_daily();
    EXPECT_EQ(rival_budget(3)->pots[RIVAL_POT_FILMS], 5000);
    EXPECT_EQ(player_record(3)->money, 980000);
    EXPECT_EQ(film_record(12)->owner, 2);
    EXPECT_NE(film_record(12)->market_flags & FILM_ON_MARKET, 0);
    EXPECT_EQ(shelves(2)->count[4], 1);
    EXPECT_EQ(shelves(2)->items[4][0], 12);
    EXPECT_EQ(player_record(2)->money, 850000);
    EXPECT_EQ(s->owner, 3);
    EXPECT_EQ(shelves(3)->items[SHELF_SERIES][0], 5);
    EXPECT_EQ(auction_entry(1)->programme, 0);
    EXPECT_EQ(auction_entry(2)->programme, 0);
}

TEST_F(Market, the_live_shows_get_their_dates_when_put_in)
{
    seg_set_i16(GAME_DAY, 10);
    struct Case {
        i16 film;
        i16 slot;
        int counter;
        i16 repetitions;
    } cases[] = {{FILM_LIVE_SHOW_A, 4, GAME_VAR_LIVE_SHOW_29, 3}, {FILM_LIVE_SHOW_B, 3, GAME_VAR_LIVE_SHOW_187, 5}};
    for (const Case &c : cases) {
        market_film(c.film, 50000, GENRE_LIVE, true)->owner = 2;
        auction_put_entry(3, c.film, -1);  // a fresh mark, though a player owned it
        EXPECT_GE(film_record(c.film)->owner, 4) << c.film;
        EXPECT_EQ(film_record(c.film)->live_slot, c.slot);
        EXPECT_EQ(film_record(c.film)->live_day, 14);
        EXPECT_EQ(game_var(c.counter), c.repetitions);
    }
    market_film(40, 50000, GENRE_LIVE, true)->length = 3;
    auction_put_entry(4, 40, 0);
    EXPECT_GE(film_record(40)->live_slot, 1);
    EXPECT_LE(film_record(40)->live_slot, 5);
    EXPECT_GE(film_record(40)->live_day, 14);
    EXPECT_LE(film_record(40)->live_day, 16);
}

TEST_F(Market, a_purchase_goes_onto_the_shelf_else_the_bag_else_it_is_lost)
{
    for (int k = 0; k < SHELF_SLOTS; ++k)
        shelves(1)->items[8][k] = (i16)(100 + k);
    shelves(1)->count[8] = SHELF_SLOTS;
    shelves(1)->count[SHELF_SERIES] = SHELF_SLOTS;
    market_film(20, 1000, 8);
    market_film(21, 1000, 8);
    market_film(22, 1000, 2);
    series_record(6)->market_flags = FILM_ON_MARKET;
    player_record(1)->money = 100000;

    archive_buy(22, 1, 5000);  // room on shelf 2
    EXPECT_EQ(shelves(1)->items[2][0], 22);
    archive_buy(1006, 1, 7000);  // series shelf full: the bag
    archive_buy(20, 1, 3000);    // shelf 8 full: the bag
    EXPECT_EQ(bag_count(), 2);
    EXPECT_EQ(bag(0), 1006);
    EXPECT_EQ(bag(1), 20);
    EXPECT_EQ(series_record(6)->owner, 1);
    EXPECT_EQ(film_record(20)->owner, 1);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_FILMS_BOUGHT], 8000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_SERIES_BOUGHT], 7000);

    seg_set_i16(BAG_COUNT, BAG_SLOTS);  // bag full: lost, though paid
    archive_buy(21, 1, 1000);
    EXPECT_EQ(film_record(21)->owner, 0);
    EXPECT_EQ(film_record(21)->market_flags & FILM_ON_MARKET, 0);  // genre 8 also leaves the market
    EXPECT_EQ(player_record(1)->money, 100000 - 16000);

    // A rival has no bag.
    shelves(2)->count[8] = SHELF_SLOTS;
    archive_buy(21, 2, 1000);
    EXPECT_EQ(film_record(21)->owner, 0);
    EXPECT_EQ(player_record(2)->money, -1000);
}

TEST_F(Market, the_bag_unpacks_where_shelves_have_room)
{
    const i16 items[] = {30, 1003, FILM_LIVE_SHOW_A, 31, FILM_LIVE_SHOW_B};
    market_film(30, 1000, 5);
    market_film(31, 1000, 6);
    market_film(FILM_LIVE_SHOW_A, 1000, GENRE_LIVE);
    market_film(FILM_LIVE_SHOW_B, 1000, GENRE_LIVE);
    shelves(1)->count[5] = SHELF_SLOTS;  // film 30 stays in the bag
    for (int i = 0; i < 5; ++i)
        seg_set_i16(BAG_ITEMS + 2u * (u32)i, items[i]);
    seg_set_i16(BAG_COUNT, 5);
    seg_set_i16(GAME_DAY, 5);
    game_var_set(GAME_VAR_LIVE_SHOW_29, 0);
    game_var_set(GAME_VAR_LIVE_SHOW_187, 0);
    archive_unpack_bag();
    EXPECT_EQ(bag_count(), 1);
    EXPECT_EQ(bag(0), 30);
    EXPECT_EQ(bag(1), 0);
    EXPECT_EQ(shelves(1)->items[SHELF_SERIES][0], 3);
    EXPECT_EQ(shelves(1)->items[6][0], 31);
    EXPECT_EQ(shelves(1)->items[GENRE_LIVE][0], FILM_LIVE_SHOW_A);
    for (i16 v : items)
        EXPECT_EQ(programme_is_series(v) ? series_record(v - 1000)->owner : film_record(v)->owner, 1) << v;
    // Film 29 starts its run of repetitions for its new owner, with a new date.
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_29), 2);
    EXPECT_EQ(film_record(FILM_LIVE_SHOW_A)->live_day, 8);
    EXPECT_EQ(shelves(1)->items[GENRE_LIVE][1], FILM_LIVE_SHOW_B);
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_187), 4);
    EXPECT_EQ(film_record(FILM_LIVE_SHOW_B)->live_day, 7);
    EXPECT_EQ(film_record(FILM_LIVE_SHOW_B)->live_slot, 3);

    archive_bag_remove(0);
    EXPECT_EQ(bag_count(), 0);
    archive_bag_remove(0);  // nothing left to remove
    EXPECT_EQ(bag_count(), 0);
}

TEST_F(Market, taking_back_clears_every_shelf_and_frees_even_a_live_film)
{
    market_film(50, 1000, GENRE_LIVE)->owner = 2;
    film_record(50)->market_flags = 0;
    market_film(51, 1000, 3)->owner = 1;
    for (int p = 1; p <= 2; ++p) {
        shelves(p)->items[GENRE_LIVE][0] = 50;
        shelves(p)->items[GENRE_LIVE][1] = 52;
        shelves(p)->count[GENRE_LIVE] = 2;
    }
    shelves(1)->items[3][0] = 51;
    shelves(1)->count[3] = 1;
    series_record(8)->owner = 3;
    shelves(3)->items[SHELF_SERIES][0] = 7;
    shelves(3)->items[SHELF_SERIES][1] = 8;
    shelves(3)->count[SHELF_SERIES] = 2;
    seg_set_i16(BAG_ITEMS, 51);
    seg_set_i16(BAG_COUNT, 1);

    market_take_back(50);
    EXPECT_EQ(film_record(50)->owner, 0);
    EXPECT_NE(film_record(50)->market_flags & FILM_ON_MARKET, 0);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(shelves(p)->count[GENRE_LIVE], 1);
        EXPECT_EQ(shelves(p)->items[GENRE_LIVE][0], 52);
        EXPECT_EQ(shelves(p)->items[GENRE_LIVE][1], 0);
    }
    market_take_back(1008);
    EXPECT_EQ(series_record(8)->owner, 0);
    EXPECT_EQ(shelves(3)->count[SHELF_SERIES], 1);
    EXPECT_EQ(shelves(3)->items[SHELF_SERIES][0], 7);
    market_take_back(51);
    EXPECT_EQ(shelves(1)->count[3], 0);
    EXPECT_EQ(bag(0), 51);  // the bag is left alone
    EXPECT_EQ(archive_contains(1, 3, 51), 0);
    EXPECT_EQ(archive_contains(3, SHELF_SERIES, 7), -1);
}

}  // namespace
