// The status panel below the room view: its three status lines (money, viewers, clock), the
// panel picture and its reveal, and the sweetheart's affection bar.
#pragma once
#include "shell/types.h"

constexpr u32 UI_STATUS_BITMAP = 0x8E88;      // u32: 48x11 BitmapBlock a line is composed in
constexpr u32 UI_STATUS_BACKGROUND = 0x8E66;  // u32: 48x11 piece of the panel under every line
constexpr u32 UI_PANEL_BITMAP = 0x8EB2;       // u32: 320x80 status panel (screen rows 120..199)
constexpr u32 UI_PANEL_SHEET = 0x79A2;        // u32: the sheet of resource 15
constexpr u32 UI_VIEWERS_BLANK = 0x145A;      // " "
constexpr u32 UI_MONEY_FORMAT = 0x1344;       // "#_6l"
constexpr u32 UI_MILLIONS_ONE_DECIMAL = 0x12C2;   // "#d,#d"
constexpr u32 UI_MILLIONS_TWO_DECIMALS = 0x12C8;  // "#d,#+02d"
constexpr i16 UI_STATUS_X = 152;              // cell 19
constexpr i16 UI_STATUS_Y_MONEY = 127;
constexpr i16 UI_STATUS_Y_VIEWERS = 147;
constexpr i16 UI_STATUS_Y_CLOCK = 180;
constexpr i16 UI_STATUS_WIDTH = 48;
constexpr i16 UI_STATUS_ROWS = 11;
constexpr i16 UI_PANEL_Y = 120;
constexpr i16 UI_PANEL_ROWS = 80;
constexpr i32 RES_PANEL_PIECES = 9;
constexpr i32 RES_PANEL_LAMPS = 10;
constexpr i32 RES_PANEL_SHEET = 15;

// The text centred on x 21 of a fresh copy of the background, put on the screen at (152, y).
// Sets the clip window to the room view.
void ui_status_text(const char *text, i16 y);
// The human's available money in thousands on the money line.
void ui_show_money();
// The human's viewers in millions on the viewers line; blank while the simulation is held or
// before 18:00.
void ui_show_viewers();
// A value in millions with a decimal comma: kind 2 (and kind 3 below a million) with two
// decimals, kind 1 (and kind 3 from a million on) with one, both rounded. A new text the caller
// frees, or null for other kinds.
char *txt_format_millions(i32 value, i16 kind);
// Composes the status panel in ui_panel_bitmap from the sheets of resources 9 and 10, which the
// caller has put in the room slots DS:0x0100 and DS:0x0104 (free at start-up), and the panel
// sheet.
void ui_draw_status_panel();
// Wipes ui_panel_bitmap in from the edges at screen row 120, then puts it there whole.
void ui_show_status_panel();
// The 46-pixel affection bar at screen (128, 171), lit up to the human's affection.
void ui_draw_affection_bar();
