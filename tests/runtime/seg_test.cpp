// The image after seg_reset: preset tables and strings at their offsets, zeros everywhere else.
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The image is shared by the whole program, so it is rebuilt before each test and no test sees
// what another has written.
class SegImage : public ::testing::Test {
protected:
    void SetUp() override { seg_reset(); }
};

// A signed value of 1, 2 or 4 bytes at an offset.
struct SpotValue {
    u32 offset;
    int width;
    i32 expected;
};

// Values are sign-extended to 32 bits, so a byte of 255 reads as -1, and a table entry above 127
// needs an i8 cast: 221 is compared as -35. A width other than 1 or 2 reads four bytes.
i32 seg_read(u32 offset, int width)
{
    return width == 1 ? seg_i8(offset) : width == 2 ? seg_i16(offset) : seg_i32(offset);
}

// Counts how many presets claim each byte of the image, blocks and strings together. A count, not
// a flag, lets one result serve two tests: 0 means the byte must be zero, and 2 or more means that
// presets overlap.
std::vector<u8> covered_bytes()
{
    std::vector<u8> covered(SEG_IMAGE_SIZE, 0);
    for (const SegInitItem &b : seg_init_blocks)
        for (u32 i = 0; i < b.length; ++i)
            covered[b.offset + i] += 1;
    for (const SegInitItem &s : seg_init_strings)
        for (u32 i = 0; i < s.length; ++i)
            covered[s.offset + i] += 1;
    return covered;
}

} // namespace

TEST_F(SegImage, spot_values_of_the_preset_blocks)
{
    // Some 2-byte values sit at odd offsets, such as 0x0D31 and 0x0E67. The tables are packed
    // without padding, so an offset must not be rounded to an even one.
    const SpotValue cases[] = {
        {0x1940, 4, 1},            // rand_state
        {0x0D38, 2, 2},            // input_repeat_step
        {0x0096, 2, 13},           // first trend factor
        {0x009A, 2, 15},           // second trend factor
        {0x00AC, 4, 250000},       // advert level 2
        {0x00CC, 4, 100000000},    // advert level 10
        {0x00D8, 4, 100000},       // second amount pair
        {0x00F2, 1, 2},            // rival players
        {0x00F3, 1, 3},
        {0x0336, 2, 81},           // film offer 1: x1, y1, x2, y2
        {0x0338, 2, 66},
        {0x033A, 2, 97},
        {0x033C, 2, 101},
        {0x037E, 2, 159},          // film offer 10
        {0x0384, 2, 85},
        {0x0580, 2, 81},
        {0x0598, 2, 31},
        {0x059A, 2, -1},
        {0x059C, 2, -1},
        {0x059E, 2, 220},          // monitor pictures
        {0x05A0, 2, 14},
        {0x05AC, 2, 11},
        {0x05AE, 2, 220},
        {0x05E8, 2, 3},            // boss answer counts
        {0x05EA, 2, 2},
        {0x0602, 1, 22},
        {0x0604, 1, 24},
        {0x0D2A, 1, 10},           // piece values
        {0x0D30, 1, 4},
        {0x0D31, 2, 999},
        {0x0D40, 2, -1},
        {0x0D5C, 1, 49},
        {0x0D66, 1, 29},
        {0x0D6C, 2, 6},
        {0x0D76, 2, 6},
        {0x0D78, 1, 6},
        {0x0D79, 1, 1},
        {0x0D7A, 1, 3},
        {0x0D82, 1, 4},            // screenplay agency frames
        {0x0D97, 1, 9},
        {0x0D99, 1, 12},
        {0x0D9C, 1, 3},
        {0x0DAC, 1, 3},
        {0x0E29, 2, 6},            // small pile
        {0x0E45, 2, 3},
        {0x0E5F, 1, (i8)221},
        {0x0E66, 1, 26},
        {0x0E67, 2, 602},          // closing keyframes
        {0x0E69, 2, 17791},
        {0x0E71, 2, 24984},
        {0x0E7B, 2, 100},
        {0x0E7D, 2, 0},
        {0x117C, 2, 1},
        {0x117E, 1, 9},            // building object kinds
        {0x11A1, 1, 10},
        {0x11A2, 2, 5},
        {0x11A6, 2, 1385},
        {0x11C2, 2, 0},
        {0x11E6, 1, 15},
        {0x11EB, 1, 100},
        {0x11F1, 1, 100},
        {0x1278, 2, 100},          // cell weights, three copies
        {0x1280, 2, 100},
        {0x1288, 2, 100},
        {0x128A, 4, 50000},        // station price tiers
        {0x1296, 4, 500000},
        {0x129A, 2, 1000},
        {0x12A4, 2, 8000},
        {0x12A6, 2, 0},
        {0x12AC, 2, 15},
        {0x12AE, 2, 8},
        {0x12B4, 2, 6},
        {0x132E, 1, 12},           // panel frame styles
        {0x1335, 1, 79},
        {0x133E, 1, 7},
        {0x14F0, 1, 4},
        {0x14F2, 1, 5},
        {0x15ED, 1, 5},
        {0x15F1, 1, 35},
        {0x15F9, 1, 45},
        {0x15FA, 2, 30},
        {0x1600, 2, 90},
        {0x1606, 2, -1},           // music_room, music_left_room
        {0x1608, 2, -1},
        {0x168C, 2, 1},
        {0x168E, 1, 2},
        {0x1690, 1, -1},           // the byte 255
        {0x169E, 1, 1},
    };
    for (const SpotValue &c : cases)
        EXPECT_EQ(seg_read(c.offset, c.width), c.expected) << std::hex << "DS:0x" << c.offset;
}

