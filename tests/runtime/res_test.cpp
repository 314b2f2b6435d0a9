// Resources by number over small in-memory data files, and save files in a temporary folder.
#include "game/game_hooks.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_settings.h"

#include "testhost/test_temp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// A data file: the 600-entry directory, then each resource's bytes. Entries can be forced to
// other values to make them invalid.
struct DataFile {
    std::map<int, std::vector<u8>> resources;
    // An override takes effect only for a number that is also in resources, because build() walks
    // that map and looks here for each entry it finds.
    std::map<int, std::pair<u32, u32>> forced;  // n -> {offset, length}
    std::vector<u8> build() const
    {
        // The directory starts as zeros, so a number that is not in the map has offset 0 and
        // length 0, the same length as an empty resource.
        std::vector<u8> f(RES_DIR_BYTES, 0);
        for (auto &[n, bytes] : resources) {
            u32 off = (u32)f.size(), len = (u32)bytes.size();
            f.insert(f.end(), bytes.begin(), bytes.end());
            auto it = forced.find(n);
            if (it != forced.end())
                off = it->second.first, len = it->second.second;
            // An entry is six bytes, low byte first: four for the offset and two for the length.
            // Resource 1 of the fixture's first file starts at 3600 (0x0E10) and has 15 bytes, so
            // its entry at byte 6 reads 10 0E 00 00 0F 00 in hex.
            for (int k = 0; k < 4; ++k)
                f[6 * n + k] = (u8)(off >> 8 * k);
            f[6 * n + 4] = (u8)len;
            f[6 * n + 5] = (u8)(len >> 8);
        }
        return f;
    }
};

std::vector<u8> bytes(const std::string &s) { return std::vector<u8>(s.begin(), s.end()); }

// A file that cannot be opened gives an empty string, so a comparison with expected text fails
// instead of the helper.
std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Hands back the raw result through got and the text it covers; a result of 0 or -1 gives an empty
// string. The buffer holds 64 bytes whatever length is asked for, so a caller asking for 100
// relies on the resource being shorter. Bytes that were counted but not written would show as '#'.
std::string read_str(i32 n, i32 offset, i32 length, i32 *got)
{
    std::string buf(64, '#');
    *got = res_read(n, &buf[0], offset, length);
    return buf.substr(0, *got > 0 ? (size_t)*got : 0);
}

class ResTest : public ::testing::Test {
protected:
    // The built files are members, so the bytes behind the installed pointers last until the next
    // install or the end of the test.
    std::vector<u8> f1, f2;
    std::string tmp;
    void install(const DataFile &a, const DataFile &b)
    {
        f1 = a.build();
        f2 = b.build();
        res_install_data_files(f1.data(), (u32)f1.size(), f2.data(), (u32)f2.size());
    }
    void SetUp() override
    {
        tmp = make_temp_dir("quenbo-res");
        ASSERT_FALSE(tmp.empty());
        setenv("QUENBO_SAVEDIR", tmp.c_str(), 1);
        // The folder must be forgotten after the variable is set, or a folder remembered from an
        // earlier test could still be in use.
        host_forget_save_folder();
        seg_reset();
        game_install_hooks();
        // With a fresh arena, blocks that one test leaves unfreed do not carry over into the next.
        mem_reset_arena();
        DataFile a, b;
        a.resources[1] = bytes("one-from-file-1");
        b.resources[1] = bytes("one-from-file-2");
        a.resources[2] = bytes("");
        b.resources[2] = bytes("two-from-file-2");
        a.resources[3] = bytes("three-overrun");
        // The first file is only 3648 bytes long, so an entry reaching to 3600 + 60000 = 63600
        // runs far past its end.
        a.forced[3] = {3600, 60000};
        b.resources[3] = bytes("three-from-file-2");
        a.resources[4] = bytes("0123456789");
        // The number 209 belongs to the save files, so this entry is bait: reads of 209 must not
        // return it.
        a.resources[209] = bytes("not a save");
        install(a, b);
    }
    void TearDown() override
    {
        // The data files are dropped while f1 and f2 still exist; the vectors themselves go only
        // when the fixture is destroyed.
        res_forget_data_files();
        unsetenv("QUENBO_SAVEDIR");
        host_forget_save_folder();
        std::string cmd = "rm -rf '" + tmp + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
};

}  // namespace

