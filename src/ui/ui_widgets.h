// Widgets the rooms share: framed panels of 2-px rows, the carry-case panel that shows what the
// player holds, the image carried on the pointer, and the one-line text editor for names.
#pragma once
#include "shell/types.h"

constexpr u32 UI_BAG_PANEL_POPUP = 0x8FB4;  // i16: popup slot of the open carry-case panel

// A panel frame of the style (0..7; pieces of the room sheet in slot DS:0x0100) over pixels
// x1..x2-1 x y1..y2-1 of the target; switches the clip window off.
void ui_draw_panel_frame(i16 x1, i16 y1, i16 x2, i16 y2, i16 style, u32 target);
void ui_draw_panel_frame_on_view(i16 x1, i16 y1, i16 x2, i16 y2, i16 style);

// The carry-case panel of kind 1..7: mode 0 opens it in a popup and draws it, 2 draws it again,
// 1 closes the popup; other modes do nothing. Sets the clip window to the room view.
void ui_bag_panel(i16 mode, i16 kind);

// Makes a width x height picture of the kind with the text (freed) ride on the pointer, held at
// (pointer - (x, y)), or at the previous grab point when x is -1. Nothing while one is carried.
void ui_carry_pick_up(i16 width, i16 height, i16 x, i16 y, char *text, i16 kind);
// Frees the carried picture and gives the pointer back its arrow and limits.
void ui_carry_drop();

// Edits the text in buffer (capacity bytes with the NUL) on the room view at (x, y) in a field of
// `cells` cells; returns 0 on Enter, -1 on Escape, leaving what was typed in the buffer.
i16 ui_edit_line(i16 x, i16 y, i16 cells, char *buffer, u16 capacity);
