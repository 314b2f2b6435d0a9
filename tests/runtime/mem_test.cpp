// The arena: zeroed blocks with spare bytes, handles, and a clean baseline after frees.
#include "runtime/mem.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Arena, blocks_are_zeroed_with_sixteen_spare_bytes)
{
    u32 a = mem_calloc(3, 7);
    ASSERT_NE(a, 0u);
    EXPECT_GE(a, MEM_HANDLE_BASE);
    EXPECT_EQ(mem_block_size(a), 21u);
    u8 *p = mem_at<u8>(a);
    for (u32 i = 0; i < 21 + MEM_SPARE; ++i)
        ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 0xEE, 21 + MEM_SPARE);
    mem_free(a);
    // The same space, handed out again, is zero again.
    u32 b = mem_calloc(3, 7);
    for (u32 i = 0; i < 21 + MEM_SPARE; ++i)
        ASSERT_EQ(mem_at<u8>(b)[i], 0) << i;
    mem_free(b);
}

TEST(Arena, uncleared_blocks_still_have_zero_spare_bytes)
{
    u32 a = mem_calloc(1, 64);
    std::memset(mem_ptr(a), 0x55, 64 + MEM_SPARE);
    mem_free(a);
    u32 b = mem_alloc_uncleared(40);
    for (u32 i = 40; i < 40 + MEM_SPARE; ++i)
        EXPECT_EQ(mem_at<u8>(b)[i], 0) << i;
    mem_free(b);
}

TEST(Arena, handles_round_trip_and_none_is_zero)
{
    u32 a = mem_calloc(10, 10);
    u8 *p = mem_at<u8>(a);
    EXPECT_EQ(mem_handle(p), a);
    EXPECT_EQ(mem_handle(p + 42), a + 42);
    EXPECT_EQ(mem_ptr(0), nullptr);
    EXPECT_EQ(mem_handle(nullptr), 0u);
    int local = 0;
    EXPECT_EQ(mem_handle(&local), 0u);
    mem_free(a);
}

TEST(Arena, handle_range_is_beyond_ordinary_game_numbers)
{
    // Money, prices and counts are below a billion; a handle read as i32 is far from them.
    u32 a = mem_calloc(1, 1);
    EXPECT_LT((i32)a, -1000000000);
    mem_free(a);
}

TEST(Arena, frees_in_any_order_return_to_the_baseline)
{
    u32 blocks0 = mem_used_blocks(), bytes0 = mem_used_bytes();
    std::vector<u32> hs;
    for (int i = 1; i <= 50; ++i)
        hs.push_back(mem_calloc((u16)i, 33));
    EXPECT_EQ(mem_used_blocks(), blocks0 + 50);
    for (size_t i = 0; i < hs.size(); i += 2)
        mem_free(hs[i]);
    for (size_t i = 1; i < hs.size(); i += 2)
        mem_free(hs[i]);
    EXPECT_EQ(mem_used_blocks(), blocks0);
    EXPECT_EQ(mem_used_bytes(), bytes0);
    // Coalesced: one block as big as all of them together fits where they were.
    u32 big = mem_calloc(1, 60000);
    EXPECT_NE(big, 0u);
    mem_free(big);
}

TEST(Arena, free_ptr_clears_the_field_and_tolerates_none)
{
    u8 field[4];
    mem_set_field(field, mem_calloc(2, 2));
    u32 before = mem_used_blocks();
    mem_free_ptr(field);
    EXPECT_EQ(mem_field(field), 0u);
    EXPECT_EQ(mem_used_blocks(), before - 1);
    mem_free_ptr(field);
    mem_free(0);
    EXPECT_EQ(mem_used_blocks(), before - 1);
}

TEST(Arena, calloc_product_is_taken_from_the_two_16_bit_values)
{
    u32 a = mem_calloc(0xFFFF, 2);
    EXPECT_EQ(mem_block_size(a), 0x1FFFEu);
    mem_free(a);
}

TEST(ArenaDeath, exhaustion_is_fatal_not_a_null_block)
{
    EXPECT_DEATH(mem_calloc_large(0x7FFFFFFF, 2), "Out of memory");
}

TEST(Arena, room_after_a_pointer_ends_with_its_block)
{
    u32 a = mem_calloc(1, 100);
    u32 b = mem_calloc(1, 40);
    u8 *pa = mem_at<u8>(a);
    EXPECT_EQ(mem_room_after(pa), 100u);
    EXPECT_EQ(mem_room_after(pa + 99), 1u);
    EXPECT_EQ(mem_room_after(pa + 100), 0u);  // the spare bytes are no room
    EXPECT_EQ(mem_room_after(mem_at<u8>(b) + 10), 30u);
    int local = 0;
    EXPECT_EQ(mem_room_after(&local), 0u);
    mem_free(a);
    EXPECT_EQ(mem_room_after(pa + 5), 0u);
    mem_free(b);
}
