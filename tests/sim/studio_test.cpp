// Studio production on small fixtures: how well a candidate fits a role, the quality a
// production reaches, its completion hour, the refusals that change nothing, the end of a
// production with the rent or release that waited, the own production that keeps its studio,
// and the booking of what the human chose in the supermarket.
#include "sim/studio.h"

#include "day_fixture.h"
#include "game/game_hooks.h"
#include "game/room_manager.h"
#include "runtime/image_fields.h"
#include "sim/archive.h"
#include "sim/broadcast.h"
#include "sim/event.h"
#include "sim/market.h"

#include <cstring>
#include <vector>

namespace {

constexpr i16 STUDIO = 4;
// A screenplay finds its film or series through its target field, not through an equal number: 7
// makes film 150 and 44 makes series 12.
constexpr i16 FILM_SCRIPT = 7;
constexpr i16 FILM = 150;
constexpr i16 SERIES_SCRIPT = 44;
constexpr i16 SERIES = 12;

// One studio with a film screenplay and a series screenplay of known values. The members are
// public because the case tables hold lambdas that take a Studio reference, through which
// protected members could not be reached. Several tests run SetUp again for each case, so values
// their cases change are set here and not just once per test.
class Studio : public DayState {
public:
    void SetUp() override
    {
        DayState::SetUp();
        seg_set_i16(GAME_DAY, 5);
        // warned() recognises a warning by the current room having become the popup, so the room
        // must start at another known value.
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        for (int p = 1; p <= PLAYER_COUNT; ++p)
            player_record(p)->money = 1000000;
        // Equipment of every kind gives 0, 2, 10, 20 points by level.
        for (int q = 16; q <= 38; ++q)
            for (int n = 0; n <= 3; ++n) {
                static const u8 POINTS[4] = {0, 2, 10, 20};
                // Four bytes per kind, one per level, with kind 16 at index 1: kind 17 at level 3
                // is byte 4 * 2 + 3 = 11 and gets 20 points. The prices use the same order with
                // four bytes per level.
                seg_set_u8(EQUIPMENT_QUALITY + 4u * (u32)(q - 15) + (u32)n, POINTS[n]);
                seg_set_i32(EQUIPMENT_PRICES + 16u * (u32)(q - 15) + 4u * (u32)n, 1000 * n);
            }
        film_record(FILM)->genre = 3;
        film_record(FILM)->length = 2;
        film_record(FILM)->price = 200000;
        series_record(SERIES)->episode_count = 3;
        series_record(SERIES)->length = 1;
        series_record(SERIES)->category = 2;
        series_record(SERIES)->next_episode = 1;
        screenplay(FILM_SCRIPT, 0, FILM);
        screenplay(SERIES_SCRIPT, SCRIPT_SERIES, SERIES);
    }

