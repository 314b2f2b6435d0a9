// The slowest rival ticks: filling one slot and polishing one slot with a full library, every
// candidate estimated. One tick runs on every frame-pump pass, so it must stay far below a frame.
#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/rival.h"
#include "sim/rival_advert.h"
#include "sim/rival_office.h"
#include "sim/rival_polish.h"
#include "sim/schedule.h"
#include "testhost/testhost.h"

#include <benchmark/benchmark.h>

namespace {

// Ten full film shelves (one-hour films) and four series for player 2, demand everywhere, the
// other two players with a programme in every slot.
void full_library()
{
    testhost_reset();
    seg_reset();
    mem_reset_arena();
    seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
    seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_u8(RIVAL_CURRENT, 0);
    game_var_set(GAME_VAR_DIFFICULTY, 3);
    seg_set_i16(GAME_HOUR, 17);  // every slot of today and tomorrow open
    for (int g = 1; g <= 15; ++g)
        for (int s = 1; s <= 7; ++s)
            seg_set_u8(GENRE_DEMAND + 8u * (u32)g + (u32)s, 60);
    for (int p = 1; p <= 3; ++p)
        station_block(p)->totals.reach = 1000;
    LibraryShelves *lib = library_shelves(2);
    int f = 1;
    for (int g = 1; g <= 10; ++g)
        for (int k = 0; k < SHELF_SLOTS; ++k, ++f) {
            FilmRecord *r = film_record(f);
            r->genre = (u8)(g == GENRE_LIVE ? 1 : g);
            r->length = 1;
            r->topicality = (i8)(20 + f);
            r->owner = 2;
            lib->items[g][lib->count[g]++] = (i16)f;
        }
    for (int n = 1; n <= 4; ++n) {
        SeriesRecord *r = series_record(n);
        r->category = (u8)n;
        r->length = 1;
        r->episode_count = 10;
        r->next_episode = 1;
        for (int e = 1; e <= 10; ++e)
            r->episodes[e].topicality = (i8)(30 + e);
        lib->items[SHELF_SERIES][lib->count[SHELF_SERIES]++] = (i16)n;
    }
    for (int s = 1; s <= 14; ++s) {
        schedule_grid(1)->programme[s] = (i16)(100 + s);
        schedule_grid(3)->programme[s] = (i16)(120 + s);
        film_record(100 + s)->genre = (u8)(1 + s % 9);
        film_record(100 + s)->topicality = 70;
        film_record(100 + s)->length = 1;
        film_record(120 + s)->genre = (u8)(2 + s % 8);
        film_record(120 + s)->topicality = 60;
        film_record(120 + s)->length = 1;
    }
    rival_advert_need(2)->genre_mask = 0xFFFF;
    schedule_mark_planned();
}

// One slot filled: the whole library estimated at slot 4.
void BM_fill_slot(benchmark::State &state)
{
    full_library();
    for (auto _ : state) {
        schedule_grid(2)->programme[4] = 0;
        seg_set_u8(rival_odd_blocks_at(0, 2), 0);
        rival_set_counter(0, 4);
        rival_plan_programme();
    }
}
BENCHMARK(BM_fill_slot)->Unit(benchmark::kMicrosecond);

// One slot polished at difficulty 3: two passes, every unscheduled one-hour item estimated.
void BM_polish_slot(benchmark::State &state)
{
    full_library();
    film_record(1)->topicality = 0;
    for (auto _ : state) {
        schedule_grid(2)->programme[4] = 1;  // the weakest film: the rival ranks last
        schedule_mark_planned();
        rival_set_substate(0, 4);
        rival_polish_schedule();
    }
}
BENCHMARK(BM_polish_slot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
