// The records against the save stream and the new-game state: a marker written through each
// accessor shows up where the stream's order puts that field, and the records of a new game
// hold their starting values.
#include "runtime/game_data_setup.h"
#include "sim/save_game.h"
#include "sim/save_walk.h"

#include <functional>
#include <vector>

namespace {

// Turns the live game state into bytes and back, to pin down where fields lie. The fixture's
// stream() has save_walk_write serialise the state into a vector; the marker test takes one before
// and one after a write through an accessor and compares them. The new-game test goes the other
// way: it loads the game data, then the saved starting state, and reads the result through the
// same accessors. The last test needs no fixture, as it checks number rules that take only their
// argument.
class Records : public GameDataTest {
protected:
    std::vector<u8> stream()
    {
        // The writer gets a bare pointer and no length, so the buffer must have the whole stream's
        // size before the call.
        std::vector<u8> s(SAVE_STREAM_SIZE);
        save_walk_write(s.data());
        return s;
    }
};

// Each case writes a 16-bit marker through an accessor and names the numbered region (0: an
// absolute stream offset) and the byte within it where the marker must appear.
TEST_F(Records, a_marker_through_each_accessor_lands_at_its_stream_offset)
{
    struct Case {
        const char *what;
        std::function<void(i16)> set;
        int region;
        u32 at;
    };
    // Each offset is a sum of table start, record start and field. Some tables begin with record
    // 1: film 10 lies at 9 * 18, player 2 one 15-byte record after 25252. Others leave room for a
    // record 0: schedule 2 lies at 2 * 90 = 180 in its region, and cell 5 of 16-bit programmes
    // adds 10. A changed record size therefore moves every later record's expected offset.
    const std::vector<Case> cases = {
        {"player 2 money", [](i16 m) { player_record(2)->money = m; }, 0, 25252 + 15},
        {"player 3 affection", [](i16 m) { player_record(3)->affection = m; }, 0, 25252 + 30 + 4},
        {"film 10 live_day", [](i16 m) { film_record(10)->live_day = m; }, 0, 9 * 18 + 14},
        {"series 2 next_episode", [](i16 m) { series_record(2)->next_episode = m; }, 0, 3600 + 41 + 39},
        {"screenplay 2 episode 0",
         [](i16 m) {
             // These two fields are single bytes, so the marker is split over the neighbours, low
             // byte first, to give the same two-byte pattern as a 16-bit field.
             script_record(2)->episodes[0].potential = (u8)m;
             script_record(2)->episodes[0].unused = (u8)(m >> 8);
         },
         0, 5650 + 353 + 1},
        {"station 2 entry 3 x", [](i16 m) { station_block(2)->entries[2].x = m; }, 4, 924 + 3 * 14 + 8},
        {"shelf 11 of player 1", [](i16 m) { library_shelves(1)->items[11][2] = m; }, 5, 108 + 88 + 4},
        {"schedule 2 cell 5", [](i16 m) { schedule_grid(2)->programme[5] = m; }, 6, 180 + 10},
        {"schedule 3 advert 14", [](i16 m) { schedule_grid(3)->advert[14] = m; }, 6, 270 + 60 + 28},
        {"yesterday 1 episode 1", [](i16 m) { schedule_yesterday(1)->episode[1] = m; }, 7, 90 + 30 + 2},
        {"audience 3 share", [](i16 m) { audience_record(3)->share = m; }, 8, 30},
        {"message 4 day", [](i16 m) { message_entry(4)->day = m; }, 9, 4 * 26 + 22},
        {"contract list 1 entry 1", [](i16 m) { contract_list_entry(1, 1)->contract = m; }, 11, 70},
        {"contract list 3 entry 10 deadline", [](i16 m) { contract_list_entry(3, 10)->deadline_day = m; }, 11,
         210 + 63 + 5},
        {"holding 2 of player 1", [](i16 m) { script_holding(1, 2)->next_episode = m; }, 12, 50 + 10 + 3},
        {"statistic 14", [](i16 m) { statistics_today()->entry[1 + STAT_ADVERTISING] = m; }, 24, 60},
        {"yesterday's interest", [](i16 m) { statistics_yesterday()->entry[1 + STAT_INTEREST] = m; }, 25, 64},
        {"news list 2 item 19 day", [](i16 m) { news_list_item(2, 19)->day = m; }, 27, 1200 + 570 + 26},
        {"news studio 3 slot 3", [](i16 m) { news_studio_slot(3, 3)->story = m; }, 28, 360 + 90},
        {"day log item 1 quality", [](i16 m) { news_day_log_item(1)->quality = m; }, 29, 30 + 22},
        {"news event 50", [](i16 m) { news_event(50)->first_story = m; }, 31, 700 + 10},
        {"studio 12 done_day", [](i16 m) { studio_record(12)->done_day = m; }, 34, 192 + 10},
        {"auction entry 10", [](i16 m) { auction_entry(10)->programme = m; }, 35, 90},
        {"film offer 1 price", [](i16 m) { film_offer(1)->price = m; }, 36, 8 + 2},
        {"ad offer 10", [](i16 m) { ad_offer(10)->contract = m; }, 37, 70},
        {"script offer 5 price", [](i16 m) { script_offer(5)->price = m; }, 39, 45 + 4},
        {"shopping list 4 of player 3", [](i16 m) { shopping_list(3, 4)->episode = m; }, 40, 225 + 60 + 2},
        {"news topic 6 value", [](i16 m) { news_topic(6)->value = m; }, 70, 126 + 18},
        {"present 10 price", [](i16 m) { present_record(10)->price = m; }, 75, 80 + 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> before = stream();
        // The marker's two bytes differ and neither is zero, so a swapped byte order fails the
        // checks below just as a wrong offset does.
        c.set((i16)0x5AA5);
        std::vector<u8> after = stream();
        // Region 0 is no real region and must not be looked up; its offset already counts from the
        // start of the stream.
        u32 at = (c.region ? (u32)save_walk_region_offset(c.region) : 0) + c.at;
        EXPECT_EQ(after[at], 0xA5);
        EXPECT_EQ(after[at + 1], 0x5A);
        // Counting the differences over the whole stream catches an accessor that also disturbs
        // another saved field. The limit is two at most, not exactly two, because a byte that
        // already held its half of the marker does not count as changed.
        u32 changed = 0;
        for (u32 i = 0; i < SAVE_STREAM_SIZE; ++i)
            changed += before[i] != after[i];
        EXPECT_LE(changed, 2u);
        // Leaves zero in the field, not its former value. The next case is unaffected, as it takes
        // its own stream before writing.
        c.set(0);
    }
}

TEST_F(Records, a_new_game_holds_the_starting_values)
{
    res_load_game_data();
    // A failed load ends the test here, since all the checks below read the loaded state.
    ASSERT_EQ(save_load_game(RES_NEW_GAME_STATE), 0);
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(player_record(p)->money, 500000);
        EXPECT_EQ(player_record(p)->image, 33);
        EXPECT_EQ(player_record(p)->reserved[0], 3);
        EXPECT_EQ(player_record(p)->subscriptions[0], 1);
        EXPECT_EQ(player_record(p)->subscriptions[1], 0);
        EXPECT_EQ(player_record(p)->affection, 0);
        EXPECT_EQ(player_record(p)->out_of_game, 0);
    }
    // Size does not determine rent: studios 3 and 4 both have size 2 but cost 8000 and 5000. Hence
    // two tables, indexed from 0 while studios count from 1.
    const u8 sizes[12] = {1, 1, 2, 2, 3, 1, 3, 1, 2, 1, 3, 2};
    const i32 rents[12] = {2000, 2000, 8000, 5000, 8000, 2000, 8000, 2000, 5000, 2000, 14000, 9000};
    for (int s = 1; s <= STUDIO_COUNT; ++s) {
        SCOPED_TRACE(s);
        const StudioRecord *r = studio_record(s);
        EXPECT_EQ(r->size, sizes[s - 1]);
        EXPECT_EQ(r->rent, rents[s - 1]);
        // Studios 6, 8 and 10 start out rented to players 1, 2 and 3 in that order; 0 means no
        // renter.
        EXPECT_EQ(r->renter, s == 6 ? 1 : s == 8 ? 2 : s == 10 ? 3 : 0);
        EXPECT_EQ(r->script, 0);
        EXPECT_EQ(r->busy, 0);
        EXPECT_EQ(r->pending, 0);
    }
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        EXPECT_EQ(station_block(p)->entries[0].value, 2500000);
        EXPECT_EQ(station_block(p)->entries[1].value, 4500000);
        EXPECT_EQ(station_block(p)->entries[2].value, 100000);
    }
    EXPECT_EQ(seg_i16(GAME_DAY), 0);
    EXPECT_EQ(seg_i16(AWARD_CYCLE), -1);
    EXPECT_EQ(game_var(GAME_VAR_EVENT_KIND), 0);
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_29), 3);
    EXPECT_EQ(game_var(GAME_VAR_LIVE_SHOW_187), 5);
    EXPECT_EQ(game_var(GAME_VAR_STEP_RATE), 12);
    EXPECT_EQ(game_var(103), 2) << "difficulty";
    EXPECT_EQ(seg_i32(RIVAL_FINE), 10000);
    const i16 trends[4] = {8, 11, 12, 14};
    // The trends stand four bytes apart, and only the 16-bit word at the start of each step is
    // compared.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seg_i16(TREND_TABLE + 4 * i), trends[i]);
    // Entry 0 only fills the place of a level that does not exist, so that the level can serve as
    // the index. Level 1 asks for no viewers.
    const i32 min_viewers[11] = {0,       0,        250000,   500000,   1000000,  2500000,
                                 5000000, 10000000, 25000000, 50000000, 100000000};
    for (int level = 1; level <= ADVERT_LEVELS; ++level)
        EXPECT_EQ(advert_min_viewers(level), min_viewers[level]) << level;
}

