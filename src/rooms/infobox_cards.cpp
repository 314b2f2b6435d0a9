// The cards of the programme stock and the markets: films, series, transmitters, advertising
// contracts and screenplays.
#include "rooms/infobox.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/station.h"
#include "sim/studio.h"
#include "sim/txt_cache.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"

namespace {

constexpr u32 BLANK = 0x0ECA;                 // " "
constexpr u32 SERIES_LAYOUT_ONE = 0x0ECC;
constexpr u32 SERIES_LAYOUT_TWO = 0x0EFC;
constexpr u32 SERIES_PRICE = 0x0F2C;          // "$ #l"
constexpr u32 MAP_POINT_LAYOUT = 0x0F31;
constexpr u32 OWN_STATION_LAYOUT = 0x0F41;
constexpr u32 HALF_NEW_LAYOUT = 0x0F51;
constexpr u32 HALF_HELD_LAYOUT = 0x0F69;
constexpr u32 CONTRACT_LAYOUT = 0x0F79;
constexpr u32 SCRIPT_LAYOUT = 0x0FA7;
constexpr u32 SCRIPT_PRICE = 0x0FC7;          // "$ #l"
constexpr u32 FILM_LAYOUT_ONE = 0x1116;
constexpr u32 FILM_LAYOUT_TWO = 0x1146;
constexpr u32 FILM_PRICE = 0x1176;            // "$ #l"
constexpr i16 TITLE_CELLS = 16;
constexpr u8 GENRE_SHOW = 8;                 // its gauges have no country and year
constexpr i16 LIVE_FILM_A = 29;               // the two live shows with limited repetitions
constexpr i16 LIVE_FILM_B = 187;
constexpr i16 AGENCY_FULL_SHELF = 3;          // more films of a genre than this: "(Full)"

char *blank() { return txt_format(seg_str(BLANK)); }
const char *text(i16 n) { return txt_text(n); }
// The bitmap of the card being built. The price texts are drawn into it after infobox_layout_card
// has filled it and before ui_text_box_put shows it.
u32 box() { return seg_u32(UI_POPUP_SAVED); }
// Negative for a day already past, 0 for today and 1 for tomorrow.
i16 days_ahead(i16 day) { return (i16)(day - seg_i16(GAME_DAY)); }

// Whether a title needs two lines at the title width (no title takes one line).
int two_lines(const char *title)
{
    return title != nullptr && txt_count_lines(title, TITLE_CELLS, TXT_BREAK_AT_BLANKS) > 1;
}

// Returns a new text for every genre, blank for a live show, so the caller can hand it to an
// owning slot without a test. Stored values are multiplied by 4 for the gauges, so a 5 is passed
// on as 20.
char *film_gauges(const FilmRecord *r)
{
    const u8 *d = r->card_data;
    switch (r->genre) {
    case GENRE_LIVE: return blank();
    case GENRE_SHOW: return txt_format(text(414), d[0] * 4, d[1] * 4);
    case GENRE_CULTURAL: return txt_format(text(413), text((i16)(318 + d[0])), d[1], d[2] * 4, d[3] * 4);
    default: return txt_format(text(412), text((i16)(318 + d[0])), d[1], d[2] * 4, d[3] * 4);
    }
}

}  // namespace

char *infobox_film_day_text(i16 film)
{
    const FilmRecord *r = film_record(film);
    if (r->genre == GENRE_LIVE && r->live_day != 0) {
        // What is left of the limited repetitions: with the counter at 1, film 29 shows 2 of 3.
        // Other films get a new blank text rather than a borrowed one, so the free further down
        // holds for all three cases.
        char *left = film == LIVE_FILM_A ? txt_format(text(415), 3 - game_var(GAME_VAR_LIVE_SHOW_29), 3)
                   : film == LIVE_FILM_B ? txt_format(text(415), 5 - game_var(GAME_VAR_LIVE_SHOW_187), 5)
                                         : blank();
        i16 d = days_ahead(r->live_day);
        // From two days ahead on the text gives the number of days. Nearer than that it gives a
        // day word and the hour instead: a show today in live_slot 2 uses text 206 and the hour
        // 19.
        char *t = d > 1 ? txt_format(text(416), d, left)
                        : txt_format(text(425), text(d == 0 ? 206 : 207), r->live_slot + 17, left);
        infobox_free_text(left);
        return t;
    }
    if (r->genre == GENRE_LIVE || r->genre == GENRE_SHOW)
        return blank();
    // Topicality scaled to a gauge of 40: 30 out of a maximum of 60 gives 20. A maximum of 0
    // counts as a full gauge, which also avoids dividing by zero. Multiplying before dividing
    // keeps the fraction from being cut to 0.
    i32 top = r->topicality_max == 0 ? 40 : r->topicality * 40 / r->topicality_max;
    return txt_format(text(417), top);
}

