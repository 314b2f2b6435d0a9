// The advertising agency's racks: which contracts are free, and the refill up to the level the
// best transmitter network earns.
#include "sim/market.h"

#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr u8 STATE_FREE = 0;
constexpr u8 STATE_ON_OFFER = 4;
constexpr u8 REMARK = 100;       // states 101..104 mark the contracts found during the refill
constexpr int FIRST_FIT_BELOW = 6;

// The highest contract level on offer: 40 % of the best full audience against the levels'
// minimum audiences, tested from level 2 up.
int agency_level()
{
    i32 best = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (station_block(p)->totals.reach > best)
            best = station_block(p)->totals.reach;
    i64 b = (i64)best * 4928 / 5;
    if (b <= 0)
        return 0;
    int level = 1;
    for (int l = 2; l <= ADVERT_LEVELS && advert_min_viewers(l) < b; ++l)
        level = l;
    return level;
}

bool eligible(int c, int level)
{
    const AdContract *k = ad_contract(c);
    return k->state == STATE_FREE && k->level <= level;
}
// The random draw's whole rule: free, paid, within the level and with an advertiser.
i16 draw_fits(i16 c, i32 level)
{
    return (i16)(c >= 1 && c <= CONTRACT_COUNT && eligible(c, level) && ad_contract(c)->payment != 0 &&
                 ad_contract(c)->advertiser != 0);
}

// A contract on no rack and in no list is free; those on a rack or in a list keep their state.
void remark_contracts()
{
    for (int j = 1; j <= MARKET_SLOTS; ++j) {
        i16 c = ad_offer(j)->contract;
        if (c >= 1 && c <= CONTRACT_COUNT)
            ad_contract(c)->state = REMARK + STATE_ON_OFFER;
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        i16 n = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
        for (int j = 1; j <= n && j <= CONTRACT_LIST_SLOTS; ++j) {
            i16 c = contract_list_entry(p, j)->contract;
            if (c >= 1 && c <= CONTRACT_COUNT)
                ad_contract(c)->state = (u8)(REMARK + p);
        }
    }
    for (int c = 1; c <= CONTRACT_COUNT; ++c) {
        AdContract *k = ad_contract(c);
        k->state = k->state > REMARK ? (u8)(k->state - REMARK) : STATE_FREE;
    }
}

}  // namespace

void market_refresh_ad_agency()
{
    int level = agency_level();
    remark_contracts();
    int s = 0;
    for (int c = 1; c <= CONTRACT_COUNT; ++c)
        s += eligible(c, level) && ad_contract(c)->payment != 0;
    for (int j = 1; j <= MARKET_SLOTS && s > 0; ++j) {
        AdOffer *o = ad_offer(j);
        if (o->contract != 0)
            continue;
        i16 c = 0;
        if (s < FIRST_FIT_BELOW) {
            for (int k = 1; k <= CONTRACT_COUNT && c == 0; ++k)
                if (eligible(k, level) && ad_contract(k)->advertiser != 0)
                    c = (i16)k;
        } else {
            // Counted contracts without an advertiser can never be drawn: the draw runs only
            // while one meets its whole rule, else the slot stays empty.
            bool any = false;
            for (int k = 1; k <= CONTRACT_COUNT && !any; ++k)
                any = draw_fits((i16)k, level);
            if (any)
                c = market_draw(CONTRACT_COUNT, (u16)j, 0, draw_fits, level);
        }
        if (c == 0)
            continue;
        o->contract = c;
        o->mark = 0;
        ad_contract(c)->state = STATE_ON_OFFER;
        --s;
    }
}
