// The hourly ranking by programme share, and the image changes that follow it (and the award).
#include "sim/broadcast.h"
#include "sim/broadcast_internal.h"
#include "sim/day.h"

namespace {

constexpr i16 SHARE_REMOVED = -32768;  // below every share, for a player already ranked

// Each player has a row of eight bytes indexed by slot; 0 is first place, 2 is last, and 1 is
// second or an hour without a ranking.
u8 *rank_byte(int p, int s) { return seg_ptr(RANK_HISTORY + 8u * (u32)p + (u32)s); }
void set_work(int word, i16 v) { seg_set_i16(RANKING_WORK + 2u * (u32)word, v); }
i16 work(int word) { return seg_i16(RANKING_WORK + 2u * (u32)word); }

// The player with the largest ranking share (the lower number on equal values), then removed.
int take_best()
{
    int best = 1;
    for (int p = 2; p <= PLAYER_COUNT; ++p)
        if (work(4 + p) > work(4 + best))
            best = p;
    // Even an out-of-game player's -1 beats this mark, so the next call picks among those still
    // unranked.
    set_work(4 + best, SHARE_REMOVED);
    return best;
}

}  // namespace

void broadcast_rank_players()
{
    int s = clock_hour_slot();
    int active = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        active += broadcast_active(p);
    // With fewer than two players left there is no contest: images and the work words stay
    // untouched.
    if (active < 2) {
        *rank_byte(human_player(), s) = 1;
        return;
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const AudienceRecord *a = audience_record(p);
        // An adult flag zeroes the share for the ranking only; the audience record keeps its real
        // share.
        set_work(4 + p, !broadcast_active(p) ? (i16)-1 : a->adult_flag == 1 ? (i16)0 : a->share);
        set_work(p, 0);
    }
    bool tie = false;
    // One equal pair among active players cancels the whole ranking: with shares 30, 20 and 20
    // even the clear leader gains nothing. Two adult-flagged players tie at 0 in the same way.
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        for (int q = p + 1; q <= PLAYER_COUNT; ++q)
            tie = tie || (broadcast_active(p) && broadcast_active(q) && work(4 + p) == work(4 + q));
    i16 deltas[PLAYER_COUNT + 1] = {0, 0, 0, 0};
    if (tie) {
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            *rank_byte(p, s) = 1;
    } else {
        int order[3];
        order[0] = take_best();
        if (active == 2) {
            // The out-of-game player is placed in the middle, so the two active ones take +1 and
            // -1. The search ends because exactly one player is inactive here.
            order[1] = 1;
            while (broadcast_active(order[1]))
                ++order[1];
            set_work(4 + order[1], SHARE_REMOVED);
        } else {
            order[1] = take_best();
        }
        order[2] = take_best();
        static const i16 DELTA_BY_RANK[3] = {1, 0, -1};
        for (int r = 0; r < 3; ++r) {
            *rank_byte(order[r], s) = (u8)r;
            deltas[order[r]] = DELTA_BY_RANK[r];
            set_work(8 + r, (i16)order[r]);
            set_work(order[r], DELTA_BY_RANK[r]);
        }
    }
    // After a tie the deltas are all zero, but the call still clamps the images and restores their
    // total.
    broadcast_apply_image_changes(deltas);
}

// Rewrites d in place with the balanced deltas before applying them.
void broadcast_apply_image_changes(i16 d[4])
{
    i16 neg_sum = 0, pos_sum = 0;
    int negatives = 0, positives = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (!broadcast_active(p))
            continue;
        i16 image = player_record(p)->image;
        if (d[p] < 0) {
            // A loss counts only as far as the image can fall, and a gain below only as far as
            // 100, so the balance uses points that can really move.
            neg_sum = (i16)(neg_sum + (d[p] < -image ? -image : d[p]));
            ++negatives;
        } else if (d[p] > 0) {
            pos_sum = (i16)(pos_sum + (d[p] > 100 - image ? 100 - image : d[p]));
            ++positives;
        }
    }
    // Gains and losses balance: both sides move by the smaller total, shared out evenly.
    if (neg_sum != 0 || pos_sum != 0) {
        // Deltas of +10, -4 and -4 with room to move give m = 8: the winner gets 8 and each loser
        // -4. If the only loser already stands at 0, m is 0 and nobody moves.
        i16 m = pos_sum < -neg_sum ? pos_sum : (i16)-neg_sum;
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            if (!broadcast_active(p))
                continue;
            if (d[p] < 0)
                d[p] = (i16)(-m / negatives);
            else if (d[p] > 0)
                d[p] = (i16)(m / positives);
        }
    }
    i16 sum = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        PlayerRecord *r = player_record(p);
        i32 image = r->image + d[p];
        r->image = (i16)(image < 0 ? 0 : image > 100 ? 100 : image);
        // Affection may not exceed the image, so a falling image pulls it down.
        if (r->affection > r->image)
            r->affection = r->image;
        sum = (i16)(sum + r->image);
    }
    if (sum == 100)
        return;
    // Clamping and the truncating divisions can leave the total off 100, and the highest image
    // absorbs the difference: a total of 101 takes one point from it. On equal images the lower
    // player number is chosen.
    int largest = 1;
    for (int p = 2; p <= PLAYER_COUNT; ++p)
        if (player_record(p)->image > player_record(largest)->image)
            largest = p;
    player_record(largest)->image = (i16)(player_record(largest)->image + 100 - sum);
}
