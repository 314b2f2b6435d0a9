// Scripted input against the real pump and clock: game-level keys, clicks and moves, pushed SDL
// clicks, keys and moves, and timed screenshots. Times are set relative to now.
#include "platform_fixture.h"
#include "shell/host_clock.h"
#include "shell/host_video.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Script : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform_start();
        platform_reset_input();
    }
    void TearDown() override { platform_reset_input(); }
    // Sets a variable with "@" replaced by the time now + offset ms, and re-reads the scripts.
    void set(const char *var, const std::string &text)
    {
        setenv(var, text.c_str(), 1);
        host_script_reset();
        host_events_reset();
    }
    static std::string at(i32 offset) { return std::to_string((i64)host_ticks_ms() + offset); }
};

}  // namespace

TEST_F(Script, keys_repeat_then_wait_for_their_time_and_typed_keys_come_first)
{
    set("QUENBO_KEYS", "0:ENTER*3," + at(150) + ":ESC");
    push_key_down(SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
    EXPECT_EQ(host_get_key(), 0x1E61);
    for (i32 i = 0; i < 3; ++i)
        EXPECT_EQ(host_get_key(), 0x1C0D) << i;
    EXPECT_EQ(host_get_key(), -1);
    SDL_Delay(160);
    EXPECT_EQ(host_get_key(), 0x011B);
    EXPECT_EQ(host_get_key(), -1);
}

// With a room named, the script waits for that room's entry and counts its times from there;
// entries of other rooms and later entries of the same room move nothing.
TEST_F(Script, times_count_from_the_named_room_entry)
{
    setenv("QUENBO_SCRIPT_ROOM", "8", 1);
    set("QUENBO_KEYS", "0:ENTER,100:ESC");
    EXPECT_EQ(host_get_key(), -1);
    host_script_room_entered(3);
    EXPECT_EQ(host_get_key(), -1);
    host_script_room_entered(8);
    EXPECT_EQ(host_get_key(), 0x1C0D);
    EXPECT_EQ(host_get_key(), -1);
    SDL_Delay(60);
    host_script_room_entered(8);  // a second entry does not restart the count
    SDL_Delay(60);
    EXPECT_EQ(host_get_key(), 0x011B);
}

// The start keys count from the start even while the script waits for its room, and come
// before the script's own keys once both are due.
TEST_F(Script, start_keys_are_due_before_the_script_room_and_come_first)
{
    setenv("QUENBO_SCRIPT_ROOM", "8", 1);
    set("QUENBO_STARTKEYS", "0:-*2");
    set("QUENBO_KEYS", "0:ENTER");
    EXPECT_EQ(host_get_key(), '-');
    host_script_room_entered(8);
    EXPECT_EQ(host_get_key(), '-');
    EXPECT_EQ(host_get_key(), 0x1C0D);
    EXPECT_EQ(host_get_key(), -1);
}

TEST_F(Script, clicks_hold_and_release_for_80_ms_and_two_reads_each)
{
    set("QUENBO_CLICKS", "0,0:R");
    EXPECT_EQ(host_scripted_mouse_active(), 1);
    // Runs of equal button values: left, none, right, none; read until the second release has
    // lasted long enough to end.
    std::vector<std::pair<u16, std::vector<u32>>> runs;
    u32 start = host_ticks_ms();
    while (host_ticks_ms() - start < 3000 && !(runs.size() == 4 && runs[3].second.size() > 2 &&
                                               host_ticks_ms() - runs[3].second.front() > 100)) {
        i16 dx, dy;
        u16 b;
        host_read_mouse(&dx, &dy, &b);
        if (runs.empty() || runs.back().first != b)
            runs.push_back({b, {}});
        runs.back().second.push_back(host_ticks_ms());
        SDL_Delay(5);
    }
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[1].first, 0);
    EXPECT_EQ(runs[2].first, 2);
    EXPECT_EQ(runs[3].first, 0);
    for (i32 i = 0; i < 3; ++i) {
        EXPECT_GE(runs[i].second.size(), 2u) << i;
        // The times are read after each call, the rule inside it: on a busy machine the two
        // can lie a few milliseconds apart.
        EXPECT_GE(runs[i + 1].second.front() - runs[i].second.front(), 70u) << i;
    }
}

TEST_F(Script, moves_give_relative_motion_once)
{
    set("QUENBO_MOVES", "0:3:-2," + at(100000) + ":9:9");
    i16 dx, dy;
    u16 b;
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, -2);
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// A list of the most entries a script holds fires every one: the poll skips a list only once
// all of its entries have fired.
TEST_F(Script, a_full_move_list_fires_every_entry)
{
    std::string list;
    for (i32 i = 0; i < HOST_SCRIPT_MAX_MARKED; ++i)
        list += (i ? ",0:1:" : "0:1:") + std::to_string(i);
    set("QUENBO_MOVES", list);
    i16 dx, dy;
    u16 b;
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(dx, HOST_SCRIPT_MAX_MARKED);
    EXPECT_EQ(dy, HOST_SCRIPT_MAX_MARKED * (HOST_SCRIPT_MAX_MARKED - 1) / 2);
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(dx, 0);
}

