// The cards of production and broadcasting: a studio's production status, an episode, the cast
// and equipment roles of the open shopping list, a cast candidate, a broadcast hour and a present.
#include "rooms/infobox.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

namespace {

constexpr u32 EPISODE_LINE = 0x0FEB;        // "#d. #*13s #s"
constexpr u32 PRODUCTION_LINE = 0x0FD2;     // "#s #01d #s~"
constexpr u32 NOT_DONE = 0x0FE5;            // "(---)"
constexpr u32 PRODUCTION_LAYOUT = 0x0FF8;
constexpr u32 EPISODE_LAYOUT = 0x101C;
constexpr u32 ROLE_SERIES = 0x1034;         // "#s~(#s):~#s"
constexpr u32 ROLE_FILM = 0x1040;           // "#s:~#s"
constexpr u32 PLAIN = 0x1047;               // "#s"
constexpr u32 GAUGES = 0x104A;              // "#32f~#32f~#32f"
constexpr u32 CANDIDATE_LINE = 0x1059;      // "#s (#s)"
constexpr u32 CANDIDATE_LAYOUT = 0x1061;
constexpr u32 FILM_HOUR_LAYOUT = 0x107D;
constexpr u32 SERIES_EPISODE_LINE = 0x108D; // "#d. #s"
constexpr u32 SERIES_HOUR_LAYOUT = 0x1094;
constexpr i16 FRAME_PICTURE = 10;           // entry of room sheet 2
constexpr i16 CANDIDATE_SHEET_SPLIT = 15;   // pictures above this come from room sheet 3
constexpr i16 EPISODES_SHOWN = 5;
constexpr i16 EQUIPMENT_LAST_KIND = 38;     // the price table's rows are kinds 15..38

const char *text(i16 n) { return txt_text(n); }
i16 card_x() { return seg_i16(INFOBOX_X); }
i16 card_y() { return seg_i16(INFOBOX_Y); }
u32 sheet_entry(u32 slot, i16 n) { return gfx_sheet_entry(room_sheet(slot), n); }

// The returned text is borrowed. Callers pass it on to txt_format as an argument and must not free
// it. Episodes count from 1 here.
const char *done_mark(i16 s, i16 episode)
{
    return script_episode_complete(s, episode) == 1 ? text(362) : seg_str(NOT_DONE);
}

// The role of the open shopping list's slot (1-based), null when the list or slot names none.
const ScriptRole *list_role(i16 slot, const ScriptRecord **script, const ScriptEpisode **episode)
{
    // The stored episode is one higher than the index, so a stored 0 becomes -1 and is refused.
    // The script and episode are handed back only on success; callers must test the result for
    // null before they use them.
    i16 s = seg_i16(INFOBOX_SCRIPT), e = (i16)(seg_i16(INFOBOX_EPISODE) - 1);
    if (s < 1 || s > SCRIPT_COUNT || e < 0 || e > 9 || slot < 1 || slot > 10)
        return nullptr;
    *script = script_record(s);
    *episode = &(*script)->episodes[e];
    return &(*episode)->roles[slot - 1];
}

}  // namespace

