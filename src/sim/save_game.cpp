/*
 * Stores the running game in a slot file and loads one back, through a buffer whose handle, mode
 * and position sit in the memory image. save_serialize drives both directions by way of
 * save_stream_chunk: a store opens the buffer, lets the save walk fill it and writes the file,
 * while a load reads the file, applies it and frees the buffer. The mode must be set before
 * save_serialize runs, as the load and store entry points do. A load overwrites the live state
 * first and judges it afterwards, so save_load_stream keeps a copy to put back on refusal.
 */
#include "sim/save_game.h"

#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "sim/day.h"
#include "sim/records.h"
#include "sim/save_walk.h"

#include <cstring>
#include <vector>

namespace {

// Bytes of the stream read by the last load step (the image has no place for it).
struct StreamState {
    u32 loaded = 0;
    const void *names = nullptr;  // the slot-name file written with the slot, when given
};
StreamState stream;

u8 *buffer() { return mem_at<u8>(seg_u32(SAVE_STREAM_BUFFER)); }

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The last day a saved game may hold: the next day's number must still fit its 16 bits.
constexpr int GAME_DAY_LAST = 32766;

// Reads file n whole into a new buffer, refusing any size other than one stream before reading.
i32 read_stream_file(i16 n)
{
    if (res_size(n) != (i32)SAVE_STREAM_SIZE)
        return -1;
    u32 block = mem_calloc_large((i32)SAVE_STREAM_SIZE + 1, 1);
    // One byte more than a stream is asked for, so a file that grew since it was sized shows.
    i32 got = res_read(n, mem_ptr(block), 0, (i32)SAVE_STREAM_SIZE + 1);
    // The handle has not been stored yet at this point, so the block must be freed here or nothing
    // else could reach it.
    if (got != (i32)SAVE_STREAM_SIZE) {
        mem_free(block);
        return -1;
    }
    seg_set_u32(SAVE_STREAM_BUFFER, block);
    seg_set_u16(SAVE_STREAM_POS, 0);
    stream.loaded = SAVE_STREAM_SIZE;
    return (i32)SAVE_STREAM_SIZE;
}

// The whole stream goes to a temporary file renamed over the slot: a failed write leaves the
// slot as it was, and only the real write's result counts.
i32 write_stream_file(i16 n)
{
    u32 length = seg_u16(SAVE_STREAM_POS);
    i32 wrote = -1;
    // Only slot files may be written. The new-game state 43 can be loaded through the same code,
    // but a store to it leaves wrote at -1.
    bool slot = n >= RES_SAVE_SLOT_FIRST && n <= RES_SAVE_SLOT_LAST;
    // The paired write reports 0 for success, which is turned into the length here so that one
    // test below serves both ways of writing.
    if (slot && buffer() && length == SAVE_STREAM_SIZE && stream.names)
        wrote = res_write_save_pair(n, buffer(), (u16)length, RES_SAVE_DIRECTORY, stream.names,
                                    (u16)SAVE_SLOT_NAMES_BYTES) == 0 ? (i32)length : -1;
    else if (slot && buffer() && length == SAVE_STREAM_SIZE)
        wrote = res_write_save(n, buffer(), (u16)length);
    bool ok = wrote == (i32)length;
    game_var_set(GAME_VAR_SAVE_RESULT, ok ? 0 : 1);
    return ok ? wrote : -1;
}

// --- checks of a loaded state ---

bool programme_cell_valid(int v) { return v == 0 || v == PROGRAMME_CONTINUATION || programme_exists(v); }

// A non-zero cell packs two numbers: 2005 gives contract 5 and a thousands digit of 2. 1000 fails
// because its remainder is 0, 4005 because its thousands digit is above 3, and a negative value
// because its remainder is not positive.
bool advert_cell_valid(int v)
{
    return v == 0 || (in_range(v % 1000, 1, CONTRACT_COUNT) && in_range(v / 1000, 0, 3));
}

bool grid_valid(const ScheduleGrid *g)
{
    for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s)
        if (!programme_cell_valid(g->programme[s]) || !in_range(g->episode[s], 0, 10) ||
            !advert_cell_valid(g->advert[s]))
            return false;
    return true;
}

bool story_valid(const NewsItem *item) { return in_range(item->story, 0, NEWS_FOLLOW_UP_COUNT); }

