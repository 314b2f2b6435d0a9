// The players' archives: purchases onto the shelves or into the human's bag, the bag, and the
// checks before the human may take an item off a shelf.
#include "sim/archive.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/broadcast.h"
#include "sim/finance.h"
#include "sim/finance_daily.h"
#include "sim/records.h"
#include "ui/ui_popup.h"

namespace {

// Moves programmes between a purchase, the human's bag and the shelves, each of which is a count
// plus a packed list of numbers. Films use their plain number. A series is offset by
// PROGRAMME_SERIES_BASE in item arguments and in the bag, but shelf 11 stores its bare number. A
// purchase tries the shelf first, then the bag, and unpacking later retries the shelf for each bag
// entry. Removing an entry closes the gap, so place numbers behind it change.
constexpr i16 TEXT_SERIES_SHOWN = 51;
constexpr i16 TEXT_IN_PRODUCTION = 53;
constexpr i16 TEXT_NOT_FOR_SALE = 54;
constexpr i16 TEXT_FILM_SHOWN = 55;
constexpr i16 TEXT_LIVE = 57;
constexpr int GENRE_LOST_OFF_MARKET = 8;  // a lost film of this genre also leaves the market

i16 bag_count() { return seg_i16(BAG_COUNT); }
i16 bag_item(int i) { return seg_i16(BAG_ITEMS + 2u * (u32)i); }
void set_bag_item(int i, i16 v) { seg_set_i16(BAG_ITEMS + 2u * (u32)i, v); }

// The shelf a programme belongs on: 11 for a series, its genre for a film; 0 for none.
int shelf_of(i16 item)
{
    if (programme_is_series(item))
        return item - PROGRAMME_SERIES_BASE <= SERIES_COUNT ? SHELF_SERIES : 0;
    if (item < 1 || item > FILM_COUNT)
        return 0;
    int g = film_record(item)->genre;
    return g >= 1 && g <= 10 ? g : 0;
}

// The value a shelf stores: the series number itself on shelf 11.
i16 shelf_value(i16 item) { return programme_is_series(item) ? (i16)(item - PROGRAMME_SERIES_BASE) : item; }

// Adds the item to player p's shelf when it has room; 1 when it did.
int put_on_shelf(int p, i16 item)
{
    int g = shelf_of(item);
    LibraryShelves *lib = library_shelves(p);
    // The g test comes first, so no count is read for an item without a shelf.
    if (g == 0 || lib->count[g] >= SHELF_SLOTS)
        return 0;
    lib->items[g][lib->count[g]++] = shelf_value(item);
    return 1;
}

// A screenplay booked in any studio, or held by the human, that would produce the programme.
bool in_production(i16 target, bool series)
{
    // Film 5 and series 5 have the same target number, so the script's series flag must match as
    // well.
    auto makes = [&](i16 s) {
        if (s < 1 || s > SCRIPT_COUNT)
            return false;
        const ScriptRecord *r = script_record(s);
        return ((r->flags & SCRIPT_SERIES) != 0) == series && r->target == target;
    };
    for (int st = 1; st <= STUDIO_COUNT; ++st)
        if (makes(studio_record(st)->script))
            return true;
    i16 h = human_player();
    i16 n = seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)h);
    for (int i = 0; i < n && i < SCRIPT_HOLDING_SLOTS; ++i)
        if (makes(script_holding(h, i)->script))
            return true;
    return false;
}

i16 refuse(i16 text)
{
    ui_warning(text);
    return 0;
}

}  // namespace

void archive_buy(i16 item, i16 p, i32 price)
{
    if (p < 1 || p > PLAYER_COUNT || shelf_of(item) == 0)
        return;
    PlayerRecord *r = player_record(p);
    // The subtraction runs unsigned, so an extreme price wraps instead of overflowing a signed
    // value. Funds are not checked here.
    r->money = (i32)((u32)r->money - (u32)price);
    bool series = programme_is_series(item);
    if (p == human_player())
        finance_add_statistic(series ? STAT_SERIES_BOUGHT : STAT_FILMS_BOUGHT, price);
    // The owner is set before a place is found; the lost case at the end resets it to 0.
    u8 *owner = series ? &series_record(item - PROGRAMME_SERIES_BASE)->owner : &film_record(item)->owner;
    *owner = (u8)p;
    if (put_on_shelf(p, item))
        return;
    // Only the human has a bag, so a rival's purchase is lost as soon as its shelf is full.
    if (p == human_player() && bag_count() >= 0 && bag_count() < BAG_SLOTS) {
        set_bag_item(bag_count(), item);
        seg_set_i16(BAG_COUNT, (i16)(bag_count() + 1));
        return;
    }
    // Neither shelf room nor bag room: paid for and lost.
    *owner = 0;
    // auction_daily sets FILM_ON_MARKET before it calls here, so this later clearing is what
    // remains.
    if (!series && film_record(item)->genre == GENRE_LOST_OFF_MARKET)
        film_record(item)->market_flags &= (u8)~FILM_ON_MARKET;
}