    // Clears the whole record first, so choices and state from earlier use of the screenplay are
    // gone. All ten episodes then get the same two roles, with weights 30 and 20.
    void screenplay(i16 s, u8 flags, i16 target, i16 hours = 4)
    {
        ScriptRecord *r = script_record(s);
        std::memset(r, 0, sizeof(ScriptRecord));
        r->flags = flags;
        r->target = target;
        r->hours = hours;
        // Categories run from 1 to CAST_CATEGORIES and then start over. Kind 1 gets category 1,
        // which is why choose_all puts its candidate there.
        for (int c = 1; c <= 15; ++c)
            r->roles[c] = (u8)(1 + (c - 1) % CAST_CATEGORIES);
        for (int e = 1; e <= 10; ++e) {
            ScriptEpisode &ep = r->episodes[e - 1];
            ep.potential = 80;
            ep.roles[0] = {1, 30, 0};   // a cast role of category 1
            ep.roles[1] = {17, 20, 0};  // a stage item
        }
        // The three needs add up to 100, so the points a candidate earns against them are the
        // percentage directly.
        need(s, 1, 50, 40, 10);
    }
    // Requirement bytes 0, 2, 3 of cast kind c (byte 1 is never compared: set high).
    void need(i16 s, u8 c, u8 humour, u8 appearance, u8 skill)
    {
        // The needs are written by byte offset, four bytes per kind from byte 360: kind 1 has 360
        // to 363 and kind 15 has 416 to 419.
        u8 *b = reinterpret_cast<u8 *>(script_record(s)) + 360 + 4 * (c - 1);
        b[0] = humour;
        b[1] = 99;
        b[2] = appearance;
        b[3] = skill;
    }
    void candidate(int v, int m, u8 humour, u8 appearance, u8 skill, i32 fee = 5000)
    {
        CastCandidate *k = cast_candidate(v, m);
        k->humour = humour;
        k->appearance = appearance;
        k->skill = skill;
        k->unused = 0;
        k->fee = fee;
    }
    ScriptRole &role(i16 s, int e, int r) { return script_record(s)->episodes[e - 1].roles[r - 1]; }
    StudioRecord *studio() { return studio_record(STUDIO); }
    // Writes the booking straight into the record instead of renting, so no money moves here. The
    // fields busy and pending keep the values they had.
    void book(i16 s, int renter = 1)
    {
        StudioRecord *st = studio();
        st->renter = (u8)renter;
        st->size = 3;
        st->script = s;
        st->episode = 1;
        st->lists = 0;
        st->rent = 20000;
    }
    // Every role of episode e chosen: the cast role by a candidate that meets every need, the
    // equipment at level 3.
    void choose_all(i16 s, int e)
    {
        // Gives both roles full points: cast 30 of 30 and equipment 20 of 20. With a potential of
        // 80 the quality is 80 * 50 / 50 * 125 / 100 = 100, the figure several tests build on.
        candidate(1, 2, 90, 90, 90);
        role(s, e, 1).choice = 2;
        role(s, e, 2).choice = 3;
    }
    i16 lists(int p = 1) { return seg_i16(SHOPPING_LIST_COUNTS + 2u * (u32)p); }
    // Reports a warning once. It puts the room and the room stack back, so the next call tells
    // what happened since this one.
    bool warned()
    {
        bool w = seg_i16(ROOM_CURRENT) == ROOM_POPUP_WARNING;
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        seg_set_i16(ROOM_STACK_TOP, 0);
        return w;
    }
    // Jumps straight to the given hour and runs its jobs. The hours in between are not played, so
    // a test can choose exactly which jobs see the production.
    void run_hour(i16 day, i16 hour)
    {
        seg_set_i16(GAME_DAY, day);
        seg_set_i16(GAME_HOUR, hour);
        studio_hourly_jobs();
    }
};

TEST_F(Studio, a_candidate_fits_a_role_by_the_three_compared_needs)
{
    struct Case {
        u8 need[3], have[3];
        // Each value counts up to its need, and the total is divided by the sum of the needs. 90
        // against a need of 50 counts 50, so a surplus in one does not make up for a lack in
        // another. When the needs add up to 0 the answer is 0, as there is nothing to divide by.
        i16 want;
    } cases[] = {
        {{0, 0, 0}, {50, 50, 50}, 0},      // no needs: 0 %
        {{50, 40, 10}, {90, 90, 90}, 100}, // above every need
        {{50, 40, 10}, {50, 40, 10}, 100}, // exactly at every need
        {{50, 40, 10}, {25, 40, 0}, 65},   // (25 + 40 + 0) / 100
        {{30, 30, 30}, {10, 0, 0}, 11},    // 10 / 90, truncated
    };
    for (const Case &c : cases) {
        need(FILM_SCRIPT, 1, c.need[0], c.need[1], c.need[2]);
        candidate(1, 5, c.have[0], c.have[1], c.have[2]);
        EXPECT_EQ(studio_cast_match_percent(FILM_SCRIPT, 1, 1, 5), c.want) << (int)c.need[0] << "/" << (int)c.have[0];
    }
    EXPECT_EQ(studio_cast_match_percent(FILM_SCRIPT, 1, 2, 5), 0) << "an equipment role is no cast role";
    EXPECT_EQ(studio_cast_match_percent(FILM_SCRIPT, 1, 1, 0), 0) << "no candidate";
}

// Kind 15's last requirement byte lies on the first byte of the category table.
TEST_F(Studio, the_last_cast_kind_reads_its_skill_need_past_the_requirement_table)
{
    role(FILM_SCRIPT, 1, 1).kind = 15;
    // The candidate below belongs to category 2, so kind 15 has to be pointed at that category.
    script_record(FILM_SCRIPT)->roles[15] = 2;
    u8 *b = reinterpret_cast<u8 *>(script_record(FILM_SCRIPT)) + 360 + 56;
    b[0] = 0;
    b[2] = 0;
    // The fourth need byte of kind 15 is at 360 + 56 + 3 = 419, where roles begins. The other two
    // compared needs are 0, so 20 of 40 gives 50 %.
    script_record(FILM_SCRIPT)->roles[0] = 40;  // the skill need of kind 15
    candidate(2, 1, 0, 0, 20);
    EXPECT_EQ(studio_cast_match_percent(FILM_SCRIPT, 1, 1, 1), 50);
}

TEST_F(Studio, a_started_film_gets_its_quality_and_price_from_the_choices)
{
    // The price takes the quality after truncation but before the clamp: potential 102 gives 127
    // and 200000 * 127 / 100 = 254000, while 120 gives 150 and 300000 although the topicality
    // stops at 127.
    struct Case {
        u8 potential;
        bool perfect;
        i16 topicality;
        i32 price;
    } cases[] = {
        {80, true, 100, 200000},   // 1.25 x the potential, the price x 100 %
        {120, true, 127, 300000},  // 150 clamped in the signed byte; the price takes 150 %
        {102, true, 127, 254000},  // 127.5 -> 127
        {0, true, 0, 0},           // potential 0: no price
    };
    for (const Case &c : cases) {
        // A start rewrites the film's price, so each case needs the 200000 from SetUp again.
        // Otherwise the percentages would pile up.
        SetUp();
        book(FILM_SCRIPT);
        for (int e = 1; e <= 10; ++e)
            script_record(FILM_SCRIPT)->episodes[e - 1].potential = c.potential;
        choose_all(FILM_SCRIPT, 1);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        EXPECT_EQ(film_record(FILM)->topicality, c.topicality) << (int)c.potential;
        EXPECT_EQ(film_record(FILM)->topicality_max, c.topicality) << (int)c.potential;
        EXPECT_EQ(film_record(FILM)->price, c.price) << (int)c.potential;
    }
}

TEST_F(Studio, quality_counts_cast_by_match_and_equipment_up_to_its_weight)
{
    candidate(1, 3, 25, 40, 0);  // 65 %
    role(FILM_SCRIPT, 1, 1).choice = 3;
    role(FILM_SCRIPT, 1, 2).choice = 2;  // 10 points of weight 20
    StudioScore sc = studio_episode_score(FILM_SCRIPT, 1);
    // The division truncates: 65 * 30 / 100 is 19, not 19.5.
    EXPECT_EQ(sc.cast_points, 65 * 30 / 100);
    EXPECT_EQ(sc.cast_weight, 30);
    EXPECT_EQ(sc.equipment_points, 10);
    EXPECT_EQ(sc.equipment_weight, 20);
    // Whole-number steps from left to right: 80 * 29 = 2320, / 50 = 46, * 125 / 100 = 57. The
    // divisor is the sum of both weights, so weights of 0 need an answer of their own, checked
    // below.
    EXPECT_EQ(studio_episode_quality(FILM_SCRIPT, 1), 80 * (19 + 10) / 50 * 125 / 100);
    role(FILM_SCRIPT, 1, 1).weight = 0;
    role(FILM_SCRIPT, 1, 2).weight = 0;
    EXPECT_EQ(studio_episode_quality(FILM_SCRIPT, 1), 0) << "total weight 0";
}

TEST_F(Studio, a_production_ends_after_its_hours_with_the_night_counting_short)
{
    // The start hour counts as a slot from 17:00 on, so 18:00 is 1 and 2:00 is 9. A sum above 24
    // loses 12 and moves the end to the next day, as 32 becomes 20.
    struct Case {
        i16 hour, hours, done_hour, days_later;
    } cases[] = {
        {23, 10, 20, 1},  // 10 + 6 + 16 = 32 -> 20, the next day
        {18, 2, 19, 0},   // 2 + 1 + 16 = 19
        {18, 0, 15, 1},   // hours 0 counts 10: 27 -> 15
        {2, 6, 19, 1},    // 6 + 9 + 16 = 31 -> 19
    };
    for (const Case &c : cases) {
        SetUp();
        script_record(FILM_SCRIPT)->hours = c.hours;
        book(FILM_SCRIPT);
        choose_all(FILM_SCRIPT, 1);
        // The completion hour is worked out from the clock at the start, so the time has to be set
        // first.
        set_time(c.hour, 0);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        ASSERT_EQ(lists(), 1);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        EXPECT_EQ(studio()->done_hour, c.done_hour) << c.hour << " + " << c.hours;
        EXPECT_EQ(studio()->done_day, 5 + c.days_later) << c.hour << " + " << c.hours;
        EXPECT_EQ(studio()->busy, 1);
        // The studio points at the next episode as soon as a production starts. While it is busy,
        // the episode being made is therefore the one before this number.
        EXPECT_EQ(studio()->episode, 2);
        EXPECT_EQ(lists(), 0) << "the list is used up";
    }
}

TEST_F(Studio, refused_lists_and_starts_change_nothing)
{
    game_install_hooks();
    // start picks the call under test: studio_start_production when true, studio_new_shopping_list
    // when false. warns tells whether the refusal also opens the popup, which the series with a
    // list for each of its three episodes does not.
    struct Case {
        const char *what;
        bool start, warns;
        void (*prepare)(Studio &);
    } cases[] = {
        {"a series whose episodes all have lists", false, false,
         [](Studio &t) {
             t.book(SERIES_SCRIPT);
             t.studio()->lists = 3;
         }},
        {"screenplay 24 with its one list", false, true,
         [](Studio &t) {
             t.screenplay(24, SCRIPT_SERIES, SERIES);
             t.book(24);
             t.studio()->lists = 1;
         }},
        {"five lists held", false, true,
         [](Studio &t) {
             t.book(FILM_SCRIPT);
             // Offset 2 is the count of player 1. The studio's own lists field stays 0, so the
             // refusal comes from what the player holds.
             seg_set_i16(SHOPPING_LIST_COUNTS + 2, 5);
         }},
        {"ten own productions", false, true,
         [](Studio &t) {
             t.screenplay(FILM_SCRIPT, SCRIPT_OWN_PRODUCTION, FILM);
             t.book(FILM_SCRIPT);
             // The episode counter stands one past the tenth episode, with ten lists already made.
             t.studio()->episode = 11;
             t.studio()->lists = 10;
         }},
        {"the previous own production not yet shown", true, true,
         [](Studio &t) {
             t.screenplay(FILM_SCRIPT, SCRIPT_OWN_PRODUCTION, FILM);
             t.book(FILM_SCRIPT);
             t.studio()->episode = 2;
             t.studio()->lists = 2;
             t.choose_all(FILM_SCRIPT, 2);
             // Film 150 has genre 3 and so belongs on shelf 3. Its presence there is what tells
             // that the previous production is still waiting to be shown.
             LibraryShelves *lib = library_shelves(1);
             lib->items[3][0] = FILM;
             lib->count[3] = 1;
         }},
    };
    for (const Case &c : cases) {
        SetUp();
        game_install_hooks();
        c.prepare(*this);
        std::vector<u8> before(seg_image, seg_image + 0x10000);
        // The film records live in a block of their own outside the image, so they are copied
        // separately. The comparison below goes area by area and not over the whole image, because
        // a warning itself changes the room fields.
        std::vector<u8> films(mem_at<u8>(seg_u32(FILM_RECORDS_FIELD)),
                              mem_at<u8>(seg_u32(FILM_RECORDS_FIELD)) + (FILM_COUNT + 1) * sizeof(FilmRecord));
        i16 r = c.start ? studio_start_production(STUDIO) : studio_new_shopping_list(STUDIO);
        EXPECT_EQ(r, 0) << c.what;
        EXPECT_EQ(warned(), c.warns) << c.what;
        EXPECT_EQ(std::memcmp(studio(), before.data() + STUDIO_RECORDS + 16 * STUDIO, 16), 0) << c.what;
        EXPECT_EQ(std::memcmp(seg_ptr(SHOPPING_LISTS), before.data() + SHOPPING_LISTS, 5 * 75), 0) << c.what;
        // The copy is plain bytes, so player 1's 16-bit count is put together from two of them,
        // low byte first.
        EXPECT_EQ(lists(), (i16)(before[SHOPPING_LIST_COUNTS + 2] | before[SHOPPING_LIST_COUNTS + 3] << 8)) << c.what;
        EXPECT_EQ(std::memcmp(mem_at<u8>(seg_u32(FILM_RECORDS_FIELD)), films.data(), films.size()), 0) << c.what;
    }
}

TEST_F(Studio, a_rivals_refusal_is_silent)
{
    game_install_hooks();
    book(FILM_SCRIPT, 2);
    // Offset 4 is the count of player 2. The same five lists open a warning when player 1 is the
    // renter.
    seg_set_i16(SHOPPING_LIST_COUNTS + 4, 5);
    EXPECT_EQ(studio_new_shopping_list(STUDIO), 0);
    EXPECT_FALSE(warned());
}

TEST_F(Studio, a_list_records_its_episode_and_the_cost_multiplier)
{
    book(SERIES_SCRIPT);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    // Lists may run ahead of production: two are made here before anything starts. The second has
    // index 1, belongs to episode 2 and writes its multiplier to episodes[1]; the value 1 is the
    // length of the series.
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    EXPECT_EQ(studio()->lists, 2);
    EXPECT_EQ(shopping_list(1, 1)->script, SERIES_SCRIPT);
    EXPECT_EQ(shopping_list(1, 1)->episode, 2);
    EXPECT_EQ(script_record(SERIES_SCRIPT)->episodes[1].cost_multiplier, 1);
    screenplay(21, SCRIPT_OWN_PRODUCTION, FILM);
    book(21);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    // The film is marked when the list is made, before any production of it has started.
    EXPECT_NE(film_record(FILM)->status_flags & FILM_ONE_TIME, 0) << "an own production";
    // The multiplier is the film's length, 2, unlike the series above with its length of 1.
    EXPECT_EQ(script_record(21)->episodes[0].cost_multiplier, 2);
}

// A film screenplay that is no own production makes its film once: a second list would make a
// second copy of a film its owner already keeps.
TEST_F(Studio, a_plain_film_screenplay_makes_one_film)
{
    book(FILM_SCRIPT);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    EXPECT_EQ(studio_new_shopping_list(STUDIO), 0);
    EXPECT_EQ(lists(), 1);
}

TEST_F(Studio, a_series_reaches_the_shelf_after_its_first_episode_and_ends_after_its_last)
{
    book(SERIES_SCRIPT);
    for (int e = 1; e <= 3; ++e) {
        // Four hours from 18:00 end at 4 + 1 + 16 = 21 on the same day, so the hour before is
        // still within the production.
        set_time(18, 0);
        choose_all(SERIES_SCRIPT, e);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1) << e;
        ASSERT_EQ(studio_start_production(STUDIO), 1) << e;
        i16 day = studio()->done_day, hour = studio()->done_hour;
        run_hour(day, (i16)(hour - 1));
        EXPECT_EQ(studio()->busy, 1) << "not before its hour";
        run_hour(day, hour);
        EXPECT_EQ(studio()->busy, 0) << e;
        // Episode e of a series is at index e, while the same episode of its screenplay is at e -
        // 1.
        EXPECT_NE(series_record(SERIES)->episodes[e].flags & 1, 0) << e;
        EXPECT_EQ(series_record(SERIES)->owner, 1) << e;
        EXPECT_EQ(library_shelves(1)->count[SHELF_SERIES], 1) << "the series stands once" << e;
        seg_set_i16(GAME_DAY, day);
    }
    EXPECT_EQ(script_record(SERIES_SCRIPT)->state, 99);
    EXPECT_EQ(studio()->script, 0) << "the booking ends with the last episode";
    EXPECT_NE(series_record(SERIES)->market_flags & FILM_ON_MARKET, 0);
    EXPECT_EQ(series_record(SERIES)->next_episode, 1) << "the first made episode, never aired";
}

