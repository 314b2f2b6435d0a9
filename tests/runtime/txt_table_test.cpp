// The text table: loading and copies. Data files hold the generator's two text tables.
#include "runtime/txt_table_fixture.h"

#include <gtest/gtest.h>

using namespace txt_table_fixture;

namespace {

// Loads text tables from generated data files and compares entries with the strings found by
// walking the same bytes. A second load takes a new block and leaves the first allocated, and
// entry numbers outside 0 to 429 give 0.
TEST_F(TxtTable, loads_the_430_texts_of_the_current_language_and_keeps_the_old_block)
{
    load(LANG_ENGLISH);
    u32 first = seg_u32(TXT_TABLE_BLOCK);
    EXPECT_NE(first, 0u);
    for (i16 n : {0, 1, 59, 328, 427, 428, 429})
        EXPECT_EQ(txt_text(n), nth(english, n)) << n;
    EXPECT_EQ(txt_entry(0), first);
    u32 blocks = mem_used_blocks();
    load(LANG_GERMAN);
    EXPECT_EQ(mem_used_blocks(), blocks + 1);
    EXPECT_NE(seg_u32(TXT_TABLE_BLOCK), first);
    EXPECT_EQ(txt_text(59), nth(german, 59));
    EXPECT_EQ(txt_entry(-1), 0u);
    EXPECT_EQ(txt_entry(430), 0u);
}

TEST_F(TxtTable, a_short_table_leaves_the_missing_entries_empty)
{
    install({{TEXTS_RES_GERMAN, {'a', 0, 'b', 0}}});
    load(LANG_GERMAN);
    EXPECT_STREQ(txt_text(1), "b");
    EXPECT_STREQ(txt_text(2), "");
    EXPECT_STREQ(txt_text(429), "");
}

TEST_F(TxtTable, a_copy_is_a_new_500_byte_block_cut_to_fit)
{
    std::vector<u8> long_text(600, 'x');
    long_text.push_back(0);
    long_text.insert(long_text.end(), {'o', 'k', 0});
    install({{TEXTS_RES_GERMAN, long_text}});
    load(LANG_GERMAN);
    // Entry 0 has 600 characters, of which the copy keeps 499 and a NUL. Entry 1 still reads ok
    // afterwards, so the cut is made in the copy and not in the table.
    char *copy = txt_copy(0);
    EXPECT_EQ(mem_block_size(mem_handle(copy)), TXT_COPY_SIZE);
    EXPECT_EQ(std::strlen(copy), TXT_COPY_SIZE - 1);
    mem_free(mem_handle(copy));
    copy = txt_copy(1);
    EXPECT_STREQ(copy, "ok");
    mem_free(mem_handle(copy));
}

}  // namespace
