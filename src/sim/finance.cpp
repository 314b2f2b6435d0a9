// Money, statistics, histories, running costs, the contract lists, the message log and flags.
#include "sim/finance.h"

#include "runtime/seg.h"
#include "runtime/util.h"
#include "sim/day_hooks.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/rival.h"

#include <cstring>

namespace {

// Costs leave a player's money directly and are then booked by who pays: the human's go into
// today's statistics, a rival's mostly out of one of its budget pots. Spending is checked
// separately through finance_can_afford, while the daily costs are taken without asking and can
// push a balance below zero. At the change of day the snapshot and the history rollover move
// today's figures into yesterday's place before clearing them, so within each function the copy
// must precede the reset. Contract lists and the message log close their gaps by shifting entries
// down.
constexpr i32 SUBSCRIPTION_COST[4] = {0, 1000, 10000, 10000};
constexpr u8 SCRIPT_FLAG_OFFERED = 0x2;

bool in_game(int p) { return player_record(p)->out_of_game == 0; }

// Subtracting as unsigned makes an overflow wrap, where signed arithmetic would be undefined.
i32 sub32(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }

// The rival's spot counter j (0..9), which belongs to contract list entry j + 1.
u8 *rival_spot_counter(int p, int j)
{
    // Each player's row is 77 bytes wide and each counter 7: player 2, j = 3 lies at 154 + 21 =
    // 175 bytes from the base.
    return seg_ptr(RIVAL_SPOT_COUNTERS + 77u * (u32)p + RIVAL_SPOT_COUNTER_BYTES * (u32)j);
}

void take_from_pot(int p, int pot, i32 amount)
{
    u32 at = RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p + 4u * (u32)pot;
    seg_set_i32(at, sub32(seg_i32(at), amount));
}

// Money out of player p: the human books statistic k, a rival draws on pot `pot`.
void charge(int p, i32 amount, int k, int pot)
{
    PlayerRecord *r = player_record(p);
    r->money = sub32(r->money, amount);
    if (p == human_player())
        finance_add_statistic(k, amount);
    else
        take_from_pot(p, pot, amount);
}

}  // namespace

void finance_add_statistic(int k, i32 amount)
{
    StatisticsBlock *b = statistics_today();
    // Entry 0 holds the money the day began with, so statistic k is stored one place further on.
    b->entry[1 + k] = (i32)((u32)b->entry[1 + k] + (u32)amount);
}

i32 finance_money_available(int p)
{
    i32 v = player_record(p)->money;
    const StationBlock *b = station_block(p);
    for (int k = 0; k < STATION_ENTRIES; ++k)
        if (b->entries[k].state == 1)
            v = sub32(v, b->entries[k].value);
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        const AuctionEntry *e = auction_entry(k);
        if (e->programme == 0)
            continue;
        // The pending flag shares the byte with the leading bidder and must be masked off before
        // comparing. If player 2 leads with 1000 and the human has a raise pending with an
        // increment of 100, player 2 has 1000 reserved and the human 1100.
        if ((e->bidder & (u8)~AUCTION_RAISE_PENDING) == p)
            v = sub32(v, e->bid);
        if (p == human_player() && (e->bidder & AUCTION_RAISE_PENDING))
            v = sub32(v, (i32)((u32)e->bid + (u32)auction_bid_increment((i16)k)));
    }
    return v;
}

i16 finance_can_afford(int p, i32 amount)
{
    bool is_human = p == human_player();
    i32 available = is_human ? finance_money_available(p) : player_record(p)->money;
    // An exact match is enough. The result reads the other way round from a boolean: 0 means
    // affordable, so a true value is the refusal.
    if (available >= amount)
        return 0;
    // Only the human is told; a rival's refusal opens no screen in front of the player.
    if (is_human)
        ui_warning(TEXT_NOT_ENOUGH_MONEY);
    return -1;
}

