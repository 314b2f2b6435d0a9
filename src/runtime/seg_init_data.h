// Offsets of the tables that the image receives as initial contents, the click-area record, and
// the list of initial blocks and strings (for code and tests that need to know what is preset).
#pragma once
#include "shell/types.h"

// Tables of the initial image, by owner.
constexpr u32 TREND_TABLE = 0x0094;              // five {i16 genre, i16 factor in tenths}
constexpr u32 ADVERT_MIN_VIEWERS = 0x00A4;       // i32 by contract level 1..10 (level 1 at 0x00A8)
constexpr u32 RIVAL_PLAYERS = 0x00F2;            // two bytes: the rivals' player numbers
constexpr u32 TXT_GLYPH_INDEX = 0x012E;          // 256 bytes: glyph of each character code
constexpr u32 TXT_GLYPH_WIDTH = 0x022E;          // 256 bytes: ink width of each code's glyph
constexpr u32 FILM_AGENCY_OFFER_RECTS = 0x032E;  // {i16 x1, y1, x2, y2} by offer 1..10 (row 0 empty)
constexpr u32 BLOCKS_PIECES = 0x039C;            // 7 pieces x 4 rotations x 16 cells, column-major
constexpr u32 BLOCKS_PIECE_BASE = 0x035C;        // piece b (1..7) at BLOCKS_PIECE_BASE + 64b
constexpr u32 TXT_LANGUAGE_RESOURCES = 0x055E;   // u16[2][8]: German, then English
constexpr u32 MONITOR_PICTURES = 0x059E;         // four {i16 resource, i16 sheet-cache slot}
constexpr u32 MONITOR_PICTURE = 0x05AE;          // i16: the office monitor's last picture
constexpr u32 BOSS_ANSWER_COUNTS = 0x05E8;       // i16 by answer set 1..5
constexpr u32 NEWS_ITEM_FRAME_STYLES = 0x0602;   // bytes by agency category 1..3
constexpr u32 HOTSPOT_TABLE = 0x0636;            // HotspotEntry[HOTSPOT_COUNT]
constexpr int HOTSPOT_COUNT = 145;
constexpr u32 TXT_MALFORMED_MARKER = 0x0D1A;     // four letters and a NUL
constexpr u32 BLOCKS_PIECE_VALUES = 0x0D2A;      // i8 by piece 1..7
constexpr u32 BLOCKS_DRAWN_X = 0x0D31;           // i16, 999 = not drawn
constexpr u32 UI_EDIT_CURSOR = 0x0D33;           // the line editor's cursor text "["
constexpr u32 INPUT_REPEAT_DIR = 0x0D36;
constexpr u32 INPUT_REPEAT_STEP = 0x0D38;        // i16, 2 at start
constexpr u32 ROOM_ANIM_LAST = 0x0D40;           // i16, -1 at start
constexpr u32 ROOM_STUDIO_POPUP_FRAMES = 0x0D5A; // four {entry, x, y} bytes
constexpr u32 ROOM_SUPERMARKET_FRAMES = 0x0D6C;  // shopkeeper positions
constexpr u32 ROOM_ESTATE_AGENT_FRAMES = 0x0D7A; // agent frame position by pile index
constexpr u32 ROOM_SCRIPT_AGENCY_FRAMES = 0x0D82; // eight {entry, x, y} bytes
constexpr u32 ROOM_OFFICE_PILE = 0x0DAD;         // 31 {i16 x, i16 y}
constexpr u32 ROOM_OFFICE_SMALL_PILE = 0x0E29;   // five {i16 dx, i16 dy, i16 entry}
constexpr u32 ROOM_ESTATE_STACKS = 0x0E47;       // four {x, y} bytes
constexpr u32 ROOM_ESTATE_FILES = 0x0E4F;        // eight {x, y} bytes
constexpr u32 ROOM_ESTATE_PILE_PICTURES = 0x0E5F; // four {x, y} bytes
constexpr u32 CLOSING_KEYFRAMES = 0x0E67;        // six {frame, entry, x, y} bytes
constexpr u32 BUILDING_DAY_NIGHT = 0x117C;
constexpr u32 BUILDING_OBJECT_KINDS = 0x117E;    // 12 {entry, width, height} signed bytes
constexpr u32 BUILDING_DRAWN_TOP = 0x11A2;
constexpr u32 NEWS_CLASS_THRESHOLDS = 0x11E6;    // two copies of six bytes
constexpr u32 TRANSMITTER_DISC = 0x11F2;         // 16 u32 row masks, 2 bits per cell
constexpr u32 STATION_CELL_WEIGHTS = 0x1272;     // three copies of i16[4]
constexpr u32 STATION_PRICE_TIERS = 0x128A;      // i32[4]
constexpr u32 NEWS_PRICE_BY_CLASS = 0x129A;      // i16[6]
constexpr u32 SUBSCRIPTION_MIN_IMAGE = 0x12A6;   // i16 by category 0..3
constexpr u32 UI_BAG_PANEL_RECTS = 0x12E6;       // seven {x1, y1, x2, y2} cell bytes, kinds 1..7
constexpr u32 UI_PANEL_FRAME_STYLES = 0x132E;    // first sheet entry by frame style 0..7
constexpr u32 BOSS_ANSWERS = 0x1490;             // {i16 set, i16 choice, i16 text}, zero row last
constexpr u32 SETUP_FRAME_STYLES = 0x14F0;       // three bytes
constexpr u32 RIVAL_NEWS_QUALITY = 0x15FA;       // i16 by image rank
constexpr u32 MUSIC_ROOM = 0x1606;               // i16 -1, then music_left_room i16 -1
constexpr u32 INTRO_SCENES = 0x161C;             // {i16 picture, i16 stream 1..3}, scene s at 0x1614 + 8s
constexpr u32 INTRO_NEXT_STREAM = 0x168C;        // i16, 1 at start
constexpr u32 INPUT_KEY_ASCII_MAP = 0x16AC;      // 130 bytes, 0xFF = no key
constexpr u32 INPUT_KEY_SCAN_MAP = 0x172E;       // 130 bytes, 0xFF = no key
constexpr u32 RAND_STATE = 0x1940;               // i32, 1 at start

// One click area: a screen rectangle (edges included) live in one room and sub-state.
struct HotspotEntry {
    i16 x1;
    i16 y1;
    i16 x2;
    i16 y2;
    i8 room;        // compared signed with the current room
    i8 substate;    // -1 = every sub-state
    u8 owner_only;  // 1 = only while the human owns the room shown
    i8 code;        // action code handed to the room's handler
} PACKED;
static_assert(sizeof(HotspotEntry) == 12, "HotspotEntry is a 12-byte image row");

// One preset region of the image: its offset, byte count and contents.
struct SegInitItem {
    u32 offset;
    u32 length;
    const void *data;
};

// The initial blocks and the initial strings (each counted with its NUL), in copy order.
constexpr int SEG_INIT_BLOCK_COUNT = 57;
constexpr int SEG_INIT_STRING_COUNT = 123;
extern const SegInitItem seg_init_blocks[SEG_INIT_BLOCK_COUNT];
extern const SegInitItem seg_init_strings[SEG_INIT_STRING_COUNT];
