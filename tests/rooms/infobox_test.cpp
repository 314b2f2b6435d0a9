// Information cards as the pointer finds them: the code and place of the card under the hit point
// in every room rule and on the status panel, the card's life on the screen, the texts of the
// cards against small fixture records, and a sweep that must leave the game's records alone.
#include "rooms/room_data_fixture.h"

#include "game/building_board.h"
#include "rooms/infobox.h"
#include "rooms/room_studio.h"
#include "rooms/infobox_hit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_sheet.h"
#include "runtime/mem.h"
#include "runtime/txt_format.h"
#include "runtime/txt_font.h"
#include "shell/host_video.h"
#include "sim/day.h"
#include "sim/day_hooks.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "sim/station.h"
#include "sim/txt_cache.h"
#include "testhost/testhost.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Places the hit point, runs one pass of the card test and reads back which card was found, where
// its box stands and what reached the screen. A pass compares what it finds with the last card's
// code and place, so forget_card() comes before a hover that must count as new, and is left out
// where keeping or moving a card is the point. Cards are drawn straight onto the host screen and
// erased by a present, which is why tests watch both the screen bytes and the present counter.
// Other tests call the text builders directly and compare their strings.
class Hover : public RoomData {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since everything after it writes into the game data it
        // prepares. The sheets are the game's own, as the cards here are really drawn.
        RoomData::SetUp();
        seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
        seg_set_u32(GFX_UI_SHEET, gfx_load_sheet(RES_UI_SHEET));
        gfx_set_tile_sets(seg_u32(GFX_UI_SHEET));
        seg_set_u32(GFX_BAND_SHEET, gfx_load_sheet(RES_BAND_SHEET));
        // With the hold at 1, or with the pointer counter at 0 over the room, a pass ends before
        // it looks for a card; both are set so that every test starts with cards allowed.
        seg_set_i16(GAME_SIM_HOLD, 0);
        seg_set_i16(UI_POINTER_COUNTER, 1);
        // Half past seven is late enough for the programme panel, which starts at 18:00, and falls
        // in schedule slot 2.
        seg_set_i16(GAME_HOUR, 19);
        seg_set_i16(GAME_MINUTE, 30);
        seg_set_i16(AWARD_CYCLE, 1);  // the award collects points: the jury's query changes nothing
        game_var_set(GAME_VAR_ROOM_OWNER, 1);
        game_var_set(GAME_VAR_WATCHED_CHANNEL, 1);
    }
    // Writes the room number directly instead of entering the room, so the records a test has
    // prepared are not touched by the room's own entry.
    void at(i16 room, u16 substate, i16 owner = 1)
    {
        seg_set_i16(ROOM_CURRENT, room);
        room_set_substate(substate);
        game_var_set(GAME_VAR_ROOM_OWNER, owner);
    }
    // One pass of the hover test with the hit point at (x, y); the code of the card shown.
    i16 hover(i16 x, i16 y)
    {
        // The pointer has to be placed before the pass, which reads its position. The result is
        // the stored code, so a pass that ends early returns the code of an earlier one.
        put_hit_point(x, y);
        infobox_hit_test();
        return seg_i16(INFOBOX_LAST_CODE);
    }
    // Makes the next pass treat its card as a new one: code 0 stands for no card, and -99 is no
    // room's number. A pending refresh is dropped as well, because it would cause a present of its
    // own.
    void forget_card()
    {
        seg_set_i16(INFOBOX_LAST_CODE, 0);
        seg_set_i16(INFOBOX_LAST_ROOM, -99);
        game_var_set(GAME_VAR_INFOBOX_REFRESH, 0);
    }
    // Takes over a text the game allocated: it is copied, then its block is freed, so a pointer
    // may be passed only once. Null gives an empty string.
    std::string take(char *t)
    {
        std::string s = t != nullptr ? t : "";
        if (t != nullptr)
            mem_free(mem_handle(t));
        return s;
    }
    std::string text(i16 n) { return txt_text(n); }
    void film(int f, u8 genre, u8 length = 2)
    {
        FilmRecord *r = film_record(f);
        r->genre = genre;
        r->length = length;
        r->price = 100000;
        // Current and highest topicality are both 50, so the film counts as fresh until a test
        // lowers the first alone.
        r->topicality = r->topicality_max = 50;
    }
    // The three targets are genres with a sign: positive ones are wanted, negative ones are
    // refused, and 0 is no target.
    void contract(int c, i8 a, i8 b, i8 d)
    {
        AdContract *k = ad_contract(c);
        k->advertiser = txt_entry(27);
        k->product = txt_entry(28);
        k->level = 2;
        k->spots = 3;
        k->days = 5;
        k->targets[0] = a;
        k->targets[1] = b;
        k->targets[2] = d;
    }
    // List entries count from 1 and the count is set to j itself, so sign(1, 7, 22) makes a list
    // of seven whose last entry is contract 22. The entries before it are counted but keep
    // whatever they held.
    void sign(int p, int j, i16 c)
    {
        contract_list_entry(p, j)->contract = c;
        seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, (i16)j);
    }
};

// One row of the hover table: setup runs once the room is set and before the pointer is placed.
// The box position is in cells and is compared only when a card is expected; code 0 means none.
struct HoverCase {
    const char *what;
    i16 room;
    u16 substate;
    std::function<void()> setup;
    i16 x, y;
    i16 code, box_x, box_y;
};

