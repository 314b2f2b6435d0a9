// The generated data files: they pass the check, they come out the same on every run, and the
// check itself notices each kind of fault it is there for.
#include "asset_manifest.h"
#include "check.h"
#include "enc_bytes.h"
#include "enc_image_set.h"
#include "enc_lzw.h"
#include "enc_rle.h"
#include "enc_string_table.h"
#include "rsc_container.h"
#include "rscgen.h"

#include "testhost/test_temp.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string failures_of(const CheckReport &r)
{
    std::string s;
    for (const CheckFailure &f : r.failures)
        s += std::to_string(f.number) + ": " + f.message + "\n";
    return s;
}

TEST(GeneratedData, build_output_passes_the_check)
{
    // Checks the files already in QUENBO_DATA_OUT instead of generating a fresh set.
    CheckReport r = check_data_dir(QUENBO_DATA_OUT);
    EXPECT_TRUE(r.failures.empty()) << failures_of(r);
}

std::string temp_dir()
{
    return make_temp_dir("rscgen_test");
}

TEST(GeneratedData, same_sources_give_byte_identical_files)
{
    std::string a = temp_dir(), b = temp_dir();
    // Stops on an empty name, because the paths below would otherwise become /SOURCE1.RSC and so
    // on, in the root folder.
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(rsc_generate(a), 0);
    ASSERT_EQ(rsc_generate(b), 0);
    for (const char *name : {"SOURCE1.RSC", "SOURCE2.RSC", "SOURCE1.qnbz", "SOURCE2.qnbz"}) {
        SCOPED_TRACE(name);
        std::vector<u8> x, y;
        ASSERT_TRUE(rsc_read_file(a + "/" + name, x));
        ASSERT_TRUE(rsc_read_file(b + "/" + name, y));
        EXPECT_EQ(x, y);
        // rmdir below takes only an empty folder, so each generated file has to go first. A new
        // output file must join the name list, or it is neither compared nor removed.
        std::remove((a + "/" + name).c_str());
        std::remove((b + "/" + name).c_str());
    }
    rmdir(a.c_str());
    rmdir(b.c_str());
}

// ---- The check on small hand-built files -------------------------------------------------

std::vector<u8> text_table(int count)
{
    std::vector<u8> t;
    // The explicit lengths 5 and 6 keep the closing zero byte in each string; without them the
    // constructor would stop before it and the texts would run together.
    for (int i = 0; i < count; ++i)
        enc_append_bytes(t, i % 2 ? std::string("Text\0", 5) : std::string("-----\0", 6));
    return t;
}

std::vector<u8> song(u8 version)
{
    std::vector<u8> raw(40, 0x80);
    raw[3] = version;
    // Nine 16-bit channel offsets fill bytes 7 to 24. Channel 0 gets 25, the first byte after
    // them, and the others stay 0. Its data is the 14 bytes of 0x80 from 25 to 38, two for each
    // delay, and the end at 39.
    for (int c = 0; c < 9; ++c)
        enc_put_u16(raw, 7 + 2 * c, 0);
    enc_put_u16(raw, 7, 25);
    raw[39] = 0x00;  // channel 0: seven delays, then its end
    return enc_lzw(raw);
}

std::vector<u8> animation(int frames)
{
    std::vector<u8> start(ENC_ANIM_PIXELS, 0);
    std::vector<std::vector<u8>> f;
    for (int i = 0; i < frames; ++i) {
        // The picture carries over from frame to frame, so each one differs from the last in a
        // single pixel: frame 0 sets pixel 0 to 1, frame 34 sets pixel 10,200 to 35. The last
        // index must stay below ENC_ANIM_PIXELS.
        start[i * 300] = (u8)(i + 1);
        f.push_back(start);
    }
    return enc_animation(std::vector<u8>(ENC_ANIM_PIXELS, 0), f);
}

std::vector<u8> frames(int count, int width, int height)
{
    std::vector<EncImage> im(count, EncImage{width, height, std::vector<u8>((size_t)width * height, 1)});
    return enc_image_set(im);
}

