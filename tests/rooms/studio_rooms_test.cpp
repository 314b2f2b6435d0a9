// The archive, the studio and the rental plan as the human uses them, on the new-game state and
// the generated data: clicks resolved through the hotspot table, items taken and dropped, the
// critique's verdicts, the start of a production, renting and giving up studios, and the piles.
#include "rooms/room_data_fixture.h"

#include "game/building_board.h"
#include "game/frame_dump.h"
#include "runtime/gfx_palette.h"
#include "runtime/gfx_present.h"
#include "runtime/gfx_sheet.h"
#include "runtime/gfx_draw.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "runtime/res.h"
#include "rooms/dlg_office.h"
#include "rooms/room_agency.h"
#include "rooms/room_studio.h"
#include "sim/archive.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/save_game.h"
#include "sim/studio.h"
#include "ui/ui_widgets.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Loads the new-game state and sets the clock, the human player and everyone's money to known
// values. The archive, studio, rental and view tests derive from it and enter their own room, so
// nothing here opens one.
class Rooms : public RoomData {
protected:
    void SetUp() override
    {
        RoomData::SetUp();
        // The load has to come first, since it would overwrite the values set below.
        ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(BUILDING_HUMAN_FIGURE, 0);
        seg_set_i16(GAME_HOUR, 18);
        seg_set_i16(GAME_DAY, 2);
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            player_record(p)->money = 1000000;
    }
    void TearDown() override
    {
        // Some tests end with an item still on the pointer; it is dropped before the base class
        // takes the game data down.
        ui_carry_drop();
        RoomData::TearDown();
    }
    i16 bag_count() { return seg_i16(BAG_COUNT); }
    // Replaces the bag's contents. An empty list only sets the count to 0 and leaves the old cells
    // as they are, so the count decides what the bag holds.
    void bag(std::initializer_list<i16> items)
    {
        int i = 0;
        for (i16 v : items)
            seg_set_i16(BAG_ITEMS + 2u * (u32)i++, v);
        seg_set_i16(BAG_COUNT, (i16)i);
    }
    // Film f of the human in genre g, sellable, on its shelf unless bagged.
    void own_film(i16 f, u8 g, bool shelved = true)
    {
        FilmRecord *r = film_record(f);
        r->genre = g;
        r->owner = 1;
        r->price = 50000;
        r->market_flags = 0;
        r->status_flags = 0;
        if (shelved) {
            LibraryShelves *lib = library_shelves(1);
            // Appends at the current count without testing for room, so a caller must stay within
            // the four places a shelf has.
            lib->items[g][lib->count[g]++] = f;
        }
    }
    void clear_library()
    {
        // Clears the counts together with the items, so own_film starts again at place 0 whatever
        // the loaded state had on the shelves.
        std::memset(library_shelves(1), 0, sizeof(LibraryShelves));
        bag({});
    }
};

// Starts with empty shelves and an empty bag, cleared before the room is entered so that it opens
// on that state.
class Archive : public Rooms {
protected:
    void SetUp() override
    {
        Rooms::SetUp();
        clear_library();
        enter(ROOM_ARCHIVE, 1);
    }
    void show(i16 g)
    {
        click(240, 20);
        ASSERT_EQ(room_substate(), ARCHIVE_GENRE_MENU);
        // The menu's lines are 8 pixels apart and start at y 12, so genre 5 is clicked at y 44.
        click(150, (i16)(12 + 8 * (g - 1)));
        ASSERT_EQ(room_substate(), ARCHIVE_IDLE);
        ASSERT_EQ(game_var(GAME_VAR_SHELF), g);
    }
    // Places are counted from 0 and are 9 pixels wide, beginning at x 160; the extra 2 lands
    // inside the cell, so place 1 is clicked at x 171. The bag's cells follow the same rule from x
    // 24.
    void shelf_place(int j) { click((i16)(160 + 9 * j + 2), 60); }
    void bag_cell(int k) { click((i16)(24 + 9 * k + 2), 60); }
};

TEST_F(Archive, a_film_dropped_while_another_genre_is_shown_goes_to_its_own_shelf)
{
    own_film(31, 5, false);
    bag({31});
    show(2);
    bag_cell(0);
    ASSERT_EQ(room_substate(), ARCHIVE_CARRY_BAG);
    EXPECT_EQ(game_var(GAME_VAR_SHELF), 5) << "the bag item's shelf is shown";
    EXPECT_EQ(bag_count(), 0);
    // Written directly, so that the shelf on view and the film's genre differ at the moment of the
    // drop.
    game_var_set(GAME_VAR_SHELF, 7);
    shelf_place(0);
    EXPECT_EQ(room_substate(), ARCHIVE_IDLE);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(game_var(GAME_VAR_SHELF), 5) << "the view switches to the film's shelf";
    // archive_contains answers -1 when the film is on the shelf.
    EXPECT_EQ(archive_contains(1, 5, 31), -1);
    EXPECT_EQ(library_shelves(1)->count[7], 0);
}

