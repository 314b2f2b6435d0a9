// The rooms' scenery: still under an information card, nothing left behind in the arena, the
// archive visitor's run, the screenplays landing on the desk, the film agency's clerk, and the
// static painters drawn from sheets whose sprites are single coloured rows.
#include "rooms/room_data_fixture.h"

#include "building_fixture.h"
#include "game/room_anim.h"
#include "rooms/room_agency.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_present.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/timer.h"
#include "shell/host_video.h"

#include <vector>

namespace {

// Copies the pixels out of the arena, so that a snapshot keeps its contents while later steps draw
// over the same bitmap, and two snapshots compare byte by byte.
std::vector<u8> view_bytes()
{
    GfxImage v = gfx_image(room_view());
    return std::vector<u8>(v.pixels, v.pixels + v.bytes);
}

// 64000 bytes are 320 x 200 pixels of one byte each, the whole screen and not just the 120 rows of
// the room view.
std::vector<u8> screen_bytes() { return std::vector<u8>(host_screen, host_screen + 64000); }

class RoomAnim : public RoomData {
  protected:
    // Moves the test clock 20 ms before each animation step, so no two steps of a run fall on the
    // same moment. Tests reach a given position by setting ROOM_ANIM_POS and counting steps from
    // there.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            testhost_advance_ms(20);
            room_animate(ROOM_ANIM_STEP);
        }
    }
    i16 pos() { return seg_i16(ROOM_ANIM_POS); }
};

struct AnimatedRoom {
    const char *name;
    i16 room;
};
const AnimatedRoom ROOMS[] = {
    {"office", ROOM_OFFICE},        {"news studio", ROOM_NEWS_STUDIO},
    {"studio", ROOM_STUDIO},        {"film agency", ROOM_FILM_AGENCY},
    {"screenplay agency", ROOM_SCRIPT_AGENCY}, {"estate agent", ROOM_ESTATE_AGENT},
    {"supermarket", ROOM_SUPERMARKET},
};

TEST_F(RoomAnim, under_an_information_card_no_scenery_moves)
{
    game_var_set(GAME_VAR_OFFICE_PILE, 3);  // the office animates only over its pile
    for (const AnimatedRoom &r : ROOMS) {
        enter(r.room, 1);
        // The reset puts the position back to 0, so it has to come before the 270 is written.
        room_animate(ROOM_ANIM_RESET);
        seg_set_i16(ROOM_ANIM_POS, 270);  // the office light comes on from step 280
        game_var_set(GAME_VAR_INFOBOX_SHOWN, 1);
        // Taken with the card flag already set and before any step, so a difference after the 100
        // steps can come from the animation alone.
        std::vector<u8> view = view_bytes(), screen = screen_bytes();
        step(100);
        EXPECT_EQ(pos(), 270) << r.name;
        EXPECT_EQ(view_bytes(), view) << r.name;
        EXPECT_EQ(screen_bytes(), screen) << r.name;
        // The control half: the same 100 steps without the card must change the screen. Otherwise
        // a room that draws nothing at all would pass the checks above.
        game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
        step(100);
        EXPECT_NE(screen_bytes(), screen) << r.name << " moves once the card is gone";
    }
}

TEST_F(RoomAnim, leaving_a_room_mid_scene_leaves_the_arena_as_before)
{
    // Each run ends at from + steps: the three screenplay cases stop at 820, 830 and 845, the last
    // of them beyond step 841, on which the second flight ends.
    struct Case {
        const char *what;
        i16 room;
        i16 from;  // room_anim_pos to start from
        int steps;
    } cases[] = {
        {"a screenplay in the air", ROOM_SCRIPT_AGENCY, 800, 20},
        {"both screenplays in the air", ROOM_SCRIPT_AGENCY, 800, 30},
        {"a screenplay landed", ROOM_SCRIPT_AGENCY, 800, 45},
        {"the studio", ROOM_STUDIO, 0, 50},
        {"the estate agent", ROOM_ESTATE_AGENT, 0, 50},
    };
    for (const Case &c : cases) {
        room_animate(ROOM_ANIM_RESET);
        enter(c.room, 1);
        // Measured after entering, so what the room itself loads belongs to the baseline and only
        // what the animation allocates can show as a difference. Blocks and bytes are both
        // compared, since a block swapped for one of another size would leave the count unchanged.
        u32 blocks = mem_used_blocks(), bytes = mem_used_bytes();
        seg_set_i16(ROOM_ANIM_POS, c.from);
        step(c.steps);
        room_animate(ROOM_ANIM_RESET);
        EXPECT_EQ(mem_used_blocks(), blocks) << c.what;
        EXPECT_EQ(mem_used_bytes(), bytes) << c.what;
        EXPECT_EQ(pos(), 0) << c.what;
        EXPECT_EQ(seg_i16(0x0D40), -1) << c.what;
    }
}

