// The status-panel shutter: its stages, the samples that time its in-between frames, and the
// slats those frames draw on the screen.
#include "building_fixture.h"

#include "game/game_phase_boot.h"
#include "game/shutter.h"
#include "runtime/game_vars.h"
#include "runtime/input_pointer.h"
#include "runtime/rand.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"
#include "sim/day_monitor.h"
#include "ui/ui_status.h"

using namespace building_test;

namespace {

constexpr u8 BACKGROUND = 50;
constexpr u8 SLAT = 200;

// Position (word 23) and state (word 24) of the shutter.
i16 position() { return game_var(GAME_VAR_SHUTTER_STATE); }
i16 state() { return game_var(GAME_VAR_SHUTTER); }
void set_shutter(i16 pos, i16 st)
{
    game_var_set(GAME_VAR_SHUTTER_STATE, pos);
    game_var_set(GAME_VAR_SHUTTER, st);
}

// Slat rows covering column 50 of the window on the screen, from the top edge.
int covered_from_top()
{
    int n = 0;
    while (n < SHUTTER_WINDOW_ROWS &&
           host_screen[(SHUTTER_WINDOW_Y + n) * 320 + SHUTTER_WINDOW_X + 50] == SLAT)
        ++n;
    return n;
}

std::vector<u8> window_on_screen()
{
    std::vector<u8> w;
    for (int y = 0; y < SHUTTER_WINDOW_ROWS; ++y)
        w.insert(w.end(), host_screen + (SHUTTER_WINDOW_Y + y) * 320 + SHUTTER_WINDOW_X,
                 host_screen + (SHUTTER_WINDOW_Y + y) * 320 + SHUTTER_WINDOW_X + 104);
    return w;
}

class Shutter : public ::testing::Test {
  protected:
    void SetUp() override
    {
        load_world();
        testhost_set_sleep_advances(0);
        shutter_forget_state();
        // Panel sheet: entry 2 the shutter frame, 8 the slat, 9..11 the frame pieces.
        std::vector<Size> pieces = sizes(11, {8, 8});
        pieces[7] = {104, 5};
        u32 sheet = make_sheet(UI, pieces);
        GfxImage slat = gfx_image(gfx_sheet_entry(sheet, 8));
        std::memset(slat.pixels, SLAT, slat.bytes);
        seg_set_u32(UI_PANEL_SHEET, sheet);
        u32 window = gfx_new_bitmap(SHUTTER_WINDOW_WIDTH, SHUTTER_WINDOW_ROWS);
        std::memset(gfx_image(window).pixels, BACKGROUND, gfx_image(window).bytes);
        seg_set_u32(PANEL_WINDOW_BITMAP, window);
        for (int j = 0; j < 5; ++j)
            *family_figure(j) = FamilyFigure{};
        host_clear_screen(0);
        testhost_advance_us(1000000);
    }
    void TearDown() override { shutter_forget_state(); }
    // One simulation step 80 ms after the last.
    void step(u64 us = 80000)
    {
        testhost_advance_us(us);
        shutter_step();
    }
};

TEST_F(Shutter, a_full_move_takes_six_steps_and_a_closing_ends_closed)
{
    struct Case {
        const char *what;
        i16 pos, st;
        int steps;
        i16 end_pos, end_st;
        bool moves;
    } cases[] = {
        {"opening from closed", 6, SHUTTER_OPENING, 6, 0, SHUTTER_OPEN, true},
        {"the day's opening from 7", 7, SHUTTER_OPENING, 7, 0, SHUTTER_OPEN, true},
        {"closing from open", 0, SHUTTER_CLOSING, 6, SHUTTER_SHUT, SHUTTER_IDLE_CLOSED, true},
        {"a close asked while an opening starts at 7", 7, SHUTTER_CLOSING, 1, SHUTTER_SHUT,
         SHUTTER_IDLE_CLOSED, true},
        {"open stays open", 0, SHUTTER_OPEN, 3, 0, SHUTTER_OPEN, false},
        {"closed does nothing", 6, SHUTTER_IDLE_CLOSED, 3, 6, SHUTTER_IDLE_CLOSED, false},
    };
    for (const Case &c : cases) {
        set_shutter(c.pos, c.st);
        for (int i = 0; i < c.steps - 1; ++i) {
            step();
            if (c.moves) {
                EXPECT_NE(state(), c.end_st) << c.what << " after " << i + 1 << " steps";
            }
        }
        step();
        EXPECT_EQ(position(), c.end_pos) << c.what;
        EXPECT_EQ(state(), c.end_st) << c.what;
    }
}

TEST_F(Shutter, late_steps_are_stamped_an_eighth_of_the_way_and_long_gaps_restart)
{
    set_shutter(6, SHUTTER_OPENING);
    step();
    ASSERT_EQ(shutter_sample_count(), 2);
    u64 first = shutter_sample_stamp(0);
    EXPECT_EQ(shutter_sample_stamp(1), first - 80000);
    step(110000);  // 30 ms late
    ASSERT_EQ(shutter_sample_count(), 3);
    EXPECT_EQ(shutter_sample_stamp(0), first + 80000 + 30000 / 8);
    EXPECT_EQ(shutter_sample_position(0), 4);
    step(10000);  // less than 40 ms after the last stamp: stamped when it ran
    EXPECT_EQ(shutter_sample_stamp(0), timer_now_us());
    u64 now = timer_now_us();
    step(121000);  // more than 120 ms after the last sample
    EXPECT_EQ(shutter_sample_count(), 2);
    EXPECT_EQ(shutter_sample_stamp(0), now + 121000);
    EXPECT_EQ(shutter_sample_stamp(1), now + 121000 - 80000);
    EXPECT_EQ(shutter_sample_position(1), 3);
    EXPECT_EQ(shutter_sample_position(0), 2);
}

TEST_F(Shutter, the_in_between_frames_roll_the_slats_and_stop_once_the_shutter_is_shut)
{
    set_shutter(0, SHUTTER_CLOSING);
    step();
    step();
    ASSERT_EQ(position(), 2);
    // The step's own picture is followed at once by the in-between frame of its moment.
    EXPECT_GE(covered_from_top(), 5);
    EXPECT_LE(covered_from_top(), 10);
    // The frame hook draws where the shutter stands 96 ms before the next present: from one
    // step's position towards the next, in fifths of a pixel.
    int last = -1;
    for (int k = 0; k <= 8; ++k) {
        testhost_advance_us(10000);
        host_present_now();
        shutter_frame_hook();
        int now = covered_from_top();
        EXPECT_GE(now, last) << "frame " << k;
        EXPECT_GE(now, 5);
        EXPECT_LE(now, 10);
        last = now;
    }
    EXPECT_GT(last, 5) << "the slats moved between the steps";
    for (int i = 0; i < 4; ++i)
        step();
    ASSERT_EQ(state(), SHUTTER_IDLE_CLOSED);
    // Once the newest sample is reached at the closed position the frames stop.
    testhost_advance_us(200000);
    host_present_now();
    shutter_frame_hook();
    EXPECT_EQ(covered_from_top(), SHUTTER_WINDOW_ROWS) << "six slats from each edge meet";
    EXPECT_EQ(shutter_smoothing(), 0);
}

TEST_F(Shutter, with_the_pointer_over_the_window_its_pixels_still_change_between_steps)
{
    seg_set_i16(INPUT_POINTER_X, 250);
    seg_set_i16(INPUT_POINTER_Y, 150);
    game_var_set(GAME_VAR_POINTER_SHAPE, POINTER_ARROW);
    seg_set_i16(UI_POINTER_COUNTER, 1);
    set_shutter(6, SHUTTER_OPENING);
    step();
    step();
    step();
    std::vector<u8> before = window_on_screen();
    testhost_advance_us(40000);
    host_present_now();
    shutter_frame_hook();
    EXPECT_NE(window_on_screen(), before);
    EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1) << "the pointer is shown again";
}

}  // namespace

