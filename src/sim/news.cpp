// The news engine: the hour's log, the running topics and their chains, handing the log to the
// subscribers, ageing, subscriptions and the players' news values.
#include "sim/news.h"

#include "runtime/clock.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/finance.h"
#include "sim/records.h"

#include <cstring>

namespace {

// Kinds 1..999 and 2000..2999 draw a word of list kind mod 1000; 1000..1999 repeat the
// previous placeholder's word; from 3000 on the word is 0.
bool kind_draws(i16 kind) { return (kind >= 1 && kind <= 999) || (kind >= 2000 && kind <= 2999); }
bool kind_repeats(i16 kind) { return kind >= 1000 && kind <= 1999; }
// Event numbers start at 1 and a free topic holds event 0, so this test also turns away topics
// that are not running.
bool event_valid(int j) { return j >= 1 && j <= NEWS_EVENTS; }

// A chain whose follow-ups cycle with no value increment would keep its topic due for ever.
constexpr int NEWS_MAX_STEPS = 1000;

i16 list_count(u32 field) { return seg_i16(field); }

// Appends an item to a list of 20 at `items` whose i16 count is at `count_field`; a full list
// drops its oldest item first.
void list_append(NewsItem *items, u32 count_field, const NewsItem &item)
{
    // The stored count is not relied on: a negative one counts as 0, and one above the list size
    // is handled as a full list. With a count of 25, 19 items move down, the new one lands at
    // index 19 and the count becomes 20.
    i16 n = list_count(count_field);
    if (n < 0)
        n = 0;
    if (n >= NEWS_LIST_SLOTS) {
        std::memmove(items, items + 1, sizeof(NewsItem) * (NEWS_LIST_SLOTS - 1));
        n = NEWS_LIST_SLOTS - 1;
    }
    items[n] = item;
    seg_set_i16(count_field, (i16)(n + 1));
}

NewsItem *day_log() { return news_day_log_item(0); }
void log_append(const NewsItem &item) { list_append(day_log(), NEWS_DAY_LOG_COUNT, item); }

// An unknown list or a word outside 1..10 yields 0, which draw_word takes as an entry it may not
// draw.
i16 word_value(i16 list, i16 word)
{
    const NewsWordList *l = news_word_list(list);
    return l && word >= 1 && word <= 10 ? l->values[word] : 0;
}

// Whether a running topic other than `self` shows word w of the list.
bool word_in_use(i16 list, i16 w, int self)
{
    for (int j = 0; j < NEWS_TOPICS; ++j) {
        const NewsTopic *t = news_topic(j);
        if (j == self || !event_valid(t->event))
            continue;
        // Kinds are compared modulo 1000, so kinds 3 and 2003 both occupy words of list 3.
        // Repeating kinds are passed over because their word is only a copy of the placeholder
        // before.
        const NewsEvent *ev = news_event(t->event);
        for (int m = 0; m < 5; ++m)
            if (kind_draws(ev->placeholder_kinds[m]) && ev->placeholder_kinds[m] % 1000 == list &&
                t->words[m] == w)
                return true;
    }
    return false;
}

// A free word of the list for topic `self`, drawn at call site k; 0 when none is left.
i16 draw_word(i16 list, int self, u16 k)
{
    // The draw below repeats until it hits a usable word, so it may start only once at least one
    // is known to exist.
    bool any = false;
    for (i16 w = 1; w <= 10 && !any; ++w)
        any = word_value(list, w) != 0 && !word_in_use(list, w, self);
    if (!any)
        return 0;
    for (;;) {
        i16 w = rand_range(10, k);
        if (word_value(list, w) != 0 && !word_in_use(list, w, self))
            return w;
    }
}

// Starting a topic takes 1000 off the event's first_story. A story number up to 1000 thereby falls
// to 0 or below, which keeps the event out of further draws.
bool available(int j, u8 category)
{
    const NewsEvent *e = news_event(j);
    return e->category == category && e->first_story > 0;
}

void start_topic(int i)
{
    NewsTopic *t = news_topic(i);
    u8 cat = t->category;
    bool any = false;
    for (int j = 1; j <= NEWS_EVENTS && !any; ++j)
        any = available(j, cat);
    // When the category has no event left to draw, all its events get their 1000 back and a new
    // round begins: story 37 was stored as -963 and becomes 37 again.
    if (!any)
        for (int j = 1; j <= NEWS_EVENTS; ++j)
            if (news_event(j)->category == cat)
                news_event(j)->first_story = (i16)(news_event(j)->first_story + 1000);
    any = false;
    for (int j = 1; j <= NEWS_EVENTS && !any; ++j)
        any = available(j, cat);
    if (!any)
        return;  // a category without events: the slot stays free
    i16 j;
    do
        j = rand_range(NEWS_EVENTS, (u16)i);
    while (!available(j, cat));
    NewsEvent *ev = news_event(j);
    t->event = j;
    // The story must be copied before the next line takes 1000 off, or the topic would start with
    // a number outside the story range.
    t->story = ev->first_story;
    ev->first_story = (i16)(ev->first_story - 1000);
    // The value is a countdown that news_generate lowers by its argument a. With a = 1 a new topic
    // goes 2, 1, 0 and is due on the third call.
    t->value = 3;
    // Placeholders are filled in ascending order because a repeating one copies the word just set
    // before it; in first place it has nothing to copy and gets 0.
    for (int k = 0; k < 5; ++k) {
        i16 kind = ev->placeholder_kinds[k];
        if (kind_repeats(kind))
            t->words[k] = k > 0 ? t->words[k - 1] : 0;
        else if (kind_draws(kind))
            t->words[k] = draw_word((i16)(kind % 1000), i, (u16)k);
        else
            t->words[k] = 0;
    }
}

}  // namespace

