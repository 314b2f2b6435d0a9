// The save/load room: the slot-name file, saving into a slot (also when the disk is full),
// loading from a slot, and the title's load automation.
#include "runtime/game_data_setup.h"
#include "testhost/test_files.h"

#include "game/building_model.h"
#include "game/frame_pump.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "rooms/room_dispatch.h"
#include "rooms/room_office.h"
#include "rooms/room_save_load.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input_pointer.h"
#include "shell/host_settings.h"
#include "sim/save_game.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {



// Ten names of 40 bytes, as file 209 holds them.
std::vector<u8> names_file(std::initializer_list<std::pair<int, const char *>> names)
{
    // The zero fill ends each name, as the copy below brings no terminator. A name of the full 40
    // bytes therefore has none in the file, and a longer one would run into the next slot.
    std::vector<u8> f(SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES, 0);
    for (const auto &n : names)
        std::memcpy(f.data() + SAVE_SLOT_NAME_BYTES * n.first, n.second, std::strlen(n.second));
    return f;
}

// Runs the room against real files in a temporary folder. File 209 holds the names and file 210 +
// s the game of slot s, counted from 0. Tests write the files they need, call the room's functions
// and compare the files byte for byte afterwards.
class SaveLoadRoom : public GameDataTest {
protected:
    std::string tmp;
    void SetUp() override
    {
        GameDataTest::SetUp();
        testhost_set_sleep_advances(0);
        tmp = make_temp_dir("quenbo-rooms");
        ASSERT_FALSE(tmp.empty());
        // The variable must be set before the remembered folder is dropped, so that the next
        // look-up finds the temporary one.
        setenv("QUENBO_SAVEDIR", tmp.c_str(), 1);
        host_forget_save_folder();
        res_load_game_data();
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        seg_set_i16(HUMAN_PLAYER, 1);
        // The title's load automation acts once, so what it remembers from an earlier test has to
        // go.
        room_save_load_forget_state();
        alloc_names();
    }
    // Gives each slot a zeroed buffer, as the room's set-up would. Needed before names are read or
    // a slot is clicked; calling it again replaces names in memory with empty ones while the file
    // stays as it is.
    void alloc_names()
    {
        for (int s = 0; s < SAVE_SLOT_COUNT; ++s)
            seg_set_u32(SAVE_SLOT_NAMES + 4u * (u32)s, mem_calloc(SAVE_SLOT_BUFFER_BYTES, 1));
    }
    void TearDown() override
    {
        // Later tests must not look for saves in the folder that is about to be deleted.
        unsetenv("QUENBO_SAVEDIR");
        host_forget_save_folder();
        // Write permission is restored first, so that a folder left read-only can still be
        // emptied.
        std::system(("chmod -R u+w '" + tmp + "'; rm -rf '" + tmp + "'").c_str());
        GameDataTest::TearDown();
    }
    std::string file(int n) { return tmp + "/" + std::to_string(n) + ".HES"; }
    std::string slot_name(int s) { return room_save_slot_name(s); }
    // The save/load room of a running game with the office below it.
    void in_room(u16 substate)
    {
        // The running phase makes both saving and loading available. Tests that start from the
        // title overwrite the phase after this call, not before it.
        seg_set_i16(GAME_PHASE, GAME_PHASE_RUNNING);
        seg_set_i16(ROOM_STACK + 2, ROOM_OFFICE);
        seg_set_i16(ROOM_STACK_TOP, 1);
        seg_set_i16(ROOM_CURRENT, ROOM_SAVE_LOAD);
        seg_set_u16(ROOM_SUBSTATE, substate);
    }
    // Aims at the last pixel of a slot's field, which is 79 wide and 8 high, hence 78 and 7. The
    // click code is 0 because slots are found by position and not by a hotspot code.
    void click_slot(int s)
    {
        seg_set_i16(INPUT_POINTER_X, (i16)(room_save_slot_x(s) + 78));
        seg_set_i16(INPUT_POINTER_Y, (i16)(room_save_slot_y(s) + 7));
        seg_set_i16(ROOM_CLICK_CODE, 0);
        room_save_load_click();
    }
    // Queues the keys ahead of the click, since the name is read within the click itself. The
    // closing key is a scan code and a character: 0x1C0D is Enter and 0x011B Escape.
    void type(const char *text, bool enter = true)
    {
        for (const char *c = text; *c; ++c)
            testhost_push_key((u16)*c);
        testhost_push_key(enter ? 0x1C0D : 0x011B);
    }
};

