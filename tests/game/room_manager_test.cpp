// The room manager: the stack and its limits, the owner of a room, leaving into the building,
// the pause's kept time, the save screen's Escape, and what room changes cost in memory and time.
#include "runtime/game_data_setup.h"
#include "game/building_start_fixture.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/mem.h"
#include "shell/host_clock.h"

namespace {

// The stack is an array of words in which entry 1 is the lowest and the word at index 0 lies
// before it. The top word is thus both the number of entries and the index of the last. The room
// on show is not on the stack itself.
class RoomManager : public BuildingStartTest {
protected:
    void SetUp() override
    {
        // Names GameDataTest directly, so a SetUp of BuildingStartTest is passed over. The
        // building state comes last because it needs the loaded game data.
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        building_start_state();
    }
    FigureRecord *human() { return building_figure(0); }
    i16 top() { return seg_i16(ROOM_STACK_TOP); }
    i16 entry(int i) { return seg_i16(ROOM_STACK + 2 * i); }
};

TEST_F(RoomManager, enter_pushes_the_screen_below_and_leave_pops_it)
{
    room_enter(ROOM_PORTER);
    room_enter(ROOM_TENANT_FIRST);
    room_enter(ROOM_POPUP_WARNING);
    // Three entries from the building leave three screens beneath the popup, with the building
    // lowest. Two leaves then uncover the porter and must also give back whatever clock freezes
    // the upper two rooms took.
    EXPECT_EQ(room_current(), ROOM_POPUP_WARNING);
    EXPECT_EQ(top(), 3);
    EXPECT_EQ(entry(1), ROOM_BUILDING);
    EXPECT_EQ(entry(2), ROOM_PORTER);
    EXPECT_EQ(entry(3), ROOM_TENANT_FIRST);
    room_leave();
    room_leave();
    EXPECT_EQ(room_current(), ROOM_PORTER);
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0);
    EXPECT_EQ(game_var(GAME_VAR_CLOCK_FROZEN), 0);
}

TEST_F(RoomManager, a_push_onto_a_full_stack_and_a_pop_of_an_empty_one_are_refused)
{
    // A marker in the word right after the stack: one push too many would overwrite the 7.
    seg_set_i16(BUILDING_VIEW_TOP, 7);
    for (int i = 0; i < ROOM_STACK_MAX; ++i)
        room_enter(ROOM_POPUP_WARNING);
    ASSERT_EQ(top(), ROOM_STACK_MAX);
    // A different room from the one on show, so a refused push that still changed the current room
    // would be noticed.
    room_enter(ROOM_POPUP_SPEECH);
    EXPECT_EQ(top(), ROOM_STACK_MAX);
    EXPECT_EQ(room_current(), ROOM_POPUP_WARNING);
    EXPECT_EQ(seg_i16(BUILDING_VIEW_TOP), 7);  // the word behind the last entry is kept

    for (int i = 0; i < ROOM_STACK_MAX; ++i)
        room_leave();
    ASSERT_EQ(top(), 0);
    ASSERT_EQ(room_current(), ROOM_BUILDING);
    // If the pop went ahead on the empty stack, it would read this word and make 77 the current
    // room.
    seg_set_i16(ROOM_STACK, 77);  // the word before the first entry
    room_leave();
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0);
}

