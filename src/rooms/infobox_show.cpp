// The information card's life on the screen: whether the code under the pointer needs a new card,
// the card's removal by a present of the room view, the layout strings every card is built from,
// and the text slots the builders fill.
#include "rooms/infobox.h"

#include "runtime/game_vars.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "ui/ui_popup.h"

namespace {

// infobox_show compares the code and position with those of the last pass and decides whether to
// keep, remove or redraw the card. For a redraw, draw_category splits the code into a category and
// an index and calls the matching builder. Texts wait in eight shared slots, and a layout string
// says which slot goes in which row. infobox_finish_card builds the box, puts it on the screen and
// empties the slots, so texts and size must be set before it runs.
constexpr u16 STATION_MAP_BUYING = 1;
constexpr i16 TEXT_NO_GENRES = 77;     // "No #s, please."
constexpr i16 TEXT_GENRES = 78;        // "#s, please."
constexpr i16 TEXT_GENRE_OR = 80;      // "#s or "
constexpr u32 CONDITION_FIRST = 0x1103;  // "#s, "
constexpr u32 CONDITION_JOIN = 0x1109;   // "#s#s#s"
constexpr u32 CONDITION_BLANK = 0x1101;  // " "

// The two arrays run in parallel: a slot marked owned is freed by infobox_slots_free, a borrowed
// one is just forgotten.
struct Slots {
    const char *text[INFOBOX_TEXT_SLOTS] = {};
    bool owned[INFOBOX_TEXT_SLOTS] = {};
};
Slots g_slots;

// The unsigned cast sends a negative code to a high category that draws nothing: -1 becomes 65535
// / 1000 = 65.
i16 code_category(i16 code) { return (i16)((u16)code / 1000u); }
i16 code_index(i16 code) { return (i16)(code % 1000); }

void draw_category(i16 code)
{
    i16 index = code_index(code);
    switch (code_category(code)) {
    case INFOBOX_FILM: infobox_fill_programme_card(index); break;
    case INFOBOX_SERIES: infobox_card_series(index); break;
    case INFOBOX_STATION: infobox_card_station(code); break;
    case INFOBOX_AD_OFFER:
    case INFOBOX_AD_SIGNED: infobox_card_contract(code); break;
    case INFOBOX_TEXT:
        // The hover rule has already filled the slots through infobox_text_card, so nothing is
        // left but to lay them out.
        infobox_finish_card(infobox_slot(INFOBOX_LAYOUT_SLOT));
        break;
    case INFOBOX_SCRIPT_CARD: infobox_card_script(index); break;
    case INFOBOX_PROGRAMME_STATUS: infobox_card_programme_status(); break;
    case INFOBOX_PRODUCTION: infobox_card_production(index); break;
    case INFOBOX_EPISODE_CARD: infobox_card_episode(code); break;
    case INFOBOX_CAST: infobox_card_cast((i16)(code - 11000)); break;
    case INFOBOX_EQUIPMENT: infobox_card_equipment((i16)(code - 12000)); break;
    case INFOBOX_CANDIDATE: infobox_card_candidate(index); break;
    case INFOBOX_FILM_HOUR:
    case INFOBOX_SERIES_HOUR: infobox_card_hour(code_category(code), index); break;
    case INFOBOX_PRESENT: infobox_card_present(index); break;
    case INFOBOX_MONEY: infobox_card_money(); break;
    case INFOBOX_CURRENT_HOUR: infobox_card_current_hour(); break;
    default: break;  // category 8 and 19 and above draw nothing
    }
}

void erase_card()
{
    gfx_present();
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
    seg_set_i16(INFOBOX_FORCE_PRESENT, 0);
}

}  // namespace

// Takes over the text. The slot's former text is not freed here, so an owned one must be released
// first. Null leaves the slot empty.
void infobox_slot_set(i16 k, char *owned)
{
    if (k < 0 || k >= INFOBOX_TEXT_SLOTS)
        return;
    g_slots.text[k] = owned;
    g_slots.owned[k] = owned != nullptr;
}

