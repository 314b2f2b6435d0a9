// The estate agent's rental plan: the thirteen floors in two columns, one icon per door telling
// who owns or rents it, or that a rent is waiting or the room can be rented.
#include "game/building_board.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/image_fields.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "sim/records.h"

namespace {

constexpr i16 ICON_PLAIN = 1;
constexpr i16 ICON_OWNED = 4;      // + owner: 5..7
constexpr i16 ICON_RENTABLE = 12;  // + the player a rent waits for: 13..15
constexpr i16 PIECE_LIFT = 8;
constexpr i16 PIECE_HEADER = 9;
constexpr i16 PIECE_NUMBER = 10;
constexpr i16 PIECE_FLOOR_LINE = 11;
constexpr i16 BAND_ROWS = 15;
constexpr i16 RIGHT_COLUMN_FLOORS = 7;  // floors 1..7 on the right, 8..13 on the left

bool is_player(int p) { return p >= 1 && p <= PLAYER_COUNT; }

void draw_floor(u32 pieces, i16 floor, i16 y, i16 dx)
{
    gfx_blit_to_view(gfx_sheet_entry(pieces, PIECE_NUMBER), (i16)(8 + dx), y);
    txt_draw_free((i16)(11 + dx), (i16)(y - 5), txt_format("#_2d", floor));
    u32 line = gfx_sheet_entry(pieces, PIECE_FLOOR_LINE);
    for (i16 x = 25; x < 145; x = (i16)(x + 8))
        gfx_blit_to_view(line, (i16)(x + dx), y);
    gfx_blit_to_view(line, (i16)(144 + dx), y);
    gfx_blit_to_view(gfx_sheet_entry(pieces, PIECE_LIFT), (i16)(84 + dx), (i16)(y + 2));
}

}  // namespace

void building_sign_screen_pos(i16 floor, i16 door, i16 *x, i16 *y)
{
    static const struct {
        u8 door_x;
        i16 x;
    } columns[] = {{80, 38}, {116, 61}, {180, 106}, {216, 129}};
    *y = (i16)(219 - 15 * floor);
    *x = 0;
    u8 door_x = floor_record(floor)->x[door];
    for (const auto &c : columns)
        if (c.door_x == door_x)
            *x = c.x;
    if (floor <= RIGHT_COLUMN_FLOORS) {
        *y = (i16)(*y - 105);
        *x = (i16)(*x + 160);
    }
}

// A studio's pending byte is signed: 1..3 a rent waits for that player (only while a production
// runs), 0 none and -1 a pending release, which shows the renter like 0.
i16 building_rental_icon(i16 floor, i16 door)
{
    const FloorRecord *r = floor_record(floor);
    u8 s = r->rent_index[door], owner = r->owner[door];
    if (s == 0 && owner != 0)
        return (i16)(ICON_OWNED + owner);
    if (s >= 1 && s <= STUDIO_COUNT) {
        const StudioRecord *studio = studio_record(s);
        i8 pending = (i8)studio->pending;
        if (is_player(pending))
            return (i16)(ICON_RENTABLE + pending);
        if (is_player(studio->renter))
            return (i16)(ICON_PLAIN + studio->renter);
        return ICON_RENTABLE;
    }
    return ICON_PLAIN;
}

void room_rental_draw()
{
    u32 pieces = room_sheet(1);
    gfx_clip_room_view();
    gfx_fill_rect(room_view(), 0, 0, 40, 120, 0);
    ui_draw_view_frame();
    gfx_blit_to_view(gfx_sheet_entry(pieces, PIECE_HEADER), 25, 7);
    for (i16 band = 0; band < 7; ++band) {
        i16 y = (i16)(7 + BAND_ROWS * band);
        draw_floor(pieces, (i16)(RIGHT_COLUMN_FLOORS - band), y, 160);
        if (band >= 1)
            draw_floor(pieces, (i16)(14 - band), y, 0);
    }
    for (i16 f = 1; f <= FLOOR_COUNT; ++f) {
        const FloorRecord *r = floor_record(f);
        for (i16 k = 0; k < 4 && r->kind[k] >= 1 && r->kind[k] <= 3; ++k) {
            i16 x = 0, y = 0;
            building_sign_screen_pos(f, k, &x, &y);
            gfx_blit_to_view(gfx_sheet_entry(pieces, building_rental_icon(f, k)), x, y);
        }
    }
}
