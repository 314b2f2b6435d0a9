// What the event leaves in its room, room by room and kind by kind, and the seizure of a film
// with the schedule cells, audience figures and money it touches.
#include "event_fixture.h"
#include "message_log.h"

#include "sim/market.h"
#include "sim/records.h"

#include <cstring>

namespace {

constexpr i16 F = 6, K = 0;

class EventEffects : public EventWorld {
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        seg_set_i16(GAME_HOUR, 20);   // slot 3
    }
    // The event's room is door (F, K): room, owner, rent index; the event of the kind.
    void event_at(u8 room, u8 owner, u8 rent, i16 kind)
    {
        FloorRecord *r = floor_record(F);
        r->room[K] = room;
        r->owner[K] = owner;
        r->rent_index[K] = rent;
        r->sign_text[K] = 40;
        game_var_set(GAME_VAR_MARKER_FLOOR, F);
        game_var_set(GAME_VAR_MARKER_OBJECT, K);
        game_var_set(GAME_VAR_EVENT_KIND, kind);
    }
    // Film f of player p on its shelf.
    void give_film(int f, int p, u8 genre = 2, u8 length = 1)
    {
        FilmRecord *r = film_record(f);
        r->genre = genre;
        r->length = length;
        r->owner = (u8)p;
        r->price = 100000;
        LibraryShelves *lib = library_shelves(p);
        lib->items[genre][lib->count[genre]++] = (i16)f;
    }
};

TEST_F(EventEffects, rooms_destroyed_and_rooms_cleared_by_kind)
{
    // Tenant rooms and studios become free rooms; the studio record is written only when the
    // door names one.
    struct Case {
        u8 room, rent;
        i16 kind;
        i16 clears;
    } rooms[] = {
        {19, 0, EVENT_FACTION_B, GAME_VAR_FACTION_A},
        {18, 4, EVENT_FACTION_A, GAME_VAR_FACTION_B},
        {20, 4, EVENT_BAILIFF, 0},
        {ROOM_STUDIO, 4, EVENT_FACTION_A, 0},
    };
    for (const Case &c : rooms) {
        SetUp();
        event_at(c.room, 0, c.rent, c.kind);
        studio_record(4)->renter = 2;
        studio_record(4)->script = 9;
        studio_record(4)->episode = 2;
        event_apply_consequences();
        const FloorRecord *r = floor_record(F);
        EXPECT_EQ(r->room[K], ROOM_FREE_STUDIO) << (int)c.room;
        EXPECT_EQ(r->sign_text[K], 137);
        EXPECT_EQ(r->short_text[K], 138);
        EXPECT_EQ(r->owner[K], 0);
        EXPECT_EQ(game_var(GAME_VAR_EVENT_CLEARS), c.clears) << (int)c.room;
        if (c.rent) {
            EXPECT_EQ(studio_record(4)->renter, 255) << (int)c.room;
        }
        const StudioRecord none{};
        EXPECT_EQ(std::memcmp(studio_record(0), &none, sizeof none), 0) << "record 0 stays zero";
        if (c.room == ROOM_STUDIO) {
            EXPECT_EQ(studio_record(4)->script, 0);
            EXPECT_EQ(studio_record(4)->episode, 0);
        }
    }

    // The human's studio: a message with the floor, by kind.
    for (i16 kind : {EVENT_FACTION_A, EVENT_BAILIFF}) {
        SetUp();
        event_at(ROOM_STUDIO, 1, 4, kind);
        event_apply_consequences();
        i16 text = kind == EVENT_BAILIFF ? 310 : 307;
        EXPECT_TRUE(message_logged(text)) << kind;
        EXPECT_EQ(message_entry(0)->args[0], F);
    }

    // The bailiff empties a news studio and leaves his own story.
    SetUp();
    event_at(ROOM_NEWS_STUDIO, 2, 0, EVENT_BAILIFF);
    seg_set_i16(NEWS_LIST_COUNTS + 4, 3);
    news_list_item(2, 0)->story = 12;
    news_studio_slot(2, 2)->story = 13;
    seg_set_i8(NEWS_VALUE + 2, 40);
    event_apply_consequences();
    EXPECT_EQ(seg_i16(NEWS_LIST_COUNTS + 4), 0);
    EXPECT_EQ(news_list_item(2, 0)->story, 0);
    EXPECT_EQ(news_studio_slot(2, 1)->story, 169);
    EXPECT_EQ(news_studio_slot(2, 2)->story, 0);
    EXPECT_EQ(seg_i8(NEWS_VALUE + 2), 0);

    // The bailiff closes the film agency; a bomb in an office clears the human's pile and costs
    // its owner the repairs.
    SetUp();
    event_at(ROOM_FILM_AGENCY, 0, 0, EVENT_BAILIFF);
    event_apply_consequences();
    EXPECT_EQ(game_var(GAME_VAR_EVENT_ROOM), 4);
    SetUp();
    event_at(ROOM_OFFICE, 1, 0, EVENT_FACTION_B);
    game_var_set(GAME_VAR_OFFICE_PILE, 3);
    give_film(30, 1);
    event_apply_consequences();
    EXPECT_EQ(game_var(GAME_VAR_OFFICE_PILE), 0);
    EXPECT_EQ(player_record(1)->money, 50000);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_REPAIRS], 50000);
    EXPECT_TRUE(message_logged(309));
    EXPECT_EQ(film_record(30)->owner, 1) << "a bomb takes no film from an office";
    SetUp();
    event_at(ROOM_OFFICE, 3, 0, EVENT_FACTION_A);
    event_apply_consequences();
    EXPECT_EQ(player_record(3)->money, 50000);
    EXPECT_FALSE(message_logged(309)) << "a rival's repairs are not the human's news";
}

