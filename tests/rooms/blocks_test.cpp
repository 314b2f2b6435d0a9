// The falling-blocks rules on the image: the piece table, moves at the walls and against the
// stack, the drop, landing with scores, rows and levels, a piece entering onto a full top, and a
// long random run that must keep the well and the rest of the image sound.
#include "rooms/blocks.h"
#include "runtime/game_vars.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Runs the rules without any screen. blocks_step(1) is a step in which the piece also falls,
// blocks_step(0) one that only applies the pending move; tests set the words and the well, step,
// and read them back.
class Blocks : public ::testing::Test {
protected:
    // Table tests call this again before each row. The resets come first because the game's words
    // live in the image that seg_reset restores, so values written earlier would be lost.
    void SetUp() override
    {
        mem_reset_arena();
        seg_reset();
        testhost_reset();
        timer_forget_state();
        rand_forget_state();
        game_var_set(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_RUNNING);
        game_var_set(GAME_VAR_BLOCKS_DELAY, 8);
        game_var_set(GAME_VAR_BLOCKS_NEXT, 4);
    }

    static u8 cell(int c, int r) { return seg_u8(BLOCKS_WELL + 10u * (u32)r + (u32)c); }
    // Writes rows of the well from row `first` down: '.' is empty, a digit that colour.
    static void set_rows(int first, const Rows &rows)
    {
        // Rows not given keep their contents. Nothing is bounds-checked: `first` plus the number
        // of rows must not pass 20, and each string needs 10 characters.
        for (size_t k = 0; k < rows.size(); ++k)
            for (int c = 0; c < 10; ++c)
                seg_set_u8(BLOCKS_WELL + 10u * (u32)(first + (int)k) + (u32)c,
                           rows[k][(size_t)c] == '.' ? 0 : (u8)(rows[k][(size_t)c] - '0'));
    }
    static Rows rows_from(int first)
    {
        // The reverse of set_rows, but it always runs down to the floor, so an expected value must
        // list all 20 - `first` rows.
        Rows out;
        for (int r = first; r < 20; ++r) {
            std::string s;
            for (int c = 0; c < 10; ++c)
                s += cell(c, r) == 0 ? '.' : (char)('0' + cell(c, r));
            out.push_back(s);
        }
        return out;
    }
    // A piece in play at (x, y), not drawn yet.
    static void place(i16 b, i16 t, i16 x, i16 y)
    {
        game_var_set(GAME_VAR_BLOCKS_PIECE, b);
        game_var_set(GAME_VAR_BLOCKS_ROTATION, t);
        seg_set_i16(BLOCKS_PIECE_X, x);
        seg_set_i16(BLOCKS_PIECE_Y, y);
        // With no drawn position recorded, the first step has nothing to erase; an old position
        // would make it clear cells the test has set.
        seg_set_i16(BLOCKS_DRAWN_X, BLOCKS_NOT_DRAWN);
    }
    // Drops the piece from the top of the well until it lands; the steps it took.
    static int drop(i16 b, i16 t, i16 x)
    {
        // The piece variable turning 0 is the sign of landing. From row 0 that takes fewer than 20
        // steps in a 20-row well, so the limit of 40 only stops a piece that never lands.
        place(b, t, x, 0);
        game_var_set(GAME_VAR_BLOCKS_MOVE, BLOCKS_MOVE_DROP);
        int steps = 0;
        while (game_var(GAME_VAR_BLOCKS_PIECE) != 0 && steps < 40) {
            blocks_step(1);
            ++steps;
        }
        return steps;
    }
    static int filled()
    {
        int n = 0;
        for (int i = 0; i < 200; ++i)
            n += seg_u8(BLOCKS_WELL + (u32)i) != 0;
        return n;
    }
};

