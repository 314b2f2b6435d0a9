// Overlays of the building view, drawn on the room view after the building and the figures.
#include "game/building_sign.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_paint.h"
#include "game/building_view.h"
#include "rooms/infobox.h"
#include "runtime/input_pointer.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/records.h"

namespace {

// Paints text boxes and small pictures into the room view from the current figures, floor records,
// pointer and game variables, keeping nothing between calls. building_draw_overlays sets the clip
// and then runs its helpers in order, so later ones lie over earlier ones. For a door sign, the
// pointer position becomes a floor and slot, building_door_sign supplies the text and
// draw_sign_box finds the place. Rows tied to a floor are the scroll minus 30 per floor plus a
// constant, which makes those pictures move with the building.
constexpr i16 GREETING_REACH = 49;
constexpr u8 KIND_NOTICE_BOARD = 6;
constexpr u8 KIND_PORTER_DESK = 10;
constexpr i16 TEXT_STUDIO_OF = 139;
constexpr i16 TEXT_SURPRISED_BY = 298;
constexpr i16 TEXT_YOU_SURPRISED = 302;

i16 scroll() { return view_scroll(); }

bool pointer_shown() { return seg_i16(UI_POINTER_COUNTER) == 1; }

// A rider is on its way too, but it is drawn with the cabin, so it neither gives nor receives a
// greeting.
bool greets(const FigureRecord *f) { return f->walk_state == FIGURE_ON_WAY && f->action != FIGURE_RIDE; }

// Null for 0 and for numbers past PLAYER_COUNT, so an owner byte can be passed in without a check
// beforehand.
const PlayerRecord *player(int p) { return p >= 1 && p <= PLAYER_COUNT ? player_record(p) : nullptr; }
const char *player_name(int p) { return player(p) ? mem_at<char>(player(p)->name) : nullptr; }
const char *channel_name(int p) { return player(p) ? mem_at<char>(player(p)->channel_name) : nullptr; }

// A bubble over figure i when it and the first figure j that it meets face each other.
void draw_greeting(int i)
{
    const FigureRecord *a = building_figure(i);
    for (int j = 0; j < FIGURE_COUNT; ++j) {
        const FigureRecord *b = building_figure(j);
        if (j == i || !greets(b) || b->floor != a->floor)
            continue;
        // The left figure must face right (1) or the viewer (0), the right one left (-1) or the
        // viewer. With a at x 100, b counts up to x 149; equal positions match neither test.
        bool left = a->x < b->x && a->x + GREETING_REACH >= b->x && (a->anim == 0 || a->anim == 1) &&
                    (b->anim == -1 || b->anim == 0);
        bool right = a->x > b->x && b->x + GREETING_REACH >= a->x && (a->anim == -1 || a->anim == 0) &&
                     (b->anim == 0 || b->anim == 1);
        if (!left && !right)
            continue;
        // Both figures share this floor, so when it is out of view no later partner could give a
        // visible bubble either.
        if (!building_floor_visible(a->floor))
            return;
        bool players = i <= 2 && j <= 2;
        // Five rows above the figure's own top: floor 1 at scroll 0 gives 0 - 30 + 117 = 87, while
        // the figure starts at row 92. The clamp holds the bubble's top between rows 4 and 106.
        i16 y = (i16)(scroll() - a->floor * BUILDING_FLOOR_ROWS + 117);
        y = y < 4 ? 4 : y > 106 ? 106 : y;
        // This bubble belongs to figure i alone and sits on the side away from the partner, which
        // gets its own when the outer loop reaches it.
        i16 entry = left ? (players ? 16 : 8) : (players ? 17 : 9);
        i16 x = left ? (i16)(a->x - (players ? 11 : 9)) : (i16)(a->x + 13);
        gfx_blit_entry(building_entry(BUILDING_SHEET_MARKS, entry), building_room_view(), x, y);
        return;
    }
}

// Here h is the floor number minus one, and c and u are the box size in cells of 8 pixels. The
// text goes to exactly one of the two drawing calls, which takes it over.
void draw_sign_box(const FloorRecord *r, int k, char *text, i16 h)
{
    const FigureRecord *human = building_figure(building_human_figure());
    i16 c = r->sign_width[k], u = r->sign_lines[k], x = r->x[k];
    // In the lift the box follows the pointer; otherwise it is fixed to the floor.
    i16 v = human->action == FIGURE_RIDE ? (i16)(seg_i16(INPUT_POINTER_Y) - 8)
                                         : (i16)(scroll() - h * BUILDING_FLOOR_ROWS + 91);
    i16 top = v < 4 ? 4 : v;
    // The box is pushed up to end by row 104: a start of 91 with 3 lines would reach 115, so it
    // becomes 104 - 24 = 80.
    if (top + 8 * u > 104)
        top = (i16)(104 - 8 * u);
    i16 left = (i16)(x / 8 + 3);
    // The box moves to the left of the object when it would not fit on the right. For x = 200 and
    // c = 10, cell 28 exceeds 21, so it starts at cell 25 - 10 - 1 = 14.
    if (left > 31 - c)
        left = (i16)(x / 8 - c - 1);
    i16 lx = (i16)(8 * left);
    u32 view = building_room_view();
    gfx_draw_tile_frame(lx, top, (i16)(lx + 8 * (c - 1)), (i16)(top + 8 * (u - 1)), view, 2);
    // The icon takes two cells: the text starts 16 pixels further right and its width shrinks by
    // two.
    if (r->sign_icon[k] != 0) {
        gfx_blit_entry(building_entry(BUILDING_SHEET_PIECES, (i16)(r->sign_icon[k] + 5)), view, (i16)(lx + 3),
                     (i16)(top + 4));
        txt_draw_box_on_free((i16)(lx + 20), (i16)(top - 4), text, (i16)(c - 2), TXT_BREAK_AT_BLANKS, view);
    } else {
        txt_draw_box_on_free((i16)(lx + 4), (i16)(top - 4), text, c, TXT_BREAK_AT_BLANKS, view);
    }
}

void draw_door_sign()
{
    const FigureRecord *human = building_figure(building_human_figure());
    if (human->action == FIGURE_RIDE && human->target_door == FIGURE_LIFT_PANEL)
        return;
    i16 py = seg_i16(INPUT_POINTER_Y), px = seg_i16(INPUT_POINTER_X);
    if (!pointer_shown() || py < 4 || py > 113)
        return;
    // Inverts the floor-to-row formula. At scroll 0, rows 83 to 113 give h = 0, which is floor 1,
    // and row 82 gives floor 2; row 113 yields -1 / 30, which truncates to 0.
    i16 h = (i16)((scroll() - py + 112) / BUILDING_FLOOR_ROWS);
    if (h >= BUILDING_TOP_FLOOR)
        return;
    const FloorRecord *r = floor_record((i16)(h + 1));
    for (int k = 0; k < 4; ++k) {
        u8 kind = r->kind[k];
        bool signed_object = (kind >= 1 && kind <= 3) || kind == KIND_NOTICE_BOARD || kind == KIND_PORTER_DESK;
        if (!signed_object || px < r->x[k] || px > r->x[k] + 16)
            continue;
        char *text = building_door_sign((i16)k, (i16)(h + 1));
        if (text)
            draw_sign_box(r, k, text, h);
    }
}

void draw_message_line()
{
    i16 n = game_var(GAME_VAR_MESSAGE_TEXT);
    if (n <= 1)
        return;
    char *text;
    // These two texts are formats that need a name and an amount; other numbers are copied as they
    // are.
    if (n == TEXT_SURPRISED_BY || n == TEXT_YOU_SURPRISED) {
        const char *format = txt_text(n);
        if (!format)
            return;
        text = txt_format(format, player_name(game_var(GAME_VAR_MESSAGE_PLAYER)),
                          seg_i32(BUILDING_MESSAGE_AMOUNT));
    } else {
        text = txt_copy(n);
    }
    u32 view = building_room_view();
    gfx_draw_tile_frame_cells(8, 1, 22, 6, view, 1);
    txt_draw_lines_on_free(68, 4, text, 13, TXT_BREAK_AT_BLANKS, view, 5);
}

void draw_status_hover()
{
    if (!pointer_shown())
        return;
    i16 px = seg_i16(INPUT_POINTER_X), py = seg_i16(INPUT_POINTER_Y);
    // The three hover areas do not overlap, so at most one box opens per call.
    if (py > 119 && px <= 120 && clock_hour_slot() >= 1)
        infobox_draw_programme_panel();
    if (px >= 153 && px <= 193 && py >= 128 && py <= 136)
        infobox_money_box();
    if (px >= 153 && px <= 193 && py >= 181 && py <= 189)
        infobox_day_box();
}

}  // namespace

