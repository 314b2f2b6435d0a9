// The status cards of the human's station (programme on air, money, current hour), the titles of
// the programme on air, and the building view's boxes in the status panel built from them.
#include "rooms/infobox.h"

#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/broadcast.h"
#include "sim/day.h"
#include "sim/day_hooks.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/schedule.h"
#include "sim/station.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

#include <cstring>

namespace {

// Turns a station's schedule, audience and money records into text and draws it, either in a popup
// box at INFOBOX_X and INFOBOX_Y or into the building view's bitmap. Both outlets share
// infobox_fill_programme_panel and infobox_money_text, so a change there shows in both. Titles
// pass through two fixed buffers: infobox_load_programme_title copies them out of the title cache
// and the panel text reads them later, so after a programme change the load must run before the
// panel is filled. GAME_VAR_PANEL_REDRAW asks for that load.
constexpr u32 FILM_LINE = 0x10AE;        // "#s~#s#s"
constexpr u32 FILM_NO_SUFFIX = 0x10AC;   // " "
constexpr u32 SERIES_LINE = 0x10B8;      // "#s~#s~#d.#s#s"
constexpr u32 SERIES_NO_SUFFIX = 0x10B6; // " "
constexpr u32 UNKNOWN_ADVERT = 0x10C6;   // "???"
constexpr u32 VIEWERS_MILLIONS = 0x10CA; // "**** #5s ***** (#_2d%) ****"
constexpr u32 VIEWERS_SMALL = 0x10E6;    // "**** #6s **** (#_2d%) ****"
constexpr i16 PANEL_CELLS = 16;
constexpr i16 TEXT_DAY = 81;             // "#d. day"
constexpr i16 MONEY_LINES = 4;
constexpr i16 MONEY_CELLS = 8;

i16 minute() { return seg_i16(GAME_MINUTE); }
const char *text(i16 n) { return txt_text(n); }

// A series category is shifted by 10, so category 3 gives 13 and cannot be mistaken for one of the
// film genres 1 to 10. Numbers that name neither a film nor a series give 0.
i16 programme_genre(i16 t)
{
    if (t >= 1 && t <= FILM_COUNT)
        return film_record(t)->genre;
    if (programme_is_series(t) && t - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return (i16)(series_record(t - PROGRAMME_SERIES_BASE)->category + 10);
    return 0;
}

// The human's list entry (1..10) of the contract, 0 when it is not among them.
const ContractListEntry *list_entry_of(i16 p, i16 contract)
{
    // All slots are searched whatever the list's count says, so contract 0 would match an empty
    // slot; both callers rule out 0 first.
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(p, j)->contract == contract)
            return contract_list_entry(p, j);
    return nullptr;
}

void copy_title(u32 buffer, const char *title)
{
    char *out = (char *)seg_ptr(buffer);
    // A null title leaves an empty string. Longer titles are cut to leave one byte for the
    // terminator, so the buffer must hold INFOBOX_TITLE_BYTES.
    size_t n = title == nullptr ? 0 : strnlen(title, INFOBOX_TITLE_BYTES - 1);
    if (n > 0)
        std::memcpy(out, title, n);
    out[n] = '\0';
}

// Drops every blank directly before (where 0) or after (where 1) the mark; after a '~' a blank
// that ends the text goes too.
void squeeze(char *s, char mark, int after)
{
    // Works in place, as w never overtakes r. The tests see the original characters, so of two
    // blanks in a row only the one touching the mark goes: "a  ~" becomes "a ~".
    char *w = s;
    for (char *r = s; *r != '\0'; ++r) {
        int drop = *r == ' ' && (after ? (r > s && r[-1] == mark) || r[1] == '\0' : r[1] == mark);
        if (!drop)
            *w++ = *r;
    }
    *w = '\0';
}

void panel_advert_lines(u32 target, i16 a, i16 m)
{
    if (m == 0) {
        txt_draw_on(8, 5, text(405), target);
        return;
    }
    // The last three digits are the contract and the thousands its outcome, so 2007 would name
    // contract 7.
    i16 c = (i16)(m % 1000);
    if (c < 1 || c > CONTRACT_COUNT)
        return;
    const AdContract *k = ad_contract(c);
    txt_draw_on(8, 5, mem_at<const char>(k->advertiser), target);
    const ContractListEntry *e = list_entry_of(a, c);
    i16 aired = e != nullptr ? e->spots_aired : 0;
    // The tests depend on their order: whatever reaches the last one is already at least
    // ADVERT_COUNTED. With 2 of 5 spots aired, the failed range prints 3 and 5, the counted range
    // 2 and 5.
    if (m >= ADVERT_COMPLETED && m < ADVERT_COUNTED)
        txt_draw_on(8, 21, text(408), target);
    else if (m < ADVERT_FAILED)
        txt_draw_on(8, 21, seg_str(UNKNOWN_ADVERT), target);
    else if (m < ADVERT_COMPLETED)
        txt_draw_on_free(8, 21, txt_format(text(407), aired + 1, k->spots), target);
    else if (m < ADVERT_COUNTED + 1000)
        txt_draw_on_free(8, 21, txt_format(text(409), aired, k->spots), target);
}

}  // namespace

