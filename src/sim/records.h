// The game's records: players, the programme stock (films, series, screenplays), advertising
// contracts, studios, transmitters, the building's floors and figures, news and presents. Every
// record lives in the image at a fixed offset or in an arena array whose handle stands in a
// 4-byte image field. Layouts are a persisted format (saved games, the new-game state, the
// record resources), so every struct is packed and its size checked at compile time.
#pragma once
#include "game/building_figures.h"
#include "runtime/clock.h"
#include "runtime/image_fields.h"
#include "runtime/seg_init_data.h"
#include "shell/types.h"

// Record counts; every array also has an entry 0 that no rule uses.
constexpr int FILM_COUNT = 200;
constexpr int SERIES_COUNT = 50;
constexpr int SCRIPT_COUNT = 50;
constexpr int CONTRACT_COUNT = 50;
constexpr int PLAYER_COUNT = 3;
constexpr int STUDIO_COUNT = 12;
constexpr int STATION_ENTRIES = 32;
constexpr int FLOOR_COUNT = 13;
constexpr int FLOOR_OBJECTS = 10;
constexpr int FIGURE_COUNT = 6;
constexpr int PRESENT_COUNT = 10;
constexpr int CAST_CATEGORIES = 7;
constexpr int CAST_CANDIDATES = 15;
constexpr int NEWS_FOLLOW_UP_COUNT = 400;
constexpr int NEWS_WORD_LIST_COUNT = 50;
constexpr int NEWS_EVENT_COUNT = 50;
constexpr int NEWS_TOPIC_COUNT = 7;

constexpr int GENRE_CULTURAL = 6;
constexpr int GENRE_LIVE = 7;
constexpr int GENRE_SERIES_FIRST = 11;

// Where the records live: image offsets, or image fields holding the arena handle of an array.
constexpr u32 FILM_RECORDS_FIELD = 0x2489;    // handle of FilmRecord[201]
constexpr u32 SERIES_RECORDS_FIELD = 0x2626;  // handle of SeriesRecord[51]
constexpr u32 SCRIPT_RECORDS_FIELD = 0x713C;  // handle of ScriptRecord[51]
constexpr u32 AD_CONTRACTS = 0x3F2F;          // AdContract[51]
constexpr u32 PLAYER_RECORDS = 0x8BBC;        // PlayerRecord[4]
constexpr u32 STUDIO_RECORDS = 0x6145;        // StudioRecord[13]
constexpr u32 STATION_BLOCKS = 0x1CE9;        // StationBlock[4]
constexpr u32 BUILDING_FLOORS = 0x7C62;       // FloorRecord[14]
constexpr u32 BUILDING_LIFT_QUEUE = 0x8C4C;   // i16[6]
constexpr u32 BUILDING_LIFT_QUEUE_COUNT = 0x8C34;
constexpr u32 BOARD_SIGNS = 0x8A40;           // BoardRow[13], row r (0..12) = floor r + 1
constexpr u32 PRESENT_TABLE = 0x722A;         // PresentRecord[11]
constexpr u32 CAST_CANDIDATE_TABLE = 0x4F33;  // candidate m of category v at + 192v + 12m
constexpr u32 CAST_CANDIDATE_BLOCK = 0x4FF3;  // the 1,344 bytes of categories 1..7
constexpr u32 EQUIPMENT_PRICES = 0x6215;      // i32[24][4], row j = kind 15 + j
constexpr u32 EQUIPMENT_QUALITY = 0x266E;     // u8[24][4], row j = kind 15 + j
constexpr u32 NEWS_HOUR_FACTOR = 0x1CE0;      // u8[8] by hour slot
constexpr u32 GENRE_DEMAND = 0x7140;          // u8[16][8], index 8 x genre + slot
constexpr u32 NEWS_FOLLOW_UP_RECORDS = 0x2711;       // NewsFollowUp[401]
constexpr u32 NEWS_WORD_LIST_RECORDS = 0x5573;       // NewsWordList[51]
constexpr u32 NEWS_EVENT_RECORDS = 0x3A81;           // NewsEvent[51]
constexpr u32 NEWS_TOPIC_RECORDS = 0x70A9;           // NewsTopic[7]
// TREND_TABLE (TrendEntry[5]), ADVERT_MIN_VIEWERS, RIVAL_PLAYERS and the other tables of the
// initial image are named in runtime/seg_init_data.h.
constexpr u32 COVERAGE_MAP_FIELD = 0x7C5E;    // handle of the base CoverageMap