TEST_F(RoomAnim, the_archive_visitor_runs_34_frames_with_ten_passes_and_comes_again)
{
    enter(ROOM_ARCHIVE, 1);
    room_animate(ROOM_ANIM_RESET);
    // The second visit shows that the position's return to 0 really makes the archive ready for
    // another arrival, with the same run length.
    for (int visit = 0; visit < 2; ++visit) {
        int waited = 0;
        // The arrival is a matter of chance, so the wait is open-ended but capped; the assertion
        // after it stops the test if nobody came.
        while (pos() == 0 && waited < 100000) {
            step();
            ++waited;
        }
        ASSERT_NE(pos(), 0) << "the visitor comes within 100,000 steps";
        // Starts at 1 because the step that ended the wait already belongs to the visit.
        int steps = 1, passes = 0, top = 1;
        i16 last = pos();
        while (pos() != 0 && steps < 1000) {
            step();
            ++steps;
            // A jump from frame 25 back to 10 closes one pass and opens the next. The last pass
            // goes on to 26 instead, so ten passes give nine jumps.
            if (pos() == 10 && last == 25)
                ++passes;
            if (pos() > top)
                top = pos();
            last = pos();
        }
        EXPECT_EQ(pos(), 0) << "visit " << visit;
        EXPECT_EQ(top, 34);
        EXPECT_EQ(passes, 9) << "ten passes through frames 10..25";
        // 5 frames of 5 steps, 4 of 3, ten passes of 16, 26 and 27..29 of 3, 5 of 5.
        EXPECT_EQ(steps, 25 + 12 + 160 + 3 + 9 + 25) << "visit " << visit;
    }
}

TEST_F(RoomAnim, the_archive_visitor_comes_when_the_games_chance_of_salt_one_says_so)
{
    enter(ROOM_ARCHIVE, 1);
    int came = 0, wrong = 0;
    for (int k = 0; k < 20000 && came < 3; ++k) {
        testhost_advance_ms(20);  // the next tick
        // The state is forgotten before the test's own draw and again before the animation's, with
        // no time passing in between, so both draws start alike and must give the same answer.
        rand_forget_state();
        bool due = rand_range(500, 1) == 1;
        rand_forget_state();
        // Brings the position back to 0, so the following step is again one on which a visitor may
        // start, even if one came on the step before.
        room_animate(ROOM_ANIM_RESET);
        room_animate(ROOM_ANIM_STEP);
        came += pos() != 0;
        // Counts disagreement both ways: a visitor without the chance, and the chance without a
        // visitor.
        wrong += (pos() != 0) != due;
    }
    EXPECT_EQ(came, 3);
    EXPECT_EQ(wrong, 0) << "steps on which the visitor's start and the chance disagree";
}

TEST_F(RoomAnim, the_second_flying_screenplay_lands_on_the_first_place_off_the_desk)
{
    enter(ROOM_SCRIPT_AGENCY, 1);
    // A negative word is a place whose screenplay is off the desk; its magnitude keeps the x
    // position. The first negative one is -110 in variable 44, so the landing turns that into 110
    // and leaves -170 alone.
    const i16 desk[5] = {50, 80, -110, 140, -170};
    for (int j = 0; j < 5; ++j)
        game_var_set(42 + j, desk[j]);
    seg_set_i16(ROOM_ANIM_POS, 800);
    // Ends at 829, the last step of the first flight. One more step releases the first flyer and
    // brings up the second.
    step(29);
    EXPECT_NE(seg_u32(ROOM_FLYER_FIRST), 0u) << "the first screenplay flies";
    step(1);  // 830
    EXPECT_EQ(seg_u32(ROOM_FLYER_FIRST), 0u);
    EXPECT_NE(seg_u32(ROOM_FLYER_SECOND), 0u);
    step(10);  // 840
    EXPECT_EQ(game_var(44), -110) << "still in the air";
    step(1);  // 841
    EXPECT_EQ(seg_u32(ROOM_FLYER_SECOND), 0u);
    const i16 after[5] = {50, 80, 110, 140, -170};
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(game_var(42 + j), after[j]) << "place " << j;
}

