// The programme block: each player's programme value from its film or series, the trends,
// the genre demand shared by stations showing the same genre, the shares and viewers, the
// special films and the hourly ranking.
#include "game/room_manager.h"
#include "runtime/seg.h"
#include "sim/broadcast.h"
#include "sim/broadcast_internal.h"
#include "sim/day_hooks.h"
#include "sim/event.h"
#include "sim/finance_daily.h"
#include "sim/market.h"
#include "sim/studio.h"

namespace {

constexpr i16 AWARD_CULTURE = 2;
constexpr u16 PLANNER_SHELF = 2;
constexpr int EPISODES_MAX = 10;

// Film f's value and genre; fills in the one-time mark and the adult flag.
i16 film_value(int p, int s, i16 f, int block, i16 *mark)
{
    FilmRecord *r = film_record(f);
    i16 human = human_player();
    i16 value = r->topicality;
    if (p == human)
        game_var_set(GAME_VAR_HUMAN_VALUE, value);
    broadcast_set_genre(p, r->genre);
    if (((r->status_flags & FILM_ONE_TIME) || r->genre == GENRE_LIVE) && block == r->length) {
        if (f == FILM_LIVE_SHOW_A)
            day_renew_live_show_a();
        else if (f == FILM_LIVE_SHOW_B)
            day_renew_live_show_b();
        else
            *mark = f;
    }
    if (f == FILM_CULTURAL)
        *mark = f;
    AudienceRecord *a = audience_record(p);
    if ((r->status_flags & FILM_ADULT) && s <= 3) {
        a->adult_flag = 1;
        if (game_var(GAME_VAR_WATCHDOG) == 1) {
            game_var_set(GAME_VAR_WATCHDOG_PLAYER, (i16)p);
            game_var_set(GAME_VAR_WATCHDOG, 2);
        }
    } else {
        a->adult_flag = 0;
    }
    return value;
}

// Series n's value: the episode's topicality divided by the cells 1..s that hold the series.
i16 series_value(int p, int s, int n, ScheduleGrid *g)
{
    SeriesRecord *r = series_record(n);
    broadcast_set_genre(p, (u8)(r->category + 10));
    i16 e = r->next_episode;
    // An episode number outside 1..10 (only from an altered file) airs as episode 1, as 0 does.
    if (e < 1 || e > EPISODES_MAX) {
        e = 1;
        r->next_episode = 1;
    }
    g->episode[s] = e;
    i16 value = r->episodes[e].topicality;
    if (p == human_player())
        game_var_set(GAME_VAR_HUMAN_VALUE, value);
    i16 cells = 0;
    for (int t = 1; t <= s; ++t)
        cells = (i16)(cells + (g->programme[t] == PROGRAMME_SERIES_BASE + n));
    return cells > 0 ? (i16)(value / cells) : value;
}

// The trend step: a genre in trend is multiplied by its factor and both rivals learn it; a genre
// out of trend is forgotten by both.
void apply_trends(int p)
{
    const TrendEntry *trend = seg_at<TrendEntry>(TREND_TABLE);
    u8 genre = broadcast_genre(p);
    bool matched = false;
    for (int k = 0; k < 3; ++k) {
        if (trend[k].genre != genre)
            continue;
        broadcast_set_value(p, (i16)(broadcast_value(p) * trend[k].factor / 10));
        seg_set_i16(RIVAL_KNOWN_TRENDS + 2u * (u32)k, genre);
        seg_set_i16(RIVAL_KNOWN_TRENDS + 6u + 2u * (u32)k, genre);
        matched = true;
    }
    if (matched)
        return;
    for (int k = 0; k < 6; ++k)
        if (seg_i16(RIVAL_KNOWN_TRENDS + 2u * (u32)k) == genre)
            seg_set_i16(RIVAL_KNOWN_TRENDS + 2u * (u32)k, 0);
}

// Values of player p's programme in slot s; returns the film to withdraw afterwards, or 0.
i16 programme_value_of(int p, int s)
{
    i16 mark = 0;
    ScheduleGrid *g = schedule_grid(p);
    if (g->programme[s] == 0) {
        broadcast_set_value(p, 0);
        return 0;
    }
    int first = s;
    int block = 1;
    while (first > 1 && g->programme[first] == PROGRAMME_CONTINUATION) {
        --first;
        ++block;
    }
    i16 v = g->programme[first];
    i16 value = 0;
    if (v >= 1 && v <= FILM_COUNT)
        value = film_value(p, s, v, block, &mark);
    else if (v > PROGRAMME_SERIES_BASE && v <= PROGRAMME_SERIES_BASE + SERIES_COUNT)
        value = series_value(p, s, v - PROGRAMME_SERIES_BASE, g);
    // A cell naming no record (only from an altered file) scores like an empty one.
    broadcast_set_value(p, value);
    return mark;
}

// Genre demand: stations showing the same genre share what the genre can hold in the hour;
// players handled earlier count with their already adjusted values.
void apply_demand(int s)
{
    for (int i = 1; i <= PLAYER_COUNT; ++i) {
        u8 genre = broadcast_genre(i);
        if (!broadcast_active(i) || genre == 0)
            continue;
        i32 d = genre_demand(genre, s);
        i32 e = 0;
        for (int q = 1; q <= PLAYER_COUNT; ++q)
            if (broadcast_active(q) && broadcast_genre(q) == genre)
                e += broadcast_value(q);
        i32 value = broadcast_value(i);
        if (e > d)
            value = value * d / e;
        value = value * d / 100;
        if (value != 0)
            value += broadcast_news(i) / 5;
        broadcast_set_value(i, (i16)value);
    }
}

void stop_productions(i16 film)
{
    for (int st = 1; st <= STUDIO_COUNT; ++st) {
        StudioRecord *r = studio_record(st);
        if (!r->busy)
            continue;
        bool hit = film == FILM_TREND_SURVEY ||
                   (r->script >= 1 && r->script <= SCRIPT_COUNT && script_record(r->script)->target == film);
        if (!hit)
            continue;
        studio_end_production((i16)st);
    }
}

}  // namespace

