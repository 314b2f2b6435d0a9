// Wear after each programme block, and the daily rotation of the trends.
#include "runtime/rand.h"
#include "sim/broadcast.h"
#include "sim/broadcast_internal.h"
#include "sim/day.h"

namespace {

constexpr int EPISODES_MAX = 10;
constexpr i16 GENRE_NEVER_TREND_A = 10;
constexpr i16 GENRE_NEVER_TREND_B = 15;

// Topicality bottoms out at 1, and the subtraction runs in 32 bits so a large loss cannot wrap
// before the floor applies.
i8 worn(i8 topicality, i32 loss)
{
    i32 t = topicality - loss;
    return (i8)(t < 1 ? 1 : t);
}

// The highest episode L (at most 10) with episodes 2..L all produced; 1 without episode 2.
int last_produced_run(const SeriesRecord *r)
{
    int last = 1;
    // The bound is tested first, so no episode above 10 is read. A gap ends the run: with 2, 3 and
    // 5 produced the result is 3.
    while (last < EPISODES_MAX && (r->episodes[last + 1].flags & 1))
        ++last;
    return last;
}

void wear_player(int p, int s)
{
    ScheduleGrid *g = schedule_grid(p);
    int first = s;
    while (first > 1 && g->programme[first] == PROGRAMME_CONTINUATION)
        --first;
    i16 v = g->programme[first];
    if (v >= 1 && v <= FILM_COUNT) {
        FilmRecord *f = film_record(v);
        // Wear falls due only in the last block: a film of length 2 starting in slot 3 wears in
        // slot 4. A maximum of 60 with wear 2 loses 24.
        if (first + f->length - 1 == s)
            f->topicality = worn(f->topicality, f->topicality_max * f->wear / 5);
    } else if (v > PROGRAMME_SERIES_BASE && v <= PROGRAMME_SERIES_BASE + SERIES_COUNT) {
        SeriesRecord *r = series_record(v - PROGRAMME_SERIES_BASE);
        if (first + r->length - 1 != s)
            return;
        i16 e = r->next_episode;
        if (e < 1 || e > EPISODES_MAX)
            e = 1;
        // Recorded before next_episode moves on, so the first cell keeps the episode that aired.
        g->episode[first] = e;
        SeriesEpisode *ep = &r->episodes[e];
        ep->topicality = worn(ep->topicality, ep->topicality_max * r->wear / 20);
        r->next_episode = (i16)(e + 1);
        // Past the last produced episode the series starts over: with 1 to 3 produced, 3 is
        // followed by 1.
        if (r->next_episode > last_produced_run(r))
            r->next_episode = 1;
    }
}

}  // namespace

void broadcast_apply_wear()
{
    // Must run after the programme block of the same slot, which still needs the unworn topicality
    // and the current episode.
    int s = clock_hour_slot();
    if (s < SLOT_FIRST_BROADCAST || s > SLOT_LAST_BROADCAST)
        return;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        wear_player(p, s);
}

void broadcast_rotate_trend()
{
    TrendEntry *t = seg_at<TrendEntry>(TREND_TABLE);
    // Only genres shift, front to back so none is overwritten before it is copied; the factors
    // stay with their positions.
    t[0].genre = t[1].genre;
    t[1].genre = t[2].genre;
    t[2].genre = t[3].genre;
    i16 g;
    // Compared with the already shifted entries, so the genre that just dropped out may be drawn
    // again.
    do {
        g = rand_range(15, 0);
    } while (g == GENRE_NEVER_TREND_A || g == GENRE_NEVER_TREND_B || g == t[0].genre ||
             g == t[1].genre || g == t[2].genre);
    t[3].genre = g;
}
