// The office monitor and the TV family.
#include "sim/day_monitor.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_sheet.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/day.h"
#include "sim/day_hooks.h"
#include "sim/records.h"
#include "sim/schedule.h"

#include <cstring>

namespace {

// Chooses and draws what the monitor and the family scene show for the hour. For the monitor,
// clock and schedule give a picture number, which is drawn unless MONITOR_PICTURE says it is
// already up. For the family, the programme's flags become presence bytes, from which the figures
// get their seats, poses and, when a reload is due, sheets in one shared arena. Presence must
// therefore be set before the seats are dealt out.
constexpr int CACHED_PICTURES = 4;
constexpr i16 SERIES_PICTURE_BASE = 230;
constexpr i16 FILM_PICTURE_BASE = 220;
constexpr u8 PRESENT = 255;

bool tv_picture_off() { return game_var(GAME_VAR_TV_PICTURE_OFF) != 0; }

// The sheet of picture n: one of the four cached pictures, else loaded under the busy pointer.
u32 picture_sheet(i16 n)
{
    // Each four-byte pair holds a picture number and the cache id to fetch it by. The caller frees
    // the returned sheet in either case.
    for (int k = 0; k < CACHED_PICTURES; ++k)
        if (seg_i16(MONITOR_PICTURES + 4u * (u32)k) == n)
            return gfx_sheet_from_cache(seg_i16(MONITOR_PICTURES + 4u * (u32)k + 2));
    ui_pointer_shape(POINTER_BUSY);
    u32 sheet = gfx_load_sheet(n);
    ui_pointer_shape(0);
    return sheet;
}

void blit_entry(u32 entry, u32 target, i16 x, i16 y)
{
    const SpriteEntry *e = mem_at<SpriteEntry>(entry);
    if (e && target)
        gfx_blit_area(entry, target, x, y, 0, 0, (i16)(e->width8 * 8), e->rows);
}

void draw_picture(i16 n)
{
    // Entry 1 serves as the canvas: the other parts are copied into it and only the result goes to
    // the screen. Channel 1 needs no extra entry, while channel 3 adds entry 3.
    u32 sheet = picture_sheet(n);
    u32 first = gfx_sheet_entry(sheet, 1);
    if (first != 0) {
        blit_entry(gfx_sheet_entry(seg_u32(UI_PANEL_SHEET), 1), first, 5, 5);
        i16 channel = game_var(GAME_VAR_WATCHED_CHANNEL);
        if (n == MONITOR_CHANNEL_PICTURE && channel > 1)
            blit_entry(gfx_sheet_entry(sheet, channel), first, 16, 27);
        gfx_put_screen(first, 1, 124);
    }
    if (sheet)
        mem_free(sheet);
}

// A record's own picture wins; with zero there, a film of genre 4 gets 220 + 4 = 224. Numbers past
// the record counts end at the channel picture.
i16 programme_picture(i16 v)
{
    if (programme_is_series(v) && v - PROGRAMME_SERIES_BASE <= SERIES_COUNT) {
        const SeriesRecord *r = series_record(v - PROGRAMME_SERIES_BASE);
        return r->picture != 0 ? r->picture : (i16)(SERIES_PICTURE_BASE + r->category);
    }
    if (programme_is_film(v) && v <= FILM_COUNT) {
        const FilmRecord *r = film_record(v);
        return r->picture != 0 ? r->picture : (i16)(FILM_PICTURE_BASE + r->genre);
    }
    return MONITOR_CHANNEL_PICTURE;
}

u8 presence(int j) { return seg_u8(FAMILY_PRESENCE + (u32)j); }

// Presence of the five members from the picture flags of the programme on air.
void set_presence(i16 programme, int s)
{
    u8 flags = 0;
    if (programme_is_film(programme) && programme <= FILM_COUNT)
        flags = film_record(programme)->market_flags;
    else if (programme_is_series(programme) && programme - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        flags = series_record(programme - PROGRAMME_SERIES_BASE)->market_flags;
    // The flag bits are not in member order: flags of 9 have bits 0 and 3 set, which makes members
    // 1 and 4 present.
    static const int BIT_OF_MEMBER[5] = {1, 0, 2, 4, 3};
    for (int j = 0; j < 5; ++j)
        seg_set_u8(FAMILY_PRESENCE + (u32)j, (flags >> BIT_OF_MEMBER[j]) & 1 ? PRESENT : 0);
    // From slot 6, 23:00, member 4 is absent whatever the flags say.
    if (s > 5)
        seg_set_u8(FAMILY_PRESENCE + 4, 0);
}

i16 programme_genre_code(i16 programme)
{
    if (programme_is_film(programme) && programme <= FILM_COUNT)
        return film_record(programme)->genre;
    // The added 10 keeps series apart from film genres: category 4 becomes 14 and so misses the
    // test for genre 4 in set_variant.
    if (programme_is_series(programme) && programme - PROGRAMME_SERIES_BASE <= SERIES_COUNT)
        return (i16)(series_record(programme - PROGRAMME_SERIES_BASE)->category + 10);
    return 0;
}

// The variant of figure j for programme value v, genre g, in slot s.
void set_variant(int j, FamilyFigure *f, i16 v, i16 g, int s)
{
    // The record outlives each set-up, so a field that a case leaves alone keeps its former value.
    switch (j) {
    case 0:
        f->variant = v <= 10 ? 4 : v <= 20 ? 5 : v <= 30 ? 0 : g == 4 ? 6 : g == 5 ? 2 : 3;
        f->state = 1;
        f->counter_b = 1;
        // counter_a moves on only when the draw is 1, and after 7 it goes back to 1.
        if (rand_range(5, 0) == 1)
            f->counter_a = (i16)(f->counter_a >= 7 ? 1 : f->counter_a + 1);
        break;
    case 1:
        // After slot 4, 21:00, a v of 30 or less gives state 2. counter_a restarts only on
        // entering that state, so repeated set-ups do not reset it.
        if (s <= 4 || v > 30) {
            f->variant = v <= 10 ? 4 : v <= 20 ? 2 : v <= 30 ? 1 : 5;
            f->state = 1;
            f->counter_a = 1;
        } else if (f->state != 2) {
            f->state = 2;
            f->counter_a = 1;
        }
        break;
    case 2:
        // The slot matters only up to v = 5, which gives state 3 from slot 4 but state 2 in slot
        // 3.
        if (v <= 5 && s > 3) {
            f->state = 3;
        } else if (v <= 7) {
            f->state = 2;
        } else {
            f->state = 1;
            f->variant = v <= 10 ? 12 : v <= 20 ? 13 : v <= 30 ? 9 : g == 4 ? 11 : 14;
        }
        f->counter_a = 0;
        break;
    case 3:
        f->state = 1;
        f->variant = v <= 5 ? 7 : v <= 10 ? 6 : v <= 20 ? 5 : v <= 30 ? 8 : 9;
        break;
    default:
        f->counter_a = 0;
        if (v > 20) {
            f->state = 2;
            f->counter_b = 0;
            f->variant = 13;
        } else {
            f->state = 1;
            f->variant = v <= 10 ? 12 : 0;
        }
        break;
    }
}

}  // namespace

FamilyFigure *family_figure(int j) { return seg_at<FamilyFigure>(FAMILY_FIGURES + 16u * (u32)j); }

void broadcast_show_monitor_picture(i16 n)
{
    // The channel picture is redrawn even when it was the last one, because its number stays 238
    // while the channel drawn into it can change.
    i16 last = seg_i16(MONITOR_PICTURE);
    if (tv_picture_off()) {
        if (last == MONITOR_TEST_PICTURE)
            return;
        n = MONITOR_TEST_PICTURE;
    } else if (n == last && n != MONITOR_CHANNEL_PICTURE) {
        return;
    }
    draw_picture(n);
    seg_set_i16(MONITOR_PICTURE, n);
}

i16 broadcast_monitor_picture()
{
    // The slot test comes first, so the whole hour from 17:00 shows the test picture. After that,
    // minutes 0 to 4 give the news, 5 to 54 the programme and 55 to 59 the advert.
    i16 s = clock_hour_slot();
    i16 minute = seg_i16(GAME_MINUTE);
    i16 channel = game_var(GAME_VAR_WATCHED_CHANNEL);
    if (s <= 0)
        return MONITOR_TEST_PICTURE;
    if (minute <= 4)
        return MONITOR_NEWS_PICTURE;
    // A channel that names no player (only from an altered file) shows the channel picture.
    if (channel < 1 || channel > PLAYER_COUNT || s > SLOT_LAST_TOMORROW)
        return MONITOR_CHANNEL_PICTURE;
    if (minute > 54)
        return schedule_grid(channel)->advert[s] != 0 ? MONITOR_ADVERT_PICTURE : MONITOR_CHANNEL_PICTURE;
    i16 v = schedule_programme_start(channel, s);
    return v == 0 ? MONITOR_CHANNEL_PICTURE : programme_picture(v);
}

void broadcast_update_monitor() { broadcast_show_monitor_picture(broadcast_monitor_picture()); }

u32 family_load_sheet(i32 resource)
{
    // The fill mark is both the bytes used and the next free offset. It moves only after a
    // successful copy, while the loaded original is freed either way. The size check adds in 32
    // bits so that the sum cannot wrap.
    u32 arena = seg_u32(FAMILY_ARENA);
    u32 sheet = gfx_load_sheet(resource);
    if (sheet == 0)
        return 0;
    u16 bytes = gfx_sprite_sheet_bytes(sheet);
    u16 fill = seg_u16(FAMILY_ARENA_FILL);
    u32 copy = 0;
    // The arena's own size bounds the copy: a sheet that does not fit is not placed.
    if (arena != 0 && (u32)fill + bytes <= mem_block_size(arena)) {
        copy = arena + fill;
        std::memcpy(mem_ptr(copy), mem_ptr(sheet), bytes);
        gfx_relocate_sprite_sheet(copy);
        seg_set_u16(FAMILY_ARENA_FILL, (u16)(fill + bytes));
    }
    mem_free(sheet);
    return copy;
}

void broadcast_setup_screen(i16 mode)
{
    ui_pointer_shape(POINTER_BUSY);
    i16 human = human_player();
    i16 s = clock_hour_slot();
    i16 c = s >= 1 && s <= SLOT_LAST_TOMORROW ? schedule_grid(human)->programme[s] : (i16)0;
    i16 v = game_var(GAME_VAR_HUMAN_VALUE);
    i16 g = 0;
    bool load = false;
    if (c == 0) {
        for (int j = 0; j < 5; ++j)
            seg_set_u8(FAMILY_PRESENCE + (u32)j, 0);
    } else {
        i16 programme = schedule_programme_start(human, s);
        set_presence(programme, s);
        g = programme_genre_code(programme);
        // In mode 0 a continuation hour keeps the sheets already in the arena. Otherwise the fill
        // mark returns to 0 and the sheets loaded below overwrite the old ones.
        load = c != PROGRAMME_CONTINUATION || mode != 0;
        if (load)
            seg_set_u16(FAMILY_ARENA_FILL, 0);
    }
    // Figure 1 sits at x = 6 and moves the first seat of the others from 13 to 34. This is settled
    // before the loop because figure 0 is seated first: with 0, 1 and 2 present, figure 0 gets 34
    // and figure 2 gets 60.
    i16 seat = 13;
    if (presence(1)) {
        family_figure(1)->x = 6;
        seat = 34;
    }
    family_draw_background();
    static const i32 SHEET_OF_FIGURE[5] = {176, 180, 177, 178, 179};
    int shown = 0;
    for (int j = 0; j < 5; ++j) {
        FamilyFigure *f = family_figure(j);
        // The lowest indexes win the three places, so with all five present figures 3 and 4 get
        // state 0.
        if (!presence(j) || shown >= 3) {
            f->state = 0;
            continue;
        }
        ++shown;
        if (j != 1) {
            f->x = seat;
            seat = (i16)(seat + (j == 0 || j == 2 ? 26 : 25));
        }
        set_variant(j, f, v, g, s);
        if (load)
            f->sheet = family_load_sheet(SHEET_OF_FIGURE[j]);
        family_draw_figure((i16)j);
    }
    if (mode != 2) {
        game_var_set(GAME_VAR_SHUTTER_STATE, 7);
        game_var_set(GAME_VAR_SHUTTER, 2);
    }
    ui_pointer_shape(0);
}

void broadcast_setup_screen_if_enabled(i16 mode)
{
    if (game_var(GAME_VAR_TV_FAMILY_OFF) == 0)
        broadcast_setup_screen(mode);
}
