// The boxes of the save/load room (disk prompt, missing-save question, save-or-load choice, the
// slot list) and the disk prompt that the resource reader shows outside any room.
#pragma once
#include "shell/types.h"

constexpr u32 DLG_DISK_PROMPT_SAVED = 0x8FE0;  // u32: the saved 160x40 screen area at (80, 40)

// Window boxes over the room view, mode first (0 open, 1 close, 2 redraw); opening and redrawing
// draw the contents and present.
// Text 286, asking for the disk to save to.
void dlg_save_disk_prompt(i16 mode);
// Text 426 "Saved game not found. Quit?" with the yes and no buttons.
void dlg_save_missing_query(i16 mode);
// Text 285 with the save and load buttons.
void dlg_save_load_box(i16 mode);
// The ten slot names in two columns of five fields; presents.
void dlg_save_slot_list();
// Mode 0 saves the screen area at (80, 40) and shows text `text` in a framed box over it; mode 1
// puts the saved area back and frees it.
void dlg_disk_prompt(i16 mode, i16 text);
