// The game's start-up: the two game arguments, the runtime, the fixed graphics, the language, the
// tables of the world and the new-game state, the intro and the status panel, in their order.
#pragma once
#include "runtime/gfx_draw.h"
#include "shell/types.h"
#include "ui/ui_status.h"

constexpr u32 RES_TEXT_BLOCK_BYTES = 6800;   // the buffer resource 208 is read into
constexpr i32 RES_INITIAL_TABLES = 208;
constexpr i32 RES_COVERAGE_MAP = 164;
constexpr u32 COVERAGE_MAP_BLOCK_BYTES = 9216;
constexpr u32 COVERAGE_MAP_RES_BYTES = 4578;
constexpr u32 PLAYER_COVERAGE_FIELD = 0x8B8A;  // u32: the player coverage block
constexpr i16 RIVAL_MONEY_STARS_MAX = 10;

// Kept bitmaps (u32 fields) not named by their users' headers.
constexpr u32 PANEL_WINDOW_BITMAP = 0x7BDC;    // 104x58

// The number of leading '*' of the second argument (0..10): the rivals' starting money.
i16 game_rival_money_stars();
// Start-up step 1: the language of the first argument and the stars of the second.
void game_read_arguments(i32 argc, char **argv);
// Start-up steps 2 to 15, after which the main loop may run.
void game_start_up();
// Splits resource 208 into the image, loads the text table, gives the players their default
// names and channels, clears the offers and text caches and sets the normal speed.
void game_init_data();
// The status panel drawn from sheets 9 and 10 and shown, then the player lamps.
void game_show_status_panel();
