// The transmitter map as the human uses it: placing transmitters, the half-country transmitters'
// click cycle, the sell mode with its last-transmitter rule and the auction box, and the commit
// when the map is left.
#include "rooms/room_data_fixture.h"

#include "rooms/room_station_map.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/station.h"

namespace {

// Gives the human a single disc transmitter in slot 3 before the map is entered, so slot 4 is the
// next one a purchase fills. Slots 1 and 2 are the two half-country transmitters and start each
// test as the fixture left them. The tests read and write the station entries directly between
// clicks.
class StationMap : public RoomData {
protected:
    void SetUp() override
    {
        RoomData::SetUp();
        station(1, 3, 60, 40);  // the human's first transmitter
        // station() writes only the entry, so the totals have to be brought up to date for it
        // here. A test that later compares totals repeats this call for its own additions.
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            station_update_totals((i16)p);
        enter(ROOM_STATION_MAP, 1);
    }
    // k counts from 1 like the game's slot numbers, while the array counts from 0: slot 3 is
    // entries[2].
    StationEntry *entry(int p, int k) { return &station_block(p)->entries[k - 1]; }
    // A held disc transmitter k of player p at (x, y).
    void station(int p, int k, i16 x, i16 y)
    {
        StationEntry *e = entry(p, k);
        e->x = x;
        e->y = y;
        e->population = station_population_at(x, y);
        // The same formula that the purchase test expects of a bought site, so a transmitter
        // planted here carries the price a click would have given it.
        e->value = station_price_tier(e->population * STATION_PRICE_FACTOR / 10);
        // State 0 with a population is a held transmitter that has no purchase or sale waiting.
        // Tests that need one bought in this visit overwrite the state afterwards.
        e->state = 0;
    }
    // A site whose disc covers some population and one that covers none.
    void find_sites(i16 *full_x, i16 *full_y, i16 *empty_x, i16 *empty_y)
    {
        *full_x = *empty_x = -1;
        // The scan goes in steps of 4 and keeps the first match of each kind; -1 in the x value
        // marks a kind not found yet.
        for (i16 y = 0; y <= STATION_DISC_MAX_Y; y += 4)
            for (i16 x = 0; x <= STATION_DISC_MAX_X; x += 4) {
                i32 p = station_population_at(x, y);
                if (p == 0 && *empty_x < 0) {
                    *empty_x = x;
                    *empty_y = y;
                }
                // The position test keeps the site at least 44 columns or 32 rows away from the
                // human's transmitter at (60, 40), and the threshold of 500 avoids a site with
                // hardly any viewers.
                if (p > 500 && *full_x < 0 && (x > 100 || y > 70)) {
                    *full_x = x;
                    *full_y = y;
                }
            }
        ASSERT_GE(*full_x, 0);
        ASSERT_GE(*empty_x, 0);
    }
    void buy_at(i16 x, i16 y)
    {
        click(280, 28);  // buy: the transmitter rides on the pointer
        // The map's cell (0, 0) lies at screen point (48, 4), so cell (60, 40) is clicked at (108,
        // 44).
        click((i16)(48 + x), (i16)(4 + y));
    }
    // Each player has a block of RIVAL_BUDGET_BYTES bytes, and a pot is a 4-byte value inside it.
    i32 pot(int p) { return seg_i32(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p + 4u * RIVAL_POT_TRANSMITTERS); }
};

TEST_F(StationMap, a_site_that_adds_viewers_is_bought_at_its_tier_and_paid_when_the_map_is_left)
{
    i16 fx = 0, fy = 0, ex = 0, ey = 0;
    find_sites(&fx, &fy, &ex, &ey);
    buy_at(ex, ey);
    EXPECT_TRUE(carrying()) << "a site over empty cells keeps the transmitter on the pointer";
    EXPECT_EQ(room_substate(), STATION_MAP_PLACING);
    // Population 0 is what marks slot 4 as still free after the refused placement.
    EXPECT_EQ(entry(1, 4)->population, 0);
    click((i16)(48 + fx), (i16)(4 + fy));
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), 0);
    station_rebuild_coverage(1);
    const StationEntry *e = entry(1, 4);
    EXPECT_EQ(e->state, STATION_STATE_BOUGHT);
    EXPECT_EQ(e->x, fx);
    EXPECT_EQ(e->y, fy);
    EXPECT_GT(e->population, 0);
    EXPECT_EQ(e->value, station_price_tier(station_population_at(fx, fy) * STATION_PRICE_FACTOR / 10));
    i32 before = money(), price = e->value;
    EXPECT_EQ(before, 1000000) << "nothing is paid before the commit";
    room_enter(ROOM_STATION_MAP);  // the stack holds the map so that room_back leaves it
    room_back();
    EXPECT_EQ(money(), before - price);
    // The statistics entries are addressed one past the STAT_ constant, here and in the auction
    // test.
    EXPECT_EQ(statistics_today()->entry[1 + STAT_TRANSMITTERS_BOUGHT], price);
    // Leaving the map turns the purchase into an ordinary holding: the bought mark is cleared and
    // the transmitter stays.
    EXPECT_EQ(entry(1, 4)->state, 0);
}

