// The speech boxes and the boss's dialogue as the player sees them: what each mode draws, which
// boxes are on the window stack, and that closing gives the room its picture back.
#include "boss_fixture.h"

#include "runtime/gfx_present.h"
#include "runtime/txt_format.h"

#include <cstring>

#include <vector>

namespace {

// Opens, redraws and closes the speech boxes over the boss's room and reads the result back from
// the room view. Each test starts from in_room(), which leaves the window stack empty, and most
// take a copy of the view to compare with after closing. Texts are read through the fixture font,
// frames by the colour of single tiles, and the number of open boxes from the window stack. The
// dialogue tests also depend on the menu variables, which have to be set before the call that
// draws them.
class Speech : public BossRoom {
protected:
    // The room view's pixels inside the cells x1..x2 x y1..y2.
    static std::vector<u8> cells(int x1, int y1, int x2, int y2)
    {
        // Both cell ranges include their last cell: cells(19, 1, 38, 8) reads pixels 152 to 311
        // across and 8 to 71 down.
        std::vector<u8> v;
        for (int y = 8 * y1; y < 8 * y2 + 8; ++y)
            for (int x = 8 * x1; x < 8 * x2 + 8; ++x)
                v.push_back(ui_fixture::view_at(x, y));
        return v;
    }
    // The speech popup over the boss's room below it.
    void in_room()
    {
        // The dialogue is closed right after entering, so that a test counts and compares only the
        // boxes it opens itself.
        enter(2);
        dlg_boss_dialogue(DLG_CLOSE, 0);
    }
};

TEST_F(Speech, the_speech_box_draws_its_text_only_on_opening_and_gives_the_room_back)
{
    in_room();
    std::vector<u8> before = ui_fixture::view_bytes();
    dlg_speech_box(DLG_OPEN, txt_format("kiss"));
    EXPECT_EQ(view_text(26, 168, 312), "kiss");
    EXPECT_EQ(room_current(), ROOM_POPUP_SPEECH);
    EXPECT_EQ(window_boxes(), 1);
    // The text was read from the view; one pixel compared with the screen shows that opening also
    // copied the view there.
    EXPECT_EQ(ui_fixture::screen_at(176, 26), ui_fixture::view_at(176, 26)) << "presented";
    dlg_speech_box(DLG_REDRAW, nullptr);
    EXPECT_EQ(view_text(26, 168, 312), "") << "a redraw repaints the frame alone";
    EXPECT_EQ(window_boxes(), 1);
    room_back();
    EXPECT_EQ(room_current(), ROOM_BOSS);
    EXPECT_EQ(window_boxes(), 0);
    EXPECT_EQ(ui_fixture::view_bytes(), before);
}

TEST_F(Speech, the_sweetheart_greets_by_her_affection_and_pities_a_fired_human)
{
    set_text(22, "hi");
    set_text(23, "who");
    set_text(24, "nice");
    set_text(25, "dear");
    set_text(261, "poor");
    struct Case {
        i16 affection;
        u8 out;
        // The greeting changes at affection 1 and at 30, so 29 and 30 stand on either side of the
        // upper step. The last row has the highest affection and still gets the pity line, since
        // out_of_game goes before affection.
        const char *line;
    } cases[] = {{0, 0, "hin,who"}, {1, 0, "hin,nice"}, {29, 0, "hin,nice"},
                 {30, 0, "hin,dear"}, {90, 1, "hin,poor"}};
    in_room();
    std::vector<u8> before = ui_fixture::view_bytes();
    for (const Case &c : cases) {
        human()->affection = c.affection;
        human()->out_of_game = c.out;
        dlg_sweetheart_greeting(DLG_OPEN);
        EXPECT_EQ(view_text(26, 168, 312), c.line) << c.affection;
        EXPECT_EQ(room_current(), ROOM_BOSS) << "no popup of its own";
        dlg_sweetheart_greeting(DLG_CLOSE);
        EXPECT_EQ(window_boxes(), 0);
        EXPECT_EQ(ui_fixture::view_bytes(), before);
    }
}

TEST_F(Speech, the_porter_and_the_boss_speak_in_their_own_boxes)
{
    in_room();
    std::vector<u8> before = ui_fixture::view_bytes();
    dlg_porter_speech(DLG_OPEN, txt_format("hey"));
    EXPECT_EQ(view_text(30, 208, 312), "hey");
    EXPECT_EQ(ui_fixture::view_at(26 * 8, 2 * 8), ui_fixture::tile_colour(0, 1)) << "its corner";
    dlg_porter_speech(DLG_CLOSE, nullptr);
    EXPECT_EQ(ui_fixture::view_bytes(), before);

    dlg_boss_speech(DLG_OPEN, txt_format("one"));
    EXPECT_EQ(boss_says(), "one");
    EXPECT_EQ(ui_fixture::view_at(19 * 8, 8), ui_fixture::tile_colour(1, 1)) << "the second frame";
    dlg_boss_speech(DLG_REDRAW, txt_format("two"));
    EXPECT_EQ(boss_says(), "two");
    EXPECT_EQ(window_boxes(), 1);
    dlg_boss_speech(DLG_CLOSE, nullptr);
    EXPECT_EQ(ui_fixture::view_bytes(), before);
}

TEST_F(Speech, the_boss_dialogue_keeps_two_boxes_until_his_last_word)
{
    in_room();
    // The two boxes' places are copied separately, because the final line gives back the answers'
    // place while the greeting box stays open.
    std::vector<u8> greeting_below = cells(19, 1, 38, 8);
    std::vector<u8> answers_below = cells(19, 9, 38, 13);
    human()->image = 9;
    game_var_set(GAME_VAR_BOSS_MENU_STATE, BOSS_MENU_GREETING);
    dlg_boss_dialogue(DLG_OPEN, 0);
    EXPECT_EQ(window_boxes(), 2);
    EXPECT_EQ(boss_says(), "b172");
    EXPECT_EQ(answer_shown(), "b171");
    EXPECT_EQ(seg_i16(BOSS_LAST_TEXT), 172);

    // The state is set before the redraw: it is what makes this redraw drop the answer box, taking
    // the stack from 2 to 1.
    game_var_set(GAME_VAR_BOSS_MENU_STATE, BOSS_MENU_FINAL);
    dlg_boss_dialogue(DLG_REDRAW, 184);
    EXPECT_EQ(window_boxes(), 1);
    EXPECT_EQ(seg_i16(BOSS_MENU_CLOSED), 1);
    EXPECT_EQ(cells(19, 9, 38, 13), answers_below) << "the answers' place shows the room again";
    EXPECT_EQ(boss_says(), "b184");

    // Drawn over, then redrawn: only the greeting box and the boss's line come back.
    GfxImage view = gfx_image(room_view());
    // Every pixel becomes 7, so whatever differs afterwards was drawn by the next redraw. The
    // answers' cells must stay 7, as their box is already closed.
    std::memset(view.pixels, 7, view.bytes);
    std::vector<u8> painted = cells(19, 9, 38, 13);
    // Text -1 repeats the line shown last, here 184.
    dlg_boss_dialogue(DLG_REDRAW, -1);
    EXPECT_EQ(boss_says(), "b184");
    EXPECT_EQ(cells(19, 9, 38, 13), painted);
    EXPECT_EQ(window_boxes(), 1);

    dlg_boss_dialogue(DLG_CLOSE, 0);
    EXPECT_EQ(window_boxes(), 0);
    EXPECT_EQ(cells(19, 1, 38, 8), greeting_below) << "the room under the greeting comes back";
}

TEST_F(Speech, an_answer_set_without_rows_draws_the_arrows_and_no_answer)
{
    in_room();
    game_var_set(GAME_VAR_BOSS_MENU_STATE, 1);
    game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 1);
    dlg_boss_dialogue(DLG_OPEN, 176);
    EXPECT_EQ(answer_shown(), "b175");
    EXPECT_EQ(boss_says(), "b176");
    game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 4);
    dlg_boss_dialogue(DLG_REDRAW, -1);
    EXPECT_EQ(answer_shown(), "");
    EXPECT_NE(ui_fixture::view_at(160, 80), ui_fixture::tile_colour(1, 0)) << "the up arrow";
    EXPECT_EQ(boss_says(), "b176");
    dlg_boss_dialogue(DLG_CLOSE, 0);
    EXPECT_EQ(window_boxes(), 0);
}

}  // namespace
