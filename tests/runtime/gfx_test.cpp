// Images, sheets, copies and the palette, on fixture images whose pixels name their entry, row
// and column, so a misplaced, missing or extra byte shows where it came from.
#include "enc_image_set.h"
#include "game/building_figures.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_sheet.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_video.h"
#include "testhost/testhost.h"

#include "testhost/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <map>
#include <vector>

namespace {

// At 238 this differs from the pixels the tests lay over it. A 16x19 fixture entry 1, for example,
// holds only 0 and 41 to 59, so an untouched byte shows up against both drawn colours and a copied
// 0.
constexpr u8 BACKGROUND = 0xEE;

// Fixture pixel of entry e: 0 (transparent) in every fourth column, else 1 + 40e + row.
u8 fixture_pixel(int e, int row, int col) { return col % 4 == 3 ? 0 : (u8)(1 + 40 * e + row); }

// The width counts 8-pixel cells while the height counts single rows, so {2, 19} is an image of
// 16x19 pixels.
struct Size {
    i16 width8, rows;
};

// A sheet block built by hand, entries 1..n of the given sizes, pixels from fixture_pixel.
u32 make_sheet(const std::vector<Size> &sizes)
{
    // Two header bytes, eight bytes per entry, then the pixels. For {2, 19} and {1, 8} that is 2 +
    // 16 + 304 + 64 = 386 bytes.
    u32 bytes = 2 + 8 * (u32)sizes.size();
    for (const Size &s : sizes)
        bytes += 8u * s.width8 * s.rows;
    // The size is narrowed to 16 bits here, so the requested entries must add up to less than 64
    // KB. The 60 figure frames need 18,722 bytes.
    u32 sheet = mem_calloc(1, (u16)bytes);
    u8 *p = mem_at<u8>(sheet);
    // The count sits in the first byte and has to be set before the entries are looked up below,
    // because gfx_sheet_entry gives 0 for a number beyond it.
    p[0] = (u8)sizes.size();
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Entry numbers start at 1 while the vector index starts at 0, hence the + 1 here and in
        // the pixel loop.
        SpriteEntry *e = mem_at<SpriteEntry>(sheet + gfx_entry_offset((i16)(i + 1)));
        e->width8 = sizes[i].width8;
        e->rows = sizes[i].rows;
    }
    // Relocation works out each entry's pixel address from the cell widths and rows of the entries
    // before it. It must therefore run after the sizes are stored and before gfx_image is used to
    // reach the pixels.
    gfx_relocate_sprite_sheet(sheet);
    for (size_t i = 0; i < sizes.size(); ++i) {
        GfxImage img = gfx_image(gfx_sheet_entry(sheet, (i16)(i + 1)));
        for (int r = 0; r < img.rows; ++r)
            for (int c = 0; c < img.stride; ++c)
                img.pixels[r * img.stride + c] = fixture_pixel((int)i + 1, r, c);
    }
    return sheet;
}

// Fills the whole pixel area, including the columns added when the width is rounded up to a cell.
// The size must be one that gfx_new_bitmap accepts, as the result is used at once.
u32 make_bitmap(i16 width, i16 rows, u8 fill)
{
    u32 b = gfx_new_bitmap(width, rows);
    GfxImage img = gfx_image(b);
    std::memset(img.pixels, fill, img.bytes);
    return b;
}

// Works for bitmaps and sheet entries alike, since gfx_image resolves both. It steps by the
// stride, which may exceed the nominal width, and does no range check, so row and column must lie
// inside the image.
u8 at(u32 image, int row, int col)
{
    GfxImage img = gfx_image(image);
    return img.pixels[row * img.stride + col];
}


