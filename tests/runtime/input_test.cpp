// Game input over the test host's keys and mouse: key codes, the poll's events and arrow motion,
// pointer limits and write-back, the hit point, the cursor provider and the shape stack.
#include "game/building_figures.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Starts each test with the pointer at (100, 50), no cursor provider and the default limits. The
// expected deltas and clamped positions below are worked out from these values.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable may be set in the environment the tests run in, and would then make
        // input_read_mouse write to stderr.
        unsetenv("QUENBO_MOUSELOG");
        seg_reset();
        mem_reset_arena();
        testhost_reset();
        host_set_cursor_provider(nullptr);
        input_reset_pointer_limits();
        seg_set_i16(INPUT_POINTER_X, 100);
        seg_set_i16(INPUT_POINTER_Y, 50);
    }
    void TearDown() override { unsetenv("QUENBO_MOUSELOG"); }
    // Pending motion adds up over polls until building_apply_pointer_motion moves the pointer by
    // it.
    static i16 pending_dx() { return game_var(GAME_VAR_PENDING_DX); }
    static i16 pending_dy() { return game_var(GAME_VAR_PENDING_DY); }
    static i16 event() { return game_var(GAME_VAR_INPUT_EVENT); }
};

TEST_F(InputTest, key_strokes_map_to_game_key_codes)
{
    struct Case {
        u16 stroke;  // scan code << 8 | ASCII
        i16 key;
    };
    // A nonzero ASCII byte decides the key, and the scan code counts only when that byte is 0. So
    // 0x4838 is the digit 8 while 0x4800, with the same scan code, is the up arrow.
    const Case cases[] = {
        {0x1E61, 38},  // a
        {0x1E41, 38},  // Shift+A
        {0x2C7A, 63},  // z
        {0x3B00, 0},   // F1
        {0x4400, 9},   // F10
        {0x0B30, 10},  // 0
        {0x0A39, 19},  // 9
        {0x011B, 20},  // Escape
        {0x4800, 21},  // keypad 8 without Num Lock: up, by its scan code
        {0x5000, 22},
        {0x4B00, 23},
        {0x4D00, 24},
        {0x4838, 18},  // keypad 8 with Num Lock: the digit, not the arrow
        {0x4A2D, 29},  // -
        {0x4E2B, 30},  // +
        {0x1C0D, 31},  // Enter
        {0x3920, 32},  // space
        {0x0E08, 33},  // Backspace
        {0x332C, 34},  // ,
        {0x342E, 35},  // .
        {0x0F09, 64},  // Tab
        {0x0221, -1},  // ! has no mapping
        {0x5900, -1},  // unknown scan code
        {0x4700, -1},  // Home
    };
    for (const Case &c : cases)
        EXPECT_EQ(input_map_key(c.stroke), c.key) << std::hex << c.stroke;
    // One stroke is queued and read twice: the second read finds the queue empty and returns
    // KEY_NONE.
    testhost_push_key(0x1E41);
    EXPECT_EQ(input_read_key(), 38);
    EXPECT_EQ(input_read_key(), KEY_NONE);
}

TEST_F(InputTest, enter_and_escape_raise_an_event_only_while_none_is_pending)
{
    struct Case {
        i16 before;
        u16 stroke;
        i16 after;
    };
    // Enter and Escape find an event already pending in rows three and four and leave it alone.
    // Their strokes are still used up, otherwise the last row would read the old Escape and report
    // a cancel.
    const Case cases[] = {
        {0, 0x1C0D, INPUT_EVENT_SELECT},
        {0, 0x011B, INPUT_EVENT_CANCEL},
        {2, 0x1C0D, 2},
        {1, 0x011B, 1},
        {0, 0x1E61, 0},
    };
    for (const Case &c : cases) {
        game_var_set(GAME_VAR_INPUT_EVENT, c.before);
        testhost_push_key(c.stroke);
        // The poll returns the same event that it leaves in the game variable, so both are
        // checked.
        EXPECT_EQ(input_poll(), c.after) << std::hex << c.stroke;
        EXPECT_EQ(event(), c.after);
    }
}

TEST_F(InputTest, buttons_become_the_event_and_both_give_3)
{
    const u16 buttons[] = {1, 2, 3};
    for (u16 b : buttons) {
        // The event stays until someone clears it, so without this the second button would meet
        // the first one's event.
        game_var_set(GAME_VAR_INPUT_EVENT, 0);
        testhost_set_mouse(0, 0, b);
        EXPECT_EQ(input_poll(), b);
    }
    // A held button keeps its event; releasing does not clear it.
    testhost_set_mouse(0, 0, 0);
    EXPECT_EQ(input_poll(), 3);
}

