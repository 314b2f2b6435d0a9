// The end of a production: at its completion hour the programme goes to the renter, a finished
// screenplay is used up, and the studio is freed for the rent or release that waited for it.
#include "sim/studio.h"

#include "rooms/room_planner.h"
#include "rooms/room_studio.h"
#include "runtime/clock.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/archive.h"
#include "sim/broadcast.h"
#include "sim/finance.h"
#include "sim/records.h"

namespace {

constexpr i16 TEXT_PRODUCTION_DONE = 270;
constexpr i16 SCRIPT_ONE_EPISODE = 24;
constexpr u8 SCRIPT_USED = 99;
constexpr u8 EPISODE_PRODUCED = 0x1;

bool is_player(int p) { return p >= 1 && p <= PLAYER_COUNT; }

// The hour on the production clock: the hours after midnight count on from 24.
i16 production_hour()
{
    i16 h = seg_i16(GAME_HOUR);
    return h < 17 ? (i16)(h + 24) : h;
}

// A series that has run once starts its next showing at the first made episode never aired.
// Next episode 0 stands for 1.
void choose_next_episode(SeriesRecord *r, int made)
{
    if ((r->next_episode != 1 && r->next_episode != 0) || made < 2)
        return;
    for (int k = 1; k <= made && k <= 10; ++k) {
        const SeriesEpisode &ep = r->episodes[k];
        if ((ep.flags & EPISODE_PRODUCED) && (u8)ep.topicality == ep.topicality_max) {
            r->next_episode = (i16)k;
            return;
        }
    }
}

void finish_series(i16 studio, ScriptRecord *script, i16 s, i16 p, int made)
{
    i16 n = script->target;
    if (n < 1 || n > SERIES_COUNT)
        return;
    SeriesRecord *r = series_record(n);
    if (made == 1) {
        archive_buy((i16)(PROGRAMME_SERIES_BASE + n), p, 0);
        r->market_flags |= FILM_ON_MARKET;
    }
    if (made >= 1 && made <= 10)
        r->episodes[made].flags |= EPISODE_PRODUCED;
    choose_next_episode(r, made);
    if (made >= r->episode_count || s == SCRIPT_ONE_EPISODE) {
        script->state = SCRIPT_USED;
        studio_cancel_booking(studio);
    }
    studio_end_production(studio);
}

void finish_film(i16 studio, ScriptRecord *script, i16 s, i16 p)
{
    i16 f = script->target;
    if (f < 1 || f > FILM_COUNT)
        return;
    archive_buy(f, p, 0);
    if (s == SCRIPT_ONE_EPISODE) {
        script->state = SCRIPT_USED;
        studio_cancel_booking(studio);
    }
    // An own production keeps its studio until the film's last block airs, unless the film
    // never reached its producer.
    if ((script->flags & SCRIPT_OWN_PRODUCTION) == 0)
        studio_end_production(studio);
    else
        studio_film_gone(f);
}

void complete(i16 studio)
{
    StudioRecord *st = studio_record(studio);
    st->done_day = 0;
    i16 s = st->script, p = st->renter;
    if (s < 1 || s > SCRIPT_COUNT || !is_player(p)) {
        studio_end_production(studio);
        return;
    }
    int made = st->episode - 1;
    if (p == human_player())
        message_post(TEXT_PRODUCTION_DONE, p, studio, s, made, st->done_hour % 24, 0);
    ScriptRecord *script = script_record(s);
    if (script->flags & SCRIPT_SERIES)
        finish_series(studio, script, s, p, made);
    else
        finish_film(studio, script, s, p);
    if (p == human_player()) {
        room_archive_refresh_hook();
        room_planner_refresh_hook();
    }
}

}  // namespace

void studio_hourly_jobs()
{
    i16 today = seg_i16(GAME_DAY);
    for (i16 s = 1; s <= STUDIO_COUNT; ++s) {
        const StudioRecord *st = studio_record(s);
        if (st->done_day == 0)
            continue;
        // A day already past is due as well: a production started after 0:00 that ends at
        // 0:00 the same day has no jobs left that day to end it.
        if (st->done_day < today || (st->done_day == today && production_hour() >= st->done_hour))
            complete(s);
    }
}

void studio_end_production(i16 s)
{
    if (s < 1 || s > STUDIO_COUNT)
        return;
    StudioRecord *r = studio_record(s);
    r->busy = 0;
    u8 pending = r->pending;
    // The waiting action runs once: a rent left standing would be charged again at the next
    // production's end and would keep the studio off the rental plan.
    r->pending = 0;
    if (pending == STUDIO_PENDING_RELEASE)
        studio_release(s);
    else if (is_player(pending))
        studio_rent(s, pending);
}

namespace {

// Whether studio st, busy with nothing in production, waits for film f to air: its own
// production makes f. Screenplay 24's booking ends when its trend survey film is made, so a
// studio that holds no screenplay waits for that film, as the broadcast engine's stop holds.
bool waits_for(const StudioRecord *st, i16 f)
{
    if (!st->busy || st->done_day != 0)
        return false;
    if (st->script == 0)
        return f == FILM_TREND_SURVEY;
    if (st->script < 1 || st->script > SCRIPT_COUNT)
        return false;
    const ScriptRecord *r = script_record(st->script);
    return (r->flags & (SCRIPT_SERIES | SCRIPT_OWN_PRODUCTION)) == SCRIPT_OWN_PRODUCTION && r->target == f;
}

}  // namespace

void studio_film_gone(i16 f)
{
    if (f < 1 || f > FILM_COUNT || film_record(f)->owner != 0)
        return;
    for (i16 s = 1; s <= STUDIO_COUNT; ++s)
        if (waits_for(studio_record(s), f))
            studio_end_production(s);
}
