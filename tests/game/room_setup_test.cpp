// Room set-up: which resources land in which of the ten slots, the film agency's picture by the
// hour, the estate agent's pile sheet, and the save screen's start.
#include "runtime/game_data_setup.h"

#include "game/building_model.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/mem.h"
#include "rooms/room_save_load.h"

#include <cstring>

namespace {

// Runs a room's set-up against real game data and checks what it leaves behind: the ten sheet
// slots, which are 32-bit words in a row from ROOM_SHEETS, and the game variables it writes. SetUp
// puts the shared segment into a running game at 18:00 with player 1 as the human. A test then
// changes the words that matter to its room, calls set_up and compares the slots with freshly
// decoded resources.
class RoomSetUp : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(1);
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
        clock_resume();
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(GAME_SIM_HOLD, 1);
        seg_set_i16(GAME_HOUR, 18);
    }
    void TearDown() override
    {
        room_free_bitmaps();
        GameDataTest::TearDown();
    }
    // Frees the previous room's bitmaps first, so one test can set up several rooms or the same
    // room again.
    void set_up(i16 room)
    {
        room_free_bitmaps();
        seg_set_i16(ROOM_CURRENT, room);
        room_set_up(room);
    }
    // 1 when slot k holds a sheet with the same entries and pixels as resource n decodes to.
    ::testing::AssertionResult slot_holds(int k, i32 n)
    {
        u32 have = seg_u32(ROOM_SHEETS + 4u * (u32)k);
        // This second copy belongs to the check and is freed below before either return.
        u32 want = gfx_load_sheet(n);
        u32 size = mem_block_size(want);
        // The zero test comes first, so an empty slot fails without its size or count being read.
        bool same = have != 0 && mem_block_size(have) == size && gfx_sheet_count(have) == gfx_sheet_count(want);
        // The byte comparison starts past 2 bytes and 8 more per entry: with 3 entries, at byte
        // 26.
        u32 pixels = 2 + 8u * gfx_sheet_count(want);
        // Sizes are unsigned, so without this guard a block no longer than its head would wrap the
        // length passed to memcmp.
        if (same && size > pixels)
            same = std::memcmp(mem_at<u8>(have) + pixels, mem_at<u8>(want) + pixels, size - pixels) == 0;
        mem_free(want);
        if (same)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "slot " << k << " does not hold resource " << n;
    }
    bool slot_empty(int k) { return seg_u32(ROOM_SHEETS + 4u * (u32)k) == 0; }
};

TEST_F(RoomSetUp, office_loads_its_sheet_and_the_pile_pair_only_for_its_owner)
{
    game_var_set(GAME_VAR_ROOM_OWNER, 2);
    game_var_set(47, 3);
    set_up(ROOM_OFFICE);
    EXPECT_TRUE(slot_holds(0, 181));
    for (int k = 1; k < 10; ++k)
        EXPECT_TRUE(slot_empty(k)) << k;

    // The owner now equals HUMAN_PLAYER, which SetUp set to 1; with owner 2 above, slots 5 and 6
    // had to stay empty.
    game_var_set(GAME_VAR_ROOM_OWNER, 1);
    set_up(ROOM_OFFICE);
    // Byte offset 20 is slot 5 and 24 is slot 6, at four bytes a slot.
    const BitmapBlock *clean = mem_at<BitmapBlock>(seg_u32(ROOM_SHEETS + 20));
    const BitmapBlock *work = mem_at<BitmapBlock>(seg_u32(ROOM_SHEETS + 24));
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(clean->width8, 5);
    EXPECT_EQ(work->rows, 16);
}

