// The menu bar's model: which items are grey and marked in each game state, labels by language,
// the commands' one-shot requests, F10 and Alt, and the 4:3 sizing rule.
#include "shell/host_language.h"
#include "shell/host_menu.h"
#include "shell/host_menu_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The menu keeps its state outside the fixture, so each test starts from a reset with the language
// unset. TearDown repeats the reset, which keeps a test's language from reaching tests that do not
// use this fixture.
struct MenuModelTest : ::testing::Test {
    void SetUp() override
    {
        host_menu_reset();
        host_set_language(-1);
        // Taking the request throws away one that an earlier test left pending.
        host_take_language_request();
    }
    void TearDown() override { SetUp(); }
};

// Every command item of the tables, found by walking them.
const MenuItem *find(i32 id, const MenuItem *table = host_menu_top())
{
    // A null first label ends a table, so an entry before the end needs a non-null one for the
    // walk to get past it.
    for (const MenuItem *m = table; m->label[0]; ++m) {
        // An entry that opens a submenu is not a command and is passed over even when its id
        // matches; the search then goes down into its submenu before it moves on to the next
        // entry.
        if (m->id == id && !m->submenu)
            return m;
        if (m->submenu)
            if (const MenuItem *f = find(id, m->submenu))
                return f;
    }
    return nullptr;
}

TEST_F(MenuModelTest, enabled_and_checked_by_game_state)
{
    // Options: TV family and music on; speed Normal; not paused; German.
    const i32 ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Character id - 1 of each string belongs to that id. Between idle and running the enabled
    // strings differ at ids 6, 7, 11 and 12, which need a running game. With no game ids 1 to 5
    // alone are enabled.
    struct Case {
        i32 game_state;
        const char *enabled;  // ids 1..13
        const char *checked;
    } cases[] = {
        {MENU_GAME_NONE, "1111100000000", "0100000000000"},
        {MENU_GAME_IDLE, "1111100111001", "0100000010101"},
        {MENU_GAME_RUNNING, "1111111111111", "0100000010101"},
    };
    for (const Case &c : cases) {
        // The options 0x5 are bits 0 and 2, which mark ids 11 and 13, and speed 30 marks id 9. The
        // same values are passed with MENU_GAME_NONE, where the marks must still stay off and the
        // language mark at id 2 remains.
        MenuState s = {0, 0, c.game_state, 30, 0x5, 0};
        for (i32 id : ids) {
            EXPECT_EQ(host_menu_item_enabled(id, s), c.enabled[id - 1] - '0') << "state " << c.game_state << " id " << id;
            EXPECT_EQ(host_menu_item_checked(id, s), c.checked[id - 1] - '0')
                << "state " << c.game_state << " id " << id;
        }
    }
    EXPECT_EQ(host_menu_item_enabled(MENU_SEPARATOR, {}), 0);
    // Here each field takes another value: English, full screen, speed 60 and paused. Options 0x2
    // has bit 1 alone, so the TV picture is marked and the music, bit 2, is not.
    MenuState s = {1, 1, MENU_GAME_RUNNING, 60, 0x2, 1};
    EXPECT_EQ(host_menu_item_checked(MENU_LANG_ENGLISH, s), 1);
    EXPECT_EQ(host_menu_item_checked(MENU_FULLSCREEN, s), 1);
    EXPECT_EQ(host_menu_item_checked(MENU_PAUSE, s), 1);
    EXPECT_EQ(host_menu_item_checked(MENU_SPEED_FAST, s), 1);
    EXPECT_EQ(host_menu_item_checked(MENU_OPT_TV_PICTURE, s), 1);
    EXPECT_EQ(host_menu_item_checked(MENU_OPT_MUSIC, s), 0);
}

TEST_F(MenuModelTest, before_the_first_push_the_game_items_are_grey_and_no_speed_marked)
{
    MenuState s = host_menu_state(0);
    EXPECT_EQ(s.language, -1);
    for (i32 id : {MENU_SPEED_SLOW, MENU_SPEED_NORMAL, MENU_SPEED_FAST, MENU_OPT_MUSIC, MENU_NEW_GAME, MENU_PAUSE}) {
        EXPECT_EQ(host_menu_item_enabled(id, s), 0) << id;
        EXPECT_EQ(host_menu_item_checked(id, s), 0) << id;
    }
    // Unset language: German labels, neither language marked.
    EXPECT_EQ(host_menu_item_checked(MENU_LANG_GERMAN, s), 0);
    EXPECT_EQ(host_menu_item_checked(MENU_LANG_ENGLISH, s), 0);
    // Language -1 falls back to label 0, the German one, although the checks above show that
    // German is not marked as chosen.
    EXPECT_STREQ(host_menu_item_label(*find(MENU_QUIT), s.language), "Beenden");
    // Commands of grey items request nothing.
    for (i32 id : {MENU_SPEED_FAST, MENU_OPT_MUSIC, MENU_PAUSE})
        host_menu_command(id);
    // The command tests the enabled state itself, so a grey New game does not even ask for its
    // question box.
    EXPECT_EQ(host_menu_command(MENU_NEW_GAME), MENU_ACTION_NONE);
    EXPECT_EQ(host_take_speed_request(), 0);
    // The empty value is -1 here and not 0 as for speed and pause, because 0 is a real request:
    // option 0 switched off.
    EXPECT_EQ(host_take_option_toggle_request(), -1);
    EXPECT_EQ(host_take_pause_request(), 0);
}

