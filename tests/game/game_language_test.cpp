// The start-up language choice and the switch that re-points the text addresses stored in the
// image. Data files hold the generator's two text tables.
#include "game/game_language.h"
#include "runtime/txt_table_fixture.h"

#include <gtest/gtest.h>

using namespace txt_table_fixture;

namespace {

TEST_F(TxtTable, start_up_language_in_its_order)
{
    struct Case {
        const char *name;
        i16 preset;             // from the command line, -1 none
        const char *file;       // settings.ini before, null for none
        const char *lang;       // LANG
        i16 language;
        const char *file_after;
    } cases[] = {
        {"argument E over language=0", LANG_ENGLISH, "language=0\n", "de_DE.UTF-8", LANG_ENGLISH,
         "language=0\n"},
        {"no file, German UI", -1, nullptr, "de_DE.UTF-8", LANG_GERMAN, "language=0\n"},
        {"no file, English UI", -1, nullptr, "en_GB.UTF-8", LANG_ENGLISH, "language=1\n"},
        {"stored over UI", -1, "language=1\n", "de_AT", LANG_ENGLISH, "language=1\n"},
        {"bad stored value", -1, "language=7\n", "de", LANG_GERMAN, "language=0\n"},
    };
    for (const Case &c : cases) {
        std::remove((folder + "/settings.ini").c_str());
        if (c.file)
            write_settings(c.file);
        setenv("LANG", c.lang, 1);
        seg_set_i16(GAME_LANGUAGE, c.preset);
        seg_set_i16(INPUT_POINTER_X, 3);
        game_choose_language();
        EXPECT_EQ(seg_i16(GAME_LANGUAGE), c.language) << c.name;
        EXPECT_EQ(host_menu_language(), c.language) << c.name;
        EXPECT_EQ(settings(), c.file_after) << c.name;
        EXPECT_EQ(seg_i16(ROOM_CURRENT), ROOM_PAUSE) << c.name;
        EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 0) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW) << c.name;
        EXPECT_EQ(seg_i16(INPUT_POINTER_X), 160) << c.name;
        EXPECT_EQ(seg_i16(INPUT_POINTER_Y), 100) << c.name;
        EXPECT_EQ(game_var(GAME_VAR_POINTER_MAX_Y), 189) << c.name;
    }
}

TEST_F(TxtTable, the_choice_screen_takes_a_row_key_and_restores_the_screen)
{
    setenv("QUENBO_LANGSELECT", "1", 1);
    struct Case {
        std::vector<u16> keys;
        i16 language;
    // A key that is no row's key is passed over; the frame pump's poll between two reads
    // takes the next key for the rooms' key handler.
    } cases[] = {{{STROKE_D}, LANG_GERMAN}, {{STROKE_E}, LANG_ENGLISH},
                 {{STROKE_X, STROKE_X, STROKE_D}, LANG_GERMAN}};
    for (const Case &c : cases) {
        for (u32 i = 0; i < sizeof host_screen; ++i)
            host_screen[i] = (u8)(i * 7);
        std::vector<u8> before(host_screen, host_screen + sizeof host_screen);
        seg_set_i16(GAME_LANGUAGE, -1);
        for (u16 k : c.keys)
            testhost_push_key(k);
        u32 blocks = mem_used_blocks();
        game_choose_language();
        EXPECT_EQ(seg_i16(GAME_LANGUAGE), c.language);
        EXPECT_EQ(settings(), "language=" + std::to_string(c.language) + "\n");
        EXPECT_EQ(std::vector<u8>(host_screen, host_screen + sizeof host_screen), before);
        EXPECT_EQ(seg_u32(DLG_LANGUAGE_SAVED), 0u);
        EXPECT_EQ(mem_used_blocks(), blocks);
        EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 0);
    }
}

class TxtSwitch : public TxtTable {
protected:
    void SetUp() override
    {
        TxtTable::SetUp();
        load(LANG_GERMAN);
        host_set_language(LANG_GERMAN);
    }
    void request(i32 language)
    {
        host_request_language(language);
        game_apply_language_request();
    }
};