// The caller keeps the text, which must stay valid until the card is drawn.
void infobox_slot_borrow(i16 k, const char *text)
{
    if (k < 0 || k >= INFOBOX_TEXT_SLOTS)
        return;
    g_slots.text[k] = text;
    g_slots.owned[k] = false;
}

const char *infobox_slot(i16 k)
{
    return k >= 0 && k < INFOBOX_TEXT_SLOTS ? g_slots.text[k] : nullptr;
}

// Bit k stands for slot k, so 0x81 releases slots 0 and 7. Released slots are emptied, which makes
// a second call harmless.
void infobox_slots_free(u16 mask)
{
    for (int k = 0; k < INFOBOX_TEXT_SLOTS; ++k) {
        if (!(mask & (1u << k)))
            continue;
        if (g_slots.owned[k])
            infobox_free_text(g_slots.text[k]);
        g_slots.text[k] = nullptr;
        g_slots.owned[k] = false;
    }
}

void infobox_free_text(const char *text)
{
    if (text != nullptr)
        mem_free(mem_handle(text));
}

i16 infobox_first_cell(const ScheduleGrid *grid, i16 slot)
{
    if (slot < 1 || slot >= SCHEDULE_CELLS)
        return 0;
    i16 f = slot;
    // Steps back over continuation marks: if cells 5 and 6 continue cell 4, slot 6 gives 4. The
    // walk stops at cell 1 whatever it holds.
    while (f > 1 && grid->programme[f] == PROGRAMME_CONTINUATION)
        --f;
    return f;
}

const char *infobox_genre_name(i16 g)
{
    // Genres 1 to 10 use texts 27 to 36, and the five series genres use a second run of texts.
    // Other numbers give null.
    if (g >= 1 && g <= 10)
        return txt_text((i16)(26 + g));
    if (g >= GENRE_SERIES_FIRST && g <= GENRE_SERIES_FIRST + 4)
        return txt_text((i16)(282 + g));
    return nullptr;
}

u32 infobox_layout_card(const char *layout)
{
    i16 x = seg_i16(INFOBOX_X), y = seg_i16(INFOBOX_Y);
    i16 w = seg_i16(INFOBOX_WIDTH), rows = seg_i16(INFOBOX_HEIGHT);
    u32 box = ui_text_box_build(x, y, (i16)(x + w), (i16)(y + rows));
    if (box == 0 || layout == nullptr)
        return box;
    // A row is three significant characters and a blank; a short string ends the rows early.
    auto row_char = [layout](i16 j, int c) -> char {
        // Walks from the start so that nothing beyond the terminator is read. Row 2 begins at
        // character 8.
        for (int i = 0; i < 4 * j + c; ++i)
            if (layout[i] == '\0')
                return '\0';
        return layout[4 * j + c];
    };
    i16 band_y = 3;
    for (i16 j = 0; j < rows; ++j) {
        // The first and last rows are a pixel higher than the others: three rows give bands at 3,
        // 12 and 20, ending at 29.
        i16 h = (j == 0 || j == rows - 1) ? 9 : 8;
        char style = row_char(j, 0);
        if (style >= '1' && style <= '3')
            gfx_draw_band(0, band_y, w, h, (i16)(style - '0'), box);
        band_y = (i16)(band_y + h);
    }
    // Texts need a second pass after the bands, or a later band could cover a text that wraps over
    // several rows.
    for (i16 j = 0; j < rows; ++j) {
        char slot = row_char(j, 1), lines = row_char(j, 2);
        if (slot < '0' || slot > '9' || slot - '0' >= INFOBOX_TEXT_SLOTS)
            continue;
        const char *text = infobox_slot((i16)(slot - '0'));
        if (text == nullptr)
            continue;
        // The third character limits the number of lines; anything but 1 to 9 means one line.
        i16 max_lines = (lines >= '1' && lines <= '9') ? (i16)(lines - '0') : 1;
        txt_draw_wrapped(8, (i16)(8 * j - 4), text, (i16)(w - 1), TXT_BREAK_AT_BLANKS, box,
                         max_lines);
    }
    return box;
}

void infobox_set_size(i16 width, i16 height)
{
    seg_set_i16(INFOBOX_WIDTH, width);
    seg_set_i16(INFOBOX_HEIGHT, height);
}