bool players_valid()
{
    // The three numbers must be in range and differ from one another. The range tests come first
    // because && stops at a failure, so player_record is not asked for a number outside
    // 1..PLAYER_COUNT.
    int human = human_player(), a = seg_u8(RIVAL_PLAYERS), b = seg_u8(RIVAL_PLAYERS + 1);
    // The human's figure moves only while the human is in the game: the day's end waits for it.
    return in_range(human, 1, PLAYER_COUNT) && in_range(a, 1, PLAYER_COUNT) &&
           in_range(b, 1, PLAYER_COUNT) && human != a && human != b && a != b &&
           player_record(human)->out_of_game == 0;
}

bool rates_valid()
{
    i16 speed = seg_i16(GAME_SPEED);
    return (speed == 20 || speed == 30 || speed == 60) && game_var(GAME_VAR_STEP_RATE) > 0;
}

bool programmes_valid()
{
    for (int n = 1; n <= FILM_COUNT; ++n)
        if (film_record(n) && film_record(n)->owner > 10)
            return false;
    for (int n = 1; n <= SERIES_COUNT; ++n) {
        const SeriesRecord *s = series_record(n);
        if (s && (s->owner > 10 || !in_range(s->next_episode, 0, 10)))
            return false;
    }
    for (int i = 1; i <= CONTRACT_COUNT; ++i)
        if (ad_contract(i)->state > 4)
            return false;
    return true;
}

bool library_valid(int p)
{
    const LibraryShelves *l = library_shelves(p);
    // The last shelf, SHELF_SERIES, holds series numbers and those before it film numbers. Each
    // count is tested against SHELF_SLOTS before it bounds the inner loop, so a bad count cannot
    // lead the reads past the shelf.
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        if (l->count[g] > SHELF_SLOTS)
            return false;
        for (int k = 0; k < l->count[g]; ++k) {
            int v = l->items[g][k];
            if (g == SHELF_SERIES ? !in_range(v, 1, SERIES_COUNT) : !in_range(v, 1, FILM_COUNT))
                return false;
        }
    }
    return true;
}

bool player_lists_valid(int p)
{
    // The counts are 16-bit values, one per player, hence the step of 2. Each is range-checked
    // before its list is walked, and only the entries it covers are tested, so leftovers behind
    // the count do not refuse a load.
    i16 contracts = seg_i16(CONTRACT_COUNTS + 2 * p);
    if (!in_range(contracts, 0, CONTRACT_LIST_SLOTS))
        return false;
    for (int j = 1; j <= contracts; ++j)
        if (!in_range(contract_list_entry(p, j)->contract, 1, CONTRACT_COUNT))
            return false;
    i16 holdings = seg_i16(SCRIPT_HOLDING_COUNTS + 2 * p);
    if (!in_range(holdings, 0, SCRIPT_HOLDING_SLOTS))
        return false;
    for (int i = 0; i < holdings; ++i)
        if (!in_range(script_holding(p, i)->script, 1, SCRIPT_COUNT))
            return false;
    i16 lists = seg_i16(SHOPPING_LIST_COUNTS + 2 * p);
    if (!in_range(lists, 0, SHOPPING_LIST_SLOTS))
        return false;
    for (int i = 0; i < lists; ++i)
        if (!in_range(shopping_list(p, i)->script, 1, SCRIPT_COUNT))
            return false;
    i16 news = seg_i16(NEWS_LIST_COUNTS + 2 * p);
    if (!in_range(news, 0, NEWS_LIST_SLOTS))
        return false;
    for (int j = 0; j < news; ++j)
        if (!story_valid(news_list_item(p, j)))
            return false;
    for (int k = 1; k <= 3; ++k)
        if (!story_valid(news_studio_slot(p, k)))
            return false;
    for (int k = 1; k <= STATION_ENTRIES; ++k) {
        const StationEntry &e = station_block(p)->entries[k - 1];
        if (!in_range(e.x, 0, MAP_COLUMNS - 1) || !in_range(e.y, 0, MAP_ROWS - 1) || !in_range(e.state, 0, 2))
            return false;
    }
    return grid_valid(schedule_grid(p)) && grid_valid(schedule_yesterday(p)) && library_valid(p) &&
           seg_u8(PROGRAMME_GENRE + p) <= 15;
}

