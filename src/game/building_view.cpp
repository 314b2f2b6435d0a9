// The building image: floors, walls, objects, marks and plates, the sky and the roof above the
// top floor, and the one-floor shift that makes a scroll cost one floor's drawing.
#include "game/building_view.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_paint.h"
#include "game/room_manager.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_sheet.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "sim/day.h"
#include "sim/records.h"

#include <cstring>

namespace {

// Keeps five floors in an off-screen image and copies a window of it into the room view.
// building_draw_floors compares the wanted top floor with BUILDING_DRAWN_TOP to choose between
// redrawing the lifts alone, shifting by one floor, or painting everything. BUILDING_VIEW_TOP then
// ties floor numbers to image rows for the doors, the lifts and building_blit_view.
// BUILDING_REDRAW_ALL forces a full repaint and is cleared in building_draw_side_panels, so the
// floors must be drawn before the side panels.
constexpr i16 DAY = 1;
constexpr i16 NIGHT = 2;
constexpr u8 KIND_LAMP = 12;

u32 image() { return building_field(BUILDING_IMAGE); }

bool is_door_kind(u8 kind) { return kind >= 1 && kind <= 3; }

// One three-byte record of the object table: an entry in the objects sheet, then the width and
// height in pixels of the area drawn from it.
struct ObjectKind {
    i8 entry;
    i8 width;
    i8 height;
} PACKED;
// Kinds count from 1, so kind 3 lies at byte offset 6. Kind 0 has no record and must be ruled out
// first.
const ObjectKind *object_kind(u8 kind) { return seg_at<ObjectKind>(BUILDING_OBJECT_KINDS + 3u * (kind - 1u)); }

// The image moves by one floor; the uncovered floor is drawn afterwards.
void shift_image(bool down)
{
    GfxImage g = gfx_image(image());
    if (!g.pixels || g.rows < BUILDING_IMAGE_ROWS)
        return;
    u32 floor_bytes = (u32)(BUILDING_FLOOR_ROWS * g.stride);
    // Four of the five floors survive, 120 rows. Source and target overlap by 90 rows, which is
    // why the copy has to be memmove.
    u32 keep = (u32)((BUILDING_IMAGE_ROWS - BUILDING_FLOOR_ROWS) * g.stride);
    if (down)
        std::memmove(g.pixels + floor_bytes, g.pixels, keep);
    else
        std::memmove(g.pixels, g.pixels + floor_bytes, keep);
}

// Floors above the roof are sky, tiled from each floor's own top row so that a shifted image
// and a fresh one agree.
void draw_sky(i16 l)
{
    u32 tile = building_entry(GFX_BAND_SHEET, seg_i16(BUILDING_DAY_NIGHT) == NIGHT ? 9 : 1);
    // Four tile rows cover 32 rows, two more than the floor has; working from the top down lets
    // the next floor paint over the surplus.
    for (i16 y = l; y < l + BUILDING_FLOOR_ROWS; y = (i16)(y + 8))
        for (i16 x = 0; x < BUILDING_IMAGE_WIDTH; x = (i16)(x + 8))
            gfx_copy_whole(tile, image(), x, y);
}

void draw_outer_walls(i16 n)
{
    u32 wall = building_entry(GFX_BAND_SHEET, 7);
    for (i16 k = 1; k <= 30; ++k) {
        // Counted upward from the ground line at n * 30, so the pattern keeps its phase after a
        // one-floor shift. Thirty pieces of 13 rows make 390 rows, exactly 13 floors of 30.
        i16 y = (i16)(n * BUILDING_FLOOR_ROWS - 13 * k);
        // Pieces entirely above the image are skipped: with n = 5, k = 12 gives row -6 and is
        // drawn, k = 13 gives -19 and is not.
        if (y < -12 || y > BUILDING_IMAGE_ROWS)
            continue;
        gfx_copy_whole(wall, image(), 0, y);
        gfx_copy_whole(wall, image(), 192, y);
    }
}

void draw_wall(const FloorRecord *r, i16 l)
{
    i16 w = (i16)r->wall;
    u32 body = building_entry(GFX_BAND_SHEET, (i16)(2 * w - 1));
    u32 edge = building_entry(GFX_BAND_SHEET, (i16)(2 * w));
    // Three tile rows start at l + 3, l + 11 and l + 19 and end at l + 26, directly above the
    // floor strip at l + 27.
    for (i16 y = (i16)(l + 3); y <= l + 26; y = (i16)(y + 8)) {
        for (i16 x = 16; x <= 184; x = (i16)(x + 8))
            gfx_blit_entry(body, image(), x, y);
        gfx_blit_entry(edge, image(), 16, y);
    }
    // The top rows cover what the floor strip of the floor above left on this one.
    if (edge)
        for (i16 x = 16; x <= 184; x = (i16)(x + 8))
            gfx_blit_area(edge, image(), x, l, 0, 0, 8, 5);
}

void draw_objects(const FloorRecord *r, i16 l)
{
    bool night = seg_i16(BUILDING_DAY_NIGHT) == NIGHT;
    // The first kind of 0 ends the object list, so later slots are not looked at.
    for (int k = 0; k < FLOOR_OBJECTS && r->kind[k] != 0; ++k) {
        u8 kind = r->kind[k];
        if (kind > KIND_LAMP)
            continue;
        const ObjectKind *t = object_kind(kind);
        // Object positions are room-view columns, and the image begins at view column 56.
        i16 x = (i16)(r->x[k] - 56);
        if (kind == KIND_LAMP) {
            u32 lamp = building_entry(BUILDING_SHEET_MARKS, night ? 7 : 6);
            gfx_blit_area(lamp, image(), x, (i16)(l + r->y_offset[k] + 3), 0, 0, 8, night ? 10 : 4);
            continue;
        }
        i16 entry = (i16)(t->entry + (is_door_kind(kind) && r->door_open[k] ? 1 : 0));
        // Without an offset of its own an object stands on the floor: a height of 24 gives top 4,
        // so its last row is 27.
        i16 top = r->y_offset[k] != 0 ? (i16)r->y_offset[k] : (i16)(28 - t->height);
        gfx_blit_area(building_entry(BUILDING_SHEET_OBJECTS, entry), image(), x, (i16)(l + top), 0, 0,
                      t->width, t->height);
    }
}

void draw_marks(const FloorRecord *r, i16 l)
{
    for (int k = 0; k < FLOOR_OBJECTS && r->kind[k] != 0; ++k) {
        // The owner's number is also the entry of the mark. A studio door can carry both marks,
        // the owner's to its right and entry 4 at its left edge.
        u8 owner = r->owner[k];
        if (owner >= 1 && owner <= PLAYER_COUNT && !player_record(owner)->out_of_game)
            gfx_blit_entry(building_entry(BUILDING_SHEET_MARKS, owner), image(), (i16)(r->x[k] - 38),
                         (i16)(l + 4));
        if (is_door_kind(r->kind[k]) && r->room[k] == ROOM_STUDIO)
            gfx_blit_entry(building_entry(BUILDING_SHEET_MARKS, 4), image(), (i16)(r->x[k] - 60),
                         (i16)(l + 4));
    }
}

void draw_floor(i16 a, i16 l)
{
    // The strip goes first and the lift last, because the wall and the shaft are painted over what
    // is already there.
    const FloorRecord *r = floor_record(a);
    u32 strip = building_entry(GFX_BAND_SHEET, 8);
    for (i16 x = 16; x <= 184; x = (i16)(x + 8))
        gfx_blit_entry(strip, image(), x, (i16)(l + 27));
    draw_wall(r, l);
    draw_objects(r, l);
    draw_marks(r, l);
    gfx_blit_entry(building_entry(BUILDING_SHEET_PIECES, 5), image(), 2, (i16)(l + 8));
    txt_draw_centred_on_free(8, (i16)(l + 2), txt_format("#d", a), image());
    building_draw_lift(a);
}

// Day from 17:00, night from 21:00: the side sheet, the side tiles and a full redraw follow.
void follow_day_and_night()
{
    i16 wanted = clock_hour_slot() > 3 ? NIGHT : DAY;
    if (seg_i16(BUILDING_DAY_NIGHT) != wanted) {
        // The old sheet is released before its slot is overwritten, since the slot holds the
        // handle needed to free it.
        mem_free_ptr(seg_ptr(BUILDING_SIDE_SHEET));
        mem_set_field(seg_ptr(BUILDING_SIDE_SHEET), gfx_sheet_from_cache(wanted == NIGHT ? 1 : 0));
        seg_set_i16(BUILDING_DAY_NIGHT, wanted);
        seg_set_i16(BUILDING_REDRAW_ALL, 1);
        game_var_set(GAME_VAR_PRESENT_MODE, 9999);
        // The side tiles are repainted here in both cases, but the redraw flag stays set for the
        // callers that still have to read it.
        building_draw_side_tiles(wanted);
    } else if (seg_i16(BUILDING_REDRAW_ALL)) {
        building_draw_side_tiles(seg_i16(BUILDING_DAY_NIGHT));
    }
}

void draw_lifts(i16 n)
{
    // The clip returns to the whole image, as a one-floor redraw has narrowed it to 30 rows while
    // the cabin may be on another floor.
    building_clip(0, BUILDING_IMAGE_ROWS, BUILDING_IMAGE_WIDTH);
    for (i16 f = (i16)(n - 4); f <= n && f <= BUILDING_TOP_FLOOR; ++f)
        building_draw_lift(f);
    seg_set_i16(BUILDING_DRAWN_TOP, n);
}

}  // namespace