// Single variables of the new-game state.
constexpr u32 STATION_HALF_POPULATION = 0x7A96;  // i32[2]: base map columns 0..87, 80..167
constexpr u32 STATION_HALF_SUMS = 0x7AB2;        // i32[2]: the rebuilt player's map, same halves
constexpr u32 ESTATE_BASE_RENT = 0x7ABA;         // i32: sum of the starting rents
constexpr u32 BOSS_CREDIT = 0x7ABE;              // i32
constexpr u32 RIVAL_FINE = 0x7AC2;               // i32
constexpr u32 CATCH_REWARDS = 0x7AC6;            // i32[6] by figure
// GAME_SPEED and the time of day are the clock's (runtime/clock.h).
constexpr u32 AWARD_KIND = 0x7468;               // i16, then i16 points of players 1..3
constexpr u32 AWARD_CYCLE = 0x7470;              // i16
constexpr u32 GAME_DAY = 0x71C4;                 // i16

// Player p = 1..3 at PLAYER_RECORDS + 23p.
struct PlayerRecord {
    u32 name;            // handle of the 41-byte name string
    u32 channel_name;    // handle of the channel name, a text-table entry
    i32 money;
    i16 affection;
    u8 reserved[3];      // +14 is 3 at the start; saved, never read
    u8 subscriptions[3]; // news categories 1..3: 1 on
    u8 out_of_game;
    i16 image;           // share in percent
} PACKED;
static_assert(sizeof(PlayerRecord) == 23, "PlayerRecord");

// Film n = 1..200 of the film array; the static part comes from resource 201.
constexpr u8 FILM_ON_MARKET = 0x20;     // market_flags: the agencies may sell it
constexpr u8 FILM_AUCTION_CLASS = 0x40; // market_flags: only the auction sells it
constexpr u8 FILM_SCHEDULED = 0x02;     // status_flags
constexpr u8 FILM_ONE_TIME = 0x04;      // status_flags
constexpr u8 FILM_ADULT = 0x08;         // status_flags
struct FilmRecord {
    u8 genre;            // 1..10
    u8 topicality_max;
    u8 wear;
    i8 topicality;
    u8 length;           // hour blocks 1..7
    u8 owner;            // 1..3, 0 nobody, 4..10 held by an auction entry
    u8 market_flags;
    u8 status_flags;
    i32 price;
    i16 picture;         // 0 = picture 220 + genre
    u8 extra;
    i16 live_day;
    i16 live_slot;
    u8 card_data[4];     // country, year, critics / 4, box office / 4
} PACKED;
static_assert(sizeof(FilmRecord) == 23, "FilmRecord");

struct SeriesEpisode {
    u8 topicality_max;
    i8 topicality;
    u8 flags;            // bit 0: produced and available
} PACKED;
// Series n = 1..50 of the series array; programme number 1000 + n.
struct SeriesRecord {
    SeriesEpisode episodes[11];  // episode 0 is never used
    u8 category;         // 1..5; genre code = category + 10
    u8 episode_count;
    u8 length;
    u8 owner;
    u8 market_flags;
    u8 status_flags;
    i32 total_price;
    i32 price;           // per episode
    i16 picture;         // 0 = picture 230 + category
    i16 next_episode;
    u8 wear;
    u8 card_data[5];     // +53 critics, +54 press
} PACKED;
static_assert(sizeof(SeriesRecord) == 57, "SeriesRecord");

