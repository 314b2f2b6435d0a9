/*
 * Runs a table of rule functions over generated game data once it sits in the segment image, and
 * stops at the first rule that returns text. Sizes are tested before anything is copied, because
 * the loader copies fixed byte counts and dereferences lookups without a null test. Record tables,
 * resource 48 and resource 208's pieces go in first, then a snapshot is taken, then the new-game
 * state is read on top. The rules share that one image through the record accessors; the Loaded
 * argument adds the raw resource bytes and the snapshot for rules that compare sources.
 */
#include "world_check.h"

#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/save_walk.h"
#include "world.h"

#include <cstring>

namespace {

// The pointers borrow from the caller's resource list, so a Loaded must not outlive it. After
// sizes() has passed, events is the one pointer that may still be null.
struct Loaded {
    const std::vector<u8> *map;
    const std::vector<u8> *tables;   // 208
    const std::vector<u8> *events;   // 48, null when not generated
    const std::vector<u8> *state;    // 43
    // Copy of the whole segment image, so a segment offset indexes it directly and can be compared
    // with seg_ptr of the same offset.
    std::vector<u8> before_state;    // the image after 208 and 48, before 43
};

// A rule returns an empty string when it holds, else what is wrong.
typedef std::string (*Rule)(const Loaded &);

// The number lands at the end of the message, so callers word their text to finish with the thing
// being numbered: at("figure", 3) gives "figure 3".
std::string at(const char *what, int n) { return std::string(what) + " " + std::to_string(n); }

std::string films_in_range(const Loaded &)
{
    for (int f = 1; f <= FILM_COUNT; ++f) {
        const FilmRecord *r = film_record(f);
        if (r->genre < 1 || r->genre > 10 || r->length < 1 || r->length > 7)
            return at("genre or length out of range in film", f);
        // Genre 8 is exempt because the generator stores a different value in this byte for it,
        // picked from 5..25. A 20 here passes for a genre 8 film and fails for the others.
        if (r->card_data[0] > 9 && r->genre != 8)
            return at("country past the last country text in film", f);
    }
    return "";
}

std::string special_films(const Loaded &)
{
    const FilmRecord *a = film_record(FILM_LIVE_SHOW_A), *b = film_record(FILM_LIVE_SHOW_B);
    if (a->genre != GENRE_LIVE || a->length > 4 || b->genre != GENRE_LIVE || b->length > 5)
        return "films 29 and 187 must be live shows of at most 4 and 5 blocks";
    const FilmRecord *s = film_record(FILM_SWEETHEART);
    if (s->genre != GENRE_CULTURAL || (s->market_flags & FILM_ON_MARKET) || s->owner != 0)
        return "film 58 must be an unowned cultural film off the market";
    // Film 58 cannot add to this count, since it was just required to be off the market. Changing
    // genres or market flags in the generator can push the total below 9.
    int cultural = 0;
    for (int f = 1; f <= FILM_COUNT; ++f) {
        const FilmRecord *r = film_record(f);
        if (r->genre == GENRE_CULTURAL && r->owner == 0 && (r->market_flags & FILM_ON_MARKET))
            ++cultural;
    }
    if (cultural < 9)
        return "fewer than 9 unowned cultural films on the market";
    return "";
}

std::string series_in_range(const Loaded &)
{
    for (int n = 1; n <= SERIES_COUNT; ++n) {
        const SeriesRecord *s = series_record(n);
        if (s->category < 1 || s->category > 5 || s->episode_count < 1 || s->episode_count > 10 ||
            s->length < 1 || s->length > 7)
            return at("category, episode count or length out of range in series", n);
    }
    // Stricter than the loop above, which accepts any length of 1..7 and does not look at the
    // owner.
    for (int n = 18; n <= 20; ++n)
        if (series_record(n)->owner != 0 || series_record(n)->length != 1)
            return at("the new game hands out series 18..20: unowned with length 1, not series", n);
    return "";
}

// Kinds of one episode's roles, up to the first kind 0.
std::string roles_of(int n, const ScriptRecord *s, int e)
{
    // Counts kinds 17 and up. Kind 16 passes through uncounted: it is neither a cast role, which
    // ends at 15, nor a stage item.
    int stage = 0;
    for (const ScriptRole &r : s->episodes[e].roles) {
        if (r.kind == 0)
            break;
        // The test for kind 15 or less comes first so that a larger kind is never used as an index
        // into the category list.
        if (r.kind <= 15 && (s->roles[r.kind] < 1 || s->roles[r.kind] > CAST_CATEGORIES))
            return at("a cast role without a category 1..7 in screenplay", n);
        if (r.kind > 38)
            return at("an equipment kind beyond 38 in screenplay", n);
        if (r.kind >= 17)
            ++stage;
    }
    // Episodes are numbered from 0 here, so e == 0 is the first one. Later episodes may hold more
    // than 3 stage items without failing.
    if (e == 0 && stage > 3)
        return at("more than 3 stage items in episode 1 of screenplay", n);
    return "";
}

std::string scripts_and_targets(const Loaded &)
{
    for (int n = 1; n <= SCRIPT_COUNT; ++n) {
        const ScriptRecord *s = script_record(n);
        if (s->flags & SCRIPT_SERIES) {
            const SeriesRecord *t = series_record(s->target);
            // The range test stands first in the condition, so the fields behind t are read only
            // once the target is a valid record number. The film branch below keeps the same
            // order.
            if (s->target < 1 || s->target > SERIES_COUNT || t->owner || (t->market_flags & FILM_ON_MARKET))
                return at("the target series is missing, owned or on the market for screenplay", n);
            // Episodes of a series record are counted from 1, unlike those of a screenplay, which
            // start at 0. Non-zero flags mark an episode as produced.
            for (int k = 1; k <= 10; ++k)
                if (t->episodes[k].flags)
                    return at("the target series already has produced episodes for screenplay", n);
        } else {
            const FilmRecord *t = film_record(s->target);
            if (s->target < 1 || s->target > FILM_COUNT || t->owner || (t->market_flags & FILM_ON_MARKET))
                return at("the target film is missing, owned or on the market for screenplay", n);
        }
        // The target was validated just above, and the series rule, which runs earlier, has
        // already held episode_count to 1..10, so it can bound the loop. A series of 4 has blocks
        // 0..3 examined; a single film has block 0 alone, even where the generator copied that
        // block to the others.
        int episodes = (s->flags & SCRIPT_SERIES) ? series_record(s->target)->episode_count : 1;
        for (int e = 0; e < episodes; ++e) {
            if (s->episodes[e].roles[0].kind == 0)
                return at("an episode without roles in screenplay", n);
            std::string why = roles_of(n, s, e);
            if (!why.empty())
                return why;
        }
    }
    const ScriptRecord *t = script_record(SCRIPT_TREND_SURVEY);
    if ((t->flags & SCRIPT_SERIES) || !(t->flags & SCRIPT_OFFERED) || t->target != FILM_TREND_SURVEY)
        return "screenplay 24 must be an offered single film making the trend survey, film 138";
    return "";
}

std::string contracts(const Loaded &)
{
    for (int i = 1; i <= CONTRACT_COUNT; ++i) {
        const AdContract *c = ad_contract(i);
        // Requiring at least as many days as spots also keeps days positive. A contract with 3
        // spots and 3 days passes, one with 3 spots and 2 days fails.
        if (c->payment <= 0 || c->level < 1 || c->level > 10 || c->spots < 1 || c->days < c->spots)
            return at("payment, level, spots or days out of range in contract", i);
        if (c->advertiser || c->product || c->state)
            return at("text fields or state not zero in contract", i);
    }
    return "";
}

bool is_door(u8 kind) { return kind >= 1 && kind <= 3; }
// Kinds 6 and 10 are left out because they are the notice board and the porter's desk, which floor
// 1 needs in fixed slots. On the other floors they therefore fail as scenery.
bool is_scenery(u8 kind) { return kind >= 4 && kind <= 12 && kind != 6 && kind != 10; }
bool board_x(u8 x) { return x == 80 || x == 116 || x == 180 || x == 216; }

std::string floors(const Loaded &)
{
    const FloorRecord *g = floor_record(1);
    if (g->kind[0] != 10 || !is_scenery(g->kind[1]) || !is_scenery(g->kind[2]) || g->kind[3] != 6)
        return "floor 1 must hold the porter's desk, two pieces of scenery and the notice board";
    for (int k = 0; k < FLOOR_OBJECTS; ++k)
        if (is_door(g->kind[k]))
            return "floor 1 must have no door";
    for (int f = 2; f <= FLOOR_COUNT; ++f) {
        const FloorRecord *r = floor_record(f);
        // Doors must fill the slots from 0 without a gap, so counting stops at the first object
        // that is not a door. Kinds 1, 2, 5, 0 give doors = 2, with the scenery starting in slot
        // 2.
        int doors = 0;
        while (doors < FLOOR_OBJECTS && is_door(r->kind[doors]))
            ++doors;
        if (doors < 1 || doors > 4)
            return at("1..4 leading doors needed on floor", f);
        // Strictly rising columns rule out two doors in one place. Doors at 80 and 180 pass; 180
        // followed by 80, or 80 twice, fails.
        for (int k = 0; k < doors; ++k)
            if (!board_x(r->x[k]) || (k > 0 && r->x[k] <= r->x[k - 1]))
                return at("a door off the board columns 80, 116, 180, 216 on floor", f);
        // The first empty slot ends the list, and anything after it fails. A door behind scenery
        // is caught here too, since is_scenery rejects door kinds.
        bool ended = false;
        for (int k = doors; k < FLOOR_OBJECTS; ++k) {
            u8 kind = r->kind[k];
            if (kind == 0)
                ended = true;
            else if (ended || !is_scenery(kind) || board_x(r->x[k]))
                return at("only scenery may follow the doors, off the door places, on floor", f);
        }
        if (r->wall != 2 && r->wall != 3)
            return at("wall style other than 2 or 3 on floor", f);
    }
    // Each player's floor lies three above the previous one: player 1 has floor 5, player 2 floor
    // 8. The room number must be the slot number plus one, and the slot must belong to that
    // player.
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const FloorRecord *r = floor_record(2 + 3 * p);
        for (int k = 0; k < 4; ++k)
            if (r->room[k] != k + 1 || r->owner[k] != p)
                return at("office, news studio, boss, archive in slots 0..3 needed on floor", 2 + 3 * p);
    }
    return "";
}