void building_draw_overlays()
{
    building_clip(4, 113, 320);
    for (int i = 0; i < FIGURE_COUNT; ++i)
        if (greets(building_figure(i)))
            draw_greeting(i);
    draw_door_sign();
    draw_message_line();
    draw_status_hover();
}

char *building_door_sign(i16 slot, i16 floor)
{
    const FloorRecord *r = floor_record(floor);
    u8 room = r->room[slot], owner = r->owner[slot];
    // An owner outside the player range does not suppress the sign; it needs a room number of 0 or
    // an owner who has left the game.
    if (room == 0 || (player(owner) && player(owner)->out_of_game))
        return nullptr;
    const char *sign = txt_text(r->sign_text[slot]);
    if (room == 1)
        return txt_format("#s #s", sign, player_name(owner));
    if (room == 5)
        return txt_format("#s #s ", txt_text(TEXT_STUDIO_OF), channel_name(owner));
    if (room >= 2 && room <= 4)
        return txt_format("#s #s ", sign, channel_name(owner));
    return txt_copy(r->sign_text[slot]);
}

void building_draw_tenants()
{
    u32 view = building_room_view();
    if (game_var(GAME_VAR_START_SEQUENCE)) {
        // The crowd stands on the street and goes down with it when the view rides up (drawn
        // at fixed rows it stood in front of the skyline), cut to the building view's rows.
        i16 street = scroll();
        building_clip(4, 113, 320);
        u32 crowd = building_entry(BUILDING_SHEET_CROWD, 2);
        // Fifteen pictures, 20 pixels apart, from x 8 to 288. At scroll 0 they start at row 105,
        // and each step of scroll lowers them by one row.
        for (i16 x = 8; x <= 288; x = (i16)(x + 20))
            gfx_blit_entry(crowd, view, x, (i16)(105 + street));
        gfx_blit_entry(building_entry(BUILDING_SHEET_CROWD, 1), view, 262, (i16)(92 + street));
    }
    if (game_var(GAME_VAR_EVENT_MARKER) < 1000)
        return;
    i16 k = game_var(GAME_VAR_MARKER_OBJECT), f = game_var(GAME_VAR_MARKER_FLOOR);
    // Checked before the floor record is read, since both values come straight from game variables
    // and serve as indexes.
    if (k < 0 || k >= FLOOR_OBJECTS || f < 1 || f > BUILDING_TOP_FLOOR)
        return;
    building_clip(4, 112, 320);
    gfx_blit_entry(building_entry(BUILDING_SHEET_MARKS, 18), view, (i16)(floor_record(f)->x[k] - 5),
                 (i16)(scroll() - f * BUILDING_FLOOR_ROWS + 113));
}
