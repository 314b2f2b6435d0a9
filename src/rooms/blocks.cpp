// The falling-blocks rules: a piece enters, takes the pending move, falls, lands, and full rows
// vanish.
#include "rooms/blocks.h"

#include "runtime/game_vars.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"

namespace {

constexpr i16 PIECE_COUNT = 7;
constexpr i16 SCORE_MAX = 9999;
constexpr i16 SPAWN_X = 3;
constexpr u16 SALT_NEXT_PIECE = 1;

i16 var(int n) { return game_var(n); }
void set_var(int n, i16 v) { game_var_set(n, v); }

u32 cell_at(i16 c, i16 r) { return BLOCKS_WELL + 10u * (u32)r + (u32)c; }
bool in_well(i16 c, i16 r) { return c >= 0 && c < BLOCKS_COLUMNS && r >= 0 && r < BLOCKS_ROWS; }

// Writes (or, with colour 0 for every block, erases) a piece into the well. Blocks outside
// the well are skipped: a new piece's upper rows lie above row 0, and writing them would reach
// the image fields before the well.
void put_piece(i16 b, i16 t, i16 x, i16 y, bool erase)
{
    for (i16 dx = 0; dx < 4; ++dx)
        for (i16 dy = 0; dy < 4; ++dy) {
            u8 v = blocks_piece_cell(b, t, dx, dy);
            i16 c = (i16)(x + dx), r = (i16)(y + dy);
            if (v != 0 && in_well(c, r))
                seg_set_u8(cell_at(c, r), erase ? 0 : v);
        }
}

// 1 when a block of the piece would lie left or right of the well.
bool outside_sides(i16 b, i16 t, i16 x)
{
    for (i16 dx = 0; dx < 4; ++dx)
        for (i16 dy = 0; dy < 4; ++dy)
            if (blocks_piece_cell(b, t, dx, dy) != 0 && (x + dx < 0 || x + dx >= BLOCKS_COLUMNS))
                return true;
    return false;
}

bool below_floor(i16 b, i16 t, i16 y)
{
    for (i16 dx = 0; dx < 4; ++dx)
        for (i16 dy = 0; dy < 4; ++dy)
            if (blocks_piece_cell(b, t, dx, dy) != 0 && y + dy >= BLOCKS_ROWS)
                return true;
    return false;
}

// The lowest row of the box that holds a block in rotation 0.
i16 lowest_row(i16 b)
{
    for (i16 dy = 3; dy > 0; --dy)
        for (i16 dx = 0; dx < 4; ++dx)
            if (blocks_piece_cell(b, 0, dx, dy) != 0)
                return dy;
    return 0;
}

void spawn()
{
    i16 b = var(GAME_VAR_BLOCKS_NEXT);
    set_var(GAME_VAR_BLOCKS_PIECE, b);
    set_var(GAME_VAR_BLOCKS_ROTATION, 0);
    set_var(GAME_VAR_BLOCKS_NEXT, rand_range(PIECE_COUNT, SALT_NEXT_PIECE));
    seg_set_i16(BLOCKS_PIECE_Y, (i16)-lowest_row(b));
    seg_set_i16(BLOCKS_PIECE_X, SPAWN_X);
    seg_set_i16(BLOCKS_DRAWN_X, BLOCKS_NOT_DRAWN);
}

// Tries the pending move at the current position; every move but the drop is used up.
void apply_move(i16 b)
{
    i16 move = var(GAME_VAR_BLOCKS_MOVE);
    i16 t = var(GAME_VAR_BLOCKS_ROTATION);
    i16 x = seg_i16(BLOCKS_PIECE_X), y = seg_i16(BLOCKS_PIECE_Y);
    if (move == 1 || move == 2) {
        i16 turned = (i16)((t + (move == 1 ? 3 : 1)) & 3);
        if (!outside_sides(b, turned, x) && blocks_collides(turned, x, y) == 0)
            set_var(GAME_VAR_BLOCKS_ROTATION, turned);
    } else if (move == 3 || move == 4) {
        i16 moved = (i16)(x + (move == 3 ? -1 : 1));
        if (!outside_sides(b, t, moved) && blocks_collides(t, moved, y) == 0)
            seg_set_i16(BLOCKS_PIECE_X, moved);
    }
    if (move != BLOCKS_MOVE_DROP)
        set_var(GAME_VAR_BLOCKS_MOVE, 0);
}

bool row_full(i16 r)
{
    for (i16 c = 0; c < BLOCKS_COLUMNS; ++c)
        if (seg_u8(cell_at(c, r)) == 0)
            return false;
    return true;
}

bool row_empty(i16 r)
{
    for (i16 c = 0; c < BLOCKS_COLUMNS; ++c)
        if (seg_u8(cell_at(c, r)) != 0)
            return false;
    return true;
}

// Moves the rows above r down one and clears row 0.
void remove_row(i16 r)
{
    for (i16 k = r; k > 0; --k)
        for (i16 c = 0; c < BLOCKS_COLUMNS; ++c)
            seg_set_u8(cell_at(c, k), seg_u8(cell_at(c, (i16)(k - 1))));
    for (i16 c = 0; c < BLOCKS_COLUMNS; ++c)
        seg_set_u8(cell_at(c, 0), 0);
}

// Rows are examined from the bottom up; a removed row's index is examined again, since the row
// above has moved into it. A block left in row 0 after any examined row ends the game.
void clear_rows()
{
    for (i16 r = BLOCKS_ROWS - 1; r >= 0;) {
        if (row_full(r)) {
            remove_row(r);
            i16 rows = (i16)(var(GAME_VAR_BLOCKS_ROWS) + 1);
            set_var(GAME_VAR_BLOCKS_ROWS, rows);
            if (rows % 10 == 0 && var(GAME_VAR_BLOCKS_DELAY) > 1)
                set_var(GAME_VAR_BLOCKS_DELAY, (i16)(var(GAME_VAR_BLOCKS_DELAY) - 1));
        } else {
            --r;
        }
        if (!row_empty(0))
            set_var(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_OVER);
    }
}

i16 piece_value(i16 b)
{
    return b >= 1 && b <= PIECE_COUNT ? (i16)seg_i8(BLOCKS_PIECE_VALUES + (u32)(b - 1)) : (i16)0;
}

void land(i16 b)
{
    set_var(GAME_VAR_BLOCKS_MOVE, 0);
    i32 score = var(GAME_VAR_BLOCKS_SCORE) + piece_value(b) * (9 - var(GAME_VAR_BLOCKS_DELAY));
    if (score > SCORE_MAX) {
        set_var(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_OVER);
        score = SCORE_MAX;
    }
    set_var(GAME_VAR_BLOCKS_SCORE, (i16)score);
    if (var(GAME_VAR_BLOCKS_BEST) < score)
        set_var(GAME_VAR_BLOCKS_BEST, (i16)score);
    // The piece stays where it was last drawn. One that never was (it landed as it entered, on
    // a filled top) stays where it is, so that row 0 fills and the game ends; its drawn place
    // would be column 999, past the well.
    if (seg_i16(BLOCKS_DRAWN_X) == BLOCKS_NOT_DRAWN)
        put_piece(b, var(GAME_VAR_BLOCKS_ROTATION), seg_i16(BLOCKS_PIECE_X), seg_i16(BLOCKS_PIECE_Y), false);
    else
        put_piece(seg_i16(BLOCKS_DRAWN_PIECE), seg_i16(BLOCKS_DRAWN_ROTATION), seg_i16(BLOCKS_DRAWN_X),
                  seg_i16(BLOCKS_DRAWN_Y), false);
    set_var(GAME_VAR_BLOCKS_PIECE, 0);
    clear_rows();
}

}  // namespace

