// The human's side of the market: raising and withdrawing auction bids against the money it
// may spend, the rival it outbids, and the checks before a shelf item may leave the archive.
#include "sim/archive.h"
#include "sim/broadcast.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/rival.h"

#include "planner_fixture.h"
#include "runtime/gfx_present.h"

namespace {

// Gives each refusal its own short text, so a test can tell from the warning alone which check
// stopped the action. Players 2 and 3 are entered as the rivals.
class Bidding : public PlannerState {
protected:
    void SetUp() override
    {
        PlannerState::SetUp();
        set_text(TEXT_NO_RETURNS, "NORET");
        set_text(59, "NOMONEY");
        set_text(51, "SHOWNS");
        set_text(53, "PRODUCTION");
        set_text(54, "NOTFORSALE");
        set_text(55, "SHOWNF");
        set_text(57, "LIVE");
        seg_set_u8(RIVAL_PLAYERS, 2);
        seg_set_u8(RIVAL_PLAYERS + 1, 3);
    }
    // Bidder 0 means nobody leads and 1 to 3 name a player. An uncommitted raise by the human is
    // stored as 156 plus the previous bidder, which lets a withdrawal restore that bidder.
    AuctionEntry *entry(int k, i16 item, i32 bid, u8 bidder)
    {
        AuctionEntry *e = auction_entry(k);
        e->programme = item;
        e->bid = bid;
        e->bidder = bidder;
        return e;
    }
    i32 film_pot(int p) { return rival_budget(p)->pots[RIVAL_POT_FILMS]; }
};

// The step depends on the size of the bid: 5,000 on 50,000 here, 10,000 on 120,000 in the next
// test.
TEST_F(Bidding, a_raise_reserves_its_total_and_a_second_click_withdraws_it)
{
    player_record(1)->money = 60000;
    AuctionEntry *e = entry(1, 12, 50000, 0);
    EXPECT_EQ(auction_bid(1), 1);
    EXPECT_EQ(e->bidder, 156);  // over no bidder
    EXPECT_EQ(finance_money_available(1), 5000);  // 50,000 + 5,000 reserved
    EXPECT_EQ(auction_bid(1), 1);  // withdrawn
    EXPECT_EQ(e->bidder, 0);
    EXPECT_EQ(finance_money_available(1), 60000);

    // One short of the 55,000 the raise needs, so it is refused and the entry stays without a
    // bidder.
    player_record(1)->money = 54999;
    EXPECT_EQ(auction_bid(1), 0);
    EXPECT_EQ(take_warning(), "NOMONEY");
    EXPECT_EQ(e->bidder, 0);

    EXPECT_EQ(auction_bid(2), 0);  // an empty entry
    EXPECT_EQ(take_warning(), "");

    player_record(1)->money = 100000;
    EXPECT_EQ(auction_bid(1), 1);
    // The commit turns the pending 156 into bidder 1 and writes the raised sum as the bid. From
    // then on a click can no longer withdraw it.
    auction_commit_bids();
    EXPECT_EQ(e->bidder, 1);
    EXPECT_EQ(e->bid, 55000);
    EXPECT_EQ(auction_bid(1), 0);
    EXPECT_EQ(take_warning(), "NORET");
}

TEST_F(Bidding, an_outbid_rival_gets_its_pot_back_until_the_raise_is_withdrawn)
{
    player_record(1)->money = 1000000;
    rival_budget(3)->pots[RIVAL_POT_FILMS] = 20000;
    AuctionEntry *e = entry(6, 1004, 120000, 3);
    EXPECT_EQ(auction_bid(6), 1);
    EXPECT_EQ(e->bidder, 159);
    // The rival's whole bid returns to its pot at the raise, not at the commit: 20,000 + 120,000.
    EXPECT_EQ(film_pot(3), 140000);
    EXPECT_EQ(auction_bid(6), 1);
    // 159 - 156 gives rival 3 back its lead, and the 120,000 leaves its pot again.
    EXPECT_EQ(e->bidder, 3);
    EXPECT_EQ(film_pot(3), 20000);
    EXPECT_EQ(auction_bid(6), 1);
    auction_commit_bids();
    EXPECT_EQ(e->bidder, 1);
    EXPECT_EQ(e->bid, 130000);
    // Still 140,000: the commit must not refund the rival a second time.
    EXPECT_EQ(film_pot(3), 140000);
}

TEST_F(Bidding, a_shelf_item_may_leave_unless_it_is_shown_live_unsellable_or_in_production)
{
    // Item 1009 on the series shelf is series record 9, the one the cases below change.
    shelve(1, 3, 0, 30);
    shelve(1, SHELF_SERIES, 0, 1009);
    film(30, 1, 3)->price = 50000;
    series(9);
    struct Case {
        const char *what;
        // A plain function pointer, so the setups capture nothing and reach the state through the
        // global record functions.
        void (*set)();
        i16 g;
        const char *warning;
    } cases[] = {
        {"a film for sale", [] {}, 3, ""},
        {"a series for sale", [] {}, SHELF_SERIES, ""},
        {"a scheduled film", [] { film_record(30)->status_flags = FILM_SCHEDULED; }, 3, "SHOWNF"},
        {"a scheduled series", [] { series_record(9)->status_flags = FILM_SCHEDULED; }, SHELF_SERIES, "SHOWNS"},
        {"no price", [] { film_record(30)->price = 0; }, 3, "NOTFORSALE"},
        {"a live film", [] { film_record(30)->genre = GENRE_LIVE; }, 3, "LIVE"},
        {"a film screenplay held", [] {
             script_record(4)->target = 30;
             script_holding(1, 0)->script = 4;
             seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
         }, 3, "PRODUCTION"},
        {"a series screenplay booked in a rival's studio", [] {
             // The series flag makes target 9 mean series 9. The booking sits in a studio, not in
             // the human's holdings, and still blocks the removal.
             script_record(5)->target = 9;
             script_record(5)->flags = SCRIPT_SERIES;
             studio_record(7)->script = 5;
         }, SHELF_SERIES, "PRODUCTION"},
        {"a film screenplay does not hold a series", [] {
             // The same target without the series flag means film 9, so series 9 may leave.
             script_record(4)->target = 9;
             script_holding(1, 0)->script = 4;
             seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
         }, SHELF_SERIES, ""},
    };
    for (const Case &c : cases) {
        film_record(30)->status_flags = 0;
        film_record(30)->price = 50000;
        film_record(30)->genre = 3;
        series_record(9)->status_flags = 0;
        // Clears screenplays 4 and 5 together, which lie next to each other. The holding entry
        // itself is left alone; resetting its count below is enough to drop it between cases.
        std::memset(script_record(4), 0, 2 * sizeof(ScriptRecord));
        studio_record(7)->script = 0;
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 0);
        c.set();
        EXPECT_EQ(archive_may_remove(0, c.g), c.warning[0] == 0 ? 1 : 0) << c.what;
        EXPECT_EQ(take_warning(), c.warning) << c.what;
    }
    // This film is refused in spite of its price, so a price above zero is not enough to make an
    // item sellable.
    shelve(1, 4, 0, FILM_CULTURAL);
    film(FILM_CULTURAL, 1, 4)->price = 50000;
    EXPECT_EQ(archive_may_remove(0, 4), 0);
    EXPECT_EQ(take_warning(), "NOTFORSALE");
}

}  // namespace