// Each piece's four rotations side by side, box rows dy 0..3 from the top.
const char *const PICTURES[7][4] = {
    {".... .... .... ....", ".11. .11. .11. .11.", ".11. .11. .11. .11.", ".... .... .... ...."},
    {"..2. .... ..2. ....", ".22. 22.. .22. 22..", ".2.. .22. .2.. .22.", ".... .... .... ...."},
    {".2.. .... .2.. ....", ".22. .22. .22. .22.", "..2. 22.. ..2. 22..", ".... .... .... ...."},
    {"..3. .... ..3. ..3.", ".33. .333 ..33 .333", "..3. ..3. ..3. ....", ".... .... .... ...."},
    {".44. .... ..4. ...4", "..4. .444 ..4. .444", "..4. .4.. ..44 ....", ".... .... .... ...."},
    {"..4. .... ..44 .4..", "..4. .444 ..4. .444", ".44. ...4 ..4. ....", ".... .... .... ...."},
    {".5.. .... .5.. ....", ".5.. 5555 .5.. 5555", ".5.. .... .5.. ....", ".5.. .... .5.. ...."},
};

TEST_F(Blocks, the_piece_table_in_the_image_is_the_pictures_column_by_column)
{
    for (int b = 1; b <= 7; ++b)
        for (int t = 0; t < 4; ++t)
            for (int dx = 0; dx < 4; ++dx)
                for (int dy = 0; dy < 4; ++dy) {
                    // Each rotation takes four characters and a blank in the picture strings,
                    // hence the stride of 5.
                    char want = PICTURES[b - 1][dy][5 * t + dx];
                    // The table is stored by columns: 64 bytes a piece, 16 a rotation, 4 a column.
                    // Piece 4, rotation 1, cell (3, 1) is at 0x035C + 256 + 16 + 12 + 1 = 0x0479
                    // and holds 3. Pieces count from 1, so the first one's cells start 64 bytes
                    // after the base.
                    u8 v = seg_u8(0x035C + 64u * (u32)b + 16u * (u32)t + 4u * (u32)dx + (u32)dy);
                    EXPECT_EQ(v, want == '.' ? 0 : want - '0') << "piece " << b << " rotation " << t
                                                                 << " cell " << dx << "," << dy;
                    EXPECT_EQ(blocks_piece_cell((i16)b, (i16)t, (i16)dx, (i16)dy), v);
                }
    // What a landing of each piece is worth before the level multiplies it, one signed byte for
    // each.
    const u8 values[7] = {10, 8, 8, 6, 6, 6, 4};
    for (int b = 1; b <= 7; ++b)
        EXPECT_EQ(seg_i8(0x0D2A + (u32)(b - 1)), values[b - 1]) << b;
    EXPECT_EQ(blocks_piece_cell(0, 0, 1, 1), 0) << "no piece has no blocks";
    EXPECT_EQ(blocks_piece_cell(8, 0, 1, 1), 0);
    // Rotation 4 of piece 1 would index the bytes of piece 2, rotation 0, whose cell (1, 1) is 2,
    // so the 0 shows that the range is checked.
    EXPECT_EQ(blocks_piece_cell(1, 4, 1, 1), 0);
}

TEST_F(Blocks, a_new_piece_enters_with_its_lowest_row_on_row_0)
{
    // The lowest box row with a block in rotation 0: row 3 for the upright bar, row 2 for the
    // others. The piece enters with its box that many rows above the well.
    const int lowest[7] = {2, 2, 2, 2, 2, 2, 3};
    for (i16 b = 1; b <= 7; ++b) {
        SetUp();
        game_var_set(GAME_VAR_BLOCKS_NEXT, b);
        // With no piece in play, this step takes the next one, draws it and chooses another next
        // piece.
        blocks_step(1);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), b);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROTATION), 0);
        i16 next = game_var(GAME_VAR_BLOCKS_NEXT);
        EXPECT_TRUE(next >= 1 && next <= 7) << next;
        EXPECT_EQ(seg_i16(BLOCKS_DRAWN_X), 3);
        EXPECT_EQ(seg_i16(BLOCKS_DRAWN_Y), -lowest[b - 1]);
        // The drawn row is where the blocks stand now, the piece row where the next step will try
        // them. The square is drawn at -2 and has -1 waiting.
        EXPECT_EQ(seg_i16(BLOCKS_PIECE_Y), 1 - lowest[b - 1]) << "one row lower for the next step";
        // Only the piece's lowest row lies in the well.
        int in_row_0 = 0;
        for (int dx = 0; dx < 4; ++dx)
            in_row_0 += blocks_piece_cell(b, 0, (i16)dx, (i16)lowest[b - 1]) != 0;
        EXPECT_EQ(filled(), in_row_0) << b;
        for (int dx = 0; dx < 4; ++dx)
            EXPECT_EQ(cell(3 + dx, 0), blocks_piece_cell(b, 0, (i16)dx, (i16)lowest[b - 1])) << b;
    }
}

