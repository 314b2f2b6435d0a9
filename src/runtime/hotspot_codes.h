// The action codes of the rooms' click areas: the hotspot table (seg_init_hotspots.cpp) gives
// them to the room's handler, and both name them from here. Codes repeat between rooms (each
// room's handler reads only its own); a code two areas of one room share does the same there.
#pragma once
#include "shell/types.h"

// The building (room 0): the lift shaft comes before the floor strip it lies in.
enum BuildingClick : i8 {
    BUILDING_CLICK_LIFT = 26,           // walk to the lift and open the lift panel
    BUILDING_CLICK_FLOOR = 27,          // walk to a door or a point of the floor
};

// The programme planner (room 31).
enum PlannerClick : i8 {
    PLANNER_CLICK_CHART_PLAYER_1 = 4,   // 4..6: the chart shows that player
    PLANNER_CLICK_CHART_PLAYER_2 = 5,
    PLANNER_CLICK_CHART_PLAYER_3 = 6,
    PLANNER_CLICK_DELETE_TOOL = 10,
    PLANNER_CLICK_PAGE_TODAY = 11,      // slots 1..7
    PLANNER_CLICK_PAGE_TOMORROW = 12,   // slots 8..14
    PLANNER_CLICK_STOCK = 13,           // advertising contracts in stock
    PLANNER_CLICK_ARCHIVE = 14,         // the genre menu
    PLANNER_CLICK_PROGRAMME_COLUMN = 15,
    PLANNER_CLICK_ADVERT_COLUMN = 16,
    PLANNER_CLICK_GENRE_LIST = 23,
    PLANNER_CLICK_SHELF_LIST = 24,
    PLANNER_CLICK_CONTRACT_LIST = 25,
    PLANNER_CLICK_STATISTICS = 51,
    PLANNER_CLICK_PERIOD = 52,          // the chart's period; the balance sheet's day
    PLANNER_CLICK_NEXT_MESSAGE = 55,
    PLANNER_CLICK_BALANCE = 56,
    PLANNER_CLICK_SPEED_20 = 63,        // 63..65: the three game speeds
    PLANNER_CLICK_SPEED_30 = 64,
    PLANNER_CLICK_SPEED_60 = 65,
    PLANNER_CLICK_OPTIONS = 69,
    PLANNER_CLICK_OPTION_TV_FAMILY = 70,  // 70..72: the three option switches
    PLANNER_CLICK_OPTION_TV_PICTURE = 71,
    PLANNER_CLICK_OPTION_MUSIC = 72,
    PLANNER_CLICK_SECOND_VIEW = 76,     // the chart's second view
};

// A player's office (room 1) and its falling-blocks computer.
enum OfficeClick : i8 {
    OFFICE_CLICK_STATION_MAP = 28,
    OFFICE_CLICK_PLANNER = 29,
    OFFICE_CLICK_SAFE = 30,             // the save room
    OFFICE_CLICK_NOTICE = 54,
    OFFICE_CLICK_BLOCKS_FASTER = 62,
    OFFICE_CLICK_DOOR = 68,
    OFFICE_CLICK_BLOCKS_ROTATE_ON = 69,  // 69..72: the four buttons in this order
    OFFICE_CLICK_BLOCKS_ROTATE_BACK = 70,
    OFFICE_CLICK_BLOCKS_LEFT = 71,
    OFFICE_CLICK_BLOCKS_RIGHT = 72,
    OFFICE_CLICK_COMPUTER = 73,
    OFFICE_CLICK_BLOCKS_DROP = 74,      // the well
};

// The boss's answer menu (room 3, sub-state 2).
enum BossClick : i8 {
    BOSS_CLICK_UP = 36,                 // the answer before
    BOSS_CLICK_DOWN = 37,               // the answer after
    BOSS_CLICK_CHOOSE = 73,             // the answer shown
};

// The title screen (room 65).
enum TitleClick : i8 {
    TITLE_CLICK_PLAY_AS_1 = 4,          // 4..6: the human plays that player
    TITLE_CLICK_PLAY_AS_2 = 5,
    TITLE_CLICK_PLAY_AS_3 = 6,
    TITLE_CLICK_NAME_1 = 7,             // 7..9: type that player's name
    TITLE_CLICK_NAME_2 = 8,
    TITLE_CLICK_NAME_3 = 9,
    TITLE_CLICK_QUIT = 36,
    TITLE_CLICK_DIFFICULTY_1 = 63,      // 63..65
    TITLE_CLICK_DIFFICULTY_2 = 64,
    TITLE_CLICK_DIFFICULTY_3 = 65,
    TITLE_CLICK_START = 74,
    TITLE_CLICK_LOAD = 75,
};

// The save room (room 58).
enum SaveRoomClick : i8 {
    SAVE_ROOM_CLICK_YES = 36,
    SAVE_ROOM_CLICK_NO = 37,
    SAVE_ROOM_CLICK_SAVE = 57,
    SAVE_ROOM_CLICK_LOAD = 58,
};

