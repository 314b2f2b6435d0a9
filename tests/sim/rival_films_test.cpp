// A rival at the film agency: the purchases of one visit from the dealer and the auction, their
// settling, the bids it keeps and gives up when the human tops them, and its sales.
#include "sim/archive.h"
#include "sim/market.h"
#include "sim/rival_deals.h"

#include "rival_fixture.h"

#include <cstring>
#include <map>
#include <utility>

namespace {

class RivalFilms : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        seg_set_u8(RIVAL_CURRENT, 0);  // player 2
        budget(2)->deals_per_visit = 6;
        budget(2)->pots[RIVAL_POT_FILMS] = 1000000;
        player_record(2)->money = 1000000;
        player_record(1)->money = 10000000;
    }
    RivalBudget *budget(int p) { return rival_budget(p); }
    // Film n of genre g: its price is the base (topicality at its maximum), its score
    // t x length x 20 / (price / 1000).
    void film(i16 n, int g, int t, int length = 2, i32 price = 10000)
    {
        FilmRecord *f = film_record(n);
        f->genre = (u8)g;
        f->topicality = (i8)t;
        f->topicality_max = (u8)t;
        f->length = (u8)length;
        f->price = price;
    }
    void offer(int i, i16 n)
    {
        film_offer(i)->programme = n;
        film_offer(i)->price = film_price(n);
        film_offer(i)->mark = 5;
    }
    void entry(int k, i16 n, i32 bid, u8 bidder)
    {
        AuctionEntry *e = auction_entry(k);
        e->programme = n;
        e->bid = bid;
        e->bidder = bidder;
        e->owner_mark = (u8)(3 + k % 7 + 1);
        film_record(n)->owner = e->owner_mark;
    }
    std::vector<i16> chosen(int p)
    {
        std::vector<i16> v;
        for (int k = 0; k <= seg_i16(RIVAL_PURCHASE_COUNTS + 2u * (u32)p); ++k)
            v.push_back(rival_purchase(p, k)->item);
        return v;
    }
    void visit()
    {
        rival_buy_films();
        rival_settle_purchases();
    }
};

TEST_F(RivalFilms, a_visit_chooses_by_score_within_its_shelves_and_settles)
{
    shelve(2, 2, 90);
    shelve(2, 2, 91);
    film(90, 2, 10);
    film(91, 2, 10);
    film(10, 2, 100);  // auction, score 363
    film(11, 2, 90);   // auction, 327: shelf 2 would hold a third bid item
    film(12, 3, 127);  // auction, led by the other rival
    film(20, 2, 80);   // dealer 320
    film(21, 2, 70);   // dealer 280: shelf 2 is full by then
    film(22, 1, 60);   // dealer 240
    film(23, 1, 50);   // dealer 200
    entry(1, 10, 10000, 0);
    entry(2, 11, 10000, 1);
    entry(3, 12, 10000, 3);
    offer(1, 23);
    offer(2, 21);
    offer(3, 20);
    offer(4, 22);
    rival_buy_films();
    EXPECT_EQ(chosen(2), (std::vector<i16>{10, 20, 22, 23}));
    EXPECT_EQ(rival_purchase(2, 0)->source, RIVAL_FROM_AUCTION);
    EXPECT_EQ(rival_purchase(2, 0)->price, 11000);
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], 1000000 - 11000 - 30000);

    rival_settle_purchases();
    const LibraryShelves *lib = library_shelves(2);
    EXPECT_EQ(lib->count[2], 3);
    EXPECT_EQ(lib->items[2][2], 20);
    EXPECT_EQ(lib->count[1], 2);
    EXPECT_EQ(film_record(22)->owner, 2);
    EXPECT_EQ(player_record(2)->money, 1000000 - 30000);
    EXPECT_EQ(film_offer(3)->programme, 0);
    EXPECT_LT(film_offer(3)->mark, 0);
    EXPECT_EQ(auction_entry(1)->bidder, 2);
    EXPECT_EQ(auction_entry(1)->bid, 11000);
    EXPECT_EQ(auction_entry(3)->bidder, 3);
    ASSERT_EQ(rival_bid_count(2), 1);
    EXPECT_EQ(rival_bid(2, 0)->entry, 1);
    EXPECT_EQ(rival_bid(2, 0)->amount, 11000);
    EXPECT_EQ(seg_i16(RIVAL_PURCHASE_COUNTS + 4), 0);
    for (int k = 0; k < RIVAL_PURCHASE_SLOTS; ++k)
        EXPECT_EQ(rival_purchase(2, k)->item, 0);
}