TEST_F(Studio, a_finished_production_runs_the_rent_or_release_that_waited)
{
    struct Case {
        // Holds STUDIO_PENDING_RELEASE for a waiting release, a player number for a waiting rent,
        // or 0 for nothing.
        u8 pending;
        u8 renter_after;
    } cases[] = {{STUDIO_PENDING_RELEASE, STUDIO_FREE}, {2, 2}, {0, 1}};
    for (const Case &c : cases) {
        SetUp();
        book(FILM_SCRIPT);
        choose_all(FILM_SCRIPT, 1);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        // Set while the studio is busy, so the change of renter has to wait until the hourly jobs
        // finish the production.
        studio()->pending = c.pending;
        i32 money = player_record(2)->money;
        run_hour(studio()->done_day, studio()->done_hour);
        EXPECT_EQ(studio()->busy, 0);
        EXPECT_EQ(studio()->renter, c.renter_after) << (int)c.pending;
        EXPECT_EQ(studio()->pending, 0) << "the waiting action runs once";
        EXPECT_EQ(film_record(FILM)->owner, 1) << "the film reaches its producer";
        // -1 is the answer for a film that stands on the shelf.
        EXPECT_EQ(archive_contains(1, 3, FILM), -1);
        if (c.pending == 2) {
            // The rent that waited replaces the 20000 from book with 30000 and charges player 2
            // three times that amount at once.
            EXPECT_EQ(studio()->rent, 30000);
            EXPECT_EQ(player_record(2)->money, money - 90000);
        }
    }
}