TEST_F(InputTest, mouse_motion_adds_to_the_pending_motion)
{
    testhost_set_mouse(5, -3, 0);
    input_poll_mouse();
    // The delta is two adjacent words, x then y, and holds only the latest movement. The pending
    // motion sums them: 5 + 2 = 7 and -3 + 1 = -2.
    EXPECT_EQ(seg_i16(INPUT_MOUSE_DELTA), 5);
    EXPECT_EQ(seg_i16(INPUT_MOUSE_DELTA + 2), -3);
    testhost_set_mouse(2, 1, 0);
    input_poll_mouse();
    EXPECT_EQ(pending_dx(), 7);
    EXPECT_EQ(pending_dy(), -2);
    input_reset_mouse();
    EXPECT_EQ(seg_i16(INPUT_MOUSE_DELTA), 0);
}

TEST_F(InputTest, held_arrow_speeds_up_to_16_and_another_arrow_restarts_at_2)
{
    const i16 steps[] = {2, 4, 6, 8, 10, 12, 14, 16, 16, 16};
    for (i16 want : steps) {
        testhost_push_key(0x4D00);
        input_poll();
        EXPECT_EQ(pending_dx(), want);
        // Cleared after each poll so that the next value is a single step and not the running
        // total.
        game_var_set(GAME_VAR_PENDING_DX, 0);
    }
    // A change of direction drops the speed from 16 back to 2. Going right again afterwards also
    // starts at 2, so the earlier speed is not remembered.
    testhost_push_key(0x4800);
    input_poll();
    EXPECT_EQ(pending_dy(), -2);
    EXPECT_EQ(pending_dx(), 0);
    testhost_push_key(0x4D00);
    input_poll();
    EXPECT_EQ(pending_dx(), 2);
    // Each poll handles one stroke, hence two polls. Left cancels the 2 still pending in x, and
    // down cancels the -2 left in y by the up arrow.
    testhost_push_key(0x4B00);
    testhost_push_key(0x5000);
    input_poll();
    input_poll();
    EXPECT_EQ(pending_dx(), 0);
    EXPECT_EQ(pending_dy(), 0);
    // The arrows raise no event.
    EXPECT_EQ(event(), 0);
}

TEST_F(InputTest, pointer_motion_stops_at_the_limits)
{
    // 300 + 10 is cut to 303 and 50 - 60 to 0. The pending motion is cleared in full, so the part
    // cut off is not applied later.
    seg_set_i16(INPUT_POINTER_X, 300);
    game_var_set(GAME_VAR_PENDING_DX, 10);
    game_var_set(GAME_VAR_PENDING_DY, -60);
    building_apply_pointer_motion();
    EXPECT_EQ(seg_i16(INPUT_POINTER_X), 303);
    EXPECT_EQ(seg_i16(INPUT_POINTER_Y), 0);
    EXPECT_EQ(pending_dx(), 0);
    EXPECT_EQ(pending_dy(), 0);
    // While the human's figure holds the pointer, the motion waits.
    seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
    // With the pointer held, the position must not change and the motion must stay pending rather
    // than be dropped.
    building_figure(0)->action = FIGURE_ACTION_POINTER_HELD;
    game_var_set(GAME_VAR_PENDING_DX, -5);
    building_apply_pointer_motion();
    EXPECT_EQ(seg_i16(INPUT_POINTER_X), 303);
    EXPECT_EQ(pending_dx(), -5);
}

TEST_F(InputTest, absolute_position_becomes_motion_and_a_clamped_one_is_written_back)
{
    // Motion already pending is taken off the delta because it will be applied as well: 100 + 4 +
    // 206 = 310, the absolute target.
    game_var_set(GAME_VAR_PENDING_DX, 4);
    testhost_move_pointer(310, 60);
    input_read_mouse();
    EXPECT_EQ(seg_i16(INPUT_MOUSE_DELTA), 310 - 4 - 100);
    EXPECT_EQ(seg_i16(INPUT_MOUSE_DELTA + 2), 10);
    i16 x = 0, y = 0;
    // x was beyond the limit, so the host is told the clamped position, exactly once. y is passed
    // along unchanged.
    ASSERT_EQ(testhost_written_pointer(&x, &y), 1);
    EXPECT_EQ(x, 303);
    EXPECT_EQ(y, 60);
    // Inside the limits nothing is written back.
    testhost_reset();
    // The reset above also clears the count of written positions, so a count of 0 here belongs to
    // this read alone.
    testhost_move_pointer(200, 60);
    input_read_mouse();
    EXPECT_EQ(testhost_written_pointer(&x, &y), 0);
}

