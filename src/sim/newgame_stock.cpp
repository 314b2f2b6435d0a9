// The stock a new game deals: every player gets one of the series 18..20 and three cultural
// films nobody owns, and the human's first evening is filled from its stock. Draws go on only
// while something is left to draw, so thin data ends with less stock, never with a hang.
#include "sim/event.h"

#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "sim/archive.h"
#include "sim/planner.h"
#include "sim/records.h"

namespace {

constexpr int STOCK_SERIES_FIRST = 18;
constexpr int STOCK_SERIES_LAST = 20;
constexpr int STOCK_FILMS = 3;

bool stock_film(int f)
{
    const FilmRecord *r = film_record(f);
    return r->owner == 0 && r->genre == GENRE_CULTURAL && (r->market_flags & FILM_ON_MARKET);
}

bool any_stock_film()
{
    for (int f = 1; f <= FILM_COUNT; ++f)
        if (stock_film(f))
            return true;
    return false;
}

bool any_stock_series()
{
    for (int n = STOCK_SERIES_FIRST; n <= STOCK_SERIES_LAST; ++n)
        if (series_record(n)->owner == 0)
            return true;
    return false;
}

void deal(i16 p, u16 *salt)
{
    while (any_stock_series()) {
        i16 n = (i16)(rand_range(3, *salt) + STOCK_SERIES_FIRST - 1);
        if (series_record(n)->owner == 0) {
            archive_buy((i16)(PROGRAMME_SERIES_BASE + n), p, 0);
            break;
        }
        ++*salt;
    }
    for (int got = 0; got < STOCK_FILMS && any_stock_film();) {
        i16 f = rand_range(FILM_COUNT, *salt);
        if (stock_film(f)) {
            archive_buy(f, p, 0);
            ++got;
        } else {
            ++*salt;
        }
    }
}

// Hours of draw d (a film 1..200, a series 201..250) when the human may put it at slot c
// tonight, else 0.
int fits_tonight(i16 human, int d, int c)
{
    int len;
    if (d > FILM_COUNT) {
        const SeriesRecord *r = series_record(d - FILM_COUNT);
        if (r->owner != human)
            return 0;
        len = r->length;
    } else {
        const FilmRecord *r = film_record(d);
        if (r->owner != human || (r->status_flags & FILM_SCHEDULED))
            return 0;
        len = r->length;
    }
    // A length of 0 (altered data only) would never fill a slot.
    return len >= 1 && c + len - 1 <= SLOT_LAST_BROADCAST ? len : 0;
}

bool anything_fits(i16 human, int c)
{
    for (int d = 1; d <= FILM_COUNT + SERIES_COUNT; ++d)
        if (fits_tonight(human, d, c))
            return true;
    return false;
}

void plan_first_evening(u16 *salt)
{
    i16 human = human_player();
    ScheduleGrid *g = schedule_grid(human);
    int c = SLOT_FIRST_BROADCAST;
    while (c <= SLOT_LAST_BROADCAST && anything_fits(human, c)) {
        i16 d = rand_range(FILM_COUNT + SERIES_COUNT, *salt);
        ++*salt;
        int len = fits_tonight(human, d, c);
        if (len == 0)
            continue;
        for (int t = c + 1; t < c + len; ++t)
            g->programme[t] = PROGRAMME_CONTINUATION;
        if (d > FILM_COUNT) {
            int n = d - FILM_COUNT;
            SeriesRecord *r = series_record(n);
            if (r->next_episode == 0)
                r->next_episode = 1;
            g->programme[c] = (i16)(PROGRAMME_SERIES_BASE + n);
            for (int t = c + 1; t < c + len; ++t)
                g->episode[t] = schedule_predict_episode(human, n, t);
        } else {
            g->programme[c] = d;
            film_record(d)->status_flags |= FILM_SCHEDULED;
        }
        c += len;
    }
}

}  // namespace

void newgame_distribute_stock()
{
    u16 salt = 1;
    for (i16 p = 1; p <= PLAYER_COUNT; ++p)
        deal(p, &salt);
    plan_first_evening(&salt);
}