TEST_F(RoomManager, a_room_takes_its_owner_from_the_door_used_and_shares_it_above)
{
    i16 floor = 0, slot = -1;
    // The inner break leaves just the loop over the slots; the test for slot < 0 is what ends the
    // search over the floors.
    for (i16 f = 0; f <= FLOOR_COUNT && slot < 0; ++f)
        for (i16 k = 0; k < FLOOR_OBJECTS; ++k)
            if (floor_record(f)->room[k] == ROOM_OFFICE && floor_record(f)->owner[k] == 2) {
                floor = f;
                slot = k;
                break;
            }
    ASSERT_GE(slot, 0) << "no office of player 2 in the generated building";
    human()->floor = floor;
    // Floor and door have to be set before entering, because the owner is looked up from them at
    // that moment.
    human()->target_door = slot;
    room_enter(ROOM_OFFICE);
    EXPECT_EQ(room_owner(), 2);
    room_enter(ROOM_TENANT_FIRST);  // a room entered over it, the figure still at that door
    EXPECT_EQ(room_owner(), 2);
    // With the door gone, the owner could not be found from it again. The 2 after the leave
    // therefore shows that the value was kept.
    human()->target_door = FIGURE_NO_DOOR;
    room_leave();
    EXPECT_EQ(room_current(), ROOM_OFFICE);
    EXPECT_EQ(room_owner(), 2) << "not recomputed on the way back";
}

TEST_F(RoomManager, leaving_into_the_building_rebuilds_it_and_steps_out_of_the_door)
{
    human()->target_x = 100;
    // Differs from target_x, so the 100 found at the end must have been written while leaving.
    human()->exit_x = 0;
    room_enter(ROOM_PORTER);
    EXPECT_EQ(seg_u32(BUILDING_IMAGE), 0u);  // freed with the room change
    room_back();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    const BitmapBlock *image = mem_at<BitmapBlock>(seg_u32(BUILDING_IMAGE));
    // An assertion and not an expectation, because the next check reads through the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rows, 150);
    EXPECT_NE(seg_u32(BUILDING_VIEW_BITMAP), 0u);
    EXPECT_NE(seg_u32(BUILDING_ROOF_SHEET), 0u);
    EXPECT_NE(seg_u32(BUILDING_SIDE_SHEET), 0u);
    EXPECT_EQ(game_var(GAME_VAR_NO_CLOCK_STEP), 0);
    EXPECT_EQ(human()->target_door, FIGURE_NO_DOOR);
    EXPECT_EQ(human()->exit_x, 100);
}

TEST_F(RoomManager, escape_on_the_pause_screen_resumes_the_clock_where_the_pause_began)
{
    // Written before the pause opens and expected back at its end, so entering must not replace
    // it. The 999999 set afterwards stands for time that ran up during the pause and has to be
    // dropped.
    seg_set_i32(PAUSE_SAVED_SECONDS, 123450);
    room_enter(ROOM_PAUSE);
    seg_set_i32(GAME_SECONDS_ACC, 999999);
    testhost_advance_ms(5000);
    room_back();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i32(GAME_SECONDS_ACC), 123450);
}

TEST_F(RoomManager, escape_on_the_save_screen_by_sub_state)
{
    // While the game runs, sub-states 0 and 1 close the screen, 3 and 4 fall back to 2, and 6
    // ignores Escape. In the title phase 4 closes the screen too.
    struct Case {
        i16 phase;
        u16 substate;
        i16 room_after;
        u16 substate_after;
    } cases[] = {
        {GAME_PHASE_RUNNING, 0, ROOM_OFFICE, 0},
        {GAME_PHASE_RUNNING, 1, ROOM_OFFICE, 0},
        {GAME_PHASE_RUNNING, 3, ROOM_SAVE_LOAD, 2},
        {GAME_PHASE_RUNNING, 4, ROOM_SAVE_LOAD, 2},
        {GAME_PHASE_TITLE, 4, ROOM_OFFICE, 0},
        {GAME_PHASE_RUNNING, 6, ROOM_SAVE_LOAD, 6},
    };
    for (const Case &c : cases) {
        room_enter(ROOM_OFFICE);
        room_enter(ROOM_SAVE_LOAD);
        seg_set_i16(GAME_PHASE, c.phase);
        room_set_substate(c.substate);
        room_back();
        EXPECT_EQ(room_current(), c.room_after) << c.phase << " " << c.substate;
        EXPECT_EQ(room_substate(), c.substate_after) << c.phase << " " << c.substate;
        // Unwinds to the building before the next case. The sub-state is cleared on each turn
        // because with 6 the screen would stay open and the loop would not end.
        while (room_current() > 0) {
            room_set_substate(0);
            room_back();
        }
        EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0) << "the screen's freeze is released";
    }
}