// Runs a table of rooms, substates and pointer positions through the same steps: wipe the shared
// lists, set the room, let the row fill in what its rule reads, hover once, then compare code and
// box.
TEST_F(Hover, every_room_rule_gives_its_code_and_box)
{
    // A mark of 1 offers the film and -99 takes it off the market, which the row with the sold
    // offer uses to let the next one show.
    auto offer = [](int k, i16 item) {
        film_offer(k)->programme = item;
        film_offer(k)->mark = 1;
    };
    // The count is the length of the list, zeros included, so nine zeros and a 31 put item 31 into
    // slot 9 with all the slots before it counted but empty.
    auto bag = [](std::vector<i16> items) {
        for (size_t i = 0; i < items.size(); ++i)
            seg_set_i16(BAG_ITEMS + 2u * (u32)i, items[i]);
        seg_set_i16(BAG_COUNT, (i16)items.size());
    };
    // The counts are two bytes per player, so the offset 2 is player 1's. Filling slot 1 alone
    // gives a count of 2.
    auto hold = [](int i, i16 s) {
        script_holding(1, i)->script = s;
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, (i16)(i + 1));
    };
    auto shelf = [](int g, int k, i16 item) {
        library_shelves(1)->items[g][k] = item;
        library_shelves(1)->count[g] = (u8)(k + 1);
    };
    // Slot 2 is the hour from 19:00. At 20:30 it has been broadcast and programme 1009 gives code
    // 15009, which is 14000 + 1009; at 19:02 the same cell gives no card.
    auto today_bar = [](i16 hour, i16 minute) {
        seg_set_i16(GAME_HOUR, hour);
        seg_set_i16(GAME_MINUTE, minute);
        game_var_set(GAME_VAR_CHART_PERIOD, 1);
        game_var_set(GAME_VAR_CHART_PLAYER, 1);
        schedule_grid(1)->programme[2] = 1009;
        schedule_grid(1)->episode[2] = 2;
    };
    // Screenplay 5's first episode: an actor's role (category 3), then two pieces of equipment,
    // the second one chosen.
    auto roles = [] {
        ScriptRecord *r = script_record(5);
        // The first value of an episode's role entry, 2, points to roles[2], which puts that role
        // in category 3. The shopping list numbers episodes from 1, so its episode 1 is
        // episodes[0].
        r->roles[2] = 3;
        r->episodes[0].roles[0] = {2, 1, 0};
        r->episodes[0].roles[1] = {17, 1, 0};
        r->episodes[0].roles[2] = {18, 1, 2};
        shopping_list(1, 0)->script = 5;
        shopping_list(1, 0)->episode = 1;
    };
    // One studio door on floor 2, free for rent.
    floor_record(2)->kind[0] = 1;
    // The door points to studio record 3, whose renter 255 stands for nobody. The loop below does
    // not wipe these records, so one set-up before the table is enough.
    floor_record(2)->rent_index[0] = 3;
    studio_record(3)->renter = 255;
    i16 door_x = 0, door_y = 0;
    // The sign's corner is asked for rather than written down, then moved two pixels in. It has to
    // be known before the table is built, because the rows copy the numbers.
    building_sign_screen_pos(2, 0, &door_x, &door_y);
    door_x = (i16)(door_x + 2);
    door_y = (i16)(door_y + 2);
    // A code is a base for the kind of card plus the item's number: film 11 is 11, series 7 is
    // 1007, screenplay 12 in the holdings is 6012, and a door is 5000 + 10 * floor + door. The box
    // usually goes to the side away from the pointer: x 33 in the archive gives column 21, x 161
    // gives column 1.
    const HoverCase cases[] = {
        {"news: first agency", ROOM_NEWS_STUDIO, 0, [] {}, 10, 80, 5290, 2, 6},
        {"news: third agency", ROOM_NEWS_STUDIO, 0, [] {}, 50, 80, 5292, 2, 6},
        {"archive: bag slot 1", ROOM_ARCHIVE, 0, [&] { bag({5, 1007}); }, 33, 60, 1007, 21, 1},
        {"archive: bag slot past the count", ROOM_ARCHIVE, 0, [&] { bag({5}); }, 33, 60, 0, 0, 0},
        {"archive: series shelf", ROOM_ARCHIVE, 0,
         [&] { game_var_set(GAME_VAR_SHELF, 11); shelf(11, 0, 4); }, 161, 60, 1004, 1, 1},
        {"archive: episode list", ROOM_ARCHIVE, 2,
         [] { game_var_set(GAME_VAR_SERIES_INFO, 3); series_record(3)->episode_count = 4; }, 40, 45, 10033, 19, 2},
        {"archive: past the last episode", ROOM_ARCHIVE, 2,
         [] { game_var_set(GAME_VAR_SERIES_INFO, 3); series_record(3)->episode_count = 2; }, 40, 45, 0, 0, 0},
        {"studio: holdings slot 0", ROOM_STUDIO, 0, [&] { hold(0, 12); }, 250, 30, 6012, 2, 2},
        {"studio: holdings left edge reads no slot", ROOM_STUDIO, 0, [&] { hold(0, 12); }, 240, 30, 0, 0, 0},
        {"studio: the studio's screenplay", ROOM_STUDIO, 0,
         [] { game_var_set(GAME_VAR_STUDIO_SHOWN, 2); studio_record(2)->script = 7; }, 260, 90, 9007, 2, 2},
        {"film agency: overlapping offers, the lowest wins", ROOM_FILM_AGENCY, 0,
         [&] { offer(2, 11); offer(3, 12); }, 100, 80, 11, 21, 1},
        {"film agency: a sold offer lets the next one show", ROOM_FILM_AGENCY, 0,
         [&] { offer(2, 11); film_offer(2)->mark = -99; offer(3, 12); }, 100, 80, 12, 21, 1},
        {"film agency: offer 9 sits at the right", ROOM_FILM_AGENCY, 0, [&] { offer(9, 19); }, 165, 70, 19, 1, 1},
        {"film agency: bag slot 9", ROOM_FILM_AGENCY, 0, [&] { bag({0, 0, 0, 0, 0, 0, 0, 0, 0, 31}); }, 260, 60, 31,
         1, 1},
        {"film agency: past the bag's ten slots", ROOM_FILM_AGENCY, 0, [&] { bag({0, 0, 0, 0, 0, 0, 0, 0, 0, 31}); },
         233, 95, 0, 0, 0},
        {"film agency: bag slot holding 0", ROOM_FILM_AGENCY, 0, [&] { bag({0, 0}); }, 233, 30, 0, 0, 0},
        {"film agency: auction, right column", ROOM_FILM_AGENCY, 4,
         [] { auction_entry(7)->programme = 44; }, 170, 35, 44, 1, 1},
        // The cards' columns reach two pixels further right than the entries a click takes.
        {"film agency: auction, right edge of the left column", ROOM_FILM_AGENCY, 4,
         [] { auction_entry(2)->programme = 42; }, 158, 40, 42, 21, 1},
        {"film agency: auction, between the columns", ROOM_FILM_AGENCY, 4,
         [] { auction_entry(2)->programme = 42; auction_entry(7)->programme = 47; }, 159, 40, 0, 0, 0},
        {"film agency: auction, bottom right corner of the right column", ROOM_FILM_AGENCY, 4,
         [] { auction_entry(10)->programme = 50; }, 300, 106, 50, 1, 1},
        {"film agency: auction, below the last row", ROOM_FILM_AGENCY, 4,
         [] { auction_entry(10)->programme = 50; }, 300, 107, 0, 0, 0},
        {"screenplay agency: desk offer 2", ROOM_SCRIPT_AGENCY, 0,
         [] { script_offer(2)->script = 9; script_offer(2)->mark = 1; }, 114, 40, 6009, 20, 2},
        {"screenplay agency: holdings slot 1", ROOM_SCRIPT_AGENCY, 0, [&] { hold(1, 8); }, 36, 80, 6008, 15, 2},
        {"screenplay agency: holdings left edge reads no slot", ROOM_SCRIPT_AGENCY, 0, [&] { hold(0, 8); }, 16, 80,
         0, 0, 0},
        {"ad agency: rack offer the click would take", ROOM_AD_AGENCY, 0,
         [] { ad_offer(5)->contract = 21; ad_offer(5)->mark = 1; }, 140, 80, 3021, 23, 1},
        {"ad agency: a taken rack offer", ROOM_AD_AGENCY, 0,
         [] { ad_offer(5)->contract = 21; ad_offer(5)->mark = -99; }, 140, 80, 0, 0, 0},
        {"ad agency: contract list slot 6", ROOM_AD_AGENCY, 0, [&] { sign(1, 7, 22); }, 237, 70, 3022, 2, 1},
        {"supermarket: second row, third present", ROOM_SUPERMARKET, 3, [] {}, 180, 60, 16008, 19, 9},
        {"supermarket: the carried present", ROOM_SUPERMARKET, 3,
         [] { seg_set_i8(CARRIED_PRESENT + 1, 104); }, 30, 80, 16104, 1, 2},
        {"sweetheart: the award", ROOM_SWEETHEART, 0, [] {}, 80, 20, 5000, 21, 2},
        {"station map: left half", ROOM_STATION_MAP, 0, [] {}, 20, 80, 2501, 12, 4},
        {"station map: buying", ROOM_STATION_MAP, 1, [] {}, 120, 50, 2000, 29, 4},
        {"station map: selling", ROOM_STATION_MAP, 3, [] { game_var_set(GAME_VAR_SHELF_SLOT, 4); }, 120, 50, 2004, 29,
         9},
        {"planner: programme cell, continued", ROOM_PLANNER, 0,
         [] { schedule_grid(1)->programme[2] = 15; schedule_grid(1)->programme[3] = PROGRAMME_CONTINUATION; },
         200, 40, 15, 1, 1},
        {"planner: advert absent from the list", ROOM_PLANNER, 4, [] { schedule_grid(1)->advert[1] = 2023; }, 230, 10,
         4023, 2, 1},
        {"planner: shelf list", ROOM_PLANNER, 2, [&] { game_var_set(GAME_VAR_SHELF, 2); shelf(2, 1, 66); }, 200, 83,
         66, 1, 1},
        {"planner: contract list row 1", ROOM_PLANNER, 5, [&] { sign(1, 2, 24); }, 200, 30, 4024, 2, 1},
        {"planner: yesterday's hour bar", ROOM_PLANNER, 7,
         [] { schedule_yesterday(1)->programme[2] = 17; game_var_set(GAME_VAR_CHART_PLAYER, 1); }, 125, 100,
         14017, 12, 1},
        {"planner: today's hour bar, already broadcast", ROOM_PLANNER, 7, [&] { today_bar(20, 30); }, 125, 100,
         15009, 12, 1},
        {"planner: today's hour bar, not yet on air", ROOM_PLANNER, 7, [&] { today_bar(19, 2); }, 125, 100, 0, 0, 0},
        {"shopping list: a candidate", ROOM_SHOPPING_LIST, 0, [] { game_var_set(GAME_VAR_SHOPPING_CHOOSING, 2); },
         125, 10, 13001, 1, 1},
        {"shopping list: a cast role without a choice", ROOM_SHOPPING_LIST, 0, [&] { roles(); }, 80, 90, 11001, 8, 1},
        {"shopping list: equipment without a choice", ROOM_SHOPPING_LIST, 0, [&] { roles(); }, 170, 90, 0, 0, 0},
        {"shopping list: equipment with a choice", ROOM_SHOPPING_LIST, 2, [&] { roles(); }, 250, 90, 12003, 8, 1},
        {"shopping list: choosing a category shows only its roles", ROOM_SHOPPING_LIST, 1,
         [&] { roles(); game_var_set(GAME_VAR_SHOPPING_CHOOSING, 4); }, 80, 90, 0, 0, 0},
        {"shopping list: choosing the role's category", ROOM_SHOPPING_LIST, 1,
         [&] { roles(); game_var_set(GAME_VAR_SHOPPING_CHOOSING, 3); }, 80, 90, 11001, 8, 1},
        {"rental plan: a door sign of floor 2", ROOM_STUDIO_RENTAL, 0, [] {}, door_x, door_y, 5020, 2, 1},
    };
    for (const HoverCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Offers count from 1, so eleven records of eight bytes cover index 0 to 10. Without the
        // wiping, an offer from an earlier row could win over the one under test.
        std::memset(seg_ptr(FILM_OFFERS), 0, 8 * 11);
        std::memset(seg_ptr(AD_OFFERS), 0, 7 * 11);
        std::memset(seg_ptr(BAG_ITEMS), 0, 2 * BAG_SLOTS);
        std::memset(seg_ptr(SCRIPT_HOLDINGS), 0, 200);
        std::memset(seg_ptr(CONTRACT_LISTS), 0, 70 * 4);
        std::memset(seg_ptr(SCHEDULE_GRIDS), 0, 90 * 4);
        std::memset(seg_ptr(SCHEDULE_YESTERDAY), 0, 90 * 4);
        seg_set_i8(CARRIED_PRESENT + 1, 0);
        // The rows for today's bars change the clock and the chart period; both go back here so
        // that later rows start from 19:30 again.
        seg_set_i16(GAME_HOUR, 19);
        seg_set_i16(GAME_MINUTE, 30);
        game_var_set(GAME_VAR_CHART_PERIOD, 0);
        // Consecutive rows can expect the same code, so the last card is forgotten to make each
        // row find its own. Shelf, series and shopping variables do keep their values from row to
        // row, so a row has to set those it depends on.
        forget_card();
        at(c.room, c.substate);
        // Setup comes after the wiping and after at(), as it fills the lists just cleared.
        c.setup();
        EXPECT_EQ(hover(c.x, c.y), c.code);
        if (c.code != 0) {
            EXPECT_EQ(seg_i16(INFOBOX_X), c.box_x);
            EXPECT_EQ(seg_i16(INFOBOX_Y), c.box_y);
        }
    }
}