void infobox_finish_card(const char *layout)
{
    infobox_layout_card(layout);
    ui_text_box_put(seg_i16(INFOBOX_X), seg_i16(INFOBOX_Y));
    // Freed last, because the layout and the texts are read from the slots until the box is built.
    infobox_slots_free(0xFFu);
}

char *infobox_contract_condition(i16 contract)
{
    const AdContract *a = ad_contract(contract);
    if (a->targets[0] == 0)
        return txt_format(seg_str(CONDITION_BLANK));
    // The first target's sign decides the wording for the whole list: -3 and -5 give "No A or B,
    // please."
    int negate = a->targets[0] < 0;
    const char *names[3] = {};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        i16 g = a->targets[i];
        if (g == 0)
            continue;
        names[n++] = infobox_genre_name((i16)(negate ? -g : g));
    }
    // A, "A or B" or "A, B or C": the first of three takes ", ", the one before the last " or ".
    char *first = n == 3 ? txt_format(seg_str(CONDITION_FIRST), names[0]) : txt_format("");
    // Three genres join as "A, " + "B or " + "C". With fewer, the unused parts are empty texts, so
    // the same three can be joined and freed in each case. The caller owns the returned text.
    char *before = n >= 2 ? txt_format(txt_text(TEXT_GENRE_OR), names[n - 2]) : txt_format("");
    char *joined = txt_format(seg_str(CONDITION_JOIN), first, before, names[n - 1]);
    char *text = txt_format(txt_text(negate ? TEXT_NO_GENRES : TEXT_GENRES), joined);
    infobox_free_text(first);
    infobox_free_text(before);
    infobox_free_text(joined);
    return text;
}

void infobox_show(i16 code)
{
    gfx_clip_room_view();
    i16 last = seg_i16(INFOBOX_LAST_CODE);
    if (code == 0) {
        // The room view is presented once, when a card was up or a refresh is pending; later
        // passes with code 0 do nothing.
        if (last != 0 || game_var(GAME_VAR_INFOBOX_REFRESH) == 1) {
            gfx_present();
            seg_set_i16(INFOBOX_LAST_CODE, 0);
            seg_set_i16(INFOBOX_LAST_X, 0);
            seg_set_i16(INFOBOX_LAST_Y, 0);
            game_var_set(GAME_VAR_INFOBOX_REFRESH, 0);
            game_var_set(GAME_VAR_INFOBOX_SHOWN, 0);
        }
        return;
    }
    i16 x = seg_i16(INFOBOX_X), y = seg_i16(INFOBOX_Y);
    int moved = y != seg_i16(INFOBOX_LAST_Y) || x != seg_i16(INFOBOX_LAST_X);
    // A card that moves must be removed first, or its old place would stay on the screen. A new
    // code at the same position is drawn straight over the old card.
    if ((last != 0 && moved) || seg_i16(INFOBOX_FORCE_PRESENT) != 0)
        erase_card();
    if (code == last && !moved && game_var(GAME_VAR_INFOBOX_REFRESH) != 1) {
        seg_set_i16(INFOBOX_LAST_X, x);
        seg_set_i16(INFOBOX_LAST_Y, y);
        return;
    }
    game_var_set(GAME_VAR_INFOBOX_SHOWN, 1);
    // The request is cleared once it has led to a redraw; left at 1 it would redraw the card on
    // each pass.
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 0);
    // The pointer is hidden while the card is drawn, except when buying on the station map.
    int hide = !(room_current() == ROOM_STATION_MAP && room_substate() == STATION_MAP_BUYING);
    if (hide) {
        ui_pointer_hide();
        seg_set_i16(INFOBOX_POINTER_HIDDEN, 1);
    }
    draw_category(code);
    if (hide)
        ui_pointer_show();
    // Recorded after drawing, for the next pass to compare with. infobox_text_due reads the same
    // code to decide whether a text must be formatted.
    seg_set_i16(INFOBOX_LAST_CODE, code);
    seg_set_i16(INFOBOX_LAST_X, x);
    seg_set_i16(INFOBOX_LAST_Y, y);
}
