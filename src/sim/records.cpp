/*
 * Turns record numbers into pointers or values by offset arithmetic, and fails the build when a
 * record field leaves its persisted offset. Films, series and screenplays go through array_entry,
 * which fetches the array's handle from the image on each call; the other lookups add a stride
 * times the number to a fixed image offset. No lookup checks its number, so callers must keep it
 * in range, and programme_exists is the test for programme numbers taken from a schedule cell.
 * Callers read and also write through the pointers, as the episode prediction does when it sets
 * next_episode.
 */
#include "sim/records.h"

#include "runtime/mem.h"
#include "runtime/seg.h"

#include <cstddef>

// Field offsets of the persisted layouts.
static_assert(offsetof(PlayerRecord, money) == 8 && offsetof(PlayerRecord, affection) == 12 &&
              offsetof(PlayerRecord, reserved) == 14 && offsetof(PlayerRecord, subscriptions) == 17 &&
              offsetof(PlayerRecord, out_of_game) == 20 && offsetof(PlayerRecord, image) == 21,
              "PlayerRecord fields");
// Packing matters here: live_day is a 16-bit field at odd offset 15, and ordinary alignment would
// push it and everything after it up by a byte.
static_assert(offsetof(FilmRecord, topicality) == 3 && offsetof(FilmRecord, owner) == 5 &&
              offsetof(FilmRecord, status_flags) == 7 && offsetof(FilmRecord, price) == 8 &&
              offsetof(FilmRecord, picture) == 12 && offsetof(FilmRecord, extra) == 14 &&
              offsetof(FilmRecord, live_day) == 15 && offsetof(FilmRecord, live_slot) == 17 &&
              offsetof(FilmRecord, card_data) == 19,
              "FilmRecord fields");
// The eleven 3-byte episodes, unused entry 0 included, fill bytes 0 to 32, which puts category at
// 33.
static_assert(offsetof(SeriesRecord, category) == 33 && offsetof(SeriesRecord, owner) == 36 &&
              offsetof(SeriesRecord, status_flags) == 38 && offsetof(SeriesRecord, total_price) == 39 &&
              offsetof(SeriesRecord, price) == 43 && offsetof(SeriesRecord, picture) == 47 &&
              offsetof(SeriesRecord, next_episode) == 49 && offsetof(SeriesRecord, wear) == 51 &&
              offsetof(SeriesRecord, card_data) == 52,
              "SeriesRecord fields");
// Ten episodes of 35 bytes follow the 8-byte head, so hours lands at 8 + 350 = 358.
static_assert(offsetof(ScriptRecord, state) == 4 && offsetof(ScriptRecord, flags) == 5 &&
              offsetof(ScriptRecord, target) == 6 && offsetof(ScriptRecord, episodes) == 8 &&
              offsetof(ScriptRecord, hours) == 358 && offsetof(ScriptRecord, actors) == 360 &&
              offsetof(ScriptRecord, roles) == 419,
              "ScriptRecord fields");
static_assert(offsetof(AdContract, days) == 8 && offsetof(AdContract, level) == 10 &&
              offsetof(AdContract, targets) == 12 && offsetof(AdContract, state) == 15 &&
              offsetof(AdContract, payment) == 16 && offsetof(AdContract, penalty) == 20,
              "AdContract fields");
static_assert(offsetof(StudioRecord, renter) == 3 && offsetof(StudioRecord, rent) == 6 &&
              offsetof(StudioRecord, done_day) == 10 && offsetof(StudioRecord, done_hour) == 12 &&
              offsetof(StudioRecord, busy) == 14 && offsetof(StudioRecord, pending) == 15,
              "StudioRecord fields");
static_assert(offsetof(StationEntry, population) == 4 && offsetof(StationEntry, x) == 8 &&
              offsetof(StationEntry, y) == 10 && offsetof(StationEntry, state) == 12,
              "StationEntry fields");
static_assert(offsetof(NewsWordList, values) == 44, "NewsWordList fields");
static_assert(offsetof(NewsEvent, first_story) == 10 && offsetof(NewsEvent, category) == 13,
              "NewsEvent fields");
static_assert(offsetof(NewsTopic, words) == 6 && offsetof(NewsTopic, value) == 18 &&
              offsetof(NewsTopic, category) == 20,
              "NewsTopic fields");