TEST_F(Hover, status_panel_cards_follow_the_pointer_and_the_hour)
{
    // The room view is 120 rows high, so the rows below, with y from 130 on, point at the status
    // panel and not at the room.
    at(ROOM_FILM_AGENCY, 0);
    struct { i16 hour, x, y, code; } rows[] = {
        {19, 50, 150, 7000}, {17, 50, 150, 0},  // the programme panel only from 18:00
        {19, 170, 130, 17000}, {19, 170, 150, 18000}, {19, 170, 185, 5000}, {19, 230, 150, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.code);
        forget_card();
        seg_set_i16(GAME_HOUR, r.hour);
        EXPECT_EQ(hover(r.x, r.y), r.code);
    }
    // Over the room with the pointer hidden and nothing carried the pass ends before any card.
    forget_card();
    // 77 is only a marker. A pass that went on would store its own code or 0 over it, so finding
    // it unchanged shows that the pass ended early.
    seg_set_i16(INFOBOX_LAST_CODE, 77);
    seg_set_i16(UI_POINTER_COUNTER, 0);
    EXPECT_EQ(hover(100, 80), 77);
    // During the start sequence no card is shown either.
    seg_set_i16(UI_POINTER_COUNTER, 1);
    // The point (170, 130) gave 17000 in the table above, so here only the hold can keep the card
    // away.
    seg_set_i16(GAME_SIM_HOLD, 1);
    EXPECT_EQ(hover(170, 130), 77);
}