class OwnProduction : public Studio {
protected:
    // Takes an own production through its completion while a release waits. The film is then with
    // its producer but the studio is still held, and this is the state each way of leaving starts
    // from.
    void SetUp() override
    {
        Studio::SetUp();
        screenplay(FILM_SCRIPT, SCRIPT_OWN_PRODUCTION, FILM);
        book(FILM_SCRIPT);
        choose_all(FILM_SCRIPT, 1);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        studio()->pending = STUDIO_PENDING_RELEASE;
        run_hour(studio()->done_day, studio()->done_hour);
    }
};

TEST_F(OwnProduction, keeps_its_studio_busy_until_the_film_leaves_its_producer)
{
    struct Case {
        const char *how;
        void (*leave)();
    } cases[] = {
        {"aired or withdrawn", [] { market_take_back(FILM); }},
        {"seized", [] { event_seize_film(FILM, 308, 1); }},
        {"its last block aired",
         [] {
             // The film is two blocks long, so slot 2 names it and slot 3 carries the
             // continuation. The evaluation at 20:10 falls in slot 3, the last block of the
             // showing.
             for (int b = 0; b < 2; ++b)
                 schedule_grid(1)->programme[2 + b] = b == 0 ? FILM : PROGRAMME_CONTINUATION;
             seg_set_i16(GAME_HOUR, 20);  // slot 3: the film's second block
             seg_set_i16(GAME_MINUTE, 10);
             broadcast_evaluate_block(BLOCK_PROGRAMME);
             EXPECT_EQ(film_record(FILM)->owner, 0) << "a one-time programme leaves after airing";
         }},
    };
    for (const Case &c : cases) {
        SetUp();
        EXPECT_EQ(film_record(FILM)->owner, 1);
        EXPECT_EQ(film_record(FILM)->price, 0) << "an own production cannot be sold";
        EXPECT_EQ(studio()->busy, 1) << "until the film airs";
        EXPECT_EQ(studio()->pending, STUDIO_PENDING_RELEASE);
        c.leave();
        EXPECT_EQ(studio()->busy, 0) << c.how;
        EXPECT_EQ(studio()->renter, STUDIO_FREE) << "the waiting release ran: " << c.how;
    }
}

