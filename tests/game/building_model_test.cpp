// The lift, the route machine and the step order on the generated world's building, seeded and
// on the test host's clock.
#include "building_fixture.h"

#include "sim/finance.h"
#include "sim/day.h"
#include "sim/save_game.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace building_test;

namespace {

// Every test starts from a freshly loaded world. Tests that loop over cases call load_world again,
// so that no case inherits the lift position, messages or flags of the one before. A failed ASSERT
// inside SetUp makes GoogleTest skip the test body.
class BuildingModel : public ::testing::Test {
protected:
    void SetUp() override { load_world(); }
    FigureRecord *fig(int i) { return building_figure(i); }
    // The figures' fields and the lift, one line each, for failure messages.
    std::string figures_text()
    {
        std::string t;
        for (int i = 0; i < FIGURE_COUNT; ++i) {
            const FigureRecord *f = fig(i);
            char line[200];
            std::snprintf(line, sizeof line,
                          "%d: x %d floor %d to x %d floor %d exit %d anim %d action %d walk %d "
                          "door %d/%d lift %d route %d step %d phase %d\n",
                          i, f->x, f->floor, f->target_x, f->target_floor, f->exit_x, f->anim,
                          f->action, f->walk_state, f->target_door, f->door, f->substate,
                          f->route_mode, f->step, f->door_phase);
            t += line;
        }
        char lift[120];
        std::snprintf(lift, sizeof lift, "lift floor %d offset %d door %d speed %d queue %d: %d\n",
                      seg_i16(LIFT_FLOOR), seg_i16(LIFT_OFFSET), seg_i16(LIFT_DOOR),
                      game_var(GAME_VAR_LIFT_SPEED), seg_i16(BUILDING_LIFT_QUEUE_COUNT),
                      seg_i16(BUILDING_LIFT_QUEUE));
        return t + lift;
    }
    // Figure i waiting at the shaft of floor f, queued.
    void queue_at(int i, i16 f)
    {
        // The record is cleared first, so every field not set here is zero, and the figure's own
        // number has to be put back. The target floor is 13, or 2 when the figure already stands
        // on 13, so it always has a ride to make. The figure joins the queue last, once its record
        // is complete.
        FigureRecord *g = fig(i);
        *g = FigureRecord{};
        g->x = g->target_x = FIGURE_LIFT_X;
        g->floor = f;
        g->target_floor = (i16)(f == 13 ? 2 : 13);
        g->walk_state = FIGURE_ON_WAY;
        g->action = FIGURE_WAIT;
        g->anim = 2;
        g->substate = LIFT_PHASE_QUEUED;
        g->target_door = FIGURE_NO_DOOR;
        g->route_mode = ROUTE_STEERED;
        g->step = 2;
        g->number = (i16)i;
        building_lift_queue_add((i16)i);
    }
    // Every other figure stands still inside a door far from the lift.
    void park_others(std::initializer_list<int> keep)
    {
        // A parked figure has its target on its own place and no exit or lift phase pending, so it
        // has no reason to walk or to call the lift. Its position and door stay as the world set
        // them.
        for (int i = 0; i < FIGURE_COUNT; ++i) {
            bool kept = false;
            for (int k : keep)
                kept = kept || k == i;
            if (kept)
                continue;
            FigureRecord *g = fig(i);
            g->route_mode = ROUTE_STEERED;
            g->walk_state = FIGURE_ARRIVED;
            g->target_x = g->x;
            g->target_floor = g->floor;
            g->exit_x = 0;
            g->action = FIGURE_IDLE;
            g->substate = 0;
        }
    }
};

// Only the lift is moved here, not the figures, so the waiting figure cannot board and the step
// count is the lift's alone. At 3 px a step and 30 px a floor, the ride from 1 to 4 takes 30
// steps.
TEST_F(BuildingModel, lift_takes_ten_steps_per_floor_and_opens_one_stage_per_step)
{
    const struct {
        i16 from, to;
    } cases[] = {{1, 4}, {9, 6}, {12, 13}};
    for (const auto &c : cases) {
        load_world();
        park_others({3});
        seg_set_i16(LIFT_FLOOR, c.from);
        queue_at(3, c.to);
        int steps = 0;
        while (seg_i16(LIFT_FLOOR) != c.to || seg_i16(LIFT_OFFSET) != 0) {
            building_move_lift();
            // The floor number must change before the offset amounts to a whole floor, so the
            // offset stays within 29 px either way.
            ASSERT_LT(std::abs(seg_i16(LIFT_OFFSET)), 30);
            // Turns a lift that never arrives into a failure instead of an endless loop.
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_EQ(steps, 10 * std::abs(c.to - c.from)) << c.from << " -> " << c.to;
        EXPECT_EQ(seg_i16(LIFT_DOOR), 0);
        // The door starts to open only on the step after arrival. Nobody is named for boarding
        // until stage 2, and naming figure 3 also takes it off the queue.
        building_move_lift();
        EXPECT_EQ(seg_i16(LIFT_DOOR), 1);
        EXPECT_EQ(game_var(GAME_VAR_LIFT_BOARDING), -1);
        building_move_lift();
        EXPECT_EQ(seg_i16(LIFT_DOOR), 2);
        EXPECT_EQ(game_var(GAME_VAR_LIFT_BOARDING), 3);
        EXPECT_EQ(building_lift_queue_count(), 0);
    }
}

TEST_F(BuildingModel, only_the_first_queued_figure_boards_and_the_other_waits_for_the_next_opening)
{
    park_others({3, 4});
    queue_at(3, 1);
    queue_at(4, 1);
    bool boarded = false;
    // The loop stops on the very step figure 3 boards, so figure 4 is examined while the door is
    // fully open.
    for (int s = 0; s < 40 && !boarded; ++s) {
        building_step(0);
        if (fig(3)->action == FIGURE_BOARD) {
            boarded = true;
            EXPECT_EQ(seg_i16(LIFT_DOOR), 2);
            EXPECT_EQ(fig(4)->substate, LIFT_PHASE_QUEUED);
            EXPECT_NE(fig(4)->action, FIGURE_BOARD);
        }
    }
    ASSERT_TRUE(boarded);
    // Figure 3 rides off; figure 4 stays queued on floor 1 until the cabin is back.
    for (int s = 0; s < 30; ++s)
        building_step(0);
    // Floor 13 is 12 floors away, or 120 steps of travel, so after 30 more steps figure 3 must
    // still be riding.
    EXPECT_EQ(fig(3)->action, FIGURE_RIDE);
    EXPECT_NE(seg_i16(LIFT_FLOOR), 1);
    EXPECT_EQ(fig(4)->floor, 1);
    EXPECT_EQ(building_lift_queue_at(0), 4);
}

TEST_F(BuildingModel, soak_keeps_walkers_off_floor_one_and_the_scroll_in_bounds)
{
    // A fixed seed together with a clock moved by hand makes the long run repeatable.
    rand_seed(1234);
    bool walker_on_top = false;
    FigureRecord *human = fig(0);
    int idle_steps = 0;
    for (int s = 0; s < 10000; ++s) {
        // The human clicks a random door (or a point of floor 1) whenever it has stopped.
        bool stopped = human->action == FIGURE_IDLE && human->x == human->target_x &&
                       human->floor == human->target_floor && human->substate == 0;
        idle_steps = stopped ? idle_steps + 1 : 0;
        // The count of idle steps catches a human who stopped without reaching the arrived state,
        // for instance at the doorless point of floor 1. Otherwise such a human would get no new
        // target.
        if (human->walk_state == FIGURE_ARRIVED || idle_steps > 20) {
            // Spreads the targets over floors 1 to 13 without using the game's random state: step
            // 0 gives floor 4, step 1 gives floor 11.
            i16 f = (i16)(1 + (s * 7 + 3) % 13);
            i16 door = building_random_door(f, 99);
            human->target_floor = f;
            human->target_door = door;
            // Another floor is reached by way of the shaft. The test for a missing door comes
            // before the lookup, so -1 never indexes the floor's door list.
            human->target_x = f != human->floor ? FIGURE_LIFT_X
                              : door < 0      ? (i16)120
                                              : (i16)(floor_record(f)->x[door] + 4);
            idle_steps = 0;
        }
        testhost_advance_ms(80);  // chance draws on the timer tick, as in the running game
        building_step(0);
        for (int i = 3; i < FIGURE_COUNT; ++i) {
            // Steered figures are exempt, as the human is and may be sent to floor 1.
            if (fig(i)->route_mode == ROUTE_STEERED)
                continue;
            ASSERT_NE(fig(i)->floor, 1) << "walker " << i << " at step " << s;
            if (fig(i)->route_mode == ROUTE_TWO_FLOORS && fig(i)->floor == 13)
                walker_on_top = true;
        }
        i16 scroll = seg_i16(BUILDING_VIEW_SCROLL);
        ASSERT_GE(scroll, 0);
        ASSERT_LE(scroll, 321);
        // During a ride the view may be on the move, so the scroll is held to 0 only when the
        // human is on foot on the lowest two floors.
        if (human->action != FIGURE_RIDE && human->floor <= 2) {
            ASSERT_EQ(scroll, 0) << "step " << s;
        }
    }
    // Shows that the walkers really travel, so that keeping off floor 1 is not the result of
    // standing still.
    EXPECT_TRUE(walker_on_top);
}

// Buildings altered a few fields at a time, as a crafted saved game holds them: every one the
// load accepts lets the day's walk home reach floor 1 and then the street door.
TEST_F(BuildingModel, every_building_a_load_accepts_lets_the_walk_home_end)
{
    // The seed makes a run repeat with the same standard library. The generator's numbers are
    // fixed by the C++ standard, but how the distribution maps them to a range is not, so another
    // library may build other buildings.
    std::mt19937 random(19);
    auto pick = [&](int lo, int hi) { return (i16)std::uniform_int_distribution<int>(lo, hi)(random); };
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        // Reloading each round keeps the alterations to the one to three made below.
        load_world();
        // The human somewhere up the building, as at the end of a day.
        fig(0)->floor = fig(0)->target_floor = pick(1, 13);
        // Dividing and multiplying by 2 rounds down to an even position: 37 becomes 36.
        fig(0)->x = fig(0)->target_x = pick(20, 280) / 2 * 2;
        for (int change = pick(1, 3); change > 0; --change) {
            FigureRecord *f = fig(pick(0, FIGURE_COUNT - 1));
            // The ranges reach past the legal values on purpose, such as floors -1 to 15 where the
            // building has 1 to 13, so that both sides of the load's check are met.
            switch (pick(0, 13)) {
            case 0: f->floor = pick(-1, 15); break;
            case 1: f->target_floor = pick(-8, 15); break;
            case 2: f->x = pick(-10, 330); break;
            case 3: f->target_x = pick(-10, 330); break;
            case 4: f->exit_x = pick(0, 1) ? 0 : pick(-10, 330); break;
            case 5: f->action = pick(-1, 6); break;
            case 6: f->walk_state = pick(-1, 4); break;
            case 7: f->target_door = pick(-3, 10); break;
            case 8: f->door = pick(-1, 10); break;
            case 9: f->substate = pick(-1, 5); break;
            case 10: f->step = pick(-1, 9); break;
            case 11: f->anim = pick(-2, 8); break;
            case 12: f->door_phase = pick(-1, 2); break;
            default:
                game_var_set(GAME_VAR_LIFT_SPEED, pick(0, 31));
                seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, pick(0, 2));
                seg_set_i16(BUILDING_LIFT_QUEUE, pick(-1, 6));
                break;
            }
        }
        // Refused buildings are skipped, since the promise covers only what a load lets in.
        if (!save_building_valid())
            continue;
        ++accepted;
        // Taken before the walk changes the figures, so a failure can show the building it started
        // from.
        std::string before = figures_text();
        // The walk home of the day's end, step by step.
        FigureRecord *h = fig(0);
        day_walk_to_lift(h);
        // Declared outside the loop so the check after it can tell arrival from running out: only
        // a walk that never ended leaves 5000.
        int steps = 0;
        for (; steps < 5000 && !(h->floor == 1 && h->action == FIGURE_IDLE); ++steps)
            building_step(0);
        ASSERT_LT(steps, 5000) << "round " << round << ": never reached floor 1 from\n" << before
                               << "now\n" << figures_text();
        day_walk_to_street(h);
        for (steps = 0; steps < 1000 && h->action != FIGURE_IDLE; ++steps)
            building_step(0);
        ASSERT_LT(steps, 1000) << "round " << round << ": never reached the street door from\n"
                               << before;
    }
    // Guards against a check so strict that hardly any round reaches the walks.
    EXPECT_GT(accepted, 1000) << "the altered buildings mostly stay loadable";
}