TEST_F(RoomAnim, the_flying_screenplays_leave_nothing_behind_whatever_clip_was_left_set)
{
    enter(ROOM_SCRIPT_AGENCY, 1);
    // With all five words at 0 there is no negative place for the landing to fill, so no
    // screenplay should stay on view after the flights.
    for (int j = 0; j < 5; ++j)
        game_var_set(42 + j, 0);
    seg_set_i16(ROOM_ANIM_POS, 800);
    gfx_present();
    std::vector<u8> view = view_bytes(), screen = screen_bytes();
    // 45 steps from 800 run to 845, past the end of both flights at 830 and 841.
    for (int i = 0; i < 45; ++i) {
        // The building steps in every room and leaves its clip on the band below row 4.
        *gfx_clip() = ClipWindow{1, 0, 4, 320, 113};
        step();
    }
    std::vector<u8> view_after = view_bytes(), screen_after = screen_bytes();
    int left = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            // The clerk's rectangle, 48 x 40 pixels, is left out of the count, since changes there
            // are not traces of a flight.
            bool clerk = x >= 208 && x < 256 && y >= 32 && y < 72;
            left += !clerk && view[y * 320 + x] != view_after[y * 320 + x];
            left += !clerk && screen[y * 320 + x] != screen_after[y * 320 + x];
        }
    EXPECT_EQ(left, 0) << "pixels of the flights left in the view or on the screen";
}

TEST_F(RoomAnim, the_clerk_rebuffs_only_after_a_screenplay_in_the_air_has_landed)
{
    enter(ROOM_SCRIPT_AGENCY, 1);
    game_var_set(42, -60);
    seg_set_i16(ROOM_ANIM_POS, 820);
    // Asked for at 820, while the landing is still 21 steps off. The rebuff has to wait for it,
    // and a position above 10000 is the sign that it has begun.
    room_set_substate(SCRIPT_AGENCY_AGENT);
    step(21);  // through 841: the screenplay lands
    EXPECT_EQ(game_var(42), 60);
    EXPECT_LT(pos(), 10000);
    step(21);  // the wrap after 860, then the rebuff
    EXPECT_GT(pos(), 10000);
}

TEST_F(RoomAnim, the_film_agency_clerk_holds_the_game_24_step_periods_every_500_steps)
{
    enter(ROOM_FILM_AGENCY, 1);
    seg_set_i16(ROOM_ANIM_POS, 499);
    step();
    EXPECT_EQ(pos(), 500);
    u16 before = timer_read();
    // Sets the frame tick to the moment the measurement starts, so that the hold is timed from the
    // same tick as the test's own reading.
    seg_set_u16(CLOCK_FRAME_TICK, before);
    room_animate(ROOM_ANIM_STEP);
    // The cast keeps the difference right when the 16-bit timer wraps: from 65530 to 20 gives 26.
    u16 held = (u16)(timer_read() - before);
    EXPECT_GE(held, 24 * clock_step_ticks());
    EXPECT_LE(held, 24 * clock_step_ticks() + 8);
    EXPECT_EQ(pos(), 1);
}

TEST_F(RoomAnim, the_shopkeeper_brings_the_catalogue_at_step_27)
{
    enter(ROOM_SUPERMARKET, 1);
    room_animate(ROOM_ANIM_RESET);
    room_set_substate(6);
    step(26);
    EXPECT_EQ(room_substate(), 6);
    step();
    EXPECT_EQ(room_substate(), 1);
}

// ---- The static painters, on sprites that are one coloured row each.

constexpr u8 BASE = 11, SMALL = 12, BIG = 13, PAPER = 14, FILE_ = 15, PICTURE = 16;

// Every sprite is a single row in its own colour, so counting the rows that hold a colour counts
// the sprites drawn, as long as they lie on different rows. Colour 1 fills entries whose number is
// not checked.
class Scenery : public ::testing::Test {
  protected:
    void SetUp() override
    {
        building_test::load_world();
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
    }
    // A sheet in slot k whose entries 1..n are 8x1 rows of the given colours.
    void sheet(int k, const std::vector<u8> &colours)
    {
        u32 s = building_test::make_sheet(k, std::vector<building_test::Size>(colours.size(), {8, 1}));
        for (size_t i = 0; i < colours.size(); ++i)
            std::memset(gfx_image(gfx_sheet_entry(s, (i16)(i + 1))).pixels, colours[i], 8);
        seg_set_u32(ROOM_SHEETS + 4u * (u32)k, s);
    }
    // Both x bounds are inclusive. A row counts once however many of its pixels match, so sprites
    // side by side need separate x ranges to be told apart.
    int rows_with(u8 colour, int x1 = 0, int x2 = 319)
    {
        GfxImage v = gfx_image(room_view());
        int n = 0;
        for (int y = 0; y < 120; ++y) {
            bool any = false;
            for (int x = x1; x <= x2; ++x)
                any = any || v.pixels[y * 320 + x] == colour;
            n += any;
        }
        return n;
    }
};