TEST_F(ResTest, data_file_selection)
{
    struct Case {
        i32 n;
        const char *expected;
    } cases[] = {
        {1, "one-from-file-1"},
        {2, "two-from-file-2"},  // empty entry in file 1
        {3, "three-from-file-2"},  // entry running past the end of file 1
    };
    for (const Case &c : cases) {
        i32 got;
        EXPECT_EQ(read_str(c.n, 0, 100, &got), c.expected) << c.n;
        EXPECT_EQ(res_size(c.n), (i32)std::string(c.expected).size()) << c.n;
    }
    // The odd starting value proves that a failed lookup writes 0 to the length and does not leave
    // it alone.
    u32 len = 99;
    EXPECT_EQ(res_find(5, &len), nullptr);
    EXPECT_EQ(len, 0u);
}

TEST_F(ResTest, reads_are_cut_to_the_resource)
{
    struct Case {
        i32 offset, length;
        i32 result;
        const char *text;
    } cases[] = {
        {6, 10, 4, "6789"},   // 4 bytes before the end
        {10, 10, 0, ""},      // at the end
        {50, 10, 0, ""},      // past the end
        {2, 3, 3, "234"},
        {0, 0, 0, ""},
        {0, -5, 0, ""},
        {-3, 10, 0, ""},      // never bytes before the resource
    };
    for (const Case &c : cases) {
        i32 got;
        EXPECT_EQ(read_str(4, c.offset, c.length, &got), c.text) << c.offset << "," << c.length;
        EXPECT_EQ(got, c.result) << c.offset << "," << c.length;
    }
    char buf[4];
    // Resource 4 has 10 bytes, so a read of 4 from offset 8 gets only the last 2.
    EXPECT_EQ(res_read_part(4, buf, 8, 4), 2);
    char all[64];
    EXPECT_EQ(res_read_all(4, all), 10);
}

TEST_F(ResTest, numbers_without_data_go_to_the_save_files)
{
    i32 got;
    // The list takes in an unused number, 209 whose data entry must be passed over, numbers around
    // the end of the save range, 600 just past the directory, 65746 which is 210 in its low 16
    // bits, and a negative number. No save has been written yet, so all of them give -1.
    for (i32 n : {5, 209, 219, 220, 600, 65535 + 211, -1}) {
        read_str(n, 0, 10, &got);
        EXPECT_EQ(got, -1) << n;
        EXPECT_EQ(res_size(n), -1) << n;
    }
    EXPECT_EQ(res_media_kind(), 2);
}

TEST_F(ResTest, short_data_files_do_not_count)
{
    std::vector<u8> a = DataFile{}.build();
    // One byte less than a full directory disqualifies the first file, while the second still
    // serves its own resources.
    a.resize(RES_DIR_BYTES - 1);
    DataFile b;
    b.resources[1] = bytes("from-2");
    std::vector<u8> bb = b.build();
    res_install_data_files(a.data(), (u32)a.size(), bb.data(), (u32)bb.size());
    EXPECT_EQ(res_data_present(), 0);
    i32 got;
    EXPECT_EQ(read_str(1, 0, 10, &got), "from-2");
}