// One move tried on a piece whose box stands at row 5, so the four given rows are exactly those
// the box covers. Moves 1 and 2 turn to the previous and next rotation, 3 and 4 shift left and
// right.
struct MoveCase {
    const char *name;
    i16 piece, rotation, x;
    Rows rows_5_to_8;
    i16 move;
    i16 want_rotation, want_x;
};

TEST_F(Blocks, moves_are_refused_at_the_walls_and_against_filled_cells)
{
    const Rows open = {"..........", "..........", "..........", ".........."};
    // The upright bar is in box column 1 and the flat one fills all four. At x 7 a flat bar would
    // need columns 7 to 10, past the last column 9, so the turn is refused; at x 6 it needs 6 to 9
    // and fits. At x -1 the upright bar is in column 0, but a flat one would start outside the
    // well.
    const MoveCase cases[] = {
        {"piece 7 turns flat in the open", 7, 0, 3, open, 2, 1, 3},
        {"piece 7 against the right wall stays upright", 7, 0, 8, open, 2, 0, 8},
        {"piece 7 one column off the right wall stays upright", 7, 0, 7, open, 1, 0, 7},
        {"piece 7 with room for four turns flat", 7, 0, 6, open, 2, 1, 6},
        {"piece 7 against the left wall stays upright", 7, 0, -1, open, 2, 0, -1},
        {"the previous rotation of 0 is 3", 4, 0, 3, open, 1, 3, 3},
        {"the next rotation of 3 is 0", 4, 3, 3, open, 2, 0, 3},
        {"a turn into a filled cell", 7, 0, 3,
         {"..........", "......9...", "..........", ".........."}, 2, 0, 3},
        {"left at the left wall", 1, 0, -1, open, 3, 0, -1},
        {"left in the open", 1, 0, 3, open, 3, 0, 2},
        {"right at the right wall", 1, 0, 7, open, 4, 0, 7},
        {"right into a filled cell", 1, 0, 3,
         {"..........", "..........", "......9...", ".........."}, 4, 0, 3},
        {"right off the left wall", 7, 0, -1, open, 4, 0, 0},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh image, so blocks drawn for the previous case cannot
        // obstruct this one.
        SetUp();
        set_rows(5, c.rows_5_to_8);
        place(c.piece, c.rotation, c.x, 5);
        game_var_set(GAME_VAR_BLOCKS_MOVE, c.move);
        blocks_step(0);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROTATION), c.want_rotation);
        EXPECT_EQ(seg_i16(BLOCKS_PIECE_X), c.want_x);
        EXPECT_EQ(seg_i16(BLOCKS_PIECE_Y), 5) << "a move step does not fall";
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0) << "used up, taken or not";
        EXPECT_EQ(seg_i16(BLOCKS_DRAWN_X), c.want_x);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), c.piece) << "still falling";
    }
}

TEST_F(Blocks, a_moved_piece_is_erased_from_where_it_was_drawn)
{
    place(4, 0, 3, 5);
    // Draws the piece at row 5 and leaves row 6 as the row for the next step.
    blocks_step(1);
    EXPECT_EQ(rows_from(5), (Rows{".....3....", "....33....", ".....3....", "..........", "..........",
                                   "..........", "..........", "..........", "..........", "..........",
                                   "..........", "..........", "..........", "..........", ".........."}));
    game_var_set(GAME_VAR_BLOCKS_MOVE, 2);
    blocks_step(0);
    // Turned at the row it had fallen to; the old cells are gone.
    EXPECT_EQ(rows_from(5)[0], "..........");
    EXPECT_EQ(rows_from(6)[0], "..........");
    // The turned box is at row 6, so its box rows 1 and 2 land on rows 7 and 8.
    EXPECT_EQ(rows_from(7)[0], "....333...");
    EXPECT_EQ(rows_from(8)[0], ".....3....");
    EXPECT_EQ(filled(), 4);
}

