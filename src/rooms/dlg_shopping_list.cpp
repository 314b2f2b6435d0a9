// The shopping list's panels: above, the candidates of a cast category with their fees and
// values, or the three levels of an equipment kind with their prices; below, the strip of the
// episode's roles with what each holds; over the upper panel, the list tabs and the title.
#include "rooms/room_shop.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"

namespace {

// Entries of room sheet 2.
constexpr i16 ENTRY_EQUIPMENT_EMPTY_16 = 8;  // an equipment role without a level: kind 16
constexpr i16 ENTRY_EQUIPMENT_EMPTY = 9;     // other kinds
constexpr i16 ENTRY_FRAME = 10;
constexpr i16 ENTRY_STRIP_TOP = 13;
constexpr i16 ENTRY_STRIP = 14;
constexpr i16 ENTRY_BACK = 15;
constexpr i16 ENTRY_ON = 16;
constexpr i16 ENTRY_PLATE = 17;
constexpr i16 ENTRY_TAB = 19;
constexpr i16 ENTRY_TAB_COMPLETE = 20;
// The level marks of levels 1..3.
constexpr i16 LEVEL_MARKS[4] = {0, 12, 10, 11};
// Centres of the three level columns, 71 apart. Place 0 is padding so that a level indexes the
// table directly.
constexpr i16 LEVEL_X[4] = {0, 107, 178, 249};
constexpr i16 STRIP_ROWS[5] = {77, 85, 93, 101, 105};
constexpr i16 TEXT_CATEGORY_BASE = 145;    // + category 1..7
constexpr i16 TEXT_VALUES = 363;
constexpr i16 TEXT_LEVEL_BASE = 236;       // + level 1..3
constexpr i16 TEXT_EQUIPMENT_BASE = 192;   // + kind
constexpr i16 TEXT_FILM_TITLE = 373;
constexpr i16 TEXT_SERIES_TITLE = 374;

u32 sheet(u32 k) { return room_sheet(k); }
void put(u32 k, i16 entry, i16 x, i16 y) { gfx_blit_to_view(gfx_sheet_entry(sheet(k), entry), x, y); }
// Levels 1..3 go through the table and other numbers avoid it. Level 2 maps to entry 10, the same
// picture as the plain frame.
i16 level_mark(i16 n) { return n >= 1 && n <= 3 ? LEVEL_MARKS[n] : (i16)(n + 9); }
const char *name_of(i16 category)
{
    return txt_text(shop_is_cast_category(category) ? (i16)(TEXT_CATEGORY_BASE + category)
                                                    : (i16)(TEXT_EQUIPMENT_BASE + category));
}
// A value byte as a gauge length: x 8 / 5.
i32 gauge(u8 v) { return (i32)v * 8 / 5; }

// Shows one page of five candidates, starting after the first e. With e = 5 the page holds 6 to
// 10, the back arrow appears because e is above 0, and the forward arrow appears only if candidate
// 11 exists.
void candidates(i16 v)
{
    i16 e = game_var(GAME_VAR_SHOPPING_FIRST_CANDIDATE);
    if (e > 0)
        put(2, ENTRY_BACK, 56, 7);
    if (shop_candidate_exists(v, (i16)(e + 6)))
        put(2, ENTRY_ON, 76, 7);
    txt_draw(56, 16, name_of(v));
    txt_draw(56, 34, txt_text(TEXT_VALUES));
    for (i16 i = 1; i <= 5; ++i) {
        i16 m = (i16)(e + i), x = (i16)(120 + 36 * (i - 1));
        // Only places with a candidate are drawn.
        if (!shop_candidate_exists(v, m))
            continue;
        const CastCandidate *c = cast_candidate(v, m);
        gfx_copy_area(shop_candidate_picture(v, m), room_view(), x, 9, 0, 0, 32, 20);
        put(2, ENTRY_FRAME, x, 7);
        // The gauges multiply before dividing, so small values keep their detail: 3 gives 24 / 5 =
        // 4, and 50 gives 80.
        txt_draw_free(x, 26, txt_format("$ #l~#32f~#32f~#32f", c->fee, gauge(c->humour),
                                        gauge(c->appearance), gauge(c->skill)));
    }
}

void levels(i16 q)
{
    for (i16 n = 1; n <= 3; ++n) {
        i16 x = LEVEL_X[n];
        // Equipment pictures in sheet 1 start at entry 1 for kind 16, hence the 15 taken off. The
        // level mark follows so that it lies over the picture.
        put(1, (i16)(q - 15), (i16)(x - 16), 25);
        put(2, LEVEL_MARKS[n], (i16)(x - 16), 23);
        txt_draw_centred(x, 40, txt_text((i16)(TEXT_LEVEL_BASE + n)));
        txt_draw_centred_on_free(x, 48, txt_format("#l", shop_multiplier() * shop_price(q, n)), room_view());
    }
    put(2, ENTRY_PLATE, 136, 9);
    txt_draw_centred(181, 2, name_of(q));
}

// Draws role r around h, with its picture starting 20 to the left. A cast role shows the chosen
// candidate, or the category's own entry of sheet 2 when nobody is chosen. Equipment shows its
// picture with a level mark in place of the frame, or an empty picture with the plain frame.
void role_slot(i16 r, i16 h)
{
    const ScriptRole *role = shop_role(r);
    i16 l = (i16)(h - 20), v = shop_role_category(r);
    put(2, ENTRY_PLATE, (i16)(h - 48), 102);
    if (shop_is_cast_category(v)) {
        if (role->choice != 0)
            gfx_copy_whole(shop_candidate_picture(v, role->choice), room_view(), l, 80);
        else
            put(2, v, l, 80);
        put(2, ENTRY_FRAME, l, 78);
    } else if (role->choice != 0) {
        gfx_copy_whole(gfx_sheet_entry(sheet(1), (i16)(role->kind - 15)), room_view(), l, 80);
        put(2, level_mark(role->choice), l, 78);
    } else {
        put(2, role->kind == 16 ? ENTRY_EQUIPMENT_EMPTY_16 : ENTRY_EQUIPMENT_EMPTY, l, 80);
        put(2, ENTRY_FRAME, l, 78);
    }
    txt_draw_centred((i16)(h - 3), 95, name_of(v));
}

void role_strip()
{
    // Tiling the whole strip first wipes the slots and arrows of the previous page.
    for (i16 x = 8; x <= 296; x = (i16)(x + 16)) {
        put(2, ENTRY_STRIP_TOP, x, 69);
        for (i16 y : STRIP_ROWS)
            put(2, ENTRY_STRIP, x, y);
    }
    i16 e = game_var(GAME_VAR_SHOPPING_FIRST_ROLE);
    if (e > 0)
        put(2, ENTRY_BACK, 12, 77);
    if (shop_role_kind((i16)(e + 4)) != 0)
        put(2, ENTRY_ON, 12, 94);
    // Stops at the first role without a kind, so a short page leaves bare strip. The three slots
    // fall at 88, 176 and 264.
    for (i16 r = (i16)(e + 1); r <= e + 3 && shop_role_kind(r) != 0; ++r)
        role_slot(r, (i16)(88 * (r - e)));
}

void tab(i16 i)
{
    const ShoppingList *l = shopping_list(human_player(), i);
    // Lists are numbered from 0 but labelled from 1: list 0 has its tab at y 6 and reads "1".
    put(2, script_episode_complete(l->script, l->episode) ? ENTRY_TAB_COMPLETE : ENTRY_TAB, 53, (i16)(6 + 12 * i));
    txt_draw_free(55, (i16)(12 * i), txt_format("#d", i + 1));
}

char *title_text(const ShoppingList *l)
{
    // A list without a valid script gives a null title, and the header then draws no text.
    if (l->script < 1 || l->script > SCRIPT_COUNT)
        return nullptr;
    const ScriptRecord *s = script_record(l->script);
    if (s->flags & SCRIPT_SERIES) {
        // The list counts episodes from 1, the title and description lookups from 0; the printed
        // number stays as it is.
        i16 k = (i16)(l->episode - 1);
        return txt_format(txt_text(TEXT_SERIES_TITLE), txt_series_title(s->target), l->episode,
                          txt_episode_title(s->target, k), txt_episode_description(s->target, k));
    }
    return txt_format(txt_text(TEXT_FILM_TITLE), txt_film_title(s->target), txt_script_description(l->script),
                      l->episode);
}

}  // namespace

