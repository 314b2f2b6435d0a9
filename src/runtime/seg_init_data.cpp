// Initial contents of the image: the 57 preset blocks and the 123 preset strings, copied into the
// cleared image at start-up. The lists are checked at compile time: every block has exactly its
// stated byte count, and no two regions overlap.
#include "runtime/seg.h"
#include "runtime/seg_init_tables.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the image tables are laid out little-endian");

namespace {

// A block whose contents must be exactly `N` bytes long.
template <u32 N, class T> constexpr SegInitItem seg_block(u32 offset, const T &data)
{
    static_assert(sizeof(T) == N, "initial block differs from its byte count");
    return {offset, N, &data};
}

// A string copied with its NUL.
template <std::size_t N> constexpr SegInitItem seg_string(u32 offset, const char (&text)[N])
{
    return {offset, (u32)N, text};
}

// Trend table: five {genre, factor in tenths}; no genres yet.
constexpr i16 TREND_INIT[10] = {0, 13, 0, 15, 0, 13, 0, 10, 0, 10};
// Minimum audience of advertising contract levels 1..10.
constexpr i32 ADVERT_MIN_VIEWERS_INIT[10] = {0,        250000,   500000,   1000000,  2500000,
                                             5000000,  10000000, 25000000, 50000000, 100000000};
// Four {amount, 0} pairs that nothing reads.
constexpr i32 UNUSED_AMOUNTS[8] = {50000, 0, 100000, 0, 250000, 0, 500000, 0};
constexpr u8 RIVAL_PLAYERS_INIT[2] = {2, 3};
// Row 0 unused, then the film agency's offer rectangles 1..10 {x1, y1, x2, y2}; the
// falling-blocks screen reads the same rows.
constexpr i16 OFFER_RECTS[11][4] = {
    {0, 0, 0, 0},         {81, 66, 97, 101},   {92, 65, 107, 99},   {99, 65, 117, 97},
    {109, 64, 125, 96},   {119, 63, 133, 94},  {126, 62, 141, 92},  {136, 61, 151, 90},
    {142, 60, 159, 88},   {151, 60, 166, 86},  {159, 60, 172, 85},
};
// txt_language_resources: text table, cast names, films, series, scripts, advert texts, news,
// news words; German row, then English row.
constexpr u16 LANGUAGE_RESOURCES[2][8] = {
    {199, 42, 207, 47, 45, 46, 49, 44},
    {253, 246, 252, 251, 250, 249, 248, 247},
};
// Room manager's table of 13 words, indexed from 1.
constexpr i16 ROOM_TABLE_0580[13] = {81, 16, 43, 72, 105, 65, 50, 38, 41, 55, 46, 56, 31};
// Last shown minute and last refreshed minute of the status clock.
constexpr i16 CLOCK_MINUTES_INIT[2] = {-1, -1};
// Office monitor pictures {resource, sheet-cache slot}: test picture, news, advert, channel.
constexpr i16 MONITOR_PICTURES_INIT[4][2] = {{220, 14}, {236, 9}, {237, 10}, {238, 11}};
constexpr i16 MONITOR_PICTURE_INIT = 220;
constexpr i16 BOSS_ANSWER_COUNTS_INIT[5] = {3, 2, 3, 3, 3};
constexpr u8 NEWS_ITEM_FRAME_STYLES_INIT[3] = {22, 21, 24};
constexpr i8 BLOCKS_PIECE_VALUES_INIT[7] = {10, 8, 8, 6, 6, 6, 4};
constexpr i16 BLOCKS_DRAWN_X_INIT = 999;
constexpr i16 INPUT_REPEAT_STEP_INIT = 2;
constexpr i16 ROOM_ANIM_LAST_INIT = -1;
// Studio popup frames {entry, x, y}.
constexpr u8 STUDIO_POPUP_FRAMES[4][3] = {{2, 4, 49}, {3, 4, 49}, {4, 7, 0}, {5, 7, 1}};
// Supermarket sub-state 1 and 2 frame positions {x, y}.
constexpr u8 SUPERMARKET_MENU_FRAMES[3][2] = {{29, 11}, {30, 6}, {32, 4}};
// Shopkeeper positions while bringing the catalogue: six i16 x, then the last pair as bytes.
struct ShopkeeperFrames {
    i16 x[6];
    u8 last[2];
} PACKED;
constexpr ShopkeeperFrames SHOPKEEPER_FRAMES = {{6, 5, 5, 5, 5, 6}, {6, 1}};
// Estate agent frame {x, y} by pile picture index.
constexpr u8 ESTATE_AGENT_FRAMES[4][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 1}};
// Screenplay agency clerk frames {entry, x, y}.
constexpr u8 SCRIPT_AGENCY_FRAMES[8][3] = {
    {4, 24, 18}, {7, 24, 18}, {8, 24, 17}, {9, 24, 12},
    {26, 24, 17}, {27, 24, 21}, {9, 24, 12}, {9, 24, 12},
};
// Frame sequence of the status panel's state-2 animation.
constexpr u8 FIGURE_FRAMES_0D9C[17] = {3, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 6, 7, 6, 5, 4, 3};
// Small office pile: {dx, dy, entry} from the pile base.
constexpr i16 OFFICE_SMALL_PILE[5][3] = {{6, 5, 3}, {14, 2, 4}, {0, 1, 5}, {14, 4, 6}, {7, 0, 3}};
// Estate agent pile picture {x, y} by pile index.
constexpr u8 ESTATE_PILE_PICTURES[4][2] = {{221, 28}, {221, 25}, {221, 29}, {216, 26}};
// Closing sequence keyframes {frame, sprite entry, x, y}.
constexpr u8 CLOSING_KEYFRAMES_INIT[6][4] = {
    {90, 2, 127, 69}, {92, 3, 142, 87}, {94, 4, 152, 97},
    {96, 5, 156, 104}, {98, 6, 158, 104}, {100, 0, 0, 0},
};
constexpr i16 BUILDING_DAY_NIGHT_INIT = 1;  // day
// Building object kinds 1..12: {entry of the object sheet, width px, height px}.
constexpr i8 BUILDING_OBJECT_KINDS_INIT[12][3] = {
    {9, 24, 24},  {11, 24, 24}, {13, 24, 24}, {20, 32, 17}, {21, 16, 13}, {22, 16, 10},
    {23, 24, 11}, {24, 16, 21}, {25, 24, 15}, {26, 32, 28}, {28, 24, 28}, {7, 8, 10},
};
constexpr i16 BUILDING_DRAWN_TOP_INIT = 5;
// Building events' table: three rows of five words.
constexpr i16 EVENT_TABLE_11A6[15] = {1385, 1094, 803, 532, 0,   1410, 1134, 853,
                                      567,  276,  1154, 868, 572, 276,  0};
