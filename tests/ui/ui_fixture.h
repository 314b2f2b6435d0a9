// A small user-interface scene for the drawing, popup, status and pump tests: a patterned room
// view, tile sets and band sheets whose every piece is one solid colour naming it, and a font
// whose glyph g is a block of colour g as wide as its ink, so text can be read back off pixels.
#pragma once
#include "game/game_hooks.h"
#include "game/room_manager.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "runtime/txt_font.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include <cstring>
#include <string>
#include <vector>

namespace ui_fixture {

// Colour of tile k (0..8) of set A and set B.
inline u8 tile_colour(int set, int k) { return (u8)(200 + 10 * set + k); }
// Colour of every pixel of entry e of a solid fixture sheet.
inline u8 entry_colour(u8 base, int e) { return (u8)(base + e); }
// The room view's pattern, never 0.
inline u8 view_pattern(int x, int y) { return (u8)(1 + (x * 3 + y * 7) % 97); }

// A sheet of count entries of width8 cells x rows, entry e filled with colour(e); entries for
// which transparent_col is true keep colour 0 in that column.
template <class Colour>
u32 make_sheet(int count, i16 width8, i16 rows, Colour colour)
{
    u32 bytes = 2 + 8u * (u32)count + 8u * (u32)width8 * (u32)rows * (u32)count;
    u32 sheet = mem_calloc_large((i32)bytes, 1);
    u8 *p = mem_at<u8>(sheet);
    p[0] = (u8)count;
    p[1] = (u8)(count >> 8);
    for (i16 e = 1; e <= count; ++e) {
        SpriteEntry *s = mem_at<SpriteEntry>(gfx_sheet_entry(sheet, e));
        s->width8 = width8;
        s->rows = rows;
    }
    gfx_relocate_sprite_sheet(sheet);
    for (i16 e = 1; e <= count; ++e) {
        GfxImage im = gfx_image(gfx_sheet_entry(sheet, e));
        std::memset(im.pixels, colour(e), im.bytes);
    }
    return sheet;
}

// The main font: glyph g is colour g over its ink width (one column for glyphs without a code).
inline u32 make_font()
{
    constexpr int GLYPHS = 118;
    u8 ink[GLYPHS + 1] = {};
    for (int c = 0; c < 256; ++c) {
        u8 g = seg_u8(TXT_GLYPH_INDEX + c);
        if (g != 0 && g <= GLYPHS)
            ink[g] = seg_u8(TXT_GLYPH_WIDTH + c);
    }
    u32 sheet = make_sheet(GLYPHS, 1, 8, [](i16) { return (u8)0; });
    for (i16 g = 1; g <= GLYPHS; ++g) {
        GfxImage im = gfx_image(gfx_sheet_entry(sheet, g));
        int w = ink[g] == 0 ? 1 : ink[g] > 8 ? 8 : ink[g];
        for (int r = 0; r < 8; ++r)
            std::memset(im.pixels + 8 * r, g, (size_t)w);
    }
    return sheet;
}

inline std::vector<u8> view_bytes()
{
    GfxImage im = gfx_image(room_view());
    return std::vector<u8>(im.pixels, im.pixels + im.bytes);
}

inline u8 view_at(int x, int y) { return gfx_image(room_view()).pixels[y * 320 + x]; }
inline u8 screen_at(int x, int y) { return host_screen[y * 320 + x]; }

inline void fill_view_pattern()
{
    GfxImage im = gfx_image(room_view());
    for (int y = 0; y < im.rows; ++y)
        for (int x = 0; x < im.stride; ++x)
            im.pixels[y * im.stride + x] = view_pattern(x, y);
}

// The characters drawn along one screen row from x0 up to x1 (excluded): each run of one glyph
// colour is one character, told by its glyph number; other colours end a run.
inline std::string read_text(int y, int x0, int x1, int *first_x = nullptr)
{
    std::string out;
    u8 last = 0;
    for (int x = x0; x < x1; ++x) {
        u8 v = screen_at(x, y);
        char c = 0;
        for (int code = 1; code < 256 && v >= 1 && v <= 118; ++code)
            if (seg_u8(TXT_GLYPH_INDEX + code) == v) {
                c = (char)code;
                break;
            }
        if (c != 0 && v != last) {
            if (out.empty() && first_x)
                *first_x = x;
            out += c;
        }
        last = c != 0 ? v : 0;
    }
    return out;
}

// A fresh image and arena, the test host reset, a 320x120 room view in the pattern, the UI
// sheet (tile sets A at entries 4..12, B at 13..21, band caps), the band sheet, the font.
inline void set_up_scene()
{
    mem_reset_arena();
    seg_reset();
    testhost_reset();
    game_install_hooks();
    timer_forget_state();
    seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
    fill_view_pattern();
    u32 ui = make_sheet(30, 1, 8, [](i16 e) {
        if (e >= 4 && e <= 12)
            return tile_colour(0, e - 4);
        if (e >= 13 && e <= 21)
            return tile_colour(1, e - 13);
        return entry_colour(150, e);
    });
    seg_set_u32(GFX_UI_SHEET, ui);
    gfx_set_tile_sets(ui);
    seg_set_u32(GFX_BAND_SHEET, make_sheet(20, 1, 8, [](i16 e) { return entry_colour(120, e); }));
    seg_set_u32(TXT_FONT_SHEET, make_font());
    std::memset(host_screen, 0, sizeof host_screen);
    gfx_clip_room_view();
}

}  // namespace ui_fixture
