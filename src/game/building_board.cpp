// The board of signs of the notice board and the lift panel, and the sign texts it shows.
#include "game/building_board.h"

#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"

namespace {

// Draws the board as 13 rows of four signs, each a {floor, door} pair taken from the board rows.
// building_sign_plate checks the pair and picks the plate, and only then does room_board_draw ask
// building_door_sign_text for the words. That function indexes the floor record without a check,
// so its callers must have a valid door without the carried mark.
constexpr i16 BOARD_ROWS = 13;
constexpr i16 PLATE_NO_ROOM = 1;
constexpr i16 PLATE_NEUTRAL = 5;
constexpr i16 PIECE_DIVIDER = 6;
constexpr i16 PIECE_EMPTY_PLACE = 7;
constexpr i16 TEXT_INFO_BOARD = 96;
constexpr i16 TEXT_PORTER = 136;
constexpr i16 COLUMN_X[4] = {0, 75, 159, 234};

const char *name_of(u32 handle) { return handle != 0 ? mem_at<char>(handle) : nullptr; }

}  // namespace

i16 building_sign_door_valid(i16 floor, i16 door)
{
    if (door >= BOARD_SIGN_CARRIED)
        door = (i16)(door - BOARD_SIGN_CARRIED);
    return floor >= 1 && floor <= FLOOR_COUNT && door >= 0 && door < FLOOR_OBJECTS;
}

char *building_door_sign_text(i16 floor, i16 door)
{
    const FloorRecord *r = floor_record(floor);
    i16 t = r->short_text[door] != 0 ? r->short_text[door] : r->sign_text[door];
    u8 owner = r->owner[door];
    // Any other owner value has no player record to take a name from, so the sign shows the text
    // alone.
    if (owner < 1 || owner > PLAYER_COUNT)
        return txt_format(txt_text(t));
    const PlayerRecord *p = player_record(owner);
    const char *name = name_of(r->room[door] == ROOM_OFFICE ? p->name : p->channel_name);
    return txt_format("#s #s", txt_text(t), name);
}

i16 building_sign_plate(i16 floor, i16 door)
{
    if (!building_sign_door_valid(floor, door))
        return PLATE_NO_ROOM;
    const FloorRecord *r = floor_record(floor);
    if (r->room[door] == 0)
        return PLATE_NO_ROOM;
    u8 owner = r->owner[door];
    return owner >= 1 && owner <= PLAYER_COUNT ? (i16)(1 + owner) : PLATE_NEUTRAL;
}

void room_board_draw()
{
    u32 pieces = room_sheet(0);
    gfx_fill_rect(room_view(), 0, 0, 40, 120, 0);
    ui_draw_view_frame();
    gfx_clip_room_view();
    // Applies to all text drawn until it is set back at the end, so an early return in between
    // would leave the other font on.
    seg_set_i16(TXT_ALT_FONT, 1);
    for (i16 r = 0; r < BOARD_ROWS; ++r) {
        // Rows are drawn from the bottom up: row 0 at y 102, row 12 at y 6.
        i16 y = (i16)(102 - 8 * r);
        gfx_blit_to_view(gfx_sheet_entry(pieces, PIECE_DIVIDER), 154, (i16)(5 + 8 * r));
        const BoardRow *row = board_row(r + 1);
        for (int i = 0; i < 4; ++i) {
            i16 x = COLUMN_X[i], floor = row->sign[i][0], door = row->sign[i][1];
            // A carried sign leaves an empty place, and the continue keeps its door number of 100
            // or more away from the lookups below.
            if (door >= BOARD_SIGN_CARRIED) {
                gfx_blit_to_view(gfx_sheet_entry(pieces, PIECE_EMPTY_PLACE), (i16)(x + 6), y);
                continue;
            }
            // An entry naming no door of the building is drawn as a door without a room.
            i16 plate = building_sign_plate(floor, door);
            gfx_blit_to_view(gfx_sheet_entry(pieces, plate), (i16)(x + 6), y);
            // The plate test comes first because it rules out pairs that would index outside the
            // floor records.
            if (plate != PLATE_NO_ROOM && floor_record(floor)->sign_text[door] != 0)
                txt_draw_free((i16)(x + 8), (i16)(96 - 8 * r), building_door_sign_text(floor, door));
        }
    }
    // The two fixed signs take the last and first places of the bottom row, and are drawn after
    // the loop so that they cover what it put there.
    gfx_blit_to_view(gfx_sheet_entry(pieces, PLATE_NEUTRAL), 240, 102);
    txt_draw(242, 96, txt_text(TEXT_INFO_BOARD));
    gfx_blit_to_view(gfx_sheet_entry(pieces, PLATE_NEUTRAL), 6, 102);
    txt_draw(8, 96, txt_text(TEXT_PORTER));
    seg_set_i16(TXT_ALT_FONT, 0);
}
