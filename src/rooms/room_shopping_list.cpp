// The production shopping list's click handler: paging the candidates and the roles, choosing
// the category, taking a candidate or an equipment level and placing it on a role (paid at the
// episode's multiplier), taking a choice of this visit back (refunded), and choosing the list.
#include "rooms/room_shop.h"

#include "game/room_manager.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

namespace {

constexpr i16 CARRY_BLANK = 11;
constexpr i16 ENTRY_PICTURE_FRAME = 10;  // of room sheet 2
constexpr i16 CANDIDATE_Y = 7;           // top of the candidates' frames
constexpr i16 LEVEL_Y = 23;              // top of the level marks
constexpr i16 ROLE_Y = 78;               // top of the roles' frames
// Image a candidate's fee asks for: up to 5,000 image 10, up to 10,000 image 15, else 20.
constexpr i32 FEE_MODEST = 5000;
constexpr i32 FEE_HIGH = 10000;

PlayerRecord *human() { return player_record(human_player()); }
i16 category() { return game_var(GAME_VAR_SHOPPING_CHOOSING); }
i16 first_candidate() { return game_var(GAME_VAR_SHOPPING_FIRST_CANDIDATE); }
i16 first_role() { return game_var(GAME_VAR_SHOPPING_FIRST_ROLE); }

void redraw_panel()
{
    dlg_shopping_list_panel();
    gfx_present();
}

// The carried image of the candidate or level, drawn afresh: a frame over the candidate's
// picture, or the equipment with its level mark.
void draw_carried(i16 value)
{
    u32 image = input_carried_image()->entry;
    gfx_fill_rect(image, 0, 0, 4, 24, 0);
    if (shop_is_cast_category(category())) {
        room_draw_scene_item();
        gfx_draw_on_carry(gfx_sheet_entry(room_sheet(2), ENTRY_PICTURE_FRAME));
    } else {
        room_draw_cast_item(value);
    }
}

void pick_up(i16 value, i16 x, i16 y)
{
    ui_carry_pick_up(32, 24, x, y, nullptr, CARRY_BLANK);
    draw_carried(value);
}

// The column 1..3 of the role row or the tabs under x, 0 for none.
i16 column_at(i16 x, i16 left, i16 right)
{
    for (i16 i = 1; i <= 3; ++i)
        if (x >= left + 88 * (i - 1) && x <= right + 88 * (i - 1))
            return i;
    return 0;
}

// The role shown in column i, 0 when that place holds none.
i16 role_in_column(i16 i)
{
    i16 r = (i16)(first_role() + i);
    return i != 0 && shop_role_kind(r) != 0 ? r : 0;
}

// Role r's category becomes the one shown; the candidates start again from the first page
// when it changes.
void show_role_category(i16 r)
{
    i16 v = shop_role_category(r);
    if (v == category())
        return;
    game_var_set(GAME_VAR_SHOPPING_CHOOSING, v);
    game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, 0);
}

bool page(i16 code)
{
    i16 e = first_candidate(), v = category();
    switch (code) {
    case SHOPPING_CLICK_PAGE_BACK:
        if (e > 0)
            game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, (i16)(e > 5 ? e - 5 : 0));
        break;
    case SHOPPING_CLICK_PAGE_ON:
        // The last page is always full: only candidates 1..15 that have a person are shown.
        if (shop_candidate_exists(v, (i16)(e + 6))) {
            e = (i16)(e + 5);
            while (e > 0 && !shop_candidate_exists(v, (i16)(e + 5)))
                --e;
            game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, e);
        }
        break;
    case SHOPPING_CLICK_ROLES_BACK:
        if (first_role() > 0)
            game_var_set(GAME_VAR_SHOPPING_FIRST_ROLE, (i16)(first_role() > 3 ? first_role() - 3 : 0));
        break;
    case SHOPPING_CLICK_ROLES_ON:
        e = first_role();
        if (shop_role_kind((i16)(e + 4)) != 0) {
            e = (i16)(e + 3);
            while (e > 0 && shop_role_kind((i16)(e + 3)) == 0)
                --e;
            game_var_set(GAME_VAR_SHOPPING_FIRST_ROLE, e);
        }
        break;
    default: return false;
    }
    redraw_panel();
    return true;
}

i16 image_needed(i32 fee) { return fee <= FEE_MODEST ? 10 : fee <= FEE_HIGH ? 15 : 20; }

// false when no candidate's place lies under x.
bool take_candidate(i16 x)
{
    i16 j = 0;
    for (i16 i = 1; i <= 5; ++i)
        if (x >= 120 + 36 * (i - 1) && x <= 151 + 36 * (i - 1))
            j = i;
    i16 c = (i16)(first_candidate() + j);
    if (j == 0)
        return false;
    // An empty place, or one past candidate 15, holds nobody to take.
    if (!shop_candidate_exists(category(), c))
        return true;
    game_var_set(GAME_VAR_PLANNER_ITEM, c);
    seg_set_i16(ROOM_CARRIED_ITEM, c);
    const CastCandidate *m = cast_candidate(category(), c);
    if (finance_can_afford(human_player(), m->fee) != 0)
        return true;
    if (human()->image < image_needed(m->fee)) {
        char *text = txt_format(txt_text(TEXT_BAD_NAME), txt_cast_text(m->person, 2));
        ui_warning_string(text);
        mem_free(mem_handle(text));
        return true;
    }
    pick_up(c, (i16)(120 + 36 * (j - 1)), CANDIDATE_Y);
    room_set_substate(SHOPPING_CARRY);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    return true;
}

