// Room music on the generated data: walks through the screens as the room manager makes them
// (leave, then enter, with the screen about to become current and its owner), checking after
// each step which song plays and whether it went on or started from its beginning.
#include "runtime/game_data_setup.h"

#include "audio/music.h"
#include "audio/music_driver.h"
#include "audio/music_driver_state.h"
#include "rooms/room_planner.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

namespace {

// Drives the room music through scripted screen changes and option switches, then checks the song
// id, the driver's tick and the song block. walk() feeds its Step rows to music_leave_room and
// then music_enter_room, or to the music option, and uses the tick to tell a song that went on
// from one that began again. The steps share the data segment and the driver, so a row's outcome
// depends on the rows before it. Some tests call the leave and enter routines directly, to look at
// the state between the two halves of a change.
enum Outcome { STARTED, KEPT, SILENT };

struct Step {
    i16 code, owner;
    i16 song;       // MUSIC_SONG_ID afterwards
    Outcome outcome;
};

constexpr i16 H = 1, RIVAL = 2, NOBODY = 0;
constexpr i16 OPTION = -1;  // a step that switches the music option: owner 0 off, 1 on

class RoomMusic : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        seg_set_i16(HUMAN_PLAYER, H);
        // The driver goes down before the test host is reset, and music_init runs last, so that it
        // opens on the fresh device. That device is what makes listen() move the tick.
        music_driver_shutdown();
        testhost_audio_reset(1);
        music_init();
    }
    void TearDown() override
    {
        music_exit_handler();
        GameDataTest::TearDown();
    }

    // Plays a while, so that a song that goes on is past its first tick.
    void listen() { testhost_audio_pull(4 * 1024); }

    void walk(const std::vector<Step> &steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": screen " + std::to_string(s.code) +
                         " owner " + std::to_string(s.owner));
            listen();
            // Read after listen() and before the change. No audio is pulled from here to the
            // checks, so an equal tick afterwards means the song went on, and 0 means it began
            // again.
            u16 tick_before = music_driver()->tick;
            if (s.code == OPTION) {
                // The variable is inverted: switching the music off stores 30, switching it on
                // stores 0.
                game_var_set(GAME_VAR_MUSIC_OFF, s.owner ? 0 : 30);
                music_resume();
            } else {
                music_leave_room(s.code, s.owner);
                music_enter_room(s.code, s.owner);
            }
            EXPECT_EQ(seg_i16(MUSIC_SONG_ID), s.song);
            bool playing = !music_driver()->stopped && !music_driver()->paused;
            if (s.outcome == SILENT) {
                EXPECT_FALSE(playing);
                // Silence also means that the song block is given back, not just that the driver
                // has stopped.
                EXPECT_EQ(mem_field(seg_ptr(MUSIC_SONG_BLOCK)), 0u);
                continue;
            }
            EXPECT_TRUE(playing);
            if (s.outcome == STARTED) {
                EXPECT_EQ(music_driver()->tick, 0);
                EXPECT_EQ(mem_field(seg_ptr(MUSIC_SONG_BUFFER)) % 16, 0u);
            } else {
                // Guards the next check: had the tick been 0 before the step, a restart would look
                // the same as a song that went on.
                EXPECT_GT(tick_before, 0);
                EXPECT_EQ(music_driver()->tick, tick_before);
            }
        }
    }
};

TEST_F(RoomMusic, the_office_shares_its_song_with_the_map_and_restarts_after_the_planner)
{
    // Screen 25 has no song of its own, so 97 goes on there and back. Screen 31 silences it, which
    // is why the same office then starts 97 from tick 0.
    walk({{0, NOBODY, 255, STARTED},
          {1, H, 97, STARTED},
          {25, H, 97, KEPT},
          {1, H, 97, KEPT},
          {31, H, 0, SILENT},
          {1, H, 97, STARTED},
          {0, H, 255, STARTED}});
}

