// Panel frames, the carry-case panel, the carried image and the line editor on the fixture scene.
#include "ui/ui_window.h"
#include "ui/ui_fixture.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"
#include "sim/records.h"

#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

class UiWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_up_scene();
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(UI_POINTER_COUNTER, 1);
        // Room sheets: slot 0 panel pieces and pictures, 1 the carry-case pictures, 2 the
        // carry-case frame, 3 the presents; entry e of slot k has colour 40 k + e (+ 100).
        for (u32 k = 0; k < 4; ++k) {
            u8 base = (u8)(100 + 40 * k);
            seg_set_u32(ROOM_SHEETS + 4 * k, make_sheet(k == 0 ? 30 : 12, 1, k == 0 ? 2 : 8,
                                                        [base](i16 e) { return entry_colour(base, e); }));
        }
    }
    static u8 px(u32 image, int x, int y)
    {
        GfxImage im = gfx_image(image);
        return im.pixels[y * im.stride + x];
    }
    static std::string edit(std::vector<u16> strokes, i16 cells, u16 capacity, const char *start,
                            i16 *result = nullptr)
    {
        for (u16 s : strokes)
            testhost_push_key(s);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, start);
        i16 r = ui_edit_line(40, 30, cells, buffer, capacity);
        if (result)
            *result = r;
        EXPECT_EQ(buffer[capacity], '#') << "nothing written past the buffer";
        return buffer;
    }
};

constexpr u16 ENTER = 13, ESCAPE = 27, BACKSPACE = 8;

TEST_F(UiWidgets, a_panel_frame_puts_its_nine_pieces_every_two_rows)
{
    u32 target = gfx_new_bitmap(40, 12);
    std::memset(gfx_image(target).pixels, 0, 40 * 12);
    gfx_clip_room_view();
    ui_draw_panel_frame(0, 0, 32, 10, 0, target);  // style 0: entries 12..20
    EXPECT_EQ(gfx_clip()->enabled, 0);
    const int rows[5][4] = {{0, 1, 1, 2}, {3, 4, 4, 5}, {3, 4, 4, 5}, {3, 4, 4, 5}, {6, 7, 7, 8}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            for (int y = 0; y < 2; ++y)
                EXPECT_EQ(px(target, 8 * c + 3, 2 * r + y), entry_colour(100, 12 + rows[r][c]))
                    << "piece row " << r << " column " << c;
    EXPECT_EQ(px(target, 33, 5), 0);
}

TEST_F(UiWidgets, the_carry_case_panel_shows_what_is_held_and_closes_cleanly)
{
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 3);
    std::vector<u8> before = view_bytes();
    u32 blocks = mem_used_blocks();
    ui_bag_panel(0, 4);  // cells (2, 7) to (9, 12)
    EXPECT_EQ(seg_i16(UI_BAG_PANEL_POPUP), 1);
    EXPECT_EQ(view_at(16, 56), entry_colour(180, 1)) << "top-left corner";
    EXPECT_EQ(view_at(72, 56), entry_colour(180, 2));
    EXPECT_EQ(view_at(40, 96), entry_colour(180, 8)) << "bottom edge";
    EXPECT_EQ(view_at(72, 80), entry_colour(180, 6)) << "right edge";
    EXPECT_EQ(view_at(60, 90), entry_colour(180, 9)) << "inner cell";
    EXPECT_EQ(view_at(40, 56), entry_colour(180, 10)) << "the clasp at the middle cell";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view_at(16 + 10 + 9 * i, 56 + 9), entry_colour(140, 6)) << "screenplay " << i;
    EXPECT_EQ(view_at(16 + 10 + 27, 56 + 9), entry_colour(180, 9)) << "only three";
    ui_bag_panel(1, 4);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_EQ(mem_used_blocks(), blocks);

    // The carried present, 100 added for one taken in this visit.
    seg_set_i8(CARRIED_PRESENT + 1, 103);
    ui_bag_panel(0, 6);  // cells (2, 8) to (7, 12)
    EXPECT_EQ(view_at(24, 72), entry_colour(220, 3));
    ui_bag_panel(1, 6);
    EXPECT_EQ(view_bytes(), before);
}

TEST_F(UiWidgets, a_carry_case_panel_without_a_free_slot_draws_nothing)
{
    for (int i = 0; i < 4; ++i)
        ui_popup_open((i16)(10 * i), 0, (i16)(10 * i + 1), 1, nullptr, UI_POPUP_PLAIN);
    std::vector<u8> before = view_bytes();
    ui_bag_panel(0, 1);
    EXPECT_EQ(seg_i16(UI_BAG_PANEL_POPUP), -1);
    EXPECT_EQ(view_bytes(), before);
    ui_bag_panel(1, 1);
    EXPECT_EQ(view_bytes(), before);
    EXPECT_NE(seg_u32(UI_POPUP_SAVED + 4), 0u) << "no other popup was closed";
}

