// The building of the generated world in the image (figures, floors and players from resource
// 208), and hand-made sheets whose every pixel names its sheet, entry and row, so a test can
// tell which sprite landed where.
#pragma once
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_view.h"
#include "game/room_manager.h"
#include "rscgen.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/timer.h"
#include "sim/records.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace building_test {

// Resource 208 of the generated world, made once per test program.
inline const std::vector<u8> &initial_tables()
{
    static std::vector<u8> bytes;
    if (bytes.empty()) {
        std::vector<Resource> all;
        world_resources(all);
        for (const Resource &r : all)
            if (r.number == 208)
                bytes = r.bytes;
    }
    return bytes;
}

// A fresh image with the world's building, players 1..3 in the game, the human player 1 with
// figure 0, the lift on floor 1, a step rate of 12 and 3 px per lift step, at 18:00.
inline void load_world()
{
    seg_reset();
    mem_reset_arena();
    testhost_reset();
    rand_forget_state();
    building_forget_state();
    const std::vector<u8> &t = initial_tables();
    ASSERT_EQ(t.size(), 6084u);
    std::memcpy(seg_ptr(PLAYER_RECORDS), &t[216], 92);
    std::memcpy(seg_ptr(BUILDING_FIGURES), &t[4068], 180);
    std::memcpy(seg_ptr(BUILDING_FLOORS), &t[4248], 1708);
    game_var_set(GAME_VAR_LIFT_SPEED, 3);
    game_var_set(GAME_VAR_STEP_RATE, 12);
    seg_set_i16(HUMAN_PLAYER, 1);
    seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
    seg_set_i16(LIFT_FLOOR, 1);
    seg_set_i16(GAME_HOUR, 18);
    seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);  // the building runs, nothing is drawn
}

// Pixel of a hand-made sheet: never 0, so every sprite is opaque.
inline u8 pixel_of(int sheet, int entry, int row, int column)
{
    return (u8)(1 + (sheet * 37 + entry * 11 + row * 3 + column / 8) % 250);
}

struct Size {
    i16 width;
    i16 rows;
};

// A sheet of the sizes given for entries 1..n.
inline u32 make_sheet(int sheet_id, const std::vector<Size> &sizes)
{
    u32 bytes = 2 + 8 * (u32)sizes.size();
    for (const Size &s : sizes)
        bytes += (u32)((s.width + 7) / 8 * 8 * s.rows);
    u32 sheet = mem_calloc(1, (u16)bytes);
    u8 *p = mem_at<u8>(sheet);
    p[0] = (u8)sizes.size();
    p[1] = (u8)(sizes.size() >> 8);
    for (size_t i = 0; i < sizes.size(); ++i) {
        SpriteEntry *e = mem_at<SpriteEntry>(sheet + gfx_entry_offset((i16)(i + 1)));
        e->width8 = (i16)((sizes[i].width + 7) / 8);
        e->rows = sizes[i].rows;
    }
    gfx_relocate_sprite_sheet(sheet);
    for (size_t i = 0; i < sizes.size(); ++i) {
        GfxImage g = gfx_image(gfx_sheet_entry(sheet, (i16)(i + 1)));
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.stride; ++c)
                g.pixels[r * g.stride + c] = pixel_of(sheet_id, (int)i + 1, r, c);
    }
    return sheet;
}

inline std::vector<Size> sizes(int n, Size all) { return std::vector<Size>((size_t)n, all); }

enum SheetId { OBJECTS = 1, PIECES, MARKS, CROWD, BAND, SIDE, ROOF, FIGURES, UI };

