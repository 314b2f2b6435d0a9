// Library and audience measures of the rivals.
#include "sim/rival_measure.h"

#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival.h"

namespace {

constexpr i16 DAY_ONE_SHARE = 10;
constexpr i16 DAY_ONE_TOPICALITY = 15;
// Episodes are indexed from 1 to 10, so both the predicted episode and the episode count are held
// to this bound before a record is read.
constexpr int EPISODES = 10;

// The programme covering cell s of yesterday's grid of player p, 0 for none.
i16 yesterday_programme(int p, int s)
{
    const ScheduleGrid *g = schedule_yesterday(p);
    while (s > 1 && g->programme[s] == PROGRAMME_CONTINUATION)
        --s;
    // A cell still marked as a continuation after the walk back has no start at or before s, so it
    // reads as no programme.
    i16 n = g->programme[s];
    return n == PROGRAMME_CONTINUATION ? 0 : n;
}

i16 programme_max_topicality(int p, i16 n, int s)
{
    if (programme_is_film(n) && n <= FILM_COUNT)
        return film_record(n)->topicality_max;
    if (programme_is_series(n) && n - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        i16 e = schedule_predict_episode(p, n - PROGRAMME_SERIES_BASE, s);
        if (e < 1 || e > EPISODES)
            return 0;
        return series_record(n - PROGRAMME_SERIES_BASE)->episodes[e].topicality_max;
    }
    return 0;
}

// Capping the count keeps loops over k inside the shelf's SHELF_SLOTS places even when the stored
// count is larger.
int shelf_count(const LibraryShelves *lib, int g) { return lib->count[g] < SHELF_SLOTS ? lib->count[g] : SHELF_SLOTS; }

}  // namespace

i16 rival_yesterday_measure(int mode, int p)
{
    bool first_day = seg_i16(GAME_DAY) == 1;
    if (mode == 0) {
        if (first_day)
            return DAY_ONE_SHARE;
        // Mended: viewers x 100 overflows 32 bits from about 21.5 million viewers.
        i64 v = (i64)station_block(p)->totals.reach * VIEWERS_PER_REACH;
        if (v == 0)
            return 0;
        // Each slot is cut to a whole percent before the sum, and the mean is cut again: six slots
        // of 10 and one of 15 sum to 75 and give 10.
        i64 sum = 0;
        for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
            sum += (i64)seg_i32(VIEWERS_YESTERDAY + 32u * (u32)p + 4u * (u32)s) * 100 / v;
        return (i16)(sum / 7);
    }
    if (first_day)
        return DAY_ONE_TOPICALITY;
    int sum = 0;
    // A programme counts once for each hour it fills, since its continuation cells lead back to
    // its start. An empty cell adds 0 but still counts in the division by 7.
    for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
        sum += programme_max_topicality(p, yesterday_programme(p, s), s);
    return (i16)(sum / 7);
}

i16 rival_library_hours(int p)
{
    const LibraryShelves *lib = library_shelves(p);
    int hours = 0;
    for (int g = 1; g <= SHELF_SERIES; ++g)
        for (int k = 0; k < shelf_count(lib, g); ++k)
            hours += planner_programme_hours(planner_shelf_programme(p, g, k));
    return (i16)hours;
}

i16 rival_library_topicality(int p)
{
    const LibraryShelves *lib = library_shelves(p);
    int sum = 0, items = 0;
    for (int g = 1; g <= SHELF_SERIES; ++g)
        for (int k = 0; k < shelf_count(lib, g); ++k) {
            i16 n = planner_shelf_programme(p, g, k);
            if (programme_is_film(n) && n <= FILM_COUNT)
                sum += film_record(n)->topicality;
            else if (programme_is_series(n) && n - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
                sum += rival_series_topicality(n);
            else
                continue;
            // Items outside the record tables skip this count, so they leave the average alone. A
            // series without episodes still counts, with 0.
            ++items;
        }
    return (i16)(items == 0 ? 0 : sum / items);
}

i16 rival_series_topicality(int n)
{
    if (n > PROGRAMME_SERIES_BASE)
        n -= PROGRAMME_SERIES_BASE;
    if (n < 1 || n > SERIES_COUNT)
        return 0;
    const SeriesRecord *r = series_record(n);
    int count = r->episode_count < EPISODES ? r->episode_count : EPISODES;
    if (count == 0)
        return 0;
    int sum = 0;
    for (int e = 1; e <= count; ++e)
        sum += r->episodes[e].topicality;
    return (i16)(sum / count);
}

i16 rival_item_score(int item, i32 price, i16 *genre, i16 *topicality)
{
    int t = 0, hours = 0, g = 0;
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *r = series_record(item - PROGRAMME_SERIES_BASE);
        g = GENRE_SERIES_FIRST;
        t = rival_series_topicality(item);
        // A series is weighed by its whole run: ten episodes of 2 hours make 20 hours, against a
        // film's single length.
        hours = r->episode_count * r->length;
    } else if (programme_is_film(item) && item <= FILM_COUNT) {
        const FilmRecord *r = film_record(item);
        g = r->genre;
        t = r->topicality;
        hours = r->length;
    }
    if (genre)
        *genre = (i16)g;
    if (topicality)
        *topicality = (i16)t;
    // A price from 0 to 999 divides by 1 instead of 0. With t 50, 2 hours and a price of 50000 the
    // score is 2000 / 50 = 40. With t 60 and 30 hours, 36000 wraps to -29536 before the division.
    i32 k = price / 1000 == 0 ? 1 : price / 1000;
    // The product is 16-bit, as the game computes it.
    return (i16)((i16)(t * hours * 20) / k);
}