TEST_F(RoomMusic, a_rivals_office_has_the_rival_song_and_the_rival_rows_lead_back)
{
    // The owner picks the song for screens 1 and 5, but screen 0 plays 255 under either name.
    walk({{0, NOBODY, 255, STARTED},
          {1, RIVAL, 93, STARTED},
          {25, RIVAL, 93, KEPT},
          {1, RIVAL, 93, KEPT},
          {0, RIVAL, 255, STARTED},
          {1, H, 97, STARTED},
          {0, H, 255, STARTED},
          {5, RIVAL, 93, STARTED},
          {0, RIVAL, 255, STARTED},
          // Screens over the building keep its song under a rival's name too, both ways.
          {61, NOBODY, 255, KEPT},
          {0, RIVAL, 255, KEPT},
          {62, RIVAL, 255, KEPT}});
}

TEST_F(RoomMusic, the_lift_panel_porter_and_notice_board_keep_the_building_song)
{
    // Screen 12 is the contrast: it has its own song 81, so coming back to screen 0 has to start
    // 255 again.
    walk({{0, NOBODY, 255, STARTED},
          {61, NOBODY, 255, KEPT},
          {0, NOBODY, 255, KEPT},
          {64, NOBODY, 255, KEPT},
          {0, NOBODY, 255, KEPT},
          {13, NOBODY, 255, KEPT},
          {0, NOBODY, 255, KEPT},
          {12, NOBODY, 81, STARTED},
          {0, NOBODY, 255, STARTED}});
}

TEST_F(RoomMusic, the_estate_agent_shares_its_song_with_the_rental_plan)
{
    // Screen 62 keeps whatever led to it: 94 here after screen 10, but 255 when it follows screen
    // 0.
    walk({{0, NOBODY, 255, STARTED},
          {10, NOBODY, 94, STARTED},
          {62, NOBODY, 94, KEPT},
          {10, NOBODY, 94, KEPT},
          {0, NOBODY, 255, STARTED}});
}

TEST_F(RoomMusic, music_switched_on_at_the_map_finds_no_song_and_the_office_then_starts_its_own)
{
    // Going from 25 to 1 normally keeps 97. Here the option has dropped the song on the way, so
    // the office must start it although the pair of screens is one that shares.
    walk({{0, NOBODY, 255, STARTED},
          {1, H, 97, STARTED},
          {25, H, 97, KEPT},
          {OPTION, 0, 0, SILENT},
          {OPTION, 1, 0, SILENT},
          {1, H, 97, STARTED}});
    EXPECT_EQ(music_room_silent(), 0);
}

TEST_F(RoomMusic, with_the_music_off_screens_are_remembered_and_on_plays_the_current_one)
{
    // Screens 0 and 8 are passed in silence, and switching on then plays 79, the song of screen 8.
    // The second switch-on finds it playing and must not restart it.
    walk({{0, NOBODY, 255, STARTED},
          {1, H, 97, STARTED},
          {OPTION, 0, 0, SILENT},
          {0, H, 0, SILENT},
          {8, NOBODY, 0, SILENT},
          {OPTION, 1, 79, STARTED},
          {OPTION, 1, 79, KEPT}});
    EXPECT_EQ(seg_i16(MUSIC_ROOM), 8);
    EXPECT_EQ(seg_i16(MUSIC_LEFT_ROOM), 8);
}

TEST_F(RoomMusic, the_options_music_switch_stops_and_restarts_the_screens_song)
{
    walk({{0, NOBODY, 255, STARTED}, {8, NOBODY, 79, STARTED}});
    room_set_option(2, 0);
    EXPECT_EQ(game_var(GAME_VAR_MUSIC_OFF), 30);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 0);
    EXPECT_TRUE(music_driver()->stopped);
    room_set_option(2, 1);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 79);
    EXPECT_FALSE(music_driver()->stopped);
    EXPECT_EQ(music_driver()->tick, 0);
}