TEST(RecordRules, hour_slots_and_programme_numbers)
{
    // The broadcast day starts at 17:00, so the slot is the hour less 17, plus 24 after midnight:
    // 0 gives 7 and 16 gives the last slot, 23.
    const struct {
        i16 hour, slot;
    } slots[] = {{17, 0}, {18, 1}, {23, 6}, {0, 7}, {1, 8}, {16, 23}};
    for (const auto &c : slots)
        EXPECT_EQ(hour_slot_of(c.hour), c.slot) << c.hour;
    // Kind and existence are separate questions. 201 still counts as a film and 1051 as a series,
    // though neither exists; the last real ones are 200 and 1050. A caller about to use a record
    // therefore can't rely on the kind alone.
    const struct {
        int n, exists, film, series;
    } numbers[] = {{0, 0, 0, 0},    {1, 1, 1, 0},    {200, 1, 1, 0},    {201, 0, 1, 0},    {1000, 0, 0, 0},
                   {1001, 1, 0, 1}, {1050, 1, 0, 1}, {1051, 0, 0, 1},   {9999, 0, 0, 0},   {-1, 0, 0, 0}};
    for (const auto &c : numbers) {
        EXPECT_EQ(programme_exists(c.n), c.exists) << c.n;
        EXPECT_EQ(programme_is_film(c.n), c.film) << c.n;
        EXPECT_EQ(programme_is_series(c.n), c.series) << c.n;
    }
}

}  // namespace