// Whole floors only: scrolls 0 to 29 give top floor 5, and 30 gives 6.
i16 building_top_for_scroll(i16 scroll) { return (i16)(scroll / BUILDING_FLOOR_ROWS + 5); }

i16 building_floor_visible(i16 floor)
{
    i16 n = seg_i16(BUILDING_VIEW_TOP);
    return floor >= n - 4 && floor <= n ? 1 : 0;
}

void building_draw_floors(i16 scroll)
{
    i16 n = building_top_for_scroll(scroll);
    // Must precede the reading of the redraw flag, because a change between day and night sets it.
    follow_day_and_night();
    bool all = seg_i16(BUILDING_REDRAW_ALL) != 0;
    i16 drawn = seg_i16(BUILDING_DRAWN_TOP);
    if (!all && n == drawn) {
        draw_lifts(n);
        return;
    }
    // Set before any drawing, since building_draw_lift asks building_floor_visible, which relies
    // on it.
    seg_set_i16(BUILDING_VIEW_TOP, n);
    i16 first = n, last = (i16)(n - 4), top = 0, bottom = BUILDING_IMAGE_ROWS;
    // Going up from top floor 5 to 6, floors 5 to 2 move down to rows 30 to 149 and floor 6 alone
    // is painted in rows 0 to 29. The opposite case paints rows 120 to 149. A jump of more than
    // one floor keeps the full range.
    if (!all && n == drawn + 1) {
        shift_image(true);
        last = n;
        bottom = BUILDING_FLOOR_ROWS;
    } else if (!all && n == drawn - 1) {
        shift_image(false);
        first = last;
        top = BUILDING_IMAGE_ROWS - BUILDING_FLOOR_ROWS;
    }
    building_clip(top, bottom, BUILDING_IMAGE_WIDTH);
    for (i16 a = first; a >= last && a > BUILDING_TOP_FLOOR; --a)
        draw_sky((i16)((n - a) * BUILDING_FLOOR_ROWS));
    // The roof reaches 37 rows above floor 13, more than one floor, so it is drawn again whenever
    // sky is in the image and the clip keeps the part in the uncovered rows. At n = 14 it starts
    // at row -7.
    if (n > BUILDING_TOP_FLOOR)
        gfx_blit_entry(building_entry(BUILDING_ROOF_SHEET, 1), image(), 0,
                     (i16)((n - BUILDING_TOP_FLOOR) * BUILDING_FLOOR_ROWS - 37));
    draw_outer_walls(n);
    // From the top down: each floor's top rows cover the floor strip of the one above.
    for (i16 a = first; a >= last; --a)
        if (a >= 1 && a <= BUILDING_TOP_FLOOR)
            draw_floor(a, (i16)((n - a) * BUILDING_FLOOR_ROWS));
    draw_lifts(n);
}

