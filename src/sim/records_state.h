// The changing state of the business simulation that lives in the image: schedules, audience
// figures and their histories, contract lists, news lists and the message log, statistics, the
// market slots, the library shelves and bag, the simulation's clock and award variables, and the
// constant tables the rules read. Offsets and widths are a persisted format (saved games store
// these regions byte for byte), so every layout is packed and checked at compile time.
// Included by sim/records.h; use that header.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

// Programme numbers: a film 1..999 (films 1..200 exist) or 1000 + a series 1..50; in a schedule
// cell 9999 continues the programme of the cell above and 0 is empty.
constexpr i16 PROGRAMME_SERIES_BASE = 1000;
constexpr i16 PROGRAMME_CONTINUATION = 9999;
// 1 for a film number 1..999, else 0.
inline int programme_is_film(int n) { return n >= 1 && n <= 999; }
// 1 for a series programme number 1001..1999, else 0.
inline int programme_is_series(int n) { return n >= 1001 && n <= 1999; }
// 1 for a programme whose record exists: film 1..200 or 1000 + series 1..50.
int programme_exists(int n);

// Hour slots: s = hour - 17 for 17:00..23:59 (0..6), hour + 7 for 0:00..16:59 (7..23). Slot 0
// is never broadcast; slots 1..7 are 18:00 to 0:59 of today, cells 8..14 of a grid tomorrow's.
constexpr int SLOT_FIRST_BROADCAST = 1;
constexpr int SLOT_LAST_BROADCAST = 7;
constexpr int SLOT_LAST_TOMORROW = 14;
// The hour slot of an hour 0..23.
inline i16 hour_slot_of(i16 hour) { return hour >= 17 ? (i16)(hour - 17) : (i16)(hour + 7); }

// Schedule grid of player p = 1..3 at SCHEDULE_GRIDS + 90p; yesterday's copies at
// SCHEDULE_YESTERDAY + 90p. Cell [s] of each row belongs to slot s (1..14); [0] is never used.
constexpr u32 SCHEDULE_GRIDS = 0x43F7;
constexpr u32 SCHEDULE_YESTERDAY = 0x3919;
constexpr int SCHEDULE_CELLS = 15;
// Advert cells after the advert block: contract + one of these.
constexpr i16 ADVERT_FAILED = 1000;
constexpr i16 ADVERT_COMPLETED = 2000;
constexpr i16 ADVERT_COUNTED = 3000;
struct ScheduleGrid {
    i16 programme[SCHEDULE_CELLS];  // 0 empty, programme number, or PROGRAMME_CONTINUATION
    i16 episode[SCHEDULE_CELLS];    // series starting in the slot: its episode, 0 = not fixed
    i16 advert[SCHEDULE_CELLS];     // contract whose spot airs at the end of the slot, 0 none
} PACKED;
static_assert(sizeof(ScheduleGrid) == 90, "ScheduleGrid");

// Signed contracts of player p: entries j = 1..10 at CONTRACT_LISTS + 70p + 7j, count i16 at
// CONTRACT_COUNTS + 2p (0..10); entries above the count are zero.
constexpr u32 CONTRACT_LISTS = 0x1B49;
constexpr u32 CONTRACT_COUNTS = 0x7688;
constexpr int CONTRACT_LIST_SLOTS = 10;
struct ContractListEntry {
    i16 contract;
    i16 unused;          // never written when signing; stays zero
    u8 spots_aired;
    i16 deadline_day;    // game_day on which the penalty falls due
} PACKED;
static_assert(sizeof(ContractListEntry) == 7, "ContractListEntry");

// Audience of the last rated block of player p at AUDIENCE_RECORDS + 10p.
constexpr u32 AUDIENCE_RECORDS = 0x248D;
struct AudienceRecord {
    i16 share;           // percent
    i32 viewers;
    i16 share_copy;      // written after each block, never read
    i16 adult_flag;      // 1: an adult film in slots 1..3, ranked as share 0
} PACKED;
static_assert(sizeof(AudienceRecord) == 10, "AudienceRecord");

// Programme and news values of the current hour, by player p.
constexpr u32 PROGRAMME_VALUE = 0x2481;     // i16 at + 2p
constexpr u32 PROGRAMME_GENRE = 0x71C6;     // u8 at + p
constexpr u32 NEWS_VALUE = 0x3F2B;          // i8 at + p

// Histories by player p (entry 0 of every row is not written).
constexpr u32 SHARE_HISTORY = 0x1C68;           // i16[15] at + 30p: [1..7] yesterday, [7 + s] today
constexpr u32 VIEWERS_HISTORY = 0x74CA;         // i32[8] at + 32p: today's programme viewers by slot
constexpr u32 NEWS_VIEWERS = 0x7690;            // i32[8] at + 32p: today's news viewers by slot
constexpr u32 VIEWERS_YESTERDAY = 0x789E;       // i32[8] at + 32p
constexpr u32 NEWS_VIEWERS_YESTERDAY = 0x791E;  // i32[8] at + 32p
constexpr u32 DAILY_AVERAGE_VIEWERS = 0x6D89;   // i32[8] at + 32p: [1..7] last seven days, [7] newest
constexpr u32 RANK_HISTORY = 0x5533;            // u8[8] at + 8p: today's rank 0..2 by slot
constexpr u32 RANK_YESTERDAY = 0x5553;          // u8[8] at + 8p

