// The day's event as the player sees it: the started-up game's building with the bomber walking
// to its room and the mark of the explosion at the door (QUENBO_SCENE_DUMP=DIR writes the frames).
#include "runtime/game_data_setup.h"

#include "frame_dump.h"
#include "game/running_game.h"
#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/building_paint.h"
#include "game/building_view.h"
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "rooms/room_board.h"
#include "runtime/gfx_present.h"
#include "runtime/rand.h"
#include "runtime/timer.h"
#include "sim/event.h"

#include <string>

namespace {

class EventView : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        start_running_game();
        room_board_rebuild();
        frame_dump::frames().clear();
    }
    // One simulation step of the building view as the frame pump runs it; the frame is kept.
    void step()
    {
        event_step_actor();
        building_step(view_scroll());
        gfx_present_now();
        frame_dump::keep_frame();
    }
    i16 state() { return game_var(GAME_VAR_FACTION_A); }
};

TEST_F(EventView, the_bomber_walks_to_its_room_and_the_explosion_marks_the_door)
{
    // Faction A's day: the human stands on the floor of room 19, whose door the bomb is for.
    seg_set_i16(GAME_DAY, 3);
    game_var_set(GAME_VAR_FACTION_A, 1);
    i16 floor = 0, slot = -1;
    for (i16 f = 1; f <= FLOOR_COUNT && slot < 0; ++f)
        for (i16 k = 0; k < 4; ++k)
            if (floor_record(f)->room[k] == 19)
                floor = f, slot = k;
    ASSERT_GT(floor, 0);
    for (u32 t = 0;; ++t) {
        timer_set((u16)t);
        rand_forget_state();
        if (rand_range(9, 1) == 7) {
            timer_set((u16)t);
            rand_forget_state();
            break;
        }
    }
    event_choose_daily();
    ASSERT_EQ(game_var(GAME_VAR_EVENT_KIND), EVENT_FACTION_A);
    building_load_figure_banks();
    FigureRecord *h = building_figure(building_human_figure());
    h->floor = h->target_floor = floor;
    h->x = h->target_x = 100;
    h->target_door = FIGURE_NO_DOOR;
    h->walk_state = FIGURE_ON_WAY;
    h->route_mode = ROUTE_STEERED;
    seg_set_i16(BUILDING_VIEW_SCROLL, (i16)(30 * (floor - 1)));
    seg_set_i16(GAME_HOUR, 23);
    seg_set_i16(BUILDING_REDRAW_ALL, 1);

    const FigureRecord *a = building_figure(EVENT_FIGURE);
    size_t walking = 0, placed = 0, exploded = 0;
    for (int i = 0; i < 8000 && !exploded; ++i) {
        step();
        if (!walking && a->floor == floor && a->action == FIGURE_WALK)
            walking = frame_dump::frames().size() - 1;
        if (!placed && state() == 34)
            placed = frame_dump::frames().size() - 1;
        if (game_var(GAME_VAR_EVENT_MARKER) >= 1000)
            exploded = frame_dump::frames().size() - 1;
    }
    ASSERT_NE(walking, 0u) << "the bomber reaches the floor";
    ASSERT_NE(placed, 0u) << "the bomb is placed";
    ASSERT_NE(exploded, 0u) << "the bomb goes off";
    frame_dump::write("event_walk", frame_dump::frames()[walking]);
    frame_dump::write("event_placed", frame_dump::frames()[placed]);
    frame_dump::write("event_exploded", frame_dump::frames()[exploded]);

    // The mark (entry 18 of the marks sheet) covers the door, 5 px left of it.
    u32 mark = building_entry(BUILDING_SHEET_MARKS, 18);
    GfxImage m = gfx_image(mark);
    ASSERT_GT(m.rows, 0);
    i16 x = (i16)(floor_record(floor)->x[slot] - 5);
    i16 y = (i16)(view_scroll() - floor * 30 + 113);
    const std::vector<u8> &f = frame_dump::frames()[exploded];
    int same = 0, opaque = 0;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.stride; ++c) {
            u8 v = m.pixels[r * m.stride + c];
            int sy = y + r, sx = x + c;
            if (v == 0 || sy < 4 || sy >= 113 || sx < 0 || sx >= 320)
                continue;
            ++opaque;
            same += f[(size_t)(sy * 320 + sx)] == v;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(same, opaque) << "the explosion mark is drawn over the door";
    EXPECT_EQ(floor_record(floor)->room[slot], ROOM_FREE_STUDIO);
}

}  // namespace