// Door 0 of floor 8 needs the key and door 0 of floor 5 does not, so the three cases show refusal,
// entry with the key and entry without it.
TEST_F(BuildingModel, the_human_without_the_key_stops_at_another_players_office)
{
    const struct {
        i16 floor;
        bool key;
        bool enters;
    } cases[] = {{8, false, false}, {8, true, true}, {5, false, true}};
    for (const auto &c : cases) {
        load_world();
        park_others({0});
        if (c.key)
            game_flag(1, 1);
        // The flag is set after load_world, which resets the image. Here the figure is put 20 px
        // from the door, and 60 steps leave ample time to walk there and go in or be refused.
        FigureRecord *h = fig(0);
        i16 door_x = (i16)(floor_record(c.floor)->x[0] + 4);
        *h = FigureRecord{};
        h->floor = h->target_floor = c.floor;
        h->x = (i16)(door_x + 20);
        h->target_x = door_x;
        h->target_door = 0;
        h->walk_state = FIGURE_ON_WAY;
        h->route_mode = ROUTE_STEERED;
        h->step = 2;
        for (int s = 0; s < 60; ++s)
            building_step(0);
        if (c.enters) {
            EXPECT_EQ(h->walk_state, FIGURE_ARRIVED) << c.floor;
            EXPECT_EQ(h->door, 0);
            EXPECT_NE(game_var(GAME_VAR_MESSAGE_TEXT), TEXT_NO_KEY);
        } else {
            EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), TEXT_NO_KEY);
            // A refusal drops the door as a target but leaves the figure standing in front of it,
            // still on its way and not arrived.
            EXPECT_EQ(h->target_door, FIGURE_NO_DOOR);
            EXPECT_EQ(h->walk_state, FIGURE_ON_WAY);
            EXPECT_EQ(h->x, door_x);
            EXPECT_EQ(h->anim, 0);
        }
        // The door ends closed in every case, whether the figure went in or not.
        EXPECT_EQ(floor_record(c.floor)->door_open[0], 0);
    }
}