// Each case sets population, state and money directly, clicks once and checks the pair that
// results. Selling only marks the entry and keeps its population, which is why a second click can
// bring it back unpaid.
TEST_F(StationMap, the_half_country_transmitters_click_cycle)
{
    struct Case {
        const char *name;
        i32 population;  // before: 0 or held
        i16 state;
        i32 money;
        bool held_after;
        i16 state_after;
    };
    const Case cases[] = {
        {"buy", 0, 0, 1000000, true, STATION_STATE_BOUGHT},
        {"buy without the money", 0, 0, 10, false, 0},
        {"undo a purchase", 1, STATION_STATE_BOUGHT, 1000000, false, 0},
        {"sell a held one", 1, 0, 1000000, true, STATION_STATE_SOLD},
        {"buy back a sold one without a money test", 1, STATION_STATE_SOLD, 10, true, 0},
        {"a sold one without population comes back without a money test", 0, STATION_STATE_SOLD, 10, true,
         STATION_STATE_BOUGHT},
    };
    for (const Case &c : cases) {
        for (int k = 1; k <= 2; ++k) {
            StationEntry *e = entry(1, k);
            e->population = c.population;
            e->state = c.state;
            // The price lies between the two amounts of money used, 10 and 1000000, so the money
            // alone decides whether a purchase succeeds.
            e->value = 400000;
            player_record(1)->money = c.money;
            click(k == 1 ? 20 : 240, k == 1 ? 80 : 50);
            // The result is dropped because the table does not state which cases warn.
            warned();
            EXPECT_EQ(e->population != 0, c.held_after) << c.name << " " << k;
            EXPECT_EQ(e->state, c.state_after) << c.name << " " << k;
            if (c.held_after && c.population == 0) {
                // Half k starts at column 84 * (k - 1), which gives columns 0 to 83 for the first
                // and 84 to 167 for the second. Its population is the weighted sum over all rows
                // of that half.
                i16 x0 = (i16)(84 * (k - 1));
                EXPECT_EQ(e->population, station_weighted_sum(x0, 0, (i16)(x0 + 83), MAP_ROWS, station_base_map()));
            }
            e->population = 0;
            e->state = 0;
        }
    }
}

TEST_F(StationMap, a_half_country_purchase_clicked_again_charges_nothing)
{
    entry(1, 2)->value = 400000;
    click(240, 50);
    click(240, 50);
    room_enter(ROOM_STATION_MAP);
    room_back();
    EXPECT_EQ(money(), 1000000);
    EXPECT_EQ(entry(1, 2)->population, 0);
}

TEST_F(StationMap, the_last_transmitter_cannot_be_sold_even_when_bought_in_this_visit)
{
    click(280, 40);  // the station list
    ASSERT_EQ(room_substate(), STATION_MAP_LIST);
    EXPECT_EQ(game_var(GAME_VAR_SHELF_SLOT), 3);
    click(300, 54);  // sell
    EXPECT_TRUE(warned());
    EXPECT_EQ(entry(1, 3)->population, station_population_at(60, 40));
    EXPECT_EQ(room_substate(), STATION_MAP_LIST);
    // A station bought in this visit is normally just given back, so this shows that the
    // last-transmitter rule is applied before that shortcut.
    entry(1, 3)->state = STATION_STATE_BOUGHT;
    click(300, 54);
    EXPECT_TRUE(warned());
    EXPECT_NE(entry(1, 3)->population, 0);
}

TEST_F(StationMap, a_station_bought_in_this_visit_is_simply_given_back)
{
    // Slot 4 stays empty, so the list's next button has to skip it on the way from 3 to 5.
    station(1, 5, 100, 60);
    entry(1, 5)->state = STATION_STATE_BOUGHT;
    click(280, 40);
    click(284, 54);  // next: station 5
    ASSERT_EQ(game_var(GAME_VAR_SHELF_SLOT), 5);
    click(300, 54);
    EXPECT_EQ(entry(1, 5)->population, 0);
    // State 0 and not STATION_STATE_SOLD: giving back a purchase leaves no trace, unlike an
    // auction or scrapping.
    EXPECT_EQ(entry(1, 5)->state, 0);
    EXPECT_EQ(game_var(GAME_VAR_SHELF_SLOT), 3);
    EXPECT_EQ(room_substate(), STATION_MAP_LIST);
}