TEST_F(InputTest, mouse_log_names_target_pointer_and_clamped_position)
{
    setenv("QUENBO_MOUSELOG", "1", 1);
    testhost_move_pointer(310, -2);
    testing::internal::CaptureStderr();
    input_read_mouse();
    testhost_move_pointer(20, 30);
    input_read_mouse();
    // The middle pair is 100,50 in both lines because reading the mouse only produces motion. The
    // game pointer does not move until that motion is applied.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "MOUSE ziel=310,-2 zeiger=100,50 begrenzt=303,0\n"
              "MOUSE ziel=20,30 zeiger=100,50 begrenzt=20,30\n");
    // The setting is looked up again on later reads, so removing it in the middle of the test
    // silences the log.
    unsetenv("QUENBO_MOUSELOG");
    testhost_move_pointer(20, 30);
    testing::internal::CaptureStderr();
    input_read_mouse();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(InputTest, hit_point_follows_the_hand_and_the_grab_point)
{
    struct Case {
        i16 x, y, shape;
        u32 carried;
        i16 grab_x, grab_y;
        i16 hit;
    };
    // The rectangle includes its edges, so x 20 hits and 21 misses. The hand adds 5 to both
    // coordinates. While an image is carried, the grab point is subtracted instead: (30 - 10, 30 -
    // 20) = (20, 10) hits, and a grab x of 9 gives 21 and misses.
    const Case cases[] = {
        {20, 10, POINTER_ARROW, 0, 0, 0, 1},
        {21, 10, POINTER_ARROW, 0, 0, 0, 0},
        {10, 20, POINTER_ARROW, 0, 0, 0, 1},
        {15, 5, POINTER_HAND, 0, 0, 0, 1},   // hits at (20, 10)
        {16, 5, POINTER_HAND, 0, 0, 0, 0},
        {30, 30, POINTER_HAND, 1, 10, 20, 1},  // carrying: (20, 10), the hand does not count
        {30, 30, POINTER_ARROW, 1, 9, 20, 0},
    };
    for (const Case &c : cases) {
        seg_set_i16(INPUT_POINTER_X, c.x);
        seg_set_i16(INPUT_POINTER_Y, c.y);
        game_var_set(GAME_VAR_POINTER_SHAPE, c.shape);
        *input_carried_image() = CarriedImage{c.carried, 16, 16, c.grab_x, c.grab_y};
        EXPECT_EQ(input_pointer_in_rect(10, 10, 20, 20), c.hit) << c.x << "," << c.y;
    }
}

// Adds a sheet with three pointer shapes and a carried picture. Its pixels are all 0, so the tests
// recognise an image by its pixel address and not by its content.
class CursorTest : public InputTest {
protected:
    u32 sheet = 0;
    void SetUp() override
    {
        InputTest::SetUp();
        // Arrow 8x10, hand 16x12, busy 8x8, and a 32x20 carried picture.
        sheet = mem_calloc(1, 2 + 32 + 80 + 192 + 64 + 640);
        // Widths in cells, then rows. The block above reserves 2 + 4 * 8 header bytes plus the
        // pixels of these sizes, so the two must be changed together.
        const i16 sizes[4][2] = {{1, 10}, {2, 12}, {1, 8}, {4, 20}};
        // Must come before the loop, since gfx_sheet_entry returns 0 for entries beyond the count.
        mem_at<u8>(sheet)[0] = 4;
        for (int i = 0; i < 4; ++i)
            *mem_at<SpriteEntry>(gfx_sheet_entry(sheet, (i16)(i + 1))) = SpriteEntry{sizes[i][0], sizes[i][1], 0};
        // Replaces the zero pixel addresses written above, using the sizes just stored.
        gfx_relocate_sprite_sheet(sheet);
        // The shape table holds one four-byte sheet entry address per shape. Entry 4 is left out
        // because it serves only as the carried picture.
        for (int i = 0; i < 3; ++i)
            mem_set_field(seg_ptr(INPUT_POINTER_SHAPES + 4 * i), gfx_sheet_entry(sheet, (i16)(i + 1)));
        game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
        // A counter of exactly 1 shows the pointer shape. With 0, 2 or -1 it is hidden.
        seg_set_i16(UI_POINTER_COUNTER, 1);
    }
    u8 *pixels_of(i16 i) { return gfx_image(gfx_sheet_entry(sheet, i)).pixels; }
};

