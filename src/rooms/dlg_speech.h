// The characters' speech boxes over the room view (the sweetheart, the boss, the porter) and the
// boss's dialogue: his line in a box above, the player's answers below, stepped through with two
// arrows. Every routine takes the dialog mode first (0 open, 1 close, 2 redraw); a text handed in
// as a string is the routine's to free, in every mode.
#pragma once
#include "shell/types.h"

constexpr u32 BOSS_LAST_TEXT = 0x14EA;    // i16: text number of the boss's line now shown
constexpr u32 BOSS_MENU_CLOSED = 0x14EC;  // i16: 1 while the answer menu is off the window stack

// boss_menu_state (game_vars[100]) besides the answer sets 1..5.
constexpr i16 BOSS_MENU_GREETING = 0;  // the player greets the boss
constexpr i16 BOSS_MENU_FINAL = -1;    // the boss's last word is shown, the answers are gone
constexpr i16 BOSS_MENU_DONE = -2;     // the dialogue is closed
constexpr i16 BOSS_ANSWER_SETS = 5;    // their answers: BOSS_ANSWERS, their counts: BOSS_ANSWER_COUNTS

// The speech box of the sweetheart: mode 0 draws the text, presents and enters the speech popup
// (room -6), which room_back closes with mode 1; mode 2 repaints the frame alone.
void dlg_speech_box(i16 mode, char *text);
// The sweetheart's greeting in the speech box: "Hello <name>, <mood>", her mood by the human's
// affection, or her pity once he is out of the game. Presents.
void dlg_sweetheart_greeting(i16 mode);
// The boss's long speech of the daily review; mode 2 replaces the text. Does not present.
void dlg_boss_speech(i16 mode, char *text);
// The porter's remark at his desk (rooms/dlg_porter.cpp). Presents.
void dlg_porter_speech(i16 mode, char *text);
// The boss's dialogue by boss_menu_state: the greeting box with the boss's line (text, or the
// line shown last for -1, formatted with the human's name) and, below, the answer menu, which
// shows the player's greeting before the first set and closes as soon as a final reply is shown.
// Mode 1 closes whatever is still open. The caller presents.
void dlg_boss_dialogue(i16 mode, i16 text);
