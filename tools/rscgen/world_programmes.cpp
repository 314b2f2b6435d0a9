// Films, series and screenplays of the stand-in world. Most records follow a genre cycle with
// deterministic variety; the records the game's rules name are set apart below. Screenplays
// 1..40 make films 141..180 (screenplay 24 the trend survey, film 138), screenplays 41..50
// make series 41..50; those targets start unowned, off the market and unproduced.
#include "sim/records.h"
#include "world.h"
#include "world_pick.h"

#include <cstring>

namespace {

// Genre of film n outside the special ones: a cycle that holds every genre but live (7).
const u8 GENRE_CYCLE[20] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 1, 2, 4, 6, 5, 3, 9, 10, 2, 4, 6};
// Further live broadcasts on the market, besides the two recurring shows.
const int LIVE_FILMS[] = {77, 121, 196};

// Typical length in hour blocks and base price in thousands by genre 1..10.
struct GenreProfile {
    u8 length_lo, length_hi;
    int price_lo, price_hi;
};
const GenreProfile GENRE_PROFILES[11] = {
    {0, 0, 0, 0},
    {2, 2, 20, 180},  // love story
    {2, 3, 40, 300},  // action
    {3, 3, 60, 320},  // epic
    {2, 2, 20, 220},  // comedy
    {2, 2, 30, 200},  // whodunit
    {1, 2, 10, 60},   // cultural
    {1, 3, 30, 120},  // live
    {1, 1, 5, 40},    // show
    {2, 3, 40, 260},  // science fiction
    {1, 2, 10, 90},   // sundry
};

// Who of the TV family watches (market_flags bits 0..4): two or three of the five.
const u8 AUDIENCE_PICTURES[8] = {0x03, 0x05, 0x06, 0x09, 0x0A, 0x0C, 0x11, 0x07};

u8 audience_bits(int n, int salt) { return AUDIENCE_PICTURES[world_pick(n, salt, 0, 7)]; }

constexpr int FIRST_FILM_TARGET = 141;   // screenplay n (1..40) makes film 140 + n
constexpr int FIRST_SERIES_SCRIPT = 41;  // screenplay n (41..50) makes series n
constexpr int OWN_PRODUCTION_FIRST = 21; // screenplays 21..30 are own productions
constexpr int OWN_PRODUCTION_LAST = 30;

int script_target(int n)
{
    if (n == SCRIPT_TREND_SURVEY)
        return FILM_TREND_SURVEY;
    return n < FIRST_SERIES_SCRIPT ? FIRST_FILM_TARGET - 1 + n : n;
}

bool film_is_target(int f)
{
    for (int n = 1; n < FIRST_SERIES_SCRIPT; ++n)
        if (script_target(n) == f)
            return true;
    return false;
}

bool film_is_live(int f)
{
    if (f == FILM_LIVE_SHOW_A || f == FILM_LIVE_SHOW_B)
        return true;
    for (int l : LIVE_FILMS)
        if (l == f)
            return true;
    return false;
}

int film_genre(int f)
{
    if (film_is_live(f))
        return GENRE_LIVE;
    if (f == FILM_SWEETHEART)
        return GENRE_CULTURAL;
    if (f == FILM_TREND_SURVEY)
        return 8;
    return GENRE_CYCLE[(f - 1) % 20];
}