// The news studio (room 2).
enum NewsStudioClick : i8 {
    NEWS_CLICK_PAGE_UP = 47,
    NEWS_CLICK_PAGE_DOWN = 49,
    NEWS_CLICK_OPEN_OWN = 62,           // the owner's desk: open the lists
    NEWS_CLICK_AGENCY_1 = 63,           // 63..65: subscription k, or category tab k with the lists open
    NEWS_CLICK_AGENCY_2 = 64,
    NEWS_CLICK_AGENCY_3 = 65,
    NEWS_CLICK_OPEN = 66,               // the screen: open the lists
    NEWS_CLICK_SLOTS = 67,              // the studio's three news slots
    NEWS_CLICK_AGENCY_LIST = 68,        // the agency list: pick an item
};

// The transmitter map (room 25).
enum StationMapClick : i8 {
    STATION_CLICK_HALF_LEFT = 1,        // 1, 2: the half-country transmitters
    STATION_CLICK_HALF_RIGHT = 2,
    STATION_CLICK_MAP = 3,              // place the carried transmitter
    STATION_CLICK_NETWORK_1 = 4,        // 4..6: show that player's network; 4, 5 in the auction box:
    STATION_CLICK_NETWORK_2 = 5,        // accept the first or second rival's bid
    STATION_CLICK_NETWORK_3 = 6,
    STATION_CLICK_COVERAGE_1 = 7,       // 7..9: that player's coverage, open or close
    STATION_CLICK_COVERAGE_2 = 8,
    STATION_CLICK_COVERAGE_3 = 9,
    STATION_CLICK_LIST = 17,            // sell mode: the list of own stations
    STATION_CLICK_PREVIOUS = 18,
    STATION_CLICK_NEXT = 19,
    STATION_CLICK_SELL = 20,
    STATION_CLICK_SCRAP = 21,           // the auction box; also the information-only row
    STATION_CLICK_BUY = 22,
};

// The film agency (room 8).
enum FilmAgencyClick : i8 {
    FILM_AGENCY_CLICK_COUNTER = 24,     // the dealer's counter: hand a purchase back
    FILM_AGENCY_CLICK_BAG = 33,
    FILM_AGENCY_CLICK_AUCTIONEER = 35,  // the auction screen; sells what is carried
};

// The screenplay agency (room 9).
enum ScriptAgencyClick : i8 {
    SCRIPT_AGENCY_CLICK_HOLDINGS = 33,
    SCRIPT_AGENCY_CLICK_AGENT = 35,
    SCRIPT_AGENCY_CLICK_DESK = 38,      // hand a purchase back
    SCRIPT_AGENCY_CLICK_DOOR = 68,
};

// The supermarket (room 12).
enum SupermarketClick : i8 {
    SUPERMARKET_CLICK_SLOT = 33,        // the present slot
    SUPERMARKET_CLICK_CLERK = 35,       // brings the menu
    SUPERMARKET_CLICK_PRESENTS = 44,    // the menu's two lines
    SUPERMARKET_CLICK_EQUIPMENT = 45,
    SUPERMARKET_CLICK_SHELVES = 53,     // hand the carried present back
};

// The sweetheart's office (room 14).
enum SweetheartClick : i8 {
    SWEETHEART_CLICK_SLOT = 33,         // the present slot
    SWEETHEART_CLICK_HER = 54,          // greet her, or give the carried present
};

// The production shopping list (room 63).
enum ShoppingListClick : i8 {
    SHOPPING_CLICK_PICK_LIST = 35,      // open the list tabs
    SHOPPING_CLICK_LIST_TAB = 36,       // a list tab
    SHOPPING_CLICK_PAGE_BACK = 47,      // candidates
    SHOPPING_CLICK_ROLES_BACK = 48,
    SHOPPING_CLICK_PAGE_ON = 49,
    SHOPPING_CLICK_ROLES_ON = 50,
};

// The advertising agency (room 11).
enum AdAgencyClick : i8 {
    AD_AGENCY_CLICK_BAG = 33,           // the contract list
    AD_AGENCY_CLICK_CLERK = 35,         // signs the taken contracts
    AD_AGENCY_CLICK_RACKS = 38,         // put a carried contract back
    AD_AGENCY_CLICK_RACK_A = 59,        // 59..61: the racks, for the information card
    AD_AGENCY_CLICK_RACK_B = 60,
    AD_AGENCY_CLICK_RACK_C = 61,
};

// The archive (room 4).
enum ArchiveClick : i8 {
    ARCHIVE_CLICK_GENRE_LIST = 23,      // the open genre menu's lines
    ARCHIVE_CLICK_SERIES_TOOL = 31,
    ARCHIVE_CLICK_SHELF = 32,
    ARCHIVE_CLICK_BAG = 33,
    ARCHIVE_CLICK_GENRE_MENU = 34,
};

// The studio (room 5).
enum StudioClick : i8 {
    STUDIO_CLICK_BIN = 10,
    STUDIO_CLICK_HOLDINGS = 33,
    STUDIO_CLICK_DISCARD_LIST = 36,     // the menu's episode marks: the newest list goes
    STUDIO_CLICK_MENU = 40,
    STUDIO_CLICK_SCRIPT_PLACE = 41,
    STUDIO_CLICK_NEW_LIST = 42,
    STUDIO_CLICK_START = 43,
    STUDIO_CLICK_CRITIQUE = 75,
};

// The studio rental plan (room 62): the question box's answers.
enum RentalClick : i8 {
    RENTAL_CLICK_YES = 36,
    RENTAL_CLICK_NO = 37,
};
