// The save walk: where each field lands in the 37,605-byte stream, that a stream comes back
// unchanged through a read and a write, and which record bits a load keeps.
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"
#include "sim/save_walk.h"

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A zeroed image with allocated record arrays and name blocks, as after start-up.
class SaveWalk : public ::testing::Test {
protected:
    // Each array gets one entry more than its count because records are numbered from 1 and the
    // last one must still lie inside the block. The handles go into the image for the code under
    // test and into blocks_ for freeing.
    void SetUp() override
    {
        std::memset(seg_image, 0, SEG_IMAGE_SIZE);
        blocks_.push_back(mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(FILM_RECORDS_FIELD, blocks_.back());
        blocks_.push_back(mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, blocks_.back());
        blocks_.push_back(mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, blocks_.back());
        // A name takes 40 bytes in the stream. Byte 41 of the block is the terminating zero, which
        // a load leaves alone.
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            blocks_.push_back(mem_calloc(41, 1));
            player_record(p)->name = blocks_.back();
        }
    }
    // Frees through blocks_ and not through the image, since a test may have zeroed a handle
    // there. Emptying the list lets a test call TearDown and SetUp between its cases without
    // freeing a block twice.
    void TearDown() override
    {
        for (u32 b : blocks_)
            mem_free(b);
        blocks_.clear();
        std::memset(seg_image, 0, SEG_IMAGE_SIZE);
    }
    std::vector<u8> write()
    {
        // The 0xEE filling makes a byte that the walk leaves out stand out: a test that expects
        // zeros there would see 0xEE.
        std::vector<u8> s(SAVE_STREAM_SIZE, 0xEE);
        EXPECT_EQ(save_walk_write(s.data()), SAVE_STREAM_SIZE);
        return s;
    }
    std::vector<u32> blocks_;
};

TEST_F(SaveWalk, the_pieces_cover_exactly_one_stream)
{
    u32 total = 0;
    for (int i = 0; i < save_walk_piece_count(); ++i)
        total += save_walk_pieces()[i].bytes;
    EXPECT_EQ(total, SAVE_STREAM_SIZE);
    // Ahead of region 1 lie 200 films of 18 bytes, 50 series of 41, 50 screenplays of 353, 50
    // contract bytes, 1902 bytes of building and 3 players of 15: 3600 + 2050 + 17650 + 50 + 1902
    // + 45 = 25297.
    EXPECT_EQ(save_walk_region_offset(1), 25297);
    EXPECT_EQ(save_walk_region_offset(77) + 180, 37485);
    EXPECT_EQ(save_walk_region_offset(0), -1);
    EXPECT_EQ(save_walk_region_offset(78), -1);
}

