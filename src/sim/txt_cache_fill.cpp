// The cache fills by kind: which films, series and screenplays a room's texts are read for.
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/txt_cache.h"

namespace {

// Decides which records a room or screen needs texts for and loads them into the film, series and
// screenplay slots. Each public fill goes through with_table, which opens the language's table,
// runs one selector and closes the table. The selector picks its sources by kind, such as bag,
// shelves, offers, holdings or schedules, and passes ids to a Fill, which stores them in
// successive slots. Film and series lists start at slot 3, behind the single items, and
// screenplays at slot 0. Existing texts are overwritten without being freed, so they have to be
// released beforehand.
constexpr i16 AGENCY_FIRST_SCRIPT = 34;  // slot 0 of the screenplay agency's cache

// A screenplay number that names a record, and what its production makes.
const ScriptRecord *script_of(int n)
{
    return n >= 1 && n <= SCRIPT_COUNT ? script_record(n) : nullptr;
}
bool makes_series(int n) { return script_of(n) && (script_of(n)->flags & SCRIPT_SERIES) != 0; }
bool makes_film(int n) { return script_of(n) && (script_of(n)->flags & SCRIPT_SERIES) == 0; }
// The record is used without a null check, so makes_film or makes_series must have accepted n
// first.
i16 target_of(int n) { return script_of(n)->target; }

// A running fill: slot index i, the last slot that can be stored, and how a slot is stored.
struct Fill {
    // Keeps counting when the slots are full, so a value above last means that nothing more can be
    // stored.
    int i;
    int last;
    void (*store)(int slot, i16 id);
    // Adds an id: the slot is taken even when it lies past the last one (nothing is stored then).
    void add(i16 id)
    {
        int slot = i++;
        if (slot <= last)
            store(slot, id);
    }
};

void store_film(int slot, i16 id)
{
    // The id is set at once, so film_cached already finds this film when the next schedule cell is
    // looked at.
    txt_film_slot(slot)->id = id;
    // The last argument is the number of text fields from the title on: 2 for a film, 22 for a
    // series with its ten episodes, and 16 for a screenplay with its fifteen roles.
    txt_read_entry_strings(id, &txt_film_slot(slot)->title, 2);
}
void store_series(int slot, i16 id)
{
    txt_series_slot(slot)->id = id;
    txt_read_entry_strings(id, &txt_series_slot(slot)->title, 22);
}
void store_script(int slot, i16 id)
{
    txt_script_slot(slot)->id = id;
    txt_read_entry_strings(id, &txt_script_slot(slot)->description, 16);
}

bool film_cached(i16 id)
{
    // The single-item slots 0 to 2 are searched too, so a film held there is not loaded a second
    // time by a guarded add.
    for (int s = 0; s < TXT_FILM_SLOTS; ++s)
        if (txt_film_slot(s)->id == id)
            return true;
    return false;
}
bool series_cached(i16 id)
{
    for (int s = 0; s < TXT_SERIES_SLOTS; ++s)
        if (txt_series_slot(s)->id == id)
            return true;
    return false;
}

// Guarded adds skip 0, numbers that are no film and films already cached.
void add_film_guarded(Fill &f, i16 id)
{
    if (id != 0 && id < PROGRAMME_SERIES_BASE && !film_cached(id))
        f.add(id);
}
// A schedule cell of a series adds the series once; `stop` ends adding past the last slot.
void add_series_cell(Fill &f, i16 cell, bool stop)
{
    // Series cells hold the base plus the series number, while slots hold the number alone, so the
    // base is taken off both for the search and for the add.
    if (!programme_is_series(cell) || series_cached((i16)(cell - PROGRAMME_SERIES_BASE)))
        return;
    // Without stop a surplus series still advances the index, though Fill::add stores nothing for
    // it.
    if (stop && f.i > f.last)
        return;
    f.add((i16)(cell - PROGRAMME_SERIES_BASE));
}

// The first slot from 4 whose id is 0, where the hourly refresh appends when slot 3 is in use.
template <class Slot> int first_free_from_4(Slot *(*slot)(int), int slots)
{
    // When no slot is free this returns the slot count, which lies past the last slot, so later
    // adds store nothing.
    int i = TXT_SINGLE_SLOTS + 1;
    while (i < slots && slot(i)->id != 0)
        ++i;
    return i;
}

i16 bag_item(int i) { return seg_i16(BAG_ITEMS + 2 * i); }
i16 bag_count() { return seg_i16(BAG_COUNT); }
i16 holding_count(int p) { return seg_i16(SCRIPT_HOLDING_COUNTS + 2 * p); }
i16 list_count(int p) { return seg_i16(SHOPPING_LIST_COUNTS + 2 * p); }
// The count byte is read as signed; a value above 127 becomes negative and the shelf loops do not
// run.
i8 shelf_count(int p, int g) { return (i8)library_shelves(p)->count[g]; }

void film_shelves(Fill &f, int p)
{
    // Shelf films are added without a duplicate check, so a film listed twice takes two slots.
    for (int g = 1; g <= 10; ++g)
        for (int j = 0; j < shelf_count(p, g); ++j)
            f.add(library_shelves(p)->items[g][j]);
}
void series_shelf(Fill &f, int p)
{
    for (int j = 0; j < shelf_count(p, SHELF_SERIES); ++j)
        f.add(library_shelves(p)->items[SHELF_SERIES][j]);
}

void bag_films(Fill &f)
{
    for (int i = 0; i < bag_count(); ++i)
        if (bag_item(i) > 0 && bag_item(i) <= 999)
            f.add(bag_item(i));
}
void bag_series(Fill &f)
{
    // The base itself is left out, since it would give series number 0.
    for (int i = 0; i < bag_count(); ++i)
        if (bag_item(i) > PROGRAMME_SERIES_BASE)
            f.add((i16)(bag_item(i) - PROGRAMME_SERIES_BASE));
}

// The targets of screenplays that make the wanted kind, from a list of screenplay numbers.
void add_targets(Fill &f, i16 script, bool series)
{
    // The same target field is a film or a series number depending on the screenplay's flag, so
    // the kind is tested before the target is used.
    if (series ? makes_series(script) : makes_film(script))
        f.add(target_of(script));
}
void holding_targets(Fill &f, bool series)
{
    for (int j = 0; j < holding_count(human_player()); ++j)
        add_targets(f, script_holding(human_player(), j)->script, series);
}

void fill_films(i16 kind, i16 row)
{
    Fill f{TXT_SINGLE_SLOTS, TXT_FILM_SLOTS - 1, store_film};
    switch (kind) {
    case TXT_CACHE_SINGLE:
        // For this kind row is the film number itself, not a player or a studio, and only slot 0
        // is written.
        store_film(0, row);
        break;
    case TXT_CACHE_ARCHIVE:
        // The bag goes first, so its films keep their slots if the shelves fill the rest.
        if (row == human_player())
            bag_films(f);
        film_shelves(f, row);
        break;
    case TXT_CACHE_STUDIO: {
        if (studio_record(row)->renter == human_player())
            holding_targets(f, false);
        i16 own = studio_record(row)->script;
        // This store bypasses Fill::add, so the slot limit has to be tested here.
        if (own != 0 && makes_film(own) && f.i <= f.last)
            store_film(f.i, target_of(own));
        break;
    }
    case TXT_CACHE_FILM_AGENCY:
        bag_films(f);
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (programme_is_film(film_offer(j)->programme))
                f.add(film_offer(j)->programme);
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (programme_is_film(auction_entry(j)->programme))
                f.add(auction_entry(j)->programme);
        break;
    case TXT_CACHE_SCRIPT_AGENCY:
        holding_targets(f, false);
        for (int j = 1; j <= SCRIPT_OFFER_SLOTS; ++j)
            if (script_offer(j)->script != 0)
                add_targets(f, script_offer(j)->script, false);
        break;
    case TXT_CACHE_SHOPPING_LIST:
        for (int j = 0; j < list_count(human_player()); ++j)
            add_targets(f, shopping_list(human_player(), j)->script, false);
        break;
    case TXT_CACHE_PLANNER:
        film_shelves(f, row);
        // Today's schedule is read only up to the current hour. The guarded add passes over films
        // already loaded from the shelves.
        for (int s = 1; s <= hour_slot_of(seg_i16(GAME_HOUR)); ++s)
            add_film_guarded(f, schedule_grid(row)->programme[s]);
        break;
    case TXT_CACHE_STATISTICS:
    case TXT_CACHE_HOURLY:
        // The hourly fill keeps what is cached when slot 3 is in use and appends at the first free
        // slot from 4. The statistics fill always starts again at slot 3.
        if (kind == TXT_CACHE_HOURLY && txt_film_slot(TXT_SINGLE_SLOTS)->id != 0)
            f.i = first_free_from_4(txt_film_slot, TXT_FILM_SLOTS);
        // Day 1 has no yesterday to read. On later days yesterday's programmes come first, and a
        // film shown by several players is still loaded only once.
        if (seg_i16(GAME_DAY) > 1)
            for (int p = 1; p <= PLAYER_COUNT; ++p)
                for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
                    add_film_guarded(f, schedule_yesterday(p)->programme[s]);
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
                add_film_guarded(f, schedule_grid(p)->programme[s]);
        break;
    default:
        break;
    }
}

void fill_series(i16 kind, i16 row)
{
    // Only twelve slots, 3 to 14, are open to lists here, so surplus series are dropped much
    // sooner than films.
    Fill f{TXT_SINGLE_SLOTS, TXT_SERIES_SLOTS - 1, store_series};
    switch (kind) {
    case TXT_CACHE_SINGLE:
        store_series(0, row);
        break;
    case TXT_CACHE_ARCHIVE:
        if (row == human_player())
            bag_series(f);
        series_shelf(f, row);
        break;
    case TXT_CACHE_STUDIO: {
        if (studio_record(row)->renter == human_player())
            holding_targets(f, true);
        i16 own = studio_record(row)->script;
        // As with films, the direct store needs its own limit test, and makes_series guards the
        // use of the target.
        if (own != 0 && makes_series(own) && f.i <= f.last)
            store_series(f.i, target_of(own));
        break;
    }
    case TXT_CACHE_FILM_AGENCY:
        bag_series(f);
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (programme_is_series(film_offer(j)->programme))
                f.add((i16)(film_offer(j)->programme - PROGRAMME_SERIES_BASE));
        for (int j = 1; j <= MARKET_SLOTS; ++j)
            if (programme_is_series(auction_entry(j)->programme))
                f.add((i16)(auction_entry(j)->programme - PROGRAMME_SERIES_BASE));
        break;
    case TXT_CACHE_SCRIPT_AGENCY:
        holding_targets(f, true);
        for (int j = 1; j <= SCRIPT_OFFER_SLOTS; ++j)
            if (script_offer(j)->script != 0)
                add_targets(f, script_offer(j)->script, true);
        break;
    case TXT_CACHE_SHOPPING_LIST:
        for (int j = 0; j < list_count(human_player()); ++j)
            add_targets(f, shopping_list(human_player(), j)->script, true);
        break;
    case TXT_CACHE_PLANNER:
        series_shelf(f, row);
        // The planner passes false for stop: surplus series are still dropped, but by Fill::add.
        for (int s = 1; s <= hour_slot_of(seg_i16(GAME_HOUR)); ++s)
            add_series_cell(f, schedule_grid(row)->programme[s], false);
        break;
    case TXT_CACHE_STATISTICS:
    case TXT_CACHE_HOURLY:
        if (kind == TXT_CACHE_HOURLY && txt_series_slot(TXT_SINGLE_SLOTS)->id != 0)
            f.i = first_free_from_4(txt_series_slot, TXT_SERIES_SLOTS);
        // Both days share one fill, and stop ends the adding for all players once the last slot is
        // taken.
        if (seg_i16(GAME_DAY) > 1)
            for (int p = 1; p <= PLAYER_COUNT; ++p)
                for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
                    add_series_cell(f, schedule_yesterday(p)->programme[s], true);
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            for (int s = 1; s <= SLOT_LAST_BROADCAST; ++s)
                add_series_cell(f, schedule_grid(p)->programme[s], true);
        break;
    default:
        break;
    }
}

void fill_scripts(i16 kind, i16 row)
{
    Fill f{0, TXT_SCRIPT_SLOTS - 1, store_script};
    i16 own = studio_record(row)->script;
    switch (kind) {
    case TXT_CACHE_SCRIPT_AGENCY:
        // The fixed screenplay takes slot 0, which leaves nine slots for the human's holdings and
        // then the offers; any beyond that are not stored.
        f.add(AGENCY_FIRST_SCRIPT);
        for (int j = 0; j < holding_count(human_player()); ++j)
            f.add(script_holding(human_player(), j)->script);
        for (int j = 1; j <= SCRIPT_OFFER_SLOTS; ++j)
            if (script_offer(j)->script != 0)
                f.add(script_offer(j)->script);
        break;
    case TXT_CACHE_STUDIO:
        // In the human's own studio all holdings are loaded before the booked screenplay, which is
        // left out if they fill the slots. In another player's studio only the booked one is
        // loaded.
        if (game_var(GAME_VAR_ROOM_OWNER) == human_player()) {
            for (int j = 0; j < holding_count(human_player()) && f.i < TXT_SCRIPT_SLOTS; ++j)
                f.add(script_holding(human_player(), j)->script);
            if (f.i < TXT_SCRIPT_SLOTS && own != 0)
                f.add(own);
        } else if (own != 0) {
            f.add(own);
        }
        break;
    case TXT_CACHE_SHOPPING_LIST:
        // There is one add per list, so a series with lists for three episodes takes three slots
        // with the same id, and a look-up uses the first.
        for (int j = 0; j < list_count(human_player()) && f.i < TXT_SCRIPT_SLOTS; ++j)
            f.add(shopping_list(human_player(), j)->script);
        break;
    default:
        break;
    }
}

// Every fill reads its table with the clock suspended.
void with_table(i16 lang_kind, i16 count, void (*fill)(i16, i16), i16 kind, i16 row)
{
    clock_suspend();
    txt_strtab_open(txt_language_resource(lang_kind), count);
    // The selector must run between open and close, because entry reads depend on the open table;
    // after the close they would find no entry and store empty texts.
    fill(kind, row);
    txt_strtab_close();
    clock_resume();
}

}  // namespace

// The record count passed here is also the highest entry that can be read. An id above it still
// takes a slot, but all its texts stay empty.
void txt_cache_fill_films(i16 kind, i16 row) { with_table(RES_LANG_FILMS, FILM_COUNT, fill_films, kind, row); }
void txt_cache_fill_series(i16 kind, i16 row) { with_table(RES_LANG_SERIES, SERIES_COUNT, fill_series, kind, row); }
void txt_cache_fill_scripts(i16 kind, i16 row)
{
    with_table(RES_LANG_SCRIPTS, SCRIPT_COUNT, fill_scripts, kind, row);
}
