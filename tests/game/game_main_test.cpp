// The game's start-up and the passes of its main loop: the arguments, the world read from the
// generated data, edge-triggered input, the lift panel's time-out and a refused door.
#include "runtime/game_data_setup.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/game_automation.h"
#include "game/game_loop.h"
#include "game/game_main.h"
#include "game/game_phase.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/txt_font.h"
#include "shell/host_menu.h"
#include "shell/host_menu_model.h"
#include "sim/save_game.h"
#include "ui/ui_status.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(GameArguments, language_letter_and_rival_money_stars)
{
    struct Case {
        std::vector<std::string> args;  // after the program name
        i16 language;
        i16 stars;
    } cases[] = {
        {{}, -1, 0},
        {{"e"}, LANG_ENGLISH, 0},
        {{"English"}, LANG_ENGLISH, 0},
        {{"d"}, LANG_GERMAN, 0},
        {{"Deutsch"}, LANG_GERMAN, 0},
        {{"x"}, -1, 0},
        {{"E", "***"}, LANG_ENGLISH, 3},
        {{"D", "***********"}, LANG_GERMAN, 10},
        {{"E", "+***"}, LANG_ENGLISH, 0},
        {{"q", "**x*"}, -1, 2},
    };
    for (const Case &c : cases) {
        std::vector<std::string> owned = c.args;
        std::vector<char *> argv{const_cast<char *>("quenbo")};
        for (std::string &a : owned)
            argv.push_back(a.data());
        seg_set_i16(GAME_LANGUAGE, 7);
        game_read_arguments((i32)argv.size(), argv.data());
        EXPECT_EQ(seg_i16(GAME_LANGUAGE), c.language) << argv.size();
        EXPECT_EQ(game_rival_money_stars(), c.stars) << argv.size();
    }
}

class GameStart : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
    }
    // The resource 208 bytes of the generated data.
    std::vector<u8> initial_tables()
    {
        u32 length = 0;
        const u8 *p = resource_bytes(RES_INITIAL_TABLES, &length);
        return p ? std::vector<u8>(p, p + length) : std::vector<u8>();
    }
};

TEST_F(GameStart, init_data_splits_the_tables_and_names_the_players)
{
    std::vector<u8> t = initial_tables();
    ASSERT_EQ(t.size(), 6084u);
    std::memset(seg_ptr(AD_OFFERS), 0x55, 77);
    game_init_data();
    EXPECT_EQ(std::memcmp(seg_ptr(BUILDING_FLOORS), &t[4248], 1708), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(BUILDING_FIGURES), &t[4068], 180), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(GENRE_DEMAND), &t[5956], 128), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(NEWS_HOUR_FACTOR), &t[0], 8), 0);
    EXPECT_EQ(seg_u32(RES_TEXT_BLOCK), 0u);
    const i16 names[] = {0, 63, 67, 69};
    for (int p = 1; p <= 3; ++p) {
        EXPECT_STREQ(mem_at<char>(player_record(p)->name), txt_text(names[p])) << p;
        EXPECT_EQ(player_record(p)->channel_name, txt_entry(CHANNEL_NAME_TEXTS[p])) << p;
    }
    for (u32 i = 0; i < 77; ++i)
        ASSERT_EQ(seg_u8(AD_OFFERS + i), 0) << i;
    EXPECT_EQ(seg_i16(GAME_SPEED), 30);
}

// A data file whose fixed-size resource is short ends the start-up with a message naming it,
// rather than letting the game read past the resource.
TEST_F(GameStart, a_short_fixed_size_resource_stops_the_start_up)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int n : {RES_COVERAGE_MAP, RES_INITIAL_TABLES, RES_FILMS, RES_NEWS_EVENTS,
                  (int)RES_NEW_GAME_STATE}) {
        files = generated_data_files();
        shorten_resource(n, 2);
        install();
        char prog[] = "quenbo", lang[] = "E";
        char *argv[] = {prog, lang};
        game_read_arguments(2, argv);
        EXPECT_DEATH(game_start_up(), "resource " + std::to_string(n) + " cannot be used") << n;
    }
}

// The restart from the menu closes an open panel shutter first and waits for it; a shutter
// that never closed would hang the restart.
TEST_F(GameStart, a_restart_with_the_shutter_open_goes_back_to_the_title)
{
    char prog[] = "quenbo", lang[] = "E";
    char *argv[] = {prog, lang};
    game_read_arguments(2, argv);
    game_start_up();
    seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
    game_var_set(GAME_VAR_SHUTTER, 3);  // open since the evening's first programme
    game_restart();
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 0);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_START);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
}