TEST_F(StationMap, an_accepted_bid_moves_money_and_station_both_ways)
{
    station(1, 5, 100, 60);
    station_update_totals(1);
    player_record(2)->money = 900000;
    // Player 2 gets both money and a filled transmitter pot, because a bid is paid out of both.
    seg_set_i32(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * 2u + 4u * RIVAL_POT_TRANSMITTERS, 300000);
    station(2, 3, 10, 10);  // the rival's own first transmitter
    station_update_totals(2);
    // Taken before the sale, so that the last check can tell that the rival's totals were
    // recomputed with the new station.
    i32 rival_reach = station_block(2)->totals.reach;
    click(280, 40);
    click(284, 54);
    ASSERT_EQ(game_var(GAME_VAR_SHELF_SLOT), 5);
    click(300, 54);  // sell: the box opens with the bids of the rival that can pay
    ASSERT_EQ(room_substate(), STATION_MAP_AUCTION);
    EXPECT_GT(seg_i32(STATION_AUCTION_BIDS), 0);
    EXPECT_EQ(seg_i32(STATION_AUCTION_BIDS + 4), -1);  // its transmitter pot is empty
    // The bids are overwritten after the box has opened, so the amounts below can be checked
    // exactly. Index 0 is player 2, index 1 is player 3, and -1 means no bid.
    seg_set_i32(STATION_AUCTION_BIDS, 120000);  // the first rival's bid
    seg_set_i32(STATION_AUCTION_BIDS + 4, -1);
    click(90, 66);  // the second rival does not take part: nothing
    EXPECT_EQ(room_substate(), STATION_MAP_AUCTION);
    click(90, 55);
    EXPECT_EQ(room_substate(), STATION_MAP_LIST);
    EXPECT_EQ(money(1), 1000000 + 120000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_SUNDRY_INCOME], 120000);
    EXPECT_EQ(money(2), 900000 - 120000);
    EXPECT_EQ(pot(2), 300000 - 120000);
    EXPECT_EQ(entry(1, 5)->population, 0);
    EXPECT_EQ(entry(1, 5)->state, STATION_STATE_SOLD);
    // Slot 4 is the rival's first free one, since its own transmitter was put into slot 3.
    const StationEntry *got = entry(2, 4);
    EXPECT_EQ(got->x, 100);
    EXPECT_EQ(got->y, 60);
    EXPECT_EQ(got->population, station_population_at(100, 60));
    EXPECT_GT(station_block(2)->totals.reach, rival_reach);
}

TEST_F(StationMap, scrapping_drops_the_station_without_money)
{
    station(1, 5, 100, 60);
    click(280, 40);
    click(284, 54);
    click(300, 54);
    ASSERT_EQ(room_substate(), STATION_MAP_AUCTION);
    click(100, 88);
    EXPECT_EQ(money(), 1000000);
    EXPECT_EQ(entry(1, 5)->population, 0);
    EXPECT_EQ(entry(1, 5)->state, STATION_STATE_SOLD);
    EXPECT_EQ(game_var(GAME_VAR_SHELF_SLOT), 3);
}

TEST_F(StationMap, the_station_search_stops_when_no_station_qualifies)
{
    // No slot qualifies now: slot 3 has no population, and slots 1 and 2 have some but are marked
    // sold. The search must still end, and it answers with the slot already selected.
    entry(1, 3)->population = 0;
    for (int k = 1; k <= 2; ++k) {
        entry(1, k)->population = 1000;
        entry(1, k)->state = STATION_STATE_SOLD;
    }
    game_var_set(GAME_VAR_SHELF_SLOT, 2);
    EXPECT_EQ(room_archive_next(3), 2);
    EXPECT_EQ(room_archive_prev(1), 2);
    entry(1, 2)->state = 0;
    EXPECT_EQ(room_archive_next(3), 2) << "past 32 to 1, then 2";
    EXPECT_EQ(room_archive_prev(1), 2) << "below 1 to 32, down to 2";
}

TEST_F(StationMap, the_coverage_view_opens_and_closes)
{
    click(300, 73);
    EXPECT_EQ(room_substate(), STATION_MAP_COVERAGE);
    EXPECT_EQ(game_var(GAME_VAR_STATION_PLAYER), 1);
    click(300, 73);
    EXPECT_EQ(room_substate(), 0);
}

TEST_F(StationMap, the_buy_button_refuses_a_thirty_first_transmitter)
{
    // Slots 3 to 32 are the thirty disc transmitters, and with slot 3 already held this loop fills
    // the rest.
    for (int k = 4; k <= STATION_ENTRIES; ++k)
        station(1, k, (i16)(k * 4), 40);
    click(280, 28);
    EXPECT_TRUE(warned());
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), 0);
}

}  // namespace
