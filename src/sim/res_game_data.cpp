#include "sim/res_game_data.h"

#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/records.h"

#include <cstring>

namespace {

// The record tables: resource, count of records after record 0, record size.
struct RecordTable {
    i32 resource;
    i32 count;
    u32 record_bytes;
};
constexpr RecordTable RECORD_TABLES[] = {
    {RES_FILMS, FILM_COUNT, sizeof(FilmRecord)},
    {RES_SERIES, SERIES_COUNT, sizeof(SeriesRecord)},
    {RES_SCRIPTS, SCRIPT_COUNT, sizeof(ScriptRecord)},
    {RES_AD_CONTRACTS, CONTRACT_COUNT, sizeof(AdContract)},
    {RES_NEWS_CHAINS, NEWS_FOLLOW_UP_COUNT, sizeof(NewsFollowUp)},
    {RES_NEWS_WORD_LISTS, NEWS_WORD_LIST_COUNT, sizeof(NewsWordList)},
    {RES_NEWS_EVENTS, NEWS_EVENT_COUNT, sizeof(NewsEvent)},
};

void *table_destination(i32 resource)
{
    switch (resource) {
    case RES_FILMS: return film_record(0);
    case RES_SERIES: return series_record(0);
    case RES_SCRIPTS: return script_record(0);
    case RES_AD_CONTRACTS: return ad_contract(0);
    case RES_NEWS_CHAINS: return seg_ptr(NEWS_FOLLOW_UP_RECORDS);
    case RES_NEWS_WORD_LISTS: return seg_ptr(NEWS_WORD_LIST_RECORDS);
    default: return seg_ptr(NEWS_EVENT_RECORDS);
    }
}

u32 table_bytes(const RecordTable &t) { return (u32)(t.count + 1) * t.record_bytes; }

// Genre-8 films (shows) stored without a length last one hour block.
void fix_show_lengths()
{
    for (int n = 1; n <= FILM_COUNT; ++n) {
        FilmRecord *f = film_record(n);
        if (f && f->genre == 8 && f->length == 0)
            f->length = 1;
    }
}

// The bytes of the text block that may be read: the resource's own length, within the block.
u32 text_block_end()
{
    return mem_block_size(seg_u32(RES_TEXT_BLOCK));
}

// Word i of a length table at `table` in the text block; 0 beyond the block's end.
u16 block_word(u32 table, u32 i)
{
    const u8 *b = mem_at<const u8>(seg_u32(RES_TEXT_BLOCK));
    u32 at = table + 2 * i;
    if (!b || at + 2 > text_block_end())
        return 0;
    return (u16)(b[at] | b[at + 1] << 8);
}

// Loads a text resource into a new block as the block being split, with the read offset at
// `start`; the block's requested size is the resource's length.
void open_text_block(i32 n, u16 start)
{
    i32 size = res_size(n);
    u32 block = mem_calloc_large(size > 0 ? size : 0, 1);
    if (size > 0)
        res_read(n, mem_ptr(block), 0, size);
    seg_set_u32(RES_TEXT_BLOCK, block);
    seg_set_u16(RES_TEXT_READ_POS, start);
}

void close_text_block() { mem_free_ptr(seg_ptr(RES_TEXT_BLOCK)); }

// A text of length 0 has none: its field is cleared so that no byte of the record resource is
// ever taken for a text's handle.
void take_or_clear(u16 length, void *field)
{
    if (length == 0)
        mem_set_field(field, 0);
    else
        res_take_text(length, field);
}

void split_ad_texts(i32 n)
{
    open_text_block(n, (u16)RES_AD_TEXT_TABLE_BYTES);
    for (int i = 1; i <= CONTRACT_COUNT; ++i)
        take_or_clear(block_word(0, (u32)i), &ad_contract(i)->advertiser);
    // The second length table starts where the first texts end.
    u32 table = seg_u16(RES_TEXT_READ_POS);
    seg_set_u16(RES_TEXT_READ_POS, (u16)(table + RES_AD_TEXT_TABLE_BYTES));
    for (int i = 1; i <= CONTRACT_COUNT; ++i)
        take_or_clear(block_word(table, (u32)i), &ad_contract(i)->product);
    close_text_block();
}

void split_news_words(i32 n)
{
    open_text_block(n, (u16)RES_NEWS_WORD_HEADER_BYTES);
    for (int i = 1; i <= NEWS_WORD_LIST_COUNT; ++i)
        for (int k = 1; k <= 10; ++k)
            take_or_clear(block_word(0, (u32)(10 * i + k)),
                          seg_ptr(NEWS_WORD_FIELDS + 56 * (u32)i + 4 * (u32)(k - 1)));
    close_text_block();
}

}  // namespace

void res_take_text(u16 length, void *field)
{
    u32 heap = seg_u32(RES_TEXT_HEAP);
    u32 heap_size = mem_block_size(heap);
    u32 read = seg_u16(RES_TEXT_READ_POS), write = seg_u16(RES_TEXT_HEAP_POS);
    u32 block_end = text_block_end();
    // Cut to the block's remaining bytes and to the heap's room before its NUL.
    u32 n = length;
    n = read < block_end ? (n < block_end - read ? n : block_end - read) : 0;
    n = write < heap_size ? (n < heap_size - write - 1 ? n : heap_size - write - 1) : 0;
    if (write >= heap_size) {
        mem_set_field(field, 0);
    } else {
        u8 *dst = mem_at<u8>(heap) + write;
        std::memcpy(dst, mem_at<const u8>(seg_u32(RES_TEXT_BLOCK)) + read, n);
        dst[n] = 0;
        mem_set_field(field, heap + write);
    }
    seg_set_u16(RES_TEXT_READ_POS, (u16)(read + length));
    seg_set_u16(RES_TEXT_HEAP_POS, (u16)(write + length + 1));
}

void res_load_record_texts()
{
    i32 ads = txt_language_resource(RES_LANG_AD_TEXTS);
    i32 words = txt_language_resource(RES_LANG_NEWS_WORDS);
    i32 ad_size = res_size(ads), word_size = res_size(words);
    // The previous heap is not freed: it lives until the process ends.
    u32 heap = mem_calloc_large((ad_size > 0 ? ad_size : 0) + (word_size > 0 ? word_size : 0), 1);
    seg_set_u32(RES_TEXT_HEAP, heap);
    seg_set_u16(RES_TEXT_HEAP_POS, 0);
    split_ad_texts(ads);
    split_news_words(words);
}

void script_copy_first_episode()
{
    for (int n = 1; n <= SCRIPT_COUNT; ++n) {
        ScriptRecord *s = script_record(n);
        if (!s || (s->flags & SCRIPT_OWN_PRODUCTION) == 0 || (s->flags & SCRIPT_SERIES) != 0)
            continue;
        for (int e = 1; e < 10; ++e)
            s->episodes[e] = s->episodes[0];
    }
}

i32 res_load_game_data()
{
    // A table shorter than its records is refused before anything is read.
    for (const RecordTable &t : RECORD_TABLES)
        if (!res_holds(t.resource, table_bytes(t)))
            return t.resource;
    clock_suspend();
    for (const RecordTable &t : RECORD_TABLES)
        if (void *dst = table_destination(t.resource))
            res_read(t.resource, dst, 0, (i32)table_bytes(t));
    fix_show_lengths();
    res_load_record_texts();
    clock_resume();
    script_copy_first_episode();
    return 0;
}