TEST_F(SegImage, hotspot_table_rows)
{
    // Row 0: station map, sub-state 0, owner only, (5, 70)..(44, 106), code 1; its bytes pin the
    // 12-byte layout.
    const u8 row0[12] = {5, 0, 70, 0, 44, 0, 106, 0, 25, 0, 1, 1};
    // The four coordinates are 16-bit values, low byte first, followed by four single bytes for
    // room, sub-state, owner flag and action code. Comparing raw bytes catches a change of layout
    // that a check through the struct could miss.
    EXPECT_EQ(std::memcmp(seg_ptr(0x0636), row0, 12), 0);

    struct Row {
        int row;
        i16 x1, y1, x2, y2;
        i8 room, substate;
        u8 owner_only;
        i8 code;
    };
    const Row rows[] = {
        {6, 294, 68, 311, 78, 25, -1, 0, 7},      // any sub-state
        {44, 149, 4, 170, 112, 0, 0, 0, 26},      // lift shaft before the floor strip
        {45, 72, 4, 248, 112, 0, 0, 0, 27},
        {48, 62, 8, 90, 62, 1, 0, 1, 30},         // office safe, owner only
        {142, 216, 94, 296, 108, 65, 0, 0, 36},   // last used row: title, quit
        {143, 0, 0, 0, 0, 0, 0, 0, 0},
        {144, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        // Rows are found by a fixed step of 12 bytes, so row 6 starts 72 bytes into the table.
        // HotspotEntry must keep that size and field order for the checks below to read the right
        // bytes.
        const HotspotEntry *e = seg_at<HotspotEntry>(HOTSPOT_TABLE + 12 * r.row);
        EXPECT_EQ(e->x1, r.x1) << r.row;
        EXPECT_EQ(e->y1, r.y1) << r.row;
        EXPECT_EQ(e->x2, r.x2) << r.row;
        EXPECT_EQ(e->y2, r.y2) << r.row;
        EXPECT_EQ(e->room, r.room) << r.row;
        EXPECT_EQ(e->substate, r.substate) << r.row;
        EXPECT_EQ(e->owner_only, r.owner_only) << r.row;
        EXPECT_EQ(e->code, r.code) << r.row;
    }
    // Every used row has an action code in 1..76 and a real rectangle.
    for (int i = 0; i <= 142; ++i) {
        const HotspotEntry *e = seg_at<HotspotEntry>(HOTSPOT_TABLE + 12 * i);
        EXPECT_GE(e->code, 1) << i;
        EXPECT_LE(e->code, 76) << i;
        EXPECT_LE(e->x1, e->x2) << i;
        EXPECT_LE(e->y1, e->y2) << i;
    }
}

TEST_F(SegImage, glyph_index_and_width)
{
    struct Glyph {
        int code;
        int glyph;
        int width;
    };
    // A character without a picture has glyph 0 and width 0, as '#' and '~' do. Codes 1, 3, 4 and
    // 7 differ: they have a glyph but take up no width.
    const Glyph cases[] = {
        {'A', 1, 4},  {'I', 9, 1},   {'J', 10, 3},  {'M', 13, 5},  {'Z', 26, 4},
        {0x8E, 27, 4}, {0x9A, 29, 4}, {'a', 30, 4},  {'i', 38, 1},  {'m', 42, 5},
        {'z', 55, 3}, {0x81, 58, 4}, {'1', 59, 4},  {'9', 67, 4},  {'0', 68, 4},
        {'.', 69, 1}, {'?', 73, 3},  {'$', 76, 5},  {'&', 88, 5},  {0xE1, 84, 4},
        {1, 89, 0},   {3, 91, 0},    {4, 94, 0},    {7, 97, 0},    {'[', 92, 6},
        {'{', 93, 4}, {'*', 98, 4},  {0xC0, 99, 8}, {0xC4, 103, 8}, {0xC5, 112, 8},
        {0x82, 104, 4}, {0xA1, 113, 2}, {0xA8, 117, 3}, {0xAD, 118, 1}, {0x90, 116, 4},
        {' ', 0, 0},  {'#', 0, 0},   {';', 0, 0},   {'~', 0, 0},   {'|', 0, 0},
        {0, 0, 0},    {0xFF, 0, 0},
    };
    for (const Glyph &g : cases) {
        // Both tables hold one byte per character code, used directly as the index, up to and
        // including 0xFF.
        EXPECT_EQ(seg_u8(TXT_GLYPH_INDEX + g.code), g.glyph) << "code " << g.code;
        EXPECT_EQ(seg_u8(TXT_GLYPH_WIDTH + g.code), g.width) << "code " << g.code;
    }
    // "Hello" measures 4+1 + 4+1 + 1+1 + 1+1 + 4+1 = 19 px.
    int w = 0;
    // One pixel of spacing is added after each letter, the last one included. The cast to u8 keeps
    // a code above 127 from becoming a negative index where char is signed.
    for (const char *p = "Hello"; *p; ++p)
        w += seg_u8(TXT_GLYPH_WIDTH + (u8)*p) + 1;
    EXPECT_EQ(w, 19);
}

TEST_F(SegImage, language_resource_table)
{
    const u16 german[8] = {199, 42, 207, 47, 45, 46, 49, 44};
    const u16 english[8] = {253, 246, 252, 251, 250, 249, 248, 247};
    for (int i = 0; i < 8; ++i) {
        // The two lists lie one after the other: eight 16-bit numbers take 16 bytes, which leads
        // from 0x055E to 0x056E. The same position in both lists is the same text in the other
        // language.
        EXPECT_EQ(seg_u16(0x055E + 2 * i), german[i]) << i;
        EXPECT_EQ(seg_u16(0x056E + 2 * i), english[i]) << i;
    }
}

TEST_F(SegImage, key_maps_hold_exactly_the_game_keys)
{
    struct Key {
        u32 map;
        int index;
        int key;
    };
    // The first map is indexed by character and the second by scan code, and 0xFF means no game
    // key. Both letter cases give the same key. Each map has 130 entries, so 0x16AC + 130 is
    // 0x172E, where the second begins, and index 129 is the last valid one.
    const Key cases[] = {
        {0x16AC, 'A', 38}, {0x16AC, 'a', 38}, {0x16AC, 'Z', 63}, {0x16AC, 'z', 63},
        {0x16AC, '0', 10}, {0x16AC, '9', 19}, {0x16AC, 27, 20},  {0x16AC, '-', 29},
        {0x16AC, '+', 30}, {0x16AC, 13, 31},  {0x16AC, ' ', 32}, {0x16AC, 8, 33},
        {0x16AC, ',', 34}, {0x16AC, '.', 35}, {0x16AC, 9, 64},   {0x16AC, ';', 0xFF},
        {0x16AC, 129, 0xFF},
        {0x172E, 59, 0},   {0x172E, 68, 9},   {0x172E, 72, 21},  {0x172E, 80, 22},
        {0x172E, 75, 23},  {0x172E, 77, 24},  {0x172E, 30, 0xFF}, {0x172E, 129, 0xFF},
    };
    for (const Key &k : cases)
        EXPECT_EQ(seg_u8(k.map + k.index), k.key) << std::hex << k.map << " " << k.index;
    // The samples above cannot reveal an extra entry, so the used ones are counted as well. The
    // nine named keys are escape, minus, plus, enter, space, backspace, comma, full stop and tab.
    int ascii_keys = 0, scan_keys = 0;
    for (int i = 0; i < 130; ++i) {
        ascii_keys += seg_u8(0x16AC + i) != 0xFF;
        scan_keys += seg_u8(0x172E + i) != 0xFF;
    }
    EXPECT_EQ(ascii_keys, 10 + 52 + 9);  // digits, letters of both cases, named keys
    EXPECT_EQ(scan_keys, 10 + 4);        // F1..F10, arrows
}

// Pieces are numbered from 1. The formula's base 0x035C would belong to a piece 0, but those bytes
// lie among the film offer rows, which run on to 0x0385; the first real piece starts at 0x039C.
TEST_F(SegImage, falling_block_pieces_are_column_major)
{
    // Cell (dx, dy) of piece b, rotation t at DS:0x035C + 64b + 16t + 4dx + dy.
    auto cell = [](int b, int t, int dx, int dy) { return seg_u8(0x035C + 64 * b + 16 * t + 4 * dx + dy); };
    // Piece 4, rotation 1: ".... .333 ..3. ....".
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            // The pictures are written row by row, dy downwards and dx to the right, while the
            // table stores each column's four cells together. The value of a filled cell is not
            // the piece number: piece 4 uses 3 and piece 7 uses 5.
            bool filled = (dy == 1 && dx >= 1) || (dy == 2 && dx == 2);
            EXPECT_EQ(cell(4, 1, dx, dy), filled ? 3 : 0) << dx << "," << dy;
        }
    // Piece 7, rotation 0 is a column at dx 1; rotation 1 a row at dy 1.
    for (int i = 0; i < 4; ++i) {
        // With dx fixed at 1 the four cells are neighbouring bytes; in the rotated piece they are
        // four bytes apart. Swapping dx and dy in the formula would therefore exchange the two
        // shapes.
        EXPECT_EQ(cell(7, 0, 1, i), 5);
        EXPECT_EQ(cell(7, 1, i, 1), 5);
    }
    // Piece 5, rotation 3: "...4 .444 .... ....".
    EXPECT_EQ(cell(5, 3, 3, 0), 4);
    // The empty left cell of the second row tells this shape from its mirror image and from one
    // shifted to the left.
    EXPECT_EQ(cell(5, 3, 0, 1), 0);
    EXPECT_EQ(cell(5, 3, 1, 1), 4);
    // Piece 1 is the 2x2 square in every rotation.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(cell(1, t, 1, 1) + cell(1, t, 2, 1) + cell(1, t, 1, 2) + cell(1, t, 2, 2), 4);
}