std::string studios_and_doors(const Loaded &)
{
    static const u8 SIZES[STUDIO_COUNT] = {1, 1, 2, 2, 3, 1, 3, 1, 2, 1, 3, 2};
    // Indexed by studio number from 1. A rent_index of 0 means the object rents out nothing and is
    // skipped in the count.
    int doors[STUDIO_COUNT + 1] = {};
    for (int f = 1; f <= FLOOR_COUNT; ++f)
        for (int k = 0; k < FLOOR_OBJECTS; ++k)
            if (floor_record(f)->rent_index[k])
                ++doors[floor_record(f)->rent_index[k]];
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        const StudioRecord *r = studio_record(s);
        // Studios 6, 8 and 10 start rented to players 1, 2 and 3; the others must have renter 0.
        int renter = s == 6 ? 1 : s == 8 ? 2 : s == 10 ? 3 : 0;
        if (r->size != SIZES[s - 1] || r->renter != renter || r->rent <= 0 || r->script || r->busy)
            return at("size, renter or rent not the starting one in studio", s);
        if (doors[s] != 1)
            return at("not exactly one door rents out studio", s);
    }
    return "";
}

std::string figures(const Loaded &)
{
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        const FigureRecord *g = world_figure(i);
        if (g->step == 0 || g->number < 0 || g->number > 5)
            return at("step 0 or bank out of 0..5 for figure", i);
        // Figures 3 and 4 may have route mode 0 or 1, while the rest must have exactly 2.
        if ((i == 3 || i == 4) ? g->route_mode > 1 || g->route_mode < 0 : g->route_mode != 2)
            return at("route mode wrong for figure", i);
    }
    return "";
}