TEST_F(RoomMusic, the_auction_view_is_silent_and_closing_it_restarts_the_agency_song)
{
    walk({{0, NOBODY, 255, STARTED}, {8, NOBODY, 79, STARTED}});
    // Moves the tick off 0, so that the 0 checked after re-entering proves a restart.
    listen();
    music_leave_room(8, 0);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 0);
    EXPECT_TRUE(music_driver()->stopped);
    music_enter_room(8, 0);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 79);
    EXPECT_EQ(music_driver()->tick, 0);
    EXPECT_FALSE(music_driver()->stopped);
}

TEST_F(RoomMusic, the_intro_plays_149_and_a_return_to_the_title_stops_the_music)
{
    // Counted before a song is loaded, so it is the level to which both ways of stopping must
    // return.
    u32 blocks = mem_used_blocks();
    music_enter_room(MUSIC_INTRO, 0);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 149);
    EXPECT_EQ(mem_used_blocks(), blocks + 1);  // the song block, the packed copy freed
    music_leave_room(MUSIC_INTRO, 0);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 0);
    EXPECT_EQ(mem_used_blocks(), blocks);
    walk({{0, NOBODY, 255, STARTED}});
    music_leave_room(1000, 0);
    EXPECT_EQ(seg_i16(MUSIC_SONG_ID), 0);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

TEST_F(RoomMusic, songs_of_the_table)
{
    // A 0 means that the screen has no song of its own. In play it may still keep the previous
    // one, as 13 and 25 do in the walks.
    struct Row {
        i16 code, owner, song;
    } rows[] = {
        {0, H, 255}, {0, RIVAL, 255}, {1, H, 97}, {2, H, 87}, {3, H, 96}, {4, H, 82}, {5, H, 78},
        {8, H, 0}, {25, H, 0}, {1, RIVAL, 93}, {8, 3, 93}, {8, NOBODY, 79}, {9, NOBODY, 147},
        {10, NOBODY, 94}, {11, NOBODY, 88}, {12, NOBODY, 81}, {13, NOBODY, 0}, {14, NOBODY, 92},
        {16, NOBODY, 80}, {17, NOBODY, 254}, {18, NOBODY, 89}, {19, NOBODY, 90},
        {20, NOBODY, 85}, {21, NOBODY, 84}, {22, NOBODY, 148}, {23, NOBODY, 83}, {24, NOBODY, 91},
        {25, NOBODY, 0}, {66, NOBODY, 86}, {500, NOBODY, 149}, {1, NOBODY, 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(music_song_for_room(r.code, r.owner), r.song) << r.code << "/" << r.owner;
}

TEST_F(RoomMusic, a_song_too_long_for_its_block_is_refused_and_nothing_plays)
{
    for (u16 length : {(u16)65521, (u16)65535}) {
        SCOPED_TRACE(length);
        u8 *packed = resource_bytes(97);
        ASSERT_NE(packed, nullptr);
        // The packed song starts with its length, low byte first: 65521 is 0xFFF1, stored as 0xF1,
        // 0xFF.
        packed[0] = (u8)length;
        packed[1] = (u8)(length >> 8);
        install();
        u32 blocks = mem_used_blocks();
        EXPECT_EQ(music_play_song_resource(97), -1);
        EXPECT_EQ(mem_used_blocks(), blocks);
        EXPECT_EQ(mem_field(seg_ptr(MUSIC_SONG_BLOCK)), 0u);
        walk({{0, NOBODY, 255, STARTED}});
        // Screen 0's song is playing at this point, so a stopped driver afterwards shows that the
        // refused song 97 did not leave the old one running.
        music_leave_room(1, H);
        music_enter_room(1, H);
        EXPECT_TRUE(music_driver()->stopped);
        EXPECT_EQ(mem_field(seg_ptr(MUSIC_SONG_BLOCK)), 0u);
        music_leave_room(0, H);
    }
}

}  // namespace