// News quality thresholds of the price classes, for new items and for ageing.
constexpr u8 NEWS_CLASS_THRESHOLDS_NEW[6] = {15, 30, 40, 50, 60, 100};
constexpr u8 NEWS_CLASS_THRESHOLDS_AGEING[6] = {15, 30, 40, 50, 60, 100};
// Coverage cell weights of classes 0..3, for the cell reader, the rectangle sum and the disc sum.
constexpr i16 CELL_WEIGHTS[3][4] = {{0, 1, 10, 100}, {0, 1, 10, 100}, {0, 1, 10, 100}};
constexpr i32 STATION_PRICE_TIERS_INIT[4] = {50000, 100000, 250000, 500000};
constexpr i16 NEWS_PRICE_BY_CLASS_INIT[6] = {1000, 2000, 3000, 4000, 6000, 8000};
constexpr i16 SUBSCRIPTION_MIN_IMAGE_INIT[4] = {0, 5, 10, 15};
// Award bonus: image gained by the winner of award kinds 1..4.
constexpr i16 AWARD_BONUS[4] = {8, 4, 6, 6};
// Panel frame styles 0..7 (first of nine sheet entries), then bytes the news studio reads.
constexpr u8 PANEL_FRAME_STYLES[17] = {12, 21, 34, 43, 52, 61, 70, 79, 6, 27, 49, 5, 4, 7, 5, 4, 7};
constexpr u8 SETUP_FRAME_STYLES_INIT[3] = {4, 7, 5};
// A zero, then the rivals' base budget percentages of pots 1..6 (sum 100).
constexpr u8 RIVAL_BASE_PERCENT_INIT[7] = {0, 5, 28, 14, 18, 35, 0};
// Percentages a rival may bid for a sold transmitter.
constexpr u8 RIVAL_BID_PERCENT[4] = {15, 30, 40, 45};
constexpr i16 RIVAL_NEWS_QUALITY_INIT[4] = {30, 50, 70, 90};
constexpr i16 MUSIC_ROOMS_INIT[2] = {-1, -1};  // music_room, music_left_room
constexpr i16 INTRO_NEXT_STREAM_INIT = 1;
// Intro byte table.
constexpr u8 INTRO_TABLE_168E[18] = {2, 1, 255, 0, 127, 0, 63, 0, 31, 0, 15, 0, 7, 0, 3, 0, 1, 0};
constexpr i32 RAND_STATE_INIT = 1;

} // namespace