void fill_film(int f, FilmRecord *r)
{
    int g = film_genre(f);
    const GenreProfile &p = GENRE_PROFILES[g];
    r->genre = (u8)g;
    r->length = (u8)world_pick(f, 1, p.length_lo, p.length_hi);
    r->wear = (u8)world_pick(f, 2, 1, 3);
    r->price = world_pick(f, 3, p.price_lo, p.price_hi) * 1000;
    r->topicality_max = (u8)world_pick(f, 4, 25, 95);
    r->topicality = (i8)r->topicality_max;
    r->market_flags = FILM_ON_MARKET;
    if (world_pick(f, 5, 0, 7) == 0)
        r->market_flags |= FILM_AUCTION_CLASS;
    if ((g == 2 || g == 10) && world_pick(f, 6, 0, 5) == 0)
        r->status_flags |= FILM_ADULT;
    if (g == 8) {
        r->card_data[0] = (u8)world_pick(f, 7, 5, 25);
        r->card_data[1] = (u8)world_pick(f, 8, 5, 25);
    } else if (g != GENRE_LIVE) {
        r->card_data[0] = (u8)world_pick(f, 7, 2, 9);     // country, text 318 + value
        r->card_data[1] = (u8)world_pick(f, 8, 48, 94);   // year after 1900
        r->card_data[2] = (u8)world_pick(f, 9, 3, 25);    // critics / 4
        r->card_data[3] = (u8)world_pick(f, 10, 3, 25);   // box office / 4
    }

    // The recurring live shows run through the auction at fixed hours (slots 4 and 3).
    if (f == FILM_LIVE_SHOW_A || f == FILM_LIVE_SHOW_B) {
        r->length = f == FILM_LIVE_SHOW_A ? 3 : 2;
        r->market_flags = FILM_ON_MARKET | FILM_AUCTION_CLASS;
        r->price = f == FILM_LIVE_SHOW_A ? 90000 : 60000;
    }
    if (g == GENRE_LIVE)
        r->status_flags = FILM_ONE_TIME;
    // The sweetheart's programme is never offered; only the cultural rule puts it up for auction.
    if (f == FILM_SWEETHEART) {
        r->length = 1;
        r->market_flags = FILM_AUCTION_CLASS;
        r->price = 40000;
    }
    if (film_is_target(f)) {
        r->market_flags = 0;
        r->topicality_max = 0;
        r->topicality = 0;
    }
    if (f == FILM_TREND_SURVEY) {
        r->length = 1;
        r->price = 0;
        r->status_flags = FILM_ONE_TIME;
    }
    r->market_flags |= audience_bits(f, 12);
}

void fill_series(int n, SeriesRecord *s)
{
    bool target = n >= FIRST_SERIES_SCRIPT;
    s->category = (u8)(1 + (n - 1) % 5);
    s->episode_count = (u8)world_pick(n, 1, target ? 3 : 4, target ? 6 : 10);
    s->length = (u8)world_pick(n, 2, 1, 2);
    s->price = world_pick(n, 3, 5, 45) * 1000;
    s->total_price = s->price * s->episode_count;
    s->next_episode = 1;
    s->wear = (u8)world_pick(n, 4, 2, 6);
    s->card_data[1] = (u8)world_pick(n, 5, 3, 25);  // critics / 4
    s->card_data[2] = (u8)world_pick(n, 6, 3, 25);  // press / 4
    s->market_flags = target ? 0 : FILM_ON_MARKET;
    if (!target && world_pick(n, 7, 0, 9) == 0)
        s->market_flags |= FILM_AUCTION_CLASS;
    // The new game hands out series 18..20; one block each fits any evening slot.
    if (n >= 18 && n <= 20) {
        s->length = 1;
        s->market_flags = FILM_ON_MARKET;
    }
    s->market_flags |= audience_bits(n, 9);
    for (int k = 1; k <= s->episode_count && !target; ++k) {
        s->episodes[k].topicality_max = (u8)world_pick(n * 16 + k, 8, 20, 80);
        s->episodes[k].topicality = (i8)s->episodes[k].topicality_max;
        s->episodes[k].flags = 1;
    }
}

