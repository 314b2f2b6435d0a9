// The office's notice, the planner's genre menu and options panel.
#include "rooms/dlg_office.h"

#include "game/room_manager.h"
#include "rooms/dlg_new_game.h"
#include "rooms/room_dispatch.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/records.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_widgets.h"

#include <string>

// Builds the office and planner dialogs by formatting texts from the player, film, script and
// message records and drawing them. The notice goes straight to the screen, the genre menu becomes
// a popup, and the options panel and messages are painted into the room view and presented. The
// genre menu keeps its popup slot and icon states in the segment, so that a later call can close
// what an earlier one opened. Message texts pass through helpers that check record numbers and
// borrow single slots of the title cache.
constexpr i16 POPUP_TEXT = 1;
constexpr i16 TEXT_GENRE_FIRST = 27;  // film genres 1..10, then 37 "Series"
constexpr i16 TEXT_OPTION_ON = 90;
constexpr i16 TEXT_OPTION_OFF = 91;
constexpr i16 ICON_GLYPH_FIRST = 0xC0;  // six fill icons, one per shelf state 0..5
constexpr i16 FORMAT_V_OFFSET = 64;     // "#v" writes its argument less 64

namespace {

u32 slot_entry(int slot, i16 i) { return gfx_sheet_entry(mem_field(seg_ptr(ROOM_SHEETS + 4 * slot)), i); }

}  // namespace

void dlg_player_notice(i16 p)
{
    if (p < 1 || p > PLAYER_COUNT)
        return;
    // The 240x88 bitmap matches the frame of 30 by 11 cells of 8 pixels. Since the room view is
    // left alone, it still holds the picture without the notice.
    u32 box = gfx_new_bitmap(240, 88);
    if (box == 0)
        return;
    gfx_grab_screen(box, 5, 16);
    gfx_draw_tile_frame_cells(0, 0, 29, 10, box, 1);
    char *text = txt_format(txt_text(game_var(GAME_VAR_NOTICE_BASE + p)), player_record(p)->name);
    txt_draw_box_on_free(4, 4, text, 29, TXT_BREAK_AT_BLANKS, box);
    ui_pointer_hide();
    gfx_put_screen(box, 5, 16);
    ui_pointer_show();
    mem_free(box);
}

namespace {

// 1 when the human's bag holds an item that belongs on shelf g.
int bag_holds_genre(int g)
{
    i16 count = seg_i16(BAG_COUNT);
    // The second bound keeps a count larger than the bag from reading past its slots.
    for (int i = 0; i < count && i < BAG_SLOTS; ++i) {
        i16 v = seg_i16(BAG_ITEMS + 2u * (u32)i);
        if (g == SHELF_SERIES ? programme_is_series(v)
                              : v >= 1 && v <= FILM_COUNT && film_record(v)->genre == g)
            return 1;
    }
    return 0;
}

}  // namespace

void dlg_genre_menu(i16 x, i16 y, i16 mode)
{
    i16 o = game_var(GAME_VAR_ROOM_OWNER);
    int human = o == human_player();
    // The icon states are recomputed in every mode, closing included. A state is the shelf's item
    // count, or 0 when the room has no player as owner; a full shelf of the human's own becomes 5
    // when the bag holds something for it.
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        i16 state = o >= 1 && o <= PLAYER_COUNT ? library_shelves(o)->count[g] : 0;
        if (human && state == SHELF_SLOTS && bag_holds_genre(g))
            state = 5;
        seg_set_i16(GENRE_MENU_STATES + 2u * (u32)g, state);
    }
    gfx_clip_room_view();
    if (mode == 1) {
        ui_popup_close(seg_i16(GENRE_MENU_SLOT));
        game_var_set(GAME_VAR_GENRE_MENU_OPEN, 0);
        return;
    }
    if (mode != 0)
        return;
    std::string lines;
    for (int g = 1; g <= SHELF_SERIES; ++g) {
        // State 2 gives 64 + 192 + 2 = 258, which "#v" writes as 194, the third icon glyph.
        char *line = txt_format("#v #s", FORMAT_V_OFFSET + ICON_GLYPH_FIRST + seg_i16(GENRE_MENU_STATES + 2u * (u32)g),
                                txt_text((i16)(TEXT_GENRE_FIRST + g - 1)));
        if (g > 1)
            lines += '~';
        lines += line;
        mem_free(mem_handle(line));
    }
    // The popup gets a text from txt_format because the std::string ends with this function.
    // Passing the lines as an argument keeps them from being read as a format.
    char *text = txt_format("#s", lines.c_str());
    seg_set_i16(GENRE_MENU_SLOT, ui_popup_open(x, y, (i16)(x + 11), (i16)(y + 11), text, POPUP_TEXT));
    game_var_set(GAME_VAR_GENRE_MENU_OPEN, 1);
}

