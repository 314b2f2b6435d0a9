// The world's resources: the record tables (201..204), the initial tables (208), the coverage
// map (164) and the new-game state (43). The world is built into a zeroed image and record
// arrays as the game holds them after loading; the resources are cut from there, and the
// new-game state is the save walk over the same state once the starting values are set, so
// that the stations, studios, presents, news events and building in 43 equal 208 and 48.
#include "news.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/save_walk.h"
#include "world.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Default names of players 1..3, the same as texts 63, 67 and 69.
const char *const DEFAULT_NAMES[4] = {"", "Oskar", "Marla", "Benedikt"};

struct GameVarValue {
    int index;
    i16 value;
};
const GameVarValue GAME_VAR_START[] = {
    {21, 303}, {22, 189}, {28, 1},  {42, -98}, {43, -75}, {44, -121}, {45, -87}, {46, -112},
    {47, 1},   {49, 1},   {52, 1},  {62, 3},   {68, 3},   {69, 12},   {72, 1},   {73, 1},
    {74, 1},   {77, 1},   {90, 4},  {92, 8},   {103, 2},  {107, 5},
};
// Trends: genre and factor in tenths; entry 3 is tomorrow's genre.
const TrendEntry TRENDS[5] = {{8, 13}, {11, 15}, {12, 13}, {14, 10}, {0, 10}};
const u8 TOPIC_CATEGORIES[NEWS_TOPIC_COUNT] = {1, 2, 3, 1, 2, 3, 1};

void fail(const char *what)
{
    std::fprintf(stderr, "rscgen: %s\n", what);
    std::exit(1);
}

std::vector<u8> bytes_at(const void *p, size_t n)
{
    const u8 *b = static_cast<const u8 *>(p);
    return std::vector<u8>(b, b + n);
}

std::vector<u8> initial_tables()
{
    int count = 0;
    const InitialTablePiece *pieces = world_initial_table_pieces(count);
    std::vector<u8> out;
    for (int i = 0; i < count; ++i) {
        const u8 *p = seg_ptr(pieces[i].offset);
        out.insert(out.end(), p, p + pieces[i].bytes);
    }
    if (out.size() != INITIAL_TABLES_BYTES)
        fail("the initial tables do not come to 6,084 bytes");
    return out;
}

std::vector<u8> new_game_state(WorldScratch &w)
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        std::strcpy(mem_at<char>(w.names[p]), DEFAULT_NAMES[p]);
        player_record(p)->name = w.names[p];
    }
    world_fill_new_game_state();
    std::vector<u8> state(SAVE_STREAM_SIZE);
    if (save_walk_write(state.data()) != SAVE_STREAM_SIZE)
        fail("the save walk did not write a whole new-game state");
    return state;
}

}  // namespace

void world_scratch_begin(WorldScratch &w)
{
    w.saved_image.assign(seg_image, seg_image + SEG_IMAGE_SIZE);
    std::memset(seg_image, 0, SEG_IMAGE_SIZE);
    w.arrays[0] = mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord));
    w.arrays[1] = mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord));
    w.arrays[2] = mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord));
    seg_set_u32(FILM_RECORDS_FIELD, w.arrays[0]);
    seg_set_u32(SERIES_RECORDS_FIELD, w.arrays[1]);
    seg_set_u32(SCRIPT_RECORDS_FIELD, w.arrays[2]);
    w.names[0] = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        w.names[p] = mem_calloc(41, 1);
}

void world_scratch_end(WorldScratch &w)
{
    for (u32 a : w.arrays)
        mem_free(a);
    for (u32 n : w.names)
        mem_free(n);
    std::memcpy(seg_image, w.saved_image.data(), SEG_IMAGE_SIZE);
}

void world_fill_new_game_state()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        player_record(p)->image = 33;
    for (const GameVarValue &v : GAME_VAR_START)
        game_var_set(v.index, v.value);
    i32 rents = 0;
    for (int s = 1; s <= STUDIO_COUNT; ++s)
        rents += studio_record(s)->rent;
    seg_set_i32(ESTATE_BASE_RENT, rents);
    seg_set_i32(RIVAL_FINE, 10000);
    for (int i = 0; i < 3; ++i)
        seg_set_i32(CATCH_REWARDS + 4 * i, 10000);
    seg_set_i16(GAME_SPEED, 30);
    // The human is player 1 until the title screen says otherwise; the rivals are 2 and 3.
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_u8(RIVAL_PLAYERS, 2);
    seg_set_u8(RIVAL_PLAYERS + 1, 3);
    for (int i = 0; i < 5; ++i)
        *seg_at<TrendEntry>(TREND_TABLE + 4 * i) = TRENDS[i];
    seg_set_i16(AWARD_CYCLE, -1);
    for (int i = 0; i < NEWS_TOPIC_COUNT; ++i)
        news_topic(i)->category = TOPIC_CATEGORIES[i];
}

void world_resources(std::vector<Resource> &out)
{
    WorldScratch w;
    world_scratch_begin(w);
    world_fill_programmes();
    world_fill_contracts();
    world_fill_building();
    world_fill_tables();
    std::vector<u8> map = world_coverage_map();
    world_fill_stations(map);
    std::vector<u8> events = news_events_resource();
    if (events.size() != (NEWS_EVENT_COUNT + 1) * sizeof(NewsEvent))
        fail("the news events are not 714 bytes");
    std::memcpy(seg_ptr(NEWS_EVENT_RECORDS), events.data(), events.size());

    out.push_back({RES_FILMS, 2, bytes_at(film_record(0), (FILM_COUNT + 1) * sizeof(FilmRecord))});
    out.push_back({RES_SERIES, 2, bytes_at(series_record(0), (SERIES_COUNT + 1) * sizeof(SeriesRecord))});
    out.push_back({RES_SCRIPTS, 2, bytes_at(script_record(0), (SCRIPT_COUNT + 1) * sizeof(ScriptRecord))});
    out.push_back({RES_AD_CONTRACTS, 2, bytes_at(ad_contract(0), (CONTRACT_COUNT + 1) * sizeof(AdContract))});
    out.push_back({RES_INITIAL_TABLES, 2, initial_tables()});
    out.push_back({RES_COVERAGE_MAP, 2, map});
    out.push_back({RES_NEW_GAME_STATE, 2, new_game_state(w)});
    world_scratch_end(w);
}
