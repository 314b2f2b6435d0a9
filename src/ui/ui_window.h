// The modal boxes over the room view: one routine opens, redraws and closes them, keeping the
// background under each open box on a stack of popup slots so that boxes nest and a close
// restores the picture below exactly.
#pragma once
#include "shell/types.h"

// Dialog modes, the first argument of ui_window_box and of every dlg_ routine.
constexpr i16 DLG_OPEN = 0;
constexpr i16 DLG_CLOSE = 1;
constexpr i16 DLG_REDRAW = 2;

constexpr u32 WINDOW_STACK = 0x8FE8;        // i16[5]: popup slot of each open box, bottom first
constexpr u32 WINDOW_STACK_COUNT = 0x14EE;  // i16: open boxes
constexpr int WINDOW_STACK_MAX = 5;         // the next word belongs to the transmitter auction box

// A standard box: corner cells (inclusive) and frame style (1 tile set A, 2 tile set B).
struct UiBox {
    i16 x1, y1, x2, y2;
    i16 style;
};

constexpr UiBox UI_BOX_MESSAGE = {10, 3, 30, 8, 1};          // warnings and messages
constexpr UiBox UI_BOX_YES_NO = {8, 3, 31, 12, 1};
constexpr UiBox UI_BOX_STUDIO_MENU = {11, 3, 31, 9, 1};
constexpr UiBox UI_BOX_CRITIQUE = {11, 3, 31, 9, 2};         // over the studio menu
constexpr UiBox UI_BOX_SUPERMARKET_MENU = {7, 2, 26, 10, 1};
constexpr UiBox UI_BOX_PRESENT_CATALOGUE = {10, 0, 38, 11, 1};
constexpr UiBox UI_BOX_SPEECH = {21, 2, 38, 13, 1};
constexpr UiBox UI_BOX_BOSS_GREETING = {19, 1, 38, 8, 1};
constexpr UiBox UI_BOX_BOSS_ANSWERS = {19, 9, 38, 13, 2};
constexpr UiBox UI_BOX_BOSS_SPEECH = {19, 1, 38, 13, 2};
constexpr UiBox UI_BOX_PORTER_SPEECH = {26, 2, 38, 12, 1};
constexpr UiBox UI_BOX_AGENCY_REBUFF = {2, 2, 18, 7, 1};
constexpr UiBox UI_BOX_NEWS_NOTICE = {2, 2, 16, 7, 1};
constexpr UiBox UI_BOX_SAVE_DISK_PROMPT = {10, 5, 29, 9, 2};
constexpr UiBox UI_BOX_SAVE_MISSING = {10, 3, 29, 11, 1};
constexpr UiBox UI_BOX_SAVE_LOAD = {10, 3, 29, 11, 2};

// Sets the clip window to the room view, then: DLG_OPEN saves the room view under the cells in
// a popup slot on top of the stack and draws the frame; DLG_REDRAW draws the frame (fill tiles
// over the whole box) again; DLG_CLOSE takes the top box off the stack, restores the picture
// under it and presents. Opening and redrawing do not present. An open with the stack or the
// popup slots full, and a close on an empty stack, are ignored; other modes do nothing more.
void ui_window_box(i16 mode, i16 x1, i16 y1, i16 x2, i16 y2, i16 style);
// The same for a standard box.
void ui_window_box_std(i16 mode, const UiBox &box);