std::string presents_and_tables(const Loaded &)
{
    static const i32 PRICES[PRESENT_COUNT] = {99, 1000, 30000, 60000, 80000,
                                              100000, 150000, 250000, 500000, 1000000};
    static const i8 VALUES[PRESENT_COUNT] = {0, 0, 3, 6, 8, 10, 15, 25, 50, 0};
    for (int h = 1; h <= PRESENT_COUNT; ++h) {
        const PresentRecord *r = present_record(h);
        // Name texts run on from 248 for present 1, and present 2 is the one that starts with a
        // non-zero given value.
        if (r->name_text != 247 + h || r->price != PRICES[h - 1] || r->value != VALUES[h - 1] ||
            r->given != (h == 2 ? 7 : 0))
            return at("not the starting values in present", h);
    }
    static const u8 QUALITY[4] = {0, 2, 10, 20};
    for (int j = 0; j <= 23; ++j)
        for (int n = 0; n < 4; ++n) {
            // Qualities take one byte and prices four, with four levels to a row. Row 5, level 2
            // is read at quality offset 22 and price offset 88, and must hold quality 10 and a
            // positive price. Row 0 is zero throughout, and level 0 of each row costs nothing.
            u8 q = seg_u8(EQUIPMENT_QUALITY + 4 * j + n);
            i32 price = seg_i32(EQUIPMENT_PRICES + 16 * j + 4 * n);
            if (q != (j == 0 ? 0 : QUALITY[n]) || (j == 0 || n == 0 ? price != 0 : price <= 0))
                return at("equipment price or quality wrong in row", j);
        }
    for (int v = 1; v <= CAST_CATEGORIES; ++v)
        for (int m = 1; m <= CAST_CANDIDATES; ++m) {
            const CastCandidate *c = cast_candidate(v, m);
            if (c->person < 153 || c->person > 192 || c->picture < 1 || c->picture > 30 || c->fee <= 0)
                return at("person, picture or fee missing for a candidate of category", v);
        }
    return "";
}

