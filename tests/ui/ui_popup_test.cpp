// Popup slots, the off-screen text boxes and the warning box on the fixture scene.
#include "game/room_manager.h"
#include "ui/ui_window.h"
#include "runtime/txt_table.h"
#include "ui/ui_fixture.h"
#include "ui/ui_popup.h"

#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

// Checks popups and text boxes by reading pixels back from the room view or the screen and by
// counting memory blocks before and after. Each test starts from a fresh scene, so slot numbers
// and block counts do not depend on test order. Coordinates passed to the popup and box calls are
// 8-pixel cells with both ends included, while the checks use pixels.
class UiPopup : public ::testing::Test {
protected:
    void SetUp() override { set_up_scene(); }

    // Puts a text in entry n of the table, whose entries are 4 bytes each; the block has room for
    // the closing NUL.
    static void set_text(i16 n, const char *text)
    {
        u32 block = mem_calloc(1, (u16)(std::strlen(text) + 1));
        std::strcpy(mem_at<char>(block), text);
        seg_set_u32(TXT_TABLE + 4u * (u32)n, block);
    }
    // Makes a text in arena memory for ui_popup_open, which takes it over and frees it, even when
    // no slot is free.
    static char *copy(const char *text)
    {
        u32 block = mem_calloc(1, (u16)(std::strlen(text) + 1));
        std::strcpy(mem_at<char>(block), text);
        return mem_at<char>(block);
    }
    static void pattern_screen()
    {
        // The values run from 1 to 13 and never reach 0 or a tile colour. A row of 320 is not a
        // multiple of 13, so a copy shifted by one row or a few pixels does not match.
        for (int i = 0; i < 64000; ++i)
            host_screen[i] = (u8)(1 + i % 13);
    }
};

