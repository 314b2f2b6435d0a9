// String tables, slot look-ups, frees, the news texts, cast names and the language reload.
#include "sim/txt_cache.h"

#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/txt_table.h"
#include "sim/records.h"

#include <cstring>
#include <vector>

namespace {

// Loads strings from the language's tables into the slot caches, finds them again by id and frees
// them. txt_strtab_open makes one table current, and entry reads work on that table until
// txt_strtab_close, so tables are handled one after another. Each string is a memory block of its
// own, whose handle sits in a slot field; a pointer from a look-up is good only until that text is
// freed. Cast names are read directly from a resource held in memory.
constexpr i16 NEWS_TEXT_COUNT = 400;
constexpr i16 CAST_FIRST = 153;
constexpr i16 CAST_LAST = 192;

// Entries of the open table (host state; the table's block and number are in the image).
struct OpenTable {
    // Upper limit for entry numbers; txt_strtab_close sets it to 0, so later reads find no entry.
    i16 count = 0;
};
OpenTable table;

// Offsets n - 1 and n of the open table; false for an entry outside it or running backwards.
bool entry_span(i16 n, u16 *start, u16 *end)
{
    const u8 *t = mem_at<const u8>(seg_u32(TXT_STRTAB_OFFSETS));
    if (!t || n < 1 || n > table.count)
        return false;
    *start = (u16)(t[2 * (n - 1)] | t[2 * (n - 1) + 1] << 8);
    *end = (u16)(t[2 * n] | t[2 * n + 1] << 8);
    // Equal offsets are a valid, empty entry.
    return *end >= *start;
}

// The raw bytes of entry n, as many as the resource holds of it.
std::vector<u8> entry_bytes(i16 n)
{
    u16 start = 0, end = 0;
    if (!entry_span(n, &start, &end))
        return {};
    std::vector<u8> bytes(end - start);
    i32 got = bytes.empty() ? 0 : res_read_part(seg_i16(TXT_STRTAB_RES), bytes.data(), start, (u16)bytes.size());
    // A short read shrinks the buffer to the bytes received and a failed one empties it, so the
    // zeros it was created with are not taken for text.
    bytes.resize(got > 0 ? (size_t)got : 0);
    return bytes;
}

// A new zeroed block holding the bytes and a NUL; 0 for none.
u32 new_string(const u8 *bytes, u32 n)
{
    if (n == 0)
        return 0;
    // The extra byte is already zero and ends the string.
    u32 block = mem_calloc_large((i32)n + 1, 1);
    std::memcpy(mem_ptr(block), bytes, n);
    return block;
}

// Fields are addressed by bytes because they follow a 2-byte id in a packed slot and may not be
// aligned for a u32.
u8 *field_at(void *fields, int i) { return static_cast<u8 *>(fields) + 4 * i; }

// The text fields of a slot: everything after its 2-byte id.
template <class Slot> u8 *slot_texts(Slot *s) { return reinterpret_cast<u8 *>(s) + 2; }

void free_fields(void *fields, int k)
{
    for (int i = 0; i < k; ++i)
        mem_free_ptr(field_at(fields, i));
}

// Cached texts of a slot array, by id; null when the id is in no slot.
template <class Slot>
const char *look_up(Slot *(*slot)(int), int slots, i16 id, const u32 Slot::*field)
{
    for (int i = 0; i < slots; ++i)
        if (slot(i)->id == id)
            return mem_at<const char>(mem_field(&(slot(i)->*field)));
    return nullptr;
}

// Field numbers count from the first text after the id. In a series slot title and description are
// 0 and 1, episode titles 2 to 11 and episode descriptions 12 to 21, so description k = 3 is field
// 15. The check on k keeps a look-up inside its own group.
template <class Slot>
const char *look_up_at(Slot *(*slot)(int), int slots, i16 id, int first_field, int k, int count)
{
    if (k < 0 || k >= count)
        return nullptr;
    for (int i = 0; i < slots; ++i)
        if (slot(i)->id == id)
            return mem_at<const char>(mem_field(field_at(slot_texts(slot(i)), first_field + k)));
    return nullptr;
}

// Re-reads every slot whose id is set from the open table, its old texts freed first.
template <class Slot> void reload_slots(Slot *(*slot)(int), int slots, int k)
{
    for (int i = 0; i < slots; ++i) {
        Slot *s = slot(i);
        if (s->id <= 0)
            continue;
        // Freeing must come first, because reading stores new handles over the old ones.
        free_fields(slot_texts(s), k);
        txt_read_entry_strings(s->id, slot_texts(s), (i16)k);
    }
}

}  // namespace

