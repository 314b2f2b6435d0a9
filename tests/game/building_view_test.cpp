// The building view against full redraws and against the pixels of hand-made sheets.
#include "building_fixture.h"

#include "game/building_sign.h"
#include "game/building_view_figures.h"

#include <vector>

using namespace building_test;

namespace {

// Each test starts from a newly loaded world with the building shown and reads pixels from one of
// two pictures. The building image is 208 columns wide and its column 0 lies at view x 56; the
// room view is 320 by 120 and takes the overlays, side panels and tenants. A floor is 30 rows high
// in both.
class BuildingView : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_world();
        show_building();
        // The sign box shows only while this counter is 1, so 0 keeps it out of the overlays until
        // a test asks for it.
        seg_set_i16(UI_POINTER_COUNTER, 0);
    }
    FigureRecord *fig(int i) { return building_figure(i); }
    // Returns a copy, so later drawing into the image cannot change bytes already taken for a
    // comparison.
    std::vector<u8> image_bytes()
    {
        GfxImage g = building_image();
        return std::vector<u8>(g.pixels, g.pixels + g.bytes);
    }
    // The bytes must come from image_bytes of the same image, since their count alone decides how
    // much is written.
    void put_image(const std::vector<u8> &b) { std::memcpy(building_image().pixels, b.data(), b.size()); }
    // The image as a full redraw of the same state makes it; the image is left as it was.
    std::vector<u8> full_redraw()
    {
        std::vector<u8> kept = image_bytes();
        // The filler makes a pixel that the full redraw fails to write stand out, instead of
        // passing because the old value was still there.
        std::memset(building_image().pixels, 0xEE, kept.size());
        seg_set_i16(BUILDING_REDRAW_ALL, 1);
        building_draw_floors(seg_i16(BUILDING_VIEW_SCROLL));
        seg_set_i16(BUILDING_REDRAW_ALL, 0);
        std::vector<u8> full = image_bytes();
        // Without putting the stepped image back, each comparison would repair it, and an error
        // could not build up over later steps.
        put_image(kept);
        return full;
    }
    // A still figure i on floor f at x facing `anim`, on its way.
    void stand(int i, i16 f, i16 x, i16 anim)
    {
        // Clears what an earlier walk or ride left in the record, such as action and substate,
        // before the fields below are set. Targets equal to the position leave the figure nowhere
        // to go.
        FigureRecord *g = fig(i);
        *g = FigureRecord{};
        g->floor = g->target_floor = f;
        g->x = g->target_x = x;
        g->anim = anim;
        g->walk_state = FIGURE_ON_WAY;
        g->target_door = FIGURE_NO_DOOR;
        g->route_mode = ROUTE_STEERED;
        g->step = 2;
        g->number = (i16)i;
    }
    // Lines all figures up on floor 1, 20 px apart from x 60, and marks them arrived. Tests call
    // it first and then place the figures they need with stand, which puts those back on their
    // way.
    void park_all()
    {
        for (int i = 0; i < FIGURE_COUNT; ++i) {
            stand(i, 1, (i16)(60 + 20 * i), 0);
            fig(i)->walk_state = FIGURE_ARRIVED;
        }
    }
};

// Gives the offset of the first differing byte, or -1 when all bytes of a are matched. b must be
// at least as long as a. In the 208-column image, offset 421 is row 2, column 5.
int first_difference(const std::vector<u8> &a, const std::vector<u8> &b)
{
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k])
            return (int)k;
    return -1;
}

TEST_F(BuildingView, each_one_floor_scroll_leaves_the_image_a_full_redraw_would_make)
{
    // The human rides from the ground to the top floor and back; every step is compared.
    park_all();
    FigureRecord *h = fig(0);
    stand(0, 1, 120, 0);
    fig(3)->route_mode = ROUTE_ONE_FLOOR;  // a walker opens and closes doors meanwhile
    fig(3)->walk_state = FIGURE_ARRIVED;
    // One step settles the view on the human before the first top floor is noted, so that settling
    // is not counted as a scroll.
    building_step(0);
    int scrolls = 0;
    i16 last_top = seg_i16(BUILDING_VIEW_TOP);
    for (i16 goal : {13, 1, 7}) {
        h->target_floor = goal;
        h->target_door = FIGURE_NO_DOOR;
        h->target_x = FIGURE_LIFT_X;
        // The limit of 600 steps ends a ride that never arrives; the floor check after the loop
        // then fails.
        for (int s = 0; s < 600 && !(h->floor == goal && h->action == FIGURE_IDLE && h->substate == 0); ++s) {
            building_step(0);
            std::vector<u8> now = image_bytes();
            // The stepped image has to be copied before this call, which draws over it for a
            // while.
            std::vector<u8> full = full_redraw();
            int d = first_difference(now, full);
            ASSERT_EQ(d, -1) << "step " << s << " scroll " << seg_i16(BUILDING_VIEW_SCROLL) << " row "
                             << d / 208 << " column " << d % 208;
            if (seg_i16(BUILDING_VIEW_TOP) != last_top)
                ++scrolls;
            last_top = seg_i16(BUILDING_VIEW_TOP);
        }
        ASSERT_EQ(h->floor, goal);
    }
    // Guards against an empty success: the comparisons prove little unless the top floor of the
    // image really changed many times.
    EXPECT_GE(scrolls, 20);
    // The view settles at 30 * floor - 60, here 150, which puts the human's floor near the middle.
    // The tests that set scroll 90 use the same position for floor 5.
    EXPECT_EQ(seg_i16(BUILDING_VIEW_SCROLL), 7 * 30 - 60);
}