TEST_F(Archive, a_full_shelf_or_bag_keeps_the_item_carried)
{
    // Four films fill shelf 5, so the bagged film of the same genre finds no place.
    for (i16 f = 40; f < 44; ++f)
        own_film(f, 5);
    own_film(31, 5, false);
    bag({31});
    bag_cell(0);
    shelf_place(1);
    EXPECT_TRUE(warned());
    EXPECT_TRUE(carrying());
    EXPECT_EQ(room_substate(), ARCHIVE_CARRY_BAG);
    EXPECT_EQ(library_shelves(1)->count[5], 4);
    room_back();  // Escape puts it back into the bag
    EXPECT_FALSE(carrying());
    EXPECT_EQ(bag_count(), 1);

    show(5);
    shelf_place(2);
    ASSERT_EQ(room_substate(), ARCHIVE_CARRY_SHELF);
    // Fills the bag to its ten places while a film from the shelf is on the pointer, so the drop
    // has nowhere to go and only Escape can end the carrying.
    bag({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    bag_cell(0);
    EXPECT_TRUE(warned()) << "the bag is full";
    EXPECT_TRUE(carrying());
    room_back();
    EXPECT_EQ(library_shelves(1)->count[5], 4) << "back on its shelf";
}

// Carrying takes only the shelf place: the film stays the human's, so no market offers it while
// it is on the pointer, and a drop gives back exactly what was there.
TEST_F(Archive, take_and_drop_back_leave_owner_and_market_bits_unchanged)
{
    own_film(31, 2);
    own_film(32, 2);
    // Set to something other than 0, so that a take or a drop that rewrites the flags would show.
    film_record(31)->market_flags = 0x11;
    show(2);
    shelf_place(0);
    ASSERT_EQ(room_substate(), ARCHIVE_CARRY_SHELF);
    EXPECT_EQ(seg_i16(ROOM_CARRIED_PROGRAMME), 31);
    EXPECT_EQ(library_shelves(1)->count[2], 1);
    EXPECT_EQ(library_shelves(1)->items[2][0], 32) << "the later place moves up";
    EXPECT_EQ(film_record(31)->owner, 1);
    EXPECT_EQ(film_record(31)->market_flags, 0x11);
    // Several refreshes give the market repeated chances to offer the film while it is carried.
    for (int day = 0; day < 5; ++day)
        market_refresh_film_agency();
    for (int i = 1; i <= MARKET_SLOTS; ++i)
        EXPECT_NE(film_offer(i)->programme, 31) << "offer " << i;
    // Place 3 lies beyond the one film left on the shelf; a drop there still puts the carried film
    // on it.
    shelf_place(3);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(archive_contains(1, 2, 31), -1);
    EXPECT_EQ(film_record(31)->owner, 1);
    EXPECT_EQ(film_record(31)->market_flags, 0x11);
    // The shelf holds two films again, and place 1 is the second, so this takes up film 31 once
    // more for the Escape case.
    shelf_place(1);
    room_back();  // Escape: back where it came from
    EXPECT_EQ(library_shelves(1)->count[2], 2);
    EXPECT_EQ(film_record(31)->owner, 1);
}

TEST_F(Archive, the_series_tool_names_only_the_places_the_shelf_holds)
{
    LibraryShelves *lib = library_shelves(1);
    // One series on the shelf makes place 0 the only valid one. It covers x 160 to 168, which is
    // where the limit of 169 below comes from.
    lib->items[SHELF_SERIES][0] = 7;
    lib->count[SHELF_SERIES] = 1;
    series_record(7)->owner = 1;
    show(SHELF_SERIES);
    for (i16 x = 160; x <= 320; ++x) {
        click(230, 20);  // the tool
        ASSERT_EQ(room_substate(), ARCHIVE_SERIES_TOOL);
        ASSERT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_HAND);
        // Cleared before each click, so a value other than 0 afterwards can only come from this
        // click.
        game_var_set(GAME_VAR_SERIES_INFO, 0);
        put_hit_point(x, 60);
        // Called directly instead of through the hotspot table, so that the room's own arithmetic
        // is tested at every x, including 320, just past the right edge of the screen.
        room_archive_click();
        bool named = game_var(GAME_VAR_SERIES_INFO) != 0;
        EXPECT_EQ(named, x < 169) << x;
        if (named) {
            EXPECT_EQ(game_var(GAME_VAR_SERIES_INFO), 7);
        }
        EXPECT_EQ(room_substate(), ARCHIVE_SERIES_TOOL) << "the tool stays until Escape";
        room_back();
        EXPECT_EQ(room_substate(), ARCHIVE_IDLE);
        EXPECT_EQ(game_var(GAME_VAR_POINTER_SHAPE), POINTER_ARROW);
    }
}

// Each line of the genre menu starts with the icon of its shelf's fill (four shelves, a full
// one wanted by the bag), not with whatever letter sits 64 codes lower in the font.
TEST_F(Archive, the_genre_menu_marks_each_line_with_its_fill_icon)
{
    seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
    LibraryShelves *lib = library_shelves(1);
    lib->count[2] = 4;
    lib->count[SHELF_SERIES] = 2;
    // The film is only in the bag, so shelf 2 keeps its count of 4 and becomes the full shelf that
    // a bagged film wants.
    own_film(31, 2, false);
    bag({31});
    click(240, 20);
    ASSERT_EQ(room_substate(), ARCHIVE_GENRE_MENU);
    // Copied, because drawing the expected menu overwrites the screen.
    std::vector<u8> menu(host_screen, host_screen + sizeof host_screen);
    dlg_genre_menu(0, 0, 1);
    std::string text;
    for (i16 g = 1; g <= SHELF_SERIES; ++g) {
        // The state is the number of films, or 5 for a full shelf that the bag wants. Genre 2
        // therefore gets glyph 0xC5, the series shelf with two entries 0xC2, and the empty shelves
        // 0xC0.
        i16 state = g == 2 ? 5 : g == SHELF_SERIES ? 2 : 0;
        text += std::string(g > 1 ? "~" : "") + (char)(0xC0 + state) + " " + txt_text((i16)(26 + g));
    }
    char *copy = txt_format("#s", text.c_str());
    // The expected text is drawn by the popup routine itself and compared as whole screens, so
    // position, frame and every glyph have to agree.
    i16 slot = ui_popup_open(18, 1, 29, 12, copy, UI_POPUP_TEXT);
    std::vector<u8> expected(host_screen, host_screen + sizeof host_screen);
    ui_popup_close(slot);
    EXPECT_TRUE(menu == expected) << "the lines begin with the icon glyphs 0xC0..0xC5";
}

// The studio entered through a door of studio STUDIO, size 3, rented by the human, with
// screenplay SCRIPT booked: one cast role and one stage item.
constexpr i16 STUDIO = 2;
constexpr i16 SCRIPT = 7;

// Prepares a studio whose production lacks only a shopping list and its choices. The human's
// holdings and lists are emptied, so each test counts from 0. The helpers click the room's places
// or write the choices straight into the screenplay's roles.
class StudioRoom : public Rooms {
protected:
    void SetUp() override
    {
        Rooms::SetUp();
        ASSERT_TRUE(find_door(STUDIO, &floor, &door));
        // The room shows the studio behind the door that figure 0 has as its target, so floor and
        // door are set before the room is entered; the assertion at the end checks that it worked.
        FigureRecord *f = building_figure(0);
        f->floor = (u8)floor;
        f->target_door = (u8)door;
        studio_rent(STUDIO, 1);
        studio()->size = 3;
        ScriptRecord *r = script_record(SCRIPT);
        r->flags = 0;
        // Film 150 is what this screenplay produces, and the tests follow it to see a production
        // start and its film go.
        r->target = 150;
        r->hours = 4;
        ScriptEpisode &ep = r->episodes[0];
        std::memset(&ep, 0, sizeof ep);
        ep.potential = 80;
        ep.roles[0] = {1, 30, 0};
        ep.roles[1] = {17, 20, 0};
        // Cast kind 1 plays category 1, which is why cast() changes a candidate of that category.
        r->roles[1] = 1;
        // The needs are reached by their byte offset in the record, so they must move with any
        // change to its layout. Each is 50: a candidate with 90 meets them fully, one with 25 by
        // half and one with 0 not at all.
        u8 *need = reinterpret_cast<u8 *>(r) + 360;
        need[0] = 50;
        need[2] = 50;
        need[3] = 50;
        film_record(150)->genre = 3;
        film_record(150)->owner = 0;
        studio()->script = SCRIPT;
        studio()->episode = 1;
        studio()->lists = 0;
        // The counts are 2-byte values indexed by player, so offset 2 belongs to player 1, the
        // human.
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 0);
        seg_set_i16(SHOPPING_LIST_COUNTS + 2, 0);
        enter(ROOM_STUDIO, 1);
        ASSERT_EQ(game_var(GAME_VAR_STUDIO_SHOWN), STUDIO);
    }
    // Finds the first door that leads to studio s, floor by floor, and leaves f and k untouched
    // when there is none.
    bool find_door(i16 s, i16 *f, i16 *k)
    {
        for (i16 fl = 1; fl <= FLOOR_COUNT; ++fl)
            for (i16 d = 0; d < FLOOR_OBJECTS; ++d)
                if (floor_record(fl)->rent_index[d] == s) {
                    *f = fl;
                    *k = d;
                    return true;
                }
        return false;
    }
    StudioRecord *studio() { return studio_record(STUDIO); }
    // Screenplay 9, an episode with no roles, alone in the holdings' first place.
    void hold_screenplay_9()
    {
        ScriptHolding *h = script_holding(1, 0);
        h->script = 9;
        h->next_episode = 1;
        seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
        // Without roles the screenplay needs no stage items, so the size of the studio cannot
        // refuse it.
        std::memset(&script_record(9)->episodes[0], 0, sizeof(ScriptEpisode));
    }
    ScriptRole &role(int r) { return script_record(SCRIPT)->episodes[0].roles[r - 1]; }
    // A candidate for the cast role whose humour, appearance and skill are all v.
    void cast(i16 v)
    {
        CastCandidate *c = cast_candidate(1, 4);
        c->humour = c->appearance = c->skill = (u8)v;
        // A choice of 0 means that nobody is chosen, so the role holds the candidate's number.
        role(1).choice = 4;
    }
    void menu() { click(20, 40); }
    void new_list() { click(100, 47); }
    void critique() { click(100, 55); }
    void start() { click(100, 63); }
    // A new list with its cast and stage item chosen, its production started and the menu
    // left; the start's result.
    i16 start_chosen_production()
    {
        menu();
        new_list();
        cast(90);
        role(2).choice = 3;
        // Called directly instead of clicking the menu line, because a successful click opens
        // ROOM_POPUP_STUDIO and the callers go on clicking in the studio.
        i16 started = studio_start_production(STUDIO);
        room_back();
        return started;
    }
    i16 floor = 0, door = 0;
};