bool markets_valid()
{
    // Zero is accepted in all three tables; programme_exists is asked only about other values.
    for (int i = 1; i <= MARKET_SLOTS; ++i) {
        int film = film_offer(i)->programme, auction = auction_entry(i)->programme;
        if ((film != 0 && !programme_exists(film)) || (auction != 0 && !programme_exists(auction)) ||
            !in_range(ad_offer(i)->contract, 0, CONTRACT_COUNT))
            return false;
    }
    for (int i = 1; i <= SCRIPT_OFFER_SLOTS; ++i)
        if (!in_range(script_offer(i)->script, 0, SCRIPT_COUNT))
            return false;
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        const StudioRecord *r = studio_record(s);
        if (!in_range(r->script, 0, SCRIPT_COUNT) || !in_range(r->size, 1, 3) ||
            (r->renter > PLAYER_COUNT && r->renter != 255) || (r->pending > PLAYER_COUNT && r->pending != 255) ||
            r->episode > 10)
            return false;
    }
    i16 bag = seg_i16(BAG_COUNT);
    if (!in_range(bag, 0, BAG_SLOTS))
        return false;
    for (int i = 0; i < bag; ++i)
        if (!programme_exists(seg_i16(BAG_ITEMS + 2 * i)))
            return false;
    return true;
}

bool world_valid()
{
    // These tests must come before the loops, because they bound the day log count that the first
    // loop runs to. The message count has to stay below MESSAGE_SLOTS, so a count equal to it is
    // refused.
    if (!in_range(seg_u8(MESSAGE_COUNT), 0, MESSAGE_SLOTS - 1) ||
        !in_range(seg_i16(NEWS_DAY_LOG_COUNT), 0, NEWS_LIST_SLOTS) ||
        !in_range(seg_i16(BUILDING_LIFT_QUEUE_COUNT), 0, 6) || !in_range(seg_i16(AWARD_KIND), 0, 4) ||
        seg_u8(BROADCAST_PHASE) > 3 || !in_range(seg_i16(GAME_DAY), 0, GAME_DAY_LAST))
        return false;
    for (int j = 0; j < seg_i16(NEWS_DAY_LOG_COUNT); ++j)
        if (!story_valid(news_day_log_item(j)))
            return false;
    for (int i = 0; i < 5; ++i)
        if (!in_range(seg_at<TrendEntry>(TREND_TABLE + 4 * i)->genre, 0, 15))
            return false;
    for (int i = 0; i < NEWS_TOPIC_COUNT; ++i)
        if (!in_range(news_topic(i)->event, 0, NEWS_EVENT_COUNT) ||
            !in_range(news_topic(i)->story, 0, NEWS_FOLLOW_UP_COUNT))
            return false;
    return true;
}

// A copy of everything a load writes, to put back when the loaded state is refused.
struct StateCopy {
    std::vector<u8> image, films, series, scripts, names;
};

void copy_out(void *base, size_t n, std::vector<u8> &to)
{
    // The same copy is reused from load to load, so old bytes are dropped first. An empty vector
    // then stands for a table that is absent, and copy_back leaves such a table alone.
    to.clear();
    if (base)
        to.assign((u8 *)base, (u8 *)base + n);
}
void copy_back(void *base, const std::vector<u8> &from)
{
    if (base && !from.empty())
        std::memcpy(base, from.data(), from.size());
}

void take_copy(StateCopy &c)
{
    copy_out(seg_image, SEG_IMAGE_SIZE, c.image);
    copy_out(film_record(0), (FILM_COUNT + 1) * sizeof(FilmRecord), c.films);
    copy_out(series_record(0), (SERIES_COUNT + 1) * sizeof(SeriesRecord), c.series);
    copy_out(script_record(0), (SCRIPT_COUNT + 1) * sizeof(ScriptRecord), c.scripts);
    // Names are reached through handles in the player records and copied separately. A player
    // without a name block has zeros here, and put_back skips it.
    c.names.assign(PLAYER_COUNT * PLAYER_NAME_BYTES, 0);
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (u8 *name = mem_at<u8>(player_record(p)->name))
            std::memcpy(&c.names[(p - 1) * PLAYER_NAME_BYTES], name, PLAYER_NAME_BYTES);
}

void put_back(const StateCopy &c)
{
    copy_back(seg_image, c.image);
    copy_back(film_record(0), c.films);
    copy_back(series_record(0), c.series);
    copy_back(script_record(0), c.scripts);
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (u8 *name = mem_at<u8>(player_record(p)->name))
            std::memcpy(name, &c.names[(p - 1) * PLAYER_NAME_BYTES], PLAYER_NAME_BYTES);
}

}  // namespace

i32 save_state_valid()
{
    if (!players_valid() || !rates_valid() || !programmes_valid() || !markets_valid() || !world_valid() ||
        !save_building_valid())
        return 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (!player_lists_valid(p))
            return 0;
    return 1;
}