TEST_F(BuildingView, at_nine_the_building_turns_to_night_with_one_full_redraw)
{
    park_all();
    stand(0, 13, 120, 0);  // the view at the top: sky above the roof
    seg_set_i16(GAME_HOUR, 20);
    building_step(0);
    EXPECT_EQ(seg_i16(BUILDING_DAY_NIGHT), 1);
    EXPECT_EQ(view_at(0, 50), pixel_of(MARKS, 13, 0, 0));
    EXPECT_EQ(building_image().pixels[0], pixel_of(BAND, 1, 0, 0));
    // Zeroed first so that the 9999 found below must have been written by the step that switches
    // to night.
    game_var_set(GAME_VAR_PRESENT_MODE, 0);
    seg_set_i16(GAME_HOUR, 21);
    building_step(0);
    EXPECT_EQ(seg_i16(BUILDING_DAY_NIGHT), 2);
    EXPECT_EQ(game_var(GAME_VAR_PRESENT_MODE), 9999);
    EXPECT_EQ(seg_i16(BUILDING_REDRAW_ALL), 0);
    EXPECT_EQ(view_at(0, 50), pixel_of(MARKS, 15, 0, 0));
    EXPECT_EQ(view_at(312, 50), pixel_of(MARKS, 14, 0, 0));
    EXPECT_EQ(view_at(16, 50), pixel_of(MARKS, 11, 0, 0));
    EXPECT_EQ(building_image().pixels[0], pixel_of(BAND, 9, 0, 0));
    // The lamp of floor 13 (x 62, image x 6) is the night lamp from y 3.
    i16 l = (i16)((seg_i16(BUILDING_VIEW_TOP) - 13) * 30);
    // Row l is the top of floor 13 in the image. The lamp starts 3 rows down, and its second row
    // is the one compared.
    EXPECT_EQ(building_image().pixels[(l + 3 + 1) * 208 + 6], pixel_of(MARKS, 7, 1, 0));
    // Once switched, the next step redraws nothing in full.
    game_var_set(GAME_VAR_PRESENT_MODE, 0);
    building_step(0);
    EXPECT_EQ(game_var(GAME_VAR_PRESENT_MODE), 0);
    EXPECT_EQ(seg_i16(BUILDING_DAY_NIGHT), 2);
}

TEST_F(BuildingView, figures_facing_each_other_within_49_px_greet)
{
    const struct {
        int a, b;
        i16 gap;
        i16 left_entry, left_dx, right_entry;
    } cases[] = {
        {0, 1, 40, 16, -11, 17},  // two players
        {0, 3, 40, 8, -9, 9},     // a player and a walker
        {0, 1, 49, 16, -11, 17},
        {0, 1, 50, 0, 0, 0},      // too far apart
    };
    for (const auto &c : cases) {
        // The world is loaded again for each case, so no figure state carries over from the one
        // before.
        SetUp();
        park_all();
        stand(c.a, 5, 100, 1);
        stand(c.b, 5, (i16)(100 + c.gap), -1);
        seg_set_i16(BUILDING_VIEW_SCROLL, 90);
        seg_set_i16(BUILDING_VIEW_TOP, building_top_for_scroll(90));
        // Only overlays are drawn after this, so every non-zero pixel comes from them; the 50 px
        // case relies on that.
        std::memset(room_view_image().pixels, 0, 320 * 120);
        building_draw_overlays();
        i16 y = 90 - 150 + 117;
        if (c.left_entry == 0) {
            for (int k = 0; k < 320 * 120; ++k)
                ASSERT_EQ(room_view_image().pixels[k], 0) << "gap " << c.gap;
            continue;
        }
        // With a gap of 40 between two players, the left mark is at x 89, the right one at 153,
        // and both at row 90 - 150 + 117 = 57.
        EXPECT_EQ(view_at(100 + c.left_dx, y), pixel_of(MARKS, c.left_entry, 0, 0)) << c.gap;
        EXPECT_EQ(view_at(100 + c.gap + 13, y), pixel_of(MARKS, c.right_entry, 0, 0)) << c.gap;
    }
}