std::string stations(const Loaded &l)
{
    const std::vector<u8> &map = *l.map;
    for (int x = 0; x < MAP_COLUMNS; ++x)
        if (world_map_cell(map, x, MAP_ROWS - 1))
            return "the last row of the coverage map must be empty";
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const StationBlock *b = station_block(p);
        // Entries 0 and 1 are the two half-country transmitters, so the first disc transmitter is
        // the third entry.
        const StationEntry &e = b->entries[2];
        if (b->entries[0].value != 2500000 || b->entries[1].value != 4500000 ||
            b->entries[0].population || b->entries[1].population)
            return at("half-country transmitters not at their prices or already held by player", p);
        // The population is recomputed from the map around the site, so moving the site or editing
        // the map means updating the stored figure as well. The last test multiplies before
        // dividing: 1623 gives 99976 and passes, 1624 gives 100038 and fails.
        if (e.value != 100000 || e.x < 0 || e.x > 152 || e.y < 0 || e.y > 93 ||
            e.population != world_disc_population(map, e.x, e.y) || e.population * 616 / 10 >= 100000)
            return at("the first transmitter's site, population or price is wrong for player", p);
        // k counts entries from 1, so the loop starts at index 3, just past the transmitter
        // checked above.
        for (int k = 4; k <= STATION_ENTRIES; ++k)
            if (b->entries[k - 1].population)
                return at("more than one disc transmitter at the start for player", p);
        // With the half-country entries and later discs unheld, the totals must equal this single
        // transmitter's figures.
        if (b->totals.value_sum != e.value || b->totals.reach != e.population)
            return at("the totals do not match the transmitters of player", p);
    }
    if (seg_i32(STATION_HALF_POPULATION) != world_weighted_sum(map, 0, 0, 88, 109) ||
        seg_i32(STATION_HALF_POPULATION + 4) != world_weighted_sum(map, 80, 0, 168, 109))
        return "the half-country populations do not match the coverage map";
    return "";
}