class GfxTest : public ::testing::Test {
protected:
    // Members rather than locals of install, because the resource code is handed raw pointers to
    // these bytes and they have to stay in place until TearDown.
    std::vector<u8> file1, file2;
    void SetUp() override
    {
        // Segment, arena and test host keep their state between tests, so they are reset here.
        // Addresses obtained in an earlier test mean nothing afterwards.
        seg_reset();
        mem_reset_arena();
        testhost_reset();
        host_set_cursor_provider(nullptr);
        // Factor 8 with no extra leaves sizes unscaled: gfx_scaled_size(304, 1) stays 304 until a
        // test raises the extra.
        seg_set_i16(GFX_SIZE_FACTOR, 8);
        seg_set_i16(GFX_SIZE_EXTRA, 0);
    }
    // Runs before the fixture's vectors are destroyed, so the resource code gives up its data
    // files while their bytes still exist.
    void TearDown() override { res_forget_data_files(); }
    // Puts the given resources into the first data file and pairs it with a second one that holds
    // none, since both are installed together.
    void install(const std::map<int, std::vector<u8>> &resources)
    {
        file1 = data_file(resources);
        file2 = data_file({});
        res_install_data_files(file1.data(), (u32)file1.size(), file2.data(), (u32)file2.size());
    }
};

TEST_F(GfxTest, new_bitmap_rounds_the_width_up_to_cells)
{
    // 13 pixels need two cells, so the stored width is 2 and a row takes 16 bytes. With the 8-byte
    // header the block is 16 * 19 + 8 = 312 bytes.
    u32 b = gfx_new_bitmap(13, 19);
    ASSERT_NE(b, 0u);
    const BitmapBlock *h = mem_at<BitmapBlock>(b);
    EXPECT_EQ(h->width8, 2);
    EXPECT_EQ(h->rows, 19);
    EXPECT_EQ(h->pixels, b + 8);
    EXPECT_EQ(mem_block_size(b), 16u * 19u + 8u);
    EXPECT_EQ(mem_at<BitmapBlock>(gfx_new_bitmap(0, 5))->width8, 0);
}

TEST_F(GfxTest, a_new_bitmap_starts_cleared_even_in_a_used_block)
{
    // Users that draw only part of a new bitmap (the options switch strip) copy the rest on.
    u32 old = gfx_new_bitmap(96, 10);
    ASSERT_NE(old, 0u);
    // Dirties the block before it is freed. If the next request of the same size lands on it, any
    // byte that is not cleared reads 0xA5 instead of 0.
    std::memset(gfx_image(old).pixels, 0xA5, 96 * 10);
    mem_free(old);
    u32 b = gfx_new_bitmap(96, 10);
    ASSERT_NE(b, 0u);
    const u8 *p = gfx_image(b).pixels;
    EXPECT_EQ(std::count(p, p + 96 * 10, 0), 96 * 10);
}

TEST_F(GfxTest, new_bitmap_refuses_blocks_over_64_kb)
{
    // 320 x 205 is 65,608 bytes with the header, which the game's 16-bit size wraps to 72.
    EXPECT_EQ(gfx_new_bitmap(320, 205), 0u);
    // 2040 x 255 plus the header is 520,208 bytes, which in 16 bits would be 61,456 and look like
    // a valid size. The check has to be made on the full product.
    EXPECT_EQ(gfx_new_bitmap(255 * 8, 255), 0u);
    EXPECT_EQ(gfx_new_bitmap(-1, 10), 0u);
    // 320 x 204 + 8 is 65,288 bytes, so 204 is the largest row count accepted at this width.
    u32 b = gfx_new_bitmap(320, 204);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(mem_block_size(b), 320u * 204u + 8u);
}

TEST_F(GfxTest, an_entry_beyond_the_count_is_empty_and_draws_nothing)
{
    u32 sheet = make_sheet({{2, 19}, {1, 8}});
    // Entry n lies at 2 + 8 * (n - 1), which puts entry 2 at offset 10.
    EXPECT_EQ(gfx_sheet_entry(sheet, 2), sheet + 10);
    EXPECT_EQ(gfx_sheet_entry(sheet, 0), 0u);
    EXPECT_EQ(gfx_sheet_entry(sheet, 3), 0u);
    EXPECT_EQ(gfx_sheet_entry(sheet, -1), 0u);
    u32 view = make_bitmap(320, 120, BACKGROUND);
    gfx_clip_room_view();
    // Both calls get a source of 0, one from the failed lookup and one passed directly. The copy
    // functions must treat that as nothing to draw, so callers may pass on a lookup without
    // testing it.
    gfx_blit_area(gfx_sheet_entry(sheet, 3), view, 16, 16, 0, 0, 16, 19);
    gfx_copy_area(0, view, 16, 16, 0, 0, 16, 19);
    GfxImage img = gfx_image(view);
    for (u32 i = 0; i < img.bytes; ++i)
        ASSERT_EQ(img.pixels[i], BACKGROUND) << i;
}