// Stories count from 1. Callers must expect null outside the range: they take it as base quality 0
// or as the end of a chain.
NewsFollowUp *news_follow_up(int story)
{
    return story >= 1 && story <= NEWS_STORIES ? seg_at<NewsFollowUp>(NEWS_FOLLOW_UP_RECORDS + 10u * (u32)story)
                                               : nullptr;
}

NewsWordList *news_word_list(int list)
{
    return list >= 1 && list <= NEWS_WORD_LISTS ? seg_at<NewsWordList>(NEWS_WORD_LIST_RECORDS + 56u * (u32)list)
                                                : nullptr;
}

// Foreign data may hold qualities above the last threshold: the class stops at the table's end.
u8 news_class_of(i16 quality, u32 table)
{
    u8 cls = 0;
    for (u32 t = 0; t < 6; ++t)
        if (seg_u8(table + t) < quality)
            ++cls;
    return cls > NEWS_CLASS_MAX ? (u8)NEWS_CLASS_MAX : cls;
}

// The item is filed under category 1, so while it is in the log it counts towards the minimum that
// news_generate tops up to. The four unused word pairs stay zero.
void news_log_add(i16 text, i16 list, i16 word)
{
    NewsItem item{};
    item.story = text;
    item.words[0][0] = list;
    item.words[0][1] = word;
    const NewsFollowUp *f = news_follow_up(text);
    item.quality = f ? f->base_quality : 0;
    item.price_class = news_class_of(item.quality, NEWS_CLASS_THRESHOLDS);
    item.category = 1;
    item.hour = seg_i16(GAME_HOUR);
    item.day = seg_i16(GAME_DAY);
    log_append(item);
}

void news_log_add_from_topic(i16 i)
{
    const NewsTopic *t = news_topic(i);
    if (!event_valid(t->event))
        return;
    const NewsEvent *ev = news_event(t->event);
    NewsItem item{};
    item.story = t->story;
    i32 n = 0, s = 0;
    for (int k = 0; k < 5; ++k) {
        i16 kind = ev->placeholder_kinds[k];
        item.words[k][0] = (i16)(kind % 1000);
        item.words[k][1] = t->words[k];
        // Only kinds 1..999 affect the quality; words of the other kinds are stored with the item
        // but left out of the average.
        if (kind >= 1 && kind <= 999) {
            ++n;
            s += word_value(item.words[k][0], t->words[k]);
        }
    }
    const NewsFollowUp *f = news_follow_up(t->story);
    i32 base = f ? f->base_quality : 0;
    // Word values supply up to 70 % of the base and 30 % is fixed. Base 80 with words worth 6 and
    // 8 gives 14 * 70 / 20 + 30 = 79, hence 80 * 79 / 100 = 63. Without counted words the base
    // stands in full.
    item.quality = (i16)(n == 0 ? base : base * (s * 70 / (10 * n) + 30) / 100);
    item.price_class = news_class_of(item.quality, NEWS_CLASS_THRESHOLDS);
    item.category = t->category;
    item.hour = seg_i16(GAME_HOUR);
    item.day = seg_i16(GAME_DAY);
    log_append(item);
}

