// The agencies' rules where one number decides: which of two overlapping shelf places is bought
// and by which price, the contract list's cells, the auction screen's bids, what the auctioneer
// does with a film, the dealer's counter with a bag item, and the exact image a contract needs.
#include "rooms/agency_fixture.h"

namespace {

// Dealer offers 1 (film 5) and 2 (film 6) overlap at x 92..97: the point (95, 80) lies on both.
TEST_F(FilmAgency, the_shelf_scan_passes_a_taken_offer_and_stops_at_an_unaffordable_one)
{
    i32 second = film(6, 20000);
    ASSERT_LT(second, price);
    struct Case {
        const char *name;
        i8 first_mark;
        i32 first_stored_price;  // the offer's own price; 0 for the programme's price
        i32 money;
        int bought;  // offer bought, 0 none (a warning instead)
    } cases[] = {
        {"the first place holding the point", 2, 0, MONEY, 1},
        {"a taken first offer lets the scan go on", -98, 0, MONEY, 2},
        {"an unaffordable first offer stops the scan", 2, 0, second + 1, 0},
        {"the offer's own price decides what is affordable", 2, MONEY + 1, MONEY, 0},
        {"the programme's price is what is debited", 2, 1000, price - 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        *film_offer(1) = FilmOffer{5, c.first_stored_price != 0 ? c.first_stored_price : price, 0, c.first_mark};
        *film_offer(2) = FilmOffer{6, second, 0, 3};
        human()->money = c.money;
        std::memset(statistics_today(), 0, sizeof(StatisticsBlock));
        click(95, 80);
        if (c.bought == 0) {
            close_warning();
            EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
            EXPECT_FALSE(carrying());
            EXPECT_EQ(human()->money, c.money);
            EXPECT_EQ(film_offer(2)->mark, 3);
            continue;
        }
        i16 item = c.bought == 1 ? 5 : 6;
        i32 paid = c.bought == 1 ? price : second;
        ASSERT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
        EXPECT_EQ(carried_programme(), item + FILM_AGENCY_BOUGHT);
        EXPECT_EQ(human()->money, c.money - paid);
        EXPECT_EQ(stat(STAT_FILMS_BOUGHT), paid);
        EXPECT_LT(film_offer(c.bought)->mark, 0);
        room_back();  // handed back for what was paid
        EXPECT_EQ(human()->money, c.money);
    }
}

// A programme of the bag handed to the auctioneer: a film is judged by its own record's flags
// and booked as a film sold.
TEST_F(FilmAgency, the_auctioneer_judges_a_film_by_its_own_auction_flag)
{
    struct Case {
        const char *name;
        u8 flags;
        bool entered;
    } cases[] = {{"an auction-class film becomes an entry", FILM_ON_MARKET | FILM_AUCTION_CLASS, true},
                 {"an unflagged film is sold", FILM_ON_MARKET, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i32 p = film(8, 30000, c.flags);
        film_record(8)->owner = 1;
        series_record(8)->market_flags = c.flags ^ FILM_AUCTION_CLASS;  // the other record says the opposite
        for (int k = 1; k <= MARKET_SLOTS; ++k)
            *auction_entry(k) = AuctionEntry{};
        human()->money = MONEY;
        std::memset(statistics_today(), 0, sizeof(StatisticsBlock));
        bag({8});
        to_bag();
        ASSERT_EQ(substate(), FILM_AGENCY_CARRY_BAGGED);
        to_auctioneer();
        EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
        EXPECT_EQ(human()->money, MONEY + p);
        EXPECT_EQ(stat(STAT_FILMS_SOLD), p);
        EXPECT_EQ(stat(STAT_SERIES_SOLD), 0);
        EXPECT_EQ(film_record(8)->owner, 0);
        EXPECT_EQ(auction_entry(1)->programme, c.entered ? 8 : 0);
        if (c.entered) {
            EXPECT_EQ(film_record(8)->market_flags & FILM_ON_MARKET, 0);
        }
    }
}

TEST_F(FilmAgency, a_bag_item_at_the_counter_stays_on_the_pointer)
{
    film(9, 30000);
    bag({9});
    to_bag();
    ASSERT_EQ(substate(), FILM_AGENCY_CARRY_BAGGED);
    ASSERT_EQ(carried_programme(), 9) << "the dealer does not offer it";
    to_counter();
    close_warning();
    EXPECT_EQ(substate(), FILM_AGENCY_CARRY_BAGGED);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(human()->money, MONEY);
}

// A click on the auction screen bids on the entry under the point and nothing else.
TEST_F(FilmAgency, an_auction_click_bids_on_the_entry_under_the_point)
{
    i32 p = film(8, 30000, FILM_AUCTION_CLASS);
    *auction_entry(1) = AuctionEntry{8, p, 0, 0, 0};
    *auction_entry(6) = AuctionEntry{8, p, 0, 0, 0};
    to_auctioneer();
    ASSERT_EQ(substate(), FILM_AGENCY_AUCTION);
    struct Case {
        i16 x, y;
        int entry;  // the entry bid on, 0 none
    } cases[] = {{161, 20, 0}, {170, 40, 0}, {170, 20, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 0);
        click(c.x, c.y);
        EXPECT_EQ(substate(), FILM_AGENCY_AUCTION);
        EXPECT_EQ(auction_entry(1)->bidder, 0);
        EXPECT_EQ((auction_entry(6)->bidder & AUCTION_RAISE_PENDING) != 0, c.entry == 6);
        EXPECT_EQ(game_var(GAME_VAR_INFOBOX_REFRESH), c.entry != 0 ? 1 : 0);
    }
    room_back();
    EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
}

// The contract list: cells of 9 pixels from x 228, rows of 32 from y 32, five a row; x 273 is the
// next row's first cell, and a cell past the tenth names nothing.
TEST_F(AdAgency, the_list_cells_run_five_a_row_from_x_228_and_rows_of_32_from_y_32)
{
    struct Case {
        i16 x, y;
        int entry;  // list entry taken, 0 none
    } cases[] = {{228, 32, 1}, {236, 32, 1}, {237, 32, 2}, {272, 32, 5}, {273, 32, 6}, {228, 63, 1},
                 {228, 64, 6}, {272, 87, 10}, {273, 87, 0}, {227, 50, 0}, {274, 50, 0}, {250, 88, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
            *contract_list_entry(1, j) = ContractListEntry{(i16)j, 0, 0, 9};
        seg_set_i16(CONTRACT_COUNTS + 2, CONTRACT_LIST_SLOTS);
        click(c.x, c.y);
        if (c.entry == 0) {
            EXPECT_EQ(substate(), AD_AGENCY_IDLE);
            EXPECT_EQ(contracts(), CONTRACT_LIST_SLOTS);
            continue;
        }
        ASSERT_EQ(substate(), AD_AGENCY_CARRY_SIGNED);
        EXPECT_EQ(carried_contract(), c.entry);
        EXPECT_EQ(contracts(), CONTRACT_LIST_SLOTS - 1);
        room_back();  // signed again, at the list's end
        EXPECT_EQ(contracts(), CONTRACT_LIST_SLOTS);
    }
}

// The image must reach the share the contract's audience needs, the share itself included.
TEST_F(AdAgency, a_contract_needs_the_image_of_its_audience_share_and_no_more)
{
    ad_contract(4)->level = 3;
    ad_contract(4)->targets[0] = 0;
    i32 needed = station_cost_per_viewers(1, advert_min_viewers(3));
    ASSERT_GT(needed, 1);
    ASSERT_LT(needed, 100);
    struct Case {
        i16 image;
        bool taken;
    } cases[] = {{(i16)(needed - 1), false}, {(i16)needed, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.image);
        human()->image = c.image;
        take(4);
        if (c.taken) {
            EXPECT_EQ(substate(), AD_AGENCY_CARRY_OFFER);
            room_back();
        } else {
            close_warning();
            EXPECT_EQ(substate(), AD_AGENCY_IDLE);
        }
    }
}

}  // namespace