// The strides 10, 90, 66 and 6 repeat the slot sizes asserted in the header and must change with
// them. The index is not checked here.
FilmTextSlot *txt_film_slot(int i) { return seg_at<FilmTextSlot>(TXT_FILM_CACHE + 10 * i); }
SeriesTextSlot *txt_series_slot(int i) { return seg_at<SeriesTextSlot>(TXT_SERIES_CACHE + 90 * i); }
ScriptTextSlot *txt_script_slot(int i) { return seg_at<ScriptTextSlot>(TXT_SCRIPT_CACHE + 66 * i); }
NewsTextSlot *txt_news_slot(int i) { return seg_at<NewsTextSlot>(TXT_NEWS_CACHE + 6 * i); }

void txt_strtab_open(i32 res, i16 count)
{
    // Entry n ends where offset n points, so count entries need count + 1 offsets: 400 news texts
    // take 802 bytes.
    u32 block = mem_calloc((u16)(count + 1), 2);
    res_read_part(res, mem_ptr(block), 0, (u16)(2 * (count + 1)));
    // The new handle replaces the previous one, so an open table must be closed first or its block
    // can no longer be reached.
    seg_set_u32(TXT_STRTAB_OFFSETS, block);
    seg_set_i16(TXT_STRTAB_RES, (i16)res);
    table.count = count;
}

void txt_strtab_close()
{
    mem_free_ptr(seg_ptr(TXT_STRTAB_OFFSETS));
    table.count = 0;
}

void txt_read_entry_strings(i16 n, void *fields, i16 k)
{
    std::vector<u8> bytes = entry_bytes(n);
    size_t at = 0;
    for (int i = 0; i < k; ++i) {
        // Each string is a length byte followed by that many characters. The bytes 3 a b c 0 2 x y
        // give "abc", an empty field and "xy"; fields past the end of the entry get length 0.
        u32 length = at < bytes.size() ? bytes[at++] : 0;
        // A string that runs past its entry is cut at the entry's end.
        if (length > bytes.size() - at)
            length = (u32)(bytes.size() - at);
        mem_set_field(field_at(fields, i), new_string(bytes.data() + at, length));
        at += length;
    }
}

void txt_cache_put_news(i16 slot, i16 n)
{
    if (slot < 0 || slot >= TXT_NEWS_SLOTS)
        return;
    // A news entry is one text without length bytes, so it is stored whole instead of through
    // txt_read_entry_strings.
    std::vector<u8> bytes = entry_bytes(n);
    txt_news_slot(slot)->id = n;
    mem_set_field(&txt_news_slot(slot)->text, new_string(bytes.data(), (u32)bytes.size()));
}

void txt_cache_fill_news(i16 p)
{
    clock_suspend();
    txt_strtab_open(txt_language_resource(RES_LANG_NEWS), NEWS_TEXT_COUNT);
    int slot = 0;
    i16 count = seg_i16(NEWS_LIST_COUNTS + 2 * p);
    // The news list comes first, then the studio's three places, then the item being moved; when
    // slots run out, the later ones are left out.
    for (int j = 0; j < count && slot < TXT_NEWS_SLOTS; ++j)
        txt_cache_put_news((i16)slot++, news_list_item(p, j)->story);
    for (int k = 1; k <= 3 && slot < TXT_NEWS_SLOTS; ++k)
        if (news_studio_slot(p, k)->story != 0)
            txt_cache_put_news((i16)slot++, news_studio_slot(p, k)->story);
    if (room_current() == ROOM_NEWS_STUDIO && room_substate() == 2 && slot < TXT_NEWS_SLOTS)
        txt_cache_put_news((i16)slot++, seg_i16(NEWS_MOVING_ITEM));
    // The remaining slots keep their ids; without a text the reload skips them.
    for (; slot < TXT_NEWS_SLOTS; ++slot)
        mem_set_field(&txt_news_slot(slot)->text, 0);
    txt_strtab_close();
    clock_resume();
}

void txt_cache_free_films(i16 single)
{
    int first = single ? 0 : TXT_SINGLE_SLOTS, last = single ? TXT_SINGLE_SLOTS - 1 : TXT_FILM_SLOTS - 1;
    for (int i = first; i <= last; ++i) {
        txt_film_slot(i)->id = 0;
        free_fields(&txt_film_slot(i)->title, 2);
    }
}