TEST_F(BuildingModel, a_figure_steps_out_of_its_door_which_closes_behind_it)
{
    park_others({0});
    FigureRecord *h = fig(0);
    *h = FigureRecord{};
    h->floor = h->target_floor = 5;
    h->x = (i16)(floor_record(5)->x[1] + 4);
    h->target_x = h->x;
    // A value other than 0 is a pending walk after leaving the door; the end of the test expects
    // it to be used up and back at 0.
    h->exit_x = (i16)(h->x + 30);  // walks on to here once outside
    h->target_door = FIGURE_NO_DOOR;
    h->door = 1;
    h->route_mode = ROUTE_STEERED;
    h->step = 2;
    building_step(0);
    // The exit takes three steps: the door opens, the figure is out and the door begins to close,
    // then the door is shut and the walk starts.
    EXPECT_EQ(h->walk_state, FIGURE_DOOR_OPENS);
    EXPECT_EQ(floor_record(5)->door_open[1], 1);
    building_step(0);
    EXPECT_EQ(h->walk_state, FIGURE_DOOR_CLOSES);
    building_step(0);
    EXPECT_EQ(h->walk_state, FIGURE_ON_WAY);
    EXPECT_EQ(floor_record(5)->door_open[1], 0);
    for (int s = 0; s < 60; ++s)
        building_step(0);
    EXPECT_EQ(h->x, h->target_x);
    EXPECT_EQ(h->exit_x, 0);
    EXPECT_EQ(h->action, FIGURE_IDLE);
    EXPECT_EQ(h->anim, 0);
}

