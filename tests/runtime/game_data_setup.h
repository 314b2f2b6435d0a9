// The state after start-up for tests of the record loaders, caches and saved games: the
// generated data files installed, the record arrays and name blocks allocated, the game data and
// record texts loaded in the chosen language.
#pragma once
#include "game/game_hooks.h"
#include "game/intro.h"
#include "shell/host_events.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "sim/res_game_data.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The generated SOURCE1.RSC and SOURCE2.RSC, read once; tests may patch copies of them.
struct GameDataFiles {
    std::vector<u8> file1, file2;
};

inline const GameDataFiles &generated_data_files()
{
    static GameDataFiles files = [] {
        GameDataFiles f;
        for (int i = 1; i <= 2; ++i) {
            std::ifstream in(std::string(QUENBO_DATA_OUT) + "/SOURCE" + std::to_string(i) + ".RSC",
                             std::ios::binary);
            std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            (i == 1 ? f.file1 : f.file2) = bytes;
        }
        return f;
    }();
    return files;
}

// Offset of resource n's bytes inside a data file, or -1.
inline long resource_offset(const std::vector<u8> &file, int n)
{
    if (file.size() < RES_DIR_BYTES)
        return -1;
    const u8 *e = file.data() + 6 * n;
    u32 offset = (u32)e[0] | (u32)e[1] << 8 | (u32)e[2] << 16 | (u32)e[3] << 24;
    u32 len = (u32)e[4] | (u32)e[5] << 8;
    return len == 0 || offset + len > file.size() ? -1 : (long)offset;
}

// The start-up plays the intro, which only a key or a button ends. While it runs (its window
// made, not yet stopped) a key is typed at every present with nothing typed yet, as a player
// keeps pressing: the intro drains those of its pause and stops at the first one after it.
// The key ('-') is one that nothing after the intro answers.
inline void game_data_press_through_intro()
{
    constexpr u16 MINUS_KEY = 0x0C2D;
    if (seg_u32(INTRO_WINDOW) != 0 && seg_i16(INTRO_STOP) == 0 && host_key_ring.count == 0)
        testhost_push_key(MINUS_KEY);
}

class GameDataTest : public ::testing::Test {
protected:
    GameDataFiles files = generated_data_files();

    void SetUp() override
    {
        ASSERT_GE(files.file1.size(), RES_DIR_BYTES) << "generated data missing";
        seg_reset();
        mem_reset_arena();
        testhost_reset();
        testhost_set_player(game_data_press_through_intro);
        game_install_hooks();
        seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
        install();
        seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            player_record(p)->name = mem_calloc(PLAYER_NAME_BYTES, 1);
    }
    void TearDown() override { res_forget_data_files(); }

    // Installs the (possibly patched) files of this fixture.
    void install()
    {
        res_install_data_files(files.file1.data(), (u32)files.file1.size(), files.file2.data(),
                               (u32)files.file2.size());
    }
    // The bytes of resource n in this fixture's files, patchable before install(); null if absent.
    u8 *resource_bytes(int n, u32 *length = nullptr)
    {
        for (std::vector<u8> *f : {&files.file1, &files.file2}) {
            long at = resource_offset(*f, n);
            if (at >= 0) {
                if (length)
                    *length = (u32)(*f)[6 * n + 4] | (u32)(*f)[6 * n + 5] << 8;
                return f->data() + at;
            }
        }
        return nullptr;
    }
    // Cuts resource n short by `bytes` in its directory entry, before install().
    void shorten_resource(int n, u32 bytes)
    {
        for (std::vector<u8> *f : {&files.file1, &files.file2}) {
            if (resource_offset(*f, n) < 0)
                continue;
            u32 len = (u32)(*f)[6 * n + 4] | (u32)(*f)[6 * n + 5] << 8;
            len = len > bytes ? len - bytes : 0;
            (*f)[6 * n + 4] = (u8)len;
            (*f)[6 * n + 5] = (u8)(len >> 8);
            return;
        }
    }
};