// The knob and both words move left together by the offset, while the panel copies a fixed window
// from x 32 to 63. At offset 0 "on" is centred at 49; at 30 "off" has moved from 79 to 49. Entry
// 22 comes last so that it lies over the moving parts.
void dlg_options_switch(i16 offset)
{
    u32 strip = mem_field(seg_ptr(ROOM_SHEETS + 16));
    gfx_blit_entry(slot_entry(3, 23), strip, (i16)(33 - offset), 1);
    txt_draw_centred_on((i16)(49 - offset), -6, txt_text(TEXT_OPTION_ON), strip);
    txt_draw_centred_on((i16)(79 - offset), -6, txt_text(TEXT_OPTION_OFF), strip);
    gfx_blit_entry(slot_entry(3, 22), strip, 32, 0);
}

void dlg_options_panel()
{
    ui_draw_panel_frame_on_view(88, 8, 200, 114, 0);
    gfx_blit_to_view(slot_entry(3, 21), 97, 12);
    ui_draw_panel_frame_on_view(96, 26, 192, 48, 1);
    ui_draw_panel_frame_on_view(96, 50, 192, 72, 1);
    ui_draw_panel_frame_on_view(96, 74, 192, 96, 1);
    static const i16 speeds[3] = {20, 30, 60};
    static const i16 button_x[3] = {96, 130, 164};
    for (int k = 0; k < 3; ++k) {
        // Only an exact match shows a pressed button; a speed other than 20, 30 or 60 leaves all
        // three up.
        i16 pressed = seg_i16(GAME_SPEED) == speeds[k];
        gfx_blit_to_view(slot_entry(3, pressed ? 24 : 25), button_x[k], 98);
        gfx_blit_to_view(slot_entry(3, (i16)(26 + k)), (i16)(button_x[k] + 1), 99);
    }
    static const i16 titles[3] = {83, 84, 88};
    static const i16 title_y[3] = {20, 44, 68};
    static const int words[3] = {GAME_VAR_TV_FAMILY_OFF, GAME_VAR_TV_PICTURE_OFF, 38};
    u32 strip = mem_field(seg_ptr(ROOM_SHEETS + 16));
    for (int k = 0; k < 3; ++k) {
        txt_draw_centred(144, title_y[k], txt_text(titles[k]));
        // The game variable is itself the slider offset, not a yes/no flag. One strip serves all
        // three switches, so each must be copied to the view before the next is drawn.
        dlg_options_switch(game_var(words[k]));
        gfx_blit_area(strip, room_view(), 128, (i16)(36 + 24 * k), 32, 0, 32, 10);
    }
    gfx_present();
}