TEST_F(Hover, a_card_is_drawn_once_moved_with_a_present_and_erased_with_one)
{
    at(ROOM_STATION_MAP, 0);
    forget_card();
    // All later checks are differences from this count, as the set-up may have presented already.
    u32 presents = testhost_present_count();
    EXPECT_EQ(hover(20, 80), 2501);
    EXPECT_EQ(testhost_present_count(), presents);  // drawn straight onto the screen
    std::vector<u8> with_card(host_screen, host_screen + sizeof host_screen);
    EXPECT_NE(with_card, std::vector<u8>(64000, 0)) << "the card is on the screen";
    // The screen is blanked behind the game's back, so any drawing by the next pass would leave
    // pixels.
    std::memset(host_screen, 0, sizeof host_screen);
    EXPECT_EQ(hover(21, 81), 2501);
    EXPECT_EQ(std::vector<u8>(host_screen, host_screen + sizeof host_screen), std::vector<u8>(64000, 0))
        << "the same code at the same place is kept, not drawn again";
    // The card is put back, because the game still believes it is on the screen and the next step
    // erases it.
    std::memcpy(host_screen, with_card.data(), with_card.size());
    // The same code at another place: erased by one present, then drawn there.
    seg_set_i16(INFOBOX_LAST_X, 3);
    EXPECT_EQ(hover(20, 80), 2501);
    EXPECT_EQ(testhost_present_count(), presents + 1);
    // Nothing under the pointer: one present erases the card and forgets it.
    EXPECT_EQ(hover(150, 20), 0);
    EXPECT_EQ(testhost_present_count(), presents + 2);
    EXPECT_EQ(game_var(GAME_VAR_INFOBOX_SHOWN), 0);
    EXPECT_EQ(seg_i16(INFOBOX_LAST_X), 0);
    // No card and nothing under the pointer: nothing happens, unless a refresh is asked for.
    hover(150, 20);
    EXPECT_EQ(testhost_present_count(), presents + 2);
    // The request causes exactly one present even with no card to erase, and the pass clears it,
    // so it does not repeat on the next move.
    game_var_set(GAME_VAR_INFOBOX_REFRESH, 1);
    hover(150, 20);
    EXPECT_EQ(testhost_present_count(), presents + 3);
    EXPECT_EQ(game_var(GAME_VAR_INFOBOX_REFRESH), 0);
}

TEST_F(Hover, buying_mode_rebuilds_the_map_card_on_every_move_and_counts_off_map_points_empty)
{
    at(ROOM_STATION_MAP, 1);
    // The card counts viewers from player 1's coverage, which is built here because the test sets
    // the room directly.
    station_rebuild_coverage(1);
    forget_card();
    hover(120, 50);
    // The card keeps the map point it was built for; comparing it after each move shows that the
    // card follows the pointer.
    EXPECT_EQ(seg_i16(INFOBOX_MAP_X), 120);
    EXPECT_EQ(game_var(GAME_VAR_INFOBOX_REFRESH), 0) << "the card was drawn";
    hover(0, 50);  // 48 pixels left of the map: the disc covers nothing
    EXPECT_EQ(seg_i32(INFOBOX_VIEWERS), 0);
    EXPECT_EQ(seg_i16(INFOBOX_MAP_X), 0);
}