TEST_F(Studio, quality_counts_for_the_award_of_its_kind_while_points_are_collected)
{
    // Kind 3 takes films and kind 4 takes series; cycles 1 and 4 collect points and 0 does not.
    // The 100 points are the quality that choose_all leads to.
    struct Case {
        i16 kind, cycle;
        bool series;
        i16 points;
    } cases[] = {
        {3, 1, false, 100},  // film quality, collecting: + g
        {4, 1, false, 0},    // the series award ignores a film
        {4, 4, true, 100},
        {3, 1, true, 0},
        {3, 0, false, 0},    // choosing, not collecting
    };
    for (const Case &c : cases) {
        SetUp();
        i16 s = c.series ? SERIES_SCRIPT : FILM_SCRIPT;
        book(s);
        choose_all(s, 1);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        // The award is set up before the start because the points are credited there. No hourly
        // jobs run in this test.
        seg_set_i16(AWARD_KIND, c.kind);
        seg_set_i16(AWARD_CYCLE, c.cycle);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        EXPECT_EQ(seg_i16(AWARD_POINTS + 2), c.points) << c.kind << " " << c.series;
    }
}

TEST_F(Studio, an_own_production_lost_for_lack_of_room_frees_its_studio)
{
    screenplay(FILM_SCRIPT, SCRIPT_OWN_PRODUCTION, FILM);
    book(FILM_SCRIPT);
    choose_all(FILM_SCRIPT, 1);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    ASSERT_EQ(studio_start_production(STUDIO), 1);
    LibraryShelves *lib = library_shelves(1);
    // Shelf 3, where the film would go, is filled with four other films and the bag is filled
    // below, so the finished film finds no place.
    lib->count[3] = 4;
    for (int k = 0; k < 4; ++k)
        lib->items[3][k] = (i16)(100 + k);
    seg_set_i16(BAG_COUNT, BAG_SLOTS);
    run_hour(studio()->done_day, studio()->done_hour);
    EXPECT_EQ(film_record(FILM)->owner, 0) << "lost for lack of room";
    EXPECT_EQ(studio()->busy, 0) << "no film will air to free it";
}

