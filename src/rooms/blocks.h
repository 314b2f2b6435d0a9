// The falling-blocks game on the office computer: pieces of four blocks fall into a well of
// 10 x 20 cells, the player shifts and turns them, full rows vanish, and the game ends when the
// stack reaches the top row. All of its state lives in the image (its game_vars words are the
// GAME_VAR_BLOCKS_ names) and is saved with the game.
#pragma once
#include "shell/types.h"

// The well: cell (column c, row r), row 0 at the top, at BLOCKS_WELL + 10 r + c; 0 is empty,
// else the block's colour. The falling piece is written into it and erased before each move.
constexpr u32 BLOCKS_WELL = 0x8AB4;
constexpr i16 BLOCKS_COLUMNS = 10;
constexpr i16 BLOCKS_ROWS = 20;
// The current piece's 4x4 box: its left column and top row (either may be negative).
constexpr u32 BLOCKS_PIECE_X = 0x8F0C;
constexpr u32 BLOCKS_PIECE_Y = 0x8F0E;
// Where the piece stands in the well (its x is BLOCKS_DRAWN_X, BLOCKS_NOT_DRAWN when none).
constexpr u32 BLOCKS_DRAWN_Y = 0x8F10;
constexpr u32 BLOCKS_DRAWN_PIECE = 0x8F12;
constexpr u32 BLOCKS_DRAWN_ROTATION = 0x8F14;
constexpr i16 BLOCKS_NOT_DRAWN = 999;
// The popup slot that keeps the office under the game's screen.
constexpr u32 BLOCKS_POPUP_SLOT = 0x8FDA;

// Phases: 0..41 the countdown, 42 running, 43..56 game over shown, 57 a new game.
constexpr i16 BLOCKS_PHASE_RUNNING = 42;
constexpr i16 BLOCKS_PHASE_OVER = 43;
constexpr i16 BLOCKS_PHASE_RESTART = 57;
constexpr i16 BLOCKS_START_DELAY = 8;
constexpr i16 BLOCKS_MOVE_DROP = 5;

// Colour of cell (dx, dy) of piece b (1..7) in rotation t (0..3); 0 for an empty cell and for
// a piece or rotation outside those ranges.
u8 blocks_piece_cell(i16 b, i16 t, i16 dx, i16 dy);
// 1 when a block of the current piece in rotation t with its box at (x, y) covers a filled
// cell of the well; blocks outside the well are ignored.
i16 blocks_collides(i16 t, i16 x, i16 y);
// One step of the game: fall 1 moves the piece down, 0 applies the pending move.
void blocks_step(i16 fall);
// A new game: phase 0, an empty well, no rows, move or score, delay 8, no piece, a new next one.
void blocks_new_game();
// The game's screen in a dialog mode (0 open, 1 close, 2 redraw).
void dlg_blocks_screen(i16 mode);