// The remark names the weaker side: 358 for the scene, 359 for the actors. Cast 50 % against
// equipment 2 of 20, which is 10 %, blames the scene; cast 0 % against the same 10 % blames the
// actors. On a tie, such as 50 % against 10 of 20, the actors are named.
TEST_F(StudioRoom, the_critique_judges_the_planned_episode)
{
    struct Case {
        const char *what;
        int lists;
        i16 cast_value;  // -1: no candidate chosen
        u8 level;
        StudioCritique want;
    } cases[] = {
        {"no list yet", 0, 90, 3, {352, 0, 0}},
        {"a role without a choice", 1, -1, 3, {352, 0, 0}},
        {"every need met, the best equipment", 1, 90, 3, {353, 360, 0}},   // Q = 125
        {"cast 50 %, equipment 10 of 20", 1, 25, 2, {354, 357, 359}},   // Q = 62; equal scores
        {"cast 50 %, equipment 2 of 20", 1, 25, 1, {355, 357, 358}},    // Q = 41; the scene is worse
        {"cast 0 %, equipment 2 of 20", 1, 0, 1, {356, 357, 359}},      // Q = 3; the actors are worse
    };
    for (const Case &c : cases) {
        studio()->lists = (u8)c.lists;
        role(1).choice = 0;
        // -1 leaves the role empty, whereas 0 is a chosen candidate who meets none of the needs,
        // and the two lead to different verdicts.
        if (c.cast_value >= 0)
            cast(c.cast_value);
        role(2).choice = c.level;
        StudioCritique got = room_studio_critique_texts(STUDIO);
        EXPECT_EQ(got.headline, c.want.headline) << c.what;
        EXPECT_EQ(got.second, c.want.second) << c.what;
        EXPECT_EQ(got.remark, c.want.remark) << c.what;
    }
    // Done after the table, since it removes the role kinds that all its cases depend on.
    std::memset(script_record(SCRIPT)->episodes[0].roles, 0, sizeof(ScriptRole) * 10);
    StudioCritique none = room_studio_critique_texts(STUDIO);
    EXPECT_EQ(none.headline, 356) << "an episode without roles";
    EXPECT_EQ(none.second, 357);
    EXPECT_EQ(none.remark, 359) << "two zero scores name the actors";
}