TEST_F(CursorTest, shape_is_drawn_at_the_game_pointer_or_the_clamped_shell_position)
{
    i32 w = 0, h = 0, stride = 0, x = 1, y = 1;
    // With a last argument of 0 the callback replaces x and y with the game pointer. Positions are
    // in 1/256 pixel, so 100 becomes 25,600.
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_HAND);
    EXPECT_EQ(input_cursor_callback(&w, &h, &stride, &x, &y, 0), pixels_of(2));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(stride, 16);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(x, 100 * 256);
    EXPECT_EQ(y, 50 * 256);
    // A last argument of 1 makes the passed position count. 310.5 is beyond the limit and becomes
    // 303 with no fraction, while y is in range and keeps its 5/256.
    x = 310 * 256 + 128;
    y = 20 * 256 + 5;
    input_cursor_callback(&w, &h, &stride, &x, &y, 1);
    EXPECT_EQ(x, 303 * 256);
    EXPECT_EQ(y, 20 * 256 + 5);
    // The shell asks at every present once the provider is installed.
    input_install_cursor();
    host_present_now();
    EXPECT_EQ(host_cursor_image()->pixels, pixels_of(2));
}

TEST_F(CursorTest, nothing_is_drawn_while_hidden_and_nothing_written_back)
{
    const i16 counters[] = {0, 2, -1};
    for (i16 n : counters) {
        seg_set_i16(UI_POINTER_COUNTER, n);
        // The 7 and 9 are markers: a hidden pointer must leave the caller's position as it was.
        i32 w = 0, h = 0, stride = 0, x = 7, y = 9;
        EXPECT_EQ(input_cursor_callback(&w, &h, &stride, &x, &y, 0), nullptr) << n;
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 9);
    }
}

TEST_F(CursorTest, carried_image_stays_inside_the_room_view)
{
    // The counter is 0, which hides the pointer shape, yet the carried image is still drawn.
    seg_set_i16(UI_POINTER_COUNTER, 0);
    *input_carried_image() = CarriedImage{gfx_sheet_entry(sheet, 4), 30, 20, 4, 6};
    struct Case {
        i16 px, py;
        i32 x, y;
    };
    // The grab point (4, 6) is subtracted first, then the result is limited. (303, 189) gives
    // (299, 183), cut to 319 - 30 = 289 and 120 - 20 = 100, and (2, 3) would be negative and
    // becomes 0.
    const Case cases[] = {
        {100, 50, 96 * 256, 44 * 256},
        {303, 189, (319 - 30) * 256, (120 - 20) * 256},
        {2, 3, 0, 0},
    };
    for (const Case &c : cases) {
        seg_set_i16(INPUT_POINTER_X, c.px);
        seg_set_i16(INPUT_POINTER_Y, c.py);
        i32 w = 0, h = 0, stride = 0, x = 0, y = 0;
        EXPECT_EQ(input_cursor_callback(&w, &h, &stride, &x, &y, 0), pixels_of(4));
        // The drawn size comes from the CarriedImage, 30 wide, while the stride comes from the
        // sheet entry, 32. Mixing them up would slant the picture.
        EXPECT_EQ(w, 30);
        EXPECT_EQ(h, 20);
        EXPECT_EQ(stride, 32);
        EXPECT_EQ(x, c.x) << c.px;
        EXPECT_EQ(y, c.y) << c.py;
    }
}

TEST_F(CursorTest, busy_shape_is_pushed_and_popped_back)
{
    ui_pointer_shape(POINTER_BUSY);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_BUSY);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1);
    // The second push saves the busy shape itself, so the first pop brings back busy and only the
    // second one the arrow.
    ui_pointer_shape(POINTER_BUSY);
    ui_pointer_shape(0);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_BUSY);
    ui_pointer_shape(0);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(seg_i16(UI_POINTER_SHAPE_DEPTH), 0);
    // Nothing changes while an image is carried.
    input_carried_image()->entry = gfx_sheet_entry(sheet, 4);
    // While an image is carried the call must not push either, otherwise a later pop would restore
    // a shape nobody set.
    ui_pointer_shape(POINTER_BUSY);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(seg_i16(UI_POINTER_SHAPE_DEPTH), 0);
}

TEST_F(CursorTest, shape_stack_never_writes_past_its_five_places)
{
    // Five 16-bit places take 10 bytes, so this marks the four bytes right behind the stack to
    // catch a write past its end.
    seg_set_u32(UI_POINTER_SHAPE_STACK + 10, 0x11223344u);
    for (int i = 0; i < 8; ++i)
        ui_pointer_shape(POINTER_BUSY);
    EXPECT_EQ(seg_u32(UI_POINTER_SHAPE_STACK + 10), 0x11223344u);
    // Eight pops follow eight pushes although only five shapes fit. The arrow saved first must
    // still be what comes back, and the depth must end at 0, not below.
    for (int i = 0; i < 8; ++i)
        ui_pointer_shape(0);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(seg_i16(UI_POINTER_SHAPE_DEPTH), 0);
    // An unpaired pop keeps the shape.
    ui_pointer_shape(0);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(seg_i16(UI_POINTER_SHAPE_DEPTH), 0);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1);
}

}  // namespace