TEST_F(Script, a_scripted_mouse_hides_real_motion_from_the_game)
{
    set("QUENBO_CLICKS", at(100000));
    push_logical_motion(640, 480, 0, 0);
    host_pump_events();
    i16 x, y;
    EXPECT_EQ(host_get_mouse_position(0, 0, &x, &y), 0);
    i32 seen_moved = -1;
    static i32 *seen = nullptr;
    seen = &seen_moved;
    host_set_cursor_provider([](i32 *, i32 *, i32 *, i32 *, i32 *, i32 moved) -> const u8 * {
        *seen = moved;
        return nullptr;
    });
    host_present_now();
    host_set_cursor_provider(nullptr);
    EXPECT_EQ(seen_moved, 0);
}

TEST_F(Script, absolute_moves_jump_the_pointer_and_allow_writing_it_back)
{
    set("QUENBO_ABSMOVES", "0:30:40");
    setenv("QUENBO_CLICKS", "999999999", 1);  // absolute moves keep the real position flowing
    host_events_reset();
    EXPECT_EQ(host_scripted_mouse_active(), 0);
    i16 dx, dy, x, y;
    u16 b;
    host_read_mouse(&dx, &dy, &b);
    ASSERT_EQ(host_get_mouse_position(0, 0, &x, &y), 1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    float fx, fy;
    host_pointer_position(&fx, &fy);
    EXPECT_FLOAT_EQ(fx, 30.5f);
    host_set_mouse_position(20, 20);
    host_pointer_position(&fx, &fy);
    EXPECT_FLOAT_EQ(fx, 20.0f);
}

TEST_F(Script, sdl_click_in_logical_units_reaches_the_screen_centre)
{
    set("QUENBO_SDLCLICKS", at(0) + ":640:480");
    i16 dx, dy, x = 0, y = 0;
    u16 b;
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 1);
    ASSERT_EQ(host_get_mouse_position(0, 0, &x, &y), 1);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);
    SDL_Delay(110);
    host_poll();  // pushes the button up
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 0);
}

TEST_F(Script, sdl_moves_push_motion_through_the_pump)
{
    set("QUENBO_SDLMOVES", "0:320:240");
    i16 dx, dy, x = 0, y = 0;
    u16 b;
    host_read_mouse(&dx, &dy, &b);  // pushes the motion
    host_poll();
    ASSERT_EQ(host_get_mouse_position(0, 0, &x, &y), 1);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 50);
}

TEST_F(Script, pushed_events_carry_the_script_mark)
{
    set("QUENBO_SDLKEYS", "0:B");
    setenv("QUENBO_SDLCLICKS", "0:10:10", 1);
    host_script_reset();
    host_inject_sdl_clicks();
    host_inject_sdl_keys();
    SDL_Event e;
    i32 pushed = 0;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN ||
            e.type == SDL_KEYUP) {
            EXPECT_EQ(host_script_event_pushed(&e), 1) << e.type;
            ++pushed;
        }
    EXPECT_EQ(pushed, 4);
    push_key_down(SDL_SCANCODE_B, SDLK_b, KMOD_NONE);
    push_logical_motion(1, 1, 0, 0);
    while (SDL_PollEvent(&e))
        EXPECT_EQ(host_script_event_pushed(&e), 0) << e.type;
}

TEST_F(Script, sdl_keys_are_pushed_once_and_unknown_names_push_nothing)
{
    set("QUENBO_SDLKEYS", "0:A,0F10,0:NOPE,0:ALT,0:ESC");
    host_poll();
    host_poll();
    EXPECT_EQ(host_key_ring_pop(), 0x1E61);
    EXPECT_EQ(host_key_ring_pop(), 0x4400);  // F10 reaches the game as a key
    EXPECT_EQ(host_key_ring_pop(), 0x011B);
    EXPECT_EQ(host_key_ring_pop(), -1);
}

TEST_F(Script, screenshots_all_due_at_once_output_shots_one_per_poll)
{
    fs::path dir = platform_temp_dir("shots");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string a = (dir / "a.bmp").string(), b = (dir / "b.bmp").string();
    std::string c = (dir / "c.bmp").string(), d = (dir / "d.bmp").string();
    setenv("QUENBO_SCREENSHOT", (a + ":0," + b + ":0").c_str(), 1);
    set("QUENBO_OUTSHOT", c + ":0," + d + ":0");
    host_take_timed_screenshots();
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));
    host_present_now();
    EXPECT_TRUE(fs::exists(c));
    EXPECT_FALSE(fs::exists(d));
    host_take_timed_screenshots();
    host_present_now();
    EXPECT_TRUE(fs::exists(d));
    fs::remove_all(dir);
}