// The building shown: room view, building image and every sheet the painters use.
inline void show_building()
{
    mem_set_field(seg_ptr(GFX_ROOM_VIEW), gfx_new_bitmap(320, 120));
    mem_set_field(seg_ptr(BUILDING_IMAGE), gfx_new_bitmap(BUILDING_IMAGE_WIDTH, BUILDING_IMAGE_ROWS));
    std::memset(gfx_image(mem_field(seg_ptr(GFX_ROOM_VIEW))).pixels, 0, 320 * 120);
    std::vector<Size> objects = sizes(30, {24, 24});
    const Size kinds[] = {{32, 17}, {16, 13}, {16, 10}, {24, 11}, {16, 21}, {24, 15}, {32, 28}, {8, 8}, {24, 28}};
    for (int k = 0; k < 9; ++k)
        objects[19 + k] = kinds[k];
    objects[6] = {8, 10};    // lamp
    objects[16] = {8, 20};   // half-open lift doors
    objects[17] = {16, 20};  // closed lift doors
    objects[26] = {32, 33};  // street piece
    u32 object_sheet = make_sheet(OBJECTS, objects);
    // Doors leave their top corners clear, where the owner's and the studio's marks show.
    for (int e = 9; e <= 14; ++e) {
        GfxImage g = gfx_image(gfx_sheet_entry(object_sheet, (i16)e));
        for (int r = 0; r < 8; ++r)
            for (int c : {0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23})
                g.pixels[r * g.stride + c] = 0;
    }
    mem_set_field(seg_ptr(BUILDING_SHEET_OBJECTS), object_sheet);
    std::vector<Size> pieces = sizes(30, {16, 16});
    pieces[1] = {56, 22};
    pieces[2] = {48, 11};
    pieces[3] = {8, 20};
    pieces[14] = {16, 4};   // shaft frame
    pieces[15] = {8, 2};    // floor needle
    u32 piece_sheet = make_sheet(PIECES, pieces);
    // The needle is one pixel wide, so the shaft frame under it covers every place it has been.
    GfxImage needle = gfx_image(gfx_sheet_entry(piece_sheet, 16));
    for (int r = 0; r < needle.rows; ++r)
        std::memset(needle.pixels + r * needle.stride + 1, 0, 7);
    mem_set_field(seg_ptr(BUILDING_SHEET_PIECES), piece_sheet);
    std::vector<Size> marks = sizes(18, {16, 8});
    for (int e : {1, 2, 3, 4})
        marks[e - 1] = {8, 8};
    marks[5] = {8, 4};
    marks[6] = {8, 10};
    for (int e = 10; e <= 15; ++e)
        marks[e - 1] = {8, 1};
    mem_set_field(seg_ptr(BUILDING_SHEET_MARKS), make_sheet(MARKS, marks));
    mem_set_field(seg_ptr(BUILDING_SHEET_CROWD), make_sheet(CROWD, {{40, 20}, {16, 12}}));
    std::vector<Size> band = sizes(10, {8, 8});
    band[6] = {16, 13};
    band[9] = {16, 20};
    mem_set_field(seg_ptr(GFX_BAND_SHEET), make_sheet(BAND, band));
    mem_set_field(seg_ptr(BUILDING_SIDE_SHEET), make_sheet(SIDE, {{56, 109}, {56, 109}}));
    mem_set_field(seg_ptr(BUILDING_ROOF_SHEET), make_sheet(ROOF, {{208, 37}}));
    mem_set_field(seg_ptr(GFX_FIGURE_SHEET), make_sheet(FIGURES, sizes(GFX_FIGURE_FRAMES, {16, 19})));
    u32 ui = make_sheet(UI, sizes(21, {8, 8}));
    mem_set_field(seg_ptr(GFX_UI_SHEET), ui);
    gfx_set_tile_sets(ui);
    seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
    seg_set_i16(BUILDING_REDRAW_ALL, 1);
}

inline GfxImage building_image() { return gfx_image(mem_field(seg_ptr(BUILDING_IMAGE))); }
inline GfxImage room_view_image() { return gfx_image(mem_field(seg_ptr(GFX_ROOM_VIEW))); }
inline u8 view_at(int x, int y) { return room_view_image().pixels[y * 320 + x]; }

}  // namespace building_test