// Each case changes one field of the state and names the stream bytes it must show up in.
TEST_F(SaveWalk, a_changed_field_lands_where_the_layout_says)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        u32 at;
        std::vector<u8> bytes;
    };
    // For numbered records the offset is section start + (number - 1) * record size + byte in the
    // record, and values go low byte first: film 5's price is at 4 * 18 + 5 = 77, and 500000 =
    // 0x0007A120 becomes 20 A1 07 00. Film byte 4 is packed: market bit 7 lands in bit 1 (value
    // 2), status bit 1 in bit 3 (value 8).
    const std::vector<Case> cases = {
        {"film 1 topicality_max", [] { film_record(1)->topicality_max = 77; }, 0, {77}},
        {"film 5 price", [] { film_record(5)->price = 0x01020304; }, 4 * 18 + 5, {4, 3, 2, 1}},
        {"film 9 owner", [] { film_record(9)->owner = 2; }, 8 * 18 + 3, {2}},
        {"film 200 live_slot", [] { film_record(200)->live_slot = 0x0605; }, 199 * 18 + 16, {5, 6}},
        {"film 7 extra", [] { film_record(7)->extra = 9; }, 6 * 18 + 13, {9}},
        {"film 3 market bit 7", [] { film_record(3)->market_flags = 0x80; }, 2 * 18 + 4, {2}},
        {"film 3 status bit 1", [] { film_record(3)->status_flags = 0x02; }, 2 * 18 + 4, {8}},
        {"series 1 episode 10 flags", [] { series_record(1)->episodes[10].flags = 1; }, 3600 + 32, {1}},
        {"series 2 owner", [] { series_record(2)->owner = 3; }, 3600 + 41 + 33, {3}},
        {"series 3 next_episode", [] { series_record(3)->next_episode = 7; }, 3600 + 82 + 39, {7, 0}},
        {"series 50 total_price", [] { series_record(50)->total_price = 258; }, 3600 + 49 * 41 + 35, {2, 1, 0, 0}},
        {"screenplay 50 state", [] { script_record(50)->state = 99; }, 5650 + 49 * 353, {99}},
        {"screenplay 1 last episode byte", [] { script_record(1)->episodes[9].spare = 5; }, 5650 + 350, {5}},
        {"contract 50 state", [] { ad_contract(50)->state = 4; }, 23300 + 49, {4}},
        {"figure 0 x", [] { seg_set_i16(BUILDING_FIGURES, 153); }, 23350, {153, 0}},
        {"lift queue count", [] { seg_set_i16(BUILDING_LIFT_QUEUE_COUNT, 2); }, 23350 + 192, {2, 0}},
        {"floor 13 wall", [] { floor_record(13)->wall = 3; }, 23350 + 194 + 13 * 122 + 120, {3, 0}},
        {"player 1 money", [] { player_record(1)->money = 500000; }, 25252, {0x20, 0xA1, 0x07, 0}},
        {"player 3 image", [] { player_record(3)->image = 33; }, 25252 + 30 + 13, {33, 0}},
        {"game_vars[0]", [] { game_var_set(0, -2); }, 25297, {0xFE, 0xFF}},
        {"station block 1", [] { station_block(1)->entries[2].value = 100000; }, 25721 + 462 + 3 * 14,
         {0xA0, 0x86, 0x01, 0}},
        {"news event 1 category", [] { news_event(1)->category = 3; }, 33922 + 14 + 13, {3}},
        {"game_speed", [] { seg_set_i16(GAME_SPEED, 30); }, 35498, {30, 0}},
        {"trend table", [] { seg_set_i16(TREND_TABLE + 2, 13); }, 37173 + 2, {13, 0}},
        {"player 2 name", [] { std::strcpy(mem_at<char>(player_record(2)->name), "Marla"); }, 37485 + 40,
         {'M', 'a', 'r', 'l', 'a', 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> before = write();
        c.change();
        std::vector<u8> after = write();
        std::vector<u32> changed;
        for (u32 i = 0; i < SAVE_STREAM_SIZE; ++i)
            if (before[i] != after[i])
                changed.push_back(i);
        ASSERT_FALSE(changed.empty());
        // All differing bytes must lie inside the named span, so a field that also shows up
        // elsewhere fails. A named byte need not differ: 153 stored as {153, 0} changes just the
        // first, which is why the exact bytes are compared separately.
        EXPECT_GE(changed.front(), c.at);
        EXPECT_LT(changed.back(), c.at + c.bytes.size());
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), after.begin() + c.at));
        // The next case needs a zeroed image. TearDown comes first because SetUp adds blocks
        // without releasing the old ones.
        TearDown();
        SetUp();
    }
}