// Twelve frame pieces of 53 rows in all, 8 px wide: a sheet of 2 + 96 + 424 = 522 bytes, the
// least the game accepts; `extra` rows more go onto the first piece.
std::vector<u8> view_frame(int extra)
{
    std::vector<EncImage> im;
    for (int i = 0; i < 12; ++i) {
        // Five pieces of 5 rows and seven of 4 make 25 + 28 = 53. An extra of 7 adds 7 x 8 = 56
        // bytes, which takes the sheet from 522 to 578.
        int rows = (i < 5 ? 5 : 4) + (i == 0 ? extra : 0);
        im.push_back(EncImage{8, rows, std::vector<u8>((size_t)8 * rows, (u8)(i + 1))});
    }
    return enc_image_set(im);
}

// The office sheet with the open safe, the lamp's light and the blocks game's entries at their sizes, all opaque; `block_width`
// for the first block and one transparent pixel in the screen when asked.
std::vector<u8> office_sheet(int block_width = 5, bool hole_in_screen = false, int light_width = 16)
{
    std::vector<EncImage> im(26, EncImage{24, 16, std::vector<u8>(24 * 16, 1)});
    // Takes the entry number counted from 1 and replaces the whole image, so the 24x16 default
    // remains only for entries not set below.
    auto set = [&](int e, int w, int h) { im[(size_t)e - 1] = EncImage{w, h, std::vector<u8>((size_t)w * h, 2)}; };
    set(1, 27, 50);  // the open safe
    set(8, light_width, 12);  // the desk lamp's light inside the pile's 40x16 work bitmap
    set(11, 112, 108);
    // Only entry 12 takes block_width; the other five blocks stay 5x5, so the check has to notice
    // a single wrong block.
    for (int e = 12; e <= 17; ++e)
        set(e, e == 12 ? block_width : 5, 5);
    set(18, 13, 12);
    set(19, 13, 12);
    set(20, 13, 10);
    set(21, 13, 10);
    for (int e = 22; e <= 26; ++e)
        set(e, 19, 18);
    // Index 10 is entry 11, the 112x108 screen. The pixel cleared is column 40 of row 50, and
    // value 0 is the transparent one.
    if (hole_in_screen)
        im[10].pixels[112 * 50 + 40] = 0;
    return enc_image_set(im);
}

std::vector<u8> film_texts(int strings_in_entry_7)
{
    std::vector<std::vector<std::string>> e(200, {"Title", "About it"});
    // Index 6 is entry 7. Resizing to 1 drops its second string, 3 appends an "x", and 2 leaves it
    // like the others.
    e[6].resize(strings_in_entry_7, "x");
    return enc_string_table(e);
}

std::vector<u8> ad_texts(int silent_contract)
{
    std::vector<u8> v;
    // Each table is 51 length words, the first of them 0, followed by the texts without
    // separators. A silent contract has length 0 and no text, in the first table only. Contracts
    // count from 1, so passing 0 silences none.
    for (int table = 0; table < 2; ++table) {
        enc_append_u16(v, 0);
        for (int i = 1; i <= 50; ++i)
            enc_append_u16(v, i == silent_contract && table == 0 ? 0 : 3);
        for (int i = 1; i <= 50; ++i)
            if (!(i == silent_contract && table == 0))
                enc_append_bytes(v, "Ads");
    }
    return v;
}

std::vector<u8> news_texts(const std::string &story_9)
{
    std::vector<std::vector<u8>> e(400, {'N', 'e', 'w', 's', ' ', '#', '1'});
    // Index 8 is story 9; the other 399 stories keep the sound text "News #1".
    e[8].assign(story_9.begin(), story_9.end());
    return enc_offset_table(e);
}

// A small data set in which every present resource is sound.
std::vector<Resource> sound_set()
{
    // Each entry is resource number, file number (1 or 2) and bytes. The fault tests change one
    // resource of this set at a time, so all of it has to pass by itself.
    return {
        {201, 2, std::vector<u8>(4623, 0)},
        {208, 2, std::vector<u8>(6084, 0)},
        {164, 2, std::vector<u8>(4578, 0)},
        {253, 2, text_table(430)},
        {207, 2, film_texts(2)},
        {46, 2, ad_texts(0)},
        {49, 2, news_texts("Story #2 and #5")},
        {4, 1, view_frame(0)},
        {17, 1, frames(10, 13, 19)},
        {181, 1, office_sheet()},
        {78, 1, song(2)},
        {300, 1, animation(35)},
    };
}