TEST_F(RivalFilms, a_visit_buys_at_most_its_deals_each_item_once_and_stale_below_yesterday)
{
    for (int i = 1; i <= 8; ++i) {
        film((i16)(30 + i), 1 + i % 5, 20 + i);
        offer(i, (i16)(30 + i));
    }
    film(50, 6, 127, 1, 2000000);  // the best score is beyond the pot
    offer(9, 50);
    seg_set_i16(RIVAL_YESTERDAY_TOPICALITY + 4, 23);  // films 31 and 32 are too stale
    for (int deals : {2, 4, 6}) {
        budget(2)->deals_per_visit = (u8)deals;
        budget(2)->pots[RIVAL_POT_FILMS] = 1000000;
        rival_buy_films();
        std::vector<i16> v = chosen(2);
        ASSERT_EQ((int)v.size(), deals) << deals;
        for (size_t a = 0; a < v.size(); ++a) {
            EXPECT_GE(v[a], 33) << deals;
            EXPECT_EQ(v[a], 38 - (i16)a) << deals;  // best first, none twice
        }
    }
}

TEST_F(RivalFilms, a_dealer_purchase_onto_a_shelf_filled_meanwhile_is_paid_and_lost)
{
    for (i16 n = 60; n < 63; ++n) {
        film(n, 4, 5);
        shelve(2, 4, n);
    }
    film(64, 4, 90);
    offer(1, 64);
    rival_buy_films();
    ASSERT_EQ(chosen(2), std::vector<i16>{64});
    film(63, 4, 5);
    shelve(2, 4, 63);
    rival_settle_purchases();
    EXPECT_EQ(library_shelves(2)->count[4], 4);
    EXPECT_EQ(film_record(64)->owner, 0);
    EXPECT_EQ(film_offer(1)->programme, 0);
    EXPECT_EQ(player_record(2)->money, 1000000 - 10000);
}

TEST_F(RivalFilms, a_topped_bid_is_refunded_once_whether_given_up_or_raised_again)
{
    film(10, 2, 100);
    entry(1, 10, 10000, 0);
    visit();
    ASSERT_EQ(auction_entry(1)->bidder, 2);
    i32 pot = budget(2)->pots[RIVAL_POT_FILMS];
    ASSERT_EQ(auction_bid(1), 1);  // the human tops the rival's 11,000
    auction_commit_bids();
    ASSERT_EQ(auction_entry(1)->bid, 12000);
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], pot + 11000);

    // A good item: the rival raises and pays its whole new bid.
    rival_review_bids();
    EXPECT_EQ(auction_entry(1)->bidder, 2);
    EXPECT_EQ(auction_entry(1)->bid, 13000);
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], pot + 11000 - 13000);
    ASSERT_EQ(rival_bid_count(2), 1);
    EXPECT_EQ(rival_bid(2, 0)->amount, 13000);

    // Topped again, and now the pot cannot pay: the rival gives up, with nothing refunded twice.
    budget(2)->pots[RIVAL_POT_FILMS] = 1000;
    ASSERT_EQ(auction_bid(1), 1);
    auction_commit_bids();
    rival_review_bids();
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], 1000 + 13000);
    EXPECT_EQ(rival_bid_count(2), 0);
    EXPECT_EQ(auction_entry(1)->bidder, 1);

    // An image of 9 reviews nothing.
    budget(2)->pots[RIVAL_POT_FILMS] = 1000000;
    visit();
    ASSERT_EQ(auction_bid(1), 1);
    auction_commit_bids();
    player_record(2)->image = 9;
    rival_review_bids();
    EXPECT_EQ(auction_entry(1)->bidder, 1);
    EXPECT_EQ(rival_bid_count(2), 1);
}

// The re-raise pays the whole new bid from the pot, and only while that bid is below the pot.
TEST_F(RivalFilms, a_re_raise_needs_the_new_bid_below_the_film_pot)
{
    film(10, 2, 100);
    struct Case {
        i32 pot;
        bool raised;
    } cases[] = {{12999, false}, {13000, false}, {13001, true}};
    for (const Case &c : cases) {
        entry(1, 10, 10000, 0);
        seg_set_i16(RIVAL_BID_COUNTS + 4, 0);
        budget(2)->pots[RIVAL_POT_FILMS] = 1000000;
        visit();
        ASSERT_EQ(auction_bid(1), 1);
        auction_commit_bids();
        ASSERT_EQ(auction_entry(1)->bid, 12000);
        budget(2)->pots[RIVAL_POT_FILMS] = c.pot;
        rival_review_bids();
        EXPECT_EQ(auction_entry(1)->bidder, c.raised ? 2 : 1) << c.pot;
        EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], c.raised ? c.pot - 13000 : c.pot) << c.pot;
        EXPECT_EQ(rival_bid_count(2), c.raised ? 1 : 0) << c.pot;
    }
}

