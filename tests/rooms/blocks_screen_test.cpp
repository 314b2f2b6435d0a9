// The falling-blocks screen over the office with the generated office sheet: opening and closing
// the popup, the well, the next piece and the counters where the player reads them, the
// countdown and game-over pictures, the restart, and the game driven by the frame pump.
#include "game/building_model.h"
#include "game/frame_pump.h"
#include "rooms/blocks.h"
#include "rooms/infobox.h"
#include "rooms/room_office.h"
#include "runtime/clock.h"
#include "runtime/game_data_setup.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_sheet.h"
#include "runtime/hotspot_codes.h"
#include "shell/host_clock.h"
#include "ui/ui_fixture.h"
#include "ui/ui_status.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

using namespace ui_fixture;

namespace {

// Tests here write the game's words and well cells straight into the memory image, call the screen
// code, then look for sheet entries in the room view. SetUp leaves the office current, the phase
// running, delay 8 and piece 4 next.
class BlocksScreen : public ::testing::Test {
protected:
    // One test calls this again for each row of its table, so it must rebuild the scene in full
    // and not rely on TearDown having run in between.
    void SetUp() override
    {
        // A value inherited from the shell that runs the tests must not reach the game.
        unsetenv("QUENBO_SPEED");
        set_up_scene();
        const GameDataFiles &f = generated_data_files();
        ASSERT_GE(f.file1.size(), RES_DIR_BYTES) << "generated data missing";
        res_install_data_files(f.file1.data(), (u32)f.file1.size(), f.file2.data(), (u32)f.file2.size());
        seg_set_u32(ROOM_SHEETS, gfx_load_sheet(181));  // the office sheet
        seg_set_i16(HUMAN_PLAYER, 1);
        game_var_set(GAME_VAR_ROOM_OWNER, 1);
        room_set_current(ROOM_OFFICE);
        room_set_substate(0);
        game_var_set(GAME_VAR_BLOCKS_ENABLED, 1);
        game_var_set(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_RUNNING);
        game_var_set(GAME_VAR_BLOCKS_DELAY, 8);
        game_var_set(GAME_VAR_BLOCKS_NEXT, 4);
    }
    void TearDown() override { res_forget_data_files(); }

    static void office_click(i16 code)
    {
        seg_set_i16(ROOM_CLICK_CODE, code);
        room_office_click();
    }
    static GfxImage entry(i16 e) { return gfx_image(gfx_sheet_entry(room_sheet(0), e)); }
    // True when every drawn pixel of office entry e stands in the room view at (x, y).
    static bool shows(i16 e, int x, int y)
    {
        // Zero pixels count as transparent and are skipped, so the background under them may be
        // anything. An entry without pixels gives false, because an empty comparison would
        // otherwise pass for a picture that was never there.
        GfxImage im = entry(e);
        if (!im.pixels)
            return false;
        for (int r = 0; r < im.rows; ++r)
            for (int c = 0; c < im.stride; ++c) {
                u8 v = im.pixels[r * im.stride + c];
                if (v != 0 && view_at(x + c, y + r) != v)
                    return false;
            }
        return true;
    }
    // The well is 200 bytes, 20 rows of 10 from the top row down. Cell (4, 19) is byte 10 * 19 + 4
    // = 194, the offset the opening test reads directly.
    static void set_cell(int c, int r, u8 v) { seg_set_u8(BLOCKS_WELL + 10u * (u32)r + (u32)c, v); }
    static int filled()
    {
        int n = 0;
        for (int i = 0; i < 200; ++i)
            n += seg_u8(BLOCKS_WELL + (u32)i) != 0;
        return n;
    }
};

TEST_F(BlocksScreen, the_computer_opens_the_screen_over_the_office_and_escape_puts_it_back)
{
    set_cell(4, 19, 3);
    game_var_set(GAME_VAR_BLOCKS_SCORE, 77);
    game_var_set(GAME_VAR_BLOCKS_PIECE, 2);
    // Taken before the popup opens, so that closing can be checked byte for byte against it.
    std::vector<u8> office = view_bytes();
    // The game's words after the phase: score, piece, next, rotation, delay, rows, move, best.
    auto words = [] {
        // Game variables are 16-bit words, so variable n starts at GAME_VARS + 2 * n. The + 1
        // makes the range include the whole of the best score's word; the phase is left out
        // because opening changes it.
        return std::vector<u8>(seg_image + GAME_VARS + 2 * GAME_VAR_BLOCKS_SCORE,
                               seg_image + GAME_VARS + 2 * (GAME_VAR_BLOCKS_BEST + 1));
    };
    std::vector<u8> state = words();
    office_click(OFFICE_CLICK_COMPUTER);
    EXPECT_EQ(room_substate(), OFFICE_BLOCKS_OPEN);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), 0) << "the countdown starts again";
    EXPECT_EQ(words(), state) << "only the phase changes";
    EXPECT_EQ(seg_u8(BLOCKS_WELL + 194), 3);
    EXPECT_EQ(seg_i16(BLOCKS_POPUP_SLOT), 1);
    EXPECT_EQ(view_at(103, 4), entry(11).pixels[0]) << "the screen's corner";
    EXPECT_TRUE(shows(22, 143, 30)) << "the countdown's 3";
    // Column 60 lies left of the popup, whose corner is at column 103, so this pixel must still be
    // the office's. The saved view has 320 bytes to a row.
    EXPECT_EQ(view_at(60, 50), office[50 * 320 + 60]) << "the office beside it";
    EXPECT_EQ(screen_at(150, 60), view_at(150, 60)) << "presented";

    room_back();
    EXPECT_EQ(room_substate(), 0);
    EXPECT_EQ(room_current(), ROOM_OFFICE) << "Escape closes the game, not the office";
    EXPECT_EQ(view_bytes(), office);
    EXPECT_EQ(seg_u8(BLOCKS_WELL + 194), 3);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), 77);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 2);
}

