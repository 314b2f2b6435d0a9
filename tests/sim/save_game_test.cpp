// Saved games over the generated new-game state: what a save and a load restore, that streams
// come back byte for byte (also in a fresh process), that a failed save keeps the old slot and
// says so, and that a load refuses files of the wrong size or with values out of range.
#include "runtime/game_data_setup.h"
#include "testhost/test_files.h"
#include "game/building_figures.h"
#include "shell/host_settings.h"
#include "sim/save_game.h"
#include "sim/save_walk.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Runs saving and loading against a temporary folder and compares the results as whole byte
// strings. Each test begins with the new-game state loaded, changes live records or the bytes of a
// stream, and then goes through the slot files or hands a stream straight to the loader. The save
// folder comes from an environment variable and is remembered by the host code, so each change of
// the variable must be followed by host_forget_save_folder. One test starts this program again as
// a second process, which works in the folder of the first.
class SaveGame : public GameDataTest {
protected:
    std::string tmp;
    void SetUp() override
    {
        GameDataTest::SetUp();
        // Set only for the second process, which must find the slot file its parent wrote.
        const char *given = std::getenv("QUENBO_TEST_SAVEDIR");
        if (given) {
            tmp = given;
        } else {
            tmp = make_temp_dir("quenbo-save");
            ASSERT_FALSE(tmp.empty());
        }
        // The variable is set before the remembered folder is dropped, so the next lookup finds
        // the temporary one. Without this the tests would write to whatever folder was in use
        // before.
        setenv("QUENBO_SAVEDIR", tmp.c_str(), 1);
        host_forget_save_folder();
        res_load_game_data();
        // The new-game state goes through the same loader as a slot, so each test starts from
        // known values.
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
    }
    void TearDown() override
    {
        unsetenv("QUENBO_SAVEDIR");
        host_forget_save_folder();
        // The second process leaves the folder alone, because its parent still has to read slot
        // 211 from it.
        if (!std::getenv("QUENBO_TEST_SAVEDIR"))
            std::system(("rm -rf '" + tmp + "'").c_str());
        GameDataTest::TearDown();
    }
    std::string slot(int n) { return tmp + "/" + std::to_string(n) + ".HES"; }
    // The live state in saved form, made in memory without touching a file. The writer gets only a
    // pointer, so the buffer must have the full stream size beforehand.
    std::vector<u8> stream()
    {
        std::vector<u8> s(SAVE_STREAM_SIZE);
        save_walk_write(s.data());
        return s;
    }
    // Everything a load may change: the image and the three record arrays.
    std::vector<u8> state()
    {
        // The record arrays lie outside the image and are added one by one, from record 0 up to
        // and including the last. This takes in more than a stream does, so a refused load that
        // changed an unsaved byte would show as well.
        std::vector<u8> s(seg_image, seg_image + SEG_IMAGE_SIZE);
        s.insert(s.end(), (u8 *)film_record(0), (u8 *)film_record(FILM_COUNT + 1));
        s.insert(s.end(), (u8 *)series_record(0), (u8 *)series_record(SERIES_COUNT + 1));
        s.insert(s.end(), (u8 *)script_record(0), (u8 *)script_record(SCRIPT_COUNT + 1));
        return s;
    }
};

TEST_F(SaveGame, the_new_game_state_comes_back_byte_for_byte)
{
    u32 length = 0;
    const u8 *res43 = resource_bytes(RES_NEW_GAME_STATE, &length);
    ASSERT_EQ(length, SAVE_STREAM_SIZE);
    // The resource is itself a stream, so writing the freshly loaded state must give the same
    // bytes. Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte strings.
    EXPECT_TRUE(stream() == std::vector<u8>(res43, res43 + length));
    ASSERT_EQ(save_store_game(210), 0);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 0);
    EXPECT_TRUE(slurp(slot(210)) == std::vector<u8>(res43, res43 + length));
}