// New game from the menu while paused: the pause is left first, else the wait for the shutter
// would never end (the frame pump stands still in the pause).
TEST_F(GameStart, a_new_game_asked_while_paused_leaves_the_pause_and_restarts)
{
    char prog[] = "quenbo", lang[] = "E";
    char *argv[] = {prog, lang};
    game_read_arguments(2, argv);
    game_start_up();
    seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
    room_pause_enter();
    ASSERT_EQ(room_current(), ROOM_PAUSE);
    game_var_set(GAME_VAR_SHUTTER, 3);
    host_menu_new_game_confirmed();
    game_sync_window_menu();
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 0);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_START);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(host_take_new_game_request(), 0);
}

TEST_F(GameStart, start_up_leaves_the_world_ready_for_the_title)
{
    char prog[] = "quenbo", lang[] = "E";
    char *argv[] = {prog, lang};
    game_read_arguments(2, argv);
    game_start_up();

    EXPECT_EQ(seg_i16(GAME_LANGUAGE), LANG_ENGLISH);
    EXPECT_EQ(seg_i16(HUMAN_PLAYER), 1);
    EXPECT_EQ(seg_i16(BUILDING_HUMAN_FIGURE), 0);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(GAME_HOUR), 17);
    EXPECT_EQ(game_var(GAME_VAR_STEP_RATE), 12);
    EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    EXPECT_EQ(seg_i16(INPUT_POINTER_X), 160);
    EXPECT_EQ(seg_i16(INPUT_POINTER_Y), 100);

    // The pointer shapes and tile sets are entries of the interface sheet.
    u32 ui = seg_u32(GFX_UI_SHEET);
    ASSERT_NE(ui, 0u);
    EXPECT_EQ(seg_u32(INPUT_POINTER_SHAPES + 8), gfx_sheet_entry(ui, 3));
    EXPECT_EQ(seg_u32(GFX_TILE_SETS + 4), gfx_sheet_entry(ui, 13));
    EXPECT_NE(seg_u32(TXT_FONT_SHEET), 0u);

    // The figure sheet: 60 entries of 16x19, frames back to back.
    u32 figures = seg_u32(GFX_FIGURE_SHEET);
    ASSERT_EQ(gfx_sheet_count(figures), 60u);
    const SpriteEntry *e1 = mem_at<SpriteEntry>(gfx_sheet_entry(figures, 1));
    const SpriteEntry *e2 = mem_at<SpriteEntry>(gfx_sheet_entry(figures, 2));
    EXPECT_EQ(e1->width8, 2);
    EXPECT_EQ(e1->rows, 19);
    EXPECT_EQ(e1->pixels, figures + 482);
    EXPECT_EQ(e2->pixels - e1->pixels, (u32)(u16)gfx_scaled_size(304, 1));

    EXPECT_EQ(mem_block_size(seg_u32(COVERAGE_MAP_FIELD)), 9216u);
    struct Kept {
        u32 field;
        i16 width8, rows;
    } kept[] = {{GFX_ROOM_VIEW, 40, 120}, {UI_STATUS_BITMAP, 6, 11}, {UI_STATUS_BACKGROUND, 6, 11},
                {BUILDING_IMAGE, 26, 150}, {BUILDING_VIEW_BITMAP, 17, 56}};
    for (const Kept &k : kept) {
        const BitmapBlock *b = mem_at<BitmapBlock>(seg_u32(k.field));
        ASSERT_NE(b, nullptr) << k.field;
        EXPECT_EQ(b->width8, k.width8) << k.field;
        EXPECT_EQ(b->rows, k.rows) << k.field;
    }
    EXPECT_EQ(seg_u32(UI_PANEL_BITMAP), 0u);  // freed once shown
    EXPECT_EQ(seg_u32(ROOM_SHEETS), 0u);
    EXPECT_EQ(seg_i16(CLOCK_RUN_DEPTH), 1);   // every suspend was resumed
}

// A small world for the loop's passes: the building of the generated data, the clock running, a
// game in play with the simulation held so the automation stays quiet.
class GameLoop : public GameDataTest {
protected:
    GameLoopState loop{0};
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        game_init_data();
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
        clock_resume();
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(GAME_SIM_HOLD, 1);
    }
    FigureRecord *human() { return building_figure(0); }
};

TEST_F(GameLoop, right_button_held_over_many_passes_goes_back_once)
{
    room_enter(ROOM_PORTER);
    room_enter(ROOM_TENANT_FIRST);
    ASSERT_EQ(room_current(), ROOM_TENANT_FIRST);
    testhost_set_mouse(0, 0, 2);
    for (int i = 0; i < 20; ++i)
        game_loop_pass(&loop);
    EXPECT_EQ(room_current(), ROOM_PORTER);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 1);
    testhost_set_mouse(0, 0, 0);
    game_loop_pass(&loop);
    testhost_set_mouse(0, 0, 2);
    game_loop_pass(&loop);
    EXPECT_EQ(room_current(), ROOM_BUILDING);  // a new press goes back again
}

