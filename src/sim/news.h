// News agency and news studio: the topic engine that writes the hour's news log, its handing to
// the subscribers, ageing, prices, subscriptions, the players' news values, an item's text and
// the studio's screens.
#pragma once
#include "shell/types.h"

struct NewsItem;
struct NewsFollowUp;
struct NewsWordList;

constexpr int NEWS_TOPICS = 7;
constexpr int NEWS_CATEGORIES = 3;
constexpr int NEWS_STUDIO_SLOT_COUNT = 3;
constexpr int NEWS_STORIES = 400;
constexpr int NEWS_EVENTS = 50;
constexpr int NEWS_WORD_LISTS = 50;
constexpr int NEWS_CLASS_MAX = 5;
constexpr u32 NEWS_CLASS_THRESHOLDS_AGEING = 0x11EC;  // the ageing copy of the six thresholds
constexpr u32 NEWS_CARRIED_PAID = 0x8EDA;  // i16: 1 = the carried item came from the agency list
constexpr i16 TEXT_NEWS_CANCELLED = 338;
constexpr i16 TEXT_NEWS_TODAY = 259;
constexpr i16 TEXT_NEWS_OLD = 268;

// Records by number; null outside 1..400 and 1..50.
NewsFollowUp *news_follow_up(int story);
NewsWordList *news_word_list(int list);
// Price class 0..5 of a quality by the threshold table at `table`.
u8 news_class_of(i16 quality, u32 table);

// Appends a plain item (story text, one placeholder) of category 1 to the hour's log.
void news_log_add(i16 text, i16 list, i16 word);
// Appends topic i's current story to the log.
void news_log_add_from_topic(i16 i);
// Advances the most due running topic (value <= b; b not 0: category 1 only); its slot or -1.
i16 news_advance_topic(i16 b);
// Starts topics in the free slots.
void news_start_topics();
// One hour of news: values fall by a, due topics advance, at least n category-1 items are
// logged, and the log goes to the subscribers.
void news_generate(i16 a, i16 n);
// Received items keep a percent of their quality, studio slots b percent.
void news_age(i16 a, i16 b);
// Daily: subscriptions the player's image no longer allows are cancelled.
void news_check_subscriptions();
// Switches player p's subscription to agency k (1..3).
void news_toggle_subscription(i16 p, i16 k);
// news_value[p] = the average quality of player p's three news studio slots.
void news_compute_player_value(i16 p);
// Price of a price class (clamped to 0..5).
i32 news_price_by_class(i16 cls);
// Over the human's received list: the items of category c, and the next one after `start`
// (-1 before the first), or -1.
i16 news_count_category(i16 c);
i16 news_find_category(i16 c, i16 start);
// Appends an item to player p's received list; a full list drops its oldest item first.
void news_receive(i16 p, const NewsItem *item);
// Removes item k (0-based) of player p's received list.
void news_archive_delete(i16 p, i16 k);
// The item's text with its placeholder words, a new text the caller frees.
char *news_format_text(const NewsItem *item, i16 story);

// Screens of the news studio. Modes: 0 open, 1 close, 2 redraw.
void news_draw_date_line(i16 x, i16 y, const NewsItem *item, u32 target);
void news_draw_agency(i16 mode);
void news_draw_player_list(i16 p, i16 mode);
void news_draw_subscriptions(i16 p);
