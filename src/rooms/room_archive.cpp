// The archive's click handler: the genre menu that picks the shelf shown, taking a film or
// series off its shelf or out of the bag, dropping it on its own shelf or into the bag, and the
// series-information tool of the series shelf.
#include "rooms/room_studio.h"

#include "game/room_manager.h"
#include "rooms/dlg_office.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/archive.h"
#include "sim/records.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

namespace {

constexpr i16 TEXT_CATEGORY_FULL = 100;
constexpr i16 TEXT_SERIES_FULL = 101;
constexpr i16 TEXT_GENRE_NAME_FIRST = 27;  // text 26 + genre
constexpr i16 CARRY_BLANK = 11;
constexpr i16 ICON_PROGRAMME = 1;          // entry of room sheet 1
constexpr i16 BAG_KIND = 1;
constexpr i16 SHELF_X = 160;
constexpr i16 BAG_X = 24;
constexpr i16 CELL = 9;

i16 owner() { return room_owner(); }
i16 carried() { return seg_i16(ROOM_CARRIED_PROGRAMME); }
i16 bag_count() { return seg_i16(BAG_COUNT); }
i16 shown_shelf() { return game_var(GAME_VAR_SHELF); }

// The shelf a programme belongs on: 11 for a series, the film's genre; 0 for neither.
i16 own_shelf(i16 item)
{
    if (programme_is_series(item))
        return item - PROGRAMME_SERIES_BASE <= SERIES_COUNT ? (i16)SHELF_SERIES : (i16)0;
    if (item < 1 || item > FILM_COUNT)
        return 0;
    u8 g = film_record(item)->genre;
    return g >= 1 && g <= 10 ? (i16)g : (i16)0;
}

void pick_up(i16 x, i16 y)
{
    ui_carry_pick_up(16, 29, x, y, nullptr, CARRY_BLANK);
    gfx_draw_on_carry(gfx_sheet_entry(room_sheet(1), ICON_PROGRAMME));
}

void show_shelf(i16 g)
{
    game_var_set(GAME_VAR_SHELF, g);
    archive_draw_genre_screen(owner());
}

void take_from_shelf(i16 x)
{
    i16 g = shown_shelf();
    i16 j = (i16)((x - SHELF_X) / CELL);
    if (g < 1 || g > SHELF_SERIES || j < 0 || j >= SHELF_SLOTS)
        return;
    const LibraryShelves *lib = library_shelves(owner());
    i16 item = lib->items[g][j];
    if (item <= 0 || j >= lib->count[g] || archive_may_remove(j, g) != 1)
        return;
    game_var_set(GAME_VAR_SHELF_SLOT, j);
    seg_set_i16(ROOM_CARRIED_PROGRAMME, g == SHELF_SERIES ? (i16)(item + PROGRAMME_SERIES_BASE) : item);
    // Only the place is taken: the item stays the owner's while carried, so no market offers it.
    archive_shelf_remove(owner(), g, j);
    archive_draw_genre_screen(owner());
    gfx_present();
    pick_up((i16)(SHELF_X + CELL * j), 48);
    room_set_substate(ARCHIVE_CARRY_SHELF);
}

void take_from_bag(i16 x)
{
    i16 k = (i16)((x - BAG_X) / CELL);  // truncating: x 16..23 give 0
    if (k < 0 || k >= bag_count() || k >= BAG_SLOTS)
        return;
    i16 item = seg_i16(BAG_ITEMS + 2u * (u32)k);
    i16 g = own_shelf(item);
    if (g == 0)
        return;
    game_var_set(GAME_VAR_STATION_PLAYER, k);
    seg_set_i16(ROOM_CARRIED_PROGRAMME, item);
    archive_bag_remove(k);
    show_shelf(g);
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
    pick_up((i16)(BAG_X + CELL * k), 44);
    room_set_substate(ARCHIVE_CARRY_BAG);
}

// A click with the series-information tool: the series at the place under the hand.
void series_tool_click()
{
    if (game_var(GAME_VAR_POINTER_SHAPE) != POINTER_HAND || shown_shelf() != SHELF_SERIES)
        return;
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    if (x < SHELF_X || x > 320 || y < 48 || y > 77)
        return;
    i16 j = (i16)((x - SHELF_X) / CELL);
    // Places beyond the shelf's four (x up to 320 gives 17) name nothing.
    const LibraryShelves *lib = library_shelves(owner());
    if (j >= lib->count[SHELF_SERIES] || j >= SHELF_SLOTS || lib->items[SHELF_SERIES][j] <= 0)
        return;
    game_var_set(GAME_VAR_SERIES_INFO, lib->items[SHELF_SERIES][j]);
    ui_pointer_hide();
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    ui_pointer_show();
    archive_draw_series_info(0);
}

void drop_on_shelf()
{
    i16 g = own_shelf(carried());
    if (g == 0)
        return;
    game_var_set(GAME_VAR_SHELF, g);
    game_var_set(GAME_VAR_SHELF_SLOT, library_shelves(owner())->count[g]);
    if (library_shelves(owner())->count[g] > SHELF_SLOTS - 1) {
        if (g == SHELF_SERIES) {
            ui_warning(TEXT_SERIES_FULL);
        } else {
            char *t = txt_format(txt_text(TEXT_CATEGORY_FULL), txt_text((i16)(TEXT_GENRE_NAME_FIRST + g - 1)));
            ui_warning_string(t);
            mem_free(mem_handle(t));
        }
        return;
    }
    room_archive_drop_to_shelf();
}

void carrying_click(i16 code)
{
    if (code == ARCHIVE_CLICK_BAG) {
        if (bag_count() > BAG_SLOTS - 1)
            ui_warning(TEXT_BAG_FULL);
        else
            room_archive_drop_to_bag();
    } else if (code == ARCHIVE_CLICK_SHELF) {
        drop_on_shelf();
    }
}

// The carried item leaves the pointer; the room shows the base view again.
void end_carrying()
{
    ui_carry_drop();
    room_set_substate(ARCHIVE_IDLE);
}

bool bag_put(i16 item)
{
    i16 n = bag_count();
    if (n < 0 || n >= BAG_SLOTS)
        return false;
    seg_set_i16(BAG_ITEMS + 2u * (u32)n, item);
    seg_set_i16(BAG_COUNT, (i16)(n + 1));
    return true;
}

bool shelf_put(i16 item)
{
    i16 g = own_shelf(item);
    LibraryShelves *lib = library_shelves(owner());
    if (g == 0 || lib->count[g] >= SHELF_SLOTS)
        return false;
    lib->items[g][lib->count[g]] = programme_is_series(item) ? (i16)(item - PROGRAMME_SERIES_BASE) : item;
    lib->count[g] = (u8)(lib->count[g] + 1);
    return true;
}

// Neither its shelf nor the bag has room (a production filled both while it was carried): the
// item is lost to its owner, as a purchase that finds no room is.
void lose(i16 item)
{
    if (programme_is_series(item) && item - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        series_record(item - PROGRAMME_SERIES_BASE)->owner = 0;
    else if (item >= 1 && item <= FILM_COUNT)
        film_record(item)->owner = 0;
}

}  // namespace

void room_archive_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    switch (room_substate()) {
    case ARCHIVE_IDLE:
        if (code == ARCHIVE_CLICK_SERIES_TOOL && shown_shelf() == SHELF_SERIES) {
            ui_pointer_hide();
            game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
            ui_pointer_show();
            room_set_substate(ARCHIVE_SERIES_TOOL);
        } else if (code == ARCHIVE_CLICK_SHELF && shown_shelf() != 0) {
            take_from_shelf(input_hotspot_x());
        } else if (code == ARCHIVE_CLICK_GENRE_MENU && game_var(GAME_VAR_GENRE_MENU_OPEN) == 0) {
            dlg_genre_menu(18, 1, 0);
            room_set_substate(ARCHIVE_GENRE_MENU);
            gfx_present();
        } else if (code == ARCHIVE_CLICK_BAG) {
            take_from_bag(input_hotspot_x());
        }
        break;
    case ARCHIVE_GENRE_MENU: {
        if (code != ARCHIVE_CLICK_GENRE_LIST)
            break;
        i16 g = (i16)((input_hotspot_y() - 12) / 8 + 1);
        if (g < 1 || g > SHELF_SERIES)
            break;  // the list's last pixel rows name no genre
        dlg_genre_menu(0, 0, 1);
        room_set_substate(ARCHIVE_IDLE);
        show_shelf(g);
        gfx_present();
        game_var_set(GAME_VAR_GENRE_MENU_OPEN, 0);
        break;
    }
    case ARCHIVE_SERIES_TOOL: series_tool_click(); break;
    case ARCHIVE_CARRY_SHELF:
    case ARCHIVE_CARRY_BAG: carrying_click(code); break;
    default: break;
    }
}

void room_archive_drop_to_bag()
{
    i16 item = carried();
    if (!bag_put(item) && !shelf_put(item))
        lose(item);
    end_carrying();
    ui_bag_panel(2, BAG_KIND);
    archive_draw_genre_screen(owner());
    gfx_present();
}

void room_archive_drop_to_shelf()
{
    i16 item = carried();
    i16 g = own_shelf(item);
    if (g != 0)
        game_var_set(GAME_VAR_SHELF, g);
    if (!shelf_put(item) && !bag_put(item))
        lose(item);
    end_carrying();
    archive_draw_genre_screen(owner());
    ui_bag_panel(2, BAG_KIND);
    gfx_present();
}

void room_archive_refresh_hook()
{
    if (room_current() != ROOM_ARCHIVE)
        return;
    ui_pointer_shape(POINTER_BUSY);
    txt_cache_free_films(0);
    txt_cache_free_series(0);
    txt_cache_fill_films(TXT_CACHE_ARCHIVE, owner());
    txt_cache_fill_series(TXT_CACHE_ARCHIVE, owner());
    ui_pointer_shape(0);
}
