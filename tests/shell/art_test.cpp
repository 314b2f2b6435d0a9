// The generated pictures meet the code that draws them: sheet sizes and entry shapes the game's
// arithmetic relies on, fonts inking only their widths, the intro never needing colour 100.
// With QUENBO_ART_DUMP=DIR set, the test also writes BMP views of whole screens into DIR.
#include "art.h"
#include "asset_manifest.h"
#include "runtime/seg_init_tables.h"
#include "shell/host_decode.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A decoded sheet: the game's decoder over one generated resource.
struct Sheet {
    std::vector<Canvas> images;
    u32 bytes = 0;  // the sprite sheet the game builds: 2 + 8 per entry + padded rows
};

const std::map<int, std::vector<u8>> &art()
{
    static std::map<int, std::vector<u8>> all = [] {
        std::vector<Resource> out;
        art_resources(out);
        std::map<int, std::vector<u8>> m;
        for (Resource &r : out)
            m[r.number] = r.bytes;
        return m;
    }();
    return all;
}

Sheet decode(int n)
{
    Sheet s;
    const std::vector<u8> &raw = art().at(n);
    ImageSet set;
    if (host_decode_image_set(raw.data(), (u32)raw.size(), &set) != 0)
        return s;
    s.bytes = 2 + 8 * (u32)set.count;
    for (int i = 0; i < set.count; ++i) {
        const ImageSetEntry &e = set.entries[i];
        Canvas cv = art_canvas(e.width, e.height);
        cv.px.assign(e.pixels, e.pixels + e.width * e.height);
        s.images.push_back(cv);
        s.bytes += (u32)((e.width + 7) / 8 * 8 * e.height);
    }
    host_free_image_set(&set);
    return s;
}

TEST(Art, every_sheet_decodes_within_the_game_limits_and_covers_its_entries)
{
    int sheets = 0;
    for (const AssetEntry &e : ASSET_MANIFEST) {
        if (e.format != ASSET_IMAGE_SET || e.number == 164)
            continue;
        ASSERT_TRUE(art().count(e.number)) << "picture " << e.number << " missing";
        Sheet s = decode(e.number);
        ASSERT_FALSE(s.images.empty()) << "picture " << e.number << " does not decode";
        EXPECT_GE(s.images.size(), e.min_entries) << "picture " << e.number;
        EXPECT_LT(s.bytes, 65536u) << "picture " << e.number;
        for (const Canvas &cv : s.images)
            EXPECT_TRUE(cv.w <= 255 && cv.h <= 255) << "picture " << e.number;
        ++sheets;
    }
    EXPECT_GT(sheets, 150);
}

TEST(Art, sizes_the_game_computes_with)
{
    // The view frame's sheet size gives the figure frames' spacing.
    u32 frame = decode(4).bytes;
    EXPECT_TRUE(frame >= 522 && frame <= 574) << frame;
    EXPECT_EQ(decode(4).images.size(), 12u);
    for (int bank = 17; bank <= 24; ++bank) {
        Sheet s = decode(bank);
        ASSERT_GE(s.images.size(), 10u) << bank;
        for (int f = 0; f < 10; ++f) {
            EXPECT_TRUE(s.images[(size_t)f].w >= 9 && s.images[(size_t)f].w <= 16) << bank;
            EXPECT_EQ(s.images[(size_t)f].h, 19) << bank;
        }
    }
    // Any three family members share one 12,024-byte block.
    std::vector<u32> family;
    for (int n = 176; n <= 180; ++n) {
        family.push_back(decode(n).bytes);
        EXPECT_LE(family.back(), 4000u) << n;
    }
    for (size_t a = 0; a < 5; ++a)
        for (size_t b = a + 1; b < 5; ++b)
            for (size_t c = b + 1; c < 5; ++c)
                EXPECT_LE(family[a] + family[b] + family[c], 12024u);
    // Backgrounds are halves of 160x109; title and closing pieces laid side by side.
    for (int n : {101, 51, 104, 54, 110, 60, 124, 74, 121, 71})
        EXPECT_TRUE(decode(n).images[0].w == 160 && decode(n).images[0].h == 109) << n;
    const int pieces[6][2] = {{307, 112}, {308, 96}, {309, 112}, {125, 112}, {239, 96}, {75, 112}};
    for (const auto &p : pieces)
        EXPECT_EQ(decode(p[0]).images[0].w, p[1]) << p[0];
    // Closing sprites stay inside the 128x142 rectangle at (96, 35) from their key positions.
    Sheet sprites = decode(240);
    const int keys[5][2] = {{127, 69}, {142, 87}, {152, 97}, {156, 104}, {158, 104}};
    EXPECT_TRUE(sprites.images[0].w <= 128 && sprites.images[0].h <= 142);
    for (int k = 0; k < 5; ++k) {
        const Canvas &cv = sprites.images[(size_t)k + 1];
        EXPECT_TRUE(keys[k][0] + cv.w <= 224 && keys[k][1] + cv.h <= 177) << k + 2;
    }
}