extern constexpr SegInitItem seg_init_blocks[SEG_INIT_BLOCK_COUNT] = {
    seg_block<20>(TREND_TABLE, TREND_INIT),
    seg_block<40>(0x00A8, ADVERT_MIN_VIEWERS_INIT),
    seg_block<32>(0x00D0, UNUSED_AMOUNTS),
    seg_block<2>(RIVAL_PLAYERS, RIVAL_PLAYERS_INIT),
    seg_block<256>(TXT_GLYPH_INDEX, seg_init_glyphs.index),
    seg_block<256>(TXT_GLYPH_WIDTH, seg_init_glyphs.width),
    seg_block<88>(FILM_AGENCY_OFFER_RECTS, OFFER_RECTS),
    seg_block<448>(BLOCKS_PIECES, seg_init_blocks_pieces),
    seg_block<32>(TXT_LANGUAGE_RESOURCES, LANGUAGE_RESOURCES),
    seg_block<26>(0x0580, ROOM_TABLE_0580),
    seg_block<4>(0x059A, CLOCK_MINUTES_INIT),
    seg_block<16>(MONITOR_PICTURES, MONITOR_PICTURES_INIT),
    seg_block<2>(MONITOR_PICTURE, MONITOR_PICTURE_INIT),
    seg_block<10>(BOSS_ANSWER_COUNTS, BOSS_ANSWER_COUNTS_INIT),
    seg_block<3>(NEWS_ITEM_FRAME_STYLES, NEWS_ITEM_FRAME_STYLES_INIT),
    seg_block<1740>(HOTSPOT_TABLE, seg_init_hotspots),
    seg_block<7>(BLOCKS_PIECE_VALUES, BLOCKS_PIECE_VALUES_INIT),
    seg_block<2>(BLOCKS_DRAWN_X, BLOCKS_DRAWN_X_INIT),
    seg_block<2>(INPUT_REPEAT_STEP, INPUT_REPEAT_STEP_INIT),
    seg_block<2>(ROOM_ANIM_LAST, ROOM_ANIM_LAST_INIT),
    seg_block<12>(ROOM_STUDIO_POPUP_FRAMES, STUDIO_POPUP_FRAMES),
    seg_block<6>(0x0D66, SUPERMARKET_MENU_FRAMES),
    seg_block<14>(ROOM_SUPERMARKET_FRAMES, SHOPKEEPER_FRAMES),
    seg_block<8>(ROOM_ESTATE_AGENT_FRAMES, ESTATE_AGENT_FRAMES),
    seg_block<24>(ROOM_SCRIPT_AGENCY_FRAMES, SCRIPT_AGENCY_FRAMES),
    seg_block<17>(0x0D9C, FIGURE_FRAMES_0D9C),
    seg_block<124>(ROOM_OFFICE_PILE, seg_init_office_pile),
    seg_block<30>(ROOM_OFFICE_SMALL_PILE, OFFICE_SMALL_PILE),
    seg_block<24>(ROOM_ESTATE_STACKS, seg_init_estate_piles),
    seg_block<8>(ROOM_ESTATE_PILE_PICTURES, ESTATE_PILE_PICTURES),
    seg_block<24>(CLOSING_KEYFRAMES, CLOSING_KEYFRAMES_INIT),
    seg_block<2>(BUILDING_DAY_NIGHT, BUILDING_DAY_NIGHT_INIT),
    seg_block<36>(BUILDING_OBJECT_KINDS, BUILDING_OBJECT_KINDS_INIT),
    seg_block<2>(BUILDING_DRAWN_TOP, BUILDING_DRAWN_TOP_INIT),
    seg_block<30>(0x11A6, EVENT_TABLE_11A6),
    seg_block<6>(NEWS_CLASS_THRESHOLDS, NEWS_CLASS_THRESHOLDS_NEW),
    seg_block<6>(0x11EC, NEWS_CLASS_THRESHOLDS_AGEING),
    seg_block<64>(TRANSMITTER_DISC, seg_init_disc),
    seg_block<24>(STATION_CELL_WEIGHTS, CELL_WEIGHTS),
    seg_block<16>(STATION_PRICE_TIERS, STATION_PRICE_TIERS_INIT),
    seg_block<12>(NEWS_PRICE_BY_CLASS, NEWS_PRICE_BY_CLASS_INIT),
    seg_block<8>(SUBSCRIPTION_MIN_IMAGE, SUBSCRIPTION_MIN_IMAGE_INIT),
    seg_block<8>(0x12AE, AWARD_BONUS),
    seg_block<28>(UI_BAG_PANEL_RECTS, seg_init_bag_panel_rects),
    seg_block<17>(UI_PANEL_FRAME_STYLES, PANEL_FRAME_STYLES),
    seg_block<90>(BOSS_ANSWERS, seg_init_boss_answers),
    seg_block<3>(SETUP_FRAME_STYLES, SETUP_FRAME_STYLES_INIT),
    seg_block<7>(0x15EC, RIVAL_BASE_PERCENT_INIT),
    seg_block<4>(0x15F6, RIVAL_BID_PERCENT),
    seg_block<8>(RIVAL_NEWS_QUALITY, RIVAL_NEWS_QUALITY_INIT),
    seg_block<4>(MUSIC_ROOM, MUSIC_ROOMS_INIT),
    seg_block<112>(INTRO_SCENES, seg_init_intro_scenes),
    seg_block<2>(INTRO_NEXT_STREAM, INTRO_NEXT_STREAM_INIT),
    seg_block<18>(0x168E, INTRO_TABLE_168E),
    seg_block<130>(INPUT_KEY_ASCII_MAP, seg_init_key_maps.ascii),
    seg_block<130>(INPUT_KEY_SCAN_MAP, seg_init_key_maps.scan),
    seg_block<4>(RAND_STATE, RAND_STATE_INIT),
};