static_assert(offsetof(NewsFollowUp, base_quality) == 8, "NewsFollowUp fields");
// Each row holds 15 cells of 2 bytes, hence the steps of 30.
static_assert(offsetof(ScheduleGrid, episode) == 30 && offsetof(ScheduleGrid, advert) == 60,
              "ScheduleGrid fields");
static_assert(offsetof(ContractListEntry, spots_aired) == 4 &&
              offsetof(ContractListEntry, deadline_day) == 5,
              "ContractListEntry fields");
static_assert(offsetof(AudienceRecord, viewers) == 2 && offsetof(AudienceRecord, adult_flag) == 8,
              "AudienceRecord fields");
static_assert(offsetof(NewsItem, words) == 2 && offsetof(NewsItem, quality) == 22 &&
              offsetof(NewsItem, day) == 26 && offsetof(NewsItem, category) == 28,
              "NewsItem fields");
static_assert(offsetof(MessageEntry, args) == 2 && offsetof(MessageEntry, day) == 22 &&
              offsetof(MessageEntry, hour) == 24,
              "MessageEntry fields");
static_assert(offsetof(AuctionEntry, bid) == 2 && offsetof(AuctionEntry, bidder) == 6 &&
              offsetof(AuctionEntry, idle_days) == 8,
              "AuctionEntry fields");
static_assert(offsetof(FilmOffer, price) == 2 && offsetof(FilmOffer, mark) == 7, "FilmOffer fields");
static_assert(offsetof(ScriptOffer, days) == 3 && offsetof(ScriptOffer, price) == 4 &&
              offsetof(ScriptOffer, episode_roles) == 8,
              "ScriptOffer fields");
// Twelve rows of four 16-bit items take 96 bytes before the counts begin.
static_assert(offsetof(LibraryShelves, count) == 96, "LibraryShelves fields");
static_assert(offsetof(ScriptHolding, next_episode) == 3, "ScriptHolding fields");
static_assert(offsetof(ShoppingList, choices) == 5, "ShoppingList fields");
static_assert(offsetof(PresentRecord, price) == 2 && offsetof(PresentRecord, given) == 7,
              "PresentRecord fields");
static_assert(offsetof(CastCandidate, fee) == 2 && offsetof(CastCandidate, picture) == 10,
              "CastCandidate fields");
// The shelf counts of the series shelf and the shelves' own places.
static_assert(LIBRARY_SHELVES + 96 == 0x6F59 && CONTRACT_LISTS + 7 == 0x1B50, "record places");

template <class T> static T *array_entry(u32 field, int n)
{
    // The step is in whole records of T, so film 2 lies 46 bytes past the base. Entry 0 exists in
    // the arrays, which is why n is used without subtracting 1. Without a base the result is null
    // for every n.
    T *base = mem_at<T>(seg_u32(field));
    return base ? base + n : nullptr;
}

FilmRecord *film_record(int n) { return array_entry<FilmRecord>(FILM_RECORDS_FIELD, n); }
SeriesRecord *series_record(int n) { return array_entry<SeriesRecord>(SERIES_RECORDS_FIELD, n); }
ScriptRecord *script_record(int n) { return array_entry<ScriptRecord>(SCRIPT_RECORDS_FIELD, n); }

// The literal strides here and below must equal the packed record size, or the row size where
// records are grouped by player or category. Changing a struct means changing its stride too.
AdContract *ad_contract(int n) { return seg_at<AdContract>(AD_CONTRACTS + 24 * n); }
PlayerRecord *player_record(int p) { return seg_at<PlayerRecord>(PLAYER_RECORDS + 23 * p); }
StudioRecord *studio_record(int s) { return seg_at<StudioRecord>(STUDIO_RECORDS + 16 * s); }
StationBlock *station_block(int p) { return seg_at<StationBlock>(STATION_BLOCKS + 462 * p); }
FloorRecord *floor_record(int f) { return seg_at<FloorRecord>(BUILDING_FLOORS + 122 * f); }
u8 floor_column_byte(i32 floor, u32 column, i32 door)
{
    // The sum is unsigned, so a negative door wraps round to a step backwards. With column 60 and
    // door -2 it reads byte 58 of the floor record, which belongs to the column before.
    return seg_u8(BUILDING_FLOORS + (u32)sizeof(FloorRecord) * (u32)floor + column + (u32)door);
}
// Unlike its neighbours this table has no entry 0: floor 1 is at offset 0 and floor 13 at 96.
BoardRow *board_row(int f) { return seg_at<BoardRow>(BOARD_SIGNS + 8 * (f - 1)); }
PresentRecord *present_record(int h) { return seg_at<PresentRecord>(PRESENT_TABLE + 8 * h); }
NewsEvent *news_event(int j) { return seg_at<NewsEvent>(NEWS_EVENT_RECORDS + 14 * j); }
NewsTopic *news_topic(int i) { return seg_at<NewsTopic>(NEWS_TOPIC_RECORDS + 21 * i); }

