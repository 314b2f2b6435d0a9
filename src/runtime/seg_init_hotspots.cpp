// Initial image: hotspot_table, the click areas of every room in priority order (the first row
// that contains the hit point, matches the room and sub-state and passes the owner test wins).
// Rows 143 and 144 are empty: the point (0, 0) of the building with code 0.
#include "runtime/hotspot_codes.h"
#include "runtime/seg_init_tables.h"

// {x1, y1, x2, y2, room, sub-state (-1 any), owner only, code}, // row, room: what the code does
constexpr HotspotEntry seg_init_hotspots[HOTSPOT_COUNT] = {
    {  5,  70,  44, 106, 25,  0, 1,  STATION_CLICK_HALF_LEFT}, //   0 station map: first special station (buy, sell, undo)
    {220,  40, 258,  76, 25,  0, 1,  STATION_CLICK_HALF_RIGHT}, //   1 station map: second special station (buy, sell, undo)
    { 48,   4, 200,  97, 25,  1, 0,  STATION_CLICK_MAP}, //   2 station map: map area: place the carried transmitter
    {256,  68, 293,  78, 25,  0, 0,  STATION_CLICK_NETWORK_1}, //   3 station map: show player 1's network
    {256,  81, 293,  91, 25,  0, 0,  STATION_CLICK_NETWORK_2}, //   4 station map: show player 2's network
    {256,  94, 293, 104, 25,  0, 0,  STATION_CLICK_NETWORK_3}, //   5 station map: show player 3's network
    {294,  68, 311,  78, 25, -1, 0,  STATION_CLICK_COVERAGE_1}, //   6 station map: coverage of player 1 (open or close)
    {294,  81, 311,  91, 25, -1, 0,  STATION_CLICK_COVERAGE_2}, //   7 station map: coverage of player 2
    {294,  94, 311, 104, 25, -1, 0,  STATION_CLICK_COVERAGE_3}, //   8 station map: coverage of player 3
    {264,  36, 311,  46, 25,  0, 1, STATION_CLICK_LIST}, //   9 station map: station list (sell mode)
    {265,  49, 276,  59, 25,  3, 0, STATION_CLICK_PREVIOUS}, //  10 station map: previous station
    {277,  49, 290,  59, 25,  3, 0, STATION_CLICK_NEXT}, //  11 station map: next station
    {291,  49, 311,  59, 25,  3, 0, STATION_CLICK_SELL}, //  12 station map: sell the shown station
    {264,  10, 311,  20, 25,  0, 1, STATION_CLICK_SCRAP}, //  13 station map: information only (no click action)
    {264,  23, 311,  33, 25,  0, 1, STATION_CLICK_BUY}, //  14 station map: buy a transmitter (pick it up)
    { 88,  51, 124,  60, 25,  4, 1,  STATION_CLICK_NETWORK_1}, //  15 station map: accept the first rival's bid
    { 88,  62, 124,  71, 25,  4, 1,  STATION_CLICK_NETWORK_2}, //  16 station map: accept the second rival's bid
    { 88,  84, 143,  93, 25,  4, 1, STATION_CLICK_SCRAP}, //  17 station map: scrap the station without payment
    { 12,  93,  27, 108, 31,  0, 1, PLANNER_CLICK_DELETE_TOOL}, //  18 planner: delete tool
    {296,   8, 311,  23, 31,  0, 1, PLANNER_CLICK_OPTIONS}, //  19 planner: options panel
    {296,  25, 311,  40, 31,  0, 0, PLANNER_CLICK_STOCK}, //  20 planner: advertising contracts in stock
    {296,  42, 311,  57, 31,  0, 1, PLANNER_CLICK_ARCHIVE}, //  21 planner: archive (genre menu)
    {296,  59, 311,  74, 31,  0, 1, PLANNER_CLICK_STATISTICS}, //  22 planner: statistics chart
    {296,  76, 311,  91, 31,  0, 1, PLANNER_CLICK_BALANCE}, //  23 planner: balance sheet
    {296,  93, 311, 108, 31,  0, 1, PLANNER_CLICK_NEXT_MESSAGE}, //  24 planner: next important message
    {200,  12, 288,  99, 31,  1, 0, PLANNER_CLICK_GENRE_LIST}, //  25 planner: genre menu list
    {156,  72, 315, 111, 31,  2, 0, PLANNER_CLICK_SHELF_LIST}, //  26 planner: shelf popup list
    {176,  18, 315, 117, 31,  5, 0, PLANNER_CLICK_CONTRACT_LIST}, //  27 planner: contract list of the stock
    {136, 104, 183, 114, 31,  9, 0, PLANNER_CLICK_PERIOD}, //  28 planner: balance sheet: today/yesterday
    { 12,   8,  59,  18, 31,  7, 0, PLANNER_CLICK_CHART_PLAYER_1}, //  29 planner: chart: player 1
    { 12,  22,  59,  32, 31,  7, 0, PLANNER_CLICK_CHART_PLAYER_2}, //  30 planner: chart: player 2
    { 12,  36,  59,  46, 31,  7, 0, PLANNER_CLICK_CHART_PLAYER_3}, //  31 planner: chart: player 3
    { 12,  56,  59,  66, 31,  7, 0, PLANNER_CLICK_PERIOD}, //  32 planner: chart: cycle the period
    { 12,  70,  59,  80, 31,  7, 0, PLANNER_CLICK_SECOND_VIEW}, //  33 planner: chart: toggle the second view
    {128,  36, 160,  46, 31, 10, 0, PLANNER_CLICK_OPTION_TV_FAMILY}, //  34 planner: option 0 switch (TV family)
    {128,  60, 160,  70, 31, 10, 0, PLANNER_CLICK_OPTION_TV_PICTURE}, //  35 planner: option 1 switch (TV picture)
    {128,  84, 160,  94, 31, 10, 0, PLANNER_CLICK_OPTION_MUSIC}, //  36 planner: option 2 switch (music)
    { 96,  98, 128, 110, 31, 10, 0, PLANNER_CLICK_SPEED_20}, //  37 planner: speed 20
    {128,  98, 160, 110, 31, 10, 0, PLANNER_CLICK_SPEED_30}, //  38 planner: speed 30
    {160,  98, 192, 110, 31, 10, 0, PLANNER_CLICK_SPEED_60}, //  39 planner: speed 60
    { 12,  12,  27,  27, 31, -1, 0, PLANNER_CLICK_PAGE_TODAY}, //  40 planner: page: today (slots 1..7)
    { 12,  30,  27,  45, 31, -1, 0, PLANNER_CLICK_PAGE_TOMORROW}, //  41 planner: page: tomorrow (slots 8..14)
    { 72,   4, 215, 115, 31, -1, 1, PLANNER_CLICK_PROGRAMME_COLUMN}, //  42 planner: programme column (slot = row)
    {216,   4, 279, 115, 31, -1, 1, PLANNER_CLICK_ADVERT_COLUMN}, //  43 planner: advertising column (slot = row)
    {149,   4, 170, 112,  0,  0, 0, BUILDING_CLICK_LIFT}, //  44 building: lift shaft: walk to the lift and open the lift panel
    { 72,   4, 248, 112,  0,  0, 0, BUILDING_CLICK_FLOOR}, //  45 building: floor strip: walk to a door or a point of the floor
    {298,   4, 303,  75,  1,  0, 0, OFFICE_CLICK_STATION_MAP}, //  46 office: station map
    {235,  45, 294,  90,  1,  0, 0, OFFICE_CLICK_PLANNER}, //  47 office: programme planner
    { 62,   8,  90,  62,  1,  0, 1, OFFICE_CLICK_SAFE}, //  48 office: safe: save/load room
    {  6,   4,  57, 106,  1, -1, 0, OFFICE_CLICK_DOOR}, //  49 office: door: leave the office
    {176,  77, 220,  93,  1,  0, 0, OFFICE_CLICK_NOTICE}, //  50 office: notice of the room's owner
    {121,  68, 144,  84,  1,  0, 1, OFFICE_CLICK_COMPUTER}, //  51 office: computer: falling-blocks game
    {189,  89, 201, 100,  1,  2, 0, OFFICE_CLICK_BLOCKS_ROTATE_ON}, //  52 office: blocks: rotate on (pending move 2)
    {202,  89, 214, 100,  1,  2, 0, OFFICE_CLICK_BLOCKS_ROTATE_BACK}, //  53 office: blocks: rotate back (pending move 1)
    {189, 101, 201, 110,  1,  2, 0, OFFICE_CLICK_BLOCKS_LEFT}, //  54 office: blocks: move left (pending move 3)
    {202, 101, 214, 110,  1,  2, 0, OFFICE_CLICK_BLOCKS_RIGHT}, //  55 office: blocks: move right (pending move 4)
    {106,  36, 131,  43,  1,  2, 0, OFFICE_CLICK_BLOCKS_FASTER}, //  56 office: blocks: faster (delay - 1)
    {136,   8, 185, 109,  1,  2, 0, OFFICE_CLICK_BLOCKS_DROP}, //  57 office: blocks: well (drop, pending move 5)
    {144,  12, 232, 100,  4,  1, 0, 23}, //  58 archive: genre menu list
    {235,  13, 277,  56,  4,  0, 0, 34}, //  59 archive: genre menu button
    {220,   4, 240,  35,  4,  0, 0, 31}, //  60 archive: series information tool
    {160,  48, 195,  77,  4, -1, 1, 32}, //  61 archive: shelf items / drop on the shelf
    { 16,  40, 127,  87,  4, -1, 1, 33}, //  62 archive: bag
    { 90,  80, 105,  95,  8,  2, 0, 36}, //  63 film agency: (no click action)
    {142,  80, 157,  95,  8,  2, 0, 37}, //  64 film agency: (no click action)
    {106,  80, 121,  95,  8,  3, 0, 36}, //  65 film agency: (no click action)
    {190,  80, 205,  95,  8,  3, 0, 37}, //  66 film agency: (no click action)
    {216,  24, 279, 103,  8, -1, 0, FILM_AGENCY_CLICK_BAG}, //  67 film agency: bag
    { 81,  61, 173,  97,  8, -1, 0, FILM_AGENCY_CLICK_COUNTER}, //  68 film agency: dealer's counter
    { 17,  17,  58,  55,  8, -1, 0, FILM_AGENCY_CLICK_AUCTIONEER}, //  69 film agency: auctioneer
    {103,  15, 130,  59, 11,  0, 0, AD_AGENCY_CLICK_CLERK}, //  70 advertising agency: clerk: commit the taken contracts
    {111,  76, 134, 106, 11,  0, 0, AD_AGENCY_CLICK_RACK_A}, //  71 advertising agency: rack A (information only)
    {131,  61, 162,  91, 11,  0, 0, AD_AGENCY_CLICK_RACK_B}, //  72 advertising agency: rack B (information only)
    {157,  43, 180,  73, 11,  0, 0, AD_AGENCY_CLICK_RACK_C}, //  73 advertising agency: rack C (information only)
    {105,  62, 163, 106, 11, -1, 0, AD_AGENCY_CLICK_RACKS}, //  74 advertising agency: racks (drop a carried contract back)
    {151,  43, 181,  74, 11, -1, 0, AD_AGENCY_CLICK_RACKS}, //  75 advertising agency: racks (drop a carried contract back)
    {216,  24, 287, 103, 11, -1, 0, AD_AGENCY_CLICK_BAG}, //  76 advertising agency: bag (contract list)
    {  4,   4,  68,  56,  9, -1, 0, SCRIPT_AGENCY_CLICK_DOOR}, //  77 screenplay agency: door: leave the agency
    { 91,  35, 140,  63,  9, -1, 0, SCRIPT_AGENCY_CLICK_DESK}, //  78 screenplay agency: desk (drop a carried screenplay back)
    { 16,  56,  79, 103,  9, -1, 0, SCRIPT_AGENCY_CLICK_HOLDINGS}, //  79 screenplay agency: bag (screenplay holdings)
    {193,  35, 247,  86,  9,  0, 0, SCRIPT_AGENCY_CLICK_AGENT}, //  80 screenplay agency: agent: sub-state 3, the rebuff
    {  4,   4,  97, 110, 10,  0, 0, 39}, //  81 estate agent: rental plan
    {117,  80, 132,  95, 62, -1, 0, 36}, //  82 studio rental: yes
    {187,  80, 202,  95, 62, -1, 0, 37}, //  83 studio rental: no
    { 14,  28,  39,  57,  5,  0, 1, 40}, //  84 studio: studio menu
    {238,  70, 289, 113,  5, -1, 1, 41}, //  85 studio: studio screenplay slot
    {240,  16, 303,  55,  5, -1, 1, 33}, //  86 studio: bag (screenplay holdings)
    { 50,  85,  77, 120,  5, -1, 1, 10}, //  87 studio: waste bin (discard the carried screenplay)
    { 90,  44, 215,  51,  5,  3, 0, 42}, //  88 studio: menu: new shopping list
    { 90,  52, 215,  59,  5,  3, 0, 75}, //  89 studio: menu: critique
    { 90,  60, 215,  67,  5,  3, 0, 43}, //  90 studio: menu: start the production
    {216,  44, 252,  67,  5,  3, 0, 36}, //  91 studio: menu: discard the newest shopping list
    {106,  80, 121,  95,  5,  4, 0, 36}, //  92 studio: (no click action)
    {190,  80, 205,  95,  5,  4, 0, 37}, //  93 studio: (no click action)
    {106,  80, 121,  95,  5,  5, 0, 36}, //  94 studio: (no click action)
    {190,  80, 205,  95,  5,  5, 0, 37}, //  95 studio: (no click action)
    {  8,  22,  41, 113, 12,  0, 0, 35}, //  96 supermarket: clerk: sub-state 6, the menu
    { 60,  36, 200,  51, 12,  1, 0, 44}, //  97 supermarket: menu: presents
    { 60,  60, 200,  75, 12,  1, 0, 45}, //  98 supermarket: menu: production equipment
    { 16,  64,  63, 103, 12,  3, 0, 33}, //  99 supermarket: present slot
    { 16,  64,  63, 103, 12,  4, 0, 33}, // 100 supermarket: present slot
    { 16,  64,  63, 103, 12,  5, 0, 33}, // 101 supermarket: present slot
    { 84,   4, 308,  92, 12, -1, 0, 53}, // 102 supermarket: shelves: return the carried present
    { 53,   6,  60,  65, 63,  2, 0, 36}, // 103 shopping list: list choice: pick a shopping list
    { 56,   7,  72,  22, 63, -1, 0, 47}, // 104 shopping list: candidates: previous page
    { 76,   7,  91,  22, 63, -1, 0, 49}, // 105 shopping list: candidates: next page
    { 12,  77,  27,  92, 63, -1, 0, 48}, // 106 shopping list: roles: scroll up
    { 12,  94,  27, 109, 63, -1, 0, 50}, // 107 shopping list: roles: scroll down
    {  8,  22,  41,  50, 63, -1, 0, 35}, // 108 shopping list: list choice panel
    { 69,  73, 146, 112,  2,  0, 1, NEWS_CLICK_OPEN_OWN}, // 109 news studio: open the lists (owner)
    {  4,  75,  19,  94,  2,  0, 1, NEWS_CLICK_AGENCY_1}, // 110 news studio: subscription 1
    { 21,  75,  41,  94,  2,  0, 1, NEWS_CLICK_AGENCY_2}, // 111 news studio: subscription 2
    { 42,  75,  62,  94,  2,  0, 1, NEWS_CLICK_AGENCY_3}, // 112 news studio: subscription 3
    { 68,   8, 145,  68,  2,  0, 0, NEWS_CLICK_OPEN}, // 113 news studio: open the lists
    {166,   7, 307, 108,  2, -1, 1, NEWS_CLICK_SLOTS}, // 114 news studio: news slots of the studio
    { 12,  41, 156, 108,  2,  1, 1, NEWS_CLICK_AGENCY_LIST}, // 115 news studio: agency list (pick a news item)
    { 12,   8,  32,  28,  2,  1, 1, NEWS_CLICK_AGENCY_1}, // 116 news studio: category 1
    { 36,   8,  56,  28,  2,  1, 1, NEWS_CLICK_AGENCY_2}, // 117 news studio: category 2
    { 60,   8,  80,  28,  2,  1, 1, NEWS_CLICK_AGENCY_3}, // 118 news studio: category 3
    {100,   8, 115,  23,  2,  1, 1, NEWS_CLICK_PAGE_UP}, // 119 news studio: list: up
    {120,   8, 135,  23,  2,  1, 1, NEWS_CLICK_PAGE_DOWN}, // 120 news studio: list: down
    {120,  37, 160,  80, 14, -1, 0, 54}, // 121 sweetheart: the sweetheart
    { 16,  64,  63, 103, 14, -1, 0, 33}, // 122 sweetheart: present slot
    { 72,   8, 104,  48, 14, -1, 0, 74}, // 123 sweetheart: information only (no click action)
    {128,  72, 143,  87, 58,  1, 0, SAVE_ROOM_CLICK_YES}, // 124 save/load: yes
    {184,  72, 199,  87, 58,  1, 0, SAVE_ROOM_CLICK_NO}, // 125 save/load: no
    {123,  64, 146,  87, 58,  2, 0, SAVE_ROOM_CLICK_SAVE}, // 126 save/load: save
    {181,  64, 204,  87, 58,  2, 0, SAVE_ROOM_CLICK_LOAD}, // 127 save/load: load
    {172,  76, 299, 107,  3,  2, 1, BOSS_CLICK_CHOOSE}, // 128 boss: choose the highlighted answer
    {156,  76, 171,  91,  3,  2, 1, BOSS_CLICK_UP}, // 129 boss: answer: up
    {156,  92, 171, 107,  3,  2, 1, BOSS_CLICK_DOWN}, // 130 boss: answer: down
    { 28,  44, 100,  56, 65,  0, 0, TITLE_CLICK_NAME_1}, // 131 title: type the name of player 1
    { 28,  58, 100,  70, 65,  0, 0, TITLE_CLICK_PLAY_AS_1}, // 132 title: play as player 1
    {124,  44, 196,  56, 65,  0, 0, TITLE_CLICK_NAME_2}, // 133 title: type the name of player 2
    {124,  58, 196,  70, 65,  0, 0, TITLE_CLICK_PLAY_AS_2}, // 134 title: play as player 2
    {220,  44, 292,  56, 65,  0, 0, TITLE_CLICK_NAME_3}, // 135 title: type the name of player 3
    {220,  58, 292,  70, 65,  0, 0, TITLE_CLICK_PLAY_AS_3}, // 136 title: play as player 3
    { 28,  76, 100,  88, 65,  0, 0, TITLE_CLICK_DIFFICULTY_1}, // 137 title: difficulty 1
    {124,  76, 196,  88, 65,  0, 0, TITLE_CLICK_DIFFICULTY_2}, // 138 title: difficulty 2
    {220,  76, 292,  88, 65,  0, 0, TITLE_CLICK_DIFFICULTY_3}, // 139 title: difficulty 3
    { 24,  94, 104, 108, 65,  0, 0, TITLE_CLICK_START}, // 140 title: start
    {120,  94, 200, 108, 65,  0, 0, TITLE_CLICK_LOAD}, // 141 title: load a game
    {216,  94, 296, 108, 65,  0, 0, TITLE_CLICK_QUIT}, // 142 title: quit
    {  0,   0,   0,   0,  0,  0, 0,  0}, // 143 unused
    {  0,   0,   0,   0,  0,  0, 0,  0}, // 144 unused
};