void building_draw_door(i16 floor, i16 slot, i16 state)
{
    if (room_current() != ROOM_BUILDING || slot < 0 || slot >= FLOOR_OBJECTS)
        return;
    const FloorRecord *r = floor_record(floor);
    if (!is_door_kind(r->kind[slot]))
        return;
    // Each door kind has a closed entry followed by an open one: kind 1 uses 9 and 10, kind 3 uses
    // 13 and 14.
    i16 entry = (i16)(8 + 2 * r->kind[slot] + (state == 2 ? -1 : 0));
    building_clip(0, BUILDING_IMAGE_ROWS, BUILDING_IMAGE_WIDTH);
    // This changes the image, not the screen; the door appears with the next building_blit_view.
    gfx_blit_area(building_entry(BUILDING_SHEET_OBJECTS, entry), image(), (i16)(r->x[slot] - 56),
                  (i16)((seg_i16(BUILDING_VIEW_TOP) - floor) * BUILDING_FLOOR_ROWS + 4), 0, 0, 24, 24);
}

void building_draw_side_tiles(i16 style)
{
    u32 view = building_room_view();
    bool day = style == DAY;
    u32 left = building_entry(BUILDING_SHEET_MARKS, day ? 13 : 15);
    u32 right = building_entry(BUILDING_SHEET_MARKS, day ? 12 : 14);
    u32 inner = building_entry(BUILDING_SHEET_MARKS, day ? 10 : 11);
    building_clip(0, 120, 320);
    // The first row of each tile is repeated over 109 rows. Together the columns fill 0 to 55 and
    // 264 to 319, leaving the 208 between them for the building image.
    for (i16 y = 4; y <= 112; ++y) {
        gfx_blit_area(left, view, 0, y, 0, 0, 8, 1);
        gfx_blit_area(right, view, 312, y, 0, 0, 8, 1);
        for (i16 x = 8; x <= 48; x = (i16)(x + 8)) {
            gfx_blit_area(inner, view, x, y, 0, 0, 8, 1);
            gfx_blit_area(inner, view, (i16)(x + 256), y, 0, 0, 8, 1);
        }
    }
}