TEST_F(RivalFilms, a_bid_settled_after_the_entry_changed_pays_what_the_entry_then_asks)
{
    film(10, 2, 100);
    film(11, 3, 100);
    entry(1, 10, 10000, 1);
    rival_buy_films();
    ASSERT_EQ(chosen(2), std::vector<i16>{10});
    ASSERT_EQ(budget(2)->pots[RIVAL_POT_FILMS], 1000000 - 11000);
    // Meanwhile the other rival took the lead at 12,000.
    auction_entry(1)->bid = 12000;
    auction_entry(1)->bidder = 3;
    *rival_bid(3, 0) = RivalBid{1, 12000};
    seg_set_i16(RIVAL_BID_COUNTS + 6, 1);
    budget(3)->pots[RIVAL_POT_FILMS] = 5000;
    rival_settle_purchases();
    EXPECT_EQ(auction_entry(1)->bidder, 2);
    EXPECT_EQ(auction_entry(1)->bid, 13000);
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], 1000000 - 13000);
    EXPECT_EQ(budget(3)->pots[RIVAL_POT_FILMS], 5000 + 12000);
    EXPECT_EQ(rival_bid_count(3), 0);

    // An entry that holds another item by the settling gives the reserved price back.
    entry(2, 10, 10000, 0);
    auction_entry(1)->programme = 0;
    rival_forget_bids(1);
    budget(2)->pots[RIVAL_POT_FILMS] = 100000;
    rival_buy_films();
    ASSERT_EQ(chosen(2), std::vector<i16>{10});
    auction_entry(2)->programme = 11;
    rival_settle_purchases();
    EXPECT_EQ(budget(2)->pots[RIVAL_POT_FILMS], 100000);
    EXPECT_EQ(auction_entry(2)->bidder, 0);
    EXPECT_EQ(rival_bid_count(2), 0);
}

TEST_F(RivalFilms, with_eleven_records_the_rival_places_no_further_bid)
{
    film(10, 2, 100);
    entry(1, 10, 10000, 0);
    for (int k = 2; k <= MARKET_SLOTS; ++k) {
        film((i16)(20 + k), 3, 50);
        entry(k, (i16)(20 + k), 10000, 2);
    }
    for (int j = 0; j < RIVAL_BID_SLOTS; ++j)
        *rival_bid(2, j) = RivalBid{(i16)(2 + j % 9), 1000};
    seg_set_i16(RIVAL_BID_COUNTS + 4, RIVAL_BID_SLOTS);
    u8 after[6];
    std::memcpy(after, seg_ptr(RIVAL_BIDS + 66u * 2 + 6u * RIVAL_BID_SLOTS), sizeof after);
    visit();
    EXPECT_EQ(auction_entry(1)->bidder, 0);
    EXPECT_EQ(rival_bid_count(2), RIVAL_BID_SLOTS);
    // The bytes behind the list (player 3's first record) are untouched.
    EXPECT_EQ(std::memcmp(after, seg_ptr(RIVAL_BIDS + 66u * 2 + 6u * RIVAL_BID_SLOTS), sizeof after), 0);
}