TEST_F(StudioRoom, the_critique_opens_over_the_menu_and_escape_goes_back_to_it)
{
    menu();
    ASSERT_EQ(room_substate(), STUDIO_MENU);
    critique();
    EXPECT_EQ(room_substate(), STUDIO_CRITIQUE);
    // This is the point of the menu's critique line, so it also shows that the menu underneath
    // does not react.
    click(100, 55);
    EXPECT_EQ(room_substate(), STUDIO_CRITIQUE) << "clicks do nothing";
    room_back();
    EXPECT_EQ(room_substate(), STUDIO_MENU);
    room_back();
    EXPECT_EQ(room_substate(), STUDIO_IDLE);
}

TEST_F(StudioRoom, a_production_starts_only_with_a_complete_list)
{
    menu();
    start();
    EXPECT_TRUE(warned()) << "no list: 243";
    EXPECT_EQ(room_substate(), STUDIO_MENU);
    new_list();
    EXPECT_EQ(studio()->lists, 1);
    cast(90);
    start();
    EXPECT_TRUE(warned()) << "the stage item is not bought: 241";
    EXPECT_EQ(studio()->busy, 0);
    // The last open choice; the same click that was refused twice now starts the production.
    role(2).choice = 3;
    start();
    EXPECT_EQ(room_current(), ROOM_POPUP_STUDIO);
    EXPECT_EQ(studio()->busy, 1);
    EXPECT_EQ(studio()->done_day, 2);
    // The sum is 21, still below 24, so the production ends on the day it starts. The 4 is the
    // screenplay's hours.
    EXPECT_EQ(studio()->done_hour, 4 + 1 + 16);
    EXPECT_EQ(film_record(150)->topicality, 100);
}

