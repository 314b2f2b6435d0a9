// The rivals' money: the start-of-game pots, the division of every income by the day's
// percentages, spending from the operating pot, and the daily update with its strategy.
#include "sim/rival.h"

#include "sim/records.h"
#include "sim/rival_advert.h"
#include "sim/rival_deals.h"
#include "sim/rival_measure.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits each rival's money into pots and keeps the percentages that decide how income is shared
// among them. rival_ai_strategy derives those percentages from image, audience share, affection,
// library and reach, and must run before money is divided, as rival_ai_init does. Income then
// follows the stored percentages until the next day start recomputes them. Spending lowers the
// player's money, the operating pot and a day value together, and the three day values feed the
// spending average.
constexpr i32 TRANSMITTER_POT_START = 49500;
constexpr i16 AWARD_NEWS = 1;
constexpr i16 AWARD_OPERATING = 3;

// Adds through unsigned arithmetic, so an overflow wraps modulo 2^32 instead of being undefined.
i32 add32(i32 a, i64 b) { return (i32)((u32)a + (u32)(i32)b); }

// Day value place k of player p; place 0 (before the first day start) is the word of
// spend_average itself.
u32 day_value_at(int p, int k)
{
    return RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p + RIVAL_SPEND_AVERAGE_AT + 4u * (u32)k;
}

// Only strictly lower values count, so ties get the worse rank: with images 12, 12 and 5, both
// leaders have one player below them and rank 2.
int others_below(int p, int o, int h, i16 (*measure)(int))
{
    return (measure(o) < measure(p)) + (measure(h) < measure(p));
}

i16 image_of(int p) { return player_record(p)->image; }
i16 affection_of(int p) { return player_record(p)->affection; }

// The award of kind `kind` is in its first two days: the weight follows the image rank.
bool award_running(i16 kind)
{
    i16 phase = (i16)(seg_i16(AWARD_CYCLE) % 3);
    return seg_i16(AWARD_KIND) == kind && (phase == 0 || phase == 1);
}

// The smaller the station's part of all reach, the larger the weight. The percentage is cut to a
// whole number first, so 28.9 counts as 28 and gives 2, while 29 gives 1 and 19 gives 3.
u8 reach_weight(int p)
{
    i64 total = 0;
    for (int q = 1; q <= PLAYER_COUNT; ++q)
        total += station_block(q)->totals.reach;
    if (total == 0)
        return 3;
    i64 percent = (i64)station_block(p)->totals.reach * 100 / total;
    return percent > 28 ? 1 : percent >= 20 ? 2 : 3;
}

// All three are rewritten at each day start, so a subscription lapses once its condition fails.
// Image 12 with 25000 in the news pot gives the first two.
void subscribe_news(int p)
{
    PlayerRecord *r = player_record(p);
    i32 news = rival_budget(p)->pots[RIVAL_POT_NEWS];
    r->subscriptions[0] = r->image > 4;
    r->subscriptions[1] = r->image > 9 && news > 20000;
    r->subscriptions[2] = r->image > 14 && news > 40000;
}

void shift_spot_counters(int p)
{
    i16 count = seg_i16(CONTRACT_COUNTS + 2u * (u32)p);
    for (int j = 0; j < count && j < CONTRACT_LIST_SLOTS; ++j) {
        RivalSpotCounter *c = rival_spot_counter_of(p, j);
        c->placed_today = c->placed_tomorrow;
        c->placed_tomorrow = 0;
        // SPOT_COMPLETE survives the change of day; only the two per-day flags are cleared.
        c->flags = (u16)(c->flags & ~(SPOT_TODAY_DONE | SPOT_TOMORROW_DONE));
        i8 need = rival_spots_per_day(j, p);
        c->need_today = need;
        c->need_tomorrow = need;
    }
}