TEST_F(Hover, contract_condition_names_the_target_genres)
{
    // Three targets are joined with a comma and an "or", two with "or" alone. A first target of 0
    // ends the text at once: {0, 3, 3} gives a single blank although the other two are set.
    struct { i8 a, b, c; std::string expect; } rows[] = {
        {-3, -5, 0, "No Epic or Whodunit, please."},
        {2, 0, 0, "Action, please."},
        {1, 4, 6, "Love story, Comedy or Cultural, please."},
        {0, 3, 3, " "},
    };
    for (const auto &r : rows) {
        contract(9, r.a, r.b, r.c);
        EXPECT_EQ(take(infobox_contract_condition(9)), r.expect);
    }
}

TEST_F(Hover, live_films_tell_their_day_and_repetitions)
{
    seg_set_i16(GAME_DAY, 10);
    // The variable counts the showings already made, so 1 reads as "2 of 3".
    game_var_set(GAME_VAR_LIVE_SHOW_29, 1);
    film(29, GENRE_LIVE);
    // Slot 3 is the hour from 20:00, which is the hour expected in the texts below.
    film_record(29)->live_slot = 3;
    film(30, GENRE_LIVE);
    film(31, 1);
    film_record(31)->topicality = 25;
    // The day is told relative to day 10: the same day is today, 11 is tomorrow, and 13 is three
    // days on. Film 30 is also live but has day 0, so its text is a single blank.
    struct { i16 f, day; std::string expect; } rows[] = {
        {29, 10, "today, 20:00 hours (2 of 3)"},
        {29, 11, "tomorrow, 20:00 hours (2 of 3)"},
        {29, 13, "In 3 day(s). (2 of 3)"},
        {30, 0, " "},
    };
    for (const auto &r : rows) {
        film_record(r.f)->live_day = r.day;
        EXPECT_EQ(take(infobox_film_day_text(r.f)), r.expect);
    }
    EXPECT_EQ(take(infobox_film_day_text(31)), take(txt_format(txt_text(417), 20))) << "topicality 25 of 50";
}

TEST_F(Hover, money_text_is_squeezed_at_most_three_times)
{
    // The squeeze works on text 398 as the language has it; patched copies show each pass.
    struct { const char *format; const char *expect; } rows[] = {
        {"M:~ $#l", "M:~ $1"},                                                  // fits: left alone
        {"Money in the safe:~ wwwwwwwwwwwwwwww ~ $#l", "Money in the safe:~wwwwwwwwwwwwwwww~$1"},
        {"Money in the safe:~ wwwwwwwwwwwwwwww ~ wwwwwwwwwwwwwwww wwwwwwwwwwwwwwww wwwwwwwwwwwwwwww $#l",
         "Money in the safe:~wwwwwwwwwwwwwwww~wwwwwwwwwwwwwwww wwwwwwwwwwwwwwww wwwwwwwwwwwwwwww$1"},
    };
    player_record(1)->money = 1;
    seg_set_i32(BOSS_CREDIT, 0);
    // The table's own handle is kept, because the rows below put blocks of their own into entry
    // 398.
    u32 saved = mem_field(seg_ptr(TXT_TABLE + 4u * 398));
    for (const auto &r : rows) {
        u32 h = mem_calloc(200, 1);
        std::strcpy(mem_at<char>(h), r.format);
        mem_set_field(seg_ptr(TXT_TABLE + 4u * 398), h);
        std::string got = take(infobox_money_text());
        // The money shown is what the human may spend, so only the squeezing is compared.
        std::string want = r.expect;
        std::string money = take(txt_format("#l", finance_money_available(1)));
        // Only the digit after the $ is exchanged for the formatted amount; the position one past
        // the match leaves the $ itself in place.
        want.replace(want.find("$1") + 1, 1, money);
        EXPECT_EQ(got, want) << r.format;
        mem_free(h);
    }
    // The last patched block has been freed by now, so the entry must get its own handle back
    // before text 398 is used again.
    mem_set_field(seg_ptr(TXT_TABLE + 4u * 398), saved);
}

TEST_F(Hover, current_hour_card_reads_na_before_the_first_broadcast_and_error_without_advert)
{
    // At 17:30 neither text has a value. At 18:02 the advert is already looked up, and its empty
    // slot gives the error text, while the rating still waits. By 19:30 there is a rating.
    struct { i16 hour, minute; std::string rating_prefix, advert; } rows[] = {
        {17, 30, "N/A", "N/A"},
        {18, 2, "N/A", "ERROR!"},
        {19, 30, "", "ERROR!"},
    };
    for (const auto &r : rows) {
        seg_set_i16(GAME_HOUR, r.hour);
        seg_set_i16(GAME_MINUTE, r.minute);
        char *rating = nullptr, *advert = nullptr;
        infobox_current_hour_texts(&rating, &advert);
        std::string rt = take(rating);
        // An empty prefix in a row means that the number itself is not compared, only that it is
        // no longer N/A.
        if (!r.rating_prefix.empty())
            EXPECT_EQ(rt, r.rating_prefix);
        else
            EXPECT_NE(rt, "N/A");
        EXPECT_EQ(take(advert), r.advert);
    }
    // A scheduled advert the human no longer holds asks for a minimum of 0.
    schedule_grid(1)->advert[2] = 31;
    contract(31, 0, 0, 0);
    char *rating = nullptr, *advert = nullptr;
    infobox_current_hour_texts(&rating, &advert);
    // The rating text is not compared here, but it still has to be freed.
    take(rating);
    EXPECT_EQ(seg_i32(INFOBOX_SHARE), 0);
    EXPECT_NE(take(advert), "ERROR!");
}

