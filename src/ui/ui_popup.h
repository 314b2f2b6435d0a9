// Popup windows that keep the room view under them, text boxes composed off screen, and the
// warning, message and yes/no boxes that lie over the room view.
#pragma once
#include "shell/types.h"

// Five parallel slot arrays; slot 0 holds the text box being built, 1..4 popups and boxes.
constexpr int UI_POPUP_SLOTS = 5;
constexpr u32 UI_POPUP_X = 0x7B08;      // i16[5]: left edge in cells
constexpr u32 UI_POPUP_Y = 0x7B18;      // i16[5]: top edge in cells
constexpr u32 UI_POPUP_W = 0x8C1A;      // i16[5]: width in cells
constexpr u32 UI_POPUP_H = 0x8C24;      // i16[5]: height in cells
constexpr u32 UI_POPUP_USED = 0x8C40;   // i16[5]: 1 once the slot was opened
constexpr u32 UI_POPUP_SAVED = 0x8EC2;  // u32[5]: the room view saved under it, 0 = slot free

constexpr i16 UI_POPUP_TEXT = 1;   // draws a framed text and presents
constexpr i16 UI_POPUP_PLAIN = 3;  // the caller draws

// The planner room's block that text boxes reuse instead of allocating one each.
constexpr u32 UI_TEXT_BOX_REUSE = 0x0124;

constexpr i16 TEXT_WARNING = 89;  // "Warning:~#s"

// Opens a popup over the cells x1..x2 x y1..y2 in the first free slot from 1 up, saving the room
// view beneath. Kind 1 draws the text framed (and frees it) and presents; kind 3 draws nothing.
// Returns the slot, or -1 when all four are taken, the kind is neither, or memory is short
// (a refused kind-1 text is freed).
i16 ui_popup_open(i16 x1, i16 y1, i16 x2, i16 y2, char *text, i16 kind);
// Puts the room view saved under an open slot back, presents and frees the slot; any other slot
// number, or a slot that holds nothing, is ignored.
void ui_popup_close(i16 slot);

// Builds a text box over the cells in popup slot 0: the screen under its border ring with a
// style-1 frame over it. Returns its bitmap (the planner's reused block when it is big enough).
u32 ui_text_box_build(i16 x1, i16 y1, i16 x2, i16 y2);
// Builds, draws the text (freed) 4 px below the top, and puts the box on the screen at its cells.
void ui_text_box_show(i16 x1, i16 y1, i16 x2, i16 y2, char *text);
// Puts the built box on the screen at cell (x, y) and lets it go.
void ui_text_box_put(i16 x, i16 y);

// The warning box over popup room -1 with text 89 around text n, or around the given text.
void ui_warning(i16 n);
void ui_warning_string(const char *text);
// The message box over popup room -3 with the text as it is.
void ui_message(const char *text);
// The message box in a dialog mode (0 open, 1 close, 2 redraw), with the text unless closing.
void ui_message_box(i16 mode, const char *text);
// The yes/no box in a dialog mode with its two answer icons and the text (freed) unless closing.
void ui_yes_no_box(char *text, i16 mode);