TEST_F(StudioRoom, the_holdings_cells_start_at_242)
{
    ScriptHolding *h = script_holding(1, 0);
    h->script = 9;
    h->next_episode = 0;
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
    // These two columns lie directly left of the first cell and must not take anything.
    for (i16 x : {240, 241}) {
        click(x, 30);
        EXPECT_FALSE(carrying()) << x;
    }
    click(242, 30);
    ASSERT_TRUE(carrying());
    EXPECT_EQ(room_substate(), STUDIO_CARRY_HELD);
    EXPECT_EQ(seg_i16(ROOM_CARRIED_ITEM), 9);
    EXPECT_EQ(seg_i16(ROOM_CARRIED_COUNT), 1) << "next episode 0 counts 1";
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 0);
    room_back();
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 1) << "Escape puts it back";
    EXPECT_EQ(script_holding(1, 0)->script, 9);
}

TEST_F(StudioRoom, taking_the_screenplay_out_ends_its_booking_and_a_drop_needs_a_new_list)
{
    menu();
    new_list();
    room_back();
    ASSERT_EQ(studio()->lists, 1);
    click(260, 90);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_BOOKED);
    EXPECT_EQ(studio()->script, 0);
    EXPECT_EQ(seg_i16(SHOPPING_LIST_COUNTS + 2), 0) << "its lists go";
    room_back();
    EXPECT_EQ(studio()->script, SCRIPT);
    EXPECT_EQ(studio()->episode, 1);
    // Escape books the same episode again, but the lists discarded when it was taken out do not
    // return.
    EXPECT_EQ(studio()->lists, 0);
}

TEST_F(StudioRoom, a_screenplay_too_big_for_the_studio_is_refused_and_the_bin_uses_it_up)
{
    ScriptHolding *h = script_holding(1, 0);
    h->script = 9;
    h->next_episode = 1;
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
    ScriptEpisode &ep = script_record(9)->episodes[0];
    std::memset(&ep, 0, sizeof ep);
    for (int r = 0; r < 4; ++r)
        ep.roles[r] = {(u8)(17 + r), 5, 0};
    click(250, 30);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_HELD);
    click(260, 90);
    EXPECT_TRUE(warned()) << "four stage items in a studio of size 3";
    EXPECT_EQ(studio()->script, SCRIPT);
    EXPECT_TRUE(carrying());
    click(60, 100);  // the waste bin
    EXPECT_FALSE(carrying());
    // State 99 is what the bin leaves in the record; the screenplay does not go back to the
    // holdings.
    EXPECT_EQ(script_record(9)->state, 99);
}

TEST_F(StudioRoom, a_running_production_keeps_its_screenplay)
{
    ASSERT_EQ(start_chosen_production(), 1);
    click(260, 90);
    EXPECT_TRUE(warned()) << "the production's end is told";
    EXPECT_FALSE(carrying());
    EXPECT_EQ(studio()->script, SCRIPT);
}

