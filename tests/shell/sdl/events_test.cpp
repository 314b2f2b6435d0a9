// The event pump: key translation into the ring, pointer and buttons, full screen keys, quit.
#include "platform_fixture.h"
#include "shell/host_settings.h"
#include "shell/host_video.h"

namespace {

// The window and the platform outlive each test, so only the input state is cleared here. A test
// that changes the window mode has to put it back itself.
class Events : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform_start();
        platform_reset_input();
    }
};

}  // namespace

// The high byte of the result is the make code, taken from the key's position; the low byte is the
// character, taken from the layout and Shift. Key A gives 0x1E61, and with Shift 0x1E41. Caps Lock
// does not change the letter. A key with a character but no make code has a zero high byte, and -1
// means that nothing is to be queued.
TEST(KeyTranslation, make_code_by_position_ascii_by_layout)
{
    struct Case {
        SDL_Scancode sc;
        SDL_Keycode sym;
        Uint16 mod;
        i32 expect;
    } cases[] = {
        {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 0x1E41},
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0x1E61},
        {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x1E61},
        {SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 0x1061},  // a French layout: the make code stays Q's
        {SDL_SCANCODE_1, SDLK_1, KMOD_RSHIFT, 0x0231},
        {SDL_SCANCODE_0, SDLK_0, KMOD_NONE, 0x0B30},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT, 0x1C0D},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 0x011B},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0x3920},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 0x3B00},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, 0x4400},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_NONE, 0x0D3D},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT, 0x0D2B},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS, KMOD_NONE, 0x002B},  // a layout key typing '+'
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, 0x4E2B},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NONE, 0x0C2D},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, 0x0037},
        {SDL_SCANCODE_SEMICOLON, SDLK_o, KMOD_NONE, 0x006F},
        {SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_NONE, -1},  // no make code and no ASCII byte
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, -1},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, -1},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host_translate_key(c.sc, c.sym, c.mod), c.expect)
            << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
}

TEST_F(Events, keys_are_queued_in_order_and_the_seventeenth_is_lost)
{
    // Shift and F12 translate to -1 and so take no place in the ring. Of the 17 letters 'a' to 'q'
    // that follow, the first 16 fill it and 'q' is dropped; nothing older is overwritten.
    push_key_down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
    push_key_down(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE);
    for (i32 i = 0; i < 17; ++i)
        push_key_down((SDL_Scancode)(SDL_SCANCODE_A + i), (SDL_Keycode)('a' + i), KMOD_NONE);
    host_pump_events();
    ASSERT_EQ(host_key_ring.count, 16);
    // The mask keeps the character byte, as the make codes of successive letters do not run in
    // order.
    for (i32 i = 0; i < 16; ++i)
        EXPECT_EQ(host_key_ring_pop() & 0xFF, 'a' + i);
    // An empty ring reads as -1, which no queued key can be mistaken for.
    EXPECT_EQ(host_get_key(), -1);
}

TEST_F(Events, alt_enter_and_f11_switch_full_screen_and_queue_nothing)
{
    const u32 id = host_window_id();
    SDL_Window *w = SDL_GetWindowFromID(id);
    // The windowed size is kept to check that leaving full screen restores it.
    int w0, h0;
    SDL_GetWindowSize(w, &w0, &h0);
    // The steps below toggle the mode, so they only make sense when starting from a window.
    ASSERT_EQ(host_is_fullscreen(), 0);

    push_key_down(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
    host_pump_events();
    EXPECT_EQ(host_is_fullscreen(), 1);
    // The switch also stores the new mode in the settings; -1 is the default and would show that
    // nothing was written.
    EXPECT_EQ(host_settings_read("fullscreen", -1), 1);

    // Right Alt with the main Enter key is the second way to toggle, here back to the window.
    push_key_down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
    host_pump_events();
    EXPECT_EQ(host_is_fullscreen(), 0);
    EXPECT_EQ(host_settings_read("fullscreen", -1), 0);
    int w1, h1;
    SDL_GetWindowSize(w, &w1, &h1);
    EXPECT_EQ(w1, w0);
    EXPECT_EQ(h1, h0);
    EXPECT_EQ(host_key_ring.count, 0);

    // Keypad Enter with Alt does not toggle. It reaches the ring as an ordinary Enter, 0x1C0D.
    push_key_down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT);
    host_pump_events();
    EXPECT_EQ(host_is_fullscreen(), 0);
    EXPECT_EQ(host_key_ring_pop(), 0x1C0D);
}