CastCandidate *cast_candidate(int category, int m)
{
    // A category spans 16 entries of 12 bytes, with entry 0 unused. Candidate 16 would therefore
    // be entry 0 of the next category.
    return seg_at<CastCandidate>(CAST_CANDIDATE_TABLE + 192 * category + 12 * m);
}

int programme_exists(int n)
{
    // Narrower than programme_is_film and programme_is_series, which accept numbers that have no
    // record. 200 and 1001 to 1050 pass; 0, 201, 1000, 1051 and the continuation mark 9999 fail.
    return (n >= 1 && n <= FILM_COUNT) ||
           (n > PROGRAMME_SERIES_BASE && n <= PROGRAMME_SERIES_BASE + SERIES_COUNT);
}

ScheduleGrid *schedule_grid(int p) { return seg_at<ScheduleGrid>(SCHEDULE_GRIDS + 90 * p); }
ScheduleGrid *schedule_yesterday(int p) { return seg_at<ScheduleGrid>(SCHEDULE_YESTERDAY + 90 * p); }
ContractListEntry *contract_list_entry(int p, int j)
{
    // Rows are 70 bytes but j starts at 1, so a player's entry 10 occupies the place that j = 0
    // would give for the next player. Both player 1, j = 10 and player 2, j = 0 come to offset
    // 140, so j must never be 0.
    return seg_at<ContractListEntry>(CONTRACT_LISTS + 70 * p + 7 * j);
}
AudienceRecord *audience_record(int p) { return seg_at<AudienceRecord>(AUDIENCE_RECORDS + 10 * p); }
NewsItem *news_list_item(int p, int j) { return seg_at<NewsItem>(NEWS_LISTS + 600 * p + 30 * j); }
// Each player's row has room for four items; k = 0 is the unused one.
NewsItem *news_studio_slot(int p, int k) { return seg_at<NewsItem>(NEWS_STUDIO_SLOTS + 120 * p + 30 * k); }
NewsItem *news_day_log_item(int j) { return seg_at<NewsItem>(NEWS_DAY_LOG + 30 * j); }
MessageEntry *message_entry(int i) { return seg_at<MessageEntry>(MESSAGE_LOG + 26 * i); }
StatisticsBlock *statistics_today() { return seg_at<StatisticsBlock>(STATISTICS_TODAY); }
StatisticsBlock *statistics_yesterday() { return seg_at<StatisticsBlock>(STATISTICS_YESTERDAY); }
AuctionEntry *auction_entry(int k) { return seg_at<AuctionEntry>(AUCTION_ENTRIES + 9 * k); }
FilmOffer *film_offer(int i) { return seg_at<FilmOffer>(FILM_OFFERS + 8 * i); }
AdOffer *ad_offer(int j) { return seg_at<AdOffer>(AD_OFFERS + 7 * j); }
ScriptOffer *script_offer(int i) { return seg_at<ScriptOffer>(SCRIPT_OFFERS + 9 * i); }
LibraryShelves *library_shelves(int p) { return seg_at<LibraryShelves>(LIBRARY_SHELVES + 108 * p); }
ScriptHolding *script_holding(int p, int i)
{
    // Here i starts at 0, so ten 5-byte holdings exactly fill the 50-byte row and i = 10 would
    // reach the next player's first.
    return seg_at<ScriptHolding>(SCRIPT_HOLDINGS + 50 * p + 5 * i);
}
ShoppingList *shopping_list(int p, int i) { return seg_at<ShoppingList>(SHOPPING_LISTS + 75 * p + 15 * i); }

i32 advert_min_viewers(int level) { return seg_i32(ADVERT_MIN_VIEWERS + 4 * level); }
// Eight slots make a row, so genre 6 in slot 3 reads byte 51; slot 8 would read the next genre's
// slot 0.
u8 genre_demand(int genre, int slot) { return seg_u8(GENRE_DEMAND + 8 * genre + slot); }
