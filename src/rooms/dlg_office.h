// Dialogs of the office and the planner: the pinned notice, the archive's genre menu, the
// options panel with its switch strip, and the queue of important messages.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 GENRE_MENU_SLOT = 0x8FC0;    // i16: popup slot of the open genre menu
constexpr u32 GENRE_MENU_STATES = 0x8FC2;  // i16 at + 2g, g = 1..11: icon state 0..5

// Player p's notice over the screen at (40, 16); the next present of the room view erases it.
void dlg_player_notice(i16 p);
// The genre menu over cells (x, y)-(x + 11, y + 11) of room_owner's shelves: mode 0 opens,
// 1 closes, others do nothing beyond the icon states.
void dlg_genre_menu(i16 x, i16 y, i16 mode);
// The options panel with its three switches and speed buttons into the room view; presents.
void dlg_options_panel();
// One switch at slider offset 0 (on) .. 30 (off) into the strip bitmap of room slot 4.
void dlg_options_switch(i16 offset);
// Shows and removes the head of the human's message queue for player p; presents.
void dlg_next_message(i16 p);