TEST_F(Hover, programme_panel_adds_the_block_only_to_longer_programmes)
{
    seg_set_i16(GAME_HOUR, 20);  // slot 3
    std::strcpy((char *)seg_ptr(INFOBOX_TITLE_BUFFER), "Title");
    film(40, 2, 1);
    film(41, 2, 3);
    struct { i16 film; std::string expect; } rows[] = {
        {40, "Action~Title "},
        {41, "Action~Title (3. block)"},
    };
    // Film 40 has one block and stands in cell 3 itself. Film 41 starts in cell 1 and goes on
    // through cells 2 and 3, so at 20:00 it is in its third block, found by walking up from cell
    // 3.
    for (const auto &r : rows) {
        std::memset(schedule_grid(1), 0, sizeof(ScheduleGrid));
        schedule_grid(1)->programme[1] = r.film;
        schedule_grid(1)->programme[2] = r.film == 41 ? PROGRAMME_CONTINUATION : 0;
        schedule_grid(1)->programme[3] = r.film == 41 ? PROGRAMME_CONTINUATION : r.film;
        // Starts at 1 so that the check for 0 shows that the call writes it.
        i16 adult = 1;
        EXPECT_EQ(take(infobox_panel_programme_text(1, &adult)), r.expect);
        EXPECT_EQ(adult, 0);
    }
    // Continuation cells all the way up stop at cell 1: no programme there.
    for (int s = 1; s < SCHEDULE_CELLS; ++s)
        schedule_grid(1)->programme[s] = PROGRAMME_CONTINUATION;
    i16 adult = 0;
    EXPECT_EQ(infobox_panel_programme_text(1, &adult), nullptr);
}

TEST_F(Hover, programme_title_copies_are_bounded_and_clear_the_reload_request)
{
    seg_set_i16(GAME_HOUR, 20);
    film(42, 2);
    schedule_grid(1)->programme[3] = 42;
    // The cached slot already carries film 42's id, so the title comes from this block. With 299
    // letters and the closing zero from the cleared block, it is longer than the title buffer.
    FilmTextSlot *slot = txt_film_slot(5);
    slot->id = 42;
    u32 long_title = mem_calloc(300, 1);
    std::memset(mem_ptr(long_title), 'x', 299);
    slot->title = long_title;
    // Marks the episode buffer: a film is no series, so the call must leave the mark alone.
    std::memset(seg_ptr(INFOBOX_EPISODE_BUFFER), 'e', 4);
    game_var_set(GAME_VAR_PANEL_REDRAW, 1);
    infobox_load_programme_title();
    // The copy is cut one byte short of the buffer's size, which leaves room for the closing zero.
    EXPECT_EQ(std::strlen(seg_str(INFOBOX_TITLE_BUFFER)), INFOBOX_TITLE_BYTES - 1);
    EXPECT_EQ(seg_u8(INFOBOX_EPISODE_BUFFER), 'e');
    EXPECT_EQ(game_var(GAME_VAR_PANEL_REDRAW), 0);
    // The slot gives up its id and title before the block is freed, so that the cache does not
    // keep a handle to a freed block.
    slot->id = 0;
    slot->title = 0;
    mem_free(long_title);
}

// Fills every kind of record the cards read, copies them as bytes, moves the pointer across each
// room and substate, and compares the copies. Hovering is meant to read only, so a new card that
// writes to a record fails here.
TEST_F(Hover, a_sweep_over_every_room_changes_no_record_but_series_next_episodes)
{
    for (int f = 1; f <= 20; ++f)
        film(f, (u8)(f % 10 + 1));
    for (int k = 1; k <= MARKET_SLOTS; ++k) {
        // Every third offer is a series: slot 3 holds 1003, while slots 1 and 2 hold films 1 and
        // 2.
        film_offer(k)->programme = (i16)(k % 3 == 0 ? 1000 + k : k);
        ad_offer(k)->contract = (i16)k;
        // The first target runs from -1 to -4 and is 0 at every fifth contract, so both refused
        // genres and empty conditions come up.
        contract(k, (i8)-(k % 5), 0, 0);
        auction_entry(k)->programme = (i16)(1000 + k);
    }
    for (int i = 1; i <= SERIES_COUNT; ++i)
        series_record(i)->episode_count = 3;
    seg_set_i16(BAG_COUNT, 2);
    // Series 3 is in the bag so that its card is shown in the sweep; the last check relies on it.
    seg_set_i16(BAG_ITEMS, 1003);
    sign(1, 1, 3);
    schedule_grid(1)->programme[1] = 1004;
    schedule_grid(1)->advert[1] = 4;
    schedule_yesterday(1)->programme[2] = 1005;
    game_var_set(GAME_VAR_CHART_PLAYER, 1);
    game_var_set(GAME_VAR_SERIES_INFO, 6);
    floor_record(2)->kind[0] = 1;
    floor_record(2)->rent_index[0] = 3;
    // Floor 9 has two doors, and the second leads to studio 4, which player 2 has asked for. With
    // the free studio on floor 2, two different door states are passed over.
    floor_record(9)->kind[0] = floor_record(9)->kind[1] = 2;
    floor_record(9)->rent_index[1] = 4;
    studio_record(3)->renter = 255;
    studio_record(4)->pending = 2;
    // Start and length in bytes of each block to compare. A table that a card may read but not
    // change belongs in this list.
    const struct { u32 at, bytes; } records[] = {
        {PLAYER_RECORDS, 23 * 4}, {AD_CONTRACTS, 24 * 51}, {STUDIO_RECORDS, 16 * 13},
        {SCHEDULE_GRIDS, 90 * 4}, {SCHEDULE_YESTERDAY, 90 * 4}, {CONTRACT_LISTS, 70 * 4},
        {SCRIPT_HOLDINGS, 200}, {SHOPPING_LISTS, 75 * 4}, {BAG_ITEMS, 20}, {FILM_OFFERS, 88},
        {BUILDING_FLOORS, 122 * 14},
    };
    // Joins all the blocks into one vector, so that a single comparison covers them. Films,
    // screenplays and series are added by their types, including record 0.
    auto snapshot = [&] {
        std::vector<u8> v;
        for (const auto &r : records)
            v.insert(v.end(), seg_ptr(r.at), seg_ptr(r.at) + r.bytes);
        auto add = [&](const void *p, size_t n) { v.insert(v.end(), (const u8 *)p, (const u8 *)p + n); };
        add(film_record(0), sizeof(FilmRecord) * (FILM_COUNT + 1));
        add(script_record(0), sizeof(ScriptRecord) * (SCRIPT_COUNT + 1));
        for (int i = 0; i <= SERIES_COUNT; ++i) {
            // Works on a copy, so that taking the snapshot does not change the series itself. Only
            // the value 1 is turned into 0; any other new value still shows as a difference.
            SeriesRecord r = *series_record(i);
            if (r.next_episode == 1)
                r.next_episode = 0;  // the one change the cards may make
            add(&r, sizeof r);
        }
        return v;
    };
    std::vector<u8> before = snapshot();
    const i16 rooms[] = {ROOM_NEWS_STUDIO, ROOM_ARCHIVE, ROOM_STUDIO, ROOM_FILM_AGENCY, ROOM_SCRIPT_AGENCY,
                         ROOM_AD_AGENCY, ROOM_SUPERMARKET, ROOM_SWEETHEART, ROOM_STATION_MAP, ROOM_PLANNER,
                         ROOM_STUDIO_RENTAL, ROOM_SHOPPING_LIST, ROOM_OFFICE};
    // Steps of 6 and 7 pixels give 34 rows of 46 points, so 1564 passes for each of the eight
    // substates of a room. The points reach down over the status panel as well.
    for (i16 room : rooms)
        for (u16 s = 0; s <= 7; ++s) {
            at(room, s);
            for (i16 y = 0; y < 200; y += 6)
                for (i16 x = 0; x < 320; x += 7)
                    hover(x, y);
        }
    EXPECT_EQ(snapshot(), before);
    // Guards the sweep itself: had no card been shown, the snapshots would be equal too, but this
    // value would not have been set.
    EXPECT_EQ(series_record(3)->next_episode, 1) << "the bagged series' card set its next episode";
}

}  // namespace

