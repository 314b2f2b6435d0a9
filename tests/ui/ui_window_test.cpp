// The window stack: boxes open over the room view, nest, and close back to the picture below,
// byte for byte, with the arena back where it was.
#include "ui/ui_window.h"
#include "ui/ui_fixture.h"
#include "ui/ui_popup.h"

#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

constexpr u32 AUCTION_WORD = 0x8FF2;  // the word behind the stack

class UiWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_up_scene();
        // Known value in the word after the stack. A push stored one entry too far would change
        // it, and the overflow test reads it back.
        seg_set_i16(AUCTION_WORD, 0x1234);
    }
    static i16 count() { return seg_i16(WINDOW_STACK_COUNT); }
    // Draws something of its own into the box, as a dialog would.
    static void scribble(const UiBox &b, u8 colour)
    {
        // The x argument counts 8-pixel columns but y counts pixels, so the patch starts at pixel
        // (8 * x1 + 8, 8 * y1 + 8), one cell in from the box's corner.
        gfx_fill_rect(room_view(), (i16)(b.x1 + 1), (i16)(8 * b.y1 + 8), 2, 8, colour);
    }
    // Presents of one call, with time enough before it that its retrace wait presents.
    template <class F> static u32 presents_of(F f)
    {
        testhost_advance_ms(100);
        // Read after the clock has moved on, so a present made by the advance itself is not
        // counted as one of f's.
        u32 before = testhost_present_count();
        f();
        return testhost_present_count() - before;
    }
    static bool screen_shows_view()
    {
        // Compares 120 rows of 320 bytes, the height of the room view; screen rows below that are
        // not looked at.
        return std::memcmp(host_screen, gfx_image(room_view()).pixels, 320 * 120) == 0;
    }
};

TEST_F(UiWindow, a_closed_box_leaves_the_room_view_as_it_was_and_shows_it_at_once)
{
    std::vector<u8> before = view_bytes();
    u32 blocks = mem_used_blocks();
    // Opening only draws into the view and presents nothing, while the close further down must
    // present exactly once.
    EXPECT_EQ(presents_of([] { ui_window_box_std(DLG_OPEN, UI_BOX_MESSAGE); }), 0u);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(view_at(80, 24), tile_colour(0, 1)) << "top-left tile at cell (10, 3)";
    EXPECT_EQ(view_at(160, 40), tile_colour(0, 0)) << "fill inside";
    EXPECT_EQ(view_at(79, 40), view_pattern(79, 40)) << "left of the box untouched";
    // With this patch the close has to undo drawing done after the box opened, not just the box's
    // own tiles.
    scribble(UI_BOX_MESSAGE, 99);
    EXPECT_EQ(presents_of([] { ui_window_box(DLG_CLOSE, 0, 0, 0, 0, 0); }), 1u);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_TRUE(screen_shows_view());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

TEST_F(UiWindow, a_box_over_a_box_closes_back_to_the_first)
{
    std::vector<u8> original = view_bytes();
    u32 blocks = mem_used_blocks();
    ui_window_box_std(DLG_OPEN, UI_BOX_STUDIO_MENU);
    scribble(UI_BOX_STUDIO_MENU, 98);
    // Taken after the scribble, so closing the inner box has to bring back the menu with its
    // patch, not a freshly drawn menu.
    std::vector<u8> menu = view_bytes();
    u32 with_menu = mem_used_blocks();

    ui_window_box_std(DLG_OPEN, UI_BOX_CRITIQUE);
    EXPECT_EQ(view_at(88, 24), tile_colour(1, 1)) << "style 2 draws tile set B";
    scribble(UI_BOX_CRITIQUE, 97);
    EXPECT_EQ(count(), 2);
    ui_window_box(DLG_CLOSE, 0, 0, 0, 0, 0);
    EXPECT_EQ(view_bytes(), menu);
    EXPECT_EQ(mem_used_blocks(), with_menu);
    ui_window_box(DLG_CLOSE, 0, 0, 0, 0, 0);
    EXPECT_EQ(view_bytes(), original);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

TEST_F(UiWindow, redraw_repaints_the_box_and_other_modes_only_set_the_clip)
{
    ui_window_box_std(DLG_OPEN, UI_BOX_YES_NO);
    scribble(UI_BOX_YES_NO, 96);
    ui_window_box_std(DLG_REDRAW, UI_BOX_YES_NO);
    EXPECT_EQ(view_at(8 * UI_BOX_YES_NO.x1 + 8, 8 * UI_BOX_YES_NO.y1 + 8), tile_colour(0, 0));
    EXPECT_EQ(count(), 1);

    // Taken after the redraw, so the comparison below shows that mode 3 draws nothing although it
    // is given real corners and a style.
    std::vector<u8> before = view_bytes();
    gfx_clip_panel();
    ui_window_box(3, 1, 1, 5, 5, 1);
    EXPECT_EQ(gfx_clip()->bottom, 120);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(count(), 1);
}

TEST_F(UiWindow, a_fifth_box_and_a_close_too_many_are_ignored)
{
    std::vector<u8> original = view_bytes();
    u32 blocks = mem_used_blocks();
    // The boxes span columns 2..8, 4..10, 6..12 and 8..14. They overlap, so the original picture
    // returns only if each close restores the most recent box first.
    for (int i = 0; i < 4; ++i)
        ui_window_box(DLG_OPEN, (i16)(2 + 2 * i), 1, (i16)(8 + 2 * i), 5, 1);
    EXPECT_EQ(count(), 4);
    std::vector<u8> four = view_bytes();
    // Lies clear of the four open boxes, so anything it drew would show in the comparison.
    ui_window_box(DLG_OPEN, 20, 6, 30, 12, 1);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(view_bytes(), four) << "the refused box draws nothing";
    EXPECT_EQ(seg_i16(AUCTION_WORD), 0x1234);
    // Two closes more than there are boxes: the surplus ones must leave the count at 0, not take
    // it to -2.
    for (int i = 0; i < 6; ++i)
        ui_window_box(DLG_CLOSE, 0, 0, 0, 0, 0);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(view_bytes(), original);
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(seg_i16(AUCTION_WORD), 0x1234);

    // A count past the stack (altered saved data) neither opens nor writes behind the stack.
    seg_set_i16(WINDOW_STACK_COUNT, WINDOW_STACK_MAX);
    // No box is really open here, only the count says so; the open must be refused on the count
    // alone.
    ui_window_box(DLG_OPEN, 2, 2, 6, 6, 1);
    EXPECT_EQ(count(), WINDOW_STACK_MAX);
    EXPECT_EQ(seg_i16(AUCTION_WORD), 0x1234);
    EXPECT_EQ(view_bytes(), original);
}

TEST_F(UiWindow, the_message_boxes_draw_their_text_in_the_standard_box)
{
    // The count of 1 shows that a message box goes on the same stack as the plain boxes.
    ui_message_box(DLG_OPEN, "Hi");
    EXPECT_EQ(count(), 1);
    int x = -1;
    // The first line stands at y 28 + 8 = 36 from x 84.
    EXPECT_EQ(read_text(36, 80, 248, &x), "Hi");
    EXPECT_EQ(x, 84);
    ui_message_box(DLG_CLOSE, nullptr);
    EXPECT_EQ(count(), 0);
}

}  // namespace