void building_draw_side_panels()
{
    i16 scroll = view_scroll();
    // During the start sequence the panels are repainted even at an unchanged scroll, because the
    // crowd is drawn across these columns.
    if (scroll == seg_i16(BUILDING_SIDE_LAST_SCROLL) && game_var(GAME_VAR_START_SEQUENCE) != 1 &&
        seg_i16(BUILDING_REDRAW_ALL) == 0)
        return;
    seg_set_i16(BUILDING_REDRAW_ALL, 0);
    seg_set_i16(BUILDING_SIDE_LAST_SCROLL, scroll);
    u32 view = building_room_view();
    i16 speed = game_var(GAME_VAR_LIFT_SPEED);
    // The panels move more slowly than the building: with a speed of 3, scroll 90 lowers them by
    // 30 rows. A speed of 0 or less leaves them at the top instead of dividing by it.
    i16 b = speed > 0 ? (i16)(scroll / speed) : 0;
    building_clip(0, 120, 320);
    if (b < 109) {
        gfx_copy_area(building_entry(BUILDING_SIDE_SHEET, 2), view, 0, (i16)(b + 4), 0, 0, 56, (i16)(109 - b));
        gfx_copy_area(building_entry(BUILDING_SIDE_SHEET, 1), view, 264, (i16)(b + 4), 0, 0, 56,
                      (i16)(109 - b));
    }
    // Street pieces follow the full scroll, like the building, and lose height as they sink so
    // that they end at row 112. At scroll 10 this one starts at row 101 with 12 rows left.
    if (scroll < 23) {
        u32 e = building_entry(BUILDING_SHEET_PIECES, 2);
        gfx_blit_area(e, view, 264, (i16)(scroll + 91), 0, 0, building_entry_width(e), (i16)(22 - scroll));
    }
    if (scroll <= 11) {
        u32 e = building_entry(BUILDING_SHEET_PIECES, 3);
        gfx_blit_area(e, view, 4, (i16)(scroll + 102), 0, 0, building_entry_width(e), (i16)(11 - scroll));
    }
    if (scroll < 34)
        gfx_blit_area(building_entry(BUILDING_SHEET_OBJECTS, 27), view, 29, (i16)(scroll + 80), 0, 0, 32,
                      (i16)(33 - scroll));
}

void building_blit_view()
{
    // With the top floor matching the scroll this equals 41 - scroll % 30, between 12 and 41, so
    // the 109 rows stay within the 150 of the image. building_draw_floors must therefore have run
    // for the same scroll.
    i16 row = (i16)(seg_i16(BUILDING_VIEW_TOP) * BUILDING_FLOOR_ROWS - view_scroll() - 109);
    building_clip(0, 120, 320);
    gfx_copy_area(image(), building_room_view(), 56, 4, 0, row, BUILDING_IMAGE_WIDTH, 109);
}