TEST_F(GfxTest, sheet_bytes_and_relocation_follow_the_entries)
{
    u32 sheet = make_sheet({{2, 19}, {1, 8}, {3, 2}});
    // Header 2, three entries of 8 bytes, then 16 * 19, 8 * 8 and 24 * 2 pixels: 442 bytes, the
    // size used for the copy below.
    EXPECT_EQ(gfx_sprite_sheet_bytes(sheet), 2 + 24 + 304 + 64 + 48);
    EXPECT_EQ(mem_at<SpriteEntry>(gfx_sheet_entry(sheet, 3))->pixels, sheet + 26 + 304 + 64);
    // A copied sheet block gets its own pixel addresses.
    u32 copy = mem_calloc(1, 442);
    std::memcpy(mem_ptr(copy), mem_ptr(sheet), 442);
    // After the memcpy the entries still hold addresses inside the first sheet. Without this call,
    // drawing from the copy would read the original's pixels.
    gfx_relocate_sprite_sheet(copy);
    EXPECT_EQ(mem_at<SpriteEntry>(gfx_sheet_entry(copy, 1))->pixels, copy + 26);
    EXPECT_EQ(at(gfx_sheet_entry(copy, 2), 7, 0), fixture_pixel(2, 7, 0));
}

// The room view's clip window cuts a 16x19 sprite at row 120 and at row 0; colour 0 is skipped.
TEST_F(GfxTest, clipped_blit_cuts_rows_to_the_room_view)
{
    struct Case {
        i16 y;
        int first_row;  // sprite row drawn at target row max(y, 0)
        int drawn;
    };
    // At y 110 the sprite would reach row 128, but the clip ends before row 120, so 10 rows
    // remain. At y -5 the first five sprite rows are lost and rows 5 to 18 land on rows 0 to 13.
    // At -19 the last sprite row would be row -1, so nothing is drawn.
    const Case cases[] = {{110, 0, 10}, {-5, 5, 14}, {50, 0, 19}, {120, 0, 0}, {-19, 0, 0}};
    for (const Case &c : cases) {
        mem_reset_arena();
        u32 sheet = make_sheet({{2, 19}});
        u32 view = make_bitmap(320, 140, BACKGROUND);  // taller than the clip, to see the cut
        gfx_clip_room_view();
        gfx_blit_area(gfx_sheet_entry(sheet, 1), view, 32, c.y, 0, 0, 16, 19);
        int top = c.y < 0 ? 0 : c.y;
        for (int row = 0; row < 140; ++row) {
            // The sprite covers columns 32 to 47, so this range also checks two columns on either
            // side of it.
            for (int col = 30; col < 50; ++col) {
                int sprite_row = row - top + c.first_row;
                bool inside = row >= top && row < top + c.drawn && col >= 32 && col < 48;
                u8 want = inside ? fixture_pixel(1, sprite_row, col - 32) : 0;
                // A pixel outside the sprite and a transparent pixel inside it have the same
                // result: the background stays.
                if (want == 0)
                    want = BACKGROUND;
                ASSERT_EQ(at(view, row, col), want) << "y " << c.y << " row " << row << " col " << col;
            }
        }
    }
}

TEST_F(GfxTest, transparent_blit_at_an_odd_column_writes_the_whole_entry_width)
{
    u32 sheet = make_sheet({{2, 19}});
    u32 view = make_bitmap(320, 120, BACKGROUND);
    gfx_clip_room_view();
    // Column 13 is not on a cell boundary, yet the transparent path writes exactly columns 13 to
    // 28. Columns 12 and 29 are the neighbours that must stay untouched.
    gfx_blit_area(gfx_sheet_entry(sheet, 1), view, 13, 0, 0, 0, 16, 19);
    for (int row = 0; row < 19; ++row) {
        EXPECT_EQ(at(view, row, 12), BACKGROUND);
        for (int i = 0; i < 16; ++i) {
            u8 want = fixture_pixel(1, row, i);
            ASSERT_EQ(at(view, row, 13 + i), want ? want : BACKGROUND) << row << " " << i;
        }
        EXPECT_EQ(at(view, row, 29), BACKGROUND);
    }
}

