// settings.ini rules and the save folder's order of sources.
#include "shell/host.h"
#include "shell/host_settings.h"
#include "testhost/testhost_settings.h"

#include "testhost/test_temp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the number as text so that the case tables can hold plain strings. The default -7 is a
// value no case text contains, so "-7" means the key was not matched, while "0" means it was
// matched without a usable number.
std::string find_all(const std::string &text, const char *key, i32 def = -7)
{
    return std::to_string(host_settings_find(text.data(), (u32)text.size(), key, def));
}

// The 8,192-byte buffer is larger than any text the tests pass, so its size does not limit the
// result. A negative return becomes "<refused>", which no case expects, so a refusal shows up as a
// failed comparison.
std::string rewrite(const std::string &text, const char *key, i32 value)
{
    std::string out(8192, '\0');
    i32 n = host_settings_rewrite(text.data(), (u32)text.size(), key, value, &out[0],
                                  (u32)out.size());
    return n < 0 ? "<refused>" : out.substr(0, (size_t)n);
}

// Reads in binary so that line ends compare byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// True for folders as well as files. stat follows links, so a link to nothing counts as missing.
bool exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Each test gets a fresh temporary folder and unresolved save folder.
class SaveFolderTest : public ::testing::Test {
protected:
    std::string tmp;
    // The environment variable and the testhost folders belong to the whole process, so values
    // left by an earlier test are cleared before the save folder is forgotten.
    void SetUp() override
    {
        tmp = make_temp_dir("quenbo-settings");
        ASSERT_FALSE(tmp.empty());
        unsetenv("QUENBO_SAVEDIR");
        testhost_set_saved_games_folder(nullptr);
        testhost_set_pref_path(nullptr);
        host_forget_save_folder();
    }
    void TearDown() override
    {
        unsetenv("QUENBO_SAVEDIR");
        testhost_set_saved_games_folder(nullptr);
        testhost_set_pref_path(nullptr);
        host_forget_save_folder();
        host_set_base_folder(".");
        std::string cmd = "rm -rf '" + tmp + "'*";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Only sets the variable. A test that has already looked up the save folder calls
    // host_forget_save_folder before relying on the new value.
    void use_folder(const std::string &dir) { setenv("QUENBO_SAVEDIR", dir.c_str(), 1); }
};

}  // namespace