// The second half of the next test, run by it in a process of its own.
TEST_F(SaveGame, fresh_process_loads_210_and_saves_211)
{
    // In an ordinary run there is no slot 210 to load, so the test is skipped.
    if (!std::getenv("QUENBO_TEST_SAVEDIR"))
        GTEST_SKIP() << "run by save_load_save_is_identical_in_a_fresh_process";
    ASSERT_EQ(save_load_game(210), 0);
    ASSERT_EQ(save_store_game(211), 0);
}

TEST_F(SaveGame, save_load_save_is_identical_in_a_fresh_process)
{
    // These values set the game apart from the new-game state the second process starts with. Were
    // one lost in its load, slot 211 would hold the new-game value and the files would differ.
    player_record(2)->money = -123456;
    schedule_grid(1)->programme[3] = 1007;
    film_record(44)->owner = 3;
    std::strcpy(mem_at<char>(player_record(1)->name), "Ilse");
    ASSERT_EQ(save_store_game(210), 0);
    // readlink adds no terminating zero; the cleared array and the size less one provide it.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The filter picks the single helper test, and the variable both keeps it from being skipped
    // and names the folder.
    std::string cmd = "QUENBO_TEST_SAVEDIR='" + tmp + "' '" + self +
                      "' --gtest_filter=SaveGame.fresh_process_loads_210_and_saves_211 >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<u8> first = slurp(slot(210)), second = slurp(slot(211));
    // The size is checked first, so that two empty or short files cannot pass as identical.
    ASSERT_EQ(first.size(), SAVE_STREAM_SIZE);
    EXPECT_TRUE(first == second);
}

// Each field is set, saved, scrambled by a new game, loaded and must be back.
TEST_F(SaveGame, a_load_restores_what_was_saved)
{
    struct Case {
        const char *what;
        std::function<void()> set;
        std::function<bool()> restored;
    };
    const std::vector<Case> cases = {
        {"money", [] { player_record(1)->money = 7654321; }, [] { return player_record(1)->money == 7654321; }},
        {"image", [] { player_record(3)->image = 41; }, [] { return player_record(3)->image == 41; }},
        {"schedule cell", [] { schedule_grid(2)->programme[9] = 17; }, [] { return schedule_grid(2)->programme[9] == 17; }},
        {"station", [] { station_block(1)->entries[5].value = 250000; },
         [] { return station_block(1)->entries[5].value == 250000; }},
        {"film owner and topicality",
         [] {
             film_record(12)->owner = 2;
             film_record(12)->topicality = 5;
         },
         [] { return film_record(12)->owner == 2 && film_record(12)->topicality == 5; }},
        {"series next episode", [] { series_record(6)->next_episode = 4; }, [] { return series_record(6)->next_episode == 4; }},
        {"screenplay state", [] { script_record(9)->state = 99; }, [] { return script_record(9)->state == 99; }},
        {"contract state", [] { ad_contract(33)->state = 2; }, [] { return ad_contract(33)->state == 2; }},
        {"trends", [] { seg_set_i16(TREND_TABLE + 4, 3); }, [] { return seg_i16(TREND_TABLE + 4) == 3; }},
        {"award", [] { seg_set_i16(AWARD_KIND, 2); seg_set_i16(AWARD_POINTS + 4, 17); },
         [] { return seg_i16(AWARD_KIND) == 2 && seg_i16(AWARD_POINTS + 4) == 17; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        ASSERT_EQ(save_store_game(212), 0);
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        // If the new game happened to hold the same value, the check after the load would prove
        // nothing.
        EXPECT_FALSE(c.restored()) << "the new game scrambles it";
        ASSERT_EQ(save_load_game(212), 0);
        EXPECT_TRUE(c.restored());
        // Back to the new game, so that one case's values do not end up in the next case's save.
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
    }
}

TEST_F(SaveGame, a_failed_save_keeps_the_old_slot_and_reports_it)
{
    ASSERT_EQ(save_store_game(213), 0);
    std::vector<u8> old = slurp(slot(213));
    // The live state now differs from the slot, so a save that got through would change the file.
    player_record(1)->money = 1;
    // The temporary file's place is taken by a folder, so the write cannot start.
    ASSERT_EQ(mkdir((slot(213) + ".tmp").c_str(), 0700), 0);
    // An entry inside makes the folder non-empty, so it cannot simply be removed as an empty one
    // could.
    ASSERT_EQ(mkdir((slot(213) + ".tmp/x").c_str(), 0700), 0);
    EXPECT_EQ(save_store_game(213), -1);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 1);
    EXPECT_TRUE(slurp(slot(213)) == old);
    // A save folder that cannot be made (a file stands in its way), and numbers that are no slot.
    spit(tmp + "/file", {1});
    setenv("QUENBO_SAVEDIR", (tmp + "/file/saves").c_str(), 1);
    host_forget_save_folder();
    // Cleared first, so that the 1 expected below comes from this save and not from the one
    // before.
    game_var_set(GAME_VAR_SAVE_RESULT, 0);
    EXPECT_EQ(save_store_game(214), -1);
    EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 1);
    // The folder works again here, so the refusals below are due to the numbers alone.
    setenv("QUENBO_SAVEDIR", tmp.c_str(), 1);
    host_forget_save_folder();
    for (i16 n : {209, 220, 43}) {
        game_var_set(GAME_VAR_SAVE_RESULT, 0);
        EXPECT_EQ(save_store_game(n), -1) << n;
        EXPECT_EQ(game_var(GAME_VAR_SAVE_RESULT), 1) << n;
    }
    struct stat st;
    // Number 209 would lead to the file of slot names. It was never written in this test, so it
    // must still be absent.
    EXPECT_NE(stat((tmp + "/209.HES").c_str(), &st), 0) << "the slot-name file is not touched";
}

