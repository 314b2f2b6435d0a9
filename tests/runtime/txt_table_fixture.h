// The text table over data files that hold the generator's two text tables and the language
// choice: the fixture of the table's tests and the language switch's.
#pragma once
#include "game/room_manager.h"
#include "rooms/dlg_language.h"
#include "runtime/game_data_setup.h"
#include "runtime/input.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "shell/host_language.h"
#include "shell/host_settings.h"
#include "shell/host_video.h"
#include "testhost/test_files.h"
#include "testhost/testhost.h"
#include "texts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace txt_table_fixture {

// Sets up data files in memory and a temporary save folder for tests of the text table and the
// language choice. SetUp resets the state, installs the resources and points the environment at
// the folder; a test may then install other resources or write settings, and calls load to choose
// a language and read its table. TearDown removes the folder and the variables again.
constexpr i32 RES_NAMES_ENGLISH = 246;
constexpr u16 STROKE_D = 0x2064;  // scan code and ASCII of the typed letters
constexpr u16 STROKE_E = 0x1265;
constexpr u16 STROKE_X = 0x2D78;

inline std::vector<u8> table(int language)
{
    std::vector<u8> out;
    std::string err;
    // EXPECT rather than ASSERT, which needs a function returning void; after a failure the test
    // goes on with whatever out holds.
    EXPECT_EQ(texts_build_table(language, out, err), 0) << err;
    return out;
}

// The n-th NUL-terminated string of a table.
inline std::string nth(const std::vector<u8> &t, int n)
{
    // n has to be below the number of strings in t, as the walk only counts NULs.
    size_t pos = 0;
    for (int k = 0; k < n; ++k)
        pos += std::strlen((const char *)t.data() + pos) + 1;
    return std::string((const char *)t.data() + pos);
}

inline std::string slurp(const std::string &path)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class TxtTable : public ::testing::Test {
protected:
    std::vector<u8> file1;
    std::vector<u8> german = table(TEXTS_GERMAN), english = table(TEXTS_ENGLISH);
    std::vector<u8> names = {'N', 'a', 'm', 'e', 's', 0};
    std::string folder;

    void install(std::map<int, std::vector<u8>> resources)
    {
        // Kept in a member, so the bytes behind the pointer stay in place after this call.
        file1 = data_file(resources);
        res_install_data_files(file1.data(), (u32)file1.size(), nullptr, 0);
    }
    void SetUp() override
    {
        mem_reset_arena();
        seg_reset();
        testhost_reset();
        seg_set_i16(GAME_LANGUAGE, -1);
        install({{TEXTS_RES_GERMAN, german},
                 {TEXTS_RES_ENGLISH, english},
                 {TEXTS_RES_LANGUAGE_CHOICE, texts_language_choice()},
                 {RES_NAMES_ENGLISH, names}});
        folder = make_temp_dir("quenbo-txt");
        ASSERT_FALSE(folder.empty());
        setenv("QUENBO_SAVEDIR", folder.c_str(), 1);
        // Follows the change of QUENBO_SAVEDIR, so that a folder found earlier does not stay in
        // use.
        host_forget_save_folder();
        unsetenv("QUENBO_LANGSELECT");
        // The locale of the machine running the tests must not choose the language.
        for (const char *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(v);
        host_take_language_request();
    }
    void TearDown() override
    {
        // The file goes first, because rmdir removes only an empty directory.
        std::remove((folder + "/settings.ini").c_str());
        rmdir(folder.c_str());
        unsetenv("QUENBO_SAVEDIR");
        unsetenv("QUENBO_LANGSELECT");
        unsetenv("LANG");
        host_forget_save_folder();
        res_forget_data_files();
    }
    std::string settings() const { return slurp(folder + "/settings.ini"); }
    void write_settings(const std::string &text) const
    {
        // The temporary stream closes at the end of the statement, so the text is in the file on
        // return.
        std::ofstream(folder + "/settings.ini", std::ios::binary) << text;
    }
    void load(i16 language)
    {
        // Has to come first: the load picks its table by this value.
        seg_set_i16(GAME_LANGUAGE, language);
        txt_load_table();
    }
};

}  // namespace txt_table_fixture