namespace {

// Film f's title through cache slot 0; the caller frees the single slots afterwards.
const char *single_film_title(i32 f)
{
    if (f < 1 || f > FILM_COUNT)
        return "";
    // The title is borrowed from the cache, so callers format it into their own text before they
    // free the slot.
    txt_cache_fill_films(TXT_CACHE_SINGLE, (i16)f);
    const char *t = txt_film_title((i16)f);
    return t ? t : "";
}

// Returns a text handle rather than a pointer, and 0 for a number that is no player.
u32 player_name(i32 p)
{
    return p >= 1 && p <= PLAYER_COUNT ? player_record((int)p)->name : 0;
}

// Genre g's name: film genres 1..10 from text 26 + g, series categories above from 282 + g.
const char *genre_name(i32 g) { return txt_text((i16)(g <= 10 ? 26 + g : 282 + g)); }
const char *award_name(i32 a) { return txt_text((i16)(339 + a)); }

// The name of the production studio message 270 reports: screenplay a2, episode a3.
char *production_name(i32 script, i32 episode)
{
    // Even the empty result is a formatted text, because the caller frees whatever comes back.
    if (script < 1 || script > SCRIPT_COUNT)
        return txt_format("");
    const ScriptRecord *r = script_record((int)script);
    char *name;
    if (r->flags & SCRIPT_SERIES) {
        txt_cache_fill_series(TXT_CACHE_SINGLE, r->target);
        const char *title = txt_series_title(r->target);
        // Messages count episodes from 1 but the title lookup counts from 0: episode 3 reads index
        // 2.
        const char *ep = episode >= 1 && episode <= 10 ? txt_episode_title(r->target, (i16)(episode - 1)) : "";
        name = txt_format("#s #s #s", title ? title : "", txt_text(365), ep ? ep : "");
        txt_cache_free_series(1);
    } else {
        name = txt_format("#s #s #s", single_film_title(r->target), "", "");
        txt_cache_free_films(1);
    }
    return name;
}

// The body of message entry e for player p.
char *message_body(const MessageEntry *e, i16 p)
{
    i16 t = e->text;
    i32 a[5];
    for (int k = 0; k < 5; ++k)
        a[k] = e->args[k];
    const char *fmt = txt_text(t);
    char *body = nullptr;
    // The text number decides which arguments its format receives and how they are looked up.
    // Texts 345 and 347 name the player passed in, while 344 takes the player from its second
    // argument. The default copies the text, so that the caller owns the result in every case.
    switch (t) {
    case 43: body = txt_format(fmt, award_name(a[0])); break;
    case 270: {
        char *name = production_name(a[1], a[2]);
        // Arguments 1 and 2 are used up by the name, so the format continues with argument 3.
        body = txt_format(fmt, a[0], name, a[3]);
        mem_free(mem_handle(name));
        break;
    }
    case 271:
    case 272: {
        u32 advertiser = a[0] >= 1 && a[0] <= CONTRACT_COUNT ? ad_contract((int)a[0])->advertiser : 0;
        body = txt_format(fmt, advertiser, a[1]);
        break;
    }
    case 275:
        body = txt_format(fmt, single_film_title(a[0]));
        txt_cache_free_films(1);
        break;
    case 347:
        body = txt_format(fmt, player_name(p), single_film_title(a[0]));
        txt_cache_free_films(1);
        break;
    case 307:
    case 310: body = txt_format(fmt, a[0]); break;
    case 338: body = txt_format(fmt, txt_text((i16)(289 + a[0]))); break;
    case 344: body = txt_format(fmt, award_name(a[0]), player_name(a[1])); break;
    case 345: body = txt_format(fmt, player_name(p), award_name(a[0])); break;
    case 351: body = txt_format(fmt, genre_name(a[0]), genre_name(a[1]), genre_name(a[2])); break;
    default: body = txt_copy(t); break;
    }
    return body;
}

}  // namespace

void dlg_next_message(i16 p)
{
    gfx_draw_tile_frame_cells(5, 2, 34, 12, room_view(), 1);
    txt_draw_box_free(44, 12, txt_format(txt_text(364), player_name(p)), 19, TXT_BREAK_AT_BLANKS);
    // The head must be drawn before the shift below overwrites it. The count is not consulted
    // here, so call this only while a message is waiting.
    txt_draw_box_free(44, 28, message_body(message_entry(0), p), 29, TXT_BREAK_AT_BLANKS);
    // The queue moves up one entry; the old last entry stays behind the count as it was.
    for (int i = 1; i < MESSAGE_SLOTS; ++i)
        *message_entry(i - 1) = *message_entry(i);
    i8 count = seg_i8(MESSAGE_COUNT);
    if (count > 0)
        seg_set_i8(MESSAGE_COUNT, (i8)(count - 1));
    gfx_present();
}