CheckReport check_set(const std::vector<Resource> &set)
{
    // Both calls get the whole set; the file number in each resource decides which of the two
    // files it goes into.
    return check_data_files(rsc_build_file(set, 1), rsc_build_file(set, 2));
}

// Replaces (or adds) resource n in the set.
std::vector<Resource> with(std::vector<Resource> set, Resource r)
{
    // Number and file must both match. The same number in the other file is therefore added beside
    // the old copy, which is how the test for a resource in both files gets its duplicate.
    for (Resource &old : set)
        if (old.number == r.number && old.file == r.file) {
            old = r;
            return set;
        }
    set.push_back(r);
    return set;
}

TEST(DataCheck, a_sound_set_passes_and_lists_what_is_not_written)
{
    std::vector<Resource> set = sound_set();
    CheckReport r = check_set(set);
    EXPECT_TRUE(r.failures.empty()) << failures_of(r);
    EXPECT_EQ(r.checked, (int)set.size());
    // This holds only while every resource of the sound set has its own manifest entry, so a
    // resource added to the set must be in the manifest too.
    EXPECT_EQ(r.absent.size(), sizeof ASSET_MANIFEST / sizeof ASSET_MANIFEST[0] - set.size());
}

struct FaultCase {
    const char *name;
    Resource change;      // replaces the sound copy of that number, or joins the set
    // Needed for the wrong-file case: with() would keep the copy in file 2, and the fault would
    // then be a duplicate.
    bool moved = false;   // the sound copy in the other file goes
};

std::vector<Resource> without(std::vector<Resource> set, int number)
{
    for (size_t i = 0; i < set.size(); ++i)
        if (set[i].number == number)
            set.erase(set.begin() + (long)i--);
    return set;
}

TEST(DataCheck, each_fault_is_reported_on_its_resource)
{
    std::vector<u8> lzw_long = song(2);
    // The packed codes still give 40 bytes, while the header now states 41.
    enc_put_u16(lzw_long, 0, enc_get_u16(lzw_long, 0) + 1);  // header promises one byte more
    std::vector<u8> cut_set = frames(10, 13, 19);
    cut_set.pop_back();
    // Many cases sit right beside a limit, such as 429 and 431 texts around the sound 430. Twelve
    // 8x4 pieces make 2 + 96 + 384 = 482 bytes, below the 522 of the sound view frame.
    const FaultCase cases[] = {
        {"record one byte short", {201, 2, std::vector<u8>(4622, 0)}},
        {"initial tables too long", {208, 2, std::vector<u8>(6801, 0)}},
        {"coverage map too short", {164, 2, std::vector<u8>(4577, 0)}},
        {"coverage map row 108 not empty", {164, 2, [] { std::vector<u8> m(4578, 0); m[4577] = 1; return m; }()}},
        {"text table with 429 texts", {253, 2, text_table(429)}},
        {"text table with 431 texts", {253, 2, text_table(431)}},
        {"text longer than the copy buffer", {253, 2, [] { std::vector<u8> t = text_table(429);
                                                          // The long text brings the count back to 430, so its
                                                          // length of 500 is the only fault.
                                                          t.insert(t.end(), 500, 'x'); t.push_back(0); return t; }()}},
        {"film entry with three strings", {207, 2, film_texts(3)}},
        {"film entry with one string", {207, 2, film_texts(1)}},
        {"contract without advertiser", {46, 2, ad_texts(17)}},
        {"story with #6", {49, 2, news_texts("Story #6")}},
        {"story with a bare #", {49, 2, news_texts("100# sure")}},
        {"story with six placeholders", {49, 2, news_texts("#1#2#3#4#5#1")}},
        {"figure frames of 20 rows", {17, 1, frames(10, 13, 20)}},
        {"figure frames of 17 px", {17, 1, frames(10, 17, 19)}},
        {"nine figure frames", {17, 1, frames(9, 13, 19)}},
        {"image set cut short", {17, 1, cut_set}},
        {"blocks of 6 px", {181, 1, office_sheet(6)}},
        {"blocks screen with a transparent pixel", {181, 1, office_sheet(5, true)}},
        {"office light wider than its work bitmap", {181, 1, office_sheet(5, false, 32)}},
        {"view frame sheet of 482 bytes", {4, 1, frames(12, 8, 4)}},
        {"view frame sheet of 578 bytes", {4, 1, view_frame(7)}},
        {"song version 3", {78, 1, song(3)}},
        {"LZW header promises more", {78, 1, lzw_long}},
        {"intro stream of 34 frames", {300, 1, animation(34)}},
        {"disk-media marker", {500, 2, {1}}},
        {"save-file number", {211, 2, {1}}},
        {"in the wrong file", {201, 1, std::vector<u8>(4623, 0)}, true},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An encoder that returned nothing would make the case fail for a reason other than the
        // one it names.
        ASSERT_FALSE(c.change.bytes.empty());
        std::vector<Resource> set = with(c.moved ? without(sound_set(), c.change.number) : sound_set(), c.change);
        CheckReport r = check_set(set);
        ASSERT_FALSE(r.failures.empty());
        // One fault may give several failures, but they must all name the changed resource; one on
        // another number means that the sound set itself is broken.
        for (const CheckFailure &f : r.failures)
            EXPECT_EQ(f.number, c.change.number) << f.message;
    }
}