void archive_unpack_bag()
{
    i16 h = human_player();
    int i = 0;
    // i advances only past items that stay, because a removal pulls the next item into place i.
    // With A, B, C and no room for B: A goes, B stays at 0, i becomes 1, and C is tried there.
    while (i < bag_count() && i < BAG_SLOTS) {
        i16 item = bag_item(i);
        if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
            series_record(item - PROGRAMME_SERIES_BASE)->owner = (u8)h;
        } else if (item >= 1 && item <= FILM_COUNT) {
            film_record(item)->owner = (u8)h;
            if (item == FILM_LIVE_SHOW_A) {
                game_var_set(GAME_VAR_LIVE_SHOW_29, 3);
                day_renew_live_show_a();
            } else if (item == FILM_LIVE_SHOW_B) {
                game_var_set(GAME_VAR_LIVE_SHOW_187, 5);
                day_renew_live_show_b();
            }
        }
        if (put_on_shelf(h, item))
            archive_bag_remove((i16)i);
        else
            ++i;
    }
}

void archive_shelf_remove(i16 p, i16 g, i16 k)
{
    if (p < 1 || p > PLAYER_COUNT || g < 1 || g > SHELF_SERIES)
        return;
    LibraryShelves *lib = library_shelves(p);
    int n = lib->count[g];
    // A count above SHELF_SLOTS is refused too, since the shift would run past the shelf's places.
    if (k < 0 || k >= n || n > SHELF_SLOTS)
        return;
    // With n = 4 and k = 1, places 2 and 3 move to 1 and 2, place 3 becomes 0 and the count 3.
    for (int i = k; i + 1 < n; ++i)
        lib->items[g][i] = lib->items[g][i + 1];
    lib->items[g][n - 1] = 0;
    lib->count[g] = (u8)(n - 1);
}

void archive_bag_remove(i16 k)
{
    i16 n = bag_count();
    if (k < 0 || k >= n || n > BAG_SLOTS)
        return;
    for (int i = k; i + 1 < n; ++i)
        set_bag_item(i, bag_item(i + 1));
    set_bag_item(n - 1, 0);
    seg_set_i16(BAG_COUNT, (i16)(n - 1));
}

i16 archive_may_remove(i16 k, i16 g)
{
    if (g < 1 || g > SHELF_SERIES || k < 0 || k >= SHELF_SLOTS)
        return 0;
    // k is not compared with the count: a place emptied by archive_shelf_remove holds 0 and is
    // turned down below without a warning.
    i16 v = library_shelves(human_player())->items[g][k];
    if (g == SHELF_SERIES) {
        if (v < 1 || v > SERIES_COUNT)
            return 0;
        if (series_record(v)->status_flags & FILM_SCHEDULED)
            return refuse(TEXT_SERIES_SHOWN);
        return in_production(v, true) ? refuse(TEXT_IN_PRODUCTION) : (i16)1;
    }
    if (v < 1 || v > FILM_COUNT)
        return 0;
    const FilmRecord *f = film_record(v);
    if (f->price == 0 || v == FILM_CULTURAL)
        return refuse(TEXT_NOT_FOR_SALE);
    if (f->status_flags & FILM_SCHEDULED)
        return refuse(TEXT_FILM_SHOWN);
    if (f->genre == GENRE_LIVE)
        return refuse(TEXT_LIVE);
    return in_production(v, false) ? refuse(TEXT_IN_PRODUCTION) : (i16)1;
}

// The item is compared with the stored value, so for shelf 11 pass the bare series number, not the
// offset one.
i16 archive_contains(i16 p, i16 g, i16 item)
{
    if (p < 1 || p > PLAYER_COUNT || g < 1 || g > SHELF_SERIES)
        return 0;
    const LibraryShelves *lib = library_shelves(p);
    for (int k = 0; k < lib->count[g] && k < SHELF_SLOTS; ++k)
        if (lib->items[g][k] == item)
            return -1;
    return 0;
}