void new_day_of(int ai, int p)
{
    RivalBudget *b = rival_budget(p);
    u32 index_at = RIVAL_SPEND_INDEX + (u32)ai;
    // The index runs 0, 1, 2, 3, 1 and so on. Place 0 is used only at the first day start, where
    // the average computed just below replaces the value written; the limit of 3 keeps a larger
    // stored index inside the ring.
    int k = std::min<int>(seg_u8(index_at), 3);
    seg_set_i32(day_value_at(p, k), b->pots[RIVAL_POT_OPERATING]);
    seg_set_u8(index_at, (u8)(k + 1 > 3 ? 1 : k + 1));
    rival_update_spend_average((i16)p);
    seg_set_i16(RIVAL_YESTERDAY_SHARE + 2u * (u32)p, rival_yesterday_measure(0, p));
    seg_set_i16(RIVAL_YESTERDAY_TOPICALITY + 2u * (u32)p, rival_yesterday_measure(1, p));
    seg_set_u8(RIVAL_TRANSMITTER_BUSY + (u32)p, 0);
    // Place 1 must be copied down before it is cleared, or its count would be lost.
    seg_set_u8(rival_odd_blocks_at(0, p), seg_u8(rival_odd_blocks_at(1, p)));
    seg_set_u8(rival_odd_blocks_at(1, p), 0);
    std::memset(seg_ptr(RIVAL_SITE_SCAN + RIVAL_SITE_SCAN_BYTES * (u32)p), 0, RIVAL_SITE_SCAN_BYTES);
    shift_spot_counters(p);
    rival_ai_strategy(p);
    seg_set_u8(RIVAL_SCRIPT_QUALITY_FLOOR + (u32)p, (u8)rival_history_quality(p));
    subscribe_news(p);
}

}  // namespace

void rival_ai_strategy(int p)
{
    int ai = rival_index_of(p);
    if (ai < 0)
        return;
    int o = rival_player(1 - ai), h = human_player();
    RivalBudget *b = rival_budget(p);
    int rank = 3 - others_below(p, o, h, image_of);
    i8 aggression = rank == 1 ? 20 : rank == 2 ? 10 : 0;
    if (game_var(GAME_VAR_DIFFICULTY) == 3)
        aggression = 0;
    b->percent[0] = aggression;
    b->image_rank = (u8)rank;
    // Rank 3 gives 6 deals, which still fits the 7 purchase slots.
    b->deals_per_visit = (u8)(2 * rank);

    i16 sp = rival_yesterday_measure(0, p), so = rival_yesterday_measure(0, o),
        sh = rival_yesterday_measure(0, h);
    // Rank 1 needs a share above both others, and a tie for the lowest gives 3. The weight n is 1
    // for ranks 1 and 2, and 2 for rank 3.
    int share_rank = sp > so && sp > sh ? 1 : sp <= std::min(so, sh) ? 3 : 2;
    u8 n = (u8)(share_rank == 1 ? 1 : share_rank - 1);

    b->weight[0] = 1;
    b->weight[1] = (u8)(1 + (affection_of(o) > affection_of(p)) + (affection_of(h) > affection_of(p)));
    b->weight[2] = (u8)(1 +
                        (rival_library_topicality(p) <=
                         std::min(rival_library_topicality(o), rival_library_topicality(h))) +
                        (rival_library_hours(p) <= 20));
    b->weight[3] = award_running(AWARD_NEWS) ? (u8)rank : n;
    b->weight[4] = award_running(AWARD_OPERATING) ? (u8)rank : n;
    b->weight[5] = reach_weight(p);
    b->weight[6] = 1;

    // The weighted shares are byte arithmetic: the product wraps modulo 256, read signed.
    i8 q[RIVAL_POTS] = {0};
    int sum = 0;
    for (int i = 1; i < RIVAL_POTS; ++i) {
        // A base of 40 at aggression 20 becomes 4000 / 120 = 33, and weight 3 makes it 99. A
        // product of 150 would be read as -106.
        int base = seg_i8(RIVAL_BASE_PERCENT + (u32)i) * 100 / (aggression + 100);
        q[i] = (i8)(u8)(base * b->weight[i]);
        sum += q[i];
    }
    // Scales the shares to their sum: 33 out of 150 becomes 22 percent. Place 0 is left out
    // because it already holds the aggression, and a zero sum gives 0 instead of a division by
    // zero.
    for (int i = 1; i < RIVAL_POTS; ++i)
        b->percent[i] = (i8)(sum == 0 ? 0 : q[i] * 100 / sum);
}

