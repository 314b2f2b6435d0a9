// Thirty game days of trading in process: every day the human and rival 2 buy from the dealer,
// rival 3 bids at the auction, and now and then a film is withdrawn. After every change of day
// and every purchase each owned programme stands exactly once on its owner's shelves or in the
// human's bag, and no offer or auction entry holds a programme someone keeps.
#include "sim/archive.h"
#include "sim/market.h"

#include "day_run.h"
#include "library_check.h"

namespace {

constexpr int DAYS = 30;

class MarketRun : public DayRun {
protected:
    void check_libraries(const char *when, int day) { library_check_ownership(when, day); }
    u8 owner_of(i16 item) { return library_owner_of(item); }

    // A buyer takes offer k off the dealer's shelf as the agency's rooms do.
    void buy_offer(int k, i16 p)
    {
        FilmOffer *o = film_offer(k);
        if (o->programme == 0 || o->mark < 0 || player_record(p)->money < o->price)
            return;
        o->mark = (i8)(o->mark - 100);
        archive_buy(o->programme, p, o->price);
        ++bought;
    }

    void after_day(int day) override
    {
        check_libraries("day start ", day);
        for (int k = 1; k <= MARKET_SLOTS; k += 2)
            buy_offer(k, 1);
        buy_offer(2, 2);
        buy_offer(4, 2);
        AuctionEntry *e = auction_entry(1 + day % 8);
        if (e->programme != 0 && e->bidder == 0) {
            e->bid += auction_bid_increment((i16)(1 + day % 8));
            e->bidder = 3;
        }
        if (day % 5 == 0) {
            const LibraryShelves *lib = library_shelves(1);
            for (int g = 1; g <= 10; ++g)
                if (lib->count[g] > 0) {
                    market_take_back(lib->items[g][0]);
                    break;
                }
        }
        check_libraries("after buying ", day);
        // Leaving the agency: the bought offers go, the bag is unpacked where shelves have room.
        market_refresh_film_agency();
        archive_unpack_bag();
        check_libraries("after leaving ", day);
        bag_peak = std::max(bag_peak, (int)seg_i16(BAG_COUNT));
    }

    int bought = 0;
    int bag_peak = 0;
};

TEST_F(MarketRun, thirty_days_of_trading_keep_every_programme_in_one_place)
{
    std::vector<u8> first_state;
    std::string first = run(&first_state, DAYS);
    EXPECT_EQ(seg_i16(GAME_DAY), DAYS + 1);
    EXPECT_GT(bought, 20);
    EXPECT_GT(bag_peak, 0);  // shelves filled up and the bag took the overflow
    int sold_at_auction = 0;
    for (i16 f = 1; f <= FILM_COUNT; ++f)
        sold_at_auction += film_record(f)->owner == 3 && (film_record(f)->market_flags & FILM_AUCTION_CLASS);
    EXPECT_GT(sold_at_auction, 0);

    openings.clear();
    contract = 0;
    aired = 0;
    paid = 0;
    int first_bought = bought;
    bought = 0;
    bag_peak = 0;
    std::vector<u8> second_state;
    std::string second = run(&second_state, DAYS);
    EXPECT_EQ(bought, first_bought);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first_state == second_state);
}

}  // namespace