// Moves one topic on by a story and returns its index, or -1 when none qualifies. With b = 0 the
// due topics of every category compete; any other b admits only category 1 with a value up to b.
// The lowest value wins, and on a tie the lowest index.
i16 news_advance_topic(i16 b)
{
    int best = -1;
    for (int i = 0; i < NEWS_TOPICS; ++i) {
        const NewsTopic *t = news_topic(i);
        if (t->event == 0 || t->value > b || (b != 0 && t->category != 1))
            continue;
        if (best < 0 || t->value < news_topic(best)->value)
            best = i;
    }
    if (best < 0)
        return -1;
    NewsTopic *t = news_topic(best);
    if (!event_valid(t->event)) {  // altered data: a topic without its event logs nothing, ends
        t->last_event = t->event;
        t->event = 0;
        return (i16)best;
    }
    // Logging comes first because the item is built from the topic's current story, which is
    // replaced below.
    news_log_add_from_topic((i16)best);
    const NewsFollowUp *f = news_follow_up(t->story);
    bool any = false;
    for (int k = 0; f && k < 4 && !any; ++k)
        any = f->next[k] != 0;
    i16 next = NEWS_TOPIC_END;  // four empty follow-ups end the chain
    // Empty follow-ups are drawn again, so the loop needs the check above that at least one is
    // filled.
    if (any)
        do
            next = f->next[rand_range(4, 7) - 1];
        while (next == 0);
    const NewsFollowUp *g = news_follow_up(next);
    if (next == NEWS_TOPIC_END || !g) {
        t->last_event = t->event;
        t->event = 0;
        return (i16)best;
    }
    t->story = next;
    // A due topic carries its lateness over: value -2 with an increment of 5 gives 3. A topic
    // brought forward by a non-zero b starts its wait afresh from the increment alone.
    t->value = (i16)(b == 0 ? t->value + g->value_increment : g->value_increment);
    return (i16)best;
}

void news_start_topics()
{
    for (int i = 0; i < NEWS_TOPICS; ++i)
        if (news_topic(i)->event == 0)
            start_topic(i);
}

namespace {

i16 log_count_category_1()
{
    i16 n = 0, count = list_count(NEWS_DAY_LOG_COUNT);
    for (int j = 0; j < count && j < NEWS_LIST_SLOTS; ++j)
        if (news_day_log_item(j)->category == 1)
            ++n;
    return n;
}

void distribute_log()
{
    i16 count = list_count(NEWS_DAY_LOG_COUNT);
    if (count > NEWS_LIST_SLOTS)
        count = NEWS_LIST_SLOTS;
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        const PlayerRecord *r = player_record(p);
        // Items are handed over oldest first, so each subscriber's list stays in order and a full
        // one loses its oldest entries.
        for (int j = 0; j < count; ++j) {
            const NewsItem *item = news_day_log_item(j);
            if (item->category >= 1 && item->category <= NEWS_CATEGORIES &&
                r->subscriptions[item->category - 1] != 0)
                news_receive((i16)p, item);
        }
    }
    // The log is emptied even of items nobody subscribed to. Resetting the count is enough, since
    // readers go by it.
    seg_set_i16(NEWS_DAY_LOG_COUNT, 0);
}

}  // namespace

// Lowers the countdowns by a, logs all that is due, then brings category 1 topics forward until
// the log holds n of that category. Ended topics are replaced before the top-up, so that it has
// topics to draw on, and again after it.
void news_generate(i16 a, i16 n)
{
    for (int i = 0; i < NEWS_TOPICS; ++i)
        if (news_topic(i)->event != 0)
            news_topic(i)->value = (i16)(news_topic(i)->value - a);
    for (int steps = 0; steps < NEWS_MAX_STEPS && news_advance_topic(0) >= 0; ++steps) {
    }
    news_start_topics();
    while (log_count_category_1() < n && news_advance_topic(1000) >= 0) {
    }
    news_start_topics();
    if (list_count(NEWS_DAY_LOG_COUNT) > 0)
        distribute_log();
}