// Each glyph inks only columns 0..w-1 of the width its characters have, so the pen's advance of
// width + 1 never runs into the next glyph; gauge pieces (width 0) ink column 0 only.
// The archive's visitor is drawn straight into the picture of the wall, frame over frame; the
// closed door he leaves behind must cover every pixel his walking and turning frames drew.
TEST(Art, the_archive_visitors_closed_door_covers_all_his_frames)
{
    Sheet s = decode(166);
    ASSERT_GE(s.images.size(), 25u);
    const Canvas &door = s.images[9 - 1];  // at (2, 0)
    struct Placed {
        int first, last, x, y;
    } frames[] = {{1, 8, 10, 17}, {22, 25, 10, 17}, {14, 21, 22, 37}};
    for (const Placed &f : frames)
        for (int e = f.first; e <= f.last; ++e) {
            const Canvas &cv = s.images[(size_t)e - 1];
            EXPECT_TRUE(f.x >= 2 && f.x + cv.w <= 2 + door.w && f.y >= 0 && f.y + cv.h <= door.h)
                << "entry " << e << " (" << cv.w << "x" << cv.h << " at " << f.x << ", " << f.y
                << ") reaches outside the door of " << door.w << "x" << door.h;
        }
}

// The shopkeeper turns his head by a head of its own drawn over the one he stands with: looking
// his way (entry 4 of his head sheet) it must lie exactly on that head and change nothing.
TEST(Art, the_shopkeepers_turning_head_lies_on_the_head_he_stands_with)
{
    Sheet heads = decode(174), shop = decode(197);
    ASSERT_GE(heads.images.size(), 4u);
    ASSERT_GE(shop.images.size(), 9u);
    Canvas work = art_canvas(48, 94);
    art_blit(work, shop.images[9 - 1], 6, 1);
    Canvas turned = work;
    art_blit(turned, heads.images[4 - 1], 17, 0);
    EXPECT_EQ(turned.px, work.px);
}

TEST(Art, font_glyphs_ink_only_within_their_width)
{
    const int fonts[2][2] = {{3, 8}, {152, 7}};
    for (const auto &font : fonts) {
        Sheet s = decode(font[0]);
        ASSERT_EQ(s.images.size(), 118u);
        for (int code = 1; code < 256; ++code) {
            int g = seg_init_glyphs.index[code], w = seg_init_glyphs.width[code];
            if (g == 0)
                continue;
            const Canvas &cv = s.images[(size_t)g - 1];
            EXPECT_EQ(cv.w, 8);
            EXPECT_LE(cv.h, font[1]);
            int limit = w == 0 ? 1 : w, ink = 0;
            for (int y = 0; y < cv.h; ++y)
                for (int x = 0; x < cv.w; ++x)
                    if (cv.px[(size_t)(y * cv.w + x)] != 0) {
                        ++ink;
                        EXPECT_LT(x, limit) << "font " << font[0] << " code " << code;
                    }
            if (code != '{') {  // the formatter's blank pad is the one empty glyph
                EXPECT_GT(ink, 0) << "font " << font[0] << " code " << code;
            }
        }
    }
}

// RLE frames cannot paint colour 100, so no intro picture or frame may need it; the stream of
// scene 2 holds at frame 35.
TEST(Art, intro_streams_unpack_to_frames_without_colour_100)
{
    const int pictures[] = {301, 305, 310, 314, 316, 318, 320, 323, 325, 327, 329, 333, 336};
    for (int n : pictures) {
        Sheet s = decode(n);
        for (u8 p : s.images[0].px)
            ASSERT_NE(p, ART_SKIPPED_INDEX) << n;
    }
    for (int n = 300; n <= 337; ++n) {
        const AssetEntry *e = asset_find(n);
        if (!e || e->format != ASSET_ANIMATION)
            continue;
        const std::vector<u8> &raw = art().at(n);
        i32 len = 0;
        u8 *data = host_decode_lzw(raw.data(), (u32)raw.size(), &len);
        ASSERT_TRUE(data) << n;
        EXPECT_EQ(len, host_packed_unpacked(raw.data()));
        std::vector<u8> window(208 * 144, 1);
        const u8 *cursor = data + 1, *end = data + len;
        for (int f = 0; f < data[0]; ++f)
            ASSERT_EQ(host_decode_rle(&cursor, end, window.data(), (u32)window.size()), 0) << n;
        EXPECT_EQ(cursor, end) << n;
        EXPECT_GE(data[0], e->min_entries) << n;
        std::free(data);
    }
}