TEST_F(Studio, the_supermarket_visit_books_only_changed_choices)
{
    book(FILM_SCRIPT);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);  // k = the film's length, 2
    candidate(1, 2, 90, 90, 90, 7000);
    candidate(1, 4, 90, 90, 90, 11000);
    role(FILM_SCRIPT, 1, 1).choice = 2;
    role(FILM_SCRIPT, 1, 2).choice = 3;
    studio_book_visit_purchases(1);
    auto stat = [] { return statistics_today()->entry[1 + STAT_PRODUCTION]; };
    // The candidate's fee of 7000 and the level 3 equipment at 3000, both times the film's length
    // of 2, make 20000.
    EXPECT_EQ(stat(), (7000 + 3000) * 2);
    studio_book_visit_purchases(1);
    EXPECT_EQ(stat(), (7000 + 3000) * 2) << "recorded choices are not booked again";
    // Changing the candidate adds the new fee in full and gives nothing back for the earlier one.
    // The unchanged equipment is not counted again: 20000 + 11000 * 2 = 42000.
    role(FILM_SCRIPT, 1, 1).choice = 4;
    studio_book_visit_purchases(1);
    EXPECT_EQ(stat(), (7000 + 3000 + 11000) * 2);
    EXPECT_EQ(shopping_list(1, 0)->choices[0], 4);

    present_record(3)->price = 4500;
    // The carried number is the present's number plus 100 as its mark, so 103 is present 3. The
    // booking counts its price of 4500 and takes the 100 off.
    seg_set_u8(CARRIED_PRESENT + 1, 103);
    studio_book_visit_purchases(1);
    EXPECT_EQ(seg_i8(CARRIED_PRESENT + 1), 3) << "the present loses its mark";
    EXPECT_EQ(statistics_today()->entry[1 + STAT_PRESENTS], 4500);
}