void broadcast_programme_block(int s)
{
    i16 mark[PLAYER_COUNT + 1] = {0, 0, 0, 0};
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (broadcast_active(p))
            mark[p] = programme_value_of(p, s);
        apply_trends(p);
    }
    apply_demand(s);
    i16 potential = broadcast_programme_potential();
    i16 sum = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (broadcast_active(p))
            sum = (i16)(sum + broadcast_value(p));
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        AudienceRecord *a = audience_record(p);
        if (sum == 0 || !broadcast_active(p)) {
            a->share = 0;
            a->viewers = 0;
            continue;
        }
        a->share = (i16)(broadcast_value(p) * potential / sum);
        a->viewers = broadcast_viewers(a->share, station_block(p)->totals.reach);
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        AudienceRecord *a = audience_record(p);
        a->share_copy = a->share;
        if (seg_i16(AWARD_KIND) == AWARD_CULTURE && broadcast_genre(p) == GENRE_CULTURAL &&
            award_daily_jury() == 1) {
            u32 points = AWARD_POINTS + 2u * (u32)p;
            seg_set_i16(points, (i16)(seg_i16(points) + 10));
        }
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        PlayerRecord *r = player_record(p);
        if (schedule_grid(p)->programme[s] == FILM_CULTURAL) {
            i16 raised = (i16)(r->affection + 5);
            r->affection = raised < r->image ? raised : r->image;
            ui_draw_affection_bar();
        }
        AudienceRecord *a = audience_record(p);
        seg_set_i32(VIEWERS_HISTORY + 32u * (u32)p + 4u * (u32)s, a->viewers);
        seg_set_i16(SHARE_HISTORY + 30u * (u32)p + 2u * (u32)(7 + s), a->share);
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (mark[p] == 0)
            continue;
        market_take_back(mark[p]);
        stop_productions(mark[p]);
        if (mark[p] == FILM_TREND_SURVEY)
            seg_set_i16(TREND_SURVEY_PLAYER, (i16)p);
        if (room_current() == ROOM_PLANNER && room_owner() == p && room_substate() == PLANNER_SHELF)
            room_planner_refresh();
    }
    broadcast_rank_players();
}