TEST_F(BuildingModel, doorless_floors_and_the_lift_panel_never_index_a_door)
{
    // Floor 1 has no door in its leading slots: no draw, and the search ends after one cycle.
    u32 state = seg_u32(RAND_STATE);
    EXPECT_EQ(building_count_doors(1), 0);
    EXPECT_EQ(building_random_door(1, 5), -1);
    // With no door to choose from, no random number may be drawn, or the later chances of the game
    // would shift.
    EXPECT_EQ(seg_u32(RAND_STATE), state);
    for (i16 start : {0, 3, 7}) {
        i16 slot = start;
        // The slot is both start and result, which is why it is set anew before each call. A
        // failed search writes -1 to it as well as returning -1.
        EXPECT_EQ(building_find_door(1, &slot, -1), -1);
        EXPECT_EQ(slot, -1);
    }
    // Floor 13 has its one door in slot 0; excluding it leaves none.
    i16 slot = 2;
    EXPECT_EQ(building_find_door(13, &slot, -1), 0);
    slot = 2;
    EXPECT_EQ(building_find_door(13, &slot, 0), -1);
    // Floor 10 has doors in slots 0..2: from slot 1 downward, skipping slot 1 itself.
    slot = 1;
    EXPECT_EQ(building_find_door(10, &slot, 1), 0);
    slot = 0;
    // Going down from slot 0 wraps round to the top slots, passes the empty ones and finds slot 2.
    EXPECT_EQ(building_find_door(10, &slot, 0), 2);

    // The lift panel as target on the own floor: the figure walks to the shaft and calls the lift.
    park_others({0});
    FigureRecord *h = fig(0);
    *h = FigureRecord{};
    h->floor = h->target_floor = 5;
    h->x = h->target_x = (i16)(floor_record(5)->x[0] + 4);
    h->door = 0;
    h->target_door = FIGURE_LIFT_PANEL;
    h->route_mode = ROUTE_STEERED;
    h->step = 2;
    h->target_x = 0;  // differs from x: the figure leaves
    building_step(0);
    // The first step replaces the made-up target of 0 with the shaft, so the panel's value is
    // never looked up as a door slot.
    EXPECT_EQ(h->target_x, FIGURE_LIFT_X);
    for (int s = 0; s < 80 && h->substate == 0; ++s)
        building_step(0);
    EXPECT_EQ(h->substate, LIFT_PHASE_QUEUED);
}