// A news item; lists below.
struct NewsItem {
    i16 story;           // news text 1..400
    i16 words[5][2];     // placeholders {word list, word number 1..10}
    i16 quality;
    i16 hour;
    i16 day;
    u8 category;         // agency category 1..3
    u8 price_class;
} PACKED;
static_assert(sizeof(NewsItem) == 30, "NewsItem");
constexpr int NEWS_LIST_SLOTS = 20;
constexpr u32 NEWS_DAY_LOG = 0x36BB;        // NewsItem[20]
constexpr u32 NEWS_DAY_LOG_COUNT = 0x7228;  // i16
constexpr u32 NEWS_LISTS = 0x455F;          // NewsItem[20] at + 600p
constexpr u32 NEWS_LIST_COUNTS = 0x7286;    // i16 at + 2p
constexpr u32 NEWS_STUDIO_SLOTS = 0x3D4B;   // NewsItem at + 120p + 30k, k = 1..3
constexpr u32 NEWS_MOVING_ITEM = 0x6127;    // NewsItem being moved in the news studio

// The human's message log: five slots, the count byte names the slot the next one goes to.
constexpr u32 MESSAGE_LOG = 0x609F;
constexpr u32 MESSAGE_COUNT = 0x7227;       // u8 0..4
constexpr int MESSAGE_SLOTS = 5;
struct MessageEntry {
    i16 text;
    i32 args[5];
    i16 day;
    i16 hour;
} PACKED;
static_assert(sizeof(MessageEntry) == 26, "MessageEntry");

// Statistics of the human: [0] the balance at the start of the day, [1 + k] statistic k = 1..16.
constexpr u32 STATISTICS_TODAY = 0x71D1;
constexpr u32 STATISTICS_YESTERDAY = 0x7472;
constexpr int STATISTICS_ENTRIES = 21;
constexpr int STAT_FILMS_BOUGHT = 1;
constexpr int STAT_SERIES_BOUGHT = 2;
constexpr int STAT_TRANSMITTERS_BOUGHT = 3;
constexpr int STAT_SCREENPLAYS = 4;
constexpr int STAT_PENALTIES = 5;
constexpr int STAT_PRESENTS = 6;
constexpr int STAT_PRODUCTION = 7;
constexpr int STAT_STUDIO_RENT = 8;
constexpr int STAT_TRANSMITTER_FEES = 9;
constexpr int STAT_NEWS = 10;
constexpr int STAT_FILMS_SOLD = 11;
constexpr int STAT_SERIES_SOLD = 12;
constexpr int STAT_SUNDRY_INCOME = 13;
constexpr int STAT_ADVERTISING = 14;
constexpr int STAT_INTEREST = 15;
constexpr int STAT_REPAIRS = 16;
struct StatisticsBlock {
    i32 entry[STATISTICS_ENTRIES];
} PACKED;
static_assert(sizeof(StatisticsBlock) == 84, "StatisticsBlock");

// Market slots. A taken offer is marked by subtracting 100 from its mark byte.
constexpr int MARKET_SLOTS = 10;
constexpr u32 AUCTION_ENTRIES = 0x1AED;     // AuctionEntry k = 1..10 at + 9k
constexpr u32 FILM_OFFERS = 0x19CD;         // FilmOffer i = 1..10 at + 8i
constexpr u32 AD_OFFERS = 0x1980;           // AdOffer j = 1..10 at + 7j
constexpr u32 SCRIPT_OFFERS = 0x194A;       // ScriptOffer i = 1..5 at + 9i
constexpr int SCRIPT_OFFER_SLOTS = 5;
struct AuctionEntry {
    i16 programme;
    i32 bid;
    u8 bidder;           // bit 7: a raise by the human is pending
    u8 owner_mark;
    u8 idle_days;
} PACKED;
static_assert(sizeof(AuctionEntry) == 9, "AuctionEntry");
struct FilmOffer {
    i16 programme;
    i32 price;
    u8 unused;
    i8 mark;             // days on offer; negative once sold
} PACKED;
static_assert(sizeof(FilmOffer) == 8, "FilmOffer");
struct AdOffer {
    i16 contract;
    i8 mark;
    u8 rest[4];
} PACKED;
static_assert(sizeof(AdOffer) == 7, "AdOffer");
struct ScriptOffer {
    i16 script;
    i8 mark;
    u8 days;
    i32 price;
    u8 episode_roles;    // cast roles of episode 1
} PACKED;
static_assert(sizeof(ScriptOffer) == 9, "ScriptOffer");

