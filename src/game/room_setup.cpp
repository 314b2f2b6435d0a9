// Room set-up: what each room loads while the clock is suspended, and the contents and starting
// state it draws afterwards.
#include "game/room_setup.h"

#include "game/building_board.h"
#include "game/game_main.h"
#include "game/game_pending.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/dlg_save.h"
#include "rooms/dlg_speech.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_boss.h"
#include "rooms/room_office.h"
#include "rooms/room_planner.h"
#include "rooms/room_save_load.h"
#include "rooms/room_shop.h"
#include "rooms/room_studio.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_sheet.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "runtime/util.h"
#include "sim/day.h"
#include "sim/market.h"
#include "sim/news.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/schedule.h"
#include "sim/station.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"
#include "ui/ui_widgets.h"

#include <cstddef>

namespace {

constexpr u32 PLANNER_BOX_BYTES = 14984;       // reused by the planner's text boxes
constexpr i16 TEXT_SWEETHEART_KEY = 350;

// Each picture lasts two hour slots: slot 5 gives 190. The values stay within 188..191, the range
// room_draw_film_agency_picture accepts and turns into a position index by subtracting 188.
constexpr i16 FILM_AGENCY_PICTURES[8] = {188, 188, 189, 189, 190, 190, 191, 191};
// Indexed by the clamped pile count. The steps fall at the same counts as PILE_INDEX in
// room_draw_estate_piles, so the sheet loaded here fits the position chosen there; change both
// tables together.
constexpr i16 ESTATE_PILE_SHEETS[ESTATE_PILES_MAX + 1] = {194, 194, 194, 195, 195, 196,
                                                         196, 196, 198, 198, 198};
// Backgrounds of the tenant rooms 16..24.
constexpr i16 TENANT_BACKGROUNDS[9] = {120, 119, 126, 127, 123, 122, 117, 118, 121};

bool owner_is_human() { return room_owner() == human_player(); }
// Slots are consecutive 4-byte fields. Most take sheets or bitmaps, but slot 4 of the shopping
// list and slot 9 of the planner hold plain memory blocks.
u32 slot_field(int k) { return ROOM_SHEETS + 4u * (u32)k; }
u32 slot(int k) { return seg_u32(slot_field(k)); }
// Overwrites the slot without freeing what it held, so a slot used twice within one set-up needs
// free_slot in between.
void load(int k, i32 res) { seg_set_u32(slot_field(k), gfx_load_sheet(res)); }
void new_bitmap(int k, i16 w, i16 h) { seg_set_u32(slot_field(k), gfx_new_bitmap(w, h)); }
void free_slot(int k) { mem_free_ptr(seg_ptr(slot_field(k))); }

// S5 keeps the clean background under the scenery, S6 is the scenery's work bitmap.
void pair_with_grab(i16 w, i16 h, i16 x, i16 y)
{
    // Both bitmaps get the same size, but only S5 is filled. It takes whatever the view shows at
    // the call, so callers that want the bare background must call this before drawing their
    // scenery.
    new_bitmap(5, w, h);
    new_bitmap(6, w, h);
    gfx_grab_view(slot(5), x, y);
}

// Entry 1 of sheet n drawn opaquely at (x, y) of the room view, the sheet freed again.
void draw_picture(i32 n, i16 x, i16 y)
{
    u32 sheet = gfx_load_sheet(n);
    // The handle is parked in the segment field because mem_free_ptr below is given the field's
    // address, not the handle.
    seg_set_u32(ROOM_BACKGROUND_SHEET, sheet);
    u32 entry = gfx_sheet_entry(sheet, 1);
    if (const SpriteEntry *e = mem_at<SpriteEntry>(entry))
        gfx_copy_area(entry, room_view(), x, y, 0, 0, (i16)(e->width8 * 8), e->rows);
    // Reached even when entry 1 is missing and nothing was copied, so the sheet is released on
    // both paths.
    mem_free_ptr(seg_ptr(ROOM_BACKGROUND_SHEET));
}

i16 studio_background()
{
    const FigureRecord *f = building_figure(building_human_figure());
    // The rent index column of the door entered.
    i16 s = floor_column_byte(f->floor, offsetof(FloorRecord, rent_index), f->target_door);
    // Kept for load_studio, which reads it back for the text caches, so the background has to be
    // chosen before they are filled.
    game_var_set(GAME_VAR_STUDIO_SHOWN, s);
    return (i16)(112 + studio_record(s)->size);
}

void load_film_agency()
{
    room_draw_background(106);
    // The variable must be set first: the load and the drawing below both read it. The picture's
    // sheet sits in slot 4 just long enough to be drawn, then gives the slot up to sheet 187.
    game_var_set(GAME_VAR_FILM_AGENCY_PICTURE, room_film_agency_picture(clock_hour_slot()));
    load(4, game_var(GAME_VAR_FILM_AGENCY_PICTURE));
    room_draw_film_agency_picture();
    free_slot(4);
    load(4, 187);
    load(0, 150);
    load(3, 155);
    load(1, 157);
    load(2, 154);
    txt_cache_fill_films(TXT_CACHE_FILM_AGENCY, room_owner());
    txt_cache_fill_series(TXT_CACHE_FILM_AGENCY, room_owner());
}

void load_studio()
{
    room_draw_background(studio_background());
    load(0, 170);
    load(1, 168);
    studio_draw_cast();
    // The cast is drawn by now, and slot 1 is released early instead of being held while the room
    // is shown.
    free_slot(1);
    draw_picture(112, 4, 4);
    draw_picture(62, 160, 4);
    load(4, 192);
    load(2, 154);
    new_bitmap(3, 16, 29);
    load(7, 157);
    // The studio's caches are filled by studio number, where the other rooms pass the room's
    // owner.
    i16 s = game_var(GAME_VAR_STUDIO_SHOWN);
    txt_cache_fill_films(TXT_CACHE_STUDIO, s);
    txt_cache_fill_series(TXT_CACHE_STUDIO, s);
    txt_cache_fill_scripts(TXT_CACHE_STUDIO, s);
    // Saved after the pictures are in the view and before draw_contents adds the props.
    gfx_grab_view(slot(3), 248, 83);
}

void fill_programmes(i16 kind, bool scripts)
{
    // Scripts are cached just for the script agency and the shopping list; the archive and the
    // planner pass false.
    txt_cache_fill_films(kind, room_owner());
    txt_cache_fill_series(kind, room_owner());
    if (scripts)
        txt_cache_fill_scripts(kind, room_owner());
}

// The sheets, blocks and caches of the room, read with the clock suspended.
void load_room(i16 r)
{
    switch (r) {
    case ROOM_OFFICE: room_draw_background(104); load(0, 181); break;
    case ROOM_NEWS_STUDIO:
        room_draw_background(110);
        load(0, 150); load(1, 162); load(2, 186);
        txt_cache_fill_news(room_owner());
        break;
    case ROOM_BOSS: room_draw_background(105); load(0, 182); break;
    case ROOM_ARCHIVE:
        room_draw_background(101);
        load(1, 157); load(2, 154); load(3, 166);
        fill_programmes(TXT_CACHE_ARCHIVE, false);
        break;
    case ROOM_STUDIO: load_studio(); break;
    case ROOM_FILM_AGENCY: load_film_agency(); break;
    case ROOM_SCRIPT_AGENCY:
        room_draw_background(103);
        load(1, 165); load(2, 154); load(3, 185);
        fill_programmes(TXT_CACHE_SCRIPT_AGENCY, true);
        break;
    case ROOM_ESTATE_AGENT:
        room_draw_background(108);
        load(0, 193);
        // The variable first carries the resource number for the load below.
        // room_draw_estate_piles later overwrites it with an index 0..3, so the load has to come
        // before the drawing: 4 piles give 195 here and 1 afterwards.
        game_var_set(GAME_VAR_ESTATE_PILE_SHEET, room_estate_pile_sheet(game_var(GAME_VAR_ESTATE_PILES)));
        load(1, game_var(GAME_VAR_ESTATE_PILE_SHEET));
        break;
    case ROOM_AD_AGENCY: room_draw_background(111); load(1, 156); load(2, 154); break;
    case ROOM_SUPERMARKET:
        room_draw_background(109);
        load(0, 171); load(1, 174); load(2, 154); load(3, 151); load(4, 197);
        break;
    case ROOM_NOTICE_BOARD:
    case ROOM_LIFT_PANEL: load(0, 161); load(2, 152); break;
    case ROOM_SWEETHEART: room_draw_background(102); load(0, 151); load(1, 159); load(2, 154); break;
    case ROOM_STATION_MAP: load(0, 163); load(1, 153); break;
    case ROOM_PLANNER:
        load(0, 150); load(1, 158); load(2, 152); load(3, 175);
        fill_programmes(TXT_CACHE_PLANNER, false);
        break;
    case ROOM_SAVE_LOAD: room_draw_background(116); load(1, 182); break;
    case ROOM_STUDIO_RENTAL: load(1, 160); load(2, 157); break;
    case ROOM_SHOPPING_LIST:
        load(0, 167); load(3, 172); load(1, 168); load(2, 169);
        // This slot takes a raw resource chosen by language, not a sheet, so it must not be read
        // through gfx_sheet_entry.
        seg_set_u32(slot_field(4), res_load(txt_language_resource(RES_LANG_NAMES)));
        fill_programmes(TXT_CACHE_SHOPPING_LIST, true);
        break;
    case ROOM_PORTER: room_draw_background(124); break;
    case ROOM_TITLE: load(0, 150); break;
    default:
        // The bounds keep the table index valid. The third tenant room, for example, has index 2
        // and code 126, which draws sheets 126 and 76. A room with neither a case nor a place in
        // this range loads nothing.
        if (r >= ROOM_TENANT_FIRST && r <= ROOM_TENANT_LAST)
            room_draw_background(TENANT_BACKGROUNDS[r - ROOM_TENANT_FIRST]);
        break;
    }
}

void set_up_sweetheart()
{
    dlg_sweetheart_panel();
    // One byte per player, not a word like the game variables.
    if (seg_i8(CARRIED_PRESENT + (u32)human_player()) != 0)
        ui_bag_panel(0, 7);
    // The flags are a bit set inside the game variables, which are 2-byte words, hence the doubled
    // index. The bit number is the player's.
    void *flags = seg_ptr(GAME_VARS + 2 * GAME_VAR_FLAGS);
    // The speech needs both an affection of 19 or less and the player's bit. Clearing the bit
    // afterwards keeps it from repeating at the next visit; with affection at 20 the bit is left
    // set here.
    if (player_record(human_player())->affection <= 19 && util_bit_test(flags, human_player())) {
        dlg_speech_box(0, txt_copy(TEXT_SWEETHEART_KEY));
        util_bit_clear(flags, human_player());
    }
}

void set_up_save_load()
{
    // The ten name buffers are allocated before the directory is looked for, so they exist,
    // zero-filled, on the paths without a directory too.
    for (u32 i = 0; i < 10; ++i)
        seg_set_u32(SAVE_SLOT_NAMES + 4 * i, mem_calloc(1, SAVE_SLOT_BUFFER_BYTES));
    // Suspended again because load_room's suspension has already ended when the contents are
    // drawn.
    clock_suspend();
    i32 names = res_size(RES_SAVE_DIRECTORY);
    clock_resume();
    // A size of -1 means there is no save directory. The media kind then picks the dialogue, and
    // the sub-state must match the one shown: 5 for the disk prompt, 1 for the query.
    if (names == -1) {
        if (res_media_kind() == 1) {
            dlg_save_disk_prompt(0);
            room_set_substate(5);
        } else {
            dlg_save_missing_query(0);
            room_set_substate(1);
        }
    } else {
        room_read_save_names();
        dlg_save_slot_list();
        room_set_substate(4);
        // Outside the title phase the load box goes on top of the list and sub-state 2 replaces 4.
        if (seg_i16(GAME_PHASE) != GAME_PHASE_TITLE) {
            dlg_save_load_box(0);
            room_set_substate(2);
        }
    }
    clock_freeze();  // released by the screen's leave action
}

// The room's fixed contents and starting state.
void draw_contents(i16 r)
{
    u32 view = room_view();
    switch (r) {
    case ROOM_OFFICE:
        if (owner_is_human())
            room_draw_office_pile();
        room_draw_office_props();
        // The count test matches room_draw_office_pile, which draws nothing at zero or below. The
        // grab comes after the pile and the props, so here S5 holds them as well.
        if (owner_is_human() && game_var(GAME_VAR_OFFICE_PILE) > 0)
            pair_with_grab(40, 16, 120, 69);
        break;
    case ROOM_NEWS_STUDIO:
        new_bitmap(3, 24, 10);
        new_bitmap(4, 24, 10);
        // Saved before the subscriptions are drawn.
        gfx_grab_view(slot(3), 232, 49);
        news_draw_subscriptions(room_owner());
        game_var_set(GAME_VAR_NEWS_PENDING, 0);
        break;
    case ROOM_BOSS:
        // Cleared before the branch below, so both ways into the boss's dialogue start from menu
        // state 0.
        game_var_set(GAME_VAR_BOSS_MENU_STATE, 0);
        room_set_substate((u16)game_var(GAME_VAR_BOSS_REVIEW));
        if (room_substate() == 1)
            room_boss_click();  // the boss speaks first
        else
            dlg_boss_dialogue(0, 0);
        break;
    case ROOM_ARCHIVE:
        room_set_substate(0);
        game_var_set(GAME_VAR_SHELF, 0);
        schedule_mark_planned();
        if (owner_is_human())
            ui_bag_panel(0, 1);
        new_bitmap(5, 56, 45);
        gfx_grab_view(slot(5), 232, 12);
        break;
    case ROOM_STUDIO:
        // Grabbed ahead of the props, so S5 stays free of them.
        pair_with_grab(80, 83, 0, 30);
        studio_draw_props();
        if (owner_is_human())
            ui_bag_panel(0, 5);
        break;
    case ROOM_FILM_AGENCY:
        pair_with_grab(72, 53, 16, 18);
        market_draw_film_agency(0);
        ui_bag_panel(0, 2);
        break;
    case ROOM_SCRIPT_AGENCY:
        new_bitmap(5, 48, 40);
        new_bitmap(6, 48, 40);
        new_bitmap(7, 24, 12);
        new_bitmap(8, 32, 20);
        // Taken before the two sprites, the desk items and the agency's own drawing go into the
        // view. The sprites and the desk items come from the sheet in slot 3.
        gfx_grab_view(slot(5), 208, 32);
        gfx_blit_to_view(gfx_sheet_entry(slot(3), 3), 232, 60);
        gfx_blit_to_view(gfx_sheet_entry(slot(3), 4), 232, 50);
        room_draw_desk_items();
        market_draw_script_agency();
        ui_bag_panel(0, 4);
        break;
    case ROOM_ESTATE_AGENT:
        // Drawn before the grab below, so slot 2 keeps its 32x10 area with any scenery in it.
        room_draw_estate_piles();
        new_bitmap(2, 32, 10);
        gfx_grab_view(slot(2), 248, 40);
        new_bitmap(3, 32, 10);
        break;
    case ROOM_AD_AGENCY:
        market_draw_ad_agency();
        ui_bag_panel(0, 3);
        break;
    case ROOM_SUPERMARKET:
        pair_with_grab(48, 94, 0, 20);
        gfx_blit_to_view(gfx_sheet_entry(slot(4), 1), 12, 74);
        gfx_blit_to_view(gfx_sheet_entry(slot(4), 2), 6, 21);
        break;
    case ROOM_NOTICE_BOARD:
    case ROOM_LIFT_PANEL: room_board_draw(); break;
    case ROOM_SWEETHEART: set_up_sweetheart(); break;
    case ROOM_STATION_MAP:
        // Set before the coverage and the map, so both are built with the human as the station
        // player.
        game_var_set(GAME_VAR_STATION_PLAYER, human_player());
        station_rebuild_coverage(human_player());
        station_draw_map_screen(0);
        break;
    case ROOM_PLANNER:
        new_bitmap(4, 96, 10);
        // Plain zeroed memory, not a sheet; its 14984 bytes fit the 16-bit size.
        seg_set_u32(slot_field(9), mem_calloc(1, (u16)PLANNER_BOX_BYTES));
        // The planner's state is reset before its screen is drawn, so it opens on page 0 with the
        // charts set to the human player.
        room_set_substate(0);
        game_var_set(GAME_VAR_CHART_PERIOD, 0);
        game_var_set(GAME_VAR_CHART_PLAYER, human_player());
        game_var_set(GAME_VAR_CHART_IMAGE, 0);
        game_var_set(GAME_VAR_PLANNER_PAGE, 0);
        schedule_draw_screen(room_owner());
        break;
    case ROOM_SAVE_LOAD: set_up_save_load(); break;
    case ROOM_STUDIO_RENTAL: room_rental_draw(); break;
    case ROOM_SHOPPING_LIST:
        dlg_shopping_list_panel();
        dlg_shopping_list_header();
        // The one case of this switch that calls gfx_present directly.
        gfx_present();
        room_set_substate(2);
        break;
    case ROOM_TITLE:
        // load_room draws no background for the title, so the view is filled before the frame and
        // the dialogue go in.
        gfx_fill_rect(view, 0, 0, 40, 120, 0);
        ui_draw_view_frame();
        dlg_new_game_setup(0);
        break;
    }
}

}  // namespace