std::string starting_state(const Loaded &l)
{
    // The only non-zero words; clock_frozen (102) and 108 in particular stay 0.
    static const i16 NON_ZERO[][2] = {
        {21, 303}, {22, 189}, {28, 1},  {42, -98}, {43, -75}, {44, -121}, {45, -87}, {46, -112},
        {47, 1},   {49, 1},   {52, 1},  {62, 3},   {68, 3},   {69, 12},   {72, 1},   {73, 1},
        {74, 1},   {77, 1},   {90, 4},  {92, 8},   {103, 2},  {107, 5},
    };
    // Starting from zeros makes the comparison cover unlisted words too: word 21 must be 303, and
    // a stray value in word 20 fails. A new non-zero starting word has to be added to the list
    // above.
    i16 vars[GAME_VAR_COUNT] = {};
    for (const auto &v : NON_ZERO)
        vars[v[0]] = v[1];
    for (int i = 0; i < GAME_VAR_COUNT; ++i)
        if (game_var(i) != vars[i])
            return at("not the starting value in game_vars word", i);
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const PlayerRecord *r = player_record(p);
        // Names are read from the raw stream, whose last three chunks hold them in player order;
        // player 2's begins two chunks before the end. The name must be non-empty and its chunk
        // must end in a zero byte.
        const u8 *name = l.state->data() + SAVE_STREAM_SIZE - 3 * SAVE_NAME_CHUNK + (p - 1) * SAVE_NAME_CHUNK;
        if (r->money != 500000 || r->image != 33 || r->reserved[0] != 3 || r->subscriptions[0] != 1 ||
            name[0] == 0 || name[SAVE_NAME_CHUNK - 1] != 0)
            return at("money, image, subscription or name not the starting one for player", p);
    }
    static const TrendEntry TRENDS[5] = {{8, 13}, {11, 15}, {12, 13}, {14, 10}, {0, 10}};
    if (std::memcmp(seg_ptr(TREND_TABLE), TRENDS, sizeof TRENDS) != 0)
        return "the trend table must hold genres 8, 11, 12, 14, 0 with factors 13, 15, 13, 10, 10";
    if (seg_i16(GAME_SPEED) != 30 || seg_u8(RIVAL_PLAYERS) != 2 || seg_u8(RIVAL_PLAYERS + 1) != 3 ||
        seg_i16(AWARD_CYCLE) != -1 || seg_i16(HUMAN_PLAYER) != 1 || seg_i16(GAME_DAY) != 0)
        return "game speed, rivals, award counter, human or day not the starting ones";
    if (seg_i32(ESTATE_BASE_RENT) != 67000 || seg_i32(RIVAL_FINE) != 10000)
        return "base rent sum or rival fine not the starting one";
    for (int i = 0; i < FIGURE_COUNT; ++i)
        if (seg_i32(CATCH_REWARDS + 4 * i) != (i < 3 ? 10000 : 0))
            return at("catch reward wrong for figure", i);
    // Every slot needs a category of 1..3, and in addition at least one slot must have category 1.
    bool category_1 = false;
    for (int i = 0; i < NEWS_TOPIC_COUNT; ++i) {
        u8 c = news_topic(i)->category;
        if (c < 1 || c > 3)
            return at("news topic slot without a category 1..3:", i);
        category_1 |= c == 1;
    }
    return category_1 ? "" : "no news topic slot of category 1";
}

// The new-game state is loaded last: where it holds data that 208 and 48 also give, it must
// give the same bytes.
std::string state_matches_tables(const Loaded &l)
{
    int count = 0;
    const InitialTablePiece *pieces = world_initial_table_pieces(count);
    // Tables that must come out of both sources identical. Other pieces of 208 are not compared,
    // so the new-game state may change them.
    static const u32 SHARED[] = {STATION_BLOCKS, STUDIO_RECORDS, PRESENT_TABLE, BUILDING_FIGURES, BUILDING_FLOORS};
    for (u32 off : SHARED)
        for (int i = 0; i < count; ++i)
            if (pieces[i].offset == off &&
                std::memcmp(seg_ptr(off), l.before_state.data() + off, pieces[i].bytes) != 0)
                return at("the new-game state differs from resource 208 at DS offset", (int)off);
    // The extra one covers record 0. Without resource 48 the comparison is skipped.
    u32 events = NEWS_EVENT_RECORDS, n = (NEWS_EVENT_COUNT + 1) * sizeof(NewsEvent);
    if (l.events && std::memcmp(seg_ptr(events), l.before_state.data() + events, n) != 0)
        return "the new-game state's news events differ from resource 48";
    // Writes the loaded state back out and compares the whole stream, so a byte in resource 43
    // that the walk does not reproduce is reported.
    std::vector<u8> again(SAVE_STREAM_SIZE);
    save_walk_write(again.data());
    if (again != *l.state)
        return "the new-game state does not come back unchanged through the save walk";
    return "";
}

// Order matters: the first failure ends the run, and the screenplay rule relies on the series rule
// having checked the episode counts. A new rule belongs after those whose guarantees it uses.
const struct {
    const char *name;
    Rule rule;
} RULES[] = {
    {"films", films_in_range},       {"special films", special_films},
    {"series", series_in_range},     {"screenplays", scripts_and_targets},
    {"contracts", contracts},        {"floors", floors},
    {"studios", studios_and_doors},  {"figures", figures},
    {"presents and tables", presents_and_tables}, {"stations", stations},
    {"starting state", starting_state}, {"state and tables", state_matches_tables},
};