// Slot 0 takes the title, slot 1 the progress and slots 2 to 6 up to five episodes, starting with
// the one the studio is working on. Slot 7 stays free for the layout string.
void infobox_card_production(i16 s)
{
    if (s < 1 || s > SCRIPT_COUNT)
        return;
    i16 studio = game_var(GAME_VAR_STUDIO_SHOWN);
    if (studio < 1 || studio > STUDIO_COUNT)
        return;
    const StudioRecord *st = studio_record(studio);
    const ScriptRecord *r = script_record(s);
    i16 l = st->episode, o = st->lists;
    infobox_set_size(20, 9);
    // The offset of the last line, at most 4. At episode 3 of 10 the card lists 3 to 7, at episode
    // 9 of 10 only 9 and 10. If the studio's episode is beyond its lists the result is negative
    // and no line is made.
    i16 last = (i16)(o - l < EPISODES_SHOWN - 1 ? o - l : EPISODES_SHOWN - 1);
    if (r->flags & SCRIPT_SERIES) {
        if (r->target < 1 || r->target > SERIES_COUNT)
            return;
        infobox_slot_borrow(0, txt_series_title(r->target));
        // The episodes before the current one are the finished ones, hence l - 1.
        infobox_slot_set(1, txt_format(text(391), l - 1, series_record(r->target)->episode_count));
        // The title index counts from 0 while the number shown and the done mark count from 1,
        // which is why only the title subtracts 1.
        for (i16 i = 0; i <= last; ++i)
            infobox_slot_set((i16)(2 + i), txt_format(seg_str(EPISODE_LINE), l + i,
                                                       txt_episode_title(r->target, (i16)(l + i - 1)),
                                                       done_mark(s, (i16)(l + i))));
    } else {
        if (r->target < 1 || r->target > FILM_COUNT)
            return;
        infobox_slot_borrow(0, txt_film_title(r->target));
        // A one-time film has no episode titles, so its lines carry a common word and a number.
        // Any other film has no progress line: it shows the done mark when there is a single list,
        // and text 144 otherwise.
        if (film_record(r->target)->status_flags & FILM_ONE_TIME) {
            infobox_slot_set(1, txt_format(text(390), l - 1));
            for (i16 i = 0; i <= last; ++i)
                infobox_slot_set((i16)(2 + i), txt_format(seg_str(PRODUCTION_LINE), text(142), l + i,
                                                           done_mark(s, (i16)(l + i))));
        } else if (o == 1) {
            infobox_slot_set(2, txt_format(text(143), done_mark(s, l)));
        } else {
            infobox_slot_borrow(2, text(144));
        }
    }
    infobox_finish_card(seg_str(PRODUCTION_LAYOUT));
}

void infobox_card_episode(i16 code)
{
    // The last digit is the episode counted from 0 and the digits before it are the series plus
    // 1000: code 10123 is series 12, episode 4. Both numbers are stored before the range test, so
    // they change even when no card appears.
    i16 series = (i16)(code / 10 - 1000), episode = (i16)(code % 10 + 1);
    seg_set_i16(INFOBOX_ITEM, series);
    seg_set_i16(INFOBOX_LOOP, episode);
    if (series < 1 || series > SERIES_COUNT)
        return;
    infobox_set_size(19, 6);
    infobox_slot_borrow(0, txt_episode_title(series, (i16)(episode - 1)));
    infobox_slot_borrow(1, txt_episode_description(series, (i16)(episode - 1)));
    infobox_finish_card(seg_str(EPISODE_LAYOUT));
}