TEST_F(BuildingModel, the_title_screen_holds_the_building)
{
    seg_set_i16(GAME_SIM_HOLD, 2);
    std::vector<u8> before(seg_image, seg_image + SEG_IMAGE_SIZE);
    EXPECT_EQ(building_step(77), 77);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), seg_image));
    // Starts at a wrong value to prove that the call writes the count even for an empty history.
    int count = 9;
    building_step_history(&count);
    EXPECT_EQ(count, 0);
    seg_set_i16(GAME_SIM_HOLD, 1);  // the start sequence: the building goes on
    EXPECT_EQ(building_step(77), building_cabin_y());
    building_step_history(&count);
    EXPECT_EQ(count, 1);
}

TEST_F(BuildingModel, step_stamps_follow_the_nominal_beat_unless_a_step_is_late)
{
    // Leaves the clock to the explicit advances below, so the expected stamps can be computed to
    // the microsecond.
    testhost_set_sleep_advances(0);
    u64 s = timer_ticks_to_us(4);
    setenv("QUENBO_FRAMELOG", "1", 1);
    building_step(0);
    int count = 0;
    const BuildingStepEntry *h = building_step_history(&count);
    u64 first = h[0].stamp;
    EXPECT_EQ(first, timer_now_us());
    // 30 ms after the nominal time: one eighth of the way towards it.
    testhost_advance_us(s + 30000);
    testing::internal::CaptureStderr();
    building_step(0);
    std::string log = testing::internal::GetCapturedStderr();
    unsetenv("QUENBO_FRAMELOG");
    h = building_step_history(&count);
    EXPECT_EQ(count, 2);
    // A small delay moves the stamp by an eighth of itself: 30,000 us late gives 3,750 us past the
    // nominal time. The stamps thus stay evenly spaced while drifting towards the real clock, and
    // the log still reports the full 30,000.
    EXPECT_EQ(h[0].stamp, first + s + 30000 / 8);
    EXPECT_NE(log.find("S 30000\n"), std::string::npos) << log;
    // Two steps late: stamped at its real time.
    u64 prev = h[0].stamp;
    // The next nominal time is one step after the last stamp, so three more steps on the clock put
    // this one more than two steps late.
    testhost_advance_us(3 * s);
    building_step(0);
    h = building_step_history(&count);
    EXPECT_EQ(h[0].stamp, timer_now_us());
    EXPECT_EQ(h[1].stamp, prev);
    for (int k = 0; k < 5; ++k) {
        testhost_advance_us(s);
        building_step(0);
    }
    building_step_history(&count);
    // Eight steps have run by now, but the history keeps just the newest four.
    EXPECT_EQ(count, 4);
}

}  // namespace