// Shifted copies fill the partly covered cells from the source's neighbouring pixels.
TEST_F(GfxTest, shifted_copies_take_the_rule_s_byte_counts)
{
    // target_col is the first column written, src_col the source column that lands there, and
    // bytes the number written per row. The target x is 13 throughout, which is cell 1 plus a
    // shift of 5.
    struct Case {
        i16 src_x;
        bool transparent;
        int target_col, src_col, bytes;
    };
    const Case cases[] = {
        {0, false, 13, 0, 18},      // 16 + 8 - 5 = 19, rounded down to even
        {0, true, 13, 0, 16},       // rounded down to a whole cell
        {16, false, 8, 11, 24},     // away from the left edge: 5 more on the left
        {256, false, 13, 256, 18},  // a source x of 256 counts as the left edge
        {304, false, 8, 299, 20},   // at the right edge: 16 + 5, rounded to even
    };
    for (const Case &c : cases) {
        mem_reset_arena();
        u32 src = gfx_new_bitmap(320, 4);
        GfxImage s = gfx_image(src);
        // Source pixels run from 1 to 250 and are never 0, so the transparent case loses none of
        // them. The step of 7 per row makes a copy from the wrong row visible.
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 320; ++col)
                s.pixels[r * 320 + col] = (u8)(1 + (col + 7 * r) % 250);
        u32 dst = make_bitmap(320, 4, BACKGROUND);
        // With clipping off, the width written depends on the byte-count rule alone.
        gfx_clip()->enabled = 0;
        if (c.transparent)
            gfx_blit_area(src, dst, 13, 0, c.src_x, 0, 16, 4);
        else
            gfx_copy_area(src, dst, 13, 0, c.src_x, 0, 16, 4);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 320; ++col) {
                bool inside = col >= c.target_col && col < c.target_col + c.bytes;
                // Maps a target column back to its source. In the third case target column 8 takes
                // source column 11, so column 13 takes 16, the x that was asked for.
                u8 want = inside ? s.pixels[r * 320 + c.src_col + col - c.target_col] : BACKGROUND;
                ASSERT_EQ(at(dst, r, col), want) << "src x " << c.src_x << " row " << r << " col " << col;
            }
        }
    }
}

TEST_F(GfxTest, glyph_is_clipped_per_pixel_and_counts_rows_by_the_low_byte)
{
    u32 sheet = make_sheet({{1, 10}});
    u32 entry = gfx_sheet_entry(sheet, 1);
    u32 target = make_bitmap(320, 20, BACKGROUND);
    // The glyph starts at pixel 4 of cell 39, column 39 * 8 + 4 = 316, and at row -3. Only its
    // left four columns and its rows 3 to 9 fall inside the 320x20 target.
    GlyphBlit g{entry, 4, target, 39, -3};
    gfx_draw_glyph(&g);
    for (int row = 0; row < 20; ++row) {
        for (int col = 300; col < 320; ++col) {
            // Target row 6 shows glyph row 9, the last one. Row 7 would be glyph row 10, past the
            // end, so background is expected from there down.
            int r = row + 3, i = col - 316;
            u8 want = (r < 10 && i >= 0) ? fixture_pixel(1, r, i) : 0;
            ASSERT_EQ(at(target, row, col), want ? want : BACKGROUND) << row << " " << col;
        }
        // Nothing wraps into the next row's first columns.
        ASSERT_EQ(at(target, row, 0), BACKGROUND);
    }
    // Only the low byte of the row count is used: 0x0103 draws three rows.
    u32 tall = make_sheet({{1, 0x0103}});
    // The target has eight rows and the sheet really holds 259, so a glyph drawn with the full
    // count would change row 3.
    u32 t2 = make_bitmap(16, 8, BACKGROUND);
    GlyphBlit g2{gfx_sheet_entry(tall, 1), 0, t2, 0, 0};
    gfx_draw_glyph(&g2);
    EXPECT_EQ(at(t2, 2, 0), fixture_pixel(1, 2, 0));
    EXPECT_EQ(at(t2, 3, 0), BACKGROUND);
}