// The order matters: the slots are filled, the layout draws them into the card bitmap, the price
// and the adult mark are added straight into that bitmap, the card is put on the screen, and only
// then are the slots freed. The card uses these extra drawing steps, so it can't end in
// infobox_finish_card.
void infobox_fill_programme_card(i16 film)
{
    if (film < 1 || film > FILM_COUNT)
        return;
    const FilmRecord *r = film_record(film);
    infobox_set_size(17, 12);
    const char *title = txt_film_title(film);
    infobox_slot_borrow(0, title);
    infobox_slot_borrow(1, txt_film_description(film));
    infobox_slot_borrow(2, infobox_genre_name(r->genre));
    infobox_slot_set(3, film_gauges(r));
    const LibraryShelves *lib = library_shelves(human_player());
    // The genre is checked before it indexes the shelf counts. In the agency a full shelf, from
    // four films of the genre on, takes precedence over the scheduled mark; with neither, slot 4
    // is not filled.
    if (room_current() == ROOM_FILM_AGENCY && r->genre <= 10 && lib->count[r->genre] > AGENCY_FULL_SHELF)
        infobox_slot_borrow(4, text(40));
    else if (r->status_flags & FILM_SCHEDULED)
        infobox_slot_borrow(4, text(39));
    infobox_slot_set(5, infobox_film_day_text(film));
    infobox_slot_set(6, txt_format(text(418), r->length));
    // A title that wraps at 16 cells needs the layout with room for a second line.
    infobox_layout_card(seg_str(two_lines(title) ? FILM_LAYOUT_TWO : FILM_LAYOUT_ONE));
    txt_draw_right_free(136, 68, txt_format(seg_str(FILM_PRICE), film_price(film)), box());
    if (r->status_flags & FILM_ADULT)
        txt_draw_right_free(136, 76, txt_copy(419), box());
    ui_text_box_put(seg_i16(INFOBOX_X), seg_i16(INFOBOX_Y));
    infobox_slots_free(0xFFu);
}

void infobox_card_series(i16 series)
{
    if (series < 1 || series > SERIES_COUNT)
        return;
    SeriesRecord *r = series_record(series);
    infobox_set_size(17, 12);
    const char *title = txt_series_title(series);
    infobox_slot_borrow(0, title);
    infobox_slot_borrow(1, txt_series_description(series));
    // Series categories follow the ten film genres in the name list, so category 2 asks for name
    // 12.
    infobox_slot_borrow(2, infobox_genre_name((i16)(r->category + 10)));
    infobox_slot_set(3, txt_format(text(376), r->card_data[1] * 4, r->card_data[2] * 4));
    // A series whose next episode was never set starts at its first.
    if (r->next_episode == 0)
        r->next_episode = 1;
    // next_episode counts from 1 while the episode titles are indexed from 0. The correction above
    // therefore has to come first, or an unset episode would ask for title -1. That correction is
    // written to the series record itself, so showing the card changes game data.
    infobox_slot_set(4, txt_format(text(377), r->episode_count, r->length, r->next_episode,
                                   txt_episode_title(series, (i16)(r->next_episode - 1))));
    infobox_slot_set(5, (r->status_flags & FILM_SCHEDULED) ? txt_copy(39) : blank());
    infobox_layout_card(seg_str(two_lines(title) ? SERIES_LAYOUT_TWO : SERIES_LAYOUT_ONE));
    txt_draw_right_free(136, 60, txt_format(seg_str(SERIES_PRICE), series_price(series)), box());
    ui_text_box_put(seg_i16(INFOBOX_X), seg_i16(INFOBOX_Y));
    infobox_slots_free(0xFFu);
}