TEST_F(MenuModelTest, labels_and_accelerators_by_language)
{
    // A tab parts the label from the accelerator, and an item without an accelerator has no tab,
    // as "Neues Spiel" shows. The row with language -1 must give the same text as language 0.
    struct Case {
        i32 id, language;
        const char *text;
    } cases[] = {
        {MENU_PAUSE, 0, "Pause\tLeertaste"},
        {MENU_PAUSE, 1, "Pause\tSpace"},
        {MENU_PAUSE, -1, "Pause\tLeertaste"},
        {MENU_QUIT, 1, "Quit\tAlt+F4"},
        {MENU_NEW_GAME, 0, "Neues Spiel"},
        {MENU_SPEED_SLOW, 1, "Slow"},
        {MENU_OPT_TV_FAMILY, 0, "Fernsehfamilie"},
        {MENU_LANG_ENGLISH, 0, "English\tF10"},
        {MENU_FULLSCREEN, 1, "Fullscreen\tF11"},
        {MENU_ABOUT, 0, "\xC3\x9C" "ber Quenbo Vorlanth"},
        {MENU_ABOUT, 1, "About Quenbo Vorlanth"},
    };
    for (const Case &c : cases) {
        char text[160];
        const MenuItem *m = find(c.id);
        // An id that is not found ends the test here, before the null pointer would be
        // dereferenced below.
        ASSERT_NE(m, nullptr) << c.id;
        host_menu_item_text(*m, c.language, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.id << " " << c.language;
    }
    // The top level in its order, with the submenus' shapes.
    const MenuItem *top = host_menu_top();
    EXPECT_STREQ(top[0].label[1], "Game");
    EXPECT_STREQ(top[1].label[0], "Einstellungen");
    EXPECT_STREQ(top[2].label[1], "Help");
    EXPECT_EQ(top[3].label[0], nullptr);
    // These are the ids of the first submenu from top to bottom. The walk in find stops at a null
    // label, so the check after the loop also pins where this table ends.
    const i32 game[] = {6, 7, 0, -1, 11, 12, 13, -1, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(top[0].submenu[i].id, game[i]) << i;
    EXPECT_EQ(top[0].submenu[9].label[0], nullptr);
}

TEST_F(MenuModelTest, a_text_is_cut_at_159_bytes)
{
    std::string long_label(300, 'x');
    MenuItem m = {MENU_QUIT, {long_label.c_str(), long_label.c_str()}, {"F1", "F1"}, 0, nullptr};
    char text[400];
    // With no zero byte in the buffer beforehand, the length strlen finds can come only from a
    // terminator the call wrote.
    std::memset(text, 'y', sizeof text);
    // The buffer has room for 399 bytes, yet the text stops at 159, so a fixed limit applies
    // besides the caller's size. The result counts the bytes without the terminator.
    EXPECT_EQ(host_menu_item_text(m, 0, text, sizeof text), 159);
    EXPECT_EQ(std::strlen(text), 159u);
    char small[10];
    // Here the caller's size is the smaller limit: ten bytes hold nine characters and the
    // terminator.
    EXPECT_EQ(host_menu_item_text(m, 0, small, sizeof small), 9);
    EXPECT_EQ(std::strlen(small), 9u);
}

TEST_F(MenuModelTest, commands_raise_one_shot_requests)
{
    host_set_menu_state(MENU_GAME_RUNNING, 30, 0x1, 0);  // TV family on, music off
    host_menu_command(MENU_SPEED_NORMAL);
    // The request carries the speed itself, and 0 means that none is waiting.
    EXPECT_EQ(host_take_speed_request(), 30);
    EXPECT_EQ(host_take_speed_request(), 0);
    host_menu_command(MENU_OPT_TV_FAMILY);
    // A toggle request is twice the option number plus the new value, and the new value is the
    // opposite of the pushed one. TV family is on, so 2 * 0 + 0 = 0; music is off, so 2 * 2 + 1 =
    // 5.
    EXPECT_EQ(host_take_option_toggle_request(), 0);  // option 0, new value 0
    host_menu_command(MENU_OPT_MUSIC);
    EXPECT_EQ(host_take_option_toggle_request(), 5);  // option 2, new value 1
    EXPECT_EQ(host_take_option_toggle_request(), -1);
    host_menu_command(MENU_PAUSE);
    EXPECT_EQ(host_take_pause_request(), 1);
    EXPECT_EQ(host_take_pause_request(), 0);
    host_menu_command(MENU_LANG_ENGLISH);
    EXPECT_EQ(host_take_language_request(), 1);
    host_menu_command(MENU_FULLSCREEN);
    EXPECT_EQ(host_menu_take_fullscreen(), 1);
    EXPECT_EQ(host_menu_take_fullscreen(), 0);
    // About raises no request; the caller learns from the returned action that it has a box to
    // show.
    EXPECT_EQ(host_menu_command(MENU_ABOUT), MENU_ACTION_ABOUT_BOX);
    // New game asks first; only a Yes raises the request.
    EXPECT_EQ(host_menu_command(MENU_NEW_GAME), MENU_ACTION_NEW_GAME_BOX);
    EXPECT_EQ(host_take_new_game_request(), 0);
    host_menu_new_game_confirmed();
    EXPECT_EQ(host_take_new_game_request(), 1);
    EXPECT_EQ(host_take_new_game_request(), 0);
    // Quit stays raised.
    host_menu_command(MENU_QUIT);
    // Reading does not clear this flag, unlike the requests above, so more than one place may ask
    // and still see the quit.
    EXPECT_EQ(host_menu_quit_requested(), 1);
    EXPECT_EQ(host_menu_quit_requested(), 1);
}

TEST_F(MenuModelTest, a_state_push_refreshes_only_on_a_change_and_the_language_always)
{
    // The refresh hook is a lambda without captures, which can reach a static counter but not an
    // ordinary local. As the counter outlives the test, it is set to zero by hand for a repeated
    // run.
    static int refreshes;
    refreshes = 0;
    host_menu_set_refresh([] { ++refreshes; });
    host_set_menu_state(1, 30, 0, 0);
    host_set_menu_state(1, 30, 0, 0);
    // The first push differs from the reset state and counts; the second is equal to it and does
    // not.
    EXPECT_EQ(refreshes, 1);
    host_set_menu_state(1, 30, 0, 1);
    EXPECT_EQ(refreshes, 2);
    host_set_language(1);
    host_set_language(1);
    // Both language calls refresh, even the second with an unchanged value, so the count goes from
    // 2 to 4.
    EXPECT_EQ(refreshes, 4);
    // The hook is removed so that pushes in later tests do not call this test's lambda.
    host_menu_set_refresh(nullptr);
}

TEST_F(MenuModelTest, f10_switches_the_language_once_per_press)
{
    // F10 raises a request and leaves the menu language alone, so the test plays the program's
    // answer by calling host_set_language before the next press. The argument is 0 for a fresh
    // press and 1 for a key repeat.
    host_menu_f10_down(0);
    EXPECT_EQ(host_take_language_request(), 0);  // unset: German
    host_set_language(0);
    host_menu_f10_down(0);
    host_menu_f10_down(1);  // held down
    EXPECT_EQ(host_take_language_request(), 1);
    EXPECT_EQ(host_take_language_request(), -1);
    host_set_language(1);
    host_menu_f10_down(0);
    EXPECT_EQ(host_take_language_request(), 0);
}

TEST_F(MenuModelTest, alt_alone_toggles_the_bar_over_the_full_screen)
{
    // The steps form one run and carry their state from row to row, so a new row changes what the
    // later ones must expect. The fullscreen value is passed on by the 'u' step alone.
    struct Step {
        char what;  // 'a' Alt down, 'r' repeat, 'k' another key, 'u' Alt up, 'c' click
        i32 fullscreen;
        i32 shown_after;
        i32 changed;
    } steps[] = {
        {'a', 1, 0, 0}, {'u', 1, 1, 1},               // Alt alone shows
        {'a', 1, 1, 0}, {'r', 1, 1, 0}, {'u', 1, 0, 1},  // and hides, repeats do not matter
        {'a', 1, 0, 0}, {'k', 1, 0, 0}, {'u', 1, 0, 0},  // Alt+Tab does nothing
        {'a', 0, 0, 0}, {'u', 0, 0, 0},               // in a window nothing
        {'a', 1, 0, 0}, {'u', 1, 1, 1}, {'c', 1, 0, 1},  // a click hides it
        {'c', 1, 0, 0},
    };
    int i = 0;
    for (const Step &s : steps) {
        switch (s.what) {
        case 'a': host_menu_alt_down(0); break;
        case 'r': host_menu_alt_down(1); break;
        case 'k': host_menu_other_key_down(); break;
        case 'u': host_menu_alt_up(s.fullscreen, 1); break;
        case 'c': host_menu_hide_over_fullscreen(); break;
        }
        EXPECT_EQ(host_menu_shown_in_fullscreen(), s.shown_after) << "step " << i;
        // The change flag is taken after each step, so that a change cannot be counted again in
        // the next one.
        EXPECT_EQ(host_menu_take_visibility_change(), s.changed) << "step " << i;
        ++i;
    }
    host_menu_alt_down(0);
    EXPECT_EQ(host_menu_alt_up(1, 0), 0) << "no bar, nothing to show";
}

TEST_F(MenuModelTest, a_dragged_frame_keeps_the_client_area_at_four_to_three)
{
    // Frame 16 wide; 39 high with a 22-pixel bar.
    const i32 fw = 16, fh = 39;
    // The frame is taken off first, the client area is brought to 4:3, and the frame is added
    // again. A side edge or a corner lets the width lead: 641 gives 480, as 480.75 is cut. The top
    // and bottom edges let the height lead: 601 gives 801. With a top corner the bottom stays and
    // the top moves, so height 300 under bottom 900 gives top 900 - 39 - 300.
    struct Case {
        MenuEdge edge;
        MenuRect proposed, expected;
    } cases[] = {
        {MENU_EDGE_RIGHT, {100, 50, 100 + fw + 1000, 50 + fh + 500}, {100, 50, 1116, 50 + fh + 750}},
        {MENU_EDGE_LEFT, {100, 50, 100 + fw + 641, 600}, {100, 50, 757, 50 + fh + 480}},
        {MENU_EDGE_BOTTOM, {100, 50, 900, 50 + fh + 601}, {100, 50, 100 + fw + 801, 50 + fh + 601}},
        {MENU_EDGE_TOP, {0, 0, 900, fh + 720}, {0, 0, fw + 960, fh + 720}},
        {MENU_EDGE_TOP_LEFT, {0, 0, fw + 400, 900}, {0, 900 - fh - 300, fw + 400, 900}},
        {MENU_EDGE_TOP_RIGHT, {0, 0, fw + 400, 900}, {0, 900 - fh - 300, fw + 400, 900}},
        {MENU_EDGE_BOTTOM_RIGHT, {0, 0, fw + 400, 900}, {0, 0, fw + 400, fh + 300}},
        {MENU_EDGE_BOTTOM_LEFT, {0, 0, fw + 403, 10}, {0, 0, fw + 403, fh + 302}},
    };
    for (const Case &c : cases) {
        MenuRect r = host_menu_size_rect(c.edge, c.proposed, fw, fh);
        EXPECT_EQ(r.left, c.expected.left) << c.edge;
        EXPECT_EQ(r.top, c.expected.top) << c.edge;
        EXPECT_EQ(r.right, c.expected.right) << c.edge;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge;
    }
    EXPECT_EQ(host_menu_client_height_for(1000), 750);
}

TEST_F(MenuModelTest, box_texts_in_both_languages)
{
    char text[1024];
    host_about_text(text, sizeof text, 0, HOST_VERSION, HOST_PLATFORM);
    std::string de = text;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(de.rfind("Quenbo Vorlanth 0.4.1\n", 0), 0u) << de;
    for (const char *line : {"Tasten:", "F10\tSprache wechseln", "Leertaste\tPause",
                             "F11\tVollbild ein/aus (auch Alt+Enter)", "Alt\tMen\xC3\xBCleiste im Vollbild", "Linux"})
        EXPECT_NE(de.find(line), std::string::npos) << line;
    host_about_text(text, sizeof text, 1, HOST_VERSION, HOST_PLATFORM);
    std::string en = text;
    for (const char *line : {"Keys:", "F10\tSwitch language", "Space\tPause",
                             "F11\tToggle fullscreen (also Alt+Enter)", "Alt\tMenu bar in fullscreen"})
        EXPECT_NE(en.find(line), std::string::npos) << line;
    EXPECT_STREQ(host_new_game_question(1), "Start a new game? Progress that has not been saved will be lost.");
    EXPECT_STREQ(host_new_game_question(0),
                 "Ein neues Spiel beginnen? Nicht gespeicherter Spielfortschritt geht verloren.");
    EXPECT_STREQ(host_about_title(1), "About Quenbo Vorlanth");
    char tiny[8];
    // Eight bytes leave room for seven and the terminator, and the result is the number stored,
    // not the length of the full text.
    EXPECT_EQ(host_about_text(tiny, sizeof tiny, 1, HOST_VERSION, HOST_PLATFORM), 7);
}

}  // namespace