TEST_F(Scenery, the_office_pile_grows_from_small_items_to_at_most_31_big_ones)
{
    sheet(0, {1, BASE, SMALL, SMALL, SMALL, SMALL, BIG});
    // The first item is the base, and counts 2 to 6 add count - 1 small ones. From 7 on the small
    // ones give way to count - 5 big ones: 7 gives 2, 36 gives 31, and 40 stays at 31.
    struct Case {
        i16 count;
        int base, small, big;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {6, 1, 5, 0},
                 {7, 1, 0, 2}, {36, 1, 0, 31}, {40, 1, 0, 31}};
    for (const Case &c : cases) {
        std::memset(gfx_image(room_view()).pixels, 0, 320 * 120);
        game_var_set(GAME_VAR_OFFICE_PILE, c.count);
        room_draw_office_pile();
        EXPECT_EQ(rows_with(BASE), c.base) << c.count;
        EXPECT_EQ(rows_with(SMALL), c.small) << c.count;
        EXPECT_EQ(rows_with(BIG), c.big) << c.count;
    }
}

TEST_F(Scenery, the_estate_agent_stacks_papers_and_files_by_the_pile_count)
{
    sheet(0, {PAPER, PAPER, FILE_, FILE_});
    sheet(1, {PICTURE, 1});
    const int stack_x[4] = {112, 128, 144, 160};
    const int file_x[8] = {120, 132, 144, 156, 168, 180, 192, 204};
    for (i16 piles : {0, 3, 6, 10, 14}) {
        std::memset(gfx_image(room_view()).pixels, 0, 320 * 120);
        rand_forget_state();
        game_var_set(GAME_VAR_ESTATE_PILES, piles);
        room_draw_estate_piles();
        i16 p = piles > 10 ? (i16)10 : piles;
        const i16 index[11] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3};
        EXPECT_EQ(game_var(GAME_VAR_ESTATE_PILE_SHEET), index[p]) << piles;
        EXPECT_EQ(rows_with(PICTURE), 1) << piles;
        for (int n = 0; n < 4; ++n) {
            // For 10 piles the stacks hold 2, 3, 4 and 5 papers; for 3 piles they come to -2, -1,
            // 0 and 1, where a negative result means an empty stack.
            int want = p / 2 + n - 3;
            // The range is one pixel wider than the 8-pixel paper on either side, which allows for
            // a sideways shift. Stacks are 16 apart, so neighbouring ranges do not meet.
            EXPECT_EQ(rows_with(PAPER, stack_x[n] - 1, stack_x[n] + 8), want < 0 ? 0 : want)
                << piles << " stack " << n;
        }
        for (int i = 0; i < 8; ++i) {
            // The columns go down in pairs: 10 piles give 6, 6, 5, 5, 4, 4, 3, 3. The division
            // truncates, so 3 piles give 18 / 10 = 1 file in the first two columns.
            int want = p * 6 / 10 - i / 2;
            EXPECT_EQ(rows_with(FILE_, file_x[i], file_x[i] + 7), want < 0 ? 0 : want)
                << piles << " column " << i;
        }
    }
}

TEST_F(Scenery, props_picture_and_desk_follow_their_words)
{
    sheet(0, {1, 1, 1, 1, 1, 1, 1, 1, BASE, SMALL});
    sheet(4, {PICTURE});
    std::vector<u8> desk(22, 1);
    // Sheet entries count from 1, so these are entries 18 to 22. A colour of its own for each
    // place shows which sprite was drawn where.
    for (int j = 0; j < 5; ++j)
        desk[17 + j] = (u8)(20 + j);
    sheet(3, desk);
    game_var_set(GAME_VAR_ROOM_OWNER, 2);
    game_var_set(60, 41);
    room_draw_office_props();
    EXPECT_EQ(rows_with(BASE), 1);
    EXPECT_EQ(rows_with(SMALL), 1) << "the letter of notice 41";
    game_var_set(GAME_VAR_FILM_AGENCY_PICTURE, 190);
    room_draw_film_agency_picture();
    EXPECT_EQ(gfx_image(room_view()).pixels[38 * 320 + 160], PICTURE);
    const i16 places[5] = {10, -40, 0, 90, 130};
    for (int j = 0; j < 5; ++j)
        game_var_set(42 + j, places[j]);
    room_draw_desk_items();
    const u8 *row = gfx_image(room_view()).pixels + 100 * 320;
    EXPECT_EQ(row[10], 20);
    EXPECT_EQ(row[40], 0) << "not on the desk";
    EXPECT_EQ(row[90], 23);
    EXPECT_EQ(row[130], 24);
}

}  // namespace