TEST_F(BuildingView, a_sign_box_near_the_right_edge_opens_to_the_left_of_its_door)
{
    park_all();
    seg_set_i16(BUILDING_VIEW_SCROLL, 90);
    seg_set_i16(BUILDING_VIEW_TOP, building_top_for_scroll(90));
    seg_set_i16(UI_POINTER_COUNTER, 1);
    const struct {
        i16 slot;
        // The box is 12 cells of 8 px wide. For the door at 80 it opens at cell 13, x 104. For the
        // door at 216 the same offset would give 240 to 336, past the view's 320, so it opens at
        // cell 14 and covers 112 to 208.
        i16 left_cell;
    } cases[] = {{0, 80 / 8 + 3}, {3, 216 / 8 - 12 - 1}};
    for (const auto &c : cases) {
        std::memset(room_view_image().pixels, 0, 320 * 120);
        FloorRecord *r = floor_record(5);
        seg_set_i16(INPUT_POINTER_X, (i16)(r->x[c.slot] + 8));
        seg_set_i16(INPUT_POINTER_Y, 70);  // floor 5
        building_draw_overlays();
        i16 top = 90 - 4 * 30 + 91;
        i16 x = (i16)(8 * c.left_cell);
        // Top-left corner tile (UI entry 14) and top-right corner (entry 15) of set B.
        EXPECT_EQ(view_at(x, top), pixel_of(UI, 14, 0, 0)) << c.slot;
        EXPECT_EQ(view_at(x + 8 * 11, top), pixel_of(UI, 15, 0, 0)) << c.slot;
        EXPECT_LE(x + 8 * 12, 320);
    }
    EXPECT_LT(8 * cases[1].left_cell + 96, 216);
    // The pointer's shape shows only while its counter is 1.
    for (i16 counter : {0, 2}) {
        // Cleared each time, or the box drawn by the previous case would still be there.
        std::memset(room_view_image().pixels, 0, 320 * 120);
        seg_set_i16(UI_POINTER_COUNTER, counter);
        building_draw_overlays();
        EXPECT_EQ(view_at(8 * cases[1].left_cell, 90 - 4 * 30 + 91), 0) << counter;
    }
}

TEST_F(BuildingView, street_pieces_show_near_the_ground_only)
{
    for (i16 scroll : {0, 34}) {
        seg_set_i16(BUILDING_VIEW_SCROLL, scroll);
        // -1 equals neither scroll under test, so the panels cannot count as already drawn for
        // this position.
        seg_set_i16(BUILDING_SIDE_LAST_SCROLL, -1);
        building_draw_side_panels();
        // Each comparison must hold at scroll 0 and fail at 34, so the pieces are checked for
        // being absent as well as present.
        bool low = scroll == 0;
        EXPECT_EQ(view_at(264, 91) == pixel_of(PIECES, 2, 0, 0), low);
        EXPECT_EQ(view_at(8, 102) == pixel_of(PIECES, 3, 0, 0), low);
        EXPECT_EQ(view_at(32, 80) == pixel_of(OBJECTS, 27, 0, 0), low);
        // The panels themselves, at a third of the scroll.
        EXPECT_EQ(view_at(0, scroll / 3 + 4), pixel_of(SIDE, 2, 0, 0));
    }
}

TEST_F(BuildingView, a_floor_list_ends_at_its_first_empty_slot)
{
    FloorRecord *r = floor_record(3);
    ASSERT_EQ(r->kind[1], 3);
    r->kind[1] = 0;  // the second door and everything after it are not drawn
    park_all();
    building_draw_floors(0);
    // At scroll 0 the image's top floor is 5, so floor 3 starts at row 60.
    i16 l = (i16)((5 - 3) * 30);
    GfxImage g = building_image();
    EXPECT_EQ(g.pixels[(l + 10) * 208 + (88 - 56)], pixel_of(OBJECTS, 13, 6, 8));
    EXPECT_NE(g.pixels[(l + 10) * 208 + (188 - 56)], pixel_of(OBJECTS, 13, 6, 8));
}