TEST_F(Blocks, the_drop_falls_a_row_a_step_until_it_lands_and_then_ends)
{
    place(1, 0, 3, -2);
    game_var_set(GAME_VAR_BLOCKS_MOVE, BLOCKS_MOVE_DROP);
    for (int step = 1; step <= 20; ++step) {
        blocks_step(1);
        // The box is drawn at -2 on step 1 and at 17 on step 20, where the square's lower blocks
        // are on row 19. Step 21 finds no row below and lands it.
        ASSERT_EQ(seg_i16(BLOCKS_DRAWN_Y), step - 3) << step;
        ASSERT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), BLOCKS_MOVE_DROP) << "the drop stays pending";
    }
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 1);
    blocks_step(1);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 0) << "landed";
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_MOVE), 0) << "the drop ends";
    EXPECT_EQ(rows_from(18), (Rows{"....11....", "....11...."}));
    EXPECT_EQ(filled(), 4);
}

// Both lists are aligned to the floor by their own length, so `after` may be longer than `before`
// to show the rows above as well.
struct RowCase {
    const char *name;
    i16 piece, x;
    Rows before, after;  // the well's lowest rows
    i16 rows_cleared;
};

TEST_F(Blocks, full_rows_vanish_and_the_rows_above_move_down)
{
    // The bar at x 3 falls down column 4 and the square fills columns 4 and 5. In the first case
    // the bar takes rows 16 to 19 and completes only row 19; the three rows above drop by one,
    // keeping the bar's other blocks, and row 16 is left empty.
    const RowCase cases[] = {
        {"one full row", 7, 3,
         {"9.........", "99........", "999.......", "9999.99999"},
         {"..........", "9...5.....", "99..5.....", "999.5....."}, 1},
        {"two full rows at once", 1, 3,
         {"9.........", "9999..9999", "9999..9999"},
         {"..........", "..........", "9........."}, 2},
        {"full rows apart, the row between stays", 7, 3,
         {"9.........", "9999.99999", "9999.9999.", "9999.99999"},
         {"..........", "..........", "9...5.....", "999959999."}, 2},
        {"four rows at once", 7, 3,
         {"9.........", "9999.99999", "9999.99999", "9999.99999", "9999.99999"},
         {"..........", "..........", "..........", "..........", "9........."}, 4},
        {"no full row", 7, 3,
         {"9999.9999."},
         {"....5.....", "....5.....", "....5.....", "999959999."}, 0},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_rows(20 - (int)c.before.size(), c.before);
        drop(c.piece, 0, c.x);
        EXPECT_EQ(rows_from(20 - (int)c.after.size()), c.after);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROWS), c.rows_cleared);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), BLOCKS_PHASE_RUNNING);
    }
}

TEST_F(Blocks, every_tenth_cleared_row_lowers_the_delay_but_never_below_1)
{
    // The delay drops when the total passes a multiple of ten, not only when it ends on one: two
    // rows from 9 make 11 and still lower it from 8 to 7. From 10 to 11 no multiple is passed, so
    // it stays.
    struct Case {
        const char *name;
        i16 rows, delay;
        bool two;  // two rows at once, else one
        i16 want_delay;
    } cases[] = {
        {"the 10th row", 9, 8, false, 7},
        {"the 11th row", 10, 8, false, 8},
        {"the 20th row", 19, 4, false, 3},
        {"at delay 1", 9, 1, false, 1},
        {"two rows reaching the 10th", 8, 8, true, 7},
        {"two rows, the 10th and the 11th", 9, 8, true, 7},
        {"two rows reaching the 20th at delay 2", 18, 2, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_var_set(GAME_VAR_BLOCKS_ROWS, c.rows);
        game_var_set(GAME_VAR_BLOCKS_DELAY, c.delay);
        // The square fills columns 4 and 5 of two rows. With only row 19 prepared, its upper half
        // completes nothing and a single row is cleared.
        if (c.two)
            set_rows(18, {"9999..9999", "9999..9999"});
        else
            set_rows(19, {"9999..9999"});
        drop(1, 0, 3);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_ROWS), c.rows + (c.two ? 2 : 1));
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_DELAY), c.want_delay);
    }
}