// An own production keeps its studio busy after its completion until the film has aired; the
// routine that frees it then finds the studio by its screenplay, so the screenplay stays put.
TEST_F(StudioRoom, a_finished_own_production_keeps_its_screenplay_until_its_film_has_aired)
{
    // Set before the start; this flag is what makes the studio wait for the film to air.
    script_record(SCRIPT)->flags = SCRIPT_OWN_PRODUCTION;
    ASSERT_EQ(start_chosen_production(), 1);
    seg_set_i16(GAME_DAY, studio()->done_day);
    // The modulo brings an end past midnight back to an hour of the day; here 21 stays 21.
    seg_set_i16(GAME_HOUR, (i16)(studio()->done_hour % 24));
    studio_hourly_jobs();
    // A done_day of 0 together with busy 1 is the waiting state: the production is over but the
    // studio is not free.
    ASSERT_EQ(studio()->done_day, 0) << "completed";
    ASSERT_EQ(studio()->busy, 1) << "waiting for the film to air";
    click(260, 90);
    EXPECT_TRUE(warned());
    EXPECT_FALSE(carrying());
    EXPECT_EQ(studio()->script, SCRIPT);

    // Second half: with a screenplay on the pointer the click would be a swap, which must be
    // refused as well.
    hold_screenplay_9();
    click(250, 30);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_HELD);
    click(260, 90);
    EXPECT_TRUE(warned()) << "no swap either";
    EXPECT_EQ(studio()->script, SCRIPT);
    EXPECT_EQ(seg_i16(ROOM_CARRIED_ITEM), 9);
    room_back();

    film_record(150)->owner = 0;  // the film leaves its producer unaired
    studio_film_gone(150);
    EXPECT_EQ(studio()->busy, 0) << "the studio is found and freed";
}

// A swap leaves the holdings' screenplay in the studio and the studio's on the pointer; Escape
// cannot put that one back into the occupied studio, so it goes to the holdings, where the
// other came from: neither screenplay is lost.
TEST_F(StudioRoom, escape_after_a_swap_keeps_both_screenplays)
{
    hold_screenplay_9();
    click(250, 30);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_HELD);
    click(260, 90);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_BOOKED);
    ASSERT_EQ(studio()->script, 9);
    ASSERT_EQ(seg_i16(ROOM_CARRIED_ITEM), SCRIPT);
    room_back();
    EXPECT_FALSE(carrying());
    EXPECT_EQ(room_substate(), STUDIO_IDLE);
    EXPECT_EQ(studio()->script, 9);
    // The count is 1 again because screenplay 9 left the holdings and screenplay 7 took its place.
    ASSERT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 1);
    EXPECT_EQ(script_holding(1, 0)->script, SCRIPT);
    // The returned screenplay keeps the episode it was booked with as its next one.
    EXPECT_EQ(script_holding(1, 0)->next_episode, 1);
}

// The holdings keep five screenplays, as many as their panel shows and its cells reach (x 303
// gives place 5); a sixth stays on the pointer.
TEST_F(StudioRoom, full_holdings_keep_the_studio_screenplay_carried)
{
    for (int i = 0; i < 5; ++i) {
        ScriptHolding *h = script_holding(1, i);
        h->script = (i16)(20 + i);
        h->next_episode = 1;
    }
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 5);
    click(260, 90);
    ASSERT_EQ(room_substate(), STUDIO_CARRY_BOOKED);
    click(270, 30);
    EXPECT_TRUE(warned()) << "the holdings are full";
    EXPECT_TRUE(carrying());
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 5);
    room_back();
    // The studio is still empty here, so Escape can book the screenplay again; after a swap it
    // would be occupied.
    EXPECT_EQ(studio()->script, SCRIPT) << "Escape books it again";
    EXPECT_EQ(seg_i16(SCRIPT_HOLDING_COUNTS + 2), 5);
}

// The menu's episode marks discard the newest list of the studio's screenplay, not another
// screenplay's, and only while the current episode has one.
TEST_F(StudioRoom, discarding_takes_the_newest_list_of_the_booked_screenplay)
{
    auto lists = [] { return seg_i16(SHOPPING_LIST_COUNTS + 2); };
    menu();
    new_list();
    ASSERT_EQ(lists(), 1);
    // Placed behind the studio's own list, so the newest list of all belongs to screenplay 12 and
    // a discard that simply removed the last one would fail.
    ShoppingList *other = shopping_list(1, 1);
    std::memset(other, 0, sizeof(ShoppingList));
    other->script = 12;
    other->episode = 1;
    seg_set_i16(SHOPPING_LIST_COUNTS + 2, 2);
    click(230, 50);
    EXPECT_EQ(studio()->lists, 0);
    ASSERT_EQ(lists(), 1);
    // The remaining list has moved up from place 1 to place 0.
    EXPECT_EQ(shopping_list(1, 0)->script, 12) << "the other screenplay's list stays";
    click(230, 50);
    EXPECT_EQ(studio()->lists, 0) << "no list for the episode: nothing to discard";
    EXPECT_EQ(lists(), 1);
}