TEST_F(Events, motion_to_the_logical_centre_is_the_screen_centre)
{
    // A game pixel is 4 logical units wide and 4.8 high, so 640 / 4 = 160 and 480 / 4.8 = 100.
    push_logical_motion(640, 480, 0, 0);
    host_pump_events();
    float x, y;
    host_pointer_position(&x, &y);
    EXPECT_FLOAT_EQ(x, 160.0f);
    EXPECT_FLOAT_EQ(y, 100.0f);
    i16 nx = 0, ny = 0;
    // The call returns 1 when there is new motion to take and 0 otherwise, in which case a caller
    // keeps its own position.
    ASSERT_EQ(host_get_mouse_position(0, 0, &nx, &ny), 1);
    EXPECT_EQ(nx, 160);
    EXPECT_EQ(ny, 100);
    EXPECT_EQ(host_get_mouse_position(0, 0, &nx, &ny), 0);  // taken once
}

TEST_F(Events, real_window_motion_is_mapped_through_the_renderer)
{
    // 480,360 in the 960x720 window is the logical centre.
    SDL_Event e = {};
    e.motion.type = SDL_MOUSEMOTION;
    // With a real window ID, SDL's renderer rescales the event to logical units before the pump
    // sees it: 480 * 1280 / 960 = 640 and 360 * 960 / 720 = 480.
    e.motion.windowID = host_window_id();
    e.motion.x = 480;
    e.motion.y = 360;
    SDL_PushEvent(&e);
    host_pump_events();
    i16 nx = 0, ny = 0;
    ASSERT_EQ(host_get_mouse_position(0, 0, &nx, &ny), 1);
    EXPECT_EQ(nx, 160);
    EXPECT_EQ(ny, 100);
}

TEST_F(Events, left_and_right_buttons_have_bits_middle_has_none)
{
    i16 dx, dy;
    u16 b;
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    // Reading the mouse pumps the pending events itself, so no separate pump is needed after a
    // push.
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 0);
    // Left is bit 1 and right is bit 2, so both together read as 3, and releasing the left one
    // leaves 2.
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 3);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(dx, 0);  // the real mouse never gives relative motion
    EXPECT_EQ(dy, 0);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    host_read_mouse(&dx, &dy, &b);
    EXPECT_EQ(b, 0);
}

TEST_F(Events, a_tap_within_one_pump_is_read_once_as_a_press)
{
    struct Case {
        Uint8 button;
        u16 bit;
    } cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}};
    for (const Case &c : cases) {
        i16 dx, dy;
        u16 b;
        // Both events are handled in the same pump, so the button is already up when the game
        // first looks. The press has to be remembered until one read has reported it, or a quick
        // tap would be lost.
        push_button(SDL_MOUSEBUTTONDOWN, c.button);
        push_button(SDL_MOUSEBUTTONUP, c.button);
        host_pump_events();  // a pump of the clock before the game looks
        host_read_mouse(&dx, &dy, &b);
        EXPECT_EQ(b, c.bit) << (int)c.button;
        host_read_mouse(&dx, &dy, &b);
        EXPECT_EQ(b, 0) << "released after one read, button " << (int)c.button;
    }
}

TEST_F(Events, full_screen_motion_before_anchoring_continues_from_the_game_pointer)
{
    host_toggle_fullscreen();
    // Relative motion follows the window mode only after this call, so it comes after each toggle.
    host_update_relative_mouse();
    push_logical_motion(0, 0, 3, 5);
    host_pump_events();
    i16 nx = 0, ny = 0;
    // The first read passes in the game's own pointer, and motion is added from the middle of that
    // pixel: 100.5 + 3 / 4 = 101.25 and 50.5 + 5 / 4.8 = 51.54. The whole part is returned.
    ASSERT_EQ(host_get_mouse_position(100, 50, &nx, &ny), 1);
    EXPECT_EQ(nx, 101);
    EXPECT_EQ(ny, 51);
    float x, y;
    host_pointer_position(&x, &y);
    EXPECT_FLOAT_EQ(x, 101.25f);
    EXPECT_NEAR(y, 51.541667f, 1e-4);

    // After anchoring, motion moves the pointer; the game's clamp is written back.
    push_logical_motion(0, 0, 4, 0);
    host_pump_events();
    // Once anchored, the position passed in is ignored: 101.25 + 4 / 4 = 102.25, which reads as
    // 102 and not as a step from 0.
    ASSERT_EQ(host_get_mouse_position(0, 0, &nx, &ny), 1);
    EXPECT_EQ(nx, 102);
    host_set_mouse_position(90, 40);
    host_pointer_position(&x, &y);
    EXPECT_FLOAT_EQ(x, 90.0f);

    // Returns to the window, both for the check below and because other tests in the same process
    // expect to start there.
    host_toggle_fullscreen();
    host_update_relative_mouse();
    // In a window the game's position is not written back.
    host_set_mouse_position(10, 10);
    host_pointer_position(&x, &y);
    EXPECT_FLOAT_EQ(x, 90.0f);
}

TEST_F(Events, quit_ends_the_process_with_status_zero)
{
    // The statement runs in a child process, so its exit does not end the test program. Should the
    // pump return instead of exiting, the check fails.
    EXPECT_EXIT(
        {
            SDL_Event e = {};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            host_pump_events();
        },
        ::testing::ExitedWithCode(0), "");
}