// Returns null when no film or series is on; otherwise the caller must free the line. The adult
// flag is only ever set for films.
char *infobox_panel_programme_text(i16 a, i16 *adult)
{
    *adult = 0;
    const ScheduleGrid *g = schedule_grid(a);
    i16 b = clock_hour_slot();
    i16 f = infobox_first_cell(g, b);
    i16 t = f == 0 ? 0 : g->programme[f];
    // Counts from 1: a programme that began in cell 3 is in its block 2 at cell 4.
    i16 block = (i16)(b - f + 1);
    const char *title = seg_str(INFOBOX_TITLE_BUFFER);
    char *line = nullptr;
    if (programme_is_series(t) && t - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *s = series_record(t - PROGRAMME_SERIES_BASE);
        // Even the blank suffix is made with txt_format, so one infobox_free_text call fits both
        // cases.
        char *suffix = s->length == 1 ? txt_format(seg_str(SERIES_NO_SUFFIX)) : txt_format(text(406), block);
        line = txt_format(seg_str(SERIES_LINE), infobox_genre_name((i16)(s->category + 10)), title, g->episode[f],
                          seg_str(INFOBOX_EPISODE_BUFFER), suffix);
        infobox_free_text(suffix);
    } else if (t >= 1 && t <= FILM_COUNT) {
        const FilmRecord *r = film_record(t);
        char *suffix = r->length < 2 ? txt_format(seg_str(FILM_NO_SUFFIX)) : txt_format(text(406), block);
        line = txt_format(seg_str(FILM_LINE), infobox_genre_name(r->genre), title, suffix);
        infobox_free_text(suffix);
        *adult = (r->status_flags & FILM_ADULT) != 0;
    }
    return line;
}

void infobox_fill_programme_panel(u32 target)
{
    i16 a = game_var(GAME_VAR_WATCHED_CHANNEL);
    if (a < 1 || a > PLAYER_COUNT)
        return;
    i16 b = clock_hour_slot();
    const ScheduleGrid *g = schedule_grid(a);
    // Grid cells count from 1, so slot 0 has no advert to read.
    i16 m = b >= 1 && b < SCHEDULE_CELLS ? g->advert[b] : 0;
    i32 c = audience_record(a)->viewers;
    gfx_draw_band(0, 3, PANEL_CELLS, 9, 3, target);
    gfx_draw_band(0, 12, PANEL_CELLS, 32, 2, target);
    gfx_draw_band(0, 44, PANEL_CELLS, 9, 1, target);
    txt_draw_on(8, -4, mem_at<const char>(player_record(a)->channel_name), target);
    // The hour has three phases: minutes 0 to 4 show text 404, 5 to 54 the programme, and from 55
    // on the advert.
    if (minute() < 5) {
        txt_draw_on(8, 5, text(404), target);
    } else if (minute() > 54) {
        panel_advert_lines(target, a, m);
    } else {
        i16 adult = 0;
        if (char *line = infobox_panel_programme_text(a, &adult))
            txt_draw_box_on_free(8, 5, line, 15, TXT_BREAK_AT_BLANKS, target);
        else
            txt_draw_on(8, 5, text(405), target);
        if (adult)
            txt_draw_on(64, -4, text(419), target);
        // Eight bytes per station, one per slot: station 2 in slot 3 reads offset 19. Slots
        // outside the table take rank 1, which draws no mark.
        u8 rank = b >= 0 && b < 8 ? seg_u8(RANK_HISTORY + 8u * (u32)a + (u32)b) : 1;
        if (rank == 0)
            txt_draw_on(104, -4, text(410), target);
        else if (rank == 2)
            txt_draw_on(104, -4, text(411), target);
    }
    // One threshold picks both the number's format and its field width, so the two must change
    // together at 1,000,000.
    char *viewers = txt_format_millions(c, c > 999999 ? 1 : 2);
    txt_draw_on_free(8, 37, txt_format(seg_str(c > 999999 ? VIEWERS_MILLIONS : VIEWERS_SMALL), viewers,
                                       station_cost_per_viewers(a, c)), target);
    infobox_free_text(viewers);
}