TEST_F(BlocksScreen, the_well_and_the_next_piece_are_drawn_cell_by_cell)
{
    dlg_blocks_screen(0);
    set_cell(0, 0, 1);
    set_cell(9, 19, 5);
    set_cell(3, 10, 2);
    dlg_blocks_screen(2);
    // Cell (c, r) is drawn at (137 + 5c, 8 + 5r) with entry 11 + colour. Cell (9, 19) of colour 5
    // is therefore entry 16 at (182, 103), and cell (3, 10) of colour 2 is entry 13 at (152, 58).
    EXPECT_TRUE(shows(12, 137, 8));
    EXPECT_TRUE(shows(16, 182, 103));
    EXPECT_TRUE(shows(13, 152, 58));
    // The empty-cell picture sits one pixel left of and one below the cell's corner: cell (1, 0)
    // has its corner at (142, 8), so entry 17 is looked for at (141, 9).
    EXPECT_TRUE(shows(17, 141, 9)) << "cell (1, 0) empty";
    EXPECT_TRUE(shows(17, 176, 104)) << "cell (8, 19) empty";
    EXPECT_FALSE(shows(12, 142, 8));
    // Piece 4 in rotation 0, colour 3.
    const int cells[4][2] = {{2, 0}, {1, 1}, {2, 1}, {2, 2}};
    // The preview uses the same 5-pixel grid with its box corner at (106, 90). SetUp made piece 4
    // the next one, and its colour 3 gives entry 11 + 3 = 14.
    for (const auto &c : cells)
        EXPECT_TRUE(shows(14, 106 + 5 * c[0], 90 + 5 * c[1])) << c[0] << "," << c[1];
    EXPECT_FALSE(shows(14, 106, 90));
}

TEST_F(BlocksScreen, the_counters_show_rows_level_score_and_best)
{
    dlg_blocks_screen(0);
    game_var_set(GAME_VAR_BLOCKS_ROWS, 37);
    // The level shown is 9 minus the delay, so delay 3 must read as level 6.
    game_var_set(GAME_VAR_BLOCKS_DELAY, 3);
    game_var_set(GAME_VAR_BLOCKS_SCORE, 1234);
    game_var_set(GAME_VAR_BLOCKS_BEST, 5678);
    dlg_blocks_screen(2);
    gfx_present();
    int level_x = 0;
    EXPECT_EQ(read_text(9 + 10, 107, 132), "1234");
    // The level is padded with the formatter's blanks (a one-column glyph in this font), not zeros.
    EXPECT_EQ(read_text(29 + 10, 107, 132, &level_x), "{{{6");
    EXPECT_EQ(level_x, 108);
    EXPECT_EQ(read_text(49 + 10, 107, 132), "0037");
    EXPECT_EQ(read_text(69 + 10, 107, 132), "5678");
}