// The code selects one of three cards: 2000 for a free point on the map, 2001 onwards for a
// transmitter of the room's owner, 2500 plus a half's number for one half of the station. Each
// case sets the height, the texts and the layout, and all of them share the final call; any other
// code above these leaves before anything is drawn.
void infobox_card_station(i16 code)
{
    seg_set_i16(INFOBOX_WIDTH, 10);
    i16 owner = game_var(GAME_VAR_ROOM_OWNER);
    if (owner < 1 || owner > PLAYER_COUNT)
        return;
    u32 layout = 0;
    if (code == 2000) {
        // Points off the map count as empty ground there.
        i16 hx = (i16)(input_hotspot_x() - 48), hy = (i16)(input_hotspot_y() - 4);
        // The viewers shown come from the extra population at the point, whereas the price below
        // is worked out from the whole population there.
        i32 viewers = station_extra_population(hx, hy) * VIEWERS_PER_REACH;
        i32 price = station_price_tier(station_population_at(hx, hy) * STATION_PRICE_FACTOR / 10);
        seg_set_i32(INFOBOX_VIEWERS, viewers);
        seg_set_i16(INFOBOX_HEIGHT, 4);
        infobox_slot_set(1, txt_format_millions(viewers, 3));
        // Slot 0 is formatted from the text in slot 1, so slot 1 must be set first. The slot owns
        // that text and infobox_finish_card frees it, unlike the local texts of the other cases,
        // which are freed by hand.
        infobox_slot_set(0, txt_format(text(378), infobox_slot(1), price));
        layout = MAP_POINT_LAYOUT;
    } else if (code <= 2000 + STATION_ENTRIES) {
        // Only the transmitters a block holds have a card; higher numbers name nothing.
        const StationEntry &e = station_block(owner)->entries[code - 2001];
        i32 viewers = e.population * VIEWERS_PER_REACH;
        seg_set_i32(INFOBOX_VIEWERS, viewers);
        seg_set_i16(INFOBOX_HEIGHT, 4);
        char *m = txt_format_millions(viewers, 3);
        infobox_slot_set(0, txt_format(text(379), m, e.value));
        infobox_free_text(m);
        layout = OWN_STATION_LAYOUT;
    } else if (code == 2500 + STATION_HALF_LEFT || code == 2500 + STATION_HALF_RIGHT) {
        i16 k = (i16)(code - 2500);
        // Both tables hold one 32-bit number per half, with half 1 at offset 0.
        i32 viewers = seg_i32(STATION_HALF_POPULATION + 4u * (u32)(k - 1)) * VIEWERS_PER_REACH;
        i32 share = seg_i32(STATION_HALF_SUMS + 4u * (u32)(k - 1)) * VIEWERS_PER_REACH;
        seg_set_i32(INFOBOX_VIEWERS, viewers);
        seg_set_i32(INFOBOX_SHARE, share);
        // The player being shown may differ from the room's owner. Without a valid one the owner
        // stands in, so the station block below is always that of a real player.
        i16 shown = game_var(GAME_VAR_STATION_PLAYER);
        if (shown < 1 || shown > PLAYER_COUNT)
            shown = owner;
        i32 value = station_block(owner)->entries[k - 1].value;
        char *m = txt_format_millions(viewers, 3);
        // A population other than 0 means the shown player already holds this half, and four rows
        // are enough. Otherwise the card grows to six rows and also gives the viewers beyond those
        // already counted: 900 viewers with a share of 300 give 600. The value comes from the
        // owner's block in both cases.
        if (station_block(shown)->entries[k - 1].population != 0) {
            seg_set_i16(INFOBOX_HEIGHT, 4);
            infobox_slot_set(0, txt_format(text(381), m, value));
            layout = HALF_HELD_LAYOUT;
        } else {
            seg_set_i16(INFOBOX_HEIGHT, 6);
            char *extra = txt_format_millions(viewers - share, 3);
            infobox_slot_set(0, txt_format(text(380), m, extra, value));
            infobox_free_text(extra);
            layout = HALF_NEW_LAYOUT;
        }
        infobox_free_text(m);
    } else {
        return;
    }
    infobox_finish_card(seg_str(layout));
}