TEST_F(GameLoop, escape_in_the_building_does_nothing)
{
    seg_set_i16(INPUT_FRAME_EVENT, INPUT_EVENT_CANCEL);
    game_handle_input(&loop);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 0);
    EXPECT_EQ(loop.event_held, 1);  // the press is used up all the same
    room_back();
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 0);
}

TEST_F(GameLoop, lift_panel_opens_from_the_cabin_and_closes_after_900_game_seconds)
{
    human()->action = FIGURE_RIDE;
    human()->target_door = FIGURE_LIFT_PANEL;
    human()->floor = 4;
    seg_set_i16(GAME_SECONDS, 2000);
    game_lift_panel_check();
    ASSERT_EQ(room_current(), ROOM_LIFT_PANEL);
    EXPECT_EQ(game_var(GAME_VAR_LIFT_PANEL_SECONDS), 2000);

    seg_set_i16(GAME_SECONDS, 2900);  // exactly 900 later: still open
    game_lift_panel_check();
    EXPECT_EQ(room_current(), ROOM_LIFT_PANEL);
    seg_set_i16(GAME_SECONDS, 2901);
    game_lift_panel_check();
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    // The figure stays in the cabin where it is.
    EXPECT_EQ(human()->target_door, FIGURE_NO_DOOR);
    EXPECT_EQ(human()->target_floor, 4);
}

TEST_F(GameLoop, refused_entry_turns_the_figure_away_with_the_refusal_in_the_message_line)
{
    human()->walk_state = FIGURE_ARRIVED;
    human()->target_door = 1;
    game_door_result(ROOM_PORTER, 298);
    EXPECT_EQ(room_current(), ROOM_BUILDING);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 0);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 298);
    EXPECT_EQ(human()->walk_state, FIGURE_DOOR_OPENS);
    EXPECT_EQ(human()->target_door, FIGURE_NO_DOOR);

    game_door_result(ROOM_PORTER, 0);
    EXPECT_EQ(room_current(), ROOM_PORTER);
    EXPECT_EQ(game_var(GAME_VAR_MESSAGE_TEXT), 0);
}

TEST_F(GameLoop, scripted_door_search_takes_the_first_floor_and_on_it_the_humans_last_door)
{
    // Floor 3: three studio doors of players 2, 3 and 2; player 1's own studio is on floor 6.
    FloorRecord *f3 = floor_record(3);
    const u8 owners[3] = {2, 3, 2};
    for (int k = 0; k < 3; ++k) {
        f3->kind[k] = 3;
        f3->room[k] = (u8)ROOM_STUDIO;
        f3->owner[k] = owners[k];
    }
    struct Case {
        i16 human, room, found, floor, slot;
    } cases[] = {
        {1, ROOM_STUDIO, 1, 3, 0},        {2, ROOM_STUDIO, 1, 3, 2},
        {3, ROOM_STUDIO, 1, 3, 1},        {1, ROOM_FILM_AGENCY, 1, 7, 0},
        {1, ROOM_NOTICE_BOARD, 1, 1, 3},  {1, ROOM_PORTER, 1, 1, 0},
        {1, ROOM_PLANNER, 0, -1, -1},
    };
    for (const Case &c : cases) {
        seg_set_i16(HUMAN_PLAYER, c.human);
        i16 floor = -1, slot = -1;
        EXPECT_EQ(game_find_door(c.room, &floor, &slot), c.found) << c.human << " " << c.room;
        EXPECT_EQ(floor, c.floor) << c.human << " " << c.room;
        EXPECT_EQ(slot, c.slot) << c.human << " " << c.room;
    }
}

TEST_F(GameLoop, scripted_rooms_are_entered_through_their_door_or_an_office_door)
{
    setenv("QUENBO_ROOM", "13,7", 1);
    setenv("QUENBO_PROG", "1005", 1);
    game_automation_reset();
    seg_set_i16(GAME_SIM_HOLD, 0);
    human()->floor = 9;
    human()->target_door = FIGURE_NO_DOOR;

    game_automation_running();
    EXPECT_EQ(room_current(), ROOM_NOTICE_BOARD);
    EXPECT_EQ(human()->floor, 1);
    EXPECT_EQ(human()->target_door, 3);
    EXPECT_EQ(room_owner(), 0);
    EXPECT_EQ(schedule_grid(1)->programme[1], 1005);

    schedule_grid(1)->programme[1] = 0;
    game_automation_running();  // a room without a door: the figure goes to the office door
    EXPECT_EQ(room_current(), 7);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 1);
    EXPECT_EQ(human()->floor, 5);
    EXPECT_EQ(human()->target_door, 0);
    EXPECT_EQ(room_owner(), 1);
    EXPECT_EQ(schedule_grid(1)->programme[1], 0) << "the programme goes in on the first entry only";

    game_automation_running();  // the list is used up
    EXPECT_EQ(room_current(), 7);
    unsetenv("QUENBO_ROOM");
    unsetenv("QUENBO_PROG");
    game_automation_reset();
}

}  // namespace