TEST_F(BuildingView, walkers_turn_before_they_move_and_the_frames_follow_the_tables)
{
    park_all();
    stand(0, 5, 100, 1);
    fig(0)->target_x = 91;  // rounded down to 90
    fig(0)->action = FIGURE_WALK;
    seg_set_i16(BUILDING_VIEW_SCROLL, 90);
    seg_set_i16(BUILDING_VIEW_TOP, building_top_for_scroll(90));
    // Turning from 1 to -1 passes through 0 and takes two steps with x unchanged. Five moves of 2
    // px then lead from 100 to 90, a target that an odd 91 would never match exactly.
    const i16 anims[] = {0, -1, -1, -1, -1, -1, -1};
    const i16 xs[] = {100, 100, 98, 96, 94, 92, 90};
    for (int s = 0; s < 7; ++s) {
        building_animate_figures();
        EXPECT_EQ(fig(0)->anim, anims[s]) << s;
        EXPECT_EQ(fig(0)->x, xs[s]) << s;
    }
    EXPECT_EQ(fig(0)->target_x, 90);
    // One more call, with no distance left, must leave the figure idle.
    building_animate_figures();
    EXPECT_EQ(fig(0)->action, FIGURE_IDLE);
    // Boarding plays 4, 9, 10, 9, 10, 4, 7 and ends idle facing the viewer.
    fig(0)->action = FIGURE_BOARD;
    fig(0)->anim = 0;
    const i16 frames[] = {4, 9, 10, 9, 10, 4, 7};
    for (i16 f : frames) {
        building_animate_figures();
        int n = 0;
        // The drawn list reflects the latest animate call, so it is fetched again for every frame.
        const FigureDrawState *d = building_drawn_figures(&n);
        ASSERT_GE(n, 1);
        EXPECT_EQ(d[0].figure, 0);
        EXPECT_EQ(d[0].frame, f);
    }
    EXPECT_EQ(fig(0)->action, FIGURE_IDLE);
    EXPECT_EQ(fig(0)->anim, 0);
}

TEST_F(BuildingView, the_start_crowd_and_the_event_marker)
{
    seg_set_i16(BUILDING_VIEW_SCROLL, 90);
    game_var_set(GAME_VAR_EVENT_MARKER, 1000);
    game_var_set(GAME_VAR_MARKER_OBJECT, 1);
    game_var_set(GAME_VAR_MARKER_FLOOR, 5);
    building_draw_tenants();
    // The mark's row is scroll - 30 * floor + 113, here 53, and the column read is 114.
    EXPECT_EQ(view_at(116 - 5 + 3, 90 - 150 + 113), pixel_of(MARKS, 18, 0, 0));
}

TEST_F(BuildingView, the_start_crowd_stands_on_the_street_and_goes_down_with_it)
{
    // Scrolled up by a floor or more the street is below the view, and so is the crowd: the
    // view's bottom rows keep what they showed.
    struct Case {
        i16 scroll;
        bool shown;
    } cases[] = {{0, true}, {3, true}, {30, false}, {90, false}};
    for (const Case &c : cases) {
        GfxImage v = room_view_image();
        std::memset(v.pixels, 0, (size_t)v.stride * v.rows);
        seg_set_i16(BUILDING_VIEW_SCROLL, c.scroll);
        // Set again for each case, so every draw starts from the same point of the sequence.
        game_var_set(GAME_VAR_START_SEQUENCE, 1);
        building_draw_tenants();
        if (c.shown) {
            EXPECT_EQ(view_at(8, 105 + c.scroll), pixel_of(CROWD, 2, 0, 0)) << c.scroll;
            EXPECT_EQ(view_at(248, 105 + c.scroll), pixel_of(CROWD, 2, 0, 0)) << c.scroll;
            EXPECT_EQ(view_at(264, 92 + c.scroll), pixel_of(CROWD, 1, 0, 2)) << c.scroll;
        }
        // Where the crowd is shown, only pixels below row 112 count as stray; where it is hidden,
        // any pixel does. At scroll 30 its row 105 would move to 135, beyond the 120 rows of the
        // view.
        int drawn = 0;
        for (int y = 0; y < v.rows; ++y)
            for (int x = 0; x < v.stride; ++x)
                drawn += v.pixels[y * v.stride + x] != 0 && (!c.shown || y > 112);
        EXPECT_EQ(drawn, 0) << "crowd pixels off the street at scroll " << c.scroll;
    }
}

}  // namespace