i16 room_film_agency_picture(i16 hour_slot)
{
    // Outside the table the current value comes back, so load_film_agency stores the same number
    // again and the picture stays.
    if (hour_slot < 0 || hour_slot > 7)
        return game_var(GAME_VAR_FILM_AGENCY_PICTURE);
    return FILM_AGENCY_PICTURES[hour_slot];
}

// The count is clamped: above 10 the game took the pile index left in game_vars[70] for a
// resource number, and a negative count read before the table.
i16 room_estate_pile_sheet(i16 piles)
{
    // 13 piles count as 10 and give sheet 198; -2 counts as 0 and gives 194.
    i16 n = util_max16(0, util_min16(piles, ESTATE_PILES_MAX));
    return ESTATE_PILE_SHEETS[n];
}

void room_draw_background(i16 c)
{
    // draw_picture sets no clip of its own. The two halves go through the same segment field one
    // after the other, so the first sheet is freed before the second is loaded.
    gfx_clip_room_view();
    draw_picture(c, 0, 4);
    draw_picture((i32)c - 50, 160, 4);
}

void room_set_up(i16 r)
{
    seg_set_u32(ROOM_BACKGROUND_SHEET, 0);
    clock_suspend();  // no game time passes while the resources are read
    load_room(r);
    clock_resume();
    // Loading goes by r but drawing by the room manager's current room. The two must agree, or the
    // contents would be drawn from another room's slots.
    draw_contents(room_current());
}