// Clicks studios by their signs on the plan and answers the question that opens. The records are
// set directly before a click, since renter, busy and pending decide which question appears, if
// any.
class Rental : public Rooms {
protected:
    void SetUp() override
    {
        Rooms::SetUp();
        enter(ROOM_STUDIO_RENTAL, 1);
    }
    // A click on the sign of studio s on the plan.
    void sign(i16 s)
    {
        for (i16 f = 1; f <= FLOOR_COUNT; ++f) {
            const FloorRecord *r = floor_record(f);
            // A floor's signs are its leading objects of kind 1 to 3, at most four; the first
            // object of another kind ends them.
            for (i16 k = 0; k < 4 && r->kind[k] >= 1 && r->kind[k] <= 3; ++k)
                if (r->rent_index[k] == s) {
                    i16 x = 0, y = 0;
                    // The position comes from the building's own routine, so the click follows the
                    // plan's layout; the offset of 4 and 5 lands inside the sign.
                    building_sign_screen_pos(f, k, &x, &y);
                    click((i16)(x + 4), (i16)(y + 5));
                    return;
                }
        }
        FAIL() << "no sign of studio " << s;
    }
    void yes() { click(120, 85); }
    void no() { click(190, 85); }
    StudioRecord *studio(i16 s) { return studio_record(s); }
};

TEST_F(Rental, only_a_released_studio_is_offered_and_renting_ignores_the_money)
{
    // Renter 0 and STUDIO_FREE are different states: only the second puts the studio on offer.
    studio(3)->renter = 0;
    sign(3);
    EXPECT_EQ(room_substate(), RENTAL_IDLE) << "never rented: not offered";
    studio(3)->renter = STUDIO_FREE;
    studio(3)->rent = 20000;
    player_record(1)->money = 1000;
    sign(3);
    ASSERT_EQ(room_substate(), RENTAL_RENT_QUESTION);
    no();
    EXPECT_EQ(room_substate(), RENTAL_IDLE);
    EXPECT_EQ(studio(3)->renter, STUDIO_FREE);
    sign(3);
    yes();
    EXPECT_EQ(room_substate(), RENTAL_IDLE);
    EXPECT_EQ(studio(3)->renter, 1);
    EXPECT_EQ(studio(3)->rent, 30000);
    // The rent rises from 20000 to 30000 and three times that is charged at once, so the human
    // ends at -89000.
    EXPECT_EQ(player_record(1)->money, 1000 - 90000) << "no affordability test";
}

TEST_F(Rental, a_pending_rent_blocks_and_a_pending_release_asks_again)
{
    studio(3)->renter = 1;
    studio(3)->busy = 1;
    studio(3)->pending = 2;
    sign(3);
    EXPECT_EQ(room_substate(), RENTAL_IDLE) << "a rent waits";
    // Without a pending entry the human's own studio leads to the release question, even while a
    // production is running.
    studio(3)->pending = 0;
    sign(3);
    ASSERT_EQ(room_substate(), RENTAL_RELEASE_QUESTION);
    yes();
    EXPECT_TRUE(warned()) << "the release waits for the production";
    EXPECT_EQ(studio(3)->pending, STUDIO_PENDING_RELEASE);
    EXPECT_EQ(studio(3)->renter, 1);
    sign(3);
    ASSERT_EQ(room_substate(), RENTAL_RELEASE_QUESTION) << "a pending release does not block";
    yes();
    EXPECT_TRUE(warned());
    EXPECT_EQ(studio(3)->pending, STUDIO_PENDING_RELEASE) << "a second yes changes nothing";
    EXPECT_EQ(studio(3)->renter, 1);
    // The end of the production is what carries out the waiting release and clears the entry.
    studio_end_production(3);
    EXPECT_EQ(studio(3)->renter, STUDIO_FREE) << "released when the production ends";
    EXPECT_EQ(studio(3)->pending, 0);
}

TEST_F(Rental, the_piles_grow_by_one_for_every_tenth_of_the_starting_rents)
{
    i32 base = seg_i32(ESTATE_BASE_RENT);
    // The cases below are written for this amount, whose tenth is 6700, so another value must stop
    // the test.
    ASSERT_EQ(base, 67000);
    // The counts fit 1 + (extra + 1) / 6700, truncated toward zero and held at 10. An extra of
    // 6699 gives 1 + 1 = 2, 6698 still gives 1, -6700 gives 1 + 0 = 1 and -6701 gives 1 - 1 = 0.
    struct Case {
        i32 extra;
        i16 piles;
    } cases[] = {{0, 1}, {6698, 1}, {6699, 2}, {13399, 3}, {1000000, 10}, {-6700, 1}, {-6701, 0}};
    for (const Case &c : cases) {
        // Studio 1 carries the whole sum and the others nothing, so the total of the rents is
        // exactly base plus extra.
        for (int s = 1; s <= STUDIO_COUNT; ++s)
            studio(s)->rent = s == 1 ? base + c.extra : 0;
        EXPECT_EQ(room_estate_pile_count(), c.piles) << c.extra;
        EXPECT_EQ(game_var(GAME_VAR_ESTATE_PILES), c.piles);
    }
    studio(1)->rent = base;
    click(300, 110);
    EXPECT_EQ(game_var(GAME_VAR_ESTATE_PILES), 1) << "every click counts the piles";
}

}  // namespace