u8 blocks_piece_cell(i16 b, i16 t, i16 dx, i16 dy)
{
    if (b < 1 || b > PIECE_COUNT || t < 0 || t > 3 || dx < 0 || dx > 3 || dy < 0 || dy > 3)
        return 0;
    return seg_u8(BLOCKS_PIECE_BASE + 64u * (u32)b + 16u * (u32)t + 4u * (u32)dx + (u32)dy);
}

i16 blocks_collides(i16 t, i16 x, i16 y)
{
    i16 b = var(GAME_VAR_BLOCKS_PIECE);
    for (i16 dx = 0; dx < 4; ++dx)
        for (i16 dy = 0; dy < 4; ++dy) {
            i16 c = (i16)(x + dx), r = (i16)(y + dy);
            if (blocks_piece_cell(b, t, dx, dy) != 0 && in_well(c, r) && seg_u8(cell_at(c, r)) != 0)
                return 1;
        }
    return 0;
}

void blocks_step(i16 fall)
{
    if (var(GAME_VAR_BLOCKS_PIECE) != 0) {
        if (seg_i16(BLOCKS_DRAWN_X) != BLOCKS_NOT_DRAWN)
            put_piece(seg_i16(BLOCKS_DRAWN_PIECE), seg_i16(BLOCKS_DRAWN_ROTATION), seg_i16(BLOCKS_DRAWN_X),
                      seg_i16(BLOCKS_DRAWN_Y), true);
    } else {
        spawn();
    }
    i16 b = var(GAME_VAR_BLOCKS_PIECE);
    apply_move(b);
    i16 t = var(GAME_VAR_BLOCKS_ROTATION);
    i16 x = seg_i16(BLOCKS_PIECE_X), y = seg_i16(BLOCKS_PIECE_Y);
    if (below_floor(b, t, y) || blocks_collides(t, x, y) != 0) {
        land(b);
        return;
    }
    put_piece(b, t, x, y, false);
    seg_set_i16(BLOCKS_DRAWN_PIECE, b);
    seg_set_i16(BLOCKS_DRAWN_ROTATION, t);
    seg_set_i16(BLOCKS_DRAWN_X, x);
    seg_set_i16(BLOCKS_DRAWN_Y, y);
    seg_set_i16(BLOCKS_PIECE_Y, (i16)(y + fall));
}

void blocks_new_game()
{
    set_var(GAME_VAR_BLOCKS_PHASE, 0);
    for (u32 i = 0; i < (u32)(BLOCKS_COLUMNS * BLOCKS_ROWS); ++i)
        seg_set_u8(BLOCKS_WELL + i, 0);
    set_var(GAME_VAR_BLOCKS_ROWS, 0);
    set_var(GAME_VAR_BLOCKS_MOVE, 0);
    set_var(GAME_VAR_BLOCKS_SCORE, 0);
    set_var(GAME_VAR_BLOCKS_ROTATION, 0);
    set_var(GAME_VAR_BLOCKS_DELAY, BLOCKS_START_DELAY);
    set_var(GAME_VAR_BLOCKS_PIECE, 0);
    set_var(GAME_VAR_BLOCKS_NEXT, rand_range(PIECE_COUNT, SALT_NEXT_PIECE));
}