TEST_F(SaveLoadRoom, a_short_name_file_is_read_as_far_as_it_goes)
{
    std::vector<u8> f = names_file({{0, "First"}, {1, "Second"}, {2, "Third game"}});
    // Leaves 85 bytes: two whole names and five letters of the third.
    f.resize(2 * SAVE_SLOT_NAME_BYTES + 5);  // slot 2 cut after "Third"
    spit(file(209), f);
    // Old text in the buffers shows that slots beyond the end of the file are cleared and not
    // merely skipped. The last byte stays zero so that the strings still end.
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s)
        std::memset(room_save_slot_name(s), 'x', SAVE_SLOT_BUFFER_BYTES - 1);
    room_read_save_names();
    EXPECT_EQ(slot_name(0), "First");
    EXPECT_EQ(slot_name(1), "Second");
    EXPECT_EQ(slot_name(2), "Third");
    for (int s = 3; s < SAVE_SLOT_COUNT; ++s)
        EXPECT_EQ(slot_name(s), "") << s;
}

// Forty letters fill a name in the file with no room for a zero, so the buffer must supply the
// terminator. Writing the names back must produce the same 400 bytes, without that terminator.
TEST_F(SaveLoadRoom, a_full_name_keeps_its_terminator)
{
    std::vector<u8> f(SAVE_SLOT_COUNT * SAVE_SLOT_NAME_BYTES, 'n');
    spit(file(209), f);
    room_read_save_names();
    EXPECT_EQ(slot_name(9), std::string(SAVE_SLOT_NAME_BYTES, 'n'));
    ASSERT_EQ(room_write_save_names(), 0);
    EXPECT_TRUE(slurp(file(209)) == f);
}

TEST_F(SaveLoadRoom, yes_creates_a_name_file_of_empty_names)
{
    in_room(1);
    // Comes after the helper, which sets the running phase.
    seg_set_i16(GAME_PHASE, GAME_PHASE_TITLE);
    seg_set_i16(ROOM_CLICK_CODE, 36);
    room_save_load_click();
    EXPECT_TRUE(slurp(file(209)) == names_file({}));
    EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 4);  // from the title only loading is offered
}

TEST_F(SaveLoadRoom, after_yes_every_empty_field_is_shown)
{
    // The room's second sheet slot; handles are 4 bytes wide.
    seg_set_u32(ROOM_SHEETS + 4, gfx_load_sheet(182));
    seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 120));
    GfxImage view = gfx_image(seg_u32(GFX_ROOM_VIEW));
    // A blank view ensures that matching pixels were drawn by the click.
    std::memset(view.pixels, 0, (size_t)view.stride * view.rows);
    in_room(1);
    seg_set_i16(GAME_PHASE, GAME_PHASE_TITLE);
    seg_set_i16(ROOM_CLICK_CODE, 36);
    room_save_load_click();
    GfxImage field = gfx_image(gfx_sheet_entry(seg_u32(ROOM_SHEETS + 4), 5));
    // The comparison reads 79 by 8 pixels of the field picture, which must be at least that large.
    ASSERT_GE(field.stride, 79);
    ASSERT_GE(field.rows, 8);
    for (int s = 0; s < SAVE_SLOT_COUNT; ++s) {
        int x0 = room_save_slot_x(s), y0 = room_save_slot_y(s), differ = 0;
        // Each bitmap is indexed with its own stride, as the view and the field picture differ in
        // width.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 79; ++x)
                differ += view.pixels[(y0 + y) * view.stride + x0 + x] != field.pixels[y * field.stride + x];
        EXPECT_EQ(differ, 0) << "field of slot " << s;
    }
}

TEST_F(SaveLoadRoom, the_choice_box_leads_to_saving_or_loading)
{
    // 57 chooses saving (3) and 58 loading (4). Code 36, the yes button of the step before, means
    // nothing here and leaves the choice box up.
    struct Case {
        i16 code;
        u16 substate;
    } cases[] = {{57, 3}, {58, 4}, {36, 2}};
    for (const Case &c : cases) {
        in_room(2);
        seg_set_i16(ROOM_CLICK_CODE, c.code);
        room_save_load_click();
        EXPECT_EQ(seg_u16(ROOM_SUBSTATE), c.substate) << c.code;
    }
}