// Cast kinds 1..15 belong to categories 1..7 in turn; equipment kinds 16..38.
void fill_episode(int n, int e, int stage_items, ScriptEpisode *ep)
{
    int salt = n * 16 + e;
    ep->potential = (u8)world_pick(salt, 20, 40, 90);
    int casts = world_pick(salt, 21, 2, 4);
    int r = 0;
    for (int i = 0; i < casts; ++i) {
        ep->roles[r].kind = (u8)(1 + (n + 3 * i) % 15);
        ep->roles[r].weight = (u8)world_pick(salt, 22 + i, 10, 30);
        ++r;
    }
    // Kind 16 needs no room in the studio; kinds 17..38 are stage items.
    ep->roles[r].kind = 16;
    ep->roles[r].weight = (u8)world_pick(salt, 30, 5, 20);
    ++r;
    for (int i = 0; i < stage_items; ++i) {
        ep->roles[r].kind = (u8)(17 + (n + 7 * i) % 22);
        ep->roles[r].weight = (u8)world_pick(salt, 31 + i, 5, 20);
        ++r;
    }
}

void fill_script(int n, ScriptRecord *s, const SeriesRecord *series)
{
    bool makes_series = n >= FIRST_SERIES_SCRIPT;
    bool own = n >= OWN_PRODUCTION_FIRST && n <= OWN_PRODUCTION_LAST;
    s->static_head = world_pick(n, 1, 20, 150) * 1000;
    s->flags = SCRIPT_OFFERED;
    if (makes_series)
        s->flags |= SCRIPT_SERIES;
    if (own || n == SCRIPT_TREND_SURVEY)
        s->flags |= SCRIPT_OWN_PRODUCTION;
    s->target = (i16)script_target(n);
    s->hours = (i16)world_pick(n, 2, 6, 20);
    int stage_items = world_pick(n, 3, 1, 2);
    int episodes = makes_series ? series[n].episode_count : 1;
    for (int e = 0; e < episodes; ++e)
        fill_episode(n, e, stage_items, &s->episodes[e]);
    // A single-film own production makes ten films from one episode block.
    if ((s->flags & SCRIPT_OWN_PRODUCTION) && !makes_series)
        for (int e = 1; e < 10; ++e)
            s->episodes[e] = s->episodes[0];
    for (int c = 1; c <= 15; ++c) {
        s->roles[c] = (u8)(1 + (c - 1) % CAST_CATEGORIES);
        u8 *need = s->actors + 4 * (c - 1);
        need[0] = (u8)world_pick(n * 16 + c, 40, 10, 90);  // humour
        need[2] = (u8)world_pick(n * 16 + c, 41, 10, 90);  // appearance
        need[3] = (u8)world_pick(n * 16 + c, 42, 10, 90);  // skill
    }
}

}  // namespace

void world_fill_programmes()
{
    for (int f = 1; f <= FILM_COUNT; ++f)
        fill_film(f, film_record(f));
    for (int n = 1; n <= SERIES_COUNT; ++n)
        fill_series(n, series_record(n));
    for (int n = 1; n <= SCRIPT_COUNT; ++n)
        fill_script(n, script_record(n), series_record(0));
}

// Contracts: levels 1..10 in turn, payment growing with the level, damages half the payment.
void world_fill_contracts()
{
    static const int PAYMENT_BY_LEVEL[11] = {0, 4, 9, 16, 30, 55, 90, 150, 240, 380, 600};
    for (int i = 1; i <= CONTRACT_COUNT; ++i) {
        AdContract *c = ad_contract(i);
        std::memset(c, 0, sizeof *c);
        c->level = (u8)(1 + (i - 1) % 10);
        c->spots = (u8)world_pick(i, 1, 2, 8);
        c->days = (i8)(c->spots + world_pick(i, 2, 1, 6));
        c->payment = PAYMENT_BY_LEVEL[c->level] * 1000 * c->spots / 4 + world_pick(i, 3, 1, 9) * 500;
        c->penalty = c->payment / 2 / 1000 * 1000;
        if (i % 6 == 0)
            c->targets[0] = (i8)-world_pick(i, 4, 1, 10);   // refuses one genre
        if (i % 7 == 0) {
            c->targets[0] = (i8)world_pick(i, 5, 1, 5);      // asks for two genres
            c->targets[1] = (i8)world_pick(i, 6, 8, 15);
        }
    }
}
