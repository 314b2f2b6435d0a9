// A rival's transmitters on a small hand-made country: when it may build, its coverage built
// entry by entry, the scan of 1,500 sites at three a tick with its purchase, and its bids for a
// transmitter the human sells.
#include "game/game_phase_boot.h"
#include "runtime/mem.h"
#include "sim/rival_deals.h"
#include "sim/station.h"

#include "rival_fixture.h"

#include <cstring>
#include <set>

namespace {

class RivalTransmitters : public RivalState {
protected:
    void SetUp() override
    {
        RivalState::SetUp();
        seg_set_u32(COVERAGE_MAP_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
        seg_set_u32(PLAYER_COVERAGE_FIELD, mem_calloc_large((i32)COVERAGE_MAP_BLOCK_BYTES, 1));
        // A thinly settled land around (60, 30) and a city around (120, 60).
        area(56, 26, 84, 50, 1);
        area(118, 58, 136, 76, 3);
        seg_set_u8(RIVAL_CURRENT, 0);
        set_step(0, STEP_TRANSMITTERS);
        set_time(18, 0);
        pot(300000);
        player_record(2)->money = 1000000;
    }
    void area(int x0, int y0, int x1, int y1, int cls)
    {
        u16 *b = mem_at<u16>(seg_u32(COVERAGE_MAP_FIELD));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                u16 &w = b[y * MAP_ROW_WORDS + x / 8];
                w = (u16)((w & ~(3u << (2 * (x % 8)))) | (u32)cls << (2 * (x % 8)));
            }
    }
    void pot(i32 v) { rival_budget(2)->pots[RIVAL_POT_TRANSMITTERS] = v; }
    StationEntry *entry(int p, int k) { return &station_block(p)->entries[k - 1]; }
    void build_coverage()
    {
        for (i16 c = 0; c <= 32; ++c) {
            rival_set_counter(0, c);
            rival_coverage_step();
        }
    }
    i32 price_at(i16 x, i16 y) { return station_price_tier(station_population_at(x, y) * 616 / 10); }
};

TEST_F(RivalTransmitters, transmitter_work_needs_a_pot_above_fifty_thousand_after_five)
{
    struct Case {
        i32 pot;
        i16 hour, room;
        u8 other_busy;
        i16 ready;
    } cases[] = {
        {50001, 18, ROOM_BUILDING, 0, 1},
        {50000, 18, ROOM_BUILDING, 0, 0},
        {50001, 17, ROOM_BUILDING, 0, 0},
        {50001, 18, ROOM_BUILDING, 1, 0},
        {0, 10, ROOM_STATION_MAP, 1, 2},
    };
    for (const Case &c : cases) {
        pot(c.pot);
        set_time(c.hour, 0);
        seg_set_i16(ROOM_CURRENT, c.room);
        seg_set_u8(RIVAL_TRANSMITTER_BUSY + 3, c.other_busy);
        EXPECT_EQ(rival_transmitter_ready(), c.ready) << c.pot << " " << c.hour;
    }
    // At exactly 50,000 the step does its advert passes instead and moves on.
    pot(50000);
    seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
    seg_set_u8(RIVAL_TRANSMITTER_BUSY + 3, 0);
    seg_set_u8(RIVAL_ARRIVED, 1);
    stand_at(2, 1, 0);
    rival_ai_tick();
    EXPECT_NE(rival_step(0), STEP_TRANSMITTERS);
    EXPECT_EQ(rival_site_scan_of(2)->scan_x, 0);
    EXPECT_EQ(seg_u8(RIVAL_TRANSMITTER_BUSY + 2), 0);
}

TEST_F(RivalTransmitters, the_stepwise_build_equals_a_rebuild)
{
    entry(2, 1)->population = 1;  // the left half
    entry(2, 3)->population = 5;
    entry(2, 3)->x = 120;
    entry(2, 3)->y = 60;
    entry(2, 4)->population = 5;  // sold during a visit: not counted
    entry(2, 4)->x = 60;
    entry(2, 4)->y = 30;
    entry(2, 4)->state = STATION_STATE_SOLD;
    station_rebuild_coverage(2);
    std::vector<u16> rebuilt(station_working_map(), station_working_map() + MAP_ROWS * MAP_ROW_WORDS);
    i32 halves[2] = {seg_i32(STATION_HALF_SUMS), seg_i32(STATION_HALF_SUMS + 4)};
    std::memset(station_working_map(), 0xFF, COVERAGE_MAP_BYTES);  // step 0 must clear it
    seg_set_i32(STATION_HALF_SUMS, 0);
    seg_set_i32(STATION_HALF_SUMS + 4, 0);
    build_coverage();
    EXPECT_EQ(std::vector<u16>(station_working_map(), station_working_map() + MAP_ROWS * MAP_ROW_WORDS), rebuilt);
    EXPECT_EQ(seg_i32(STATION_HALF_SUMS), halves[0]);
    EXPECT_EQ(seg_i32(STATION_HALF_SUMS + 4), halves[1]);
    EXPECT_GT(halves[1], 0);
}

TEST_F(RivalTransmitters, a_scan_of_five_hundred_ticks_buys_the_best_site_it_can_pay)
{
    // The best affordable site in scan order, by the same rules, site by site.
    build_coverage();
    i32 best_gain = 0;
    i16 bx = 0, by = 0;
    int sites = 0;
    for (i16 y = 0; y <= 87; y += 3)
        for (i16 x = 0; x <= 147; x += 3, ++sites) {
            i32 g = station_extra_population(x, y);
            if (g > best_gain && price_at(x, y) <= 300000) {
                best_gain = g;
                bx = x;
                by = y;
            }
        }
    ASSERT_EQ(sites, 1500);
    ASSERT_GT(best_gain, 0);
    ASSERT_GT(station_extra_population(120, 60), best_gain);  // the city is beyond the pot

    for (int tick = 1; tick < 500; ++tick)
        rival_site_scan();
    EXPECT_EQ(entry(2, 3)->population, 0);
    EXPECT_EQ(rival_step(0), STEP_TRANSMITTERS);
    rival_site_scan();
    const StationEntry *e = entry(2, 3);
    EXPECT_EQ(e->population, best_gain);
    EXPECT_EQ(e->x, bx);
    EXPECT_EQ(e->y, by);
    EXPECT_EQ(e->state, STATION_STATE_BOUGHT);
    i32 value = price_at(bx, by);
    EXPECT_EQ(e->value, value);
    EXPECT_GE(value, 50000);
    EXPECT_EQ(player_record(2)->money, 1000000 - value);
    EXPECT_EQ(rival_budget(2)->pots[RIVAL_POT_TRANSMITTERS], 300000 - value);
    EXPECT_EQ(station_block(2)->totals.reach, best_gain);
    const RivalSiteScan *s = rival_site_scan_of(2);
    EXPECT_EQ(s->scan_x + s->scan_y + s->best_gain + s->best_price, 0);
    EXPECT_NE(rival_step(0), STEP_TRANSMITTERS);

    // A pot below every price: the scan ends without paying, the entry stays free.
    set_step(0, STEP_TRANSMITTERS);
    pot(49999);
    for (int tick = 0; tick < 500; ++tick)
        rival_site_scan();
    EXPECT_EQ(entry(2, 4)->population, 0);
    EXPECT_EQ(player_record(2)->money, 1000000 - value);
    EXPECT_NE(rival_step(0), STEP_TRANSMITTERS);
}

TEST_F(RivalTransmitters, a_bid_for_a_sold_transmitter_is_a_share_of_its_price)
{
    i32 price = station_price_tier(station_population_at(60, 30) * 616 / 10);
    std::set<i32> bids;
    for (int n = 0; n < 200; ++n)
        bids.insert(rival_transmitter_bid(0, 60, 30));
    EXPECT_EQ(bids, (std::set<i32>{price * 15 / 100, price * 30 / 100, price * 40 / 100, price * 45 / 100}));

    // The covered area adds nothing to the rival that covers it already: the bottom tier.
    entry(2, 3)->population = 5;
    entry(2, 3)->x = 60;
    entry(2, 3)->y = 30;
    EXPECT_LE(rival_transmitter_bid(0, 60, 30), 50000 * 45 / 100);
    pot(1000);
    EXPECT_EQ(rival_transmitter_bid(0, 60, 30), -1);
    pot(300000);
    for (int k = 4; k <= 32; ++k)
        entry(2, k)->population = 1;
    EXPECT_EQ(rival_transmitter_bid(0, 60, 30), -1);  // no free entry
    EXPECT_EQ(rival_transmitter_bid(1, 60, 30), -1);  // player 3's pot is empty
}

}  // namespace