TEST_F(SaveLoadRoom, a_saved_game_comes_back_with_its_name)
{
    spit(file(209), names_file({{4, "Old"}}));
    room_read_save_names();
    in_room(3);
    player_record(1)->money = 4321000;
    seg_set_i16(GAME_DAY, 7);
    type("Mine");
    click_slot(7);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 0);
    // The whole name file is rewritten, so the other slot's name must survive.
    EXPECT_TRUE(slurp(file(209)) == names_file({{4, "Old"}, {7, "Mine"}}));
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_OFFICE);

    // Spoils the values in memory, so that 4321000 and day 7 can come from nowhere but the file.
    player_record(1)->money = 1;
    seg_set_i16(GAME_DAY, 1);
    alloc_names();  // the room's set-up on the next visit
    room_read_save_names();
    EXPECT_EQ(slot_name(7), "Mine");
    in_room(4);
    click_slot(7);
    EXPECT_EQ(player_record(1)->money, 4321000);
    EXPECT_EQ(seg_i16(GAME_DAY), 7);
}

TEST_F(SaveLoadRoom, a_failed_save_keeps_the_old_game_and_its_name)
{
    spit(file(209), names_file({{2, "Old"}}));
    // Slot 2's game is file 212. Its three bytes are no valid game, but they show whether the file
    // was touched.
    spit(file(212), {1, 2, 3});
    room_read_save_names();
    in_room(3);
    // The slot's temporary file cannot be made, as on a full disk.
    ASSERT_EQ(mkdir((file(212) + ".tmp").c_str(), 0700), 0);
    // The entry inside keeps the directory from being removed as an empty one, so the temporary
    // name stays blocked.
    ASSERT_EQ(mkdir((file(212) + ".tmp/x").c_str(), 0700), 0);
    type("New");
    click_slot(2);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 1);
    EXPECT_TRUE(slurp(file(212)) == std::vector<u8>({1, 2, 3}));
    EXPECT_TRUE(slurp(file(209)) == names_file({{2, "Old"}}));
    // The typed name must be taken back in memory too, or the list would show "New" for the old
    // game.
    EXPECT_EQ(slot_name(2), "Old");
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_POPUP_WARNING);  // "Disk full!"
}

// A save changes two files that belong together. Here the slot's own file could be written and the
// name file is the one that fails, so the save must be undone as a whole.
TEST_F(SaveLoadRoom, a_failed_name_file_write_is_reported_as_a_failure)
{
    spit(file(209), names_file({{2, "Old"}}));
    spit(file(212), {1, 2, 3});
    room_read_save_names();
    in_room(3);
    ASSERT_EQ(mkdir((file(209) + ".tmp").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((file(209) + ".tmp/x").c_str(), 0700), 0);
    type("New");
    click_slot(2);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 1);
    EXPECT_EQ(slot_name(2), "Old");
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_POPUP_WARNING);
    // Neither file is replaced: the old game stays under its old name.
    EXPECT_TRUE(slurp(file(212)) == std::vector<u8>({1, 2, 3}));
    EXPECT_TRUE(slurp(file(209)) == names_file({{2, "Old"}}));
    struct stat st;
    EXPECT_NE(stat((file(212) + ".tmp").c_str(), &st), 0) << "the slot's temporary file is gone";
}

// Escape on a named slot and Enter on an empty name both give up the save: no game file appears,
// the names stay and the room keeps waiting in its saving sub-state.
TEST_F(SaveLoadRoom, a_cancelled_or_empty_name_saves_nothing)
{
    spit(file(209), names_file({{0, "Keep"}}));
    room_read_save_names();
    struct Case {
        int slot;
        const char *typed;
        bool enter;
    } cases[] = {{0, "Gone", false}, {5, "", true}};
    for (const Case &c : cases) {
        in_room(3);
        type(c.typed, c.enter);
        click_slot(c.slot);
        struct stat st;
        EXPECT_NE(stat(file(210 + c.slot).c_str(), &st), 0) << c.slot;
        EXPECT_EQ(slot_name(0), "Keep");
        EXPECT_EQ(slot_name(5), "");
        EXPECT_EQ(seg_u16(ROOM_SUBSTATE), 3);
        EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_SAVE_LOAD);
    }
}