void txt_cache_free_series(i16 single)
{
    int first = single ? 0 : TXT_SINGLE_SLOTS, last = single ? TXT_SINGLE_SLOTS - 1 : TXT_SERIES_SLOTS - 1;
    for (int i = first; i <= last; ++i) {
        txt_series_slot(i)->id = 0;
        free_fields(&txt_series_slot(i)->title, 22);
    }
}

void txt_cache_free_scripts()
{
    // The ids stay set here, unlike in the film and series frees, so a language reload still reads
    // these slots again.
    for (int i = 0; i < TXT_SCRIPT_SLOTS; ++i)
        free_fields(&txt_script_slot(i)->description, 16);
}

void txt_cache_free_news()
{
    for (int i = 0; i < TXT_NEWS_SLOTS; ++i)
        mem_free_ptr(&txt_news_slot(i)->text);
}

const char *txt_film_title(i16 id) { return look_up(txt_film_slot, TXT_FILM_SLOTS, id, &FilmTextSlot::title); }
const char *txt_film_description(i16 id)
{
    return look_up(txt_film_slot, TXT_FILM_SLOTS, id, &FilmTextSlot::description);
}
const char *txt_series_title(i16 id)
{
    return look_up(txt_series_slot, TXT_SERIES_SLOTS, id, &SeriesTextSlot::title);
}
const char *txt_series_description(i16 id)
{
    return look_up(txt_series_slot, TXT_SERIES_SLOTS, id, &SeriesTextSlot::description);
}
const char *txt_episode_title(i16 id, i16 k) { return look_up_at(txt_series_slot, TXT_SERIES_SLOTS, id, 2, k, 10); }
const char *txt_episode_description(i16 id, i16 k)
{
    return look_up_at(txt_series_slot, TXT_SERIES_SLOTS, id, 12, k, 10);
}
const char *txt_script_description(i16 id)
{
    return look_up(txt_script_slot, TXT_SCRIPT_SLOTS, id, &ScriptTextSlot::description);
}
const char *txt_script_role(i16 id, i16 k) { return look_up_at(txt_script_slot, TXT_SCRIPT_SLOTS, id, 1, k, 15); }

const char *txt_cast_text(i16 p, i16 k)
{
    const char *not_set = seg_str(TXT_NOT_SET);
    u32 block = seg_u32(TXT_CAST_NAMES);
    const u8 *names = mem_at<const u8>(block);
    if (!names || p < CAST_FIRST || p > CAST_LAST || (k != 1 && k != 2))
        return not_set;
    u32 size = mem_block_size(block);
    // Each person has two 16-bit offsets, the name first and the slogan second. Person 154 with k
    // = 1 gives word 2 + 1 = 3, at bytes 6 and 7.
    u32 word = 2u * (u32)(p - CAST_FIRST) + (k == 1 ? 1u : 0u);
    // Both bytes of the offset must lie inside the block before they are read.
    if (2 * word + 2 > size)
        return not_set;
    u32 offset = (u32)(names[2 * word] | names[2 * word + 1] << 8);
    // The text must start and end inside the resource.
    if (offset == 0 || offset >= size || !std::memchr(names + offset, 0, size - offset))
        return not_set;
    return (const char *)names + offset;
}

void txt_cache_reload_all()
{
    clock_suspend();
    txt_strtab_open(txt_language_resource(RES_LANG_FILMS), FILM_COUNT);
    reload_slots(txt_film_slot, TXT_FILM_SLOTS, 2);
    txt_strtab_close();
    txt_strtab_open(txt_language_resource(RES_LANG_SERIES), SERIES_COUNT);
    reload_slots(txt_series_slot, TXT_SERIES_SLOTS, 22);
    txt_strtab_close();
    txt_strtab_open(txt_language_resource(RES_LANG_SCRIPTS), SCRIPT_COUNT);
    reload_slots(txt_script_slot, TXT_SCRIPT_SLOTS, 16);
    txt_strtab_close();
    txt_strtab_open(txt_language_resource(RES_LANG_NEWS), NEWS_TEXT_COUNT);
    for (int i = 0; i < TXT_NEWS_SLOTS; ++i) {
        NewsTextSlot *s = txt_news_slot(i);
        // A slot left over from an earlier fill can have an id but no text; testing the id alone
        // would bring the old item back.
        if (s->id <= 0 || mem_field(&s->text) == 0)
            continue;
        mem_free_ptr(&s->text);
        txt_cache_put_news((i16)i, s->id);
    }
    txt_strtab_close();
    clock_resume();
}