// Format strings of the '#' formatter and list layouts of the dialogs.
extern constexpr SegInitItem seg_init_strings[SEG_INIT_STRING_COUNT] = {
    seg_string(0x05B5, "#02d:#02d"),
    seg_string(0x05C0, "#*13s"),
    seg_string(0x05C6, "#*13s"),
    seg_string(0x05CC, "#*13s"),
    seg_string(0x05D2, "#s~#s"),
    seg_string(0x05D8, "#02d:#02d"),
    seg_string(0x0605, "#s#s#s"),
    seg_string(0x060C, "#s#s"),
    seg_string(0x0611, "#*51s"),
    seg_string(0x0617, "*** #02d:00 #_5s ** $ #_5d ***"),
    seg_string(0x0D1A, "oops"),
    seg_string(0x0D1F, "-"),
    seg_string(0x0D21, "-"),
    seg_string(0x0D33, "["),
    seg_string(0x0E8E, "-01"),
    seg_string(0x0E92, "107 --- 1-- --- 1-- --- 1--"),
    seg_string(0x0EAE, "303 1-- 1--"),
    seg_string(0x0EBA, "302 2--"),
    seg_string(0x0EC2, "#s~$ #d"),
    seg_string(0x0ECA, " "),
    seg_string(0x0ECC, "301 214 2-- 2-- 2-- 121 232 2-- 143 2-- 2-- 151"),
    seg_string(0x0EFC, "302 3-- 213 2-- 2-- 121 232 2-- 143 2-- 2-- 151"),
    seg_string(0x0F2C, "$ #l"),
    seg_string(0x0F31, "204 1-- 2-- 1--"),
    seg_string(0x0F41, "204 1-- 2-- 1--"),
    seg_string(0x0F51, "106 --- 1-- --- 1-- ---"),
    seg_string(0x0F69, "104 --- 1-- ---"),
    seg_string(0x0F79, "311 223 2-- 2-- 133 1-- 2-- 141 203 2-- 2--"),
    seg_string(0x0FA5, " "),
    seg_string(0x0FA7, "301 234 2-- 2-- 2-- 111 221 241"),
    seg_string(0x0FC7, "$ #l"),
    seg_string(0x0FCC, "(---)"),
    seg_string(0x0FD2, "#s #01d #s~"),
    seg_string(0x0FDF, "(---)"),
    seg_string(0x0FE5, "(---)"),
    seg_string(0x0FEB, "#d. #*13s #s"),
    seg_string(0x0FF8, "301 112 1-- 221 231 241 251 261 301"),
    seg_string(0x101C, "302 3-- 214 2-- 2-- 2--"),
    seg_string(0x1034, "#s~(#s):~#s"),
    seg_string(0x1040, "#s:~#s"),
    seg_string(0x1047, "#s"),
    seg_string(0x104A, "#32f~#32f~#32f"),
    seg_string(0x1059, "#s (#s)"),
    seg_string(0x1061, "107 1-- 1-- 1-- 1-- 1-- 1--"),
    seg_string(0x107D, "301 213 2-- 1--"),
    seg_string(0x108D, "#d. #s"),
    seg_string(0x1094, "301 112 1-- 123 2-- 1--"),
    seg_string(0x10AC, " "),
    seg_string(0x10AE, "#s~#s#s"),
    seg_string(0x10B6, " "),
    seg_string(0x10B8, "#s~#s~#d.#s#s"),
    seg_string(0x10C6, "???"),
    seg_string(0x10CA, "**** #5s ***** (#_2d%) ****"),
    seg_string(0x10E6, "**** #6s **** (#_2d%) ****"),
    seg_string(0x1101, " "),
    seg_string(0x1103, "#s, "),
    seg_string(0x1109, "#s#s#s"),
    seg_string(0x1110, " "),
    seg_string(0x1112, " "),
    seg_string(0x1114, " "),
    seg_string(0x1116, "301 214 2-- 2-- 2-- 121 233 2-- 2-- 161 251 241"),
    seg_string(0x1146, "302 3-- 213 2-- 2-- 121 233 2-- 2-- 161 251 241"),
    seg_string(0x1176, "$ #l"),
    seg_string(0x11C4, "#d"),
    seg_string(0x11C7, "#s #s"),
    seg_string(0x11CD, "#s #s "),
    seg_string(0x11D4, "#s #s "),
    seg_string(0x11DB, "  "),
    seg_string(0x11DE, "  "),
    seg_string(0x12B6, "#s #s"),
    seg_string(0x12BC, "#s #s"),
    seg_string(0x12C2, "#d,#d"),
    seg_string(0x12C8, "#d,#+02d"),
    seg_string(0x12DC, "<not set>"),
    seg_string(0x1344, "#_6l"),
    seg_string(0x1349, "#02d:00"),
    seg_string(0x1351, "#*7s~#d/#d"),
    seg_string(0x135C, "#*7s~---"),
    seg_string(0x1365, "#*7s~#d/#d"),
    seg_string(0x1371, "#*34s"),
    seg_string(0x1377, "#*17s:~#d:#*15s"),
    seg_string(0x1387, "#*17s:~#d:#*15s"),
    seg_string(0x1398, "Fehler aufgetreten!"),
    seg_string(0x13AC, "#s"),
    seg_string(0x13AF, "#s:"),
    seg_string(0x13B3, "#*18s"),
    seg_string(0x13B9, "#_2d. #*15s"),
    seg_string(0x13C5, "#*16s:~#s~#s~#s~#s~#s~#s~#s~#s~#s~#s"),
    seg_string(0x13EA, "#*15s"),
    seg_string(0x13F0, "#*54s"),
    seg_string(0x13F6, "*** #02d:00 #_5s ** $ #_5d ***"),
    seg_string(0x1415, "#*54s"),
    seg_string(0x141B, "*** #02d:00 #_5s ** $ #_5d ***"),
    seg_string(0x143A, "#*14s"),
    seg_string(0x1440, "#*14s"),
    seg_string(0x1446, "#_7l #*8s"),
    seg_string(0x1450, "#_2d"),
    seg_string(0x1455, "#_2d"),
    seg_string(0x145A, " "),
    seg_string(0x145C, "$ #l~#32f~#32f~#32f"),
    seg_string(0x1470, "#s"),
    seg_string(0x1473, "#l"),
    seg_string(0x1476, "#_6l"),
    seg_string(0x147B, "#d%"),
    seg_string(0x147F, "#_3d"),
    seg_string(0x1484, "#_3d%"),
    seg_string(0x148A, "#02d"),
    seg_string(0x14F3, "#d"),
    seg_string(0x14F6, "#d"),
    seg_string(0x14F9, "#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s~#v #s"),
    seg_string(0x153B, "#04d"),
    seg_string(0x1540, "#_4d"),
    seg_string(0x1545, "#04d"),
    seg_string(0x154A, "#04d"),
    seg_string(0x154F, "#s #s, #s"),
    seg_string(0x155B, "#s #s #s"),
    seg_string(0x1564, "#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $~#_8l $"),
    seg_string(0x15A3, "#_8l $"),
    seg_string(0x15AA, "#_8l $~#_8l $~#_8l $"),
    seg_string(0x15BF, "#_8l $"),
    seg_string(0x15C6, "#_8l $"),
    seg_string(0x15CD, "#_8l $~#_8l $~#_8l $"),
    seg_string(0x15E2, "#_8l $"),
};