// In the evening the panel shutter is open; the load closes it first and waits for that, so a
// shutter that never closes would hang the game here.
TEST_F(SaveLoadRoom, a_load_in_the_evening_closes_the_shutter_and_the_day_goes_on)
{
    // Sleeping must move the clock here, because the load waits for the shutter and would never
    // see time pass otherwise.
    testhost_set_sleep_advances(1);
    player_record(1)->money = 777000;
    ASSERT_EQ(save_store_game(213), 0);
    spit(file(209), names_file({{3, "Evening"}}));
    player_record(1)->money = 1;
    in_room(4);
    clock_reset();
    game_var_set(GAME_VAR_SHUTTER, 3);  // open since the first programme block
    // Slots count from 1 in this call: 4 is slot index 3, file 213.
    ASSERT_EQ(room_load_game(4), 0);
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 0);
    EXPECT_EQ(player_record(1)->money, 777000);

    i16 before = clock_read(nullptr);
    // Pumps 50 frames of 20 ms, one second in all, to show that the load did not leave the clock
    // stopped.
    for (int i = 0; i < 50; ++i) {
        testhost_advance_ms(20);
        game_frame_pump();
    }
    EXPECT_GT(clock_read(nullptr), before) << "the clock runs on after the load";
}

TEST_F(SaveLoadRoom, empty_slots_and_bad_numbers_load_nothing)
{
    in_room(4);
    player_record(1)->money = 5;
    click_slot(3);  // no name: nothing happens
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_SAVE_LOAD);
    // Valid numbers run from 1 to 10, so these lie just outside at both ends, with a negative one
    // added.
    for (i16 n : {0, 11, -1})
        EXPECT_EQ(room_load_game(n), -1) << n;
    EXPECT_EQ(room_load_game(5), -1);  // the slot's file is missing
    spit(file(214), {1, 2, 3});
    EXPECT_EQ(room_load_game(5), -1);  // not a saved game
    // A refused load must not have changed the running game in part.
    EXPECT_EQ(player_record(1)->money, 5);
}

TEST_F(SaveLoadRoom, the_title_refuses_a_bad_slot_once_and_stays)
{
    seg_set_i16(GAME_PHASE, GAME_PHASE_TITLE);
    seg_set_i16(ROOM_CURRENT, ROOM_TITLE);
    // 65537 would turn into 1 if cut to 16 bits, so the range has to be checked on the full
    // number.
    for (i32 n : {11, 65537, 3}) {  // 3: no such file
        // Makes each number a first attempt; otherwise the later ones would be refused merely
        // because the automation had already acted.
        room_save_load_forget_state();
        EXPECT_EQ(room_load_from_title(n), -1) << n;
        EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_TITLE) << n;
        EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_TITLE) << n;
    }
    spit(file(212), {1, 2, 3});  // there, but no saved game
    room_save_load_forget_state();
    EXPECT_EQ(room_load_from_title(3), -1);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_TITLE);
}

TEST_F(SaveLoadRoom, the_title_loads_once_into_the_office)
{
    ASSERT_EQ(save_store_game(213), 0);
    spit(file(209), names_file({{3, "Saved"}}));
    seg_set_i16(GAME_PHASE, GAME_PHASE_TITLE);
    // The title holds the simulation with 2. A successful load has to release it, along with
    // changing the phase and placing the office one level up the stack.
    seg_set_i16(GAME_SIM_HOLD, 2);
    seg_set_i16(ROOM_STACK_TOP, 0);
    seg_set_i16(ROOM_CURRENT, ROOM_TITLE);
    EXPECT_EQ(room_load_from_title(4), 0);
    EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_OFFICE);
    EXPECT_EQ(seg_i16(ROOM_STACK_TOP), 1);
    EXPECT_EQ(seg_i16(GAME_PHASE), GAME_PHASE_RUNNING);
    EXPECT_EQ(seg_i16(GAME_SIM_HOLD), 0);
    EXPECT_EQ(room_load_from_title(4), -1) << "the automation acts once";
}

}  // namespace
