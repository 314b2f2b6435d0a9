// Ten game days of news in process from the new-game state and the generated data: after every
// hour the topics, lists and qualities keep their bounds, no two running topics show the same
// drawn word of one list, and the subscribers receive the news.
#include "day_fixture.h"

#include "game/game_phase_boot.h"
#include "runtime/txt_table.h"
#include "sim/news.h"
#include "sim/res_game_data.h"
#include "sim/save_walk.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// Plays ten game days on the real data and checks the news state after every change of hour, so
// that a broken bound shows up with its day and hour. start() builds the new-game state and begins
// the first day; the test then moves the clock, and check_hour reads the topics, the log and the
// players' lists straight from the game's memory. The two counters add up what the checks saw,
// because a run in which no news ever appeared would pass each bound without testing it.
class NewsRun : public DayState {
protected:
    void start()
    {
        install_data();
        seg_set_i16(GAME_LANGUAGE, LANG_ENGLISH);
        game_init_data();
        res_load_game_data();
        std::vector<u8> state(SAVE_STREAM_SIZE);
        // Both calls must account for the full SAVE_STREAM_SIZE bytes: a short read or a walk that
        // stops early would leave the records half filled.
        ASSERT_EQ(res_read_all(43, state.data()), (i32)SAVE_STREAM_SIZE);
        ASSERT_EQ(save_walk_read(state.data(), SAVE_STREAM_SIZE), (i32)SAVE_STREAM_SIZE);
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            // In news_test.cpp an image of 15 keeps all three subscriptions, so 33 leaves 18
            // points to lose before one is cancelled.
            player_record(p)->image = 33;
            for (int k = 0; k < 3; ++k)
                player_record(p)->subscriptions[k] = 1;
        }
        game_var_set(GAME_VAR_TV_PICTURE_OFF, 1);
        game_var_set(GAME_VAR_TV_FAMILY_OFF, 1);
        seg_set_i16(GAME_DAY, 0);
        day_start();
    }

    void check_hour(int day, int hour)
    {
        std::set<std::pair<int, int>> shown;  // (list, word) of the running topics' drawn words
        int running = 0;
        for (int i = 0; i < NEWS_TOPICS; ++i) {
            const NewsTopic *t = news_topic(i);
            if (t->event == 0)
                continue;
            ++running;
            // The range is asserted before the number is used to look up the event record.
            ASSERT_GE(t->event, 1);
            ASSERT_LE(t->event, NEWS_EVENTS);
            const NewsEvent *e = news_event(t->event);
            for (int k = 0; k < 5; ++k) {
                i16 kind = e->placeholder_kinds[k];
                bool drawn = (kind >= 1 && kind <= 999) || (kind >= 2000 && kind <= 2999);
                if (!drawn || t->words[k] == 0)
                    continue;  // kinds 1000..1999 repeat the topic's own previous word
                // insert() reports false for a pair already in the set. Kinds 7 and 2007 both mean
                // list 7, so word 3 under each gives (7, 3) twice and fails.
                EXPECT_TRUE(shown.insert({kind % 1000, t->words[k]}).second)
                    << "day " << day << " " << hour << ":00 list " << kind % 1000 << " word " << t->words[k];
            }
        }
        EXPECT_LE(running, NEWS_TOPICS);
        // Counts topic-hours: a topic that runs for five checks adds five.
        topics_seen += running;
        EXPECT_EQ(seg_i16(NEWS_DAY_LOG_COUNT), 0) << "the log is handed out every hour";
        for (int p = 1; p <= PLAYER_COUNT; ++p) {
            i16 n = seg_i16(NEWS_LIST_COUNTS + 2u * (u32)p);
            // n bounds the item loop below, so a bad count has to stop the check here.
            ASSERT_GE(n, 0);
            ASSERT_LE(n, NEWS_LIST_SLOTS);
            for (int j = 0; j < n; ++j) {
                const NewsItem *item = news_list_item(p, j);
                EXPECT_GE(item->quality, 0);
                EXPECT_LE(item->quality, 95);
                EXPECT_LE(item->price_class, NEWS_CLASS_MAX);
                EXPECT_GE(item->category, 1);
                EXPECT_LE(item->category, NEWS_CATEGORIES);
            }
            received_max = std::max<int>(received_max, n);
        }
    }

    int topics_seen = 0, received_max = 0;
};

TEST_F(NewsRun, ten_days_keep_the_hourly_invariants)
{
    start();
    int checked = 0;
    for (int day = 1; day <= 10; ++day) {
        // Taken before the clock moves, so the hour already running gets no check of its own.
        i16 last_hour = seg_i16(GAME_HOUR);
        for (i32 t = 0; t < CLOCK_DAY_SECONDS; t += 30) {
            set_clock(t);
            clock_step(0);
            if (seg_i16(GAME_HOUR) != last_hour) {
                last_hour = seg_i16(GAME_HOUR);
                check_hour(day, last_hour);
                ++checked;
                // A failed ASSERT leaves only check_hour; without this test the loop would go on
                // with the broken state.
                if (HasFatalFailure())
                    return;
            }
        }
        set_time(17, 0);
        day_start();
        check_hour(day, 17);
    }
    // From 17:00 the hour changes to 18, 19, 20, 21, 22, 23 and 0, at least seven checks a day.
    // The check after day_start is not counted.
    EXPECT_GE(checked, 10 * 7);  // the game day runs from 17:00 past midnight
    EXPECT_GT(topics_seen, 0);
    EXPECT_GT(received_max, 0) << "the subscribers received news";
}

}  // namespace
