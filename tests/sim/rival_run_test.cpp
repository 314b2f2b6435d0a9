// Twenty game days in process from the new-game state with both rivals thinking on every pass:
// their figures walk the plan through the building, their pots and spot counters stay
// consistent, they plan their schedules and place and air their spots; the images sum to 100
// after every hour and the human's balance identity holds every day.
#include "game/building_lift.h"
#include "game/building_view_figures.h"

#include "day_run.h"
#include "library_check.h"
#include "rival_fixture.h"
#include "sim/rival_deals.h"
#include "sim/rival_measure.h"
#include "sim/station.h"

#include <algorithm>
#include <set>

namespace {

constexpr int DAYS = 20;
constexpr int FIGURE_STEPS_PER_CLOCK_STEP = 12;  // 30 game seconds at speed 30: 50 ticks / 4

class RivalRun : public DayRun {
protected:
    // The day run's start with its stock, then two contracts for each rival and the rivals'
    // start budgets as the title screen sets them.
    void start_rivals()
    {
        start();
        game_var_set(GAME_VAR_DIFFICULTY, 2);
        give_contracts();
        rival_ai_init();
    }

    // Each rival starts with two contracts without targets, as the new game's stock would.
    void give_contracts()
    {
        int given[4] = {0};
        for (int c = 1; c <= CONTRACT_COUNT; ++c) {
            AdContract *k = ad_contract(c);
            if (k->state != 0 || k->targets[0] != 0 || k->level > 3 || k->days < 2 || k->spots == 0)
                continue;
            for (int p = 2; p <= 3; ++p)
                if (given[p] < 2) {
                    k->state = (u8)p;
                    ContractListEntry *e = contract_list_entry(p, ++given[p]);
                    e->contract = (i16)c;
                    e->deadline_day = (i16)(1 + k->days);
                    seg_set_i16(CONTRACT_COUNTS + 2u * (u32)p, (i16)given[p]);
                    seg_set_u8(RIVAL_CURRENT, (u8)(p - 2));
                    rival_reset_spot_counter(given[p] - 1);
                    break;
                }
        }
        seg_set_u8(RIVAL_CURRENT, 0);
    }

    // Every rival's counters against its advert cells: today's pending and aired spots,
    // tomorrow's pending ones.
    void check_counters(int day)
    {
        for (int p = 2; p <= 3; ++p) {
            const ScheduleGrid *g = schedule_grid(p);
            for (int j = 0; j < seg_i16(CONTRACT_COUNTS + 2u * (u32)p); ++j) {
                i16 c = contract_list_entry(p, j + 1)->contract;
                int today = 0, tomorrow = 0;
                for (int s = 1; s <= 14; ++s) {
                    bool mine = g->advert[s] == c || (s <= 7 && g->advert[s] == c + ADVERT_COUNTED);
                    (s <= 7 ? today : tomorrow) += mine;
                }
                const RivalSpotCounter *n = rival_spot_counter_of(p, j);
                ASSERT_EQ(n->placed_today, today) << "day " << day << " p" << p << " c" << c;
                ASSERT_EQ(n->placed_tomorrow, tomorrow) << "day " << day << " p" << p << " c" << c;
                ASSERT_GE(n->placed_total, today + tomorrow) << "day " << day << " p" << p;
            }
        }
    }

    void check_budgets(int day)
    {
        for (int p = 2; p <= 3; ++p) {
            const RivalBudget *b = rival_budget(p);
            int sum = 0;
            for (int i = 1; i <= 6; ++i)
                sum += b->percent[i];
            EXPECT_GE(sum, 96) << day;
            EXPECT_LE(sum, 100) << day;
            EXPECT_TRUE(b->percent[0] == 0 || b->percent[0] == 10 || b->percent[0] == 20);
            EXPECT_EQ(b->deals_per_visit, 2 * b->image_rank);
            i64 average = ((i64)b->day_values[0] + b->day_values[1] + b->day_values[2]) / 3;
            EXPECT_EQ(b->spend_average, (i32)average) << day;
            EXPECT_GE(seg_u8(RIVAL_SPEND_INDEX + (u32)(p - 2)), 1);
        }
    }

    struct Held {
        int p, c, deadline;
        bool operator<(const Held &o) const
        {
            return p != o.p ? p < o.p : c != o.c ? c < o.c : deadline < o.deadline;
        }
    };
    std::set<Held> held()
    {
        std::set<Held> h;
        for (int p = 2; p <= 3; ++p)
            for (int j = 1; j <= seg_i16(CONTRACT_COUNTS + 2u * (u32)p); ++j)
                h.insert({p, contract_list_entry(p, j)->contract, contract_list_entry(p, j)->deadline_day});
        return h;
    }
    // A contract leaves a rival's list either paid (its completed cell stands in the grid) or
    // penalised at its deadline: once, and never for no reason.
    void account(const std::set<Held> &before, int day)
    {
        std::set<Held> now = held();
        for (const Held &h : before) {
            if (now.count(h))
                continue;
            bool completed = false;
            for (int s = 1; s <= 14; ++s)
                completed = completed || schedule_grid(h.p)->advert[s] == h.c + ADVERT_COMPLETED ||
                            schedule_yesterday(h.p)->advert[s] == h.c + ADVERT_COMPLETED;
            if (completed)
                ++settled[0];
            else if (seg_i16(GAME_DAY) >= h.deadline)
                ++settled[1];
            else
                ADD_FAILURE() << "day " << day << ": contract " << h.c << " of p" << h.p << " lost";
        }
    }