namespace {

constexpr bool seg_items_overlap(const SegInitItem &a, const SegInitItem &b)
{
    return a.offset < b.offset + b.length && b.offset < a.offset + a.length;
}

// Every region lies inside the image and no two regions share a byte.
constexpr bool seg_init_regions_disjoint()
{
    constexpr int n = SEG_INIT_BLOCK_COUNT + SEG_INIT_STRING_COUNT;
    for (int i = 0; i < n; ++i) {
        const SegInitItem &a = i < SEG_INIT_BLOCK_COUNT ? seg_init_blocks[i]
                                                        : seg_init_strings[i - SEG_INIT_BLOCK_COUNT];
        if (a.offset + a.length > SEG_IMAGE_SIZE)
            return false;
        for (int j = i + 1; j < n; ++j) {
            const SegInitItem &b = j < SEG_INIT_BLOCK_COUNT ? seg_init_blocks[j]
                                                            : seg_init_strings[j - SEG_INIT_BLOCK_COUNT];
            if (seg_items_overlap(a, b))
                return false;
        }
    }
    return true;
}
static_assert(seg_init_regions_disjoint(), "initial blocks and strings overlap");

} // namespace

void seg_load_initial_data()
{
    for (const SegInitItem &b : seg_init_blocks)
        std::memcpy(seg_ptr(b.offset), b.data, b.length);
    for (const SegInitItem &s : seg_init_strings)
        std::memcpy(seg_ptr(s.offset), s.data, s.length);
}