void dlg_shopping_list_panel()
{
    gfx_clip_room_view();
    // The frame is painted anew on each call, covering the candidates or levels shown before.
    gfx_draw_tile_frame(52, 3, 306, 62, room_view(), 1);
    i16 d = game_var(GAME_VAR_SHOPPING_CHOOSING);
    // With no category chosen the upper panel stays empty.
    if (shop_is_cast_category(d))
        candidates(d);
    else if (shop_is_equipment_kind(d))
        levels(d);
    role_strip();
}

void dlg_shopping_list_header()
{
    gfx_clip_room_view();
    i16 n = shop_list_count();
    for (i16 i = 0; i < n && i < SHOPPING_LIST_SLOTS; ++i)
        tab(i);
    // The frame starts at 60 and the tabs at 53, so it covers their right-hand part. Drawing the
    // chosen tab again afterwards puts that one in front of the panel, which is why this order
    // matters.
    gfx_draw_tile_frame(60, 3, 306, 62, room_view(), 1);
    i16 b = game_var(GAME_VAR_SHOPPING_LIST);
    // The chosen list must lie within both the list count and the slots before its record is read;
    // otherwise the panel stays without a title.
    if (b < 0 || b >= n || b >= SHOPPING_LIST_SLOTS)
        return;
    tab(b);
    const ShoppingList *l = shopping_list(human_player(), b);
    char *title = title_text(l);
    if (title)
        txt_draw_box_free(70, 3, title, 29, TXT_BREAK_AT_BLANKS);
}