TEST_F(BlocksScreen, the_countdown_and_the_game_over_pictures_by_phase)
{
    // The rows take both ends of each range: phases 0 to 13, 14 to 27 and 28 to 41 have one
    // countdown picture each, 42 is the running game and 43 starts the game over. A redraw moves
    // only the game-over phases on; the countdown phases stay as they were.
    struct Case {
        i16 phase;
        i16 entry, x, y;  // entry 0: no picture
        i16 phase_after;
    } cases[] = {
        {0, 22, 143, 30, 0},   {13, 22, 143, 30, 13}, {14, 23, 140, 30, 14}, {27, 23, 140, 30, 27},
        {28, 24, 152, 30, 28}, {41, 24, 152, 30, 41}, {42, 0, 0, 0, 42},     {43, 25, 143, 30, 44},
        {55, 25, 143, 30, 56},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phase);
        // A fresh scene for each row, or a picture drawn for the previous phase could still be in
        // the view and be taken for this one.
        SetUp();
        dlg_blocks_screen(0);
        // Set after the opening call, because opening the game starts the countdown again and
        // could overwrite it.
        game_var_set(GAME_VAR_BLOCKS_PHASE, c.phase);
        dlg_blocks_screen(2);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), c.phase_after);
        const i16 pictures[5][3] = {
            {22, 143, 30}, {23, 140, 30}, {24, 152, 30}, {25, 143, 30}, {26, 146, 50}};
        for (const auto &p : pictures) {
            // The game over draws entries 25 and 26 together; the other phases draw one picture or
            // none. Checking all five places also catches a picture that should not be there.
            bool want = p[0] == c.entry || (c.entry == 25 && p[0] == 26);
            EXPECT_EQ(shows(p[0], p[1], p[2]), want) << "entry " << p[0];
        }
    }
}

TEST_F(BlocksScreen, the_game_over_stays_for_14_redraws_and_then_a_new_game_begins)
{
    dlg_blocks_screen(0);
    game_var_set(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_OVER);
    game_var_set(GAME_VAR_BLOCKS_SCORE, 120);
    game_var_set(GAME_VAR_BLOCKS_BEST, 300);
    game_var_set(GAME_VAR_BLOCKS_ROWS, 12);
    game_var_set(GAME_VAR_BLOCKS_DELAY, 5);
    game_var_set(GAME_VAR_BLOCKS_PIECE, 3);
    game_var_set(GAME_VAR_BLOCKS_ROTATION, 2);
    game_var_set(GAME_VAR_BLOCKS_MOVE, 5);
    for (int i = 0; i < 200; i += 3)
        seg_set_u8(BLOCKS_WELL + (u32)i, 2);
    // The phase counts the redraws: it starts at 43, is 44 after the first and 56 after the
    // thirteenth, with both pictures drawn each time and the old score kept.
    for (int redraw = 1; redraw <= 13; ++redraw) {
        dlg_blocks_screen(2);
        ASSERT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), 43 + redraw);
        ASSERT_TRUE(shows(25, 143, 30) && shows(26, 146, 50)) << redraw;
    }
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), 120);
    // The fourteenth redraw draws at phase 56 first and resets the game afterwards, so the picture
    // is still in the view although the phase is already 0.
    dlg_blocks_screen(2);
    EXPECT_TRUE(shows(25, 143, 30)) << "the last game-over picture";
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), 0);
    EXPECT_EQ(filled(), 0);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROWS), 0);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), 0);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROTATION), 0);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_DELAY), 8);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 0);
    // The next piece is drawn by chance, so only its range can be checked.
    i16 next = game_var(GAME_VAR_BLOCKS_NEXT);
    EXPECT_TRUE(next >= 1 && next <= 7) << next;
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_BEST), 300) << "the best score stays";
}

// Opens the game through the office and then lets the frame pump drive it on the test host's
// clock, so each test starts at phase 0 of the countdown.
class BlocksPump : public BlocksScreen {
protected:
    void SetUp() override
    {
        BlocksScreen::SetUp();
        // Time should move only by the single milliseconds pump_for adds; otherwise the step
        // counts below would not hold.
        testhost_set_sleep_advances(0);
        timer_reset();
        game_var_set(GAME_VAR_STEP_RATE, 12);
        seg_set_u32(UI_STATUS_BITMAP, gfx_new_bitmap(48, 11));
        seg_set_u32(UI_STATUS_BACKGROUND, gfx_new_bitmap(48, 11));
        seg_set_i16(GAME_SIM_HOLD, 2);  // no building, rivals or clock
        office_click(OFFICE_CLICK_COMPUTER);
    }
    // Pump passes, one per millisecond, for ms milliseconds (a step every 80 ms at rate 12).
    static void pump_for(u32 ms)
    {
        // The end is fixed once and each pass adds a millisecond, so the loop must finish. For
        // example, 8 * 80 ms gives 8 game steps.
        u32 until = host_ticks_ms() + ms;
        while (host_ticks_ms() < until) {
            testhost_advance_ms(1);
            game_frame_pump();
        }
    }
};