// A stream whose unused bytes are zero comes back byte for byte: nothing is dropped or moved.
TEST_F(SaveWalk, a_full_stream_comes_back_unchanged)
{
    std::vector<u8> s(SAVE_STREAM_SIZE);
    // i * 7 alone would repeat every 256 bytes and hide a shift by that distance. With i / 251
    // added, byte 0 is 0 but byte 256 is 1792 + 1, cut to 1.
    for (u32 i = 0; i < SAVE_STREAM_SIZE; ++i)
        s[i] = (u8)(i * 7 + i / 251);
    for (int f = 0; f < FILM_COUNT; ++f) {
        u8 *c = s.data() + 18 * f;
        c[2] = 0;
        c[4] &= 0x0F;
        std::memset(c + 9, 0, 4);
    }
    for (int n = 0; n < SERIES_COUNT; ++n)
        s[3600 + 41 * n + 34] &= 0x0F;
    for (int n = 0; n < SCRIPT_COUNT; ++n)
        s[5650 + 353 * n + 351] = s[5650 + 353 * n + 352] = 0;
    // Overlapping regions 10, 32 and 68 hold the same bytes in a consistent stream.
    std::vector<u8> loaded(s);
    ASSERT_EQ(save_walk_read(loaded.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
    std::vector<u8> again = write();
    // The pattern gives the overlapping regions different values, so the first write may differ
    // from s there. After that the copies agree, and a second read and write must reproduce the
    // stream exactly.
    ASSERT_EQ(save_walk_read(again.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
    EXPECT_EQ(write(), again);
    for (int n : {1, 2, 4, 31, 48, 70, 77}) {
        int at = save_walk_region_offset(n);
        EXPECT_EQ(std::memcmp(again.data() + at, s.data() + at, 2), 0) << "region " << n;
    }
    EXPECT_EQ(std::memcmp(again.data(), s.data(), 25297), 0);
}

TEST_F(SaveWalk, loading_keeps_the_record_bits_the_stream_does_not_hold)
{
    FilmRecord *f = film_record(4);
    f->market_flags = 0x5F;  // picture bits, on the market, auction class
    f->status_flags = 0xFC;  // one-time, adult and the unsaved high bits
    f->genre = 6;
    SeriesRecord *s = series_record(4);
    s->market_flags = 0x1F;
    s->category = 2;
    std::vector<u8> stream = write();
    // Bits 0 and 1 of this byte stand for market bits 5 and 7, bits 2 and 3 for status bits 0 and
    // 1.
    stream[3 * 18 + 4] = 0x0E;            // market bit 7, status bits 0 and 1; bit 5 cleared
    stream[3600 + 3 * 41 + 34] = 0x01;    // on the market
    ASSERT_EQ(save_walk_read(stream.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
    // Bits 0 to 4 and 6 stay from memory and bit 7 comes from the stream, which gives 0xDF.
    EXPECT_EQ(f->market_flags, 0x1F | 0x40 | 0x80);
    EXPECT_EQ(f->status_flags, 0xFC | 0x03);
    EXPECT_EQ(f->genre, 6);
    EXPECT_EQ(s->market_flags, 0x3F);
    EXPECT_EQ(s->category, 2);
}

// Regions 10, 32 and 68 share the message count and the day log count's low byte; the later
// copy is the one that stays.
TEST_F(SaveWalk, loading_overlapping_regions_keeps_the_later_copy)
{
    std::vector<u8> stream = write();
    // The four values differ, so the result shows which copy won: 3 and 5 come from region 68.
    stream[save_walk_region_offset(10)] = 2;
    stream[save_walk_region_offset(32)] = 7;
    stream[save_walk_region_offset(68) + 2] = 3;
    stream[save_walk_region_offset(68) + 3] = 5;
    ASSERT_EQ(save_walk_read(stream.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
    EXPECT_EQ(seg_u8(MESSAGE_COUNT), 3);
    EXPECT_EQ(seg_i16(NEWS_DAY_LOG_COUNT), 5);
}

TEST_F(SaveWalk, loading_a_name_keeps_the_terminating_byte)
{
    std::vector<u8> stream = write();
    std::memset(stream.data() + 37485, 'x', 40);
    ASSERT_EQ(save_walk_read(stream.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
    const char *name = mem_at<char>(player_record(1)->name);
    EXPECT_EQ(std::strlen(name), 40u);
}

TEST_F(SaveWalk, a_short_stream_is_refused_and_changes_nothing)
{
    player_record(1)->money = 1234;
    // One byte short and full of 0x55: if the read stored the player's money before checking the
    // length, it would no longer be 1234.
    std::vector<u8> stream(SAVE_STREAM_SIZE - 1, 0x55);
    EXPECT_EQ(save_walk_read(stream.data(), (u32)stream.size()), -1);
    EXPECT_EQ(player_record(1)->money, 1234);
}

TEST_F(SaveWalk, missing_arrays_and_names_are_written_as_zero_and_skipped_on_load)
{
    seg_set_u32(FILM_RECORDS_FIELD, 0);
    player_record(2)->name = 0;
    std::vector<u8> stream = write();
    for (u32 i = 0; i < 3600; ++i)
        ASSERT_EQ(stream[i], 0) << i;
    for (u32 i = 37485 + 40; i < 37485 + 80; ++i)
        ASSERT_EQ(stream[i], 0) << i;
    // There is film data but no array to take it. The read still has to step over these 3600 bytes
    // and report the whole length.
    std::memset(stream.data(), 0x44, 3600);
    EXPECT_EQ(save_walk_read(stream.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
}

}  // namespace
