// The dismissal: a rival's removal from the game, and the fall down the lift shaft stepped on the
// test host frame by frame (QUENBO_SCENE_DUMP=DIR writes the frames as BMP files to look at).
#include "runtime/game_data_setup.h"

#include "frame_dump.h"
#include "game/running_game.h"
#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_sheet.h"
#include "sim/broadcast.h"
#include "sim/event.h"
#include "sim/rival.h"

#include <cstdio>
#include <vector>

using frame_dump::frames;

namespace {

// The started-up game: the generated data, the real building sheets, texts and palette.
class Dismissal : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        start_running_game();
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
        game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
        frame_dump::start();
    }
    void TearDown() override
    {
        frame_dump::stop();
        GameDataTest::TearDown();
    }
    // The boss's room, entered from the building.
    void in_boss_room()
    {
        seg_set_i16(ROOM_STACK + 2, ROOM_BUILDING);
        seg_set_i16(ROOM_STACK_TOP, 1);
        seg_set_i16(ROOM_CURRENT, ROOM_BOSS);
    }
    // A few of the distinct frames shown: the first, the fall, the landing, the last.
    void dump(const char *name)
    {
        std::vector<size_t> shown = frame_dump::distinct();
        const size_t n = shown.size();
        if (n < 14)
            return;
        for (size_t k : {size_t(0), n / 4, n / 2, n - 8, n - 2, n - 1})
            frame_dump::write(std::string(name) + "_" + std::to_string(k), frames()[shown[k]]);
    }
    // The landing picture (entry 2 of the cabin sheet) stands at (6, 83) of the frame.
    bool shows_landing(const std::vector<u8> &f)
    {
        u32 sheet = gfx_load_sheet(29);
        GfxImage e = gfx_image(gfx_sheet_entry(sheet, 2));
        bool all = e.rows > 0;
        for (int r = 0; r < e.rows && 83 + r < 113; ++r)
            for (int c = 0; c < e.stride && 6 + c < 320; ++c) {
                u8 v = e.pixels[r * e.stride + c];
                if (v != 0 && f[(size_t)((83 + r) * 320 + 6 + c)] != v)
                    all = false;
            }
        mem_free(sheet);
        return all;
    }
};

TEST_F(Dismissal, a_rival_leaves_its_stock_its_studios_and_the_game)
{
    const i16 p = 2;
    // Two signed contracts, a film and a series on its shelves and in its schedule, a studio.
    for (int j = 1; j <= 2; ++j) {
        contract_list_entry(p, j)->contract = (i16)(10 + j);
        ad_contract(10 + j)->state = (u8)p;
    }
    seg_set_i16(CONTRACT_COUNTS + 2 * p, 2);
    film_record(7)->owner = p;
    film_record(7)->genre = 3;
    film_record(7)->length = 1;
    film_record(7)->topicality = 50;
    film_record(7)->topicality_max = 100;
    library_shelves(p)->items[3][0] = 7;
    library_shelves(p)->count[3] = 1;
    series_record(4)->owner = p;
    library_shelves(p)->items[SHELF_SERIES][0] = 4;
    library_shelves(p)->count[SHELF_SERIES] = 1;
    schedule_grid(p)->programme[2] = 7;
    studio_record(5)->renter = p;
    studio_record(5)->script = 3;
    studio_record(5)->busy = 1;
    studio_record(6)->renter = 3;
    seg_set_i32(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * p + 4 * RIVAL_POT_TRANSMITTERS, 90000);
    player_record(p)->affection = 12;
    game_var_set(GAME_VAR_WATCHED_CHANNEL, p);
    building_figure(p - 1)->floor = 8;

    in_boss_room();
    game_var_set(GAME_VAR_DISMISSAL, p);
    testhost_set_mouse(0, 0, 1);   // the click that closes the warning
    event_dismiss_player();

    EXPECT_EQ(player_record(p)->out_of_game, 1);
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 0);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(CONTRACT_COUNTS + 2 * p), 0);
    EXPECT_EQ(contract_list_entry(p, 1)->contract, 0);
    EXPECT_EQ(ad_contract(11)->state, 0);
    EXPECT_EQ(ad_contract(12)->state, 0);
    EXPECT_EQ(film_record(7)->owner, 0);
    EXPECT_EQ(series_record(4)->owner, 0);
    EXPECT_EQ(library_shelves(p)->items[3][0], 7) << "the shelf entry stays";
    EXPECT_EQ(schedule_grid(p)->programme[2], 7) << "the programme cell stays";
    EXPECT_EQ(studio_record(5)->renter, 255);
    EXPECT_EQ(studio_record(5)->script, 0);
    EXPECT_EQ(studio_record(5)->busy, 0);
    EXPECT_EQ(studio_record(6)->renter, 3);
    EXPECT_EQ(seg_i32(RIVAL_BUDGETS + RIVAL_BUDGET_BYTES * p + 4 * RIVAL_POT_TRANSMITTERS), 0);
    EXPECT_EQ(player_record(p)->affection, 0);
    EXPECT_EQ(game_var(GAME_VAR_WATCHED_CHANNEL), 1);
    EXPECT_EQ(building_figure(p - 1)->floor, 0);
    EXPECT_EQ(building_figure(p - 1)->target_door, FIGURE_NO_DOOR);
    EXPECT_EQ(view_scroll(), 0);

    // The fall from scroll 180 three rows a frame, then twelve landing frames.
    EXPECT_GE(frames().size(), 61u + 12u);
    ASSERT_GE(frames().size(), 14u);
    dump("rival");

    // Never rated again: its programme cell earns it no audience.
    seg_set_i16(GAME_HOUR, 19);
    audience_record(p)->share = 0;
    broadcast_evaluate_block(BLOCK_PROGRAMME);
    EXPECT_EQ(audience_record(p)->share, 0);
    EXPECT_EQ(audience_record(p)->viewers, 0);
}

TEST_F(Dismissal, the_human_falls_and_the_game_goes_back_to_the_title)
{
    in_boss_room();
    game_var_set(GAME_VAR_DISMISSAL, 1);
    player_record(1)->money = 12345;
    testhost_set_mouse(0, 0, 1);
    event_dismiss_player();
    EXPECT_EQ(game_var(GAME_VAR_DISMISSAL), 0);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(GAME_PHASE), 0);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 0);
    EXPECT_NE(player_record(1)->money, 12345) << "the new-game state is loaded";
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), 0);
    ASSERT_GE(frames().size(), 30u + 12u);
    bool landed = false;
    for (const std::vector<u8> &f : frames())
        landed = landed || shows_landing(f);
    EXPECT_TRUE(landed) << "the landing picture at the foot of the shaft";
    dump("human");
}

TEST_F(Dismissal, a_dismissed_rivals_figure_leaves_the_lift_queue)
{
    building_lift_queue_add(0);
    building_lift_queue_add(2);
    building_lift_queue_add(1);
    event_remove_rival(3);
    ASSERT_EQ(building_lift_queue_count(), 2);
    EXPECT_EQ(building_lift_queue_at(0), 0);
    EXPECT_EQ(building_lift_queue_at(1), 1) << "the queue closes up behind it";
}

}  // namespace