// Many days of the auction with both rivals bidding and the human topping the first rival:
// every record names an entry still holding the item bid on, and none runs past the list.
TEST_F(RivalFilms, bid_records_follow_their_entries_over_many_auction_days)
{
    for (i16 n = 1; n <= 150; ++n) {
        film(n, 1 + n % 10, 40 + n % 60, 1 + n % 3, 5000 + 1000 * (n % 20));
        film_record(n)->market_flags = FILM_ON_MARKET | FILM_AUCTION_CLASS;
    }
    for (int p = 2; p <= 3; ++p) {
        budget(p)->deals_per_visit = 6;
        player_record(p)->image = 30;
    }
    std::map<std::pair<int, int>, i16> held;
    int bids = 0, topped = 0;
    auto check = [&](int day) {
        for (int p = 2; p <= 3; ++p) {
            ASSERT_LE(seg_i16(RIVAL_BID_COUNTS + 2u * (u32)p), RIVAL_BID_SLOTS);
            std::map<std::pair<int, int>, i16> now;
            for (int j = 0; j < rival_bid_count(p); ++j) {
                int k = rival_bid(p, j)->entry;
                ASSERT_TRUE(k >= 1 && k <= MARKET_SLOTS);
                auto key = std::make_pair(p, k);
                EXPECT_EQ(now.count(key), 0u) << "two records of one entry";
                i16 item = held.count(key) ? held[key] : auction_entry(k)->programme;
                EXPECT_EQ(auction_entry(k)->programme, item) << "day " << day << " p" << p;
                now[key] = item;
                bids += held.count(key) == 0;
            }
            for (auto it = held.begin(); it != held.end();)
                it = it->first.first == p && !now.count(it->first) ? held.erase(it) : std::next(it);
            for (auto &kv : now)
                held[kv.first] = kv.second;
        }
    };
    for (int day = 0; day < 40; ++day) {
        auction_daily();
        check(day);
        for (int ai = 0; ai < 2; ++ai) {
            int p = rival_player(ai);
            seg_set_u8(RIVAL_CURRENT, (u8)ai);
            budget(p)->pots[RIVAL_POT_FILMS] = 400000;
            visit();
            // The shelves empty again so that the rivals keep bidding.
            LibraryShelves *lib = library_shelves(p);
            for (int g = 1; g <= 10; ++g)
                while (lib->count[g] > 0)
                    market_take_back(lib->items[g][0]);
        }
        for (int k = 1; k <= MARKET_SLOTS; ++k)
            if (auction_entry(k)->bidder == 2 && day % 3 == 0 && auction_bid((i16)k) == 1)
                ++topped;
        auction_commit_bids();
        check(day);
    }
    EXPECT_GT(bids, 20);
    EXPECT_GT(topped, 5);
}

TEST_F(RivalFilms, weak_unscheduled_films_and_the_weakest_series_are_sold)
{
    seg_set_i16(RIVAL_YESTERDAY_TOPICALITY + 4, 50);
    struct Case {
        i16 film;
        int genre, t_max, length;
        bool scheduled, sold;
    } cases[] = {
        {101, 1, 40, 2, false, true},
        {102, 1, 47, 2, false, false},  // 47 + 3 is not below 50
        {103, 1, 10, 2, true, false},   // still scheduled
        {104, GENRE_LIVE, 10, 2, false, false},
        {105, 8, 10, 2, false, false},
        {106, 9, 10, 3, false, true},
    };
    for (const Case &c : cases) {
        film(c.film, c.genre, c.t_max, c.length);
        if (c.scheduled)
            film_record(c.film)->status_flags |= FILM_SCHEDULED;
        shelve(2, c.genre, c.film);
    }
    for (int n = 1; n <= 4; ++n) {
        SeriesRecord *s = series_record(n);
        s->episode_count = 2;
        s->length = 1;
        s->owner = 2;
        s->price = 3000;
        for (int e = 1; e <= 2; ++e) {
            s->episodes[e].topicality = (i8)(n == 3 ? 20 : 60 - n);
            s->episodes[e].topicality_max = 60;
            s->episodes[e].flags = 1;
        }
        shelve(2, SHELF_SERIES, (i16)n);
    }
    player_record(2)->money = 0;
    rival_sell_films();
    i32 expected = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(film_record(c.film)->owner, c.sold ? 0 : 2) << c.film;
        EXPECT_EQ(archive_contains(2, (i16)c.genre, c.film), c.sold ? 0 : -1) << c.film;
        expected += c.sold ? film_price(c.film) : 0;
    }
    EXPECT_EQ(series_record(3)->owner, 0);
    EXPECT_EQ(library_shelves(2)->count[SHELF_SERIES], 3);
    EXPECT_EQ(player_record(2)->money, expected + series_price(3));

    // A one-hour film met while two odd blocks are planned stops the film sales.
    film(110, 2, 10, 1);
    film(111, 3, 10, 2);
    shelve(2, 2, 110);
    shelve(2, 3, 111);
    seg_set_u8(rival_odd_blocks_at(1, 2), 2);
    rival_sell_films();
    EXPECT_EQ(film_record(110)->owner, 2);
    EXPECT_EQ(film_record(111)->owner, 2);
}

}  // namespace