TEST_F(GfxTest, aligned_copies_move_whole_cells)
{
    u32 sheet = make_sheet({{2, 19}});
    u32 view = make_bitmap(320, 120, BACKGROUND);
    // Columns and width are in cells, rows in pixels. Source cell 1 at row 2, one cell wide and
    // three rows high, goes to cell 10 at row 100, so pixel (2, 8) arrives at row 100, column 80.
    BlitRect r{gfx_sheet_entry(sheet, 1), 1, 2, 1, 3, view, 10, 100};
    gfx_copy_rect(&r);
    EXPECT_EQ(at(view, 100, 80), fixture_pixel(1, 2, 8));
    EXPECT_EQ(at(view, 102, 83), 0);  // opaque: colour 0 is copied
    EXPECT_EQ(at(view, 103, 80), BACKGROUND);
    EXPECT_EQ(at(view, 100, 88), BACKGROUND);
    // Two cells by two rows covers columns 0 to 15 of rows 0 and 1.
    gfx_fill_rect(view, 0, 0, 2, 2, 9);
    EXPECT_EQ(at(view, 1, 15), 9);
    EXPECT_EQ(at(view, 1, 16), BACKGROUND);
    EXPECT_EQ(at(view, 2, 0), BACKGROUND);
}

TEST_F(GfxTest, screen_copies_put_and_grab_at_cell_positions)
{
    u32 sheet = make_sheet({{2, 19}});
    // The screen is not part of the arena that SetUp resets, so it gets a known content here.
    std::memset(host_screen, BACKGROUND, sizeof host_screen);
    u32 b = gfx_new_bitmap(16, 19);
    gfx_copy_bitmap(gfx_sheet_entry(sheet, 1), b, 0, 0);
    // Cell 3 is column 24, and the 19 rows fill screen rows 150 to 168. The copy is opaque: the
    // last pixel, in sprite column 15, is a 0 that replaces the background.
    gfx_put_screen(b, 3, 150);
    EXPECT_EQ(host_screen[150 * 320 + 24], fixture_pixel(1, 0, 0));
    EXPECT_EQ(host_screen[168 * 320 + 39], fixture_pixel(1, 18, 15));
    EXPECT_EQ(host_screen[169 * 320 + 24], BACKGROUND);
    // The bottom row of the screen is the last written; nothing lands past it.
    gfx_put_screen(b, 0, 190);
    // From row 190 only ten of the 19 rows fit, so bitmap row 9 is the one on screen row 199.
    EXPECT_EQ(host_screen[199 * 320 + 0], fixture_pixel(1, 9, 0));
    u32 grab = gfx_new_bitmap(16, 2);
    gfx_grab_screen(grab, 3, 151);
    EXPECT_EQ(at(grab, 0, 1), fixture_pixel(1, 1, 1));
    EXPECT_EQ(at(grab, 1, 15), fixture_pixel(1, 2, 15));
}

TEST_F(GfxTest, palette_widens_six_bit_components)
{
    // The block starts with a 16-bit colour count, low byte first, followed by three bytes per
    // colour. A count of 300 is more than an 8-bit pixel can select, so the loader has to cope
    // with the surplus.
    std::vector<u8> pal(2 + 3 * 300, 0);
    pal[0] = 300 & 0xFF;
    pal[1] = 300 >> 8;
    // Two colours as red, green, blue. The expected values match v * 255 / 63 rounded down, for
    // example 32 * 255 / 63 = 129, and 0x7F, which exceeds six bits, comes out like 63.
    const u8 first[] = {63, 32, 0x7F, 0, 1, 62};
    std::memcpy(&pal[2], first, sizeof first);
    pal[2 + 3 * 255] = 63;
    u32 block = mem_calloc(1, (u16)pal.size());
    std::memcpy(mem_ptr(block), pal.data(), pal.size());
    gfx_set_palette(block);
    EXPECT_EQ(host_palette[0], 0xFFFF81FFu);  // 63 -> 255, 32 -> 129, 0x7F -> 255
    EXPECT_EQ(host_palette[1], 0xFF0004FAu);  // 0, 1 -> 4, 62 -> 250
    EXPECT_EQ(host_palette[255], 0xFFFF0000u);
    // A short palette leaves the other colours black.
    u8 two[] = {2, 0, 10, 20, 30, 40, 50, 60};
    u32 small = mem_calloc(1, sizeof two);
    std::memcpy(mem_ptr(small), two, sizeof two);
    gfx_set_palette(small);
    EXPECT_EQ(host_palette[1], (u32)(0xFF000000u | gfx_widen_component(40) << 16 |
                                     gfx_widen_component(50) << 8 | gfx_widen_component(60)));
    EXPECT_EQ(host_palette[2], 0xFF000000u);
}

