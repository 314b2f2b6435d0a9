// News rules on hand-made records: price classes, item texts, subscriptions, the hour's log and
// its subscribers, topics that start, advance and end (also where the data leave nothing to draw),
// ageing and the players' news values.
#include "day_fixture.h"

#include "sim/finance.h"
#include "sim/news.h"
#include "sim/txt_cache.h"

#include <cstring>
#include <string>

namespace {

// Follows a piece of news through its whole life on records small enough to work out by hand: an
// event starts a topic, the topic's stories go to the hour's log, the log goes to the subscribers'
// lists, and the items there age and give each player a news value. The helpers fill the word
// lists, events and stories that the real data would supply, and each test sets just the records
// its rule reads. Where the rules draw at random, the data are arranged so that any draw gives the
// expected result, or the test asks which one was drawn.
class News : public DayState {
protected:
    u32 text(const char *s)
    {
        // The extra byte stays zero from mem_calloc and ends the string, since memcpy copies the
        // characters alone.
        u32 h = mem_calloc((u16)(std::strlen(s) + 1), 1);
        std::memcpy(mem_ptr(h), s, std::strlen(s));
        return h;
    }
    // Word list L with words "L-w" of the given values (1..10).
    void words(int list, std::initializer_list<int> values)
    {
        NewsWordList *l = news_word_list(list);
        // Words count from 1, because word 0 in a topic means that it has none.
        int w = 1;
        for (int v : values) {
            l->words[w] = text((std::to_string(list) + "-" + std::to_string(w)).c_str());
            l->values[w] = (u8)v;
            ++w;
        }
    }
    NewsEvent *event(int j, u8 category, i16 first, std::initializer_list<i16> kinds = {})
    {
        NewsEvent *e = news_event(j);
        e->category = category;
        e->first_story = first;
        // Only the kinds passed in are written; the other placeholders keep what the record held.
        int k = 0;
        for (i16 kind : kinds)
            e->placeholder_kinds[k++] = kind;
        return e;
    }
    NewsFollowUp *story(int e, u8 base, u8 increment, std::initializer_list<i16> next = {})
    {
        NewsFollowUp *f = news_follow_up(e);
        f->base_quality = base;
        f->value_increment = increment;
        int k = 0;
        for (i16 n : next)
            f->next[k++] = n;
        return f;
    }
    // a, b and c switch categories 1, 2 and 3, stored at index 0, 1 and 2.
    void subscribe(int p, int a, int b, int c)
    {
        u8 *s = player_record(p)->subscriptions;
        s[0] = (u8)a;
        s[1] = (u8)b;
        s[2] = (u8)c;
    }
    // The counts are two bytes each, so player 1 is at offset 2 and player 2 at offset 4.
    i16 received(int p) { return seg_i16(NEWS_LIST_COUNTS + 2u * (u32)p); }
    i16 logged() { return seg_i16(NEWS_DAY_LOG_COUNT); }
    std::string format(const NewsItem &item, i16 n)
    {
        char *t = news_format_text(&item, n);
        // The caller owns the formatted text, so it is copied before its handle is freed.
        std::string s = t;
        mem_free(mem_handle(t));
        return s;
    }
};

TEST_F(News, price_classes_and_prices_by_quality)
{
    struct Case {
        i16 quality;
        u8 cls;
        i32 price;
    };
    // The pairs 15/16, 30/31 and 60/61 stand on both sides of a threshold: each upper limit still
    // belongs to the lower class.
    const Case cases[] = {{0, 0, 1000},  {15, 0, 1000},  {16, 1, 2000},  {30, 1, 2000},  {31, 2, 3000},
                          {50, 3, 4000}, {60, 4, 6000},  {61, 5, 8000},  {95, 5, 8000},  {100, 5, 8000},
                          {101, 5, 8000}, {250, 5, 8000}};  // foreign data above 100 stays in the table
    for (const Case &c : cases) {
        for (u32 table : {NEWS_CLASS_THRESHOLDS, NEWS_CLASS_THRESHOLDS_AGEING}) {
            EXPECT_EQ(news_class_of(c.quality, table), c.cls) << c.quality;
            EXPECT_EQ(news_price_by_class(news_class_of(c.quality, table)), c.price) << c.quality;
        }
    }
    // A class outside 0..5 takes the price of the nearest end.
    EXPECT_EQ(news_price_by_class(6), 8000);
    EXPECT_EQ(news_price_by_class(-1), 1000);
}

TEST_F(News, an_items_text_takes_the_word_each_mark_names)
{
    words(4, {5, 5, 5});
    NewsItem item{};
    // Each pair is (list, word): words[1] = {4, 2} makes "#2" read "4-2". The last two pairs stay
    // zero, which is why "#5" shows nothing.
    for (int k = 0; k < 3; ++k) {
        item.words[k][0] = 4;
        item.words[k][1] = (i16)(k + 1);
    }
    struct Case {
        const char *raw, *shown;
    };
    // In the last case five "#1" give "4-1" five times, the sixth and the "#2" vanish, and the
    // full stop after them stays.
    const Case cases[] = {
        {"#1 meets #2.", "4-1 meets 4-2."},
        {"#2 first, then #1", "4-2 first, then 4-1"},  // "#2" is the second word wherever it stands
        {"#3#3", "4-34-3"},
        {"a #0 b #6 c #9 d", "a  b  c  d"},           // only 1..5 name a placeholder
        {"#5 is empty", " is empty"},
        {"no marks", "no marks"},
        {"#1#1#1#1#1#1#2.", "4-14-14-14-14-1."},        // past the fifth mark nothing is shown
    };
    for (const Case &c : cases) {
        txt_news_slot(0)->id = 17;
        txt_news_slot(0)->text = text(c.raw);
        EXPECT_EQ(format(item, 17), c.shown) << c.raw;
        mem_free_ptr(&txt_news_slot(0)->text);
    }
    // Slot 0 still has id 17 here, but its text was freed in the loop, so the number is all there
    // is to show.
    EXPECT_EQ(format(item, 17), "17") << "a story not cached shows its number";
}

TEST_F(News, subscriptions_end_below_their_image_and_the_human_is_told)
{
    struct Case {
        int player;
        i16 image;
        u8 kept[3];
    };
    // Image 9 is enough for the first subscription alone, 4 for none and 15 for all three.
    const Case cases[] = {{1, 9, {1, 0, 0}}, {2, 4, {0, 0, 0}}, {3, 15, {1, 1, 1}}};
    for (const Case &c : cases) {
        player_record(c.player)->image = c.image;
        subscribe(c.player, 1, 1, 1);
    }
    news_check_subscriptions();
    for (const Case &c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(player_record(c.player)->subscriptions[k], c.kept[k]) << c.player << " " << k;
    // Five subscriptions end, two of player 1 and three of player 2. Only player 1's are reported,
    // with the subscription number 2 or 3 as argument.
    ASSERT_EQ(seg_u8(MESSAGE_COUNT), 2) << "only the human's cancellations are messages";
    EXPECT_EQ(message_entry(0)->text, TEXT_NEWS_CANCELLED);
    EXPECT_EQ(message_entry(0)->args[0], 2);
    EXPECT_EQ(message_entry(1)->args[0], 3);
    // The second argument counts from 1, so 3 flips subscriptions[2]. Image 4 does not prevent it:
    // the image is not tested when toggling.
    news_toggle_subscription(2, 3);
    EXPECT_EQ(player_record(2)->subscriptions[2], 1);
    news_toggle_subscription(2, 3);
    EXPECT_EQ(player_record(2)->subscriptions[2], 0);
}

TEST_F(News, the_log_goes_only_to_subscribers_and_a_full_list_drops_its_oldest)
{
    subscribe(1, 1, 0, 0);
    subscribe(2, 0, 1, 0);
    subscribe(3, 0, 0, 0);
    // Stories 100, 101 and so on fill player 1's list, so the one new item must push out 100 and
    // leave 101 in front.
    for (int j = 0; j < NEWS_LIST_SLOTS; ++j)
        news_list_item(1, j)->story = (i16)(100 + j);
    seg_set_i16(NEWS_LIST_COUNTS + 2, NEWS_LIST_SLOTS);
    story(5, 40, 0);
    news_log_add(5, 16, 2);
    // The category decides who receives the item: 1 goes to player 1 and 2 to player 2. It is set
    // by hand because these items come from no topic.
    news_day_log_item(0)->category = 1;
    news_log_add(6, 16, 3);
    news_day_log_item(1)->category = 2;
    for (int i = 0; i < NEWS_TOPICS; ++i)
        news_topic(i)->category = 1;  // no events at all: every slot stays free
    // The log is handed out and emptied in the same call, so its count is 0 afterwards.
    news_generate(1, 0);
    EXPECT_EQ(received(1), NEWS_LIST_SLOTS);
    EXPECT_EQ(news_list_item(1, 0)->story, 101);
    EXPECT_EQ(news_list_item(1, NEWS_LIST_SLOTS - 1)->story, 5);
    EXPECT_EQ(news_list_item(1, NEWS_LIST_SLOTS - 1)->quality, 40);
    EXPECT_EQ(news_list_item(1, NEWS_LIST_SLOTS - 1)->words[0][0], 16);
    ASSERT_EQ(received(2), 1);
    EXPECT_EQ(news_list_item(2, 0)->story, 6);
    EXPECT_EQ(received(3), 0);
    EXPECT_EQ(logged(), 0);
    for (int i = 0; i < NEWS_TOPICS; ++i)
        EXPECT_EQ(news_topic(i)->event, 0) << i;
}

TEST_F(News, a_topics_quality_follows_its_words)
{
    words(3, {10, 0, 4});
    story(20, 80, 5, {NEWS_TOPIC_END});
    struct Case {
        i16 kinds[3];
        i16 words[3];
        i16 quality;
    };
    // Only kinds 1..999 with a word count: n of them with values adding up to s give base x (s x
    // 70 / (10 x n) + 30) / 100 in whole numbers. In the second case n = 2 and s = 14, so 14 x 70
    // / 20 = 49, 49 + 30 = 79 and 80 x 79 / 100 = 63.
    const Case cases[] = {
        {{3, 1003, 3003}, {1, 1, 0}, 80},         // n = 1, s = 10: 80 x (70 + 30) / 100
        {{3, 3, 0}, {1, 3, 0}, 80 * (14 * 70 / 20 + 30) / 100},
        {{2003, 3000, 0}, {1, 0, 0}, 80},         // no 1..999 kinds: the base alone
        {{3, 0, 0}, {2, 0, 0}, 80 * 30 / 100},    // a word of value 0
    };
    for (const Case &c : cases) {
        // Emptying the log makes each case write to item 0, which is the one read below.
        seg_set_i16(NEWS_DAY_LOG_COUNT, 0);
        // -980 is 20 - 1000, the mark of a used event whose first story is 20.
        event(1, 2, -980, {c.kinds[0], c.kinds[1], c.kinds[2]});
        NewsTopic *t = news_topic(0);
        t->event = 1;
        t->story = 20;
        t->category = 2;
        for (int k = 0; k < 3; ++k)
            t->words[k] = c.words[k];
        news_log_add_from_topic(0);
        ASSERT_EQ(logged(), 1);
        EXPECT_EQ(news_day_log_item(0)->quality, c.quality) << c.kinds[0] << " " << c.words[0];
        EXPECT_EQ(news_day_log_item(0)->category, 2);
        // The log keeps the bare list number without its range: 1003 becomes 3 and 3000 becomes 0.
        EXPECT_EQ(news_day_log_item(0)->words[1][0], c.kinds[1] % 1000);
    }
}

TEST_F(News, topics_end_where_the_data_leave_nothing_to_draw)
{
    // A chain whose story has four empty follow-ups ends its topic.
    event(1, 1, -990);
    story(10, 50, 3);
    NewsTopic *t = news_topic(0);
    t->event = 1;
    t->story = 10;
    t->value = 0;
    t->category = 1;
    // The last story is still logged before the topic ends. The result is 0 for a topic that ends
    // and -1 for a slot with no event.
    EXPECT_EQ(news_advance_topic(0), 0);
    EXPECT_EQ(t->event, 0);
    EXPECT_EQ(t->last_event, 1);
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(news_advance_topic(0), -1);

    // A list whose only word is in use: the next topic on that list gets word 0.
    words(7, {0, 6});
    event(2, 2, 30, {7});
    event(3, 2, 31, {7});
    for (int i = 0; i < NEWS_TOPICS; ++i)
        news_topic(i)->category = i < 2 ? 2 : 3;  // category 3 has no events: those slots stay free
    t->event = 0;
    news_start_topics();
    const NewsTopic *a = news_topic(0), *b = news_topic(1);
    ASSERT_NE(a->event, 0);
    ASSERT_NE(b->event, 0);
    EXPECT_NE(a->event, b->event);
    // The sum holds whichever topic was served first.
    EXPECT_EQ(a->words[0] + b->words[0], 2) << "one of them has word 2, the other none";
    EXPECT_EQ(a->value, 3);
    EXPECT_EQ(news_event(a->event)->first_story, a->story - 1000) << "the event is marked used";
    for (int i = 2; i < NEWS_TOPICS; ++i)
        EXPECT_EQ(news_topic(i)->event, 0) << i;
}

TEST_F(News, used_events_come_back_when_a_category_has_none_left)
{
    // Both events of category 1 start out used, so nothing can be drawn until their first stories
    // are restored to 30 and 31.
    event(1, 1, 30 - 1000);
    event(2, 1, 31 - 1000);
    // Only topic 0 can start. A second topic in category 1 would take the other event and hide
    // that it came back.
    for (int i = 0; i < NEWS_TOPICS; ++i)
        news_topic(i)->category = i == 0 ? 1 : 3;
    news_start_topics();
    ASSERT_NE(news_topic(0)->event, 0);
    // The events are 1 and 2, so 3 - used is the one not drawn.
    int used = news_topic(0)->event, other = 3 - used;
    EXPECT_EQ(news_topic(0)->story, used == 1 ? 30 : 31);
    EXPECT_EQ(news_event(used)->first_story, news_topic(0)->story - 1000);
    // The event not drawn keeps its restored positive number, while the drawn one is marked used
    // again.
    EXPECT_EQ(news_event(other)->first_story, other == 1 ? 30 : 31);
}

TEST_F(News, the_day_start_forces_three_category_1_items_to_the_subscribers)
{
    subscribe(1, 1, 0, 0);
    event(1, 1, -960);
    // All four follow-ups of a story are the same, so the chain 40, 41, 42, 43 is fixed whichever
    // one is drawn.
    for (int e = 40; e < 50; ++e)
        story(e, 30, 20, {(i16)(e + 1), (i16)(e + 1), (i16)(e + 1), (i16)(e + 1)});
    NewsTopic *t = news_topic(0);
    t->event = 1;
    t->story = 40;
    t->value = 50;  // not due by the day start's fall of 5
    t->category = 1;
    // Category 2 has no events, so topic 0 must supply all three items by itself.
    for (int i = 1; i < NEWS_TOPICS; ++i)
        news_topic(i)->category = 2;
    // The first argument is the fall in the topics' values, the second the number of forced items.
    news_generate(5, 3);
    ASSERT_EQ(received(1), 3);
    for (int j = 0; j < 3; ++j) {
        // Each step logs the current story before moving on: 40, 41 and 42 are delivered and 43 is
        // left waiting.
        EXPECT_EQ(news_list_item(1, j)->story, 40 + j);
        EXPECT_EQ(news_list_item(1, j)->category, 1);
    }
    EXPECT_EQ(t->story, 43);
    EXPECT_EQ(t->value, 20) << "a forced step sets the value to the increment";
}

TEST_F(News, ageing_by_the_hour_and_the_day_and_the_news_value)
{
    NewsItem *a = news_list_item(2, 0);
    a->quality = 70;
    a->price_class = 5;
    seg_set_i16(NEWS_LIST_COUNTS + 4, 1);
    NewsItem *s1 = news_studio_slot(2, 1), *s3 = news_studio_slot(2, 3);
    s1->story = 1;
    s1->quality = 40;
    s1->price_class = 3;
    s3->story = 2;
    s3->quality = 80;
    // Both factors are percentages, rounded down: 70 x 85 / 100 = 59, 40 becomes 34 and 80 becomes
    // 68. At 59 the list item drops to class 4, which ends at 60.
    news_age(85, 85);
    EXPECT_EQ(a->quality, 59);
    EXPECT_EQ(a->price_class, 4);
    EXPECT_EQ(s1->quality, 34);
    EXPECT_EQ(s1->price_class, 3) << "a slot keeps its class";
    news_compute_player_value(2);
    // The sum is divided by all three studio slots, so the empty slot 2 counts as 0: 102 / 3 = 34.
    EXPECT_EQ(seg_i8(NEWS_VALUE + 2), (34 + 68) / 3);
    news_age(0, 0);
    EXPECT_EQ(a->quality, 0);
    EXPECT_EQ(a->price_class, 0);
    news_compute_player_value(2);
    EXPECT_EQ(seg_i8(NEWS_VALUE + 2), 0);
}

TEST_F(News, the_human_list_by_category_and_deleting_an_item)
{
    const u8 cats[] = {2, 1, 2, 3, 2};
    for (int j = 0; j < 5; ++j) {
        news_list_item(1, j)->story = (i16)(10 + j);
        news_list_item(1, j)->category = cats[j];
    }
    seg_set_i16(NEWS_LIST_COUNTS + 2, 5);
    // Category 2 stands at places 0, 2 and 4. The search begins after the given place, so -1
    // includes the first item and 4 finds no more.
    EXPECT_EQ(news_count_category(2), 3);
    EXPECT_EQ(news_find_category(2, -1), 0);
    EXPECT_EQ(news_find_category(2, 0), 2);
    EXPECT_EQ(news_find_category(2, 4), -1);
    // The items behind the gap move up by one: story 13 comes to place 2, and the last item of
    // category 2 goes from 4 to 3.
    news_archive_delete(1, 2);
    EXPECT_EQ(received(1), 4);
    EXPECT_EQ(news_list_item(1, 2)->story, 13);
    EXPECT_EQ(news_find_category(2, 0), 3);
    // Place 9 is past the end of the list and must change nothing.
    news_archive_delete(1, 9);
    EXPECT_EQ(received(1), 4);
}

}  // namespace