TEST_F(TxtSwitch, re_points_only_fields_that_held_old_text_handles)
{
    u32 old22 = txt_entry(22), old429 = txt_entry(429);
    u32 typed = mem_calloc(41, 1);
    seg_set_u32(0x2001, old22);       // unaligned: a default channel name
    seg_set_u32(0x2011, old429);      // the last text
    seg_set_u32(0x3000, typed);       // a name the player typed
    seg_set_u32(0x3010, old22 + 1);   // inside a text, not its start
    seg_set_u32(0x3020, 0x12345678);  // money, say
    request(LANG_ENGLISH);
    EXPECT_EQ(seg_i16(GAME_LANGUAGE), LANG_ENGLISH);
    EXPECT_EQ(seg_u32(0x2001), txt_entry(22));
    EXPECT_STREQ(mem_at<const char>(seg_u32(0x2001)), nth(english, 22).c_str());
    EXPECT_EQ(seg_u32(0x2011), txt_entry(429));
    EXPECT_EQ(seg_u32(0x3000), typed);
    EXPECT_EQ(seg_u32(0x3010), old22 + 1);
    EXPECT_EQ(seg_u32(0x3020), 0x12345678u);
    EXPECT_EQ(settings(), "language=1\n");
    EXPECT_EQ(host_menu_language(), LANG_ENGLISH);
    EXPECT_EQ(game_var(4), 1);
}

TEST_F(TxtSwitch, the_same_language_or_no_request_does_nothing)
{
    request(LANG_ENGLISH);
    u32 block = seg_u32(TXT_TABLE_BLOCK), blocks = mem_used_blocks();
    game_var_set(4, 0);
    request(LANG_ENGLISH);
    game_apply_language_request();
    EXPECT_EQ(seg_u32(TXT_TABLE_BLOCK), block);
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(game_var(4), 0);
}

TEST_F(TxtSwitch, before_any_table_only_the_language_changes)
{
    seg_set_u32(TXT_TABLE_BLOCK, 0);
    u32 blocks = mem_used_blocks();
    request(LANG_ENGLISH);
    EXPECT_EQ(seg_i16(GAME_LANGUAGE), LANG_ENGLISH);
    EXPECT_EQ(seg_u32(TXT_TABLE_BLOCK), 0u);
    EXPECT_EQ(mem_used_blocks(), blocks);
    EXPECT_EQ(settings(), "language=1\n");
}

TEST_F(TxtSwitch, a_room_in_its_base_view_is_rebuilt_and_one_with_a_dialog_is_not)
{
    // The rebuild loads the room's pictures, so this case runs on the whole generated data set.
    const GameDataFiles &data = generated_data_files();
    res_install_data_files(data.file1.data(), (u32)data.file1.size(), data.file2.data(),
                           (u32)data.file2.size());
    struct Case {
        u16 substate;
        bool rebuilt;
    } cases[] = {{0, true}, {1, false}};
    for (const Case &c : cases) {
        seg_set_i16(ROOM_CURRENT, 5);
        seg_set_u16(ROOM_SUBSTATE, c.substate);
        u32 placed = mem_calloc(8, 1);
        seg_set_u32(ROOM_SHEETS, placed);
        seg_set_i16(UI_POINTER_COUNTER, 1);
        request(seg_i16(GAME_LANGUAGE) == LANG_GERMAN ? LANG_ENGLISH : LANG_GERMAN);
        // A rebuilt room gave its old sheets back and loaded its own.
        EXPECT_EQ(mem_block_size(placed) == 0, c.rebuilt) << c.substate;
        EXPECT_EQ(seg_u32(ROOM_SHEETS) != placed, c.rebuilt) << c.substate;
        EXPECT_EQ(seg_i16(UI_POINTER_COUNTER), 1);
    }
}

TEST_F(TxtSwitch, the_shopping_list_reloads_its_cast_names)
{
    seg_set_i16(ROOM_CURRENT, ROOM_SHOPPING_LIST);
    seg_set_u16(ROOM_SUBSTATE, 2);
    seg_set_u32(ROOM_SHEETS + 16, mem_calloc(8, 1));
    u32 blocks = mem_used_blocks();
    request(LANG_ENGLISH);
    // The old names block is freed; the new table's block and the new names block are added.
    EXPECT_EQ(mem_used_blocks(), blocks + 1);
    EXPECT_STREQ(mem_at<const char>(seg_u32(ROOM_SHEETS + 16)), "Names");
}

}  // namespace