namespace {

// The family's moves on a sheet whose entry n is one 8x1 row of colour 100 + n: the colour at a
// member's drawing place names the entry drawn there.
class Family : public ::testing::Test {
  protected:
    void SetUp() override
    {
        load_world();
        std::vector<Size> rows = sizes(20, {8, 1});
        sheet = make_sheet(FIGURES, rows);
        for (int e = 1; e <= 20; ++e)
            std::memset(gfx_image(gfx_sheet_entry(sheet, (i16)e)).pixels, 100 + e, 8);
        target = gfx_new_bitmap(SHUTTER_WINDOW_WIDTH, SHUTTER_WINDOW_ROWS);
        for (int j = 0; j < 5; ++j)
            *family_figure(j) = FamilyFigure{sheet, 20, 0, 0, 0, 0, 0};
    }
    // The entry drawn at (x, y) of the window by one step of member j + 1; 0 for none.
    int step_at(i16 j, int x, int y)
    {
        std::memset(gfx_image(target).pixels, 0, SHUTTER_WINDOW_WIDTH * SHUTTER_WINDOW_ROWS);
        family_animate(j, target);
        u8 c = gfx_image(target).pixels[y * gfx_image(target).stride + x];
        return c ? c - 100 : 0;
    }
    u32 sheet = 0, target = 0;
};

TEST_F(Family, the_third_member_watching_runs_through_its_faces_and_holds_the_last_ones)
{
    FamilyFigure *f = family_figure(2);
    f->state = 3;
    struct Case {
        i16 counter;  // before the step
        int entry;
        i16 after;
    } cases[] = {{0, 4, 1}, {74, 4, 75}, {75, 5, 76}, {150, 6, 151}, {224, 6, 225},
                 {225, 7, 226}, {254, 7, 255}, {255, 8, 256}, {284, 8, 285}, {285, 7, 226}};
    for (const Case &c : cases) {
        f->counter_a = c.counter;
        EXPECT_EQ(step_at(2, 26, 4), c.entry) << c.counter;
        EXPECT_EQ(f->counter_a, c.after) << c.counter;
    }
}

TEST_F(Family, a_blink_starts_when_the_games_chance_of_salt_one_says_so)
{
    FamilyFigure *f = family_figure(0);
    f->variant = 4;
    int blinks = 0, wrong = 0;
    for (int k = 0; k < 5000 && blinks < 3; ++k) {
        testhost_advance_ms(20);  // the next tick
        rand_forget_state();
        bool due = rand_range(50, 1) == 1;
        rand_forget_state();
        f->blink = 0;
        shutter_blink(0, target, 4, 8, 7, 13);
        blinks += f->blink == 10;
        wrong += (f->blink == 10) != due;
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(wrong, 0) << "steps on which the blink and the chance disagree";
}

TEST_F(Family, the_first_member_talks_in_an_eight_step_cycle)
{
    FamilyFigure *f = family_figure(0);
    f->state = 1;
    // Mouths at (x + 10, 16) for the states 2..8 and back to 1.
    const int mouths[8] = {2, 3, 3, 2, 2, 4, 4, 2};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(step_at(0, 30, 16), mouths[k]) << "step " << k + 1;
    EXPECT_EQ(f->state, 1);
    EXPECT_EQ(step_at(0, 30, 16), 2);
    f->state = 0;
    EXPECT_EQ(step_at(0, 30, 16), 0) << "a member not shown does not move";
}

TEST_F(Family, the_second_member_starts_its_scene_again_past_185)
{
    FamilyFigure *f = family_figure(1);
    f->state = 2;
    struct Case {
        i16 counter;
        int head;  // at (x + 8, 7)
        i16 after;
    } cases[] = {{10, 2, 11}, {84, 2, 85}, {85, 3, 86}, {125, 13, 126}, {155, 3, 156},
                 {185, 13, 126}};
    for (const Case &c : cases) {
        f->counter_a = c.counter;
        EXPECT_EQ(step_at(1, 28, 7), c.head) << c.counter;
        EXPECT_EQ(f->counter_a, c.after) << c.counter;
    }
}

}  // namespace