namespace {

// Adds what drawing the auction needs: a sprite sheet, player names, and enough money that no
// raise here is refused for lack of it.
class AuctionScreen : public Bidding {
protected:
    void SetUp() override
    {
        Bidding::SetUp();
        seg_set_u32(ROOM_SHEETS, ui_fixture::make_sheet(11, 2, 16, [](i16 e) { return (u8)(240 + e); }));
        const char *names[] = {"", "ANNA", "BERT", "CARL"};
        // The name table covers players 1 to 3 and must grow with PLAYER_COUNT.
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            u32 h = mem_calloc(41, 1);
            std::strcpy(mem_at<char>(h), names[p]);
            player_record(p)->name = h;
        }
        player_record(1)->money = 10000000;
    }
    // The second line of entry k (bid and leader), as the screen shows it.
    std::string entry_line(int k)
    {
        gfx_present();
        // Entries 1 to 5 fill the left column and the rest the right, 19 pixels apart. Entry 7 is
        // the second row on the right, so its second line is read at y 13 + 19 + 12 = 44 from x
        // 180.
        int x = k <= 5 ? 38 : 180;
        return ui_fixture::read_text(13 + 19 * ((k - 1) % 5) + 12, x, x + 120);
    }
};

TEST_F(AuctionScreen, each_entry_shows_what_a_bid_costs_and_who_leads)
{
    entry(1, 12, 50000, 2);
    entry(7, 13, 1000010, 0);
    // Taken before the first draw, so that the closing call can be compared byte for byte with the
    // untouched room.
    std::vector<u8> before = ui_fixture::view_bytes();
    auction_draw_screen(0);
    EXPECT_NE(entry_line(1).find("55000"), std::string::npos) << entry_line(1);
    EXPECT_NE(entry_line(1).find("BERT"), std::string::npos) << entry_line(1);
    // The step is a flat 100,000, not an exact tenth: the odd 10 in the bid carries over
    // unchanged.
    EXPECT_NE(entry_line(7).find("1100010"), std::string::npos) << entry_line(7);
    EXPECT_EQ(entry_line(2), "");
    // A pending raise: the next one would cost two steps more, and the human leads.
    ASSERT_EQ(auction_bid(1), 1);
    auction_draw_screen(101);
    // 50,000 plus the pending 5,000 plus the next 5,000.
    EXPECT_NE(entry_line(1).find("60000"), std::string::npos) << entry_line(1);
    EXPECT_NE(entry_line(1).find("ANNA"), std::string::npos) << entry_line(1);
    auction_draw_screen(1);
    EXPECT_TRUE(ui_fixture::view_bytes() == before);  // closing gives the room its view back
}

}  // namespace