TEST_F(SaveGame, the_slot_name_file_is_replaced_only_whole)
{
    std::vector<u8> names(SAVE_SLOT_NAMES_BYTES, 'a');
    ASSERT_EQ(save_write_slot_names(names.data()), 0);
    EXPECT_TRUE(slurp(tmp + "/209.HES") == names);
    // The same obstacle as for a slot: a non-empty folder in the temporary file's place. The old
    // names must then survive whole, with no part of the new ones.
    ASSERT_EQ(mkdir((tmp + "/209.HES.tmp").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((tmp + "/209.HES.tmp/x").c_str(), 0700), 0);
    std::vector<u8> other(SAVE_SLOT_NAMES_BYTES, 'b');
    EXPECT_EQ(save_write_slot_names(other.data()), -1);
    EXPECT_TRUE(slurp(tmp + "/209.HES") == names);
}

TEST_F(SaveGame, files_of_the_wrong_size_or_missing_are_refused_and_change_nothing)
{
    std::vector<u8> s = stream();
    // Changed after the stream was taken, so loading even a cut or padded copy of it would be
    // visible in the money.
    player_record(1)->money = 4242;
    std::vector<u8> before = state();
    for (size_t size : {SAVE_STREAM_SIZE - 1, SAVE_STREAM_SIZE + 1, (u32)0}) {
        // One byte cut off, one zero byte added, or nothing left: the remaining content is valid,
        // so the size is the only reason to refuse the first two.
        std::vector<u8> file(s);
        file.resize(size, 0);
        spit(slot(215), file);
        EXPECT_EQ(save_load_game(215), -1) << size;
        EXPECT_TRUE(state() == before) << size;
    }
    EXPECT_EQ(save_load_game(216), -1) << "no file";
    EXPECT_TRUE(state() == before);
}

// Programmes that sit in auction entries carry the entry's owner mark 4..10, films and series alike.
TEST_F(SaveGame, programmes_held_by_auction_entries_load)
{
    // Programme 1005 is series 5. Owner marks above 3 belong to no player, so the range check has
    // to let them through up to 10; the next test shows 11 being refused.
    auction_entry(1)->programme = 1005;
    series_record(5)->owner = 10;
    auction_entry(2)->programme = 9;
    film_record(9)->owner = 4;
    ASSERT_EQ(save_store_game(217), 0);
    // The new game clears the way, so that the values checked below can only come from slot 217.
    ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
    ASSERT_EQ(save_load_game(217), 0);
    EXPECT_EQ(series_record(5)->owner, 10);
    EXPECT_EQ(film_record(9)->owner, 4);
    EXPECT_EQ(auction_entry(1)->programme, 1005);
}

// Each case breaks one value of a saved stream; the load is refused and changes nothing.
TEST_F(SaveGame, a_load_with_values_out_of_range_is_refused)
{
    auto region = [](int n) { return (u32)save_walk_region_offset(n); };
    // Stream offset of the region that holds image offset `field`.
    auto at = [](u32 field) {
        u32 pos = 0;
        // Adds up the sizes of the pieces passed, including those that are not regions, as they
        // take up room in the stream too. A field is found only if a region begins exactly at it.
        for (int k = 0; k < save_walk_piece_count(); ++k) {
            const SavePiece &p = save_walk_pieces()[k];
            if (p.kind == SAVE_REGION && p.offset == field)
                return pos;
            pos += p.bytes;
        }
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the search ends with 0.
        ADD_FAILURE() << "no region at " << field;
        return 0u;
    };
    // Each figure takes 30 bytes; the cases add the offset of a field within it.
    auto figure = [&](int i) { return at(BUILDING_FIGURES) + 30u * (u32)i; };
    // Low byte first: 300 becomes 0x2C 0x01, and -7 becomes 0xF9 0xFF.
    auto put16 = [](std::vector<u8> &s, u32 at, i16 v) {
        s[at] = (u8)v;
        s[at + 1] = (u8)(v >> 8);
    };
    struct Case {
        const char *what;
        std::function<void(std::vector<u8> &)> do_break;
    };
    // A case makes one thing wrong. Where it writes two values, the first usually sets up the
    // situation in which the second is looked at.
    const std::vector<Case> cases = {
        {"human player 4", [&](std::vector<u8> &s) { put16(s, region(51), 4); }},
        {"human player 0", [&](std::vector<u8> &s) { put16(s, region(51), 0); }},
        {"a rival equal to the human", [&](std::vector<u8> &s) { s[region(58)] = 1; }},
        {"game speed 25", [&](std::vector<u8> &s) { put16(s, region(48), 25); }},
        {"step rate 0", [&](std::vector<u8> &s) { put16(s, region(1) + 2 * 69, 0); }},
        {"11 contracts", [&](std::vector<u8> &s) { put16(s, region(13) + 2, 11); }},
        {"a listed contract 51", [&](std::vector<u8> &s) {
             // With a count of 1 the first entry of the list is in use, so its number 51 has to be
             // checked.
             put16(s, region(13) + 2, 1);
             put16(s, region(11) + 70, 51);
         }},
        {"a schedule cell 201", [&](std::vector<u8> &s) { put16(s, region(6) + 90 + 2, 201); }},
        {"an advert cell 4001", [&](std::vector<u8> &s) { put16(s, region(6) + 180 + 60 + 2, 4001); }},
        {"film owner 11", [&](std::vector<u8> &s) { s[18 * 4 + 3] = 11; }},
        {"series owner 11", [&](std::vector<u8> &s) { s[3600 + 33] = 11; }},
        {"contract state 5", [&](std::vector<u8> &s) { s[23300 + 7] = 5; }},
        {"shelf count 5", [&](std::vector<u8> &s) { s[region(5) + 108 + 96 + 1] = 5; }},
        {"bag count 11", [&](std::vector<u8> &s) { put16(s, region(26), 11); }},
        {"a bag item 0", [&](std::vector<u8> &s) { put16(s, region(26), 1); }},
        {"news list count 21", [&](std::vector<u8> &s) { put16(s, region(38) + 2, 21); }},
        {"a studio renter 4", [&](std::vector<u8> &s) { s[region(34) + 16 + 3] = 4; }},
        {"a station off the map", [&](std::vector<u8> &s) { put16(s, region(4) + 462 + 14 + 8, 168); }},
        {"a film offer 9998", [&](std::vector<u8> &s) { put16(s, region(36) + 8, 9998); }},
        {"a message count 5", [&](std::vector<u8> &s) { s[region(10)] = 5; s[region(68) + 2] = 5; }},
        {"day 32,767", [&](std::vector<u8> &s) { put16(s, at(GAME_DAY), 32767); }},
        {"lift speed 0", [&](std::vector<u8> &s) { put16(s, region(1) + 2 * 68, 0); }},
        {"lift speed 31", [&](std::vector<u8> &s) { put16(s, region(1) + 2 * 68, 31); }},
        {"a lift-queue entry 7", [&](std::vector<u8> &s) {
             // The count makes the queue entry valid to read; the 7 is then the wrong value.
             put16(s, at(BUILDING_LIFT_QUEUE_COUNT), 1);
             put16(s, at(BUILDING_LIFT_QUEUE), 7);
         }},
        {"a queued figure on floor 300", [&](std::vector<u8> &s) { put16(s, figure(4) + 2, 300); }},
        {"a target floor of -7", [&](std::vector<u8> &s) { put16(s, figure(0) + 6, -7); }},
        {"x 400", [&](std::vector<u8> &s) { put16(s, figure(5) + 0, 400); }},
        {"sprite bank 6", [&](std::vector<u8> &s) { put16(s, figure(2) + 10, 6); }},
        {"action 6", [&](std::vector<u8> &s) { put16(s, figure(1) + 14, 6); }},
        {"walk state 77", [&](std::vector<u8> &s) { put16(s, figure(0) + 16, 77); }},
        {"target door 10", [&](std::vector<u8> &s) { put16(s, figure(3) + 18, 10); }},
        {"lift phase 5", [&](std::vector<u8> &s) { put16(s, figure(3) + 22, 5); }},
        {"route mode 3", [&](std::vector<u8> &s) { put16(s, figure(4) + 24, 3); }},
        {"step 0", [&](std::vector<u8> &s) { put16(s, figure(5) + 26, 0); }},
        {"a walk frame 5", [&](std::vector<u8> &s) {
             // The frame is judged together with the action, so the action is fixed before the
             // frame is set to 5.
             put16(s, figure(0) + 14, 1);
             put16(s, figure(0) + 12, 5);
         }},
        {"the human waits at the lift outside its queue", [&](std::vector<u8> &s) {
             // Here the values contradict the queue: the figure is marked as waiting, but the
             // queue bytes are left as they were.
             put16(s, figure(0) + 14, 5);
             put16(s, figure(0) + 22, 1);
         }},
        {"the human rides outside the cabin", [&](std::vector<u8> &s) { put16(s, figure(0) + 22, 3); }},
        // Player records follow the floors, bytes 8..22 of each; out_of_game is byte 20.
        {"the human out of the game", [&](std::vector<u8> &s) { s[at(BUILDING_FLOORS) + 1708 + 12] = 1; }},
        // Floor 5's door 2 (owners at +70 of its 122 bytes) is the human's boss's room.
        {"the boss's door another player's", [&](std::vector<u8> &s) { s[at(BUILDING_FLOORS) + 122 * 5 + 72] = 2; }},
    };
    std::vector<u8> good = stream();
    // If the unbroken stream were refused, every case below would pass for the wrong reason.
    ASSERT_EQ(save_load_stream(good.data(), (u32)good.size()), 0) << "the unbroken stream loads";
    // Taken after the good load, so it is the state that each refused load must leave in place.
    std::vector<u8> before = state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the breaks do not add up. Its length stays right,
        // which leaves the broken value as the cause of the refusal.
        std::vector<u8> s(good);
        c.do_break(s);
        EXPECT_EQ(save_load_stream(s.data(), (u32)s.size()), -1);
        // The refusal must come before anything is changed, or be undone completely: a half-loaded
        // game would differ here.
        EXPECT_TRUE(state() == before);
    }
}

}  // namespace