TEST_F(ResTest, save_files_round_trip)
{
    const char data[] = "a saved game";
    // The length 12 leaves out the string's closing NUL, which must not reach the file.
    EXPECT_EQ(res_write_save(210, data, 12), 12);
    EXPECT_EQ(slurp(tmp + "/210.HES"), "a saved game");
    i32 got;
    EXPECT_EQ(read_str(210, 2, 100, &got), "saved game");
    EXPECT_EQ(res_size(210), 12);

    // Stored low byte first, this value is the letters ABCD, so the file shows that the segment is
    // written from offset 0.
    seg_set_u32(0, 0x44434241);
    EXPECT_EQ(res_write_segment(209, 400), 400);
    std::string dir = slurp(tmp + "/209.HES");
    ASSERT_EQ(dir.size(), 400u);
    EXPECT_EQ(dir.substr(0, 4), "ABCD");
    EXPECT_EQ(read_str(209, 0, 4, &got), "ABCD") << "209 comes from the save folder";

    FILE *f = res_open_save_file(210, "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // 208 lies just below the directory save 209, and 220 is refused even for writing. The stat at
    // the end makes sure that neither refused write created a file.
    EXPECT_EQ(res_open_save_file(208, "rb"), nullptr);
    EXPECT_EQ(res_open_save_file(220, "wb"), nullptr);
    EXPECT_EQ(res_write_save(220, data, 12), -1);
    struct stat st;
    EXPECT_NE(stat((tmp + "/220.HES").c_str(), &st), 0);
}

TEST_F(ResTest, a_failed_save_keeps_the_old_one)
{
    ASSERT_EQ(res_write_save(211, "old save", 8), 8);
    // The disk fills up: writes beyond 64 bytes fail.
    std::vector<u8> big(4096, 7);
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Only the soft limit is lowered; the hard limit stays as it was, so the old value can be set
    // again afterwards.
    struct rlimit small = old_limit;
    small.rlim_cur = 64;
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the save code can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    i32 result = res_write_save(211, big.data(), (u16)big.size());
    // The limit and the handler are restored before any check runs, because a failing check
    // prints, and output sent to a file would meet the same limit.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(slurp(tmp + "/211.HES"), "old save");
    struct stat st;
    // The temporary file must be gone too, so a failed save leaves the folder as it was.
    EXPECT_NE(stat((tmp + "/211.HES.tmp").c_str(), &st), 0);

    // A save folder that is not there.
    setenv("QUENBO_SAVEDIR", (tmp + "/missing/deeper").c_str(), 1);
    host_forget_save_folder();
    EXPECT_EQ(res_write_save(211, "new", 3), -1);
    EXPECT_EQ(res_write_segment(211, 3), -1);
}

TEST_F(ResTest, save_paths_too_long_are_refused)
{
    std::string dir = tmp + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    std::string cmd = "mkdir -p '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The slash and the padding bring the folder to exactly 596 characters, whatever the length of
    // tmp. The path is built from several parts because a single file name is usually limited to
    // 255 bytes.
    dir += "/" + std::string(595 - dir.size(), 'c');
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    setenv("QUENBO_SAVEDIR", dir.c_str(), 1);
    host_forget_save_folder();
    // The folder itself still comes back whole; it is the added "/212.HES", making 604 characters,
    // that must be refused.
    ASSERT_EQ(std::string(host_save_folder()), dir);
    EXPECT_EQ(res_write_save(212, "x", 1), -1);
    EXPECT_EQ(res_open_save_file(212, "wb"), nullptr);
    cmd = "test -z \"$(ls -A '" + dir + "')\"";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "no file under a cut-short name";
}

TEST_F(ResTest, sprite_sheet_sizes_from_the_header)
{
    DataFile a;
    // The first byte is the image count, then come a width and a height for each image. The
    // decoded size is 2 bytes, 8 per image, and the width rounded up to a multiple of 8 times the
    // height: here 2 + 16 + 16 * 3 = 66.
    a.resources[10] = {2, 9, 3, 0, 5, 0xAA};            // 9x3 adds 48, 0x5 adds nothing
    a.resources[11] = {5, 8, 8};                         // header cut short
    a.resources[12] = {0};                               // no images
    a.resources[13] = {2, 255, 255, 255, 255};           // 130,578 bytes: no sheet holds it
    a.resources[14] = {1, 255, 255};                     // 65,290 bytes
    install(a, DataFile{});
    struct Case {
        i32 n;
        i32 raw;
        u16 decoded;
    } cases[] = {
        {10, 6, 2 + 16 + 48},
        {11, 3, 2},
        {12, 1, 2},
        {13, 5, 0},
        {14, 3, 2 + 8 + 32 * 255 * 8},
        {15, -1, 2},
    };
    for (const Case &c : cases) {
        // Neither starting value is an expected result, so a call that leaves an output unwritten
        // fails the check.
        i32 raw = 0;
        u16 decoded = 1;
        EXPECT_EQ(res_sprite_sheet_sizes(c.n, &raw, &decoded), c.raw) << c.n;
        EXPECT_EQ(raw, c.raw) << c.n;
        EXPECT_EQ(decoded, c.decoded) << c.n;
    }
    u16 decoded = 0;
    EXPECT_EQ(res_wait_sizes(10, &decoded), 6);
    EXPECT_EQ(decoded, 66);
}

TEST_F(ResTest, load_gives_a_zeroed_block_with_16_spare_bytes)
{
    u32 block = res_load(4);
    ASSERT_NE(block, 0u);
    // The 16 extra bytes are part of the block's own size here: 10 + 16 = 26.
    EXPECT_EQ(mem_block_size(block), 26u);
    const u8 *p = mem_at<u8>(block);
    EXPECT_EQ(std::string((const char *)p, 10), "0123456789");
    for (int i = 10; i < 26; ++i)
        EXPECT_EQ(p[i], 0) << i;
    mem_free(block);

    char buf[32] = {};
    EXPECT_EQ(res_read_untimed(1, buf, sizeof buf), 15);
    EXPECT_STREQ(buf, "one-from-file-1");
    // A buffer smaller than the resource takes only what it holds.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(res_read_untimed(1, small, 4), 4);
    // The fifth character was outside the length given, so it must still be the original x.
    EXPECT_EQ(std::string(small, 5), "one-x");
}

TEST_F(ResTest, preload_fills_the_sheet_cache_row)
{
    DataFile a;
    a.resources[12] = {1, 16, 2, 0x55};
    install(a, DataFile{});
    res_preload(12, 2);
    // A cache row is six bytes, a 32-bit handle followed by the 16-bit decoded size. Row 2
    // therefore has its handle at 12 and its size at 16, and row 1 starts at 6.
    u32 raw = seg_u32(RES_SHEET_CACHE + 12);
    ASSERT_NE(raw, 0u);
    EXPECT_EQ(mem_block_size(raw), 4u + 16u);
    EXPECT_EQ(mem_at<u8>(raw)[1], 16);
    EXPECT_EQ(seg_u16(RES_SHEET_CACHE + 16), 2 + 8 + 2 * 2 * 8);
    EXPECT_EQ(res_sheet_cache(2)->raw, raw);
    EXPECT_EQ(seg_u32(RES_SHEET_CACHE + 6), 0u) << "other rows stay empty";
}

TEST_F(ResTest, a_missing_resource_waits_and_says_so_once)
{
    std::string path = tmp + "/213.HES";
    // The disk comes back after a while, and the player clicks: the click stands as the input
    // event until a frame-pump pass has taken it.
    bool done = false;
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        std::ofstream(path, std::ios::binary) << "arrived";
        i16 *event = reinterpret_cast<i16 *>(seg_ptr(GAME_VARS + 2 * GAME_VAR_INPUT_EVENT));
        // The flag and the event word are plain variables shared by two threads, so both sides
        // reach them through atomic operations.
        while (!__atomic_load_n(&done, __ATOMIC_SEQ_CST)) {
            __atomic_store_n(event, (i16)INPUT_EVENT_SELECT, __ATOMIC_SEQ_CST);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    testing::internal::CaptureStderr();
    u16 decoded = 0;
    i32 raw = res_wait_sizes(213, &decoded);
    __atomic_store_n(&done, true, __ATOMIC_SEQ_CST);
    std::string err = testing::internal::GetCapturedStderr();
    // The thread uses path and done by reference, so it must end before they go out of scope.
    // Joining ahead of the ASSERT also matters: an early return with the thread still joinable
    // would terminate the program.
    later.join();
    EXPECT_EQ(raw, 7);
    const std::string line = "resource 213 is missing";
    size_t at = err.find(line);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(line, at + 1), std::string::npos) << err;
}

TEST_F(ResTest, media_kind_follows_resource_500)
{
    DataFile a;
    a.resources[RES_MEDIA_MARKER] = {1};
    install(a, DataFile{});
    EXPECT_EQ(res_media_kind(), 1);
}

// "AAA" packed: literal 'A', then the code being defined.
const u8 PACKED_AAA[] = {3, 0, 3, 0, 0, 8, 9, 0, 0x20, 0xC0, 0x80};

TEST_F(ResTest, unpack_checks_length_and_destination)
{
    // The dashes show how far the output reaches: exactly three bytes change and no NUL is added.
    char dst[8] = "-------";
    EXPECT_EQ(res_unpack(PACKED_AAA, dst), 0);
    EXPECT_STREQ(dst, "AAA----");

    // The header promises 4 bytes: the output does not match it.
    u8 wrong[sizeof PACKED_AAA];
    std::memcpy(wrong, PACKED_AAA, sizeof wrong);
    wrong[0] = 4;
    char dst2[8] = "-------";
    EXPECT_EQ(res_unpack(wrong, dst2), -1);
    EXPECT_STREQ(dst2, "-------");

    // An arena block too small for the output is left alone.
    u32 small = mem_calloc(2, 1);
    EXPECT_EQ(res_unpack(PACKED_AAA, mem_ptr(small)), -1);
    EXPECT_EQ(mem_at<u8>(small)[0], 0);
    u32 fits = mem_calloc(3, 1);
    EXPECT_EQ(res_unpack(PACKED_AAA, mem_ptr(fits)), 0);
    EXPECT_EQ(std::string(mem_at<char>(fits), 3), "AAA");

    // Packed bytes in a block that ends before its codes: the decoder reads only the block.
    u32 cut = mem_calloc(9, 1);
    std::memcpy(mem_ptr(cut), PACKED_AAA, 9);
    char dst3[8] = "-------";
    EXPECT_EQ(res_unpack(mem_ptr(cut), dst3), -1);
    EXPECT_STREQ(dst3, "-------");

    // The tail of the image holds only what is left of it.
    EXPECT_EQ(res_unpack(PACKED_AAA, seg_ptr(0) + SEG_IMAGE_SIZE - 2), -1);
    EXPECT_EQ(res_unpack(PACKED_AAA, seg_ptr(0) + SEG_IMAGE_SIZE - 3), 0);
}

TEST_F(ResTest, block_room_is_the_real_length)
{
    u32 a = mem_calloc(100, 1);
    u32 b = mem_calloc(40, 1);
    const u8 *pa = mem_at<u8>(a), *pb = mem_at<u8>(b);
    // The second argument is an upper limit. Inside an arena block or the image the answer is the
    // smaller of that limit and the bytes left, as in 100 - 37 = 63; for other memory the length
    // is unknown and the limit comes back as it is.
    EXPECT_EQ(res_block_room(pa, 65536), 100u);
    EXPECT_EQ(res_block_room(pa + 37, 65536), 63u);
    EXPECT_EQ(res_block_room(pa + 37, 10), 10u);
    EXPECT_EQ(res_block_room(pb + 39, 65536), 1u);
    EXPECT_EQ(res_block_room(pb + 40, 65536), 0u) << "the spare bytes are not room";
    u8 host[4];
    EXPECT_EQ(res_block_room(host, 1234), 1234u);
    EXPECT_EQ(res_block_room(seg_ptr(0xFFF0), 65536), 16u);
}