TEST_F(RoomSetUp, film_agency_fills_its_slots_and_keeps_the_picture_chosen_before_one_o_clock)
{
    set_up(ROOM_FILM_AGENCY);
    EXPECT_TRUE(slot_holds(4, 187));
    EXPECT_TRUE(slot_holds(0, 150));
    EXPECT_TRUE(slot_holds(3, 155));
    EXPECT_TRUE(slot_holds(1, 157));
    EXPECT_TRUE(slot_holds(2, 154));
    ASSERT_NE(seg_u32(ROOM_SHEETS + 20), 0u);  // the 72x53 pair
    EXPECT_EQ(mem_at<BitmapBlock>(seg_u32(ROOM_SHEETS + 24))->rows, 53);
    EXPECT_EQ(game_var(GAME_VAR_FILM_AGENCY_PICTURE), 188);  // 18:00 is slot 1

    // The cases share one game variable and run in order. The 191 expected at hours 1 and 16 is
    // already there from the hour 0 case, so reordering the list could change the results.
    struct Case {
        i16 hour;
        i16 picture;
    } cases[] = {{17, 188}, {20, 189}, {22, 190}, {0, 191}, {1, 191}, {16, 191}};
    for (const Case &c : cases) {
        seg_set_i16(GAME_HOUR, c.hour);
        set_up(ROOM_FILM_AGENCY);
        EXPECT_EQ(game_var(GAME_VAR_FILM_AGENCY_PICTURE), c.picture) << c.hour;
    }
    // 189 differs from the 191 the loop left, so finding it afterwards shows that a set-up at 3:00
    // keeps the stored picture.
    game_var_set(GAME_VAR_FILM_AGENCY_PICTURE, 189);  // as a saved game may hold it
    seg_set_i16(GAME_HOUR, 3);
    set_up(ROOM_FILM_AGENCY);
    EXPECT_EQ(game_var(GAME_VAR_FILM_AGENCY_PICTURE), 189);
}

TEST_F(RoomSetUp, save_screen_without_a_slot_file_asks_and_holds_the_clock)
{
    // The depth is a counter, so the test compares it with its starting value: one more while the
    // screen is open, the same again after leaving.
    i16 depth = seg_i16(CLOCK_FREEZE_DEPTH);
    set_up(ROOM_SAVE_LOAD);
    EXPECT_TRUE(slot_holds(1, 182));
    for (u32 i = 0; i < 10; ++i)
        EXPECT_EQ(mem_block_size(seg_u32(SAVE_SLOT_NAMES + 4 * i)), SAVE_SLOT_BUFFER_BYTES) << i;
    EXPECT_EQ(room_substate(), res_media_kind() == 1 ? 5 : 1);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), depth + 1);
    // Leaving has to undo both effects of the set-up, the clock hold and the name buffers.
    EXPECT_EQ(room_leave_actions(ROOM_SAVE_LOAD), 1);
    EXPECT_EQ(seg_i16(CLOCK_FREEZE_DEPTH), depth);
    EXPECT_EQ(seg_u32(SAVE_SLOT_NAMES), 0u);
}

TEST_F(RoomSetUp, estate_agent_pile_count_is_clamped_to_the_table)
{
    // Counts outside the table take the nearest end: -5 gives the sheet of 0, and 32767, the
    // largest i16, that of 10.
    struct Case {
        i16 piles;
        i16 sheet;
    } cases[] = {{-5, 194}, {0, 194}, {2, 194}, {3, 195}, {7, 196}, {8, 198},
                 {10, 198}, {11, 198}, {32767, 198}};
    for (const Case &c : cases)
        EXPECT_EQ(room_estate_pile_sheet(c.piles), c.sheet) << c.piles;

    // 14 lies past the table's end, so slot 1 must get the last sheet, 198.
    game_var_set(GAME_VAR_ESTATE_PILES, 14);
    game_var_set(GAME_VAR_ESTATE_PILE_SHEET, 2);  // a pile index left by the last visit
    set_up(ROOM_ESTATE_AGENT);
    EXPECT_TRUE(slot_holds(0, 193));
    EXPECT_TRUE(slot_holds(1, 198));
    // The piles' painter leaves the pile picture's index in the word.
    EXPECT_EQ(game_var(GAME_VAR_ESTATE_PILE_SHEET), 3);
}

TEST_F(RoomSetUp, background_pair_is_drawn_from_both_halves)
{
    u32 view = seg_u32(GFX_ROOM_VIEW);
    // Blanked beforehand, so that non-zero pixels found later come from the set-up.
    gfx_fill_rect(view, 0, 0, 40, 120, 0);
    set_up(ROOM_PORTER);
    const u8 *px = mem_at<u8>(view + 8);
    bool left = false, right = false;
    for (int y = 4; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (px[y * 320 + x] != 0)
                (x < 160 ? left : right) = true;
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    // The background stays only as pixels in the view; its sheet word is zero again once the
    // set-up returns.
    EXPECT_EQ(seg_u32(ROOM_BACKGROUND_SHEET), 0u);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(slot_empty(k)) << k;
}

}  // namespace