// Describes kinds 1 to 15 of the shopping list; infobox_card_equipment takes the kinds above. The
// card is drawn piece by piece into its own bitmap instead of through the text slots, and nothing
// reaches the screen before the final put.
void infobox_card_cast(i16 slot)
{
    const ScriptRecord *r = nullptr;
    const ScriptEpisode *ep = nullptr;
    const ScriptRole *role = list_role(slot, &r, &ep);
    if (role == nullptr || role->kind < 1 || role->kind > 15)
        return;
    u32 b = ui_text_box_build(card_x(), card_y(), (i16)(card_x() + 18), (i16)(card_y() + 7));
    if (b == 0)
        return;
    // The role's kind is an index into the script's own role table, which gives the cast category.
    // The category picks the candidates, the name and the placeholder picture.
    i16 v = r->roles[role->kind];
    seg_set_i16(INFOBOX_ITEM, v);
    seg_set_i16(INFOBOX_INDEX, ep->cost_multiplier);
    i16 choice = seg_i16(INFOBOX_ARG);
    // Both numbers are tested here so that cast_candidate is asked only for an existing candidate.
    // q is null otherwise and may be used only where chosen holds.
    int chosen = choice >= 1 && choice <= CAST_CANDIDATES && v >= 1 && v <= CAST_CATEGORIES;
    const CastCandidate *q = chosen ? cast_candidate(v, choice) : nullptr;
    const char *name = chosen ? txt_cast_text(q->person, 2) : text(392);
    const char *category = v >= 1 && v <= CAST_CATEGORIES ? text((i16)(145 + v)) : nullptr;
    i16 s = seg_i16(INFOBOX_SCRIPT);
    if (r->flags & SCRIPT_SERIES)
        txt_draw_box_on_free(8, -4, txt_format(seg_str(ROLE_SERIES), txt_script_role(s, (i16)(role->kind - 1)),
                                               category, name), 12, TXT_BREAK_AT_BLANKS, b);
    else
        txt_draw_box_on_free(8, -4, txt_format(seg_str(ROLE_FILM), category, name), 7, TXT_BREAK_AT_BLANKS, b);
    if (!chosen) {
        txt_draw_box_on_free(8, 29, txt_format(seg_str(PLAIN), text(334)), 15, 0, b);
        // Without a candidate the picture is the one of the category. The frame is drawn after the
        // picture in both cases so that it lies on top.
        gfx_blit_entry(sheet_entry(2, v), b, 105, 6);
        gfx_blit_entry(sheet_entry(2, FRAME_PICTURE), b, 105, 4);
    } else {
        // The cast widens the product to 32 bits before the multiplication.
        txt_draw_box_on_free(8, 29, txt_format(text(393), (i32)ep->cost_multiplier * q->fee), 7, 0, b);
        txt_draw_box_on_free(61, 29, txt_copy(363), 0, 0, b);
        // Pictures up to 15 keep their number in sheet 0; the later ones start again at 1 in sheet
        // 3, so picture 16 is entry 1 there.
        u32 picture = q->picture <= CANDIDATE_SHEET_SPLIT ? sheet_entry(0, q->picture)
                                                          : sheet_entry(3, (i16)(q->picture - CANDIDATE_SHEET_SPLIT));
        gfx_blit_entry(picture, b, 105, 6);
        gfx_blit_entry(sheet_entry(2, FRAME_PICTURE), b, 105, 4);
        // The three abilities are scaled by 8/5 with the remainder dropped: 20 becomes 32 and 7
        // becomes 11.
        txt_draw_box_on_free(105, 29, txt_format(seg_str(GAUGES), q->humour * 8 / 5, q->appearance * 8 / 5,
                                                 q->skill * 8 / 5), 0, 0, b);
    }
    ui_text_box_put(card_x(), card_y());
}

void infobox_card_equipment(i16 slot)
{
    const ScriptRecord *r = nullptr;
    const ScriptEpisode *ep = nullptr;
    const ScriptRole *role = list_role(slot, &r, &ep);
    // Kinds below 16 are cast roles. The upper bound keeps the price lookup below inside its
    // table.
    if (role == nullptr || role->kind < 16 || role->kind > EQUIPMENT_LAST_KIND)
        return;
    u32 b = ui_text_box_build(card_x(), card_y(), (i16)(card_x() + 13), (i16)(card_y() + 7));
    if (b == 0)
        return;
    i16 k = role->kind;
    seg_set_i16(INFOBOX_ITEM, k);
    // Pictures count from 1 for kind 16.
    gfx_blit_entry(sheet_entry(1, (i16)(k - 15)), b, 39, 6);
    // Indexed by level 1 to 3; the leading 0 only fills the place of level 0, which takes the
    // other branch.
    static const i16 MARKS[4] = {0, 12, 10, 11};
    i16 level = seg_i16(INFOBOX_ARG);
    i16 mark;
    if (level >= 1 && level <= 3) {
        mark = MARKS[level];
    } else {
        mark = (i16)(seg_i16(INFOBOX_BLOCK_EPISODE) + 9);
        seg_set_i16(INFOBOX_BLOCK_EPISODE, (i16)(mark - 9));
        level = 0;  // the price table has levels 0..3 only
    }
    // The mark is drawn after the equipment picture and so covers it where they overlap.
    gfx_blit_entry(sheet_entry(2, mark), b, 39, 4);
    gfx_blit_entry(sheet_entry(2, 17), b, 12, 28);
    txt_draw_centred_on(56, 21, text((i16)(192 + k)), b);
    // Each kind has a row of four 32-bit prices, one per level. Kind 16 at level 2 lies 16 + 8 =
    // 24 bytes into the table.
    i32 price = seg_i32(EQUIPMENT_PRICES + 16u * (u32)(k - 15) + 4u * (u32)level);
    // The level names are texts 236 to 239. The price is multiplied by the episode's cost
    // multiplier, as a candidate's fee is.
    txt_draw_on_free(14, 31, txt_format(text(394), text((i16)(236 + level)), (i32)ep->cost_multiplier * price), b);
    ui_text_box_put(card_x(), card_y());
}

