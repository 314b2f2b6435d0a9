// What the event leaves behind in its room: a destroyed tenant room or studio, a cleared office
// pile or news studio, seized films, the closed film agency and the repair bill; and the
// seizure itself with the players' libraries it draws from.
#include "sim/event.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "rooms/room_planner.h"
#include "sim/day.h"
#include "sim/day_monitor.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/news.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/schedule.h"
#include "sim/studio.h"
#include "ui/ui_status.h"

#include <cstring>

namespace {

// Starting from the door where the event marker stands, event_apply_consequences reads room, owner
// and rent index from the floor record, branches first on the room and then on the event kind, and
// charges a faction's bomb to the owner last. Film losses run through event_seize_film, which
// works on the market, the owner's schedule, the audience figures and the screen in one pass. The
// event kind is never passed along: both functions read it from the game variables, so it must
// keep its value until the consequences are finished.
constexpr i16 ROOM_SEAT_A = 19;
constexpr i16 ROOM_SEAT_B = 18;
constexpr i16 NEWS_SEAT_BOMBED = 167;
constexpr i16 NEWS_BOMB = 168;
constexpr i16 NEWS_BAILIFF_IN_STUDIO = 169;
constexpr i16 NEWS_PARAMETER_LIST = 16;
constexpr u8 SIGN_FREE_ROOM = 137;
constexpr u8 SHORT_SIGN_FREE_ROOM = 138;
constexpr u8 STUDIO_RELEASED = 255;
constexpr i16 TEXT_STUDIO_BOMBED = 307;
constexpr i16 TEXT_FILM_BOMBED = 308;
constexpr i16 TEXT_REPAIRS = 309;
constexpr i16 TEXT_STUDIO_SEIZED = 310;
constexpr i16 TEXT_FILM_SEIZED = 312;
constexpr i16 TEXT_CONFISCATED = 347;
constexpr i32 REPAIR_COST = 50000;
constexpr i16 FILM_AGENCY_CLOSED = 4;

bool is_faction(i16 kind) { return kind == EVENT_FACTION_A || kind == EVENT_FACTION_B; }

// The room becomes a free room without a sign owner.
void make_free_room(FloorRecord *r, int door)
{
    // Four door columns change, while rent_index stays, so the door keeps its studio number after
    // the tenant has gone.
    r->room[door] = (u8)ROOM_FREE_STUDIO;
    r->sign_text[door] = SIGN_FREE_ROOM;
    r->short_text[door] = SHORT_SIGN_FREE_ROOM;
    r->owner[door] = 0;
}

// A random film of player o leaves with the text, if o has one.
void seize_random(i16 o, u16 salt, i16 text)
{
    // An owner of 0 or above PLAYER_COUNT has no shelves to draw from. The test for films must
    // come first, because the random draw loops until it hits one.
    if (o >= 1 && o <= PLAYER_COUNT && library_has_films(o))
        event_seize_film(library_random_film(o, salt), text, o);
}

// The bailiff empties the news studio of player o and leaves his own item in its first slot.
void clear_news_studio(i16 o)
{
    for (int j = 0; j < NEWS_LIST_SLOTS; ++j)
        std::memset(news_list_item(o, j), 0, sizeof(NewsItem));
    seg_set_i16(NEWS_LIST_COUNTS + 2u * (u32)o, 0);
    for (int k = 1; k <= 3; ++k)
        std::memset(news_studio_slot(o, k), 0, sizeof(NewsItem));
    // This has to follow the wiping loop, which would otherwise erase the bailiff's item again.
    news_studio_slot(o, 1)->story = NEWS_BAILIFF_IN_STUDIO;
    news_studio_slot(o, 1)->category = 1;
    seg_set_i8(NEWS_VALUE + (u32)o, 0);
}

void pay_repairs(i16 o)
{
    PlayerRecord *r = player_record(o);
    // There is no check that the owner can pay, so the balance may turn negative. The unsigned
    // detour makes an overflow wrap instead of being undefined.
    r->money = (i32)((u32)r->money - (u32)REPAIR_COST);
    if (o != human_player())
        return;
    finance_add_statistic(STAT_REPAIRS, REPAIR_COST);
    ui_show_money();
    message_post(TEXT_REPAIRS, o, 0, 0, 0, 0, 0);
}

}  // namespace

