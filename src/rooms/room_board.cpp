// The notice board: taking a sign, dropping it elsewhere (which picks up the sign that hung
// there), and putting the last one on the place the first was taken from. Every drop is a swap,
// so the thirteen rows always hold the same signs.
#include "rooms/room_board.h"

#include "game/building_board.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "sim/records.h"
#include "ui/ui_widgets.h"

namespace {

constexpr u16 BOARD_TAKE = 0;
constexpr u16 BOARD_CARRY = 1;
constexpr i16 SIGN_WIDTH = 72;
constexpr i16 SIGN_ROWS = 8;

// The carried sign is game_vars[1], [2] (floor, door), the one a drop displaced [3], [7].
u8 *sign_at(i16 row, i16 column) { return board_row(row)->sign[column]; }

// The carried sign's picture: the owner's plate, else the neutral one.
i16 sign_style(i16 floor, i16 door)
{
    u8 owner = floor_record(floor)->owner[door];
    return owner >= 1 && owner <= PLAYER_COUNT ? (i16)(owner + 1) : 5;
}

void pick_up(i16 floor, i16 door, i16 x, i16 y)
{
    game_var_set(GAME_VAR_SHELF_SLOT, floor);
    game_var_set(GAME_VAR_SHELF, door);
    ui_carry_pick_up(SIGN_WIDTH, SIGN_ROWS, x, y, building_door_sign_text(floor, door),
                     sign_style(floor, door));
}

void redraw()
{
    room_board_draw();
    gfx_present();
}

void take(i16 row, i16 column, i16 x, i16 y)
{
    u8 *s = sign_at(row, column);
    pick_up(s[0], s[1], x, y);
    s[1] = (u8)(s[1] + BOARD_SIGN_CARRIED);
    redraw();
    room_set_substate(BOARD_CARRY);
}

// The carried sign goes onto the place; the sign that hung there (unless it is the marked place
// the move began from) rides on with the same grab point.
void drop(i16 row, i16 column)
{
    u8 *s = sign_at(row, column);
    bool marked = s[1] >= BOARD_SIGN_CARRIED;
    game_var_set(GAME_VAR_STATION_PLAYER, marked ? 0 : s[0]);
    game_var_set(GAME_VAR_SERIES_INFO, marked ? 0 : s[1]);
    s[0] = (u8)game_var(GAME_VAR_SHELF_SLOT);
    s[1] = (u8)game_var(GAME_VAR_SHELF);
    ui_carry_drop();
    if (marked)
        room_set_substate(BOARD_TAKE);
    else
        pick_up(game_var(GAME_VAR_STATION_PLAYER), game_var(GAME_VAR_SERIES_INFO), -1, 0);
    redraw();
}

}  // namespace

i16 room_board_sign_hit(i16 row, i16 column, i16 *x, i16 *y)
{
    i16 shift = column >= 2 ? 9 : 0;
    *x = (i16)(75 * column + 6 + shift);
    *y = (i16)(110 - 8 * row);
    i16 px = input_hotspot_x(), py = input_hotspot_y();
    return px >= *x && px <= 75 * column + 80 + shift && py >= *y && py <= *y + 7;
}

i16 room_board_sign_usable(i16 floor, i16 door)
{
    // An entry of a loaded file may name a floor or door the building does not have.
    if (door >= BOARD_SIGN_CARRIED || !building_sign_door_valid(floor, door))
        return 0;
    const FloorRecord *r = floor_record(floor);
    return r->sign_text[door] != 0 || r->room[door] == ROOM_STUDIO;
}

void room_board_click()
{
    u16 sub = room_substate();
    if (sub != BOARD_TAKE && sub != BOARD_CARRY)
        return;
    for (i16 row = 1; row <= BOARD_SIGN_ROWS; ++row) {
        for (i16 column = 0; column < BOARD_SIGN_COLUMNS; ++column) {
            i16 x = 0, y = 0;
            if (!room_board_sign_hit(row, column, &x, &y))
                continue;
            const u8 *s = sign_at(row, column);
            if (sub == BOARD_TAKE && room_board_sign_usable(s[0], s[1])) {
                take(row, column, x, y);
                return;
            }
            if (sub == BOARD_CARRY && (s[1] >= BOARD_SIGN_CARRIED || room_board_sign_usable(s[0], s[1]))) {
                drop(row, column);
                return;
            }
        }
    }
}

void room_board_rebuild()
{
    for (i16 row = 1; row <= BOARD_SIGN_ROWS; ++row)
        *board_row(row) = BoardRow{};
    for (i16 f = 1; f <= FLOOR_COUNT; ++f) {
        const FloorRecord *r = floor_record(f);
        // A door at an x of no column hangs in the column of the door before it (the first
        // door in column 0).
        i16 column = 0;
        for (i16 k = 0; k < BOARD_SIGN_COLUMNS && r->kind[k] >= 1 && r->kind[k] <= 3; ++k) {
            for (i16 c = 0; c < BOARD_SIGN_COLUMNS; ++c)
                if (r->x[k] == BOARD_COLUMN_DOOR_X[c])
                    column = c;
            sign_at(f, column)[0] = (u8)f;
            sign_at(f, column)[1] = (u8)k;
        }
    }
}