TEST_F(SegImage, transmitter_disc_rows)
{
    // A row is 32 bits with two bits per cell, cell 0 lowest. Here bits 10 to 21 are set, which
    // are cells 5 to 10.
    EXPECT_EQ(seg_u32(0x11F2), 0x003FFC00u);           // row 0: cells 5..10
    // The low half of the same row is stored first, so a 16-bit read at the row's offset covers
    // the left eight cells; of these, 5 to 7 are set.
    EXPECT_EQ(seg_u16(0x11F2), 0xFC00u);               // low word: cells 0..7
    EXPECT_EQ(seg_u32(0x11F2 + 4 * 3), 0x3FFFFFFCu);   // row 3: cells 1..14
    for (int r = 5; r <= 10; ++r)
        EXPECT_EQ(seg_u32(0x11F2 + 4 * r), 0xFFFFFFFFu) << r;
    // The last of the 16 rows equals the first, as the disc is the same at top and bottom.
    EXPECT_EQ(seg_u32(0x11F2 + 4 * 15), 0x003FFC00u);
}

TEST_F(SegImage, intro_scenes_boss_answers_and_bag_panels)
{
    // Scene s at DS:0x1614 + 8s.
    EXPECT_EQ(seg_i16(0x1614 + 8 * 1), 305);
    EXPECT_EQ(seg_i16(0x1614 + 8 * 1 + 6), 304);
    EXPECT_EQ(seg_i16(0x1614 + 8 * 8 + 2), 322);
    EXPECT_EQ(seg_i16(0x1614 + 8 * 12 + 6), 332);
    EXPECT_EQ(seg_i16(0x1614 + 8 * 14), 336);
    EXPECT_EQ(seg_i16(0x1614 + 8 * 14 + 4), 0);

    // Boss answers: {set, choice, text}; set 2 has two answers; a zero row ends the table.
    const i16 answers[][3] = {{1, 1, 175}, {2, 2, 181}, {3, 1, 187}, {4, 3, 198}, {5, 3, 58}, {0, 0, 0}};
    // The sets have different numbers of answers, so their rows cannot be calculated from the set
    // number and are listed here. Row 14 is the closing zero row, at 0x1490 + 6 * 14 = 0x14E4.
    const int rows[] = {0, 4, 5, 10, 13, 14};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(seg_i16(0x1490 + 6 * rows[i] + 2 * k), answers[i][k]) << rows[i];

    const u8 bag1[4] = {2, 5, 15, 10}, bag3[4] = {27, 3, 35, 12}, bag7[4] = {2, 8, 7, 12};
    // Bag panels are four bytes each and counted from 1, so panel n lies at 0x12E6 + 4 * (n - 1):
    // panel 3 at +8 and panel 7 at +24.
    EXPECT_EQ(std::memcmp(seg_ptr(0x12E6), bag1, 4), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(0x12E6 + 8), bag3, 4), 0);
    EXPECT_EQ(std::memcmp(seg_ptr(0x12E6 + 24), bag7, 4), 0);
}

