// The frame pump on the test host, whose clock moves only when the test (or a retrace wait)
// moves it: pause, the step rate, the 16-bit step test, the band present and the door reached.
#include "game/building_lift.h"
#include "game/building_model.h"
#include "runtime/clock.h"
#include "game/frame_pump.h"
#include "runtime/gfx_present.h"
#include "runtime/input.h"
#include "ui/ui_fixture.h"
#include "ui/ui_status.h"
#include "shell/host_clock.h"
#include "sim/day.h"
#include "sim/records.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace ui_fixture;

namespace {

constexpr u16 BLOCKS_SUBSTATE = 2;

class FramePump : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUENBO_SPEED");
        set_up_scene();
        testhost_set_sleep_advances(0);
        timer_reset();
        game_var_set(GAME_VAR_STEP_RATE, 12);
        input_reset_pointer_limits();
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_u32(UI_STATUS_BITMAP, gfx_new_bitmap(48, 11));
        seg_set_u32(UI_STATUS_BACKGROUND, gfx_new_bitmap(48, 11));
        // The title screen's hold keeps the building model, rivals and clock out of the way.
        seg_set_i16(GAME_SIM_HOLD, 2);
    }
    void TearDown() override { unsetenv("QUENBO_SPEED"); }

    // The office with the falling-blocks game open: its step counter counts simulation steps.
    static void in_office_game()
    {
        seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);
        seg_set_u16(ROOM_SUBSTATE, BLOCKS_SUBSTATE);
        game_var_set(92, 1000);
    }
    static i16 steps() { return seg_i16(BLOCKS_STEP_COUNTER); }
    // Pump passes, one per millisecond, until the host clock reaches ms.
    static void pump_until(u32 ms)
    {
        while (host_ticks_ms() < ms) {
            testhost_advance_ms(1);
            game_frame_pump();
        }
    }
};

TEST_F(FramePump, the_simulation_steps_once_every_four_ticks_at_rate_12)
{
    in_office_game();
    pump_until(400);  // 20 ticks
    EXPECT_EQ(steps(), 5);
    EXPECT_EQ(game_var(87), 5) << "the game's start-up count moves with every step";
}

TEST_F(FramePump, a_doubled_speed_steps_twice_as_often)
{
    setenv("QUENBO_SPEED", "2", 1);
    timer_forget_state();
    timer_reset();
    in_office_game();
    pump_until(400);  // 40 ticks
    EXPECT_EQ(steps(), 10);
}

TEST_F(FramePump, the_step_test_is_unsigned_16_bit)
{
    in_office_game();
    // A frame tick of -step (the clock's restart) makes the step due at once, at tick 0.
    seg_set_u16(CLOCK_FRAME_TICK, (u16)-4);
    game_frame_pump();
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), 0);
    game_frame_pump();
    EXPECT_EQ(steps(), 1) << "the next is due at tick 4";
}

TEST_F(FramePump, the_pause_moves_the_pointer_and_nothing_else)
{
    seg_set_i16(GAME_SIM_HOLD, 0);
    seg_set_i16(ROOM_CURRENT, ROOM_PAUSE);
    seg_set_u16(ROOM_SUBSTATE, BLOCKS_SUBSTATE);
    game_var_set(92, 1000);
    seg_set_i16(INPUT_POINTER_X, 100);
    seg_set_i16(INPUT_POINTER_Y, 100);
    testhost_set_mouse(7, -3, 0);
    u16 tick = seg_u16(CLOCK_FRAME_TICK);
    pump_until(400);
    EXPECT_EQ(seg_i16(INPUT_POINTER_X), 107);
    EXPECT_EQ(seg_i16(INPUT_POINTER_Y), 97);
    EXPECT_EQ(seg_u16(CLOCK_FRAME_TICK), tick) << "no simulation step";
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(seg_i16(CLOCK_SHOWN_MINUTE), -1) << "no clock step";

    // Out of the pause, the same passes step the simulation and the clock.
    seg_set_i16(ROOM_CURRENT, ROOM_OFFICE);
    pump_until(800);
    EXPECT_EQ(steps(), 6) << "at once (tick 20), then at ticks 24 .. 40";
    EXPECT_NE(seg_i16(CLOCK_SHOWN_MINUTE), -1);
}

TEST_F(FramePump, the_event_of_a_pass_is_taken_and_cleared)
{
    in_office_game();
    testhost_push_key(13);  // Enter
    game_frame_pump();
    EXPECT_EQ(seg_i16(INPUT_FRAME_EVENT), INPUT_EVENT_SELECT);
    EXPECT_EQ(game_var(GAME_VAR_INPUT_EVENT), INPUT_EVENT_NONE);
    game_frame_pump();
    EXPECT_EQ(seg_i16(INPUT_FRAME_EVENT), INPUT_EVENT_NONE);
}

TEST_F(FramePump, presents_copy_the_band_or_the_whole_view)
{
    struct Case {
        const char *name;
        i16 mode, full_width, scroll, last_scroll;
        int x0, x1, y0, y1;  // the screen rectangle that receives the view
    } cases[] = {
        {"band", 1, 0, 30, 30, 56, 264, 4, 113},
        {"band over the full width", 1, 1, 30, 30, 0, 320, 4, 113},
        {"band after a scroll", 1, 0, 31, 30, 0, 320, 4, 113},
        {"whole view", 0, 0, 30, 30, 0, 320, 0, 120},
        {"whole view asked by the building step", 9999, 0, 30, 30, 0, 320, 0, 120},
    };
    for (const Case &c : cases) {
        std::memset(host_screen, 0, sizeof host_screen);
        game_var_set(63, c.mode);
        game_var_set(51, c.full_width);
        seg_set_i16(BUILDING_VIEW_SCROLL, c.scroll);
        seg_set_i16(GFX_PRESENT_LAST_SCROLL, c.last_scroll);
        EXPECT_EQ(gfx_present(), c.scroll) << c.name;
        EXPECT_EQ(seg_i16(GFX_PRESENT_LAST_SCROLL), c.scroll) << c.name;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                ASSERT_EQ(screen_at(x, y), in ? view_pattern(x, y) : 0) << c.name << " at " << x << "," << y;
            }
    }
}

TEST_F(FramePump, in_the_building_a_step_reports_the_door_the_human_reached)
{
    seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
    seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
    FigureRecord *f = building_figure(0);
    f->floor = 3;
    f->target_door = 2;
    f->walk_state = FIGURE_ON_WAY;
    floor_record(3)->room[2] = 16;
    seg_set_u16(CLOCK_FRAME_TICK, (u16)-4);
    EXPECT_EQ(game_frame_pump(), 0) << "still on its way";
    EXPECT_EQ(game_var(63), 0);
    // The step's present copied the band only.
    EXPECT_EQ(screen_at(56, 4), view_pattern(56, 4));
    EXPECT_EQ(screen_at(55, 4), 0);
    EXPECT_EQ(screen_at(56, 3), 0);

    f->walk_state = FIGURE_ARRIVED;
    EXPECT_EQ(game_frame_pump(), 0) << "no step due";
    pump_until(100);
    seg_set_u16(CLOCK_FRAME_TICK, (u16)-4);
    EXPECT_EQ(game_frame_pump(), 16);
}

}  // namespace