struct ScriptRole {
    u8 kind;             // 0 ends the list; 1..15 cast; 16 and above equipment
    u8 weight;
    u8 choice;
} PACKED;
struct ScriptEpisode {
    u8 potential;
    u8 unused;
    u8 cost_multiplier;
    u8 recycled;         // cleared when the screenplay is recycled
    ScriptRole roles[10];
    u8 spare;
} PACKED;
static_assert(sizeof(ScriptEpisode) == 35, "ScriptEpisode");
// Screenplay n = 1..50 of the screenplay array; the static part comes from resource 203.
constexpr u8 SCRIPT_SERIES = 0x1;
constexpr u8 SCRIPT_OFFERED = 0x2;
constexpr u8 SCRIPT_OWN_PRODUCTION = 0x4;
struct ScriptRecord {
    i32 static_head;     // agency price
    u8 state;            // 0 free, 4 on offer, 99 used up
    // Only bits 0..2 carry meaning. Read as a 16-bit word, its high byte would be the low byte
    // of `target`, which starts at +6; the flag tests never look at those bits.
    u8 flags;
    i16 target;          // film or series number
    ScriptEpisode episodes[10];
    i16 hours;           // production time, 0 = 10
    u8 actors[59];       // four requirement bytes per cast kind c at 4(c - 1)
    u8 roles[16];        // cast category of cast kind c at [c]
} PACKED;
static_assert(sizeof(ScriptRecord) == 435, "ScriptRecord");

// Contract i = 1..50 at AD_CONTRACTS + 24i; the static part comes from resource 204.
struct AdContract {
    u32 advertiser;      // text handle, set by the loader
    u32 product;         // text handle, set by the loader
    i8 days;
    u8 spots;
    u8 level;            // 1..10
    u8 zero;
    i8 targets[3];       // -g excludes genre g; positive bytes name the genres allowed
    u8 state;            // 0 free, 1..3 signed, 4 on offer
    i32 payment;
    i32 penalty;
} PACKED;
static_assert(sizeof(AdContract) == 24, "AdContract");

// Studio s = 1..12 at STUDIO_RECORDS + 16s.
struct StudioRecord {
    i16 script;
    u8 size;             // 1..3
    u8 renter;           // 1..3, 0 never rented, 255 free after a release
    u8 episode;
    u8 lists;
    i32 rent;
    i16 done_day;
    i16 done_hour;
    u8 busy;
    u8 pending;
} PACKED;
static_assert(sizeof(StudioRecord) == 16, "StudioRecord");

// A transmitter of a StationBlock (entries 1..32); entry 0 holds the player's totals.
struct StationEntry {
    i32 value;
    i32 population;      // 0 = inactive
    i16 x;               // disc's top-left cell, 0..152
    i16 y;               // 0..93
    i16 state;           // 0, 1 bought, 2 sold during the current map visit
} PACKED;
struct StationTotals {
    i32 value_sum;
    i32 reach;
    u8 unused[6];
} PACKED;
struct StationBlock {
    StationTotals totals;
    StationEntry entries[STATION_ENTRIES];  // entries[k - 1] is transmitter k
} PACKED;
static_assert(sizeof(StationEntry) == 14 && sizeof(StationTotals) == 14, "station entries");
static_assert(sizeof(StationBlock) == 462, "StationBlock");

// Floor f = 1..13 at BUILDING_FLOORS + 122f; object k of every column at [k].
struct FloorRecord {
    u8 x[FLOOR_OBJECTS];
    u8 y_offset[FLOOR_OBJECTS];
    u8 kind[FLOOR_OBJECTS];        // 1..3 doors, 4..12 scenery, 6 notice board, 10 porter's desk
    u8 room[FLOOR_OBJECTS];
    u8 sign_text[FLOOR_OBJECTS];
    u8 short_text[FLOOR_OBJECTS];
    u8 door_open[FLOOR_OBJECTS];
    u8 owner[FLOOR_OBJECTS];
    u8 sign_width[FLOOR_OBJECTS];
    u8 sign_lines[FLOOR_OBJECTS];
    u8 sign_icon[FLOOR_OBJECTS];
    u8 rent_index[FLOOR_OBJECTS];
    u16 wall;
} PACKED;
static_assert(sizeof(FloorRecord) == 122, "FloorRecord");

// FigureRecord (figure i = 0..5 at BUILDING_FIGURES + 30i) is the building's: game/building_figures.h.