TEST_F(Blocks, a_landing_scores_the_piece_value_times_the_level)
{
    // The level is 9 minus the delay. The bar at delay 3 scores 4 * 6 = 24, making 124; piece 2 at
    // delay 1 scores 8 * 8 = 64, making exactly 9,999. 9,995 + 10 goes over, so the score is held
    // at 9,999 and the game ends.
    struct Case {
        const char *name;
        i16 piece, delay, score, best;
        i16 want_score, want_best, want_phase;
    } cases[] = {
        {"square at level 1", 1, 8, 0, 0, 10, 10, BLOCKS_PHASE_RUNNING},
        {"long piece at level 6 under the best", 7, 3, 100, 500, 124, 500, BLOCKS_PHASE_RUNNING},
        {"exactly 9,999", 2, 1, 9935, 0, 9999, 9999, BLOCKS_PHASE_RUNNING},
        {"past 9,999 ends the game", 1, 8, 9995, 0, 9999, 9999, BLOCKS_PHASE_OVER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_var_set(GAME_VAR_BLOCKS_DELAY, c.delay);
        game_var_set(GAME_VAR_BLOCKS_SCORE, c.score);
        game_var_set(GAME_VAR_BLOCKS_BEST, c.best);
        drop(c.piece, 0, 3);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), c.want_score);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_BEST), c.want_best);
        EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), c.want_phase);
        EXPECT_EQ(filled(), 4) << "the piece is in the well";
    }
}

// The bytes of the image a step may change: the game's words, its fields and the well, and the
// chance generator's state and the tick it reads.
bool game_owned(u32 off)
{
    // Ranges exclude their end. The words are two bytes wide, which is why the spans below add one
    // word to include their last member.
    auto in = [off](u32 first, u32 bytes) { return off >= first && off < first + bytes; };
    return in(GAME_VARS + 2 * GAME_VAR_BLOCKS_PHASE, 2 * (GAME_VAR_BLOCKS_BEST - GAME_VAR_BLOCKS_PHASE + 1)) ||
           in(BLOCKS_WELL, 200) || in(BLOCKS_PIECE_X, BLOCKS_DRAWN_ROTATION + 2 - BLOCKS_PIECE_X) ||
           in(BLOCKS_DRAWN_X, 2) || in(RAND_STATE, 4) || in(TIMER_TICKS, 2);
}

// Compares the whole 64 KB image with a copy taken earlier and returns the offsets, so a failure
// names the bytes that were hit.
std::vector<u32> changed_outside(const std::vector<u8> &before)
{
    std::vector<u32> out;
    for (u32 i = 0; i < 65536; ++i)
        if (seg_image[i] != before[i] && !game_owned(i))
            out.push_back(i);
    return out;
}