TEST_F(EventEffects, seizing_clears_todays_remaining_cells_and_the_bailiff_pays_half)
{
    give_film(7, 1, 2, 2);
    ScheduleGrid *g = schedule_grid(1);
    g->programme[1] = 7;
    g->programme[2] = PROGRAMME_CONTINUATION;
    g->programme[3] = 7;
    g->programme[4] = PROGRAMME_CONTINUATION;
    g->programme[9] = 7;
    g->programme[10] = PROGRAMME_CONTINUATION;
    g->programme[5] = 8;
    audience_record(1)->share = 20;
    audience_record(1)->viewers = 5000;
    seg_set_i32(VIEWERS_HISTORY + 32 + 4 * 3, 5000);
    seg_set_i16(SHARE_HISTORY + 30 + 2 * (7 + 3), 20);
    seg_set_i32(VIEWERS_HISTORY + 32 + 4 * 2, 4000);
    game_var_set(GAME_VAR_EVENT_KIND, EVENT_BAILIFF);
    i32 half = film_price(7) >> 1;
    event_seize_film(7, 312, 1);

    const i16 after[15] = {0, 7, PROGRAMME_CONTINUATION, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int s = 1; s <= 14; ++s)
        EXPECT_EQ(g->programme[s], after[s]) << "slot " << s;
    EXPECT_EQ(audience_record(1)->share, 0);
    EXPECT_EQ(audience_record(1)->viewers, 0);
    EXPECT_EQ(seg_i32(VIEWERS_HISTORY + 32 + 4 * 3), 0);
    EXPECT_EQ(seg_i16(SHARE_HISTORY + 30 + 2 * (7 + 3)), 0);
    EXPECT_EQ(seg_i32(VIEWERS_HISTORY + 32 + 4 * 2), 4000) << "an aired slot keeps its viewers";
    EXPECT_EQ(game_var(GAME_VAR_SHUTTER), 1);
    EXPECT_EQ(game_var(GAME_VAR_PANEL_REDRAW), 1) << "the human's channel is watched";
    EXPECT_TRUE(message_logged(312));
    EXPECT_EQ(message_entry(0)->args[0], 0);
    EXPECT_EQ(player_record(1)->money, 100000 + half);
    EXPECT_EQ(statistics_today()->entry[1 + STAT_FILMS_SOLD], half);

    // The watchdog names the film in its letter and pays nothing.
    SetUp();
    give_film(7, 1);
    schedule_grid(1)->programme[3] = 7;
    game_var_set(GAME_VAR_EVENT_KIND, EVENT_WATCHDOG);
    event_seize_film(7, 347, 1);
    EXPECT_EQ(message_entry(0)->text, 347);
    EXPECT_EQ(message_entry(0)->args[0], 7);
    EXPECT_EQ(player_record(1)->money, 100000);
}

TEST_F(EventEffects, the_archive_loses_a_random_film_or_the_one_on_air)
{
    // The bailiff takes one of the films on the shelves.
    event_at(ROOM_ARCHIVE, 1, 0, EVENT_BAILIFF);
    give_film(11, 1, 3);
    schedule_grid(1)->programme[4] = 11;
    event_apply_consequences();
    EXPECT_EQ(schedule_grid(1)->programme[4], 0);
    EXPECT_TRUE(message_logged(312));

    // Without films nothing is taken, and the draw never runs.
    SetUp();
    event_at(ROOM_ARCHIVE, 2, 0, EVENT_BAILIFF);
    EXPECT_EQ(library_has_films(2), 0);
    event_apply_consequences();

    // The watchdog takes what the owner airs now, also a block that started an hour ago (whose
    // cells stay: only cells from the current slot that hold the film are cleared), and its
    // later showings; an empty cell leaves nothing to take.
    SetUp();
    event_at(ROOM_ARCHIVE, 1, 0, EVENT_WATCHDOG);
    give_film(12, 1, 4, 2);
    schedule_grid(1)->programme[2] = 12;
    schedule_grid(1)->programme[3] = PROGRAMME_CONTINUATION;
    schedule_grid(1)->programme[6] = 12;
    schedule_grid(1)->programme[7] = PROGRAMME_CONTINUATION;
    event_apply_consequences();
    EXPECT_EQ(schedule_grid(1)->programme[2], 12);
    EXPECT_EQ(schedule_grid(1)->programme[3], PROGRAMME_CONTINUATION);
    EXPECT_EQ(schedule_grid(1)->programme[6], 0);
    EXPECT_EQ(schedule_grid(1)->programme[7], 0);
    EXPECT_TRUE(message_logged(347));
    SetUp();
    event_at(ROOM_ARCHIVE, 1, 0, EVENT_WATCHDOG);
    event_apply_consequences();
    EXPECT_FALSE(message_logged(347));

    // library_random_film draws only filled places.
    SetUp();
    give_film(21, 2, 5);
    give_film(22, 2, 9);
    for (int i = 0; i < 20; ++i) {
        timer_set((u16)(i * 7));
        i16 f = library_random_film(2, (u16)i);
        EXPECT_TRUE(f == 21 || f == 22) << f;
    }
}

}  // namespace