    void run_day(int day)
    {
        int blocks = 0;
        for (i32 t = 0; t < CLOCK_DAY_SECONDS; t += 30) {
            set_clock(t);
            u8 before = seg_u8(BROADCAST_PHASE);
            std::set<Held> lists = held();
            clock_step(0);
            account(lists, day);
            if (seg_u8(BROADCAST_PHASE) == 2 && before != 2) {
                check_images(day, clock_hour_slot());
                ++blocks;
            }
            for (int n = 0; n < FIGURE_STEPS_PER_CLOCK_STEP; ++n) {
                building_move_lift();
                building_move_figures();
            building_animate_figures();
                for (int k = 0; k < 2; ++k) {
                    steps[rival_current()].insert(rival_step(rival_current()));
                    rival_ai_tick();
                    for (int p = 2; p <= 3; ++p)
                        scanned[p] = std::max<int>(scanned[p], rival_site_scan_of(p)->scan_y);
                    for (int p = 2; p <= 3; ++p) {
                        ASSERT_LE(rival_bid_count(p), RIVAL_BID_SLOTS);
                        bids[p] = std::max<int>(bids[p], rival_bid_count(p));
                    }
                }
            }
            if (t % 1800 == 0)
                check_counters(day);
        }
        EXPECT_EQ(blocks, 7) << day;
        check_counters(day);
        set_time(17, 0);
        std::set<Held> lists = held();
        day_start();
        account(lists, day);
        set_clock(0);
        check_counters(day);
        check_budgets(day);
        library_check_ownership("day ", day);
        count_deals();
        for (int p = 2; p <= 3; ++p) {
            EXPECT_LE(rival_bid_count(p), RIVAL_BID_SLOTS);
            for (int k = STATION_FIRST_DISC; k <= STATION_ENTRIES; ++k)
                transmitters[p] += station_block(p)->entries[k - 1].population != 0;
        }
        for (int p = 2; p <= 3; ++p)
            for (int s = 1; s <= 7; ++s) {
                planned[p] += schedule_yesterday(p)->programme[s] != 0;
                aired[p] += schedule_yesterday(p)->advert[s] > ADVERT_COUNTED;
                paid[p] += schedule_yesterday(p)->advert[s] > ADVERT_COMPLETED &&
                           schedule_yesterday(p)->advert[s] < ADVERT_COUNTED;
            }
        const StatisticsBlock *y = statistics_yesterday();
        i32 income = 0, costs = 0;
        for (int k = 1; k <= 16; ++k)
            (k >= STAT_FILMS_SOLD && k <= STAT_ADVERTISING ? income : costs) += y->entry[1 + k];
        EXPECT_EQ(statistics_today()->entry[0] - y->entry[0], income - costs) << day;
    }

    std::set<int> steps[2];
    int planned[4] = {0}, aired[4] = {0}, paid[4] = {0};
    int settled[2] = {0};  // paid, penalised
    int transmitters[4] = {0};
    int scanned[4] = {0};       // the furthest row a site scan reached
    int bought[4] = {0}, sold[4] = {0}, bids[4] = {0};  // bids: the most records held at once
    std::set<i16> owned[4];

    // What each rival gained and lost since the last change of day, and the entries it leads.
    void count_deals()
    {
        for (int p = 2; p <= 3; ++p) {
            std::set<i16> now;
            for (i16 item = 1; item <= PROGRAMME_SERIES_BASE + SERIES_COUNT; ++item)
                if (programme_exists(item) && library_owner_of(item) == p)
                    now.insert(item);
            for (i16 item : now)
                bought[p] += owned[p].count(item) == 0;
            for (i16 item : owned[p])
                sold[p] += now.count(item) == 0;
            owned[p] = now;
        }
    }  // disc transmitters held, summed over the days
};

TEST_F(RivalRun, twenty_days_with_both_rivals)
{
    testing::internal::CaptureStderr();
    start_rivals();
    count_deals();
    for (int p = 2; p <= 3; ++p)
        bought[p] = 0;
    for (int day = 1; day <= DAYS; ++day)
        run_day(day);
    std::string err = testing::internal::GetCapturedStderr();
    std::stringstream lines(err);
    std::string line;
    int day_lines = 0;
    while (std::getline(lines, line))
        if (line.rfind("DAY ", 0) == 0) {
            ++day_lines;
            if (getenv("QUENBO_SHOW_DAYS"))
                std::printf("%s\n", line.c_str());
        }
    EXPECT_EQ(day_lines, 3 * (DAYS + 1));
    for (int ai = 0; ai < 2; ++ai)
        for (int step : {STEP_OFFICE, STEP_AD_AGENCY, STEP_FILM_AGENCY, STEP_NEWS, STEP_TRANSMITTERS,
                         STEP_VISIT_HUMAN, STEP_VISIT_RIVAL, STEP_POLISH})
            EXPECT_TRUE(steps[ai].count(step)) << "rival " << ai << " never at step " << step;
    EXPECT_GT(settled[0], 0);
    for (int p = 2; p <= 3; ++p) {
        if (getenv("QUENBO_SHOW_DAYS"))
            std::printf("p%d bought %d lost or sold %d most bids %d disc-days %d scan row %d\n", p,
                        bought[p], sold[p], bids[p], transmitters[p], scanned[p]);
        EXPECT_GT(planned[p], DAYS * 7 / 2) << p;
        EXPECT_GT(aired[p], 0) << p;
        EXPECT_GT(paid[p], 0) << p;
        EXPECT_GT(bought[p], 0) << p;
        EXPECT_GT(sold[p], 0) << p;
        EXPECT_GT(scanned[p], 80) << p;  // the site scans ran to their end
    }
}

}  // namespace