// One row of the notice board: four signs {floor, door slot}.
struct BoardRow {
    u8 sign[4][2];
} PACKED;
static_assert(sizeof(BoardRow) == 8, "BoardRow");

// Present h = 1..10 at PRESENT_TABLE + 8h.
struct PresentRecord {
    i16 name_text;
    i32 price;
    i8 value;
    u8 given;
} PACKED;
static_assert(sizeof(PresentRecord) == 8, "PresentRecord");

// Cast candidate m = 1..15 of category v = 1..7 at CAST_CANDIDATE_TABLE + 192v + 12m.
struct CastCandidate {
    i16 person;          // 153..192
    i32 fee;
    u8 humour;
    u8 unused;
    u8 appearance;
    u8 skill;
    i16 picture;         // 1..15 sheet 167, 16 and above entry p - 15 of sheet 172
} PACKED;
static_assert(sizeof(CastCandidate) == 12, "CastCandidate");

// News follow-up record of story e = 1..400 at NEWS_FOLLOW_UP_RECORDS + 10e.
constexpr i16 NEWS_TOPIC_END = 9999;
struct NewsFollowUp {
    i16 next[4];         // 0 none, 9999 ends the topic
    u8 base_quality;
    u8 value_increment;
} PACKED;
static_assert(sizeof(NewsFollowUp) == 10, "NewsFollowUp");

// News word list i = 1..50 at NEWS_WORD_LIST_RECORDS + 56i.
struct NewsWordList {
    u32 words[11];       // text handles; word 0 serves placeholder kinds of 3000 and above
    u8 values[11];       // [w]: 0 = never chosen
    u8 spare;
} PACKED;
static_assert(sizeof(NewsWordList) == 56, "NewsWordList");

// News event j = 1..50 at NEWS_EVENT_RECORDS + 14j.
struct NewsEvent {
    i16 placeholder_kinds[5];
    i16 first_story;     // minus 1000 while in use
    u8 flag;
    u8 category;         // 1..3
} PACKED;
static_assert(sizeof(NewsEvent) == 14, "NewsEvent");

// Running news topic i = 0..6 at NEWS_TOPIC_RECORDS + 21i.
struct NewsTopic {
    i16 event;
    i16 last_event;
    i16 story;
    i16 words[5];
    i16 word_extra;
    i16 value;
    u8 category;         // the slot's category 1..3
} PACKED;
static_assert(sizeof(NewsTopic) == 21, "NewsTopic");

struct TrendEntry {
    i16 genre;
    i16 factor;          // tenths
} PACKED;
static_assert(sizeof(TrendEntry) == 4, "TrendEntry");

// Coverage map: 109 rows of 21 u16, two bits per cell (168 x 109 cells).
constexpr int MAP_COLUMNS = 168;
constexpr int MAP_ROWS = 109;
constexpr int MAP_ROW_WORDS = 21;
constexpr u32 COVERAGE_MAP_BYTES = MAP_ROWS * MAP_ROW_WORDS * 2;

// Records by number; the arrays must be allocated (null otherwise).
FilmRecord *film_record(int n);
SeriesRecord *series_record(int n);
ScriptRecord *script_record(int n);
// Records of the image by number.
AdContract *ad_contract(int n);
PlayerRecord *player_record(int p);
StudioRecord *studio_record(int s);
StationBlock *station_block(int p);
FloorRecord *floor_record(int f);
// Byte `door` of the floor's column that starts at byte `column` of its record, read through the
// image: a door of -2 (the lift panel's) or a floor from altered data stays inside the image.
u8 floor_column_byte(i32 floor, u32 column, i32 door);
BoardRow *board_row(int f);   // the notice-board row of floor f = 1..13
PresentRecord *present_record(int h);
CastCandidate *cast_candidate(int category, int m);
NewsEvent *news_event(int j);
NewsTopic *news_topic(int i);

// Players' default channel names, texts of the text table by player 1..3.
constexpr i16 CHANNEL_NAME_TEXTS[4] = {0, 71, 76, 145};
constexpr u32 PLAYER_NAME_BYTES = 41;

#include "sim/records_state.h"