// The night counts short: a production that would end at 0:00 of the day it was started in,
// after that hour's jobs already ran, ends at the next jobs instead of never.
TEST_F(Studio, a_production_due_after_the_last_jobs_of_its_day_ends_at_the_next)
{
    script_record(FILM_SCRIPT)->hours = 1;
    book(FILM_SCRIPT);
    choose_all(FILM_SCRIPT, 1);
    set_time(0, 30);  // slot 7: 1 + 7 + 16 = 24, today
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    ASSERT_EQ(studio_start_production(STUDIO), 1);
    ASSERT_EQ(studio()->done_day, 5);
    // A sum of exactly 24 is not above 24, so it loses no 12 and stays on the starting day. The
    // jobs that end this production run at a later day and a smaller hour, so an exact match of
    // day and hour would never find it.
    ASSERT_EQ(studio()->done_hour, 24);
    run_hour(6, 17);  // the change of day: the next jobs
    EXPECT_EQ(studio()->busy, 0);
    EXPECT_EQ(studio()->done_day, 0);
    EXPECT_EQ(film_record(FILM)->owner, 1) << "the film reaches its producer";
}

// A second start while the first episode is still being made would overwrite its completion:
// the first episode would never be marked made and the series never reach its producer.
TEST_F(Studio, a_busy_studio_starts_nothing_until_its_production_ends)
{
    game_install_hooks();
    book(SERIES_SCRIPT);
    choose_all(SERIES_SCRIPT, 1);
    // Episode 2 gets its choices and, below, its list as well, which leaves the busy studio as the
    // reason for the refusal.
    choose_all(SERIES_SCRIPT, 2);
    set_time(18, 0);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
    ASSERT_EQ(studio_start_production(STUDIO), 1);
    // A copy and not a pointer: it is compared with the record after the refused start, and its
    // completion time is used to finish the first episode.
    StudioRecord running = *studio();
    EXPECT_EQ(studio_start_production(STUDIO), 0);
    EXPECT_TRUE(warned());
    EXPECT_EQ(std::memcmp(studio(), &running, sizeof running), 0);
    EXPECT_EQ(lists(), 1) << "episode 2's list stays";
    run_hour(running.done_day, running.done_hour);
    EXPECT_EQ(series_record(SERIES)->owner, 1);
    EXPECT_NE(series_record(SERIES)->episodes[1].flags & 1, 0);
    EXPECT_EQ(studio_start_production(STUDIO), 1) << "free again";
}

