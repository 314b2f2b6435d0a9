// The title room: choosing the human, typing names, the difficulty, quitting, and the start of a
// new game from the new-game state.
#include "runtime/game_data_setup.h"

#include "game/building_figures.h"
#include "game/building_model.h"
#include "game/game_main.h"
#include "game/game_phase_boot.h"
#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_title.h"
#include "runtime/clock.h"
#include "runtime/seg_init_data.h"
#include "sim/save_game.h"

#include <cstring>
#include <string>

namespace {

// Title clicks are tested by writing a hotspot code and calling the title's click function, which
// skips the pointer and the table. SetUp loads the new-game state and puts the title up with the
// simulation held. Choices such as the human or the difficulty are clicked first; start() then
// passes the command line and clicks code 74, which builds the new game from them. Results are
// read from the player records and segment variables.
class Title : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(0);
        res_load_game_data();
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(ROOM_CURRENT, ROOM_TITLE);
        seg_set_i16(GAME_PHASE, GAME_PHASE_TITLE);
        seg_set_i16(GAME_SIM_HOLD, 2);
    }
    void click(i16 code)
    {
        seg_set_i16(ROOM_CLICK_CODE, code);
        room_title_click();
    }
    // The stars travel as a third argument, which is left out when there are none. The arguments
    // must be read before the click, since the rivals' money is set by the start.
    void start(int stars)
    {
        char prog[] = "quenbo", lang[] = "E";
        std::string s(stars, '*');
        char *argv[] = {prog, lang, s.data()};
        game_read_arguments(stars > 0 ? 3 : 2, argv);
        click(74);
    }
    std::string name(int p) { return static_cast<const char *>(mem_ptr(player_record(p)->name)); }
};

TEST_F(Title, the_human_player_makes_the_others_rivals_in_ascending_order)
{
    // Codes 4 to 6 choose players 1 to 3. For code 5 the human is player 2 with figure 1, as
    // figures count from 0, and the rivals are 1 and 3.
    struct Case {
        i16 code;
        u8 first, second;
    } cases[] = {{4, 2, 3}, {5, 1, 3}, {6, 1, 2}};
    for (const Case &c : cases) {
        SetUp();
        click(c.code);
        i16 human = (i16)(c.code - 3);
        EXPECT_EQ(seg_i16(HUMAN_PLAYER), human);
        EXPECT_EQ(seg_i16(BUILDING_HUMAN_FIGURE), human - 1);
        EXPECT_EQ(game_var(GAME_VAR_WATCHED_CHANNEL), human);
        start(0);
        EXPECT_EQ(seg_u8(RIVAL_PLAYERS), c.first) << human;
        EXPECT_EQ(seg_u8(RIVAL_PLAYERS + 1), c.second) << human;
        EXPECT_EQ(player_record(human)->money, START_MONEY);
        EXPECT_EQ(seg_i32(BOSS_CREDIT), START_MONEY);
        EXPECT_EQ(player_record(human)->image, START_IMAGE);
        // The human's figure walks a step of 4, the rivals' a step of 3, so the steps must follow
        // the choice of player.
        EXPECT_EQ(building_figure(human - 1)->step, 4);
        EXPECT_EQ(building_figure(c.first - 1)->step, 3);
        EXPECT_EQ(building_figure(c.second - 1)->step, 3);
        EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_STARTING);
    }
}

// The expected sums fit a base of 300000, or 750000 at difficulty 3, times one more than the
// stars: three stars at difficulty 3 give 4 x 750000 = 3000000. Stars count up to ten, so eleven
// give 11 x 300000 = 3300000.
TEST_F(Title, stars_and_difficulty_set_the_rivals_money)
{
    struct Case {
        int stars;
        i16 difficulty;
        i32 money;
    } cases[] = {
        {0, 1, 300000}, {0, 2, 300000}, {0, 3, 750000},
        {3, 3, 3000000}, {3, 1, 1200000}, {11, 2, 3300000},
    };
    for (const Case &c : cases) {
        SetUp();
        click((i16)(62 + c.difficulty));
        EXPECT_EQ(game_var(GAME_VAR_DIFFICULTY), c.difficulty);
        start(c.stars);
        EXPECT_EQ(player_record(2)->money, c.money) << c.stars << " " << c.difficulty;
        EXPECT_EQ(player_record(3)->money, c.money) << c.stars << " " << c.difficulty;
    }
}

TEST_F(Title, a_new_game_takes_its_seed_and_visit_counters_and_starts_day_one)
{
    clock_restart();  // no time runs in this test: clock_stop folds nothing in
    seg_set_i32(GAME_SECONDS_ACC, 0x01234567);
    start(0);
    EXPECT_EQ(seg_i32(RAND_GAME_SEED), 0x01234567);
    const u8 visits[4] = {1, 3, 0, 2};
    EXPECT_EQ(std::memcmp(seg_ptr(VISIT_COUNTERS), visits, 4), 0);
    EXPECT_EQ(seg_i16(GAME_DAY), 1);
    // The images are shares of one whole: whatever the human starts with, the three must add up to
    // 100.
    i32 images = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        images += player_record(p)->image;
    EXPECT_EQ(images, 100);
}

// The old name is gone as soon as typing begins, and the first letter is made a capital. Escape
// therefore leaves the name empty and does not bring back "Abc".
TEST_F(Title, typing_a_name_starts_from_an_empty_field)
{
    for (char ch : {'a', 'b', 'c'})
        testhost_push_key((u16)ch);
    testhost_push_key(0x1C0D);  // Enter
    click(8);
    EXPECT_EQ(name(2), "Abc");
    testhost_push_key(0x011B);  // Escape at once
    click(8);
    EXPECT_EQ(name(2), "");
}

TEST_F(Title, quit_ends_the_loop_and_other_codes_do_nothing)
{
    click(0);
    click(37);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_TITLE);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_TITLE);
    // Quitting comes last because it leaves the title, where the other codes had to be tried.
    click(36);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_QUIT);
}

}  // namespace