// With QUENBO_SCENE_DUMP=DIR: the screens as a player sees them, pointer and carried item
// composed in, written as BMP files to look at.
class Views : public Rooms {
protected:
    void shot(const std::string &name)
    {
        // The pointer is drawn into a copy, so the game's own screen stays as it was for the next
        // view.
        std::vector<u8> f(host_screen, host_screen + sizeof host_screen);
        i32 w = 0, h = 0, stride = 0;
        // The cursor callback works in 256ths of a pixel and may change the position, so it is
        // divided back only when the pixels are placed.
        i32 x256 = seg_i16(INPUT_POINTER_X) * 256, y256 = seg_i16(INPUT_POINTER_Y) * 256;
        if (const u8 *p = input_cursor_callback(&w, &h, &stride, &x256, &y256, 1))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int sx = x256 / 256 + x, sy = y256 / 256 + y;
                    // Colour 0 is the transparent part of the pointer's picture and lets the
                    // screen show through.
                    if (p[y * stride + x] != 0 && sx < 320 && sy < 200)
                        f[(size_t)(sy * 320 + sx)] = p[y * stride + x];
                }
        frame_dump::write(name, f);
    }
};

TEST_F(Views, archive_studio_and_rental_plan)
{
    if (!std::getenv("QUENBO_SCENE_DUMP"))
        GTEST_SKIP() << "set QUENBO_SCENE_DUMP=DIR to write the views";
    // Palette, user interface sheet and font are loaded here, because the fixtures set up game
    // data for the tests and the views need readable pictures too.
    gfx_set_palette(res_load(RES_PALETTE));
    u32 ui = gfx_load_sheet(2);
    seg_set_u32(GFX_UI_SHEET, ui);
    gfx_set_tile_sets(ui);
    seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
    ui_pointer_show();
    std::memset(library_shelves(1), 0, sizeof(LibraryShelves));
    for (i16 f : {31, 32, 33}) {
        film_record(f)->genre = 2;
        film_record(f)->owner = 1;
        film_record(f)->price = 50000;
        LibraryShelves *lib = library_shelves(1);
        lib->items[2][lib->count[2]++] = f;
    }
    bag({34});
    film_record(34)->genre = 2;
    enter(ROOM_ARCHIVE, 1);
    click(240, 20);
    shot("archive_menu");
    click(150, 12 + 8);
    click(160 + 9 + 2, 60);
    // Moves the point away from the shelf place just clicked, and the present that follows brings
    // the screen up to date before it is written.
    put_hit_point(200, 70);
    gfx_present();
    shot("archive_carrying");
    room_back();

    i16 fl = 0, door = 0;
    // The inner break leaves only the floor's objects; the test of fl in this condition ends the
    // outer search.
    for (i16 f = 1; f <= FLOOR_COUNT && fl == 0; ++f)
        for (i16 d = 0; d < FLOOR_OBJECTS; ++d)
            if (floor_record(f)->rent_index[d] == 2) {
                fl = f;
                door = d;
                break;
            }
    building_figure(0)->floor = (u8)fl;
    building_figure(0)->target_door = (u8)door;
    studio_rent(2, 1);
    StudioRecord *st = studio_record(2);
    st->size = 3;
    st->script = 41;
    st->episode = 1;
    st->lists = 1;
    // Every used role gets a choice, and with the list count of 1 the critique judges the episode
    // instead of reporting a missing list.
    for (ScriptRole &r : script_record(41)->episodes[0].roles)
        if (r.kind != 0)
            r.choice = 2;
    ScriptHolding *h = script_holding(1, 0);
    h->script = 42;
    seg_set_i16(SCRIPT_HOLDING_COUNTS + 2, 1);
    enter(ROOM_STUDIO, 1);
    gfx_present();
    shot("studio");
    click(20, 40);
    shot("studio_menu");
    click(100, 55);
    shot("studio_critique");
    // Two steps back: the first closes the critique and the second the menu under it.
    room_back();
    room_back();

    // One released studio and one busy studio with a pending entry, so the plan shows more than
    // the loaded state's signs.
    studio_record(5)->renter = STUDIO_FREE;
    studio_record(6)->busy = 1;
    studio_record(6)->pending = 3;
    enter(ROOM_STUDIO_RENTAL, 1);
    gfx_present();
    shot("rental_plan");
}
