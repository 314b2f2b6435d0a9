// The three agencies as the human uses them: clicks resolved through the hotspot table on the
// real rooms, buying and handing back, the bags' limits, the auctioneer, the image rules of the
// advertising racks, Escape while carrying, and the agent's rebuff.
#include "rooms/agency_fixture.h"

namespace {

// Drives the agencies through pointer clicks and room_back, then reads the substate, the pointer,
// the money, the day's statistics and the offers. Buying debits the money at once, but the
// purchase can be handed back for a full refund until the visit ends. A click at the bag, the
// holdings or the contract list stores what is carried, or with an empty pointer lifts an item
// out, so the same click means different things depending on the one before. The tests without a
// fixture check the cell and audience arithmetic directly.
TEST_F(FilmAgency, a_film_bought_and_bagged_belongs_to_the_human_once_the_room_is_left)
{
    buy();
    ASSERT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
    EXPECT_EQ(carried_programme(), 5 + FILM_AGENCY_BOUGHT);
    EXPECT_LT(film_offer(1)->mark, 0);
    EXPECT_EQ(human()->money, MONEY - price);
    EXPECT_EQ(stat(STAT_FILMS_BOUGHT), price);
    EXPECT_EQ(film_record(5)->owner, 0) << "the owner comes with the unpacking";
    to_bag();
    ASSERT_EQ(substate(), FILM_AGENCY_IDLE);
    ASSERT_EQ(bag_count(), 1);
    EXPECT_EQ(seg_i16(BAG_ITEMS), 5);
    EXPECT_FALSE(carrying());
    // With an empty pointer, going back leaves the agency and unpacks the bag: film 5 gets its
    // owner and lands on the library shelf of genre 1, which film() gave it.
    room_back();
    EXPECT_NE(room_current(), ROOM_FILM_AGENCY);
    EXPECT_EQ(film_record(5)->owner, 1);
    EXPECT_EQ(library_shelves(1)->count[1], 1);
    EXPECT_EQ(library_shelves(1)->items[1][0], 5);
    EXPECT_EQ(human()->money, MONEY - price);
    EXPECT_EQ(stat(STAT_FILMS_BOUGHT), price);
}

// The cases run on one fixture without a reset, so each must restore the offer's mark, the money
// and the statistics for the next to start from the same state.
TEST_F(FilmAgency, a_purchase_handed_back_in_the_same_visit_costs_nothing)
{
    struct Case {
        const char *name;
        bool via_bag;       // dropped into the bag and taken out again first
        bool at_auctioneer; // handed to the auctioneer instead of the counter
    } cases[] = {{"at the counter", false, false},
                 {"out of the bag at the counter", true, false},
                 {"at the auctioneer: refunded, not auctioned", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        buy();
        ASSERT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
        if (c.via_bag) {
            to_bag();
            to_bag();
            ASSERT_EQ(substate(), FILM_AGENCY_CARRY_BAGGED);
            EXPECT_EQ(carried_programme(), 5 + FILM_AGENCY_BOUGHT) << "the dealer still offers it";
            EXPECT_EQ(bag_count(), 0);
        }
        if (c.at_auctioneer)
            to_auctioneer();
        else
            to_counter();
        EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
        EXPECT_FALSE(carrying());
        EXPECT_EQ(human()->money, MONEY);
        EXPECT_EQ(stat(STAT_FILMS_BOUGHT), 0);
        EXPECT_EQ(film_offer(1)->mark, 2);
        EXPECT_EQ(auction_entry(1)->programme, 0);
    }
}

TEST_F(FilmAgency, the_bag_holds_ten_and_an_unaffordable_offer_stays_on_the_shelf)
{
    human()->money = price - 1;
    buy();
    close_warning();
    EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(film_offer(1)->mark, 2);
    EXPECT_EQ(human()->money, price - 1);

    human()->money = MONEY;
    // Nine items leave one free cell, which the purchase fills. Lifting cell 0 drops the count to
    // nine and putting it back restores ten, so the next purchase meets a full bag.
    bag({11, 12, 13, 14, 15, 16, 17, 18, 19});
    buy();
    to_bag();
    EXPECT_EQ(bag_count(), 10);
    to_bag();  // cell 0 out again
    EXPECT_EQ(carried_programme(), 11);
    to_bag();
    buy();
    film_offer(1)->mark = 2;  // on the shelf again for the next purchase
    buy();
    ASSERT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
    to_bag();
    close_warning();
    EXPECT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(bag_count(), 10);
}

// A rival's visit renews the dealer's shelf, clearing the offers taken meanwhile, the human's
// too. The purchase is still handed back for what it cost and the programme returns to the
// market; Escape ends the carry at once, so leaving every room (the day's end) ends as well.
TEST_F(FilmAgency, a_purchase_whose_offer_a_rival_renewed_away_is_still_refunded)
{
    struct Case {
        const char *name;
        bool full_bag;
        int how;  // 0 the counter, 1 Escape, 2 every room left
    } cases[] = {{"at the counter", false, 0}, {"by Escape with a full bag", true, 1},
                 {"leaving every room with a full bag", true, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        room_enter(ROOM_FILM_AGENCY);
        *film_offer(1) = FilmOffer{5, price, 0, 2};
        // film() set the on-market flag, so it is cleared here; otherwise the final check for the
        // film's return to the market would pass without any return.
        film_record(5)->market_flags &= (u8)~FILM_ON_MARKET;  // as the offer's fill leaves it
        human()->money = MONEY;
        std::memset(statistics_today(), 0, sizeof(StatisticsBlock));
        if (c.full_bag)
            bag({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        else
            bag({});
        buy();
        ASSERT_EQ(substate(), FILM_AGENCY_CARRY_OFFER);
        // The offer disappears while its film is on the pointer, so the refund has to work without
        // finding the film in offer 1.
        market_refresh_film_agency();
        ASSERT_EQ(film_offer(1)->programme == 5, false) << "the renewal cleared the taken offer";
        if (c.how == 0) {
            to_counter();
        } else if (c.how == 1) {
            room_back();
        } else {
            // One room_back may end the carry and another leave a room. The bound of 20 turns a
            // carry that never ends into a failed check instead of an endless loop.
            for (int i = 0; i < 20 && room_current() != ROOM_BUILDING; ++i)
                room_back();
            EXPECT_EQ(room_current(), ROOM_BUILDING);
        }
        EXPECT_FALSE(carrying());
        EXPECT_EQ(human()->money, MONEY);
        EXPECT_EQ(stat(STAT_FILMS_BOUGHT), 0);
        EXPECT_EQ(film_record(5)->owner, 0);
        bool offered = false;  // leaving renews the shelf, which may offer it again
        for (int k = 1; k <= MARKET_SLOTS; ++k)
            offered |= film_offer(k)->programme == 5;
        EXPECT_TRUE(offered || (film_record(5)->market_flags & FILM_ON_MARKET) != 0) << "back on the market";
        EXPECT_EQ(bag_count(), c.full_bag ? 10 : 0);
        if (c.how != 2) {
            EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
            room_leave();
        }
    }
}

// The table fits (x - 224) / 9 + 5 * ((y - 28) / 30) in whole numbers: (278, 58) gives 6 + 5 = 11.
// Division towards zero puts x 216 in column 0 as well, and x 269 spills into the next row's first
// cell. Nothing is clamped, so results beyond the tenth cell, index 9, do come out.
TEST(FilmAgencyCells, bag_cells_run_five_a_row_from_x_224_and_rows_of_30_from_y_28)
{
    struct Case {
        i16 x, y, cell;
    } cases[] = {{224, 28, 0}, {268, 28, 4}, {269, 28, 5}, {216, 28, 0},
                 {224, 57, 0}, {224, 58, 5}, {278, 58, 11}, {230, 100, 10}};
    for (const Case &c : cases)
        EXPECT_EQ(room_film_agency_bag_cell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// Rows are 19 high from y 12, so y 87 gives 75 / 19 = 3, the fourth row, and y 88 the fifth. The
// right column adds 5: (298, 87) is 5 + 3 + 1 = 9. Points in the gap between the columns name 0,
// as do those above, below or to the right.
TEST(FilmAgencyCells, auction_entries_are_two_columns_of_five_rows)
{
    struct Case {
        i16 x, y, entry;
    } cases[] = {{20, 12, 1}, {156, 30, 1}, {157, 30, 0}, {20, 11, 0}, {20, 31, 2},
                 {162, 106, 10}, {298, 87, 9}, {298, 88, 10}, {299, 88, 0}, {100, 107, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(room_film_agency_auction_entry(c.x, c.y), c.entry) << c.x << "," << c.y;
}

// The human is paid the price in every case; only the fate of the series differs. An auction goes
// into the first free entry, so with 3 taken it is entry 4. With all ten taken, the auction flag
// no longer matters and the series is sold.
TEST_F(FilmAgency, the_auctioneer_takes_auction_class_items_into_an_entry_and_buys_the_rest)
{
    struct Case {
        const char *name;
        u8 flags;
        int taken_entries;  // entries already holding a programme
        bool entered;
    } cases[] = {{"an auction-class series becomes an entry", FILM_ON_MARKET | FILM_AUCTION_CLASS, 0, true},
                 {"after the taken entries", FILM_ON_MARKET | FILM_AUCTION_CLASS, 3, true},
                 {"an unflagged series is sold", FILM_ON_MARKET, 0, false},
                 {"all ten entries taken: sold", FILM_AUCTION_CLASS, 10, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i32 p = series(7, 30000, c.flags);
        ASSERT_GT(p, 0);
        for (int k = 1; k <= MARKET_SLOTS; ++k)
            *auction_entry(k) = AuctionEntry{(i16)(k <= c.taken_entries ? 20 + k : 0), 0, 0, 0, 0};
        human()->money = MONEY;
        std::memset(statistics_today(), 0, sizeof(StatisticsBlock));
        // A series is stored as 1000 plus its number, so this is series 7, whereas a film goes
        // under its plain number.
        bag({1007});
        to_bag();
        ASSERT_EQ(substate(), FILM_AGENCY_CARRY_BAGGED);
        to_auctioneer();
        EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
        EXPECT_FALSE(carrying());
        EXPECT_EQ(human()->money, MONEY + p);
        EXPECT_EQ(stat(STAT_SERIES_SOLD), p);
        EXPECT_EQ(series_record(7)->owner, 0);
        if (c.entered) {
            const AuctionEntry *e = auction_entry(c.taken_entries + 1);
            EXPECT_EQ(e->programme, 1007);
            EXPECT_EQ(e->bid, p);
            EXPECT_EQ(e->bidder, 0);
            EXPECT_EQ(e->owner_mark, 1);
            EXPECT_EQ(series_record(7)->market_flags & FILM_ON_MARKET, 0);
        } else {
            for (int k = c.taken_entries + 1; k <= MARKET_SLOTS; ++k)
                EXPECT_EQ(auction_entry(k)->programme, 0) << k;
        }
    }
}

// Image 10 is the threshold: 9 gets a warning and 10 opens the auction. The pointer must be empty,
// because the same click while carrying hands the item over instead.
TEST_F(FilmAgency, a_low_image_keeps_the_human_out_of_the_auction)
{
    human()->image = 9;
    to_auctioneer();
    close_warning();
    EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
    human()->image = 10;
    to_auctioneer();
    EXPECT_EQ(substate(), FILM_AGENCY_AUCTION);
    room_back();
    EXPECT_EQ(substate(), FILM_AGENCY_IDLE);
    EXPECT_EQ(room_current(), ROOM_FILM_AGENCY);
}

// The purchase is dropped at x 60, over the fourth place (53 to 61), yet it is stored at index 0.
// The x of the click chooses a place only when lifting.
TEST_F(ScriptAgency, a_bought_screenplay_goes_into_the_holdings_and_only_it_comes_back_out)
{
    buy();
    ASSERT_EQ(substate(), SCRIPT_AGENCY_CARRY_OFFER);
    EXPECT_EQ(human()->money, MONEY - 40000);
    EXPECT_EQ(stat(STAT_SCREENPLAYS), 40000);
    to_holdings();
    ASSERT_EQ(held(), 1);
    EXPECT_EQ(script_holding(1, 0)->script, 3);
    EXPECT_EQ(script_holding(1, 0)->stage_items, 4);
    EXPECT_EQ(script_holding(1, 0)->next_episode, 1);
    // Holdings places run from x 26 in steps of 9; x 16 and 17 name none.
    struct Case {
        i16 x;
        bool taken;
    } cases[] = {{16, false}, {17, false}, {26, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        to_holdings(c.x);
        EXPECT_EQ(substate(), c.taken ? SCRIPT_AGENCY_CARRY_HELD : SCRIPT_AGENCY_IDLE);
        if (c.taken) {
            EXPECT_EQ(held(), 0);
            to_holdings();
        }
        EXPECT_EQ(held(), 1);
    }
    // A screenplay not bought here today: "No returns."
    script_holding(1, 0)->script = 9;
    // The same click lifted the screenplay a moment ago. Only the script number has changed, so
    // the refusal comes from its not matching a purchase of this visit.
    to_holdings(26);
    close_warning();
    EXPECT_EQ(held(), 1);
}

// The desk is clicked at x 100, left of offer 1's strip from 106 to 112, so the click hands back
// instead of hitting the offer.
TEST_F(ScriptAgency, the_desk_takes_a_purchase_back_and_an_unaffordable_offer_is_skipped)
{
    buy();
    click(100, 50);  // the desk
    EXPECT_EQ(substate(), SCRIPT_AGENCY_IDLE);
    EXPECT_EQ(human()->money, MONEY);
    EXPECT_EQ(stat(STAT_SCREENPLAYS), 0);
    EXPECT_EQ(script_offer(1)->mark, 1);
    human()->money = 39999;
    buy();
    close_warning();
    EXPECT_EQ(substate(), SCRIPT_AGENCY_IDLE);
    EXPECT_EQ(script_offer(1)->mark, 1);
}

TEST_F(ScriptAgency, the_holdings_keep_five)
{
    // Places and count are stored separately, so filling the five places alone would not make the
    // holdings full; the count has to be set with them.
    for (int i = 0; i < 5; ++i)
        *script_holding(1, i) = ScriptHolding{(i16)(10 + i), 1, 1};
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 5);
    buy();
    to_holdings();
    close_warning();
    EXPECT_EQ(substate(), SCRIPT_AGENCY_CARRY_OFFER);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(held(), 5);
}

TEST_F(ScriptAgency, the_agent_rebuffs_escape_closes_and_the_door_leaves)
{
    click(220, 60);
    ASSERT_EQ(substate(), SCRIPT_AGENCY_AGENT);
    // The agent turns round, and his box opens on the sixth step of the scene.
    for (int i = 0; i < 5; ++i) {
        room_animate(1);
        ASSERT_EQ(substate(), SCRIPT_AGENCY_AGENT) << "step " << i + 1;
    }
    room_animate(1);
    EXPECT_EQ(substate(), SCRIPT_AGENCY_REBUFF);
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 1);
    // The first room_back only closes the agent's box, so the window count falls to 0 while the
    // room stays; the door click then leaves it.
    room_back();
    EXPECT_EQ(substate(), SCRIPT_AGENCY_IDLE);
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 0);
    EXPECT_EQ(room_current(), ROOM_SCRIPT_AGENCY);
    click(30, 30);
    EXPECT_NE(room_current(), ROOM_SCRIPT_AGENCY);
}

TEST_F(ScriptAgency, leaving_makes_the_purchase_final)
{
    buy();
    to_holdings();
    room_back();
    EXPECT_NE(room_current(), ROOM_SCRIPT_AGENCY);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(human()->money, MONEY - 40000);
    EXPECT_NE(script_offer(1)->script, 3);
}

// Clicks on 75 by 69 points and compares each result with what room_ad_agency_rack_offer names
// there. That only shows that the two agree, so the table at the end pins the function's own
// edges.
TEST_F(AdAgency, at_every_rack_point_the_click_takes_the_offer_the_racks_name)
{
    int named = 0;
    for (i16 y = 40; y <= 108; ++y)
        for (i16 x = 108; x <= 182; ++x) {
            i16 j = room_ad_agency_rack_offer(x, y);
            click(x, y);
            if (j == 0) {
                ASSERT_EQ(substate(), AD_AGENCY_IDLE) << x << "," << y;
                continue;
            }
            ++named;
            ASSERT_EQ(substate(), AD_AGENCY_CARRY_OFFER) << x << "," << y;
            ASSERT_EQ(carried_contract(), j) << x << "," << y;
            // Putting the contract back after each hit keeps the pointer empty and the rack filled
            // for the next point.
            room_back();
            ASSERT_EQ(ad_offer(j)->mark, 1);
        }
    // Without this check the scan would also pass if the function named no rack anywhere and no
    // click took anything.
    EXPECT_GT(named, 0);
    // Each rack's left edge belongs to the previous rack's last slot by the formula: nothing.
    struct Case {
        i16 x, y, j;
    } cases[] = {{111, 90, 0}, {112, 90, 1}, {131, 80, 3}, {131, 65, 0}, {132, 65, 4},
                 {159, 80, 7}, {157, 50, 0}, {158, 50, 8}, {178, 50, 10}, {179, 50, 0}};
    // Racks are 8 wide, starting at x 112 for rack 1, 132 for rack 4 and 158 for rack 8. The
    // groups overlap in x, so y decides: x 159 at y 80 is still rack 7, while x 158 at y 50 is
    // rack 8.
    for (const Case &c : cases)
        EXPECT_EQ(room_ad_agency_rack_offer(c.x, c.y), c.j) << c.x << "," << c.y;
}

// A non-zero target, negative ones included, requires image 20. The level separately sets the
// audience the image must reach: level 1 is met at image 5, level 10 not even at 30. A taken
// contract goes back to its rack, so the next case can use it.
TEST_F(AdAgency, a_contract_is_taken_when_the_image_reaches_its_audience_and_its_targets)
{
    struct Case {
        const char *name;
        i8 target;
        u8 level;
        i16 image;
        bool taken;
    } cases[] = {{"no targets, level 1", 0, 1, 5, true},
                 {"targets need image 20", 3, 1, 19, false},
                 {"targets at image 20", 3, 1, 20, true},
                 {"an excluded genre is a target too", -2, 1, 19, false},
                 {"a level out of reach", 0, 10, 30, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ad_contract(4)->targets[0] = c.target;
        ad_contract(4)->level = c.level;
        human()->image = c.image;
        take(4);
        if (c.taken) {
            EXPECT_EQ(substate(), AD_AGENCY_CARRY_OFFER);
            EXPECT_EQ(carried_contract(), 4);
            room_back();
        } else {
            close_warning();
            EXPECT_EQ(substate(), AD_AGENCY_IDLE);
            EXPECT_EQ(ad_offer(4)->mark, 1);
        }
    }
}

TEST_F(AdAgency, a_signed_contract_comes_back_out_only_while_the_visit_lasts)
{
    take(2);
    to_list();
    ASSERT_EQ(contracts(), 1);
    EXPECT_EQ(contract_list_entry(1, 1)->contract, 2);
    // The deadline is the current day plus the contract's days, here day 4 and 5 days from the
    // fixture, so day 9.
    EXPECT_EQ(contract_list_entry(1, 1)->deadline_day, 4 + 5);
    to_list();
    ASSERT_EQ(substate(), AD_AGENCY_CARRY_SIGNED);
    EXPECT_EQ(contracts(), 0);
    click(120, 90);  // back onto the racks
    EXPECT_EQ(ad_offer(2)->mark, 1);
    take(2);
    to_list();
    // The clerk makes the listed contract final without ending the visit: its state goes from 4 to
    // 1 and the rack offer no longer names it. The list click that lifted it before now gets a
    // warning.
    click(115, 40);  // the clerk signs
    EXPECT_EQ(ad_contract(2)->state, 1);
    EXPECT_NE(ad_offer(2)->contract, 2);
    EXPECT_EQ(room_current(), ROOM_AD_AGENCY);
    to_list();
    close_warning();
    EXPECT_EQ(contracts(), 1);
}

TEST_F(AdAgency, the_list_holds_ten)
{
    // Contracts 21 to 30 fill the list, clear of the 1 to 10 on the racks. The refused eleventh
    // stays on the pointer instead of being lost.
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
        contract_list_entry(1, j)->contract = (i16)(20 + j);
    seg_set_i16(CONTRACT_COUNTS + 2, CONTRACT_LIST_SLOTS);
    take(5);
    to_list();
    close_warning();
    EXPECT_EQ(substate(), AD_AGENCY_CARRY_OFFER);
    EXPECT_EQ(contracts(), CONTRACT_LIST_SLOTS);
}

// Escape while carrying puts everything back where it came from and refunds purchases.
TEST_F(AgencyRoom, escape_in_each_carrying_substate_puts_the_item_back)
{
    i32 fp = film(5, 80000);
    *film_offer(1) = FilmOffer{5, fp, 0, 2};
    *script_offer(1) = ScriptOffer{3, 1, 0, 40000, 4};
    ad_contract(2)->level = 1;
    ad_contract(2)->days = 3;
    ad_contract(2)->state = 4;
    *ad_offer(2) = AdOffer{2, 1, {0, 0, 0, 0}};
    struct Case {
        const char *name;
        i16 room;
        // A second pair of {0, 0} means that one click is enough. Otherwise the second point is
        // clicked twice, to store the item and to lift it again: (109, 50) buys the screenplay,
        // then (30, 80) puts it into the holdings and takes it out.
        i16 take[2][2];  // one or two clicks to get the item onto the pointer
        u16 carry;
        int back;  // 0 refunded film, 1 bag, 2 refunded screenplay, 3 holdings, 4 rack, 5 list
    } cases[] = {
        {"a film bought", ROOM_FILM_AGENCY, {{84, 90}, {0, 0}}, FILM_AGENCY_CARRY_OFFER, 0},
        {"a film out of the bag", ROOM_FILM_AGENCY, {{230, 40}, {0, 0}}, FILM_AGENCY_CARRY_BAGGED, 1},
        {"a screenplay bought", ROOM_SCRIPT_AGENCY, {{109, 50}, {0, 0}}, SCRIPT_AGENCY_CARRY_OFFER, 2},
        {"a screenplay out of the holdings", ROOM_SCRIPT_AGENCY, {{109, 50}, {30, 80}}, SCRIPT_AGENCY_CARRY_HELD, 3},
        {"a contract off a rack", ROOM_AD_AGENCY, {{123, 90}, {0, 0}}, AD_AGENCY_CARRY_OFFER, 4},
        {"a contract out of the list", ROOM_AD_AGENCY, {{123, 90}, {230, 50}}, AD_AGENCY_CARRY_SIGNED, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        human()->money = MONEY;
        // Bag, holdings and list are emptied for each case, since escaping from a carried holding
        // or signed contract leaves the item in them.
        bag({});
        if (c.back == 1)
            bag({40});
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 0);
        seg_set_i16(CONTRACT_COUNTS + 2, 0);
        room_enter(c.room);
        click(c.take[0][0], c.take[0][1]);
        if (c.take[1][0] != 0) {
            click(c.take[1][0], c.take[1][1]);
            click(c.take[1][0], c.take[1][1]);
        }
        ASSERT_EQ(substate(), c.carry);
        room_back();
        EXPECT_EQ(room_current(), c.room);
        EXPECT_EQ(substate(), 0);
        EXPECT_FALSE(carrying());
        switch (c.back) {
        case 0:
            EXPECT_EQ(human()->money, MONEY);
            EXPECT_EQ(film_offer(1)->mark, 2);
            break;
        case 1: EXPECT_EQ(bag_count(), 1); break;
        case 2:
            EXPECT_EQ(human()->money, MONEY);
            EXPECT_EQ(script_offer(1)->mark, 1);
            break;
        case 3: EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 1); break;
        case 4: EXPECT_EQ(ad_offer(2)->mark, 1); break;
        case 5: EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2), 1); break;
        }
        // Out of the room without the leave actions, so the next case finds the offers.
        room_leave();
    }
}

// The results fit a whole percentage rounded to nearest: at reach 1000 the full audience is
// 2464000, so 12320 is half a percent and gives 1, while 12319 gives 0. One percent is itself made
// a whole number first, which shows at reach 10: it is 246, and 24000 / 246 = 97.6 gives 98, where
// the exact share would give 97. Reach 0 yields 0.
TEST(StationCost, the_share_of_the_full_audience_an_amount_is)
{
    seg_reset();
    mem_reset_arena();
    struct Case {
        // The last case needs more than 32 bits on the way: reach 2000000 means a full audience of
        // 4928000000, of which 1232000000 is a quarter.
        i32 reach, amount, cost;
    } cases[] = {{0, 500000, 0}, {10, 24000, 98}, {1000, 0, 0}, {1000, 24640, 1},
                 {1000, 12319, 0}, {1000, 12320, 1}, {1000, 2464000, 100}, {40, 98560, 100},
                 {1000000, 24640000, 1}, {2000000, 1232000000, 25}};
    for (const Case &c : cases) {
        station_block(1)->totals.reach = c.reach;
        EXPECT_EQ(station_cost_per_viewers(1, c.amount), c.cost) << c.reach << " " << c.amount;
    }
}

}  // namespace