// Both arguments are percentages to keep, a for the news lists and b for the studio slots.
// Division truncates: 63 at 90 % becomes 56. Listed items are classed again by the ageing table,
// while studio items keep their price class.
void news_age(i16 a, i16 b)
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        i16 count = list_count(NEWS_LIST_COUNTS + 2u * (u32)p);
        for (int j = 0; j < count && j < NEWS_LIST_SLOTS; ++j) {
            NewsItem *item = news_list_item(p, j);
            item->quality = (i16)(a * item->quality / 100);
            item->price_class = news_class_of(item->quality, NEWS_CLASS_THRESHOLDS_AGEING);
        }
        for (int k = 1; k <= NEWS_STUDIO_SLOT_COUNT; ++k) {
            NewsItem *slot = news_studio_slot(p, k);
            if (slot->story != 0)
                slot->quality = (i16)(b * slot->quality / 100);
        }
    }
}

void news_check_subscriptions()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        PlayerRecord *r = player_record(p);
        for (int k = 1; k <= NEWS_CATEGORIES; ++k) {
            // An image exactly at the category's minimum keeps the subscription. The minimum table
            // is indexed from 1, the subscriptions from 0.
            if (r->subscriptions[k - 1] == 0 || r->image >= seg_i16(SUBSCRIPTION_MIN_IMAGE + 2u * (u32)k))
                continue;
            r->subscriptions[k - 1] = 0;
            message_post(TEXT_NEWS_CANCELLED, (i16)p, k, 0, 0, 0, 0);
        }
    }
}

void news_toggle_subscription(i16 p, i16 k)
{
    if (k < 1 || k > NEWS_CATEGORIES)
        return;
    u8 &s = player_record(p)->subscriptions[k - 1];
    s = s != 0 ? 0 : 1;
}

void news_compute_player_value(i16 p)
{
    i32 sum = 0;
    for (int k = 1; k <= NEWS_STUDIO_SLOT_COUNT; ++k)
        if (news_studio_slot(p, k)->story != 0)
            sum += news_studio_slot(p, k)->quality;
    // The divisor is 3 however many slots are filled, so an empty slot lowers the value: 63 and 30
    // alone give 31. The result goes into a signed byte, which holds sums up to 383.
    seg_set_i8(NEWS_VALUE + (u32)p, (i8)(sum / 3));
}

i32 news_price_by_class(i16 cls)
{
    if (cls < 0)
        cls = 0;
    if (cls > NEWS_CLASS_MAX)
        cls = NEWS_CLASS_MAX;
    return seg_i16(NEWS_PRICE_BY_CLASS + 2u * (u32)cls);
}

i16 news_count_category(i16 c)
{
    i16 h = human_player(), n = 0, count = list_count(NEWS_LIST_COUNTS + 2u * (u32)h);
    for (int j = 0; j < count && j < NEWS_LIST_SLOTS; ++j)
        if (news_list_item(h, j)->category == c)
            ++n;
    return n;
}

// The search begins after start: pass -1 for the first match, then each returned index for the
// next. The result is -1 when no further item matches.
i16 news_find_category(i16 c, i16 start)
{
    i16 h = human_player(), count = list_count(NEWS_LIST_COUNTS + 2u * (u32)h);
    for (int j = start + 1; j < count && j < NEWS_LIST_SLOTS; ++j)
        if (j >= 0 && news_list_item(h, j)->category == c)
            return (i16)j;
    return -1;
}

// The item is copied into the player's list, which is why distribute_log can empty the log
// afterwards.
void news_receive(i16 p, const NewsItem *item)
{
    list_append(news_list_item(p, 0), NEWS_LIST_COUNTS + 2u * (u32)p, *item);
}

void news_archive_delete(i16 p, i16 k)
{
    u32 field = NEWS_LIST_COUNTS + 2u * (u32)p;
    i16 count = list_count(field);
    if (k < 0 || k >= count || k >= NEWS_LIST_SLOTS)
        return;
    NewsItem *items = news_list_item(p, 0);
    // The whole tail moves down, whatever the count, and the last place is cleared so that no
    // second copy of the final item remains.
    std::memmove(items + k, items + k + 1, sizeof(NewsItem) * (size_t)(NEWS_LIST_SLOTS - 1 - k));
    std::memset(items + NEWS_LIST_SLOTS - 1, 0, sizeof(NewsItem));
    seg_set_i16(field, (i16)(count - 1));
}