TEST_F(GfxTest, decoded_sheet_pads_rows_to_whole_cells_with_colour_0)
{
    // Pixels are numbered from 1, so a 0 in the decoded sheet can only be padding. The 13-pixel
    // width forces three padding columns, while the 8-pixel image needs none.
    std::vector<EncImage> images = {{13, 3, {}}, {8, 2, {}}};
    for (EncImage &img : images)
        for (int i = 0; i < img.width * img.height; ++i)
            img.pixels.push_back((u8)(1 + i));
    std::vector<u8> set = enc_image_set(images);
    ASSERT_FALSE(set.empty());
    install({{30, set}});
    u32 sheet = gfx_load_sheet(30);
    ASSERT_EQ(gfx_sheet_count(sheet), 2);
    EXPECT_EQ(gfx_sprite_sheet_bytes(sheet), enc_sprite_sheet_bytes(images));
    const SpriteEntry *e1 = mem_at<SpriteEntry>(gfx_sheet_entry(sheet, 1));
    EXPECT_EQ(e1->width8, 2);
    EXPECT_EQ(e1->rows, 3);
    EXPECT_EQ(e1->pixels, sheet + 18);
    // Row 2, column 12 expects 1 + 26 + 12 = 39, the last source pixel, and columns 13 to 15 hold
    // 0.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ(at(gfx_sheet_entry(sheet, 1), r, c), c < 13 ? 1 + 13 * r + c : 0);
    EXPECT_EQ(mem_at<SpriteEntry>(gfx_sheet_entry(sheet, 2))->pixels, sheet + 18 + 48);
    EXPECT_EQ(at(gfx_sheet_entry(sheet, 2), 1, 7), 16);
    // The same through the sheet cache, whose raw bytes stay.
    res_preload(30, 3);
    u32 cached = gfx_sheet_from_cache(3);
    // The comparison starts after the 2 + 16 header bytes because the entries hold absolute
    // addresses, which differ between the two sheets. The 64 bytes are the 48 and 16 pixels of the
    // images.
    EXPECT_EQ(std::memcmp(mem_at<u8>(cached) + 18, mem_at<u8>(sheet) + 18, 64), 0);
    EXPECT_NE(mem_field(&res_sheet_cache(3)->raw), 0u);
}

TEST_F(GfxTest, a_set_that_fails_to_decode_leaves_count_0)
{
    u32 raw = mem_calloc(1, 40);
    std::memset(mem_ptr(raw), 0x5A, 40);
    u32 sheet = mem_calloc(1, 200);
    // On failure the count is left at 0, so later lookups give 0 and drawing from the sheet does
    // nothing.
    EXPECT_EQ(gfx_decode_sprite_sheet(raw, sheet), -1);
    EXPECT_EQ(gfx_sheet_count(sheet), 0);
    EXPECT_EQ(gfx_sheet_entry(sheet, 1), 0u);
    // A set larger than its sheet block is refused whole.
    std::vector<u8> set = enc_image_set({{16, 10, std::vector<u8>(160, 3)}});
    u32 raw2 = mem_calloc(1, (u16)set.size());
    std::memcpy(mem_ptr(raw2), set.data(), set.size());
    // The decoded sheet needs 2 + 8 + 160 = 170 bytes, more than this block has, so the decoder
    // must compare the size with the block before it writes.
    u32 small = mem_calloc(1, 100);
    EXPECT_EQ(gfx_decode_sprite_sheet(raw2, small), -1);
    EXPECT_EQ(gfx_sheet_count(small), 0);
}