i32 finance_round_nearest(i32 a, i32 b)
{
    // With b = 500, 1260 becomes 1510 - 10 = 1500, and the halfway value 1250 goes up to 1500. b
    // must not be 0.
    i32 v = a + (b >> 1);
    return v - v % b;
}

void finance_charge_interest()
{
    i32 credit = seg_i32(BOSS_CREDIT);
    if (credit == 0)
        return;
    PlayerRecord *r = player_record(human_player());
    // Integer division drops the remainder: a credit of 1019 costs 50. The credit itself is
    // unchanged.
    r->money = sub32(r->money, credit / 20);
    finance_add_statistic(STAT_INTEREST, credit / 20);
}

void finance_daily_costs()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (!in_game(p))
            continue;
        for (int s = 1; s <= STUDIO_COUNT; ++s)
            if (studio_record(s)->renter == p)
                charge(p, studio_record(s)->rent, STAT_STUDIO_RENT, RIVAL_POT_OPERATING);
        // The whole fee always leaves the money, but a rival's books differ by its fee rule. For a
        // fee of 25000, rule 1 reports -25000 as income; otherwise the transmitter pot loses 12500
        // and -12500 is reported.
        i32 fee = station_block(p)->totals.value_sum / 5;
        PlayerRecord *r = player_record(p);
        r->money = sub32(r->money, fee);
        if (p == human_player()) {
            finance_add_statistic(STAT_TRANSMITTER_FEES, fee);
        } else if (seg_u8(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * (u32)p + RIVAL_BUDGET_FEE_RULE) == 1) {
            rival_add_income((i16)p, -fee, -1);
        } else {
            take_from_pot(p, RIVAL_POT_TRANSMITTERS, fee >> 1);
            rival_add_income((i16)p, -(fee >> 1), -1);
        }
        // The cost table is indexed from 1 and its entry 0 is unused, while the subscriptions
        // count from 0.
        for (int k = 1; k <= 3; ++k)
            if (r->subscriptions[k - 1] == 1)
                charge(p, SUBSCRIPTION_COST[k], STAT_NEWS, RIVAL_POT_NEWS);
    }
}

void finance_snapshot_day()
{
    *statistics_yesterday() = *statistics_today();
    std::memset(statistics_today(), 0, sizeof(StatisticsBlock));
    // Set after the memset, which would otherwise wipe the opening balance.
    statistics_today()->entry[0] = player_record(human_player())->money;
}

void finance_rollover_history()
{
    // These copies must run before the loop below, which clears the viewer rows. The 128 bytes are
    // four rows of 32, indexed by player number with row 0 included.
    std::memmove(seg_ptr(VIEWERS_YESTERDAY), seg_ptr(VIEWERS_HISTORY), 128);
    std::memmove(seg_ptr(NEWS_VIEWERS_YESTERDAY), seg_ptr(NEWS_VIEWERS), 128);
    std::memmove(seg_ptr(RANK_YESTERDAY), seg_ptr(RANK_HISTORY), 32);
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        for (int s = 1; s <= 7; ++s) {
            u32 today = SHARE_HISTORY + 30u * (u32)p + 2u * (u32)(7 + s);
            seg_set_i16(SHARE_HISTORY + 30u * (u32)p + 2u * (u32)s, seg_i16(today));
            seg_set_i16(today, 0);
        }
        u32 average = DAILY_AVERAGE_VIEWERS + 32u * (u32)p;
        // Seven daily averages are kept, oldest first: index 1 drops out, the others move down,
        // and the new day goes to index 7, at byte 28.
        for (int k = 1; k <= 6; ++k)
            seg_set_i32(average + 4u * (u32)k, seg_i32(average + 4u * (u32)(k + 1)));
        u32 sum = 0;
        // The sum has to be taken before the row is cleared below.
        for (int s = 1; s <= 7; ++s)
            sum += (u32)seg_i32(VIEWERS_HISTORY + 32u * (u32)p + 4u * (u32)s);
        seg_set_i32(average + 28u, (i32)sum / 7);
        std::memset(seg_ptr(VIEWERS_HISTORY + 32u * (u32)p), 0, 32);
        std::memset(seg_ptr(NEWS_VIEWERS + 32u * (u32)p), 0, 32);
    }
}