void infobox_load_programme_title()
{
    // Cleared before the early returns, so a call outside the programme phase also uses up the
    // request.
    game_var_set(GAME_VAR_PANEL_REDRAW, 0);
    if (minute() < 5 || minute() > 54)
        return;
    i16 a = game_var(GAME_VAR_WATCHED_CHANNEL);
    if (a < 1 || a > PLAYER_COUNT)
        return;
    const ScheduleGrid *g = schedule_grid(a);
    i16 f = infobox_first_cell(g, clock_hour_slot());
    i16 t = f == 0 ? 0 : g->programme[f];
    if (t >= 1 && t <= FILM_COUNT) {
        int loaded = txt_film_title(t) == nullptr;
        if (loaded) {
            // Slot 0 is taken over for the moment; whatever it held is given back first.
            txt_cache_free_films(1);
            ui_pointer_shape(POINTER_BUSY);
            txt_cache_fill_films(TXT_CACHE_SINGLE, t);
            ui_pointer_shape(0);
        }
        // Copied before the slot is freed, so the panel can go on showing the title without the
        // cache.
        copy_title(INFOBOX_TITLE_BUFFER, txt_film_title(t));
        if (loaded)
            txt_cache_free_films(1);
    } else if (programme_is_series(t) && t - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        i16 s = (i16)(t - PROGRAMME_SERIES_BASE);
        int loaded = txt_series_title(s) == nullptr;
        if (loaded) {
            txt_cache_free_series(1);
            ui_pointer_shape(POINTER_BUSY);
            txt_cache_fill_series(TXT_CACHE_SINGLE, s);
            ui_pointer_shape(0);
        }
        copy_title(INFOBOX_TITLE_BUFFER, txt_series_title(s));
        // The grid counts episodes from 1 and the title lookup from 0: episode 1 asks for index 0.
        copy_title(INFOBOX_EPISODE_BUFFER, txt_episode_title(s, (i16)(g->episode[f] - 1)));
        if (loaded)
            txt_cache_free_series(1);
    }
}

void infobox_card_programme_status()
{
    if (game_var(GAME_VAR_PANEL_REDRAW) == 1)
        infobox_load_programme_title();
    seg_set_i16(INFOBOX_WIDTH, PANEL_CELLS);
    i16 x = seg_i16(INFOBOX_X), y = seg_i16(INFOBOX_Y);
    u32 box = ui_text_box_build(x, y, (i16)(x + PANEL_CELLS), (i16)(y + 6));
    if (box != 0)
        infobox_fill_programme_panel(box);
    ui_text_box_put(x, y);
}

char *infobox_money_text()
{
    i16 h = human_player();
    char *t = txt_format(text(398), finance_money_available(h), seg_i32(BOSS_CREDIT));
    // Up to three passes, each only while the text still needs more than four lines.
    const struct { char mark; int after; } passes[] = {{'~', 0}, {'~', 1}, {'$', 0}};
    for (const auto &p : passes) {
        // The passes go from blanks before '~' to blanks after it and then blanks before '$',
        // stopping as soon as the text fits. After the last pass it is returned whatever its
        // length.
        if (txt_count_lines(t, MONEY_CELLS, TXT_BREAK_AT_BLANKS) <= MONEY_LINES)
            break;
        squeeze(t, p.mark, p.after);
    }
    return t;
}

void infobox_card_money()
{
    i16 x = seg_i16(INFOBOX_X), y = seg_i16(INFOBOX_Y);
    infobox_set_size(8, 4);
    ui_text_box_show(x, y, (i16)(x + 8), (i16)(y + 4), infobox_money_text());
}