TEST_F(Blocks, a_piece_entering_onto_a_filled_top_lands_at_once_and_ends_the_game)
{
    // The square enters over columns 4 and 5 of row 0, and column 5 is already filled. Column 9
    // stays open, so the landing completes no row and row 0 can be checked as written.
    set_rows(0, {"9999.9999.", "9999.9999.", "99999.9999"});
    // The previous piece was last drawn low in the well.
    seg_set_i16(BLOCKS_DRAWN_Y, 17);
    // Left over on purpose: a landing that used the last drawn position would write into row 17
    // instead of row 0.
    seg_set_i16(BLOCKS_DRAWN_PIECE, 4);
    game_var_set(GAME_VAR_BLOCKS_NEXT, 1);
    std::vector<u8> before(seg_image, seg_image + 65536);
    blocks_step(1);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PIECE), 0) << "landed as it entered";
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_PHASE), BLOCKS_PHASE_OVER);
    EXPECT_EQ(game_var(GAME_VAR_BLOCKS_SCORE), 10);
    // Written where it stands: its lower row on row 0, its upper row above the well left out.
    EXPECT_EQ(rows_from(0)[0], "999911999.");
    EXPECT_EQ(rows_from(0)[1], "9999.9999.");
    EXPECT_EQ(rows_from(17)[0], "..........") << "not where the last piece was drawn";
    EXPECT_EQ(changed_outside(before), std::vector<u32>{});
}

TEST_F(Blocks, a_piece_above_the_well_never_touches_the_bytes_before_it)
{
    // A new long piece stands three rows above the well; its turns and shifts there erase and
    // write only cells inside the well, never the notice board's bytes just before it.
    for (u32 off = BLOCKS_WELL - 40; off < BLOCKS_WELL; ++off)
        seg_set_u8(off, 0xAA);
    // Copied after the fill, so that any write to those 40 bytes shows, including an erase to 0,
    // which zero bytes would have hidden.
    std::vector<u8> before(seg_image, seg_image + 65536);
    game_var_set(GAME_VAR_BLOCKS_NEXT, 7);
    blocks_step(0);
    // The four turns cancel out, so the bar ends upright with its lowest block on row 0. While
    // flat it lies in box row 1, two rows above the well, and has no block inside it.
    const i16 moves[] = {2, 3, 3, 1, 4, 2, 4, 4, 4, 1, 3};
    for (i16 m : moves) {
        game_var_set(GAME_VAR_BLOCKS_MOVE, m);
        blocks_step(0);
    }
    EXPECT_EQ(changed_outside(before), std::vector<u32>{});
    EXPECT_EQ(filled(), 1) << "only the long piece's bottom block is in the well";
}

TEST_F(Blocks, a_long_random_game_keeps_the_well_and_the_image_sound)
{
    // The fixed seed gives the same moves on every run, so a failing step number can be
    // reproduced.
    std::mt19937 chance(39);
    std::vector<u8> before(seg_image, seg_image + 65536);
    int landings = 0, games = 0;
    for (int step = 0; step < 5000; ++step) {
        game_var_set(GAME_VAR_BLOCKS_MOVE, (i16)(chance() % 6));
        // Read before the step: going from a piece to none across one step is what counts as a
        // landing.
        i16 piece = game_var(GAME_VAR_BLOCKS_PIECE);
        blocks_step((i16)(chance() % 3 != 0));
        testhost_advance_ms(20);
        if (piece != 0 && game_var(GAME_VAR_BLOCKS_PIECE) == 0)
            ++landings;
        // 5 is the highest colour in the piece table, so a larger byte means that something other
        // than a piece was written.
        for (int i = 0; i < 200; ++i)
            ASSERT_LE(seg_u8(BLOCKS_WELL + (u32)i), 5) << "step " << step << " cell " << i;
        i16 delay = game_var(GAME_VAR_BLOCKS_DELAY);
        ASSERT_TRUE(delay >= 1 && delay <= 8) << step;
        ASSERT_LE(game_var(GAME_VAR_BLOCKS_SCORE), 9999);
        if (game_var(GAME_VAR_BLOCKS_PHASE) != BLOCKS_PHASE_RUNNING) {
            ++games;
            blocks_new_game();
            // Nothing here plays the countdown, so the phase is put straight back to running.
            game_var_set(GAME_VAR_BLOCKS_PHASE, BLOCKS_PHASE_RUNNING);
        }
    }
    EXPECT_EQ(changed_outside(before), std::vector<u32>{});
    // These lower bounds make sure the run really landed pieces and finished games; the checks
    // above would also hold for a game that hardly moved.
    EXPECT_GT(landings, 100);
    EXPECT_GT(games, 3);
}

}  // namespace