void contract_list_remove(int p, int k)
{
    u32 count_at = CONTRACT_COUNTS + 2u * (u32)p;
    i16 count = seg_i16(count_at);
    if (k < 0 || k >= CONTRACT_LIST_SLOTS)
        return;
    // k counts from 0 but the entries from 1: k = 2 overwrites entry 3 with entry 4, and so on. A
    // rival's spot counters move in step, or they would belong to the wrong contract.
    for (int j = k + 1; j < CONTRACT_LIST_SLOTS; ++j) {
        *contract_list_entry(p, j) = *contract_list_entry(p, j + 1);
        if (p != human_player())
            std::memmove(rival_spot_counter(p, j - 1), rival_spot_counter(p, j), RIVAL_SPOT_COUNTER_BYTES);
    }
    std::memset(contract_list_entry(p, CONTRACT_LIST_SLOTS), 0, sizeof(ContractListEntry));
    if (p != human_player())
        std::memset(rival_spot_counter(p, CONTRACT_LIST_SLOTS - 1), 0, RIVAL_SPOT_COUNTER_BYTES);
    if (count > 0)
        seg_set_i16(count_at, (i16)(count - 1));
}

void message_post(i16 text, i16 p, i32 a1, i32 a2, i32 a3, i32 a4, i32 a5)
{
    if (p != human_player())
        return;
    // A count above four comes only from an altered file; the arrival slot is used then, so the
    // entry never lands outside the log.
    u8 slot = seg_u8(MESSAGE_COUNT);
    if (slot > MESSAGE_LOG_KEPT) {
        slot = MESSAGE_LOG_KEPT;
        seg_set_u8(MESSAGE_COUNT, slot);
    }
    // The new message goes to the slot at the current count. With four kept, that is the extra
    // slot 4, which message_log_advance then shifts down.
    MessageEntry *e = message_entry(slot);
    e->text = text;
    e->args[0] = a1;
    e->args[1] = a2;
    e->args[2] = a3;
    e->args[3] = a4;
    e->args[4] = a5;
    e->day = seg_i16(GAME_DAY);
    e->hour = seg_i16(GAME_HOUR);
    message_log_advance(p);
    room_planner_refresh_hook();
}

void message_log_advance(i16 p)
{
    if (p != human_player())
        return;
    u8 count = (u8)(seg_u8(MESSAGE_COUNT) + 1);
    if (count > MESSAGE_LOG_KEPT) {
        // Entries 1 to 4 move to 0 to 3, which drops the oldest and frees slot 4 for the next
        // arrival.
        std::memmove(message_entry(0), message_entry(1), MESSAGE_LOG_KEPT * sizeof(MessageEntry));
        count = MESSAGE_LOG_KEPT;
    }
    seg_set_u8(MESSAGE_COUNT, count);
}

i16 player_image_at_least(int p, i16 n) { return player_record(p)->image >= n ? (i16)-1 : (i16)0; }

i16 game_flag(i16 n, i16 op)
{
    void *word = seg_ptr(GAME_VARS + 2 * GAME_VAR_FLAGS);
    if (op == 1)
        util_bit_set(word, n);
    else if (op == 2)
        util_bit_clear(word, n);
    return (i16)util_bit_test(word, n);
}

i16 script_count_offered()
{
    i16 n = 0;
    // The && yields 0 or 1, so each matching screenplay adds exactly one.
    for (int k = 1; k <= SCRIPT_COUNT; ++k)
        n = (i16)(n + (script_record(k)->state == 0 && (script_record(k)->flags & SCRIPT_FLAG_OFFERED)));
    return n;
}
