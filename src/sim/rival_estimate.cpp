// The rival's audience estimate. It deliberately differs from the engine's rating: known trends
// only, a cap of 100 over all three players, the news part decayed by the hours ahead and
// missing tomorrow, the series divisor from the first slot of the day, and the adult rule only
// for the rival's own film.
#include "sim/rival_estimate.h"

#include "runtime/clock.h"
#include "sim/day.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/schedule.h"

namespace {

constexpr int EPISODES = 10;
constexpr int LOCAL_ADULT_LAST = 3;
constexpr int ESTIMATE_CAP = 100;
constexpr int NEWS_DECAY_PERCENT = 85;

struct Slot {
    int value[PLAYER_COUNT + 1] = {0};
    int genre[PLAYER_COUNT + 1] = {0};
};

// Cells of q's grid from the first slot of s's day to s that hold programme n.
int series_cells(int q, int n, int s)
{
    const ScheduleGrid *g = schedule_grid(q);
    int c = 0;
    for (int t = rival_day_first(s); t <= s; ++t)
        c += g->programme[t] == n;
    return c;
}

void programme_value(Slot *v, int q, int p, int ai, int s, int programme)
{
    int n = q == p && programme != 0 ? programme : schedule_programme_start(q, s);
    int value = 0, genre = 0;
    if (programme_is_film(n) && n <= FILM_COUNT) {
        const FilmRecord *f = film_record(n);
        value = f->topicality;
        genre = f->genre;
        if (q == p && (f->status_flags & FILM_ADULT) && rival_local_slot(s) <= LOCAL_ADULT_LAST)
            value = 0;
    } else if (programme_is_series(n) && n - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *r = series_record(n - PROGRAMME_SERIES_BASE);
        // An episode of 0 is the empty episode 0: no value.
        int e = r->next_episode;
        value = e >= 1 && e <= EPISODES ? r->episodes[e].topicality : 0;
        genre = r->category + 10;
        int c = series_cells(q, n, s) + (programme == n);
        if (c != 0)
            value /= c;
    } else {
        return;
    }
    for (int k = 0; k < 3; ++k) {
        if (genre != seg_i16(RIVAL_KNOWN_TRENDS + 6u * (u32)ai + 2u * (u32)k))
            continue;
        i16 factor = seg_i16(TREND_TABLE + 4u * (u32)k + 2);
        value = (u16)((u16)value * (u16)factor) / 10;  // the game's 16-bit unsigned product
    }
    v->value[q] = value;
    v->genre[q] = genre;
}

int news_part(int q, int s)
{
    if (s > SLOT_LAST_BROADCAST)
        return 0;
    int n = seg_i8(NEWS_VALUE + (u32)q);
    for (int t = clock_hour_slot() + 1; t <= s; ++t)
        n = n * NEWS_DECAY_PERCENT / 100;
    n = n * seg_u8(NEWS_HOUR_FACTOR + (u32)s) / 100;
    return n / 5;
}

void apply_demand(Slot *v, int s)
{
    for (int q = 1; q <= PLAYER_COUNT; ++q) {
        int genre = v->genre[q];
        if (genre == 0) {
            v->value[q] = 0;
            continue;
        }
        int d = genre_demand(genre, rival_local_slot(s));
        int e = 0;
        for (int r = 1; r <= PLAYER_COUNT; ++r)
            if (v->genre[r] == genre)
                e += v->value[r];
        int value = v->value[q];
        if (d < e)
            value = value * d / e;
        value = (i16)(value * d) / 100;  // 16-bit product
        if (value != 0)
            value += news_part(q, s);
        v->value[q] = value;
    }
}

}  // namespace

i32 rival_estimate_audience(int s, int programme, int mode)
{
    int ai = rival_current();
    int p = rival_player(ai);
    if (p < 1 || p > PLAYER_COUNT || s < 0 || s > SLOT_LAST_TOMORROW)
        return mode == ESTIMATE_RANK ? 3 : 0;
    if (mode != ESTIMATE_RANK && s == clock_hour_slot() && programme == 0 && seg_i16(GAME_MINUTE) > 4)
        return mode == ESTIMATE_SHARE ? audience_record(p)->share : audience_record(p)->viewers;
    Slot v;
    for (int q = 1; q <= PLAYER_COUNT; ++q)
        programme_value(&v, q, p, ai, s, programme);
    apply_demand(&v, s);
    int total = 0;
    for (int q = 1; q <= PLAYER_COUNT; ++q)
        total += v.value[q];
    int share[PLAYER_COUNT + 1] = {0};
    if (total != 0) {
        int cap = total < ESTIMATE_CAP ? total : ESTIMATE_CAP;
        for (int q = 1; q <= PLAYER_COUNT; ++q)
            share[q] = cap * v.value[q] / total;
    }
    if (mode == ESTIMATE_SHARE)
        return share[p];
    if (mode == ESTIMATE_VIEWERS)
        return (i32)((i64)share[p] * station_block(p)->totals.reach / 100 * VIEWERS_PER_REACH);
    if (share[1] == 0 && share[2] == 0 && share[3] == 0)
        return 3;
    int rank = 1;
    bool someone_out = false;
    for (int q = 1; q <= PLAYER_COUNT; ++q) {
        bool out = player_record(q)->out_of_game != 0;
        someone_out = someone_out || out;
        if (q != p && !out && share[q] >= share[p])
            ++rank;
    }
    return rank == 2 && someone_out ? 3 : rank;
}