// Library of player p: shelf g = 1..10 holds films, shelf 11 series numbers (not 1000 + n).
constexpr u32 LIBRARY_SHELVES = 0x6EF9;     // LibraryShelves at + 108p
constexpr int SHELF_SERIES = 11;
constexpr int SHELF_SLOTS = 4;
struct LibraryShelves {
    i16 items[12][SHELF_SLOTS];  // [g][k]; row 0 unused
    u8 count[12];                // [g]
} PACKED;
static_assert(sizeof(LibraryShelves) == 108, "LibraryShelves");
// The bag of bought items: programme numbers (series as 1000 + n) at BAG_ITEMS + 2i.
constexpr u32 BAG_ITEMS = 0x2463;
constexpr u32 BAG_COUNT = 0x732A;           // i16
constexpr int BAG_SLOTS = 10;

// Production records of the studios: held screenplays and shopping lists by player p.
constexpr u32 SCRIPT_HOLDINGS = 0x1A25;          // ScriptHolding i = 0..9 at + 50p + 5i
constexpr u32 SCRIPT_HOLDING_COUNTS = 0x7652;    // i16 at + 2p
constexpr int SCRIPT_HOLDING_SLOTS = 10;
struct ScriptHolding {
    i16 script;
    u8 stage_items;
    i16 next_episode;
} PACKED;
static_assert(sizeof(ScriptHolding) == 5, "ScriptHolding");
constexpr u32 SHOPPING_LISTS = 0x732C;           // ShoppingList i = 0..4 at + 75p + 15i
constexpr u32 SHOPPING_LIST_COUNTS = 0x7460;     // i16 at + 2p
constexpr int SHOPPING_LIST_SLOTS = 5;
struct ShoppingList {
    i16 script;
    i16 episode;
    u8 unused;
    u8 choices[10];      // [r - 1]: choice of role r when the supermarket visit ended
} PACKED;
static_assert(sizeof(ShoppingList) == 15, "ShoppingList");

// Presents carried by each player, and the rivals' present.
constexpr u32 CARRIED_PRESENT = 0x74C6;     // i8 at + p
constexpr u32 RIVAL_PRESENT = 0x789C;       // u8 per rival

// Simulation variables (GAME_HOUR, GAME_MINUTE, GAME_SECOND and GAME_SPEED: runtime/clock.h).
constexpr u32 LAST_HOUR_SLOT = 0x765A;      // i16
constexpr u32 BROADCAST_PHASE = 0x2710;     // u8: 0 none, 1 news, 2 programme, 3 adverts rated
constexpr u32 TREND_SURVEY_PLAYER = 0x12D2; // i16, 0 none
constexpr u32 RIVAL_KNOWN_TRENDS = 0x7888;  // i16[3] of the rival at RIVAL_PLAYERS, then i16[3]
constexpr u32 AWARD_POINTS = 0x7468;        // i16 at + 2p (p = 1..3; + 0 is AWARD_KIND)
constexpr u32 EVENT_KIND = 0x7A3C;          // i16, game_vars[75]
constexpr u32 CULTURAL_COUNTER = 0x2421;    // i16

// Constant values of the rules.
constexpr i32 VIEWERS_PER_REACH = 2464;     // viewers per unit of reach at 100 % share
constexpr int SHARE_CAP = 95;               // the shares of one block sum to at most this
constexpr int ADVERT_LEVELS = 10;

// Records of the image by number; the number is not checked.
ScheduleGrid *schedule_grid(int p);
ScheduleGrid *schedule_yesterday(int p);
ContractListEntry *contract_list_entry(int p, int j);  // j = 1..10
AudienceRecord *audience_record(int p);
NewsItem *news_list_item(int p, int j);                // j = 0..19
NewsItem *news_studio_slot(int p, int k);              // k = 1..3
NewsItem *news_day_log_item(int j);                    // j = 0..19
MessageEntry *message_entry(int i);                    // i = 0..4
StatisticsBlock *statistics_today();
StatisticsBlock *statistics_yesterday();
AuctionEntry *auction_entry(int k);                    // k = 1..10
FilmOffer *film_offer(int i);                          // i = 1..10
AdOffer *ad_offer(int j);                              // j = 1..10
ScriptOffer *script_offer(int i);                      // i = 1..5
LibraryShelves *library_shelves(int p);
ScriptHolding *script_holding(int p, int i);           // i = 0..9
ShoppingList *shopping_list(int p, int i);             // i = 0..4
// Contract minimum viewers of a level 1..10 (0 for level 1), from the initial image.
i32 advert_min_viewers(int level);
// Audience percent a genre 1..15 can hold in hour slot 0..7, from resource 208's table.
u8 genre_demand(int genre, int slot);