TEST(Art, palettes_are_one_and_start_black)
{
    const std::vector<u8> &pal = art().at(1);
    EXPECT_EQ(pal, art().at(299));
    ASSERT_EQ(pal.size(), 2u + 3 * 256);
    EXPECT_EQ(pal[0] | pal[1] << 8, 256);
    EXPECT_EQ(pal[2] | pal[3] | pal[4], 0);
}

TEST(Art, generation_is_deterministic)
{
    std::vector<Resource> again;
    art_resources(again);
    for (const Resource &r : again)
        EXPECT_EQ(r.bytes, art().at(r.number)) << r.number;
}

// Debug views: whole screens composed from the decoded sheets as the game lays them out.
TEST(Art, dump_screens_when_asked)
{
    const char *dir = std::getenv("QUENBO_ART_DUMP");
    if (!dir)
        GTEST_SKIP() << "set QUENBO_ART_DUMP=DIR to write BMP views";
    auto put = [](Canvas &screen, int n, int entry, int x, int y) {
        art_blit(screen, decode(n).images[(size_t)entry - 1], x, y);
    };
    for (int code : {104, 110, 105, 101, 106, 103, 108, 111, 109, 102, 113, 116, 124, 120}) {
        Canvas screen = art_canvas(320, 200);
        put(screen, code, 1, 0, 4);
        put(screen, code - 50, 1, 160, 4);
        Sheet frame = decode(4);
        for (int x = 8; x <= 304; x += 8) {
            art_blit(screen, frame.images[10], x, 0);
            art_blit(screen, frame.images[1], x, 114);
        }
        for (int y = 8; y <= 104; y += 6) {
            art_blit(screen, frame.images[3], 0, y);
            art_blit(screen, frame.images[6], 312, y);
        }
        put(screen, 9, 1, 0, 122);
        put(screen, 9, 2, 120, 122);
        put(screen, 10, 1, 201, 122);
        put(screen, 10, 2, 201, 178);
        put(screen, 10, 3, 201, 131);
        put(screen, 10, 4, 305, 131);
        put(screen, 221 + code % 10, 1, 1, 124);
        put(screen, 15, 1, 13, 129);
        Sheet font = decode(3);
        int pen = 156;
        for (const char *t = "Hello 12:00"; *t; ++t) {
            u8 c = (u8)*t;
            if (c == ' ') { pen += 3; continue; }
            art_blit(screen, font.images[(size_t)seg_init_glyphs.index[c] - 1], pen, 182);
            pen += seg_init_glyphs.width[c] + 1;
        }
        art_write_bmp(std::string(dir) + "/room" + std::to_string(code) + ".bmp", screen);
    }
    Canvas title = art_canvas(320, 200);
    put(title, 307, 1, 0, 1);
    put(title, 308, 1, 112, 1);
    put(title, 309, 1, 208, 1);
    art_write_bmp(std::string(dir) + "/title.bmp", title);
    Canvas closing = art_canvas(320, 200);
    put(closing, 125, 1, 0, 1);
    put(closing, 239, 1, 112, 1);
    put(closing, 75, 1, 208, 1);
    put(closing, 240, 1, 96, 35);
    put(closing, 240, 2, 127, 69);
    art_write_bmp(std::string(dir) + "/closing.bmp", closing);
    for (int n : {301, 305, 327})
        art_write_bmp(std::string(dir) + "/intro" + std::to_string(n) + ".bmp", Sheet(decode(n)).images[0]);
    // Sheets laid out in a grid, 2x scale-free: one strip per sheet.
    for (int n : {2, 3, 152, 6, 7, 11, 13, 15, 17, 18, 19, 22, 23, 24, 25, 150, 151, 157, 163, 167, 176, 177, 179, 181, 238}) {
        Sheet s = decode(n);
        Canvas grid = art_canvas(320, 200, C_PAPER);
        int x = 2, y = 2, row = 0;
        for (const Canvas &cv : s.images) {
            if (x + cv.w > 318) { x = 2; y += row + 2; row = 0; }
            art_blit(grid, cv, x, y);
            x += cv.w + 2;
            row = std::max(row, cv.h);
        }
        art_write_bmp(std::string(dir) + "/sheet" + std::to_string(n) + ".bmp", grid);
    }
}

} // namespace