TEST_F(SegImage, scenery_positions_lie_in_the_room_view)
{
    // Office pile: 31 points, each at or above the one before it.
    for (int k = 0; k < 31; ++k) {
        // Each point is two 16-bit values, x then y. The 31 points take 124 bytes and end at
        // 0x0E29, where the small pile begins, so a longer loop would read another table.
        i16 x = seg_i16(0x0DAD + 4 * k), y = seg_i16(0x0DAD + 4 * k + 2);
        EXPECT_TRUE(x >= 0 && x < 320 && y >= 0 && y < 120) << k;
        if (k > 0) {
            // Screen y grows downwards, so a pile that rises has y values that stay equal or get
            // smaller.
            EXPECT_LE(y, seg_i16(0x0DAD + 4 * (k - 1) + 2)) << k;
        }
    }
    // Estate agent: four stack bases, then eight file columns.
    for (int k = 0; k < 12; ++k) {
        // These positions are single bytes, x then y. The twelve pairs take 24 bytes and end right
        // before 0x0E5F.
        u8 y = seg_u8(0x0E47 + 2 * k + 1);
        EXPECT_GT(seg_u8(0x0E47 + 2 * k), 0) << k;
        EXPECT_TRUE(y > 0 && y <= 112) << k;
    }
}

TEST_F(SegImage, preset_strings)
{
    struct Str {
        u32 offset;
        const char *text;
    };
    // The entries are compared up to their NUL, so a string that is cut short or runs into its
    // neighbour fails. Close neighbours such as the two dashes at 0x0D1F and 0x0D21 leave just
    // enough room for one character and its NUL.
    const Str cases[] = {
        {0x05B5, "#02d:#02d"},
        {0x05CC, "#*13s"},
        {0x0617, "*** #02d:00 #_5s ** $ #_5d ***"},
        {0x0D1F, "-"},
        {0x0D21, "-"},
        {0x0D33, "["},
        {0x0E92, "107 --- 1-- --- 1-- --- 1--"},
        {0x0FD2, "#s #01d #s~"},
        {0x10CA, "**** #5s ***** (#_2d%) ****"},
        {0x11CD, "#s #s "},
        {0x11D4, "#s #s "},
        {0x11DB, "  "},
        {0x11DE, "  "},
        {0x12DC, "<not set>"},
        {0x1398, "Fehler aufgetreten!"},
        {0x14F9, "#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s"},
        {0x1564, "#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $"},
        {0x15E2, "#_8l $"},
    };
    for (const Str &s : cases)
        EXPECT_STREQ(seg_str(s.offset), s.text) << std::hex << s.offset;
    // The malformed-directive marker: four letters and a NUL.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isalpha(seg_u8(0x0D1A + i))) << i;
    // This NUL is the last byte before the dash string at 0x0D1F; without it the marker would run
    // on into that string.
    EXPECT_EQ(seg_u8(0x0D1E), 0);
}