// false when no level's place lies under x.
bool take_level(i16 x)
{
    i16 n = 0;
    for (i16 i = 1; i <= 3; ++i)
        if (x >= 91 + 71 * (i - 1) && x <= 122 + 71 * (i - 1))
            n = i;
    if (n == 0)
        return false;
    seg_set_i16(ROOM_CARRIED_ITEM, n);
    game_var_set(GAME_VAR_PLANNER_ITEM, n);
    if (finance_can_afford(human_player(), shop_price(category(), n)) != 0)
        return true;
    pick_up(n, (i16)(91 + 71 * (n - 1)), LEVEL_Y);
    room_set_substate(SHOPPING_CARRY);
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    return true;
}

// A choice of this visit (one that differs from the list's recorded value) comes off its role,
// refunded, and rides on the pointer; the role has its recorded value again.
void take_back(i16 i, i16 x)
{
    i16 r = role_in_column(i);
    if (r == 0)
        return;
    show_role_category(r);
    ScriptRole *role = shop_role(r);
    u8 recorded = shop_recorded(r);
    if (role->choice != 0 && role->choice != recorded) {
        i16 choice = role->choice;
        seg_set_i16(ROOM_CARRIED_ITEM, choice);
        game_var_set(GAME_VAR_PLANNER_ITEM, choice);
        role->choice = recorded;
        human()->money += shop_role_cost(r, choice);
        redraw_panel();
        pick_up(choice, x, ROLE_Y);
        room_set_substate(SHOPPING_CARRY);
    } else {
        redraw_panel();
    }
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    ui_show_money();
}

void idle_click(i16 code, i16 x, i16 y)
{
    if (y >= 102 && y <= 111) {
        i16 r = role_in_column(column_at(x, 40, 126));
        if (r != 0)
            show_role_category(r);
        redraw_panel();
        return;
    }
    if (shop_is_cast_category(category()) && y > 6 && y <= 30 && take_candidate(x))
        return;
    if (shop_is_equipment_kind(category()) && y > 22 && y <= 46 && take_level(x))
        return;
    if (y > 77 && y <= 101) {
        i16 i = column_at(x, 68, 99);
        take_back(i, (i16)(68 + 88 * (i - 1)));
        return;
    }
    if (code == SHOPPING_CLICK_PICK_LIST) {
        dlg_shopping_list_header();
        gfx_present();
        room_set_substate(SHOPPING_LIST_CHOICE);
    }
}

// The carried item goes onto a role of its category: paid when the role was empty or held its
// recorded value; otherwise the role's choice of this visit is refunded and carried instead.
void place(i16 x, i16 y)
{
    if (y <= 77 || y > 101)
        return;
    i16 r = role_in_column(column_at(x, 68, 99));
    if (r == 0 || shop_role_category(r) != category())
        return;
    ScriptRole *role = shop_role(r);
    i16 item = seg_i16(ROOM_CARRIED_ITEM);
    i16 old = role->choice;
    if (old == 0 || old == shop_recorded(r)) {
        role->choice = (u8)item;
        human()->money -= shop_role_cost(r, item);
        ui_carry_drop();
        room_set_substate(SHOPPING_IDLE);
    } else {
        human()->money += shop_role_cost(r, old);
        role->choice = (u8)item;
        human()->money -= shop_role_cost(r, item);
        seg_set_i16(ROOM_CARRIED_ITEM, old);
        game_var_set(GAME_VAR_PLANNER_ITEM, old);
        draw_carried(old);
    }
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    redraw_panel();
    ui_show_money();
}

}  // namespace

void room_shopping_list_click()
{
    i16 code = seg_i16(ROOM_CLICK_CODE);
    i16 x = input_hotspot_x(), y = input_hotspot_y();
    if (room_substate() == SHOPPING_LIST_CHOICE && y > 72 && y <= 119) {
        room_set_substate(SHOPPING_IDLE);
        redraw_panel();
    }
    if (page(code))
        return;
    switch (room_substate()) {
    case SHOPPING_IDLE: idle_click(code, x, y); break;
    case SHOPPING_CARRY: place(x, y); break;
    case SHOPPING_LIST_CHOICE:
        if (code == SHOPPING_CLICK_LIST_TAB) {
            i16 i = (i16)((y - 6) / 12);
            if (i >= 0 && i < shop_list_count()) {
                game_var_set(GAME_VAR_SHOPPING_LIST, i);
                game_var_set(GAME_VAR_SHOPPING_FIRST_ROLE, 0);
                dlg_shopping_list_panel();
                dlg_shopping_list_header();
                gfx_present();
            }
        }
        break;
    default: break;
    }
}

void room_shopping_list_redraw() { redraw_panel(); }

void room_draw_scene_item()
{
    i16 v = category(), m = game_var(GAME_VAR_PLANNER_ITEM);
    if (!shop_candidate_exists(v, m))
        return;
    gfx_blit_entry(shop_candidate_picture(v, m), input_carried_image()->entry, 0, 2);
}

void room_draw_cast_item(i16 n)
{
    i16 kind = category();
    u32 image = input_carried_image()->entry;
    if (!shop_is_equipment_kind(kind) || image == 0)
        return;
    static const i16 MARKS[4] = {0, 3, 1, 2};
    gfx_blit_entry(gfx_sheet_entry(room_sheet(1), (i16)(kind - 15)), image, 0, 2);
    gfx_blit_entry(gfx_sheet_entry(room_sheet(2), (i16)(9 + (n >= 1 && n <= 3 ? MARKS[n] : 0))), image, 0, 0);
}