// Hands back two strings the caller must free and returns the style of the card's bottom band. It
// also leaves the genre in INFOBOX_ITEM and the required viewers in INFOBOX_SHARE.
i16 infobox_current_hour_texts(char **rating, char **advert)
{
    i16 h = human_player(), l = clock_hour_slot();
    const ScheduleGrid *g = schedule_grid(h);
    int in_grid = l >= 1 && l < SCHEDULE_CELLS;
    i16 o = in_grid ? g->advert[l] : 0;
    i16 t = in_grid ? schedule_programme_start(h, l) : 0;
    i16 genre = programme_genre(t);
    seg_set_i16(INFOBOX_ITEM, genre);
    // An advert not among the human's contracts asks for no minimum.
    i32 need = 0;
    // Advert values above CONTRACT_COUNT, such as those carrying an outcome, set no minimum
    // either, nor does any advert after minute 54.
    if (o != 0 && minute() <= 54 && o >= 1 && o <= CONTRACT_COUNT && list_entry_of(h, o) != nullptr)
        need = advert_min_viewers(ad_contract(o)->level);
    seg_set_i32(INFOBOX_SHARE, need);
    // 32 bytes per station, 4 per slot: station 1 in slot 2 reads offset 40.
    i32 v = l >= 0 && l < 8 ? seg_i32(VIEWERS_HISTORY + 32u * (u32)h + 4u * (u32)l) : 0;
    if (l > 0 && minute() > 4) {
        char *mv = txt_format_millions(v, 2);
        *rating = txt_format(text(399), mv, station_cost_per_viewers(h, v));
        infobox_free_text(mv);
    } else {
        *rating = txt_copy(400);
    }
    if (need != 0 || o != 0) {
        char *mn = txt_format_millions(need, 2);
        *advert = txt_format(text(401), mn, station_cost_per_viewers(h, need));
        infobox_free_text(mn);
    } else {
        *advert = txt_copy(l > 0 ? 402 : 400);
    }
    // During minutes 0 to 4 the viewers are not tested, only programme, advert and target genre.
    int met = t != 0 && o != 0 && contract_target_matches(o, genre) && (v >= need || minute() <= 4);
    // Style 3 needs a slot above 0, a minute up to 54 and an unmet advert. With 500,000 viewers
    // needed and 400,000 watching, minute 30 gives 3.
    return (minute() > 54 || met) ? 1 : l > 0 ? 3 : 1;
}

void infobox_card_current_hour()
{
    i16 h = human_player();
    char *rating = nullptr, *advert = nullptr;
    i16 style = infobox_current_hour_texts(&rating, &advert);
    i16 x = seg_i16(INFOBOX_X), y = seg_i16(INFOBOX_Y);
    u32 box = ui_text_box_build(x, y, (i16)(x + 14), (i16)(y + 6));
    // The texts exist before the box does, so they must be freed here too.
    if (box == 0) {
        infobox_free_text(rating);
        infobox_free_text(advert);
        ui_text_box_put(x, y);
        return;
    }
    // Top, height and style. Each band starts where the one above ends, and the last ends at 44,
    // where the status band begins.
    static const i16 BANDS[5][3] = {{3, 9, 2}, {12, 8, 1}, {20, 8, 2}, {28, 8, 1}, {36, 8, 2}};
    for (const auto &b : BANDS)
        gfx_draw_band(0, b[0], 14, b[1], b[2], box);
    gfx_draw_band(0, 44, 14, 9, style, box);
    char *reach = txt_format_millions(station_block(h)->totals.reach * VIEWERS_PER_REACH, 1);
    // Rating and advert are merged into this text, so they may be freed only afterwards.
    txt_draw_on_free(8, -4, txt_format(text(403), reach, rating, advert), box);
    infobox_free_text(reach);
    infobox_free_text(rating);
    infobox_free_text(advert);
    ui_text_box_put(x, y);
}

void infobox_draw_programme_panel()
{
    u32 panel = seg_u32(BUILDING_VIEW_BITMAP);
    if (panel == 0)
        return;
    // The bitmap keeps the finished panel: it is redrawn only on request, while the copy to the
    // room view happens on every call.
    if (game_var(GAME_VAR_INFOBOX_REFRESH) != 0) {
        if (game_var(GAME_VAR_PANEL_REDRAW) != 0)
            infobox_load_programme_title();
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 0);
        gfx_fill_rect(panel, 0, 0, 17, 56, 0);
        gfx_draw_tile_frame_cells(0, 0, 16, 6, panel, 1);
        infobox_fill_programme_panel(panel);
    }
    gfx_copy_to(panel, room_view(), 64, 48);
}

void infobox_money_box()
{
    // The frame is 8 cells by 4, the size infobox_money_text squeezes for; change them together.
    ui_draw_text_frame_if(17, 9, 25, 13, infobox_money_text(), 1);
}

void infobox_day_box()
{
    ui_draw_text_frame_if(16, 12, 22, 13, txt_format(text(TEXT_DAY), seg_i16(GAME_DAY)), 1);
}