void infobox_card_candidate(i16 index)
{
    // The index only names a place among the candidates; the category comes from the choice in
    // progress. Both are tested before the record is read.
    i16 v = game_var(GAME_VAR_SHOPPING_CHOOSING);
    if (v < 1 || v > CAST_CATEGORIES || index < 1 || index > CAST_CANDIDATES)
        return;
    // An empty place has nobody to describe.
    i16 person = cast_candidate(v, index)->person;
    if (person == 0)
        return;
    seg_set_i16(INFOBOX_ITEM, person);
    infobox_set_size(12, 7);
    infobox_slot_set(0, txt_format(seg_str(CANDIDATE_LINE), txt_cast_text(person, 2), txt_cast_text(person, 1)));
    infobox_finish_card(seg_str(CANDIDATE_LAYOUT));
}

void infobox_card_hour(i16 category, i16 programme)
{
    i16 block = seg_i16(INFOBOX_BLOCK), episode = seg_i16(INFOBOX_BLOCK_EPISODE);
    // Made before the branches and freed once at the end, so it is released even when no card
    // matches. A return added in between would leak it.
    char *viewers = txt_format_millions(seg_i32(INFOBOX_VIEWERS), 3);
    i16 share = (i16)seg_i32(INFOBOX_SHARE);
    if (category == INFOBOX_FILM_HOUR && programme >= 1 && programme <= FILM_COUNT) {
        const FilmRecord *f = film_record(programme);
        infobox_set_size(20, 4);
        infobox_slot_borrow(0, txt_film_title(programme));
        infobox_slot_set(1, txt_format(text(395), infobox_genre_name(f->genre), block, f->length, viewers, share));
        infobox_finish_card(seg_str(FILM_HOUR_LAYOUT));
        // The block is recorded as shown only once a card has been drawn; a programme out of range
        // leaves the earlier value standing.
        seg_set_i16(INFOBOX_PREV_BLOCK, block);
    } else if (category == INFOBOX_SERIES_HOUR && programme >= 1 && programme <= SERIES_COUNT) {
        const SeriesRecord *t = series_record(programme);
        infobox_set_size(20, 6);
        infobox_slot_borrow(0, txt_series_title(programme));
        // Episode numbers count from 1, the titles from 0.
        infobox_slot_set(1, txt_format(seg_str(SERIES_EPISODE_LINE), episode,
                                       txt_episode_title(programme, (i16)(episode - 1))));
        infobox_slot_set(2, txt_format(text(396), infobox_genre_name((i16)(t->category + 10)), block,
                                       t->length, viewers, share));
        infobox_finish_card(seg_str(SERIES_HOUR_LAYOUT));
        seg_set_i16(INFOBOX_PREV_BLOCK, block);
        seg_set_i16(INFOBOX_PREV_EPISODE, episode);
    }
    infobox_free_text(viewers);
}

void infobox_card_present(i16 index)
{
    // Numbers above 100 name the same presents again: 105 and 5 both show present 5.
    i16 h = index > 100 ? (i16)(index - 100) : index;
    if (h < 1 || h > PRESENT_COUNT)
        return;
    const PresentRecord *p = present_record(h);
    infobox_set_size(9, 5);
    // The text goes straight to the box without any slots. A present with given at 0 shows 1.
    ui_text_box_show(card_x(), card_y(), (i16)(card_x() + 9), (i16)(card_y() + 5),
                     txt_format(text(397), text(p->name_text), p->price, p->given + 1));
}