void event_apply_consequences()
{
    // Cleared ahead of the range check, so an invalid marker also leaves 0 here and not the value
    // of an earlier event.
    game_var_set(GAME_VAR_EVENT_CLEARS, 0);
    i16 floor = game_var(GAME_VAR_MARKER_FLOOR), door = game_var(GAME_VAR_MARKER_OBJECT);
    // Floors count from 1, doors from 0.
    if (floor < 1 || floor > FLOOR_COUNT || door < 0 || door >= FLOOR_OBJECTS)
        return;
    FloorRecord *fr = floor_record(floor);
    i16 room = fr->room[door];
    // Owner and studio number are copied now because make_free_room sets the owner column to 0,
    // and the repair bill at the end still needs the owner.
    i16 o = fr->owner[door];
    u8 r = fr->rent_index[door];
    bool studio = r >= 1 && r <= STUDIO_COUNT;
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    if (room >= ROOM_TENANT_FIRST && room <= ROOM_TENANT_LAST) {
        if (is_faction(kind)) {
            i16 seat = kind == EVENT_FACTION_A ? ROOM_SEAT_A : ROOM_SEAT_B;
            // A faction hitting its own target gets the special story: kind 1 in room 19 logs
            // story 167, while kind 1 in room 18 logs the general story 168.
            news_log_add(room == seat ? NEWS_SEAT_BOMBED : NEWS_BOMB, NEWS_PARAMETER_LIST, kind);
        }
        // This depends on the room alone, whatever kind of event destroyed it.
        if (room == ROOM_SEAT_A)
            game_var_set(GAME_VAR_EVENT_CLEARS, GAME_VAR_FACTION_A);
        else if (room == ROOM_SEAT_B)
            game_var_set(GAME_VAR_EVENT_CLEARS, GAME_VAR_FACTION_B);
        make_free_room(fr, door);
        // A tenant room without a rent index names no studio: record 0 stays zero.
        if (studio)
            studio_record(r)->renter = STUDIO_RELEASED;
    } else {
        if (is_faction(kind))
            news_log_add(NEWS_BOMB, NEWS_PARAMETER_LIST, kind);
        switch (room) {
        case ROOM_OFFICE:
            // The human's pile goes with every kind of event, but only the bailiff also takes a
            // film from an office.
            if (o == human_player())
                game_var_set(GAME_VAR_OFFICE_PILE, 0);
            if (kind == EVENT_BAILIFF)
                seize_random(o, 1, TEXT_FILM_SEIZED);
            break;
        case ROOM_NEWS_STUDIO:
            if (kind == EVENT_BAILIFF && o >= 1 && o <= PLAYER_COUNT)
                clear_news_studio(o);
            break;
        case ROOM_ARCHIVE:
            if (kind == EVENT_WATCHDOG) {
                // The programme on air may have ended while the watchdog walked: an empty cell
                // leaves nothing to confiscate.
                i16 f = o >= 1 && o <= PLAYER_COUNT ? schedule_programme_start(o, clock_hour_slot()) : 0;
                if (programme_exists(f))
                    event_seize_film(f, TEXT_CONFISCATED, o);
            } else {
                seize_random(o, 4, is_faction(kind) ? TEXT_FILM_BOMBED : TEXT_FILM_SEIZED);
            }
            break;
        case ROOM_STUDIO:
            // Without a valid studio number there is no record to reset, so the door stays as it
            // is. A faction's repair bill is still charged below.
            if (!studio)
                break;
            // The booking is cancelled while renter, script and episode still stand in the record;
            // they are reset only afterwards.
            studio_cancel_booking(r);
            if (o == human_player()) {
                i16 text = kind == EVENT_BAILIFF ? TEXT_STUDIO_SEIZED : TEXT_STUDIO_BOMBED;
                message_post(text, o, floor, 0, 0, 0, 0);
            }
            make_free_room(fr, door);
            studio_record(r)->script = 0;
            studio_record(r)->renter = STUDIO_RELEASED;
            studio_record(r)->episode = 0;
            break;
        case ROOM_FILM_AGENCY:
            if (kind == EVENT_BAILIFF) {
                // The agency stays in place but gets state 4, for which event_check_room_entry
                // turns figures away at this door with text 311.
                game_var_set(GAME_VAR_EVENT_ROOM, FILM_AGENCY_CLOSED);
                return;
            }
            break;
        default: break;
        }
    }
    if (is_faction(kind) && o >= 1 && o <= PLAYER_COUNT)
        pay_repairs(o);
}