TEST_F(UiWidgets, a_carried_image_rides_the_pointer_until_dropped)
{
    u32 blocks = mem_used_blocks();
    seg_set_i16(INPUT_POINTER_X, 100);
    seg_set_i16(INPUT_POINTER_Y, 50);
    ui_carry_pick_up(32, 16, 10, 5, nullptr, 11);
    const CarriedImage *c = input_carried_image();
    ASSERT_NE(c->entry, 0u);
    EXPECT_EQ(px(c->entry, 31, 15), 0);
    EXPECT_EQ(c->width, 32);
    EXPECT_EQ(c->grab_x, 16) << "at most width - 16";
    EXPECT_EQ(c->grab_y, 45);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_HAND);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_MAX_Y), 45 - 16 + 120);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 0) << "the carried image is the pointer now";

    u32 entry = c->entry;
    ui_carry_pick_up(8, 8, 0, 0, nullptr, 11);
    EXPECT_EQ(c->entry, entry) << "one image at a time";

    ui_carry_drop();
    EXPECT_EQ(c->entry, 0u);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_MAX_Y), 189);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1);
    EXPECT_EQ(mem_used_blocks(), blocks);

    // x = -1 keeps the previous grab point.
    ui_carry_pick_up(48, 24, -1, 0, nullptr, 0);
    EXPECT_EQ(c->grab_x, 16);
    EXPECT_EQ(c->grab_y, 45);
    EXPECT_EQ(px(c->entry, 0, 0), entry_colour(100, 12)) << "panel frame style 0";
    ui_carry_drop();
    ui_carry_drop();
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1) << "a second drop does nothing";
}

TEST_F(UiWidgets, the_line_editor_capitalises_and_stops_at_the_field_and_the_buffer)
{
    i16 result = 1;
    EXPECT_EQ(edit({'a', 'b', 'c', ENTER}, 10, 15, "", &result), "Abc");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(edit({BACKSPACE, 'x', ' ', '7', ENTER}, 10, 15, ""), "X 7");
    EXPECT_EQ(edit({'q', ESCAPE}, 10, 15, "No", &result), "Noq");
    EXPECT_EQ(result, -1);
    // Three cells: text stops once it measures two whole cells (A b c d = 20 px); Backspace
    // still works.
    EXPECT_EQ(edit({'a', 'b', 'c', 'd', 'e', ENTER}, 3, 15, ""), "Abcd");
    EXPECT_EQ(edit({'a', 'b', 'c', 'd', 'e', BACKSPACE, ENTER}, 3, 15, ""), "Abc");
    // A buffer of three bytes holds two characters and the NUL.
    EXPECT_EQ(edit({'a', 'b', 'c', 'd', ENTER}, 20, 3, ""), "Ab");
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1);
}

TEST_F(UiWidgets, the_line_editor_shows_the_text_and_its_cursor)
{
    gfx_fill_rect(room_view(), 4, 30, 20, 8, 250);
    testhost_push_key('h');
    testhost_push_key('i');
    testhost_push_key(0);  // no key: the field is drawn again with what was typed
    testhost_push_key(ENTER);
    char buffer[8] = {};
    u32 blocks = mem_used_blocks();
    ui_edit_line(40, 30, 10, buffer, sizeof buffer);
    EXPECT_EQ(mem_used_blocks(), blocks);
    // The last frame drawn before Enter: "Hi" then the cursor at 40 + width("Hi").
    int x = -1;
    EXPECT_EQ(read_text(30, 40, 120, &x), "Hi[");
    EXPECT_EQ(x, 40);
}

TEST_F(UiWidgets, the_line_editor_puts_back_the_field_it_covered_whatever_the_clip)
{
    // A box's clip window is still set when a save slot is edited; the second column's fields
    // start off the 8-pixel grid. Past the cursor cell the field must show what was there.
    struct Case {
        i16 x, y;
        ClipWindow clip;
    } cases[] = {
        {64, 25, {1, 80, 24, 240, 96}},
        {64, 25, {1, 0, 0, 320, 120}},
        {182, 42, {1, 80, 24, 240, 96}},
        {182, 93, {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        GfxImage view = gfx_image(room_view());
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 320; ++x)
                view.pixels[y * view.stride + x] = (u8)(1 + (x * 7 + y * 3) % 200);
        *gfx_clip() = c.clip;
        testhost_push_key(BACKSPACE);  // draws the empty field with its cursor once
        testhost_push_key(ENTER);
        char buffer[8] = {};
        ui_edit_line(c.x, c.y, 10, buffer, sizeof buffer);
        int bad = 0;
        for (int y = c.y; y < c.y + 8; ++y)
            for (int x = c.x + 8; x < c.x / 8 * 8 + 96; ++x)
                bad += px(room_view(), x, y) != (u8)(1 + (x * 7 + y * 3) % 200);
        EXPECT_EQ(bad, 0) << "field at " << c.x << "," << c.y << " clip top " << c.clip.top;
    }
}

}  // namespace
