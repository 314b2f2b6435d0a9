// Tile frames, bands, the room-view grab and save-under overlays on the fixture scene, whose
// pieces are solid colours naming them, so every pixel tells which piece covered it.
#include "ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

// Draws frames, bands and overlays from solid-coloured pieces and reads pixels back to see which
// piece covers them. Some tests draw into a bitmap of their own, cleared so that 0 means
// untouched; others work on the room view that set_up_scene prepares, where view_pattern gives the
// undisturbed colour of a pixel. The save-under test also depends on its order of calls: place,
// place again, then remove, with the background checked after each.
class UiDraw : public ::testing::Test {
protected:
    void SetUp() override { set_up_scene(); }

    static u32 blank(i16 width, i16 rows)
    {
        u32 b = gfx_new_bitmap(width, rows);
        GfxImage im = gfx_image(b);
        std::memset(im.pixels, 0, im.bytes);
        return b;
    }
    static u8 px(u32 image, int x, int y)
    {
        GfxImage im = gfx_image(image);
        return im.pixels[y * im.stride + x];
    }
    // The colour of a whole 8x8 cell, or -1 when its pixels differ.
    static int cell(u32 image, int cx, int cy)
    {
        // The top-left pixel stands for the whole cell. The -1 for a mixed cell cannot be mistaken
        // for a colour, since those are 0 to 255.
        u8 v = px(image, 8 * cx, 8 * cy);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (px(image, 8 * cx + x, 8 * cy + y) != v)
                    return -1;
        return v;
    }
};

TEST_F(UiDraw, tile_frames_put_each_piece_in_its_cell)
{
    // Tiles: 0 fill, 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left, 5 bottom, 6 top,
    // 7 right, 8 left; -1 an untouched cell.
    struct Case {
        const char *name;
        // x2 and y2 are the left and top pixel of the last cell, not its far edge: from 0 to 32
        // gives 32 / 8 + 1 = 5 columns.
        i16 x2, y2, style;
        std::vector<std::vector<int>> tiles;  // rows of cells of a 5x4-cell target
    } cases[] = {
        {"corners only at (0,0)-(8,8): 16x16", 8, 8, 1,
         {{1, 2, -1, -1, -1}, {4, 3, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}}},
        {"one column between the corners", 16, 16, 2,
         {{1, 6, 2, -1, -1}, {8, 0, 7, -1, -1}, {4, 5, 3, -1, -1}, {-1, -1, -1, -1, -1}}},
        {"no column between: no fill, no top or bottom", 8, 24, 1,
         {{1, 2, -1, -1, -1}, {8, 7, -1, -1, -1}, {8, 7, -1, -1, -1}, {4, 3, -1, -1, -1}}},
        {"a wide box", 32, 16, 1,
         {{1, 6, 6, 6, 2}, {8, 0, 0, 0, 7}, {4, 5, 5, 5, 3}, {-1, -1, -1, -1, -1}}},
    };
    for (const Case &c : cases) {
        u32 target = blank(40, 32);
        gfx_draw_tile_frame(0, 0, c.x2, c.y2, target, c.style);
        // Styles count from 1, the fixture's colour sets from 0.
        int set = c.style == 1 ? 0 : 1;
        for (int cy = 0; cy < 4; ++cy)
            for (int cx = 0; cx < 5; ++cx) {
                int k = c.tiles[cy][cx];
                EXPECT_EQ(cell(target, cx, cy), k < 0 ? 0 : tile_colour(set, k))
                    << c.name << " cell " << cx << "," << cy;
            }
        mem_free(target);
    }
}

TEST_F(UiDraw, tile_frames_in_cells_land_at_unaligned_pixels_too)
{
    u32 target = blank(40, 24);
    // The bottom-right piece starts at (11, 10) and is 8 pixels square, so the frame ends at (18,
    // 17).
    gfx_draw_tile_frame(3, 2, 11, 10, target, 1);
    EXPECT_EQ(px(target, 2, 2), 0);
    EXPECT_EQ(px(target, 3, 2), tile_colour(0, 1));
    EXPECT_EQ(px(target, 18, 17), tile_colour(0, 3));
    EXPECT_EQ(px(target, 19, 17), 0);
    // Cells 2 to 3 across are pixels 16 to 31. This frame overlaps the first one, but the cell
    // checked, (3, 1), starts at x 24 and lies clear of it.
    gfx_draw_tile_frame_cells(2, 0, 3, 1, target, 2);
    EXPECT_EQ(cell(target, 3, 1), tile_colour(1, 3));
}

TEST_F(UiDraw, bands_end_exactly_at_their_height)
{
    // The last row is 4 + height - 1, so height 12 ends at row 15 although it is no multiple of 8.
    // Below 8 nothing is drawn at all.
    struct Case {
        i16 height;
        int last_row;  // -1: nothing drawn
    } cases[] = {{8, 11}, {12, 15}, {16, 19}, {20, 23}, {7, -1}, {6, -1}, {0, -1}, {-3, -1}};
    for (const Case &c : cases) {
        u32 target = blank(48, 40);
        // Cell 1 holds the left cap, whose colour shows only from the cell's third pixel, x 10.
        // Three more cells follow, up to x 39.
        gfx_draw_band(1, 4, 3, c.height, 1, target);
        for (int y = 0; y < 40; ++y) {
            bool inside = c.last_row >= 0 && y >= 4 && y <= c.last_row;
            // Left cap (entry 24) from x 10, middles (entry 15) at cells 2 and 3, right cap
            // (entry 22) at cell 4.
            EXPECT_EQ(px(target, 9, y), 0) << c.height << " row " << y;
            EXPECT_EQ(px(target, 10, y), inside ? entry_colour(150, 24) : 0) << c.height << " row " << y;
            EXPECT_EQ(px(target, 16, y), inside ? entry_colour(120, 15) : 0) << c.height << " row " << y;
            EXPECT_EQ(px(target, 31, y), inside ? entry_colour(120, 15) : 0) << c.height << " row " << y;
            EXPECT_EQ(px(target, 32, y), inside ? entry_colour(150, 22) : 0) << c.height << " row " << y;
            EXPECT_EQ(px(target, 40, y), 0) << c.height << " row " << y;
        }
        mem_free(target);
    }
}

