// The block dispatcher, the potentials and the news block.
#include "sim/broadcast.h"

#include "sim/broadcast_internal.h"
#include "sim/day.h"
#include "sim/event.h"
#include "sim/news.h"

namespace {

// Award kind 1 counts the news shares of its collecting day.
constexpr i16 AWARD_NEWS = 1;

// Splits the hour's news audience: values are refreshed, the potential and the sum are fixed, then
// each active player's scaled value earns its part. With values 40, 30 and 50 the sum is 120 and
// the potential 95, so at factor 50 the first scales to 20 and gets 20 * 95 / 120 = 15.
void news_block(int s)
{
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        news_compute_player_value((i16)p);
    // Taken before the loop below writes scaled values back; reading it later would mix scaled and
    // unscaled players.
    i16 potential = broadcast_news_potential();
    i16 sum = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (broadcast_active(p))
            sum = (i16)(sum + broadcast_news(p));
    u8 factor = seg_u8(NEWS_HOUR_FACTOR + (u32)s);
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        AudienceRecord *a = audience_record(p);
        // A zero sum would divide by zero below, so that hour gives nobody a share.
        if (!broadcast_active(p) || sum == 0) {
            a->share = 0;
            a->viewers = 0;
            continue;
        }
        // The scaled value is kept: the programme block of the hour adds a fifth of it.
        i8 v = (i8)(factor * broadcast_news(p) / 100);
        seg_set_i8(NEWS_VALUE + (u32)p, v);
        a->share = (i16)(v * potential / sum);
        a->viewers = broadcast_viewers(a->share, station_block(p)->totals.reach);
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (!broadcast_active(p))
            continue;
        AudienceRecord *a = audience_record(p);
        a->share_copy = (i16)a->viewers;
        seg_set_i32(NEWS_VIEWERS + 32u * (u32)p + 4u * (u32)s, a->viewers);
        if (seg_i16(AWARD_KIND) == AWARD_NEWS && award_daily_jury() == 1) {
            u32 points = AWARD_POINTS + 2u * (u32)p;
            seg_set_i16(points, (i16)(seg_i16(points) + a->share));
        }
    }
}

}  // namespace

i16 broadcast_news_potential()
{
    i16 sum = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (broadcast_active(p))
            sum = (i16)(sum + broadcast_news(p));
    // Only the top is capped; a negative sum passes through unchanged.
    return sum > SHARE_CAP ? (i16)SHARE_CAP : sum;
}

i16 broadcast_programme_potential()
{
    i16 sum = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (broadcast_active(p))
            sum = (i16)(sum + broadcast_value(p));
    return sum > SHARE_CAP ? (i16)SHARE_CAP : sum;
}

void broadcast_evaluate_block(int block)
{
    int s = clock_hour_slot();
    if (s < SLOT_FIRST_BROADCAST || s > SLOT_LAST_BROADCAST)
        return;
    // The blocks build on each other: the programme block adds part of the news value, and the
    // advert block tests the viewers and genre the programme block left.
    if (block == BLOCK_NEWS)
        news_block(s);
    else if (block == BLOCK_PROGRAMME)
        broadcast_programme_block(s);
    else if (block == BLOCK_ADVERTS)
        broadcast_advert_block(s);
}
