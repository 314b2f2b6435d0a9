// The advert block: the trend survey's result, then each player's spot of the hour tested
// against its contract's audience level and target genres, counted, and paid on the last spot.
#include "game/room_manager.h"
#include "runtime/seg_init_data.h"
#include "sim/broadcast.h"
#include "sim/broadcast_internal.h"
#include "sim/day_hooks.h"
#include "sim/finance.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"

namespace {

constexpr u16 PLANNER_ADVERTS_IN_STOCK = 5;
constexpr u16 PLANNER_CARRYING_CONTRACT = 6;
constexpr int LEVEL_ANY_AUDIENCE = 1;

i16 trend_genre(int k) { return seg_at<TrendEntry>(TREND_TABLE)[k].genre; }

// The trend survey show tells its player the three trends: the human by a message (peak,
// rising, fading), a rival in its list of known trends.
void report_trend_survey()
{
    i16 p = seg_i16(TREND_SURVEY_PLAYER);
    if (p == 0)
        return;
    if (p == human_player()) {
        message_post(TEXT_TREND_SURVEY, p, trend_genre(1), trend_genre(2), trend_genre(0), 0, 0);
    } else {
        u32 list = 0;
        if (p == seg_u8(RIVAL_PLAYERS))
            list = RIVAL_KNOWN_TRENDS;
        else if (p == seg_u8(RIVAL_PLAYERS + 1))
            list = RIVAL_KNOWN_TRENDS + 6;
        for (int k = 0; list != 0 && k < 3; ++k)
            seg_set_i16(list + 2u * (u32)k, trend_genre(k));
    }
    seg_set_i16(TREND_SURVEY_PLAYER, 0);
}

// 0-based index of contract c in player p's list, or -1 when it is not listed.
int list_index(int p, int c)
{
    i16 count = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(p, j + 1)->contract == c)
            return j;
    return -1;
}

bool spot_valid(int p, int s, int c)
{
    const AdContract *k = ad_contract(c);
    bool audience = k->level == LEVEL_ANY_AUDIENCE
                        ? schedule_grid(p)->programme[s] != 0
                        : finance_round_nearest(audience_record(p)->viewers, 100000) >=
                              advert_min_viewers(k->level);
    return audience && contract_target_matches(c, broadcast_genre(p));
}

void pay_contract(int p, int s, int c, int j)
{
    i16 human = human_player();
    ScheduleGrid *g = schedule_grid(p);
    AdContract *k = ad_contract(c);
    PlayerRecord *r = player_record(p);
    r->money = (i32)((u32)r->money + (u32)k->payment);
    if (p == human)
        finance_add_statistic(STAT_ADVERTISING, k->payment);
    else
        rival_add_income((i16)p, k->payment, (i16)j);
    ui_show_money();
    g->advert[s] = (i16)(g->advert[s] + ADVERT_COMPLETED);
    for (int t = s + 1; t <= SLOT_LAST_TOMORROW; ++t)
        if (g->advert[t] == c)
            g->advert[t] = 0;
    k->state = 0;
    contract_list_remove(p, j);
    if (room_current() != ROOM_PLANNER)
        return;
    if (room_substate() == PLANNER_ADVERTS_IN_STOCK && room_owner() == p)
        room_planner_refresh();
    if (p == human && room_substate() == PLANNER_CARRYING_CONTRACT &&
        game_var(GAME_VAR_PLANNER_ITEM) == c) {
        ui_carry_drop();
        room_set_substate(0);
    }
}

}  // namespace

i16 contract_target_matches(int c, int g)
{
    const AdContract *k = ad_contract(c);
    bool any_positive = false, positive_match = false;
    for (int i = 0; i < 3; ++i) {
        i8 t = k->targets[i];
        if (t < 0 && -t == g)
            return 0;
        if (t > 0) {
            any_positive = true;
            positive_match = positive_match || t == g;
        }
    }
    return (i16)(!any_positive || positive_match);
}

void broadcast_advert_block(int s)
{
    report_trend_survey();
    i16 human = human_player();
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        ScheduleGrid *g = schedule_grid(p);
        i16 c = g->advert[s];
        if (!broadcast_active(p) || c == 0)
            continue;
        // Mended: a contract missing from the list (a loaded file can hold one) is a failed spot;
        // its index of -1 never reaches the list or the rival's spot counters.
        int j = list_index(p, c);
        if (j < 0 || !spot_valid(p, s, c)) {
            g->advert[s] = (i16)(c + ADVERT_FAILED);
            if (p != human && j >= 0)
                contract_update_spot((i16)s, (i16)j, 0, (i16)p);
            continue;
        }
        ContractListEntry *e = contract_list_entry(p, j + 1);
        e->spots_aired = (u8)(e->spots_aired + 1);
        if (e->spots_aired < ad_contract(c)->spots)
            g->advert[s] = (i16)(c + ADVERT_COUNTED);
        else
            pay_contract(p, s, c, j);
    }
}
