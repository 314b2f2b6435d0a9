// The falling-blocks screen: the computer's picture with the four counters, the well, the next
// piece and the countdown or game-over pictures, drawn into the room view from the office's
// sheet. The redraw also runs the game over: its pictures stay for 14 redraws, then a new game.
#include "rooms/blocks.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "ui/ui_popup.h"

namespace {

// Entries of the office's sheet.
constexpr i16 ENTRY_SCREEN = 11;
constexpr i16 ENTRY_BLOCK_BEFORE_FIRST = 11;  // a block of colour k is entry 11 + k
constexpr i16 ENTRY_EMPTY_CELL = 17;
constexpr i16 ENTRY_GAME_OVER_TOP = 25;
constexpr i16 ENTRY_GAME_OVER_BOTTOM = 26;

constexpr i16 COUNTER_X = 108;

// The three countdown pictures, each for a span of phases.
struct Countdown {
    i16 last_phase, entry, x, y;
};
constexpr Countdown COUNTDOWN[3] = {{13, 22, 143, 30}, {27, 23, 140, 30}, {41, 24, 152, 30}};

void blit(i16 entry, i16 x, i16 y) { gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), entry), x, y); }

void counter(i16 y, const char *format, i16 value) { txt_draw_free(COUNTER_X, y, txt_format(format, value)); }

void draw_well()
{
    for (i16 r = 0; r < BLOCKS_ROWS; ++r)
        for (i16 c = 0; c < BLOCKS_COLUMNS; ++c) {
            u8 v = seg_u8(BLOCKS_WELL + 10u * (u32)r + (u32)c);
            if (v != 0)
                blit((i16)(ENTRY_BLOCK_BEFORE_FIRST + v), (i16)(137 + 5 * c), (i16)(8 + 5 * r));
            else
                blit(ENTRY_EMPTY_CELL, (i16)(136 + 5 * c), (i16)(9 + 5 * r));
        }
}

void draw_next_piece()
{
    i16 b = game_var(GAME_VAR_BLOCKS_NEXT);
    for (i16 dx = 0; dx < 4; ++dx)
        for (i16 dy = 0; dy < 4; ++dy) {
            u8 v = blocks_piece_cell(b, 0, dx, dy);
            if (v != 0)
                blit((i16)(ENTRY_BLOCK_BEFORE_FIRST + v), (i16)(106 + 5 * dx), (i16)(90 + 5 * dy));
        }
}

// The countdown before the game, or the game over, which counts on with every redraw.
void draw_phase()
{
    i16 phase = game_var(GAME_VAR_BLOCKS_PHASE);
    for (const Countdown &c : COUNTDOWN)
        if (phase >= 0 && phase <= c.last_phase) {
            blit(c.entry, c.x, c.y);
            return;
        }
    if (phase < BLOCKS_PHASE_OVER)
        return;
    blit(ENTRY_GAME_OVER_TOP, 143, 30);
    blit(ENTRY_GAME_OVER_BOTTOM, 146, 50);
    phase = (i16)(phase + 1);
    game_var_set(GAME_VAR_BLOCKS_PHASE, phase);
    if (phase >= BLOCKS_PHASE_RESTART)
        blocks_new_game();
}

void draw_screen()
{
    blit(ENTRY_SCREEN, 103, 4);
    counter(49, "#04d", game_var(GAME_VAR_BLOCKS_ROWS));
    counter(29, "#_4d", (i16)(9 - game_var(GAME_VAR_BLOCKS_DELAY)));
    counter(9, "#04d", game_var(GAME_VAR_BLOCKS_SCORE));
    counter(69, "#04d", game_var(GAME_VAR_BLOCKS_BEST));
    draw_well();
    draw_next_piece();
    draw_phase();
}

}  // namespace

void dlg_blocks_screen(i16 mode)
{
    if (mode == 1) {
        ui_popup_close(seg_i16(BLOCKS_POPUP_SLOT));
        return;
    }
    if (mode == 0)
        seg_set_i16(BLOCKS_POPUP_SLOT, ui_popup_open(9, 0, 31, 14, nullptr, UI_POPUP_PLAIN));
    if (mode == 0 || mode == 2)
        draw_screen();
}