// Once two episodes are made, a series whose showing has not moved on starts at the first made
// episode never aired; next episode 0 is read as 1.
TEST_F(Studio, a_series_with_two_made_episodes_starts_at_the_first_never_aired)
{
    struct Case {
        i16 next;
        bool first_aired;
        i16 want;
    } cases[] = {
        {1, false, 1},
        {1, true, 2},
        {0, true, 2},
        {0, false, 1},
        {2, false, 2},  // the showing has moved on: left alone
    };
    for (const Case &c : cases) {
        SetUp();
        series_record(SERIES)->next_episode = c.next;
        book(SERIES_SCRIPT);
        for (int e = 1; e <= 2; ++e) {
            set_time(18, 0);
            choose_all(SERIES_SCRIPT, e);
            ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
            ASSERT_EQ(studio_start_production(STUDIO), 1);
            run_hour(studio()->done_day, studio()->done_hour);
            // A topicality other than 0 marks an episode as aired. It is set after the first
            // completion and before the second, since the starting episode is chosen once two are
            // made.
            if (e == 1 && c.first_aired)
                series_record(SERIES)->episodes[1].topicality = 50;
            seg_set_i16(GAME_DAY, 5);
        }
        EXPECT_EQ(series_record(SERIES)->next_episode, c.want) << c.next << " " << c.first_aired;
    }
}

// Screenplay 24 makes the trend survey film once and its booking ends at completion, so its
// studio no longer names the film it waits for; it is freed all the same when the film is lost
// at completion or leaves its producer unaired.
TEST_F(Studio, the_trend_survey_studio_is_freed_when_its_film_leaves_unaired)
{
    constexpr i16 SURVEY = 138;
    // With lost set the film is already gone at completion, so leave has nothing to do and the
    // studio must be free by then.
    struct Case {
        const char *how;
        bool lost;
        void (*leave)();
    } cases[] = {
        {"lost for lack of room", true, [] {}},
        {"seized", false, [] { event_seize_film(SURVEY, 308, 1); }},
        {"withdrawn", false, [] { market_take_back(SURVEY); }},
    };
    for (const Case &c : cases) {
        SetUp();
        film_record(SURVEY)->genre = 8;
        film_record(SURVEY)->length = 1;
        screenplay(24, SCRIPT_OWN_PRODUCTION, SURVEY);
        book(24);
        choose_all(24, 1);
        ASSERT_EQ(studio_new_shopping_list(STUDIO), 1);
        ASSERT_EQ(studio_start_production(STUDIO), 1);
        studio()->pending = STUDIO_PENDING_RELEASE;
        if (c.lost) {
            LibraryShelves *lib = library_shelves(1);
            // The survey film has genre 8, so shelf 8 is the one to fill. The bag is filled too,
            // or the film could still be kept there.
            lib->count[8] = 4;
            for (int k = 0; k < 4; ++k)
                lib->items[8][k] = (i16)(100 + k);
            seg_set_i16(BAG_COUNT, BAG_SLOTS);
        }
        run_hour(studio()->done_day, studio()->done_hour);
        EXPECT_EQ(script_record(24)->state, 99) << c.how;
        EXPECT_EQ(studio()->script, 0) << c.how;
        if (!c.lost) {
            ASSERT_EQ(film_record(SURVEY)->owner, 1) << c.how;
            EXPECT_EQ(studio()->busy, 1) << "until the film airs: " << c.how;
        }
        c.leave();
        EXPECT_EQ(studio()->busy, 0) << c.how;
        EXPECT_EQ(studio()->renter, STUDIO_FREE) << "the waiting release ran: " << c.how;
    }
}

}  // namespace