// A sheet of resource `number` whose entries have the sizes the screens draw them at (other
// entries 8x8); entry `entry`, when given, is w x h instead.
std::vector<u8> shaped_sheet(int number, int entry = 0, int w = 0, int h = 0)
{
    const AssetEntry *a = asset_find(number);
    // A number that the manifest does not know gives a sheet of one entry.
    std::vector<EncImage> im(a ? a->min_entries : 1, EncImage{8, 8, std::vector<u8>(64, 1)});
    auto set = [&im](int e, int ew, int eh) {
        im[(size_t)(e - 1)] = EncImage{ew, eh, std::vector<u8>((size_t)ew * eh, 1)};
    };
    for (const AssetShape &shape : ASSET_SHAPES)
        if (shape.number == number)
            for (int e = shape.first; e <= shape.last && e <= (int)im.size(); ++e)
                set(e, shape.min_width, shape.min_height);
    // Comes after the shape loop so that the requested size wins. The entry must lie within the
    // sheet, as set() does not check its index.
    if (entry > 0)
        set(entry, w, h);
    return enc_image_set(im);
}

TEST(DataCheck, a_control_that_does_not_fill_the_rectangle_it_is_drawn_into_is_refused)
{
    struct Case {
        const char *name;
        int number, entry, w, h;
    } cases[] = {
        {"options switch slider of 16 px", 175, 23, 16, 8},
        {"chart background tile of 16x16", 175, 2, 16, 16},
        {"save slot field of 24 rows", 182, 5, 79, 24},
        {"planner page tab as a 72-px header", 150, 9, 72, 8},
        {"planner tool as a thin bar", 150, 1, 16, 8},
        {"open safe wider than the safe", 181, 1, 32, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same sheet without the odd entry has to pass first, which ties the single failure
        // below to that entry's size.
        CheckReport sound = check_set(with(sound_set(), {c.number, 1, shaped_sheet(c.number)}));
        EXPECT_TRUE(sound.failures.empty()) << failures_of(sound);
        CheckReport r = check_set(with(sound_set(), {c.number, 1, shaped_sheet(c.number, c.entry, c.w, c.h)}));
        ASSERT_EQ(r.failures.size(), 1u) << failures_of(r);
        EXPECT_EQ(r.failures[0].number, c.number);
        // The " is" after the number keeps entry 1 from matching a message about entry 11.
        EXPECT_NE(r.failures[0].message.find("entry " + std::to_string(c.entry) + " is"), std::string::npos)
            << r.failures[0].message;
    }
}

TEST(DataCheck, a_resource_in_both_files_is_reported)
{
    // File 2 already holds a sound 253, so with() adds this equal copy to file 1 and the
    // duplication is the only fault.
    std::vector<Resource> set = with(sound_set(), {253, 1, text_table(430)});
    CheckReport r = check_set(set);
    ASSERT_FALSE(r.failures.empty());
    EXPECT_EQ(r.failures[0].number, 253);
}

}  // namespace