i32 save_load_stream(const u8 *data, u32 length)
{
    // Tested before the copy is taken, so a wrong length leaves the state untouched. It also means
    // the walk below cannot refuse the stream, which is why its result is not looked at.
    if (!data || length != SAVE_STREAM_SIZE)
        return -1;
    static StateCopy before;
    take_copy(before);
    save_walk_read(data, length);
    if (save_state_valid()) {
        broadcast_forget_pending_slot();
        return 0;
    }
    put_back(before);
    return -1;
}

i32 save_stream_chunk(void *p, i32 length)
{
    i16 mode = seg_i16(SAVE_STREAM_MODE);
    if (mode != SAVE_MODE_LOAD && mode != SAVE_MODE_STORE)
        return 0;
    u32 pos = seg_u16(SAVE_STREAM_POS);
    if (length > 0) {
        // The limit is 40000 bytes when storing but the loaded size when loading. At position
        // 37600 a load may still take 5 bytes, ending at 37605; asking for 6 returns -1 with
        // nothing moved and the position unchanged.
        u32 size = mode == SAVE_MODE_STORE ? SAVE_BUFFER_BYTES : stream.loaded;
        if (!buffer() || pos + (u32)length > size)
            return -1;
        if (mode == SAVE_MODE_STORE)
            std::memcpy(buffer() + pos, p, (size_t)length);
        else
            std::memcpy(p, buffer() + pos, (size_t)length);
        seg_set_u16(SAVE_STREAM_POS, (u16)(pos + (u32)length));
        return length;
    }
    if (length == 0) {
        if (mode == SAVE_MODE_STORE) {
            seg_set_u32(SAVE_STREAM_BUFFER, mem_calloc_large((i32)SAVE_BUFFER_BYTES, 1));
            seg_set_u16(SAVE_STREAM_POS, 0);
        } else {
            mem_free_ptr(seg_ptr(SAVE_STREAM_BUFFER));
            // With the size at zero, a later load-mode copy fails the limit test above instead of
            // reading from the freed buffer.
            stream.loaded = 0;
        }
        return 0;
    }
    // The file number arrives negated: -210 selects file 210.
    i16 n = (i16)-length;
    if (mode == SAVE_MODE_LOAD)
        return read_stream_file(n);
    i32 wrote = write_stream_file(n);
    // The buffer is released whether or not the write worked, so a store needs no closing call,
    // while a load does.
    mem_free_ptr(seg_ptr(SAVE_STREAM_BUFFER));
    return wrote;
}

i32 save_serialize(i16 n)
{
    i16 mode = seg_i16(SAVE_STREAM_MODE);
    if (mode != SAVE_MODE_LOAD && mode != SAVE_MODE_STORE)
        return 0;
    clock_suspend();
    // Failure is the default: a load whose file cannot be read does not touch the state, yet still
    // passes through the freeing call and clock_resume.
    i32 result = -1;
    if (mode == SAVE_MODE_LOAD) {
        if (save_stream_chunk(nullptr, -n) == (i32)SAVE_STREAM_SIZE)
            result = save_load_stream(buffer(), stream.loaded);
        save_stream_chunk(nullptr, 0);
    } else {
        save_stream_chunk(nullptr, 0);
        save_walk_write(buffer());
        // The walk writes straight into the buffer and does not move the position, so it is set by
        // hand; with any other value write_stream_file would refuse the save.
        seg_set_u16(SAVE_STREAM_POS, (u16)SAVE_STREAM_SIZE);
        result = save_stream_chunk(nullptr, -n) == (i32)SAVE_STREAM_SIZE ? 0 : -1;
    }
    clock_resume();
    return result;
}

i32 save_load_game(i16 n)
{
    seg_set_i16(SAVE_STREAM_MODE, SAVE_MODE_LOAD);
    return save_serialize(n);
}

i32 save_store_game(i16 n)
{
    seg_set_i16(SAVE_STREAM_MODE, SAVE_MODE_STORE);
    return save_serialize(n);
}

i32 save_store_game_with_names(i16 n, const void *names)
{
    // Lent for this one call only: the pointer is cleared again before returning, so a later plain
    // save writes no names. With null names this is just a plain save.
    stream.names = names;
    i32 result = save_store_game(n);
    stream.names = nullptr;
    return result;
}

i32 save_write_slot_names(const void *names)
{
    clock_suspend();
    i32 wrote = res_write_save(RES_SAVE_DIRECTORY, names, (u16)SAVE_SLOT_NAMES_BYTES);
    clock_resume();
    return wrote == (i32)SAVE_SLOT_NAMES_BYTES ? 0 : -1;
}