TEST_F(RoomManager, ten_enter_and_leave_cycles_leave_the_arena_at_its_baseline)
{
    const i16 rooms[] = {ROOM_OFFICE, ROOM_FILM_AGENCY, ROOM_SAVE_LOAD, ROOM_PORTER,
                         ROOM_TENANT_FIRST, ROOM_NOTICE_BOARD};
    // A failed ASSERT inside the lambda returns from the lambda and not from the test, so the
    // later cycles still run.
    auto cycle = [&] {
        for (i16 r : rooms) {
            room_enter(r);
            room_back_to_building();
            ASSERT_EQ(room_current(), ROOM_BUILDING) << r;
        }
    };
    // One cycle runs before the baseline is taken, so that anything allocated once and then kept
    // is not mistaken for a leak.
    cycle();
    u32 blocks = mem_used_blocks(), bytes = mem_used_bytes();
    for (int i = 0; i < 10; ++i)
        cycle();
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(mem_used_bytes(), bytes);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0);
    EXPECT_EQ(seg_i16(CLOCK_RUN_DEPTH), 1);
}

TEST_F(RoomManager, a_slow_room_change_adds_no_game_time)
{
    seg_set_i16(GAME_SIM_HOLD, 0);
    clock_reset();
    testhost_advance_ms(2000);
    // Read after the two seconds have passed, so they are already in the baseline and a later
    // difference must come from the room changes.
    i16 before = clock_read(nullptr);
    u32 host_before = host_ticks_ms();
    room_enter(ROOM_FILM_AGENCY);
    room_back();
    room_enter(ROOM_OFFICE);
    room_back();
    // Without host time passing during the changes, the equality below would hold trivially and
    // prove nothing.
    ASSERT_GT(host_ticks_ms(), host_before) << "the reveals and reads took no time";
    seg_set_i16(GAME_SIM_HOLD, 1);
    EXPECT_EQ(clock_read(nullptr), before);
}

TEST_F(RoomManager, walk_to_boss_enters_the_boss_room_and_puts_the_rivals_at_their_targets)
{
    human()->walk_state = FIGURE_ARRIVED;
    // The rival is left halfway, with a target but not yet there, and two figures are queued for
    // the lift. Entering the boss room must finish the walk at once and empty the queue.
    FigureRecord *rival = building_figure(1);
    rival->target_x = 90;
    rival->target_floor = 8;
    rival->walk_state = FIGURE_ON_WAY;
    seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, 2);
    room_walk_to_boss();
    EXPECT_EQ(room_current(), ROOM_BOSS);
    EXPECT_EQ(human()->target_floor, 5);
    EXPECT_EQ(human()->target_x, FIGURE_LIFT_X);
    EXPECT_EQ(rival->x, 90);
    EXPECT_EQ(rival->floor, 8);
    EXPECT_EQ(rival->walk_state, FIGURE_ARRIVED);
    EXPECT_EQ(seg_i16(BUILDING_LIFT_QUEUE_COUNT), 0);
}

TEST_F(RoomManager, leaving_the_news_studio_with_news_pending_shows_the_notice_first)
{
    human()->floor = 5;  // the human's own news studio
    human()->target_door = 1;
    room_enter(ROOM_NEWS_STUDIO);
    // The notice is tested for the studio's owner, so the test stops here if the door did not give
    // player 1.
    ASSERT_EQ(room_owner(), 1);
    game_var_set(GAME_VAR_NEWS_PENDING, 1);
    room_back();
    EXPECT_EQ(room_current(), ROOM_POPUP_LEAVE);
    EXPECT_EQ(top(), 2);
    EXPECT_EQ(entry(2), ROOM_NEWS_STUDIO);
    // The test does not clear the pending news itself, yet this second call must go through to the
    // building and not raise the notice again.
    room_back();  // closes the notice and leaves the studio
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0);
}

}  // namespace
