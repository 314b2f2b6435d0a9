// A rival's transmitters: whether it may build now, its coverage built into the shared working
// map one entry a tick, the scan of the map for the site that adds most, the purchase at the
// scan's end, and its bid for a transmitter the human sells.
#include "sim/rival_deals.h"

#include "runtime/clock.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/station.h"

#include <cstring>

namespace {

constexpr i16 READY_NONE = 0;
constexpr i16 READY_WORK = 1;
constexpr i16 READY_WAIT = 2;
constexpr i16 BUILD_AFTER_HOUR = 17;
constexpr i16 SCAN_STEP = 3;
constexpr i16 SCAN_X_END = 150;   // columns 0, 3 .. 147
constexpr i16 SCAN_Y_LAST = 89;   // rows 0, 3 .. 87
constexpr int SITES_PER_TICK = 3;
constexpr i32 SITE_PRICE_MIN = 49999;
constexpr i32 VALUE_ROUNDING = 1000;
constexpr i16 COVERAGE_LAST = 32;
constexpr u16 SALT_BID = 1;
constexpr i32 BID_PERCENT[4] = {15, 30, 40, 45};

i32 site_price(i32 population) { return station_price_tier(population * STATION_PRICE_FACTOR / 10); }

// The best site of the finished scan becomes the first free disc entry, paid from the money and
// the transmitter pot; without a qualifying site or a free entry nothing is bought.
void buy_best_site(int p, RivalSiteScan *scan)
{
    seg_set_u8(RIVAL_TRANSMITTER_BUSY + (u32)p, 0);
    i16 k = station_free_entry((i16)p);
    if (k != 0 && scan->best_gain > 0) {
        StationEntry *e = &station_block(p)->entries[k - 1];
        e->population = scan->best_gain;
        e->value = finance_round_nearest(scan->best_price, VALUE_ROUNDING);
        e->x = scan->best_x;
        e->y = scan->best_y;
        e->state = STATION_STATE_BOUGHT;
        PlayerRecord *r = player_record(p);
        r->money = (i32)((u32)r->money - (u32)e->value);
        station_stamp_circle(k, (i16)p, station_base_map(), station_working_map());
        station_update_totals((i16)p);
        rival_pot_add(p, RIVAL_POT_TRANSMITTERS, -e->value);
    }
    std::memset(scan, 0, sizeof *scan);
    rival_ai_next_step();
}

}  // namespace

RivalSiteScan *rival_site_scan_of(int p)
{
    return seg_at<RivalSiteScan>(RIVAL_SITE_SCAN + RIVAL_SITE_SCAN_BYTES * (u32)p);
}

i16 rival_transmitter_ready()
{
    if (room_current() == ROOM_STATION_MAP)
        return READY_WAIT;
    int ai = rival_current();
    int p = rival_player(ai), other = rival_player(1 - ai);
    if (seg_u8(RIVAL_TRANSMITTER_BUSY + (u32)other) == 0 &&
        rival_budget(p)->pots[RIVAL_POT_TRANSMITTERS] >= RIVAL_TRANSMITTER_POT_MIN &&
        seg_i16(GAME_HOUR) > BUILD_AFTER_HOUR)
        return READY_WORK;
    return READY_NONE;
}

void rival_coverage_step()
{
    int ai = rival_current();
    int p = rival_player(ai);
    i16 c = rival_counter(ai);
    u16 *work = station_working_map();
    if (c == 0) {
        std::memset(work, 0, COVERAGE_MAP_BYTES);
        return;
    }
    station_add_coverage((i16)p, c, station_base_map(), work);
    if (c == COVERAGE_LAST)
        station_store_half_sums(work);
}

void rival_site_scan()
{
    int ai = rival_current();
    int p = rival_player(ai);
    RivalSiteScan *scan = rival_site_scan_of(p);
    i32 pot = rival_budget(p)->pots[RIVAL_POT_TRANSMITTERS];
    for (int n = 0; n < SITES_PER_TICK; ++n) {
        i16 x = scan->scan_x, y = scan->scan_y;
        i32 gain = station_extra_population(x, y);
        if (gain > scan->best_gain) {
            i32 price = site_price(station_population_at(x, y));
            if (price > SITE_PRICE_MIN && price <= pot) {
                scan->best_price = price;
                scan->best_gain = gain;
                scan->best_x = x;
                scan->best_y = y;
            }
        }
        scan->scan_x = (i16)(x + SCAN_STEP);
        if (scan->scan_x >= SCAN_X_END) {
            scan->scan_x = 0;
            scan->scan_y = (i16)(y + SCAN_STEP);
        }
        if (scan->scan_y > SCAN_Y_LAST) {
            buy_best_site(p, scan);
            return;
        }
    }
}

i32 rival_transmitter_bid(i16 k, i16 x, i16 y)
{
    int p = rival_player(k);
    if (p < 1 || p > PLAYER_COUNT)
        return -1;
    station_rebuild_coverage((i16)p);
    i32 price = site_price(station_extra_population(x, y));
    if (station_free_entry((i16)p) == 0)
        return -1;
    i32 f = BID_PERCENT[rand_range(4, SALT_BID) - 1];
    i32 bid = (i32)((i64)f * price / 100);
    return bid > rival_budget(p)->pots[RIVAL_POT_TRANSMITTERS] ? -1 : bid;
}