void event_seize_film(i16 f, i16 text, i16 p)
{
    market_take_back(f);
    i16 now = clock_hour_slot();
    ScheduleGrid *g = schedule_grid(p);
    // Slots before the current one have already run and keep their entry. Slot 0 is no programme
    // cell, so the search starts at 1 then, and it goes on through tomorrow's cells.
    for (i16 s = now < 1 ? 1 : now; s <= SLOT_LAST_TOMORROW; ++s) {
        if (g->programme[s] != f)
            continue;
        schedule_clear_forward(p, s);
        // Only the programme on air right now has audience figures to lose. Today's shares lie
        // behind yesterday's in the player's row, hence the index SLOT_LAST_BROADCAST + s.
        if (s == now && s <= SLOT_LAST_BROADCAST) {
            AudienceRecord *a = audience_record(p);
            a->share = 0;
            a->viewers = 0;
            seg_set_i32(VIEWERS_HISTORY + 32u * (u32)p + 4u * (u32)s, 0);
            seg_set_i16(SHARE_HISTORY + 30u * (u32)p + 2u * (u32)(SLOT_LAST_BROADCAST + s), 0);
        }
        if (p == game_var(GAME_VAR_WATCHED_CHANNEL)) {
            game_var_set(GAME_VAR_PANEL_REDRAW, 1);
            game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
            broadcast_update_monitor();
        }
        if (p == human_player())
            game_var_set(GAME_VAR_SHUTTER, 1);
    }
    i16 kind = game_var(GAME_VAR_EVENT_KIND);
    // The message carries the film number only for the watchdog; the other kinds pass 0.
    if (p == human_player())
        message_post(text, p, kind == EVENT_WATCHDOG ? f : 0, 0, 0, 0, 0);
    if (kind == EVENT_BAILIFF) {
        // The shift rounds down: a price of 25001 pays 12500.
        i32 half = film_price(f) >> 1;
        PlayerRecord *r = player_record(p);
        r->money = (i32)((u32)r->money + (u32)half);
        if (p == human_player())
            finance_add_statistic(STAT_FILMS_SOLD, half);
    }
    // An open planner showing this player's programmes is refreshed last, once all cells are
    // cleared.
    if (room_current() == ROOM_PLANNER && game_var(GAME_VAR_ROOM_OWNER) == p)
        room_planner_refresh();
}

i16 library_has_films(i16 p)
{
    const LibraryShelves *lib = library_shelves(p);
    // These are the same ten shelves library_random_film draws from, so a 1 here means that its
    // loop can find a film.
    for (int g = 1; g <= 10; ++g)
        if (lib->count[g] > 0)
            return 1;
    return 0;
}

i16 library_random_film(i16 p, u16 salt)
{
    const LibraryShelves *lib = library_shelves(p);
    for (;;) {
        i16 g = rand_range(10, salt), k = rand_range(4, salt);
        // A draw counts only if that position is filled: with two films on the shelf, k = 1 or 2
        // is accepted, and 3 or 4 leads to a new draw of both shelf and position. With ten empty
        // shelves the loop would not end.
        if (lib->count[g] >= k)
            return lib->items[g][k - 1];
    }
}