namespace {

// A title that needs two lines at 16 cells takes the two-line layout: the title's band then
// runs on through the card's second row.
TEST_F(Hover, film_and_series_titles_of_two_lines_widen_the_title_band)
{
    struct { i16 code; const char *title; bool two; } rows[] = {
        {50, "Short", false},
        {50, "A rather long title that cannot fit on one line of the card", true},
        {1008, "Short", false},
        {1008, "A rather long title that cannot fit on one line of the card", true},
    };
    film(50, 2);
    series_record(8)->category = 1;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.title);
        u32 title = mem_calloc(100, 1);
        std::strcpy(mem_at<char>(title), r.title);
        // The title is placed in the cache slot under the card's own id, so the test decides its
        // length. A series is cached under its number without the 1000: code 1008 uses id 8.
        if (r.code < 1000) {
            txt_film_slot(0)->id = r.code;
            txt_film_slot(0)->title = title;
        } else {
            txt_series_slot(0)->id = (i16)(r.code - 1000);
            txt_series_slot(0)->title = title;
        }
        std::memset(host_screen, 0, sizeof host_screen);
        at(ROOM_ARCHIVE, 0);
        forget_card();
        // infobox_show() is called without a hover pass, so nothing has chosen a place for the box
        // and it has to be set here.
        seg_set_i16(INFOBOX_X, 1);
        seg_set_i16(INFOBOX_Y, 1);
        infobox_show(r.code);
        // Reads a pixel relative to the box: cell (1, 1) starts at pixel (8, 8).
        auto px = [](int x, int y) { return host_screen[(8 + y) * 320 + 8 + x]; };
        EXPECT_NE(px(3, 7), 0) << "the card was drawn";
        // Row 7 lies in the card's first row of cells and row 15 in its second. They have the same
        // colour only when the title band runs on through both.
        EXPECT_EQ(px(3, 15) == px(3, 7), r.two);
        // Both slots are emptied whichever was used, before the title block is freed.
        txt_film_slot(0)->id = 0;
        txt_series_slot(0)->id = 0;
        txt_film_slot(0)->title = 0;
        txt_series_slot(0)->title = 0;
        mem_free(title);
    }
}

}  // namespace

namespace {

// Yesterday's hour bars: a new programme clears the screen before its card, another block of the
// same programme rebuilds the card in place, and the same block keeps it.
TEST_F(Hover, hour_bars_clear_for_a_new_programme_and_rebuild_for_a_new_block)
{
    // Film 17 takes two blocks and film 18 one, so the three cells below hold a start, its
    // continuation and another programme.
    film(17, 2, 2);
    film(18, 3, 1);
    ScheduleGrid *g = schedule_yesterday(1);
    g->programme[2] = 17;
    g->programme[3] = PROGRAMME_CONTINUATION;
    g->programme[4] = 18;
    game_var_set(GAME_VAR_CHART_PLAYER, 1);
    at(ROOM_PLANNER, 7);
    // Called once before the rows and not between them, since each row is judged against the card
    // the row before it left.
    forget_card();
    struct { i16 x, code, block; u32 presents; bool drawn; } rows[] = {
        {125, 14017, 1, 1, true},   // slot 2: a new card, the screen cleared first
        {130, 14017, 1, 0, false},  // the same block: kept
        {160, 14017, 2, 0, true},   // slot 3, the film's second block: rebuilt in place
        {190, 14018, 1, 1, true},   // slot 4: another programme
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.x);
        u32 before = testhost_present_count();
        // Blanked before each pass, so that a card drawn by this row can be told from one kept
        // from the row before.
        std::memset(host_screen, 0, sizeof host_screen);
        EXPECT_EQ(hover(r.x, 100), r.code);
        EXPECT_EQ(seg_i16(INFOBOX_BLOCK), r.block);
        // A new block of the same film is drawn without a present, while a new programme costs
        // one.
        EXPECT_EQ(testhost_present_count() - before, r.presents);
        EXPECT_EQ(std::vector<u8>(host_screen, host_screen + sizeof host_screen) != std::vector<u8>(64000, 0), r.drawn);
    }
}