TEST_F(SegImage, every_byte_outside_the_presets_is_zero)
{
    std::vector<u8> covered = covered_bytes();
    int stray = 0;
    // The order of the conditions matters: stray goes up only for a nonzero byte outside the
    // presets. Each such byte is counted, but only the first five are printed, so a badly shifted
    // table does not flood the output.
    for (u32 i = 0; i < SEG_IMAGE_SIZE; ++i)
        if (!covered[i] && seg_image[i] != 0 && ++stray <= 5)
            ADD_FAILURE() << std::hex << "DS:0x" << i << " = " << int(seg_image[i]);
    EXPECT_EQ(stray, 0);
}

TEST_F(SegImage, presets_do_not_overlap_and_strings_end_in_nul)
{
    std::vector<u8> covered = covered_bytes();
    // The ASSERT stops at the first overlap, since the string checks that follow mean little when
    // another preset has written over the same bytes.
    for (u32 i = 0; i < SEG_IMAGE_SIZE; ++i)
        ASSERT_LE(covered[i], 1) << std::hex << "DS:0x" << i;
    for (const SegInitItem &s : seg_init_strings) {
        EXPECT_EQ(seg_u8(s.offset + s.length - 1), 0) << std::hex << s.offset;
        // The recorded length includes the NUL. A zero in the last byte alone would not rule out
        // an earlier one, so strlen must also come to exactly one less.
        EXPECT_EQ(std::strlen(seg_str(s.offset)), s.length - 1) << std::hex << s.offset;
    }
}

TEST_F(SegImage, reset_restores_a_changed_image)
{
    // The changes cover a 4-byte preset, the first byte of the hotspot table, a byte that must
    // return to zero and a game variable. A reset that only copied the presets back would leave
    // 0xAA at 0x8000.
    seg_set_i32(0x1940, 12345);
    seg_set_u8(0x0636, 0xEE);
    seg_set_u8(0x8000, 0xAA);
    game_var_set(49, 1);
    seg_reset();
    EXPECT_EQ(seg_i32(0x1940), 1);
    EXPECT_EQ(seg_u8(0x0636), 5);
    EXPECT_EQ(seg_u8(0x8000), 0);
    EXPECT_EQ(game_var(49), 0);
}