void infobox_card_contract(i16 code)
{
    // Offers and signed contracts share the numbering below the thousands: 3012 and 4012 both
    // describe contract 12.
    i16 c = (i16)(code % 1000);
    if (c < 1 || c > CONTRACT_COUNT)
        return;
    const AdContract *a = ad_contract(c);
    infobox_set_size(15, 11);
    infobox_slot_set(0, infobox_contract_condition(c));
    infobox_slot_borrow(1, mem_at<const char>(a->advertiser));
    infobox_slot_borrow(2, mem_at<const char>(a->product));
    i32 m = advert_min_viewers(a->level);
    i16 owner = game_var(GAME_VAR_ROOM_OWNER);
    // The cost per viewers is worked out for the human in the agency and for the room's owner
    // elsewhere.
    i16 p = room_current() == ROOM_AD_AGENCY ? human_player() : owner;
    char *mill = txt_format_millions(m, 3);
    infobox_slot_set(3, txt_format(text(382), a->payment, a->penalty, mill, station_cost_per_viewers(p, m)));
    infobox_free_text(mill);
    i16 arg = seg_i16(INFOBOX_ARG);
    // An offer shows the full number of spots and days. A signed contract shows what remains,
    // which needs its entry in the owner's list; when the hover record names no valid entry or
    // owner, text 384 takes that place.
    if (code <= 4000) {
        infobox_slot_set(4, txt_format(text(385), a->spots, a->days));
    } else if (arg < 0 || arg >= CONTRACT_LIST_SLOTS || owner < 1 || owner > PLAYER_COUNT) {
        infobox_slot_borrow(4, text(384));
    } else {
        // INFOBOX_ARG counts from 0, the contract list from 1.
        const ContractListEntry *e = contract_list_entry(owner, arg + 1);
        i16 d = days_ahead(e->deadline_day);
        // Text 423 is for the deadline day itself, 424 for the day before and 383 for the rest.
        // With 5 spots agreed and 2 aired, the line shows 3 of 5.
        i16 n = d == 0 ? 423 : d == 1 ? 424 : 383;
        infobox_slot_set(4, txt_format(text(n), a->spots - e->spots_aired, a->spots, d));
    }
    infobox_finish_card(seg_str(CONTRACT_LAYOUT));
}

void infobox_card_script(i16 s)
{
    if (s < 1 || s > SCRIPT_COUNT)
        return;
    const ScriptRecord *r = script_record(s);
    infobox_set_size(18, 8);
    i16 owner = game_var(GAME_VAR_ROOM_OWNER);
    // The counts are 16-bit numbers indexed by the player number itself, not by the number less
    // one. An invalid owner or a count beyond the holding slots is treated as no holdings.
    i16 count = owner >= 1 && owner <= PLAYER_COUNT ? seg_i16(SCRIPT_HOLDING_COUNTS + 2u * (u32)owner) : 0;
    if (count < 0 || count > SCRIPT_HOLDING_SLOTS)
        count = 0;
    // Starting at count marks the script as not found; the test loop < count below relies on this.
    i16 loop = count;
    for (i16 i = 0; i < count; ++i)
        if (script_holding(owner, i)->script == s) {
            loop = i;
            break;
        }
    seg_set_i16(INFOBOX_LOOP, loop);
    // An absent holding has made nothing yet.
    i16 made = loop < count ? (i16)(script_holding(owner, loop)->next_episode - 1) : 0;
    // In the studio the card shows how many episodes have been made, elsewhere only how many there
    // are. A holding whose next episode is 4 counts as 3 made.
    int studio = room_current() == ROOM_STUDIO;
    i16 blocks = 0;
    // The flag decides whether target is a series or a film number. The range is tested before any
    // slot is filled, so an early return leaves no text behind.
    if (r->flags & SCRIPT_SERIES) {
        if (r->target < 1 || r->target > SERIES_COUNT)
            return;
        const SeriesRecord *t = series_record(r->target);
        infobox_slot_borrow(0, txt_series_title(r->target));
        infobox_slot_borrow(1, infobox_genre_name((i16)(t->category + 10)));
        infobox_slot_set(2, studio ? txt_format(text(387), made, t->episode_count)
                                   : txt_format(text(388), t->episode_count));
        blocks = t->length;
    } else {
        if (r->target < 1 || r->target > FILM_COUNT)
            return;
        const FilmRecord *t = film_record(r->target);
        infobox_slot_borrow(0, txt_film_title(r->target));
        infobox_slot_borrow(1, infobox_genre_name(t->genre));
        // A one-time film gets a blank text even in the studio, because it has no count of
        // episodes to report.
        infobox_slot_set(2, studio && !(t->status_flags & FILM_ONE_TIME) ? txt_format(text(386), made) : blank());
        blocks = t->length;
    }
    infobox_slot_borrow(3, txt_script_description(s));
    infobox_slot_set(4, txt_format(text(389), script_count_cast_roles(s), blocks));
    infobox_layout_card(seg_str(SCRIPT_LAYOUT));
    // The price goes straight into the finished bitmap, so it has to follow the layout and precede
    // the put.
    txt_draw_right_free(136, 36, txt_format(seg_str(SCRIPT_PRICE), r->static_head), box());
    ui_text_box_put(seg_i16(INFOBOX_X), seg_i16(INFOBOX_Y));
    infobox_slots_free(0xFFu);
}