TEST_F(BlocksPump, nothing_steps_or_redraws_while_an_information_card_is_shown)
{
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 1);
    // Changed while the card is up, this cell gives a redraw something to show: it must stay out
    // of the view now and appear once the card is gone.
    set_cell(0, 0, 1);
    std::vector<u8> view = view_bytes();
    pump_for(800);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), 0);
    EXPECT_EQ(view_bytes(), view);
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
    pump_for(800);
    // 800 ms are 10 steps of 80 ms, and only those after the card closed count.
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), 10);
    EXPECT_TRUE(shows(12, 137, 8)) << "redrawn";
}

TEST_F(BlocksPump, after_the_countdown_pieces_fall_a_row_every_delay_steps)
{
    game_var_set(GAME_VAR_BLOCKS_NEXT, 1);
    // The countdown adds 1 to the phase at each step, so 42 steps lead from 0 to the running
    // phase.
    pump_for(42 * 80);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), BLOCKS_PHASE_RUNNING);
    EXPECT_FALSE(shows(24, 152, 30));
    // The square enters at the next fall step and sinks a row every 8 steps.
    pump_for(8 * 80);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 1);
    // The square's lower blocks are in box row 2, so a box at row -2 puts them on row 0. With the
    // box at column 3 they fill well columns 4 and 5.
    EXPECT_EQ(seg_i16(BLOCKS_DRAWN_Y), -2);
    EXPECT_TRUE(shows(12, 137 + 5 * 4, 8) && shows(12, 137 + 5 * 5, 8)) << "its lower row on row 0";
    pump_for(8 * 80);
    EXPECT_EQ(seg_i16(BLOCKS_DRAWN_Y), -1);
    // A shift waits for the next step, between fall steps.
    game_var_set(GAME_VAR_BLOCKS_MOVE, 3);
    pump_for(80);
    EXPECT_EQ(seg_i16(BLOCKS_DRAWN_X), 2);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0);
    // Dropped, it reaches the floor a row per step.
    game_var_set(GAME_VAR_BLOCKS_MOVE, BLOCKS_MOVE_DROP);
    // The box goes from row -1 to row 17, which is 18 steps, and one more lands it; 20 steps cover
    // both.
    pump_for(20 * 80);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0);
    // After the shift to column 2 the square fills columns 3 and 4. Its value 10 times level 1
    // gives the score of 10.
    EXPECT_EQ(seg_u8(BLOCKS_WELL + 10 * 19 + 3), 1);
    EXPECT_EQ(seg_u8(BLOCKS_WELL + 10 * 19 + 4), 1);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), 10);
}

TEST_F(BlocksPump, a_piece_falls_one_row_every_delay_steps)
{
    game_var_set(GAME_VAR_BLOCKS_NEXT, 7);  // the bar: the longest way down
    pump_for(42 * 80);
    ASSERT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), BLOCKS_PHASE_RUNNING);
    for (i16 delay : {5, 3, 1}) {
        game_var_set(GAME_VAR_BLOCKS_DELAY, delay);
        // Steps until the drawn row changes, from wherever the counter stands, then twice more.
        int gaps[3] = {0, 0, 0};
        // The first gap may begin partway through a delay, so only the second and third are
        // compared. Nine row changes over the three delays do not bring the bar to the floor.
        for (int &gap : gaps) {
            i16 y = seg_i16(BLOCKS_DRAWN_Y);
            // The limit of 20 ends the loop if the piece never moves, and the comparison with the
            // delay then fails.
            while (seg_i16(BLOCKS_DRAWN_Y) == y && gap < 20) {
                pump_for(80);
                ++gap;
            }
        }
        EXPECT_EQ(gaps[1], delay) << delay;
        EXPECT_EQ(gaps[2], delay) << delay;
    }
}

}  // namespace