TEST_F(UiPopup, plain_popups_take_the_lowest_free_slot_from_one)
{
    EXPECT_EQ(ui_popup_open(1, 1, 3, 3, nullptr, UI_POPUP_PLAIN), 1);
    EXPECT_EQ(ui_popup_open(5, 1, 7, 3, nullptr, UI_POPUP_PLAIN), 2);
    EXPECT_EQ(ui_popup_open(9, 1, 11, 3, nullptr, UI_POPUP_PLAIN), 3);
    // Offset 4 is slot 2 in a table of 16-bit values; cells 5 to 7 inclusive make a width of 3.
    EXPECT_EQ(seg_i16(UI_POPUP_W + 4), 3);
    EXPECT_EQ(seg_i16(UI_POPUP_X + 4), 5);
    ui_popup_close(2);
    // Saved backgrounds take 4 bytes a slot, so slot 2 is at 8, and zero there marks it free for
    // the next open.
    EXPECT_EQ(seg_u32(UI_POPUP_SAVED + 8), 0u);
    EXPECT_EQ(ui_popup_open(20, 4, 22, 6, nullptr, UI_POPUP_PLAIN), 2);
    EXPECT_EQ(ui_popup_open(24, 4, 26, 6, nullptr, UI_POPUP_PLAIN), 4);
    u32 blocks = mem_used_blocks();
    EXPECT_EQ(ui_popup_open(28, 4, 30, 6, copy("lost"), UI_POPUP_TEXT), -1) << "all four taken";
    EXPECT_EQ(mem_used_blocks(), blocks) << "the refused text is let go";
    // Slot numbers that name no popup are ignored.
    ui_popup_close(-1);
    ui_popup_close(5);
    ui_popup_close(0);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

TEST_F(UiPopup, a_text_popup_frames_its_text_and_closes_to_the_view_below)
{
    std::vector<u8> before = view_bytes();
    u32 blocks = mem_used_blocks();
    i16 slot = ui_popup_open(4, 2, 14, 5, copy("Go on"), UI_POPUP_TEXT);
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(view_at(32, 16), tile_colour(0, 1));
    int x = -1;
    // Text from (8 x1 + 4, 8 y1 + 4): the first line's glyphs at row 20.
    EXPECT_EQ(read_text(20, 32, 120, &x), "Goon");
    EXPECT_EQ(x, 36);
    EXPECT_EQ(mem_used_blocks(), blocks + 1) << "the text was freed, the background kept";
    ui_popup_close(slot);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

TEST_F(UiPopup, text_boxes_reuse_the_planner_block_only_when_they_fit)
{
    constexpr u32 REUSE_BYTES = 14984;
    u32 reuse = mem_calloc_large(REUSE_BYTES, 1);
    seg_set_u32(UI_TEXT_BOX_REUSE, reuse);
    u32 blocks = mem_used_blocks();

    u32 box = ui_text_box_build(2, 2, 10, 6);
    EXPECT_EQ(box, reuse);
    // Cells 2 to 10 make 9 across and 2 to 6 make 5 down, or 40 rows. That is 72 x 40 = 2880 pixel
    // bytes, well within the block.
    EXPECT_EQ(mem_at<BitmapBlock>(reuse)->width8, 9);
    EXPECT_EQ(mem_at<BitmapBlock>(reuse)->rows, 40);
    ui_text_box_put(2, 2);
    EXPECT_EQ(mem_used_blocks(), blocks) << "the reused block stays";
    EXPECT_EQ(screen_at(16, 16), tile_colour(0, 1));

    // 20 x 12 cells need 15,368 bytes: more than the block holds.
    box = ui_text_box_build(0, 0, 19, 11);
    EXPECT_NE(box, reuse);
    EXPECT_EQ(mem_at<BitmapBlock>(box)->width8, 20);
    EXPECT_EQ(mem_at<BitmapBlock>(reuse)->width8, 9) << "the reused block is not rewritten";
    EXPECT_EQ(mem_used_blocks(), blocks + 1);
    ui_text_box_put(0, 0);
    EXPECT_EQ(mem_used_blocks(), blocks);
    // Text boxes use slot 0, which plain popups skip, and putting the box leaves it empty again.
    EXPECT_EQ(seg_u32(UI_POPUP_SAVED), 0u);
}

TEST_F(UiPopup, a_text_box_shows_the_screen_under_its_border_ring)
{
    // Tile set A with its first column transparent.
    u32 tiles = make_sheet(9, 1, 8, [](i16 e) { return tile_colour(0, e - 1); });
    // Colour 0 is transparent, so clearing column 0 of every tile leaves one see-through pixel
    // column at the left of each cell.
    for (i16 e = 1; e <= 9; ++e) {
        GfxImage im = gfx_image(gfx_sheet_entry(tiles, e));
        for (int r = 0; r < 8; ++r)
            im.pixels[8 * r] = 0;
    }
    seg_set_u32(GFX_TILE_SETS, gfx_sheet_entry(tiles, 1));
    pattern_screen();
    std::vector<u8> screen(host_screen, host_screen + 64000);
    u32 box = ui_text_box_build(3, 2, 8, 6);  // 6 x 5 cells at screen (24, 16)
    GfxImage im = gfx_image(box);
    // Maps a box pixel to the saved screen, taking the box's origin as (24, 16): under(8, 32)
    // reads screen pixel (32, 48).
    auto under = [&](int x, int y) { return screen[(16 + y) * 320 + 24 + x]; };
    // The box is 48 pixels wide and 40 high, so its bottom cell row starts at 32, and 8 * k is the
    // see-through column of cell k.
    for (int k = 0; k < 6; ++k)
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(im.pixels[y * 48 + 8 * k], under(8 * k, y)) << "top row, cell " << k;
            EXPECT_EQ(im.pixels[(32 + y) * 48 + 8 * k], under(8 * k, 32 + y)) << "bottom row";
        }
    for (int y = 8; y < 32; ++y) {
        EXPECT_EQ(im.pixels[y * 48], under(0, y)) << "left column, row " << y;
        EXPECT_EQ(im.pixels[y * 48 + 40], under(40, y)) << "right column, row " << y;
        EXPECT_EQ(im.pixels[y * 48 + 1], tile_colour(0, 8)) << "left edge tile beside it";
    }
    ui_text_box_put(3, 2);
}

TEST_F(UiPopup, a_warning_wraps_its_text_in_text_89_over_the_warning_room)
{
    // The ~ starts a new line and #s takes the text of entry 59, which is why the two parts are
    // read 8 rows apart, at 36 and 44.
    set_text(TEXT_WARNING, "Warning:~#s");
    set_text(59, "No money");
    u32 blocks = mem_used_blocks();
    std::vector<u8> before = view_bytes();
    ui_warning(59);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_POPUP_WARNING);
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 1);
    EXPECT_EQ(read_text(36, 80, 248), "Warning:");
    EXPECT_EQ(read_text(44, 80, 248), "Nomoney");
    EXPECT_EQ(mem_used_blocks(), blocks + 1) << "only the box's background is kept";
    // Going back must undo everything the warning did: the window stack, the covered view and the
    // one block still held.
    room_back();
    EXPECT_EQ(seg_i16(WINDOW_STACK_COUNT), 0);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

}  // namespace