void rival_ai_init()
{
    for (int ai = 0; ai < 2; ++ai) {
        int p = rival_player(ai);
        if (p < 1 || p > PLAYER_COUNT)
            continue;
        RivalBudget *b = rival_budget(p);
        std::memset(b, 0, sizeof *b);
        std::memset(b->weight, 1, sizeof b->weight);
        b->image_rank = 3;
        seg_set_u8(RIVAL_STUDIO_PLAN + 3u * (u32)p, 0);
        seg_set_u8(RIVAL_STUDIO_PLAN + 3u * (u32)p + 1, 0);
        seg_set_u8(RIVAL_SPEND_INDEX + (u32)ai, 0);
        i64 m = player_record(p)->money;
        // This is below RIVAL_TRANSMITTER_POT_MIN, so the pot must grow before it can pay for a
        // transmitter.
        b->pots[RIVAL_POT_TRANSMITTERS] = TRANSMITTER_POT_START;
        b->pots[RIVAL_POT_FILMS] = (i32)(4 * m / 5);
        // With money of 1000000, films get 800000 and transmitters 49500, which leaves 150500 to
        // divide by percentage.
        i64 rest = m / 5 - TRANSMITTER_POT_START;
        // The memset above zeroed the percentages, so they must be computed before the loop uses
        // them.
        rival_ai_strategy(p);
        for (int i = 0; i < RIVAL_POTS; ++i)
            b->pots[i] = add32(b->pots[i], rest * b->percent[i] / 100);
    }
}

void rival_ai_new_day()
{
    seg_set_u8(RIVAL_STEP, RIVAL_DAY_START_STEP);
    seg_set_u8(RIVAL_STEP + 1, RIVAL_DAY_START_STEP);
    for (int ai = 0; ai < 2; ++ai) {
        int p = rival_player(ai);
        if (p >= 1 && p <= PLAYER_COUNT)
            new_day_of(ai, p);
    }
    rival_advert_requirements();
}

// Only the pots change here, not the player's money. When k names a list entry whose contract has
// spots left to air, the amount counts as 0; a k outside the list, such as -1, marks income that
// is divided at once.
void rival_add_income(i16 p, i32 amount, i16 k)
{
    if (rival_index_of(p) < 0)
        return;
    if (k >= 0 && k < CONTRACT_LIST_SLOTS) {
        const ContractListEntry *e = contract_list_entry(p, k + 1);
        if (e->contract >= 1 && e->contract <= CONTRACT_COUNT &&
            e->spots_aired < ad_contract(e->contract)->spots)
            amount = 0;
    }
    RivalBudget *b = rival_budget(p);
    for (int i = 0; i < RIVAL_POTS; ++i)
        b->pots[i] = add32(b->pots[i], (i64)amount * b->percent[i] / 100);
}

// Neither the money nor the pot stops at zero, so the caller has to decide beforehand whether the
// amount is affordable.
void rival_spend(int p, i32 amount)
{
    PlayerRecord *r = player_record(p);
    r->money = add32(r->money, -(i64)amount);
    RivalBudget *b = rival_budget(p);
    b->pots[RIVAL_POT_OPERATING] = add32(b->pots[RIVAL_POT_OPERATING], -(i64)amount);
    // The ring place is the current rival's, as the game keeps it.
    int k = std::min<int>(seg_u8(RIVAL_SPEND_INDEX + (u32)rival_current()), 3);
    seg_set_i32(day_value_at(p, k), add32(seg_i32(day_value_at(p, k)), -(i64)amount));
    rival_update_spend_average((i16)p);
}

void rival_update_spend_average(i16 p)
{
    RivalBudget *b = rival_budget(p);
    // The sum is 64-bit so that three large values cannot overflow. Places not yet filled count as
    // 0: 30000, 60000 and 0 average 30000.
    i64 sum = (i64)b->day_values[0] + b->day_values[1] + b->day_values[2];
    b->spend_average = (i32)(sum / 3);
}