// The rental plan's door card says whether the premises behind the sign are free, rented or asked
// for, and by whom; the pass prepares its text before the card is drawn.
TEST_F(Hover, rental_plan_door_cards_tell_free_rented_and_requested_premises)
{
    at(ROOM_STUDIO_RENTAL, 0);
    floor_record(3)->kind[0] = 2;
    floor_record(3)->kind[1] = 0;  // the floor's doors end here
    floor_record(3)->kind[2] = 1;
    StudioRecord *r = studio_record(4);
    r->size = 2;
    r->rent = 30000;
    // The number of values picks the call, because a vector cannot be passed on as separate
    // arguments. With a channel name, the name goes first and the size after it.
    auto said = [this](i16 n, std::vector<i32> args, const char *channel = nullptr) {
        char *t = channel != nullptr ? txt_format(txt_text(n), channel, args[0])
                : args.size() == 2   ? txt_format(txt_text(n), args[0], args[1])
                : args.size() == 1   ? txt_format(txt_text(n), args[0])
                                     : txt_copy(n);
        return take(t);
    };
    const char *rival = mem_at<const char>(player_record(2)->channel_name);
    // A request goes before the renter: with renter 2 and pending 1 the card tells of the human's
    // request. The asking price is 30000 and half again, 45000, while the human's own rent reads
    // 30000. A pending byte of 200 is -56 when signed, so the renter decides.
    struct { const char *what; u8 rent_index, renter, pending; std::string text; } rows[] = {
        {"no premises behind the sign", 0, 255, 0, said(108, {})},
        {"free for rent at half as much again", 4, 255, 0, said(109, {45000, 2})},
        {"rented by the human", 4, 1, 0, said(111, {30000, 2})},
        {"rented by a rival", 4, 2, 0, said(108, {})},
        {"never rented", 4, 0, 0, said(108, {})},
        {"asked for by the human", 4, 2, 1, said(113, {2})},
        {"asked for by a rival", 4, 255, 2, said(114, {2}, rival)},
        {"a pending byte past 127 is no request", 4, 1, 200, said(111, {30000, 2})},
    };
    i16 x = 0, y = 0;
    building_sign_screen_pos(3, 0, &x, &y);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        floor_record(3)->rent_index[0] = row.rent_index;
        r->renter = row.renter;
        r->pending = row.pending;
        forget_card();
        put_hit_point((i16)(x + 9), (i16)(y + 10));
        // Called without the rest of the pass, so the prepared texts stay in their slots and can
        // be read before any drawing. Floor 3, door 0 gives 5030.
        EXPECT_EQ(infobox_room_code(), 5030);
        EXPECT_EQ(seg_i16(INFOBOX_X), 2);
        EXPECT_EQ(seg_i16(INFOBOX_WIDTH), 16);
        EXPECT_EQ(seg_i16(INFOBOX_HEIGHT), 7);
        ASSERT_NE(infobox_slot(0), nullptr);
        EXPECT_EQ(std::string(infobox_slot(0)), row.text);
        EXPECT_STREQ(infobox_slot(INFOBOX_LAYOUT_SLOT), "107 --- 1-- --- 1-- --- 1--");
        // Frees the texts prepared for this row, so that the next row starts empty and the check
        // after the loop can expect a null slot.
        infobox_slots_free(0xFFu);
    }
    // The same card again without a refresh keeps the text on the screen: nothing is formatted.
    seg_set_i16(INFOBOX_LAST_CODE, 5030);
    EXPECT_EQ(infobox_room_code(), 5030);
    EXPECT_EQ(infobox_slot(0), nullptr);
    // A door after the floor's first empty slot has no card.
    building_sign_screen_pos(3, 2, &x, &y);
    // Door 2 has a kind of its own, but door 1 before it is 0 and ends the search, so the point
    // over its sign finds nothing.
    put_hit_point((i16)(x + 1), (i16)(y + 1));
    EXPECT_EQ(infobox_room_code(), 0);
}

// A candidate's place is only a card while someone stands there: an emptied place (person 0)
// keeps its code under the pointer but shows nothing.
TEST_F(Hover, a_candidate_card_only_for_a_place_with_a_person)
{
    at(ROOM_SHOPPING_LIST, 0);
    game_var_set(GAME_VAR_SHOPPING_CHOOSING, 2);
    struct { i16 person; bool drawn; } rows[] = {{160, true}, {0, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.person);
        // Category 2 matches the one being chosen, and candidate 1 is the place under the point
        // (125, 10).
        cast_candidate(2, 1)->person = r.person;
        forget_card();
        std::memset(host_screen, 0, sizeof host_screen);
        // A present during the pass would fill the blanked screen with the picture even without a
        // card. Presenting first and comparing with that leaves only the card as a difference.
        gfx_present();
        std::vector<u8> bare(host_screen, host_screen + sizeof host_screen);
        EXPECT_EQ(hover(125, 10), 13001);
        EXPECT_EQ(std::vector<u8>(host_screen, host_screen + sizeof host_screen) != bare, r.drawn);
    }
}

}  // namespace

// A click on the human's own sign while its card rests on the screen opens the give-up question:
// the box is shown at once and the card, which only lives on the screen, goes with the present.
TEST_F(Hover, rental_question_is_shown_over_a_resting_card)
{
    enter(ROOM_STUDIO_RENTAL, 1);
    // Set after entering, because a pass under the hold finds no card.
    seg_set_i16(GAME_SIM_HOLD, 0);
    const i16 floor = 6, door = 0;
    i16 s = floor_record(floor)->rent_index[door];
    // An index of 0 means there are no premises behind the sign, and the studio record used next
    // would not be the door's.
    ASSERT_GE(s, 1);
    studio_record(s)->renter = 1;
    studio_record(s)->pending = 0;
    i16 x = 0, y = 0;
    building_sign_screen_pos(floor, door, &x, &y);
    // The hover leaves the pointer on the sign, and the click below is judged at that same place.
    // Floor 6, door 0 gives 5060.
    ASSERT_EQ(hover((i16)(x + 3), (i16)(y + 7)), 5000 + 10 * floor + door);
    std::vector<u8> with_card(host_screen, host_screen + sizeof host_screen);
    room_dispatch_click();
    ASSERT_EQ(room_substate(), RENTAL_RELEASE_QUESTION);
    // A further pass runs with the pointer still on the sign, to show that the card does not come
    // back over the question.
    infobox_hit_test();
    // A pixel counts as changed against the screen with the card: at (160, 50) the question box
    // has appeared, and at (40, 20) the card has gone.
    auto shown = [&](int px, int py) { return host_screen[py * 320 + px] != with_card[(size_t)(py * 320 + px)]; };
    EXPECT_TRUE(shown(160, 50)) << "the question box is on the screen";
    EXPECT_TRUE(shown(40, 20)) << "the card is gone";
}