// Figure sheet of 60 entries of 16x19; resources 17..24 hold ten frames each whose pixels say
// which resource they came from.
class FigureTest : public GfxTest {
protected:
    u32 figures = 0;
    void SetUp() override
    {
        GfxTest::SetUp();
        std::map<int, std::vector<u8>> res;
        // Frame f of resource n is filled with 10 * n + f, which runs from 170 to 249. The values
        // fit a byte and do not repeat.
        for (int n = 17; n <= 24; ++n) {
            std::vector<EncImage> frames;
            for (int f = 0; f < 10; ++f)
                frames.push_back({16, 19, std::vector<u8>(304, (u8)(10 * n + f))});
            res[n] = enc_image_set(frames);
        }
        install(res);
        figures = make_sheet(std::vector<Size>(GFX_FIGURE_FRAMES, Size{2, 19}));
        mem_set_field(seg_ptr(GFX_FIGURE_SHEET), figures);
    }
    // First pixel of the frame of the figure sheet.
    u8 frame_pixel(int bank, int frame) { return at(gfx_sheet_entry(figures, (i16)(10 * bank + frame + 1)), 0, 0); }
    // One 16-bit word per bank, holding the number of the resource last loaded into it.
    i16 bank_res(int bank) { return seg_i16(GFX_FIGURE_BANK_RES + 2 * bank); }
};

TEST_F(FigureTest, a_bank_takes_the_ten_frames_of_its_sheet_once)
{
    gfx_load_figure_bank(18, 2);
    EXPECT_EQ(bank_res(2), 18);
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(frame_pixel(2, f), 180 + f);
    // Bank 2 covers entries 21 to 30, so entries 20 and 31 next to it must still hold their
    // fixture pixels.
    EXPECT_EQ(frame_pixel(1, 9), fixture_pixel(20, 0, 0));
    EXPECT_EQ(frame_pixel(3, 0), fixture_pixel(31, 0, 0));
    // The same number again does nothing.
    gfx_image(gfx_sheet_entry(figures, 21)).pixels[0] = 7;
    // The altered pixel reveals a reload, which would put 180 back.
    gfx_load_figure_bank(18, 2);
    EXPECT_EQ(frame_pixel(2, 0), 7);
    // Only the figure sheet is still allocated, so the load has freed its working blocks.
    EXPECT_EQ(mem_used_blocks(), 1u);
}

TEST_F(FigureTest, banks_follow_the_human_s_pace_and_the_day_s_event)
{
    // Figure 1 is the human, and its step of 2 gives bank 1 resource 24 in place of 18. Game
    // variable 75 at 3 selects 22 for bank 5, and at 2 it selects 23.
    seg_set_i16(BUILDING_HUMAN_FIGURE, 1);
    building_figure(1)->step = 2;
    game_var_set(75, 3);
    building_load_figure_banks();
    const i16 want[6] = {17, 24, 19, 20, 21, 22};
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(bank_res(b), want[b]) << b;
    EXPECT_EQ(frame_pixel(1, 4), 244);
    EXPECT_EQ(frame_pixel(5, 0), 220);
    // Fast walking takes the usual frames; no event leaves bank 5 as it was.
    building_figure(1)->step = 4;
    game_var_set(75, 0);
    building_load_figure_banks();
    EXPECT_EQ(bank_res(1), 18);
    EXPECT_EQ(bank_res(5), 22);
    game_var_set(75, 2);
    building_load_figure_banks();
    EXPECT_EQ(bank_res(5), 23);
}

TEST_F(FigureTest, figure_entry_offset_uses_the_figure_s_bank)
{
    // Number 3 means bank 3, so frame 7 is entry 3 * 10 + 7 = 37, and 37 * 8 - 6 = 290 equals 2 +
    // 8 * 36. Frames count from 1 here.
    building_figure(4)->number = 3;
    EXPECT_EQ(building_figure_entry_offset(7, 4), (37 * 8) - 6);
    EXPECT_EQ(gfx_scaled_size(304, 1), 304);
    seg_set_i16(GFX_SIZE_EXTRA, 1);
    // With the extra at 1 the size becomes 304 * 9 / 8 = 342. A second argument of 0 leaves it
    // unscaled.
    EXPECT_EQ(gfx_scaled_size(304, 1), 342);
    EXPECT_EQ(gfx_scaled_size(304, 0), 304);
}

}  // namespace