TEST_F(UiDraw, a_grab_of_the_room_view_starts_at_the_cell_of_x)
{
    u32 b = gfx_new_bitmap(16, 4);
    // x goes down to the start of its cell, from 13 to 8, while y is used as it is.
    gfx_grab_view(b, 13, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(px(b, x, y), view_pattern(8 + x, 5 + y)) << x << "," << y;
}

TEST_F(UiDraw, view_frames_cover_the_border_and_leave_the_inside)
{
    // Sheet entries 1..12, each a solid 8x8 piece of colour 30 + entry.
    u32 frame = make_sheet(12, 1, 8, [](i16 e) { return entry_colour(30, e); });
    seg_set_u32(GFX_VIEW_FRAME_SHEET, frame);
    // Clipping is switched on before each of the two calls, so the checks show what each leaves
    // behind: off after the plain frame, on after the tall one.
    gfx_clip_room_view();
    ui_draw_view_frame();
    EXPECT_EQ(gfx_clip()->enabled, 0);
    EXPECT_EQ(view_at(0, 0), entry_colour(30, 10));
    EXPECT_EQ(view_at(100, 3), entry_colour(30, 11));
    EXPECT_EQ(view_at(100, 119), entry_colour(30, 2));
    EXPECT_EQ(view_at(315, 60), entry_colour(30, 7));
    EXPECT_EQ(view_at(3, 119), entry_colour(30, 1));
    EXPECT_EQ(view_at(3, 112), entry_colour(30, 6));
    EXPECT_EQ(view_at(160, 60), view_pattern(160, 60));

    // The tall frame takes its pieces from this room sheet slot, the second of four bytes each,
    // and not from GFX_VIEW_FRAME_SHEET.
    seg_set_u32(ROOM_SHEETS + 4, frame);
    gfx_clip_room_view();
    ui_draw_view_frame_tall();
    EXPECT_EQ(gfx_clip()->enabled, 1);
    EXPECT_EQ(view_at(100, 118), entry_colour(30, 2));
    EXPECT_EQ(view_at(315, 116), entry_colour(30, 9));
    // Unlike the plain frame, the tall one leaves 0 inside where the view pattern was.
    EXPECT_EQ(view_at(160, 60), 0);
}

TEST_F(UiDraw, a_save_under_sprite_moves_without_leaving_traces)
{
    constexpr u32 SLOT = 0x0D42;
    constexpr u32 SCRATCH = 0x0118;
    // The sprite: entry 1 of the overlay slot, 8x8 of colour 250.
    seg_set_u32(ROOM_SHEETS + 12, make_sheet(1, 1, 8, [](i16) { return (u8)250; }));
    seg_set_u32(SCRATCH, gfx_new_bitmap(24, 8));
    // View and block count are recorded once the sheet and the scratch bitmap exist, so later
    // differences come from the overlay alone.
    std::vector<u8> before = view_bytes();
    u32 blocks = mem_used_blocks();

    // The saved area is 24 by 8 from x 16, and the sprite lands 2 pixels in, over x 18 to 25; so x
    // 16 and 26 still show the view.
    gfx_saveunder_place(SLOT, 24, 8, SCRATCH, 16, 10, 1);
    EXPECT_EQ(view_at(16, 10), view_pattern(16, 10));
    EXPECT_EQ(view_at(18, 10), 250);
    EXPECT_EQ(view_at(25, 17), 250);
    EXPECT_EQ(view_at(26, 17), view_pattern(26, 17));
    EXPECT_EQ(screen_at(18, 10), 250);

    // Placing again through the same slot restores the old area first, in the view and on the
    // screen, then saves the new one in the block it already has.
    gfx_saveunder_place(SLOT, 24, 8, SCRATCH, 48, 20, 1);
    EXPECT_EQ(view_at(18, 10), view_pattern(18, 10)) << "the first place is put back";
    EXPECT_EQ(screen_at(18, 10), view_pattern(18, 10));
    EXPECT_EQ(view_at(50, 20), 250);
    EXPECT_EQ(mem_used_blocks(), blocks + 1) << "one background block, reused";

    // Removing puts the view back byte for byte, frees the block and zeroes the slot; the zero
    // marks it as empty for the next call.
    gfx_saveunder_remove(SLOT);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(seg_u32(SLOT), 0u);
    EXPECT_EQ(mem_used_blocks(), blocks);

    // Removing again finds an empty slot: nothing is copied or freed.
    i16 counter = seg_i16(UI_POINTER_COUNTER);
    gfx_saveunder_remove(SLOT);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), counter - 1) << "the caller's show still balances";
}

}  // namespace