// Returns the first resource with that number, or null. The pointer leads into the caller's list
// and holds while that list is unchanged.
const std::vector<u8> *find(const std::vector<Resource> &all, int number)
{
    for (const Resource &r : all)
        if (r.number == number)
            return &r.bytes;
    return nullptr;
}

// Exact sizes, and the map's minimum.
std::string sizes(const std::vector<Resource> &all)
{
    // load() repeats the four record sizes as literal copy lengths, so a change here must be made
    // there too. The map and resource 48 are tested separately, one having a size range and the
    // other being optional.
    static const struct {
        int number;
        size_t bytes;
    } EXACT[] = {{RES_FILMS, 4623}, {RES_SERIES, 2907}, {RES_SCRIPTS, 22185}, {RES_AD_CONTRACTS, 1224},
                 {RES_INITIAL_TABLES, INITIAL_TABLES_BYTES}, {RES_NEW_GAME_STATE, SAVE_STREAM_SIZE}};
    for (const auto &e : EXACT) {
        const std::vector<u8> *r = find(all, e.number);
        if (!r || r->size() != e.bytes)
            return at("missing or not its exact size: resource", e.number);
    }
    const std::vector<u8> *map = find(all, RES_COVERAGE_MAP);
    if (!map || map->size() < COVERAGE_MAP_BYTES || map->size() > 65534)
        return "resource 164 missing or shorter than 4,578 bytes";
    const std::vector<u8> *events = find(all, RES_NEWS_EVENTS);
    if (events && events->size() != (NEWS_EVENT_COUNT + 1) * sizeof(NewsEvent))
        return "resource 48 is not 714 bytes";
    return "";
}

// Loads the tables as the game does: the record resources, 208's pieces, 48, then 43.
void load(const std::vector<Resource> &all, const WorldScratch &w, Loaded &l)
{
    // Copying starts at record 0, although the rules count from 1, so each record resource has to
    // include that leading record.
    std::memcpy(film_record(0), find(all, RES_FILMS)->data(), 4623);
    std::memcpy(series_record(0), find(all, RES_SERIES)->data(), 2907);
    std::memcpy(script_record(0), find(all, RES_SCRIPTS)->data(), 22185);
    std::memcpy(ad_contract(0), find(all, RES_AD_CONTRACTS)->data(), 1224);
    if (l.events)
        std::memcpy(seg_ptr(NEWS_EVENT_RECORDS), l.events->data(), l.events->size());
    int count = 0;
    const InitialTablePiece *pieces = world_initial_table_pieces(count);
    // Running offset into resource 208, where the pieces lie back to back while their targets are
    // scattered over the segment. Pieces of 100 and 40 bytes would be read from offsets 0 and 100.
    u32 at = 0;
    for (int i = 0; i < count; ++i) {
        std::memcpy(seg_ptr(pieces[i].offset), l.tables->data() + at, pieces[i].bytes);
        at += pieces[i].bytes;
    }
    // Set after 208's pieces, so that none of them can overwrite the name fields, and before the
    // save walk reads the state.
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        player_record(p)->name = w.names[p];
    // Must stay between the tables and the save walk. Taken later, the snapshot would already hold
    // the new-game state, and comparing the two would find no difference.
    l.before_state.assign(seg_image, seg_image + SEG_IMAGE_SIZE);
    save_walk_read(l.state->data(), (u32)l.state->size());
}

}  // namespace

int world_check(const std::vector<Resource> &all, std::string &why)
{
    why = sizes(all);
    // Returning here is fine without world_scratch_end, because the scratch has not been begun
    // yet.
    if (!why.empty())
        return -1;
    Loaded l{find(all, RES_COVERAGE_MAP), find(all, RES_INITIAL_TABLES), find(all, RES_NEWS_EVENTS),
             find(all, RES_NEW_GAME_STATE), {}};
    WorldScratch w;
    world_scratch_begin(w);
    load(all, w, l);
    for (const auto &r : RULES) {
        why = r.rule(l);
        if (!why.empty()) {
            why = std::string(r.name) + ": " + why;
            // Leaves the loop rather than the function, so that the scratch is ended on failure as
            // well.
            break;
        }
    }
    world_scratch_end(w);
    // Each rule overwrites why, so it is empty here exactly when the last rule was reached and
    // held.
    return why.empty() ? 0 : -1;
}