// The first of two equal keys wins, and numbers beyond 32 bits stop at the limits. The number must
// stand on the key's own line: "fullscreen=\n5\n" gives 0, although strtol alone would skip the
// line end and find 5.
TEST(SettingsText, a_key_matches_only_when_equals_follows_it)
{
    struct Case {
        const char *text;
        const char *key;
        const char *expected;
    } cases[] = {
        {"fullscreen=1\nfullscreen=0\n", "fullscreen", "0"},
        {"fullscreen =1\n", "fullscreen", "-7"},
        {"fullscreenx=1\n", "fullscreen", "-7"},
        {"xfullscreen=1\n", "fullscreen", "-7"},
        {"fullscreen=12abc\n", "fullscreen", "12"},
        {"fullscreen=abc\n", "fullscreen", "0"},
        {"fullscreen=  -3\n", "fullscreen", "-3"},
        {"fullscreen=\n5\n", "fullscreen", "0"},
        {"language=1", "language", "1"},
        {"language=1\r\nfullscreen=1\r\n", "language", "1"},
        {"fullscreen=99999999999\n", "fullscreen", "2147483647"},
        {"fullscreen=-99999999999\n", "fullscreen", "-2147483648"},
        {"", "fullscreen", "-7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(find_all(c.text, c.key), c.expected) << c.text;
}

TEST(SettingsText, long_lines_are_read_whole)
{
    // A reader in 199-character chunks would see a line starting at the key here.
    std::string line = std::string(199, 'a') + "fullscreen=1\n";
    EXPECT_EQ(find_all(line, "fullscreen"), "-7");
    // Rewriting must not take the tail of the line for a key either, so the line survives whole.
    EXPECT_EQ(rewrite(line, "language", 1), line + "language=1\n");
}

// Every line with the key goes, not just the first, so two language lines become one. Near matches
// such as "language =0" are not the key and stay as they are.
TEST(SettingsText, rewrite_drops_the_key_and_appends_it_last)
{
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"fullscreen=1\nlanguage=0\nfoo=7\n", "fullscreen=1\nfoo=7\nlanguage=1\n"},
        {"language=0\nlanguage=0\n", "language=1\n"},
        {"", "language=1\n"},
        {"language =0\nlanguagex=0\n", "language =0\nlanguagex=0\nlanguage=1\n"},
        // A last line without its line end gets one instead of running into the new line.
        {"foo=7", "foo=7\nlanguage=1\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rewrite(c.text, "language", 1), c.expected) << c.text;
}

// The input is 30 * 150 + 4 = 4,504 bytes. Lines are kept or dropped whole, and one that does not
// fit does not end the copying: after 3,900 bytes a 27th long line would make 4,050, but "z=1"
// makes only 3,904.
TEST(SettingsText, rewrite_keeps_the_lines_that_fit_in_3995_bytes)
{
    std::string line(149, 'x');
    line += '\n';  // 150 bytes
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += line;
    text += "z=1\n";
    // 26 lines make 3,900 bytes; each further long line would pass 3,995 and is dropped, the
    // short one after them still fits.
    std::string expected;
    for (int i = 0; i < 26; ++i)
        expected += line;
    expected += "z=1\nlanguage=1\n";
    EXPECT_EQ(rewrite(text, "language", 1), expected);
}

TEST_F(SaveFolderTest, settings_round_trip_through_the_file)
{
    use_folder(tmp);
    EXPECT_EQ(host_settings_read("fullscreen", 5), 5) << "no file";
    host_settings_write("fullscreen", 1);
    host_settings_write("language", 1);
    host_settings_write("fullscreen", 0);
    // The second write of fullscreen removes its old line and appends the new one, which is why it
    // now follows language.
    EXPECT_EQ(slurp(tmp + "/settings.ini"), "language=1\nfullscreen=0\n");
    EXPECT_EQ(host_settings_read("fullscreen", 5), 0);
    EXPECT_EQ(host_settings_read("language", 5), 1);
    EXPECT_FALSE(exists(tmp + "/settings.ini.tmp"));
}

// The new text goes to settings.ini.tmp before settings.ini is replaced, so a failure at that step
// leaves the old value 1 in place.
TEST_F(SaveFolderTest, unwritable_settings_keep_their_old_contents)
{
    use_folder(tmp);
    host_settings_write("language", 1);
    // A folder (not empty, so it cannot be cleared away) where the temporary file must go
    // makes the write fail.
    ASSERT_EQ(mkdir((tmp + "/settings.ini.tmp").c_str(), 0700), 0);
    std::ofstream((tmp + "/settings.ini.tmp/x").c_str()) << "x";
    host_settings_write("language", 0);
    EXPECT_EQ(slurp(tmp + "/settings.ini"), "language=1\n");
}

TEST_F(SaveFolderTest, only_the_first_4_kb_of_the_file_are_read)
{
    use_folder(tmp);
    // In the second case the key starts at offset 4,091 and its equals sign is at 4,099, past the
    // 4 KB, so the part that was read must not count as a match.
    struct Case {
        const char *what;
        std::string text;
        i32 language;  // what is read, 5 = the default
    } cases[] = {
        {"a key after 4 KB", std::string(4200, '#') + "\nlanguage=1\n", 5},
        {"a key cut by the bound", std::string(4090, '#') + "\nlanguage=1\n", 5},
        {"a key within it", "language=1\n" + std::string(9000, '#') + "\n", 1},
    };
    for (const Case &c : cases) {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the read below. Opening it also empties the file of the case before.
        std::ofstream(tmp + "/settings.ini", std::ios::binary) << c.text;
        EXPECT_EQ(host_settings_read("language", 5), c.language) << c.what;
    }
    // An endless device behind the name is read no further, and the write replaces the link.
    std::remove((tmp + "/settings.ini").c_str());
    ASSERT_EQ(symlink("/dev/zero", (tmp + "/settings.ini").c_str()), 0);
    EXPECT_EQ(host_settings_read("language", 5), 5);
    host_settings_write("language", 1);
    // slurp follows links and would never finish on /dev/zero, so this also relies on the write
    // having put a regular file there. None of the zero bytes may be carried into it.
    EXPECT_EQ(slurp(tmp + "/settings.ini"), "language=1\n");
}

TEST_F(SaveFolderTest, an_unreadable_settings_file_is_left_alone)
{
    use_folder(tmp);
    // A folder of that name opens but cannot be read, as a file without read permission.
    ASSERT_EQ(mkdir((tmp + "/settings.ini").c_str(), 0700), 0);
    std::ofstream(tmp + "/settings.ini/keep") << "x";
    // The capture spans both writes, so the search below can tell one message from two.
    testing::internal::CaptureStderr();
    host_settings_write("language", 1);
    host_settings_write("fullscreen", 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(slurp(tmp + "/settings.ini/keep"), "x");
    EXPECT_FALSE(exists(tmp + "/settings.ini.tmp"));
    size_t first = said.find("settings.ini cannot be read");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("settings.ini cannot be read", first + 1), std::string::npos) << "said once";
}

// Sources are added from weakest to strongest while the earlier ones stay set, so each step proves
// precedence: base folder, per-user folder, saved games folder, then the environment variable. The
// folder is forgotten between steps so that the next call chooses again.
TEST_F(SaveFolderTest, folder_sources_in_order)
{
    std::string saved = tmp + "/saved", pref = tmp + "/pref", base = tmp + "/base";
    host_set_base_folder(base.c_str());
    EXPECT_STREQ(host_save_folder(), base.c_str()) << "only the base folder";

    host_forget_save_folder();
    testhost_set_pref_path((pref + "/").c_str());
    EXPECT_STREQ(host_save_folder(), pref.c_str()) << "per-user folder, separator dropped";
    EXPECT_TRUE(exists(pref));

    host_forget_save_folder();
    testhost_set_saved_games_folder(saved.c_str());
    setenv("QUENBO_SAVEDIR", "", 1);
    // The backslash is an ordinary character in a POSIX file name, so here this names a single
    // entry inside tmp, not a folder below "saved".
    EXPECT_EQ(host_save_folder(), saved + "\\Quenbo Vorlanth") << "an empty variable is unset";

    host_forget_save_folder();
    use_folder(tmp + "/env");
    EXPECT_EQ(host_save_folder(), tmp + "/env");
    EXPECT_TRUE(exists(tmp + "/env"));
}

// The parent "a" is missing, so "a/b" cannot be made. The path is still returned, no other source
// is tried, and reading a setting gives the default.
TEST_F(SaveFolderTest, folder_is_created_without_parents)
{
    use_folder(tmp + "/a/b");
    EXPECT_EQ(host_save_folder(), tmp + "/a/b");
    EXPECT_FALSE(exists(tmp + "/a"));
    EXPECT_EQ(host_settings_read("language", 3), 3);
}

TEST_F(SaveFolderTest, paths_too_long_are_refused_not_cut)
{
    std::string huge = tmp + "/" + std::string(700, 'q');
    use_folder(huge);
    testhost_set_pref_path((tmp + "/pref").c_str());
    EXPECT_EQ(host_save_folder(), tmp + "/pref") << "a folder too long for the path is skipped";

    host_forget_save_folder();
    // The path is 591 characters long whatever the length of tmp, provided that is under 590.
    // Adding "/settings.ini" makes 604, which is refused, while "/x" makes 593 and fits.
    std::string just_fits = tmp + "/" + std::string(590 - tmp.size(), 'q');
    use_folder(just_fits);
    ASSERT_EQ(host_save_folder(), just_fits);
    char out[HOST_PATH_MAX];
    EXPECT_EQ(host_save_folder_file(out, sizeof out, "settings.ini"), -1);
    // With no usable path for settings.ini the write has no effect, so the read returns its
    // default 4 and not the 1 just passed.
    host_settings_write("language", 1);
    EXPECT_EQ(host_settings_read("language", 4), 4);
    EXPECT_EQ(host_save_folder_file(out, sizeof out, "x"), 0);
    EXPECT_EQ(out, just_fits + "/x");
}
