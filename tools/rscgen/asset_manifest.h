// The shared manifest of the data files: for every resource number the game reads, its format,
// the data file that carries it, the least number of entries the game's code refers to, and its
// fixed sizes. The generator's check and the game's tests read the same table.
#pragma once
#include "shell/types.h"

enum AssetFormat : u8 {
    ASSET_RECORDS,       // fixed-size records or tables: raw size within min_bytes..max_bytes
    ASSET_COVERAGE_MAP,  // 109 rows x 21 u16 words, row 108 empty
    ASSET_TEXT_TABLE,    // exactly 430 NUL-terminated strings
    ASSET_STRING_TABLE,  // u16 offsets[entries + 1], each entry `strings` x {byte length, bytes}
    ASSET_NEWS_TEXTS,    // u16 offsets[401], raw story bytes with placeholders "#1".."#5"
    ASSET_CAST_NAMES,    // u16 offsets[80] (0 = missing), NUL-terminated names and slogans
    ASSET_AD_TEXTS,      // u16 length[51] + advertiser texts, u16 length[51] + product texts
    ASSET_NEWS_WORDS,    // 51 x 11 u16 word lengths, then the words
    ASSET_PALETTE,       // u16 count, count x 6-bit RGB
    ASSET_IMAGE_SET,     // order-1 Huffman image set, decoded into a sprite sheet
    ASSET_SONG,          // LZW-packed song: version byte 3 at most 2, at least 25 bytes unpacked
    ASSET_ANIMATION,     // LZW-packed frame count + RLE frames of the 208 x 144 intro window
};

struct AssetEntry {
    i16 number;
    u8 format;        // AssetFormat
    u8 file;          // data file 1 or 2
    u16 min_entries;  // images, table entries, lists or frames the game's code refers to
    u16 strings;      // strings per entry of a string table
    u32 min_bytes;    // raw resource size range
    u32 max_bytes;
    u32 sheet_min;    // decoded sprite-sheet size range of an image set
    u32 sheet_max;
    const char *what;
};

// Every resource is at most this long: the wait for a resource takes 0xFFFF as missing.
constexpr u32 ASSET_MAX_BYTES = 65534;
// Sprite-sheet sizes are computed in 16 bits.
constexpr u32 ASSET_MAX_SHEET = 65535;
constexpr int ASSET_TEXT_COUNT = 430;
constexpr u32 ASSET_TEXT_BUFFER = 500;  // a text with its NUL must fit the copy buffer
constexpr int ASSET_NEWS_STORIES = 400;
constexpr int ASSET_CAST_WORDS = 80;
constexpr int ASSET_AD_CONTRACTS = 50;
constexpr int ASSET_NEWS_LISTS = 50;
constexpr int ASSET_NEWS_LIST_WORDS = 10;
constexpr u32 ASSET_NEWS_WORDS_HEADER = 51 * 11 * 2;
constexpr u32 ASSET_MAP_ROW_WORDS = 21;
constexpr u32 ASSET_MAP_ROWS = 109;
constexpr u32 ASSET_ANIM_PIXELS = 208 * 144;

constexpr AssetEntry asset_records(int n, u32 min, u32 max, const char *what)
{
    return {(i16)n, ASSET_RECORDS, 2, 0, 0, min, max, 0, 0, what};
}
constexpr AssetEntry asset_text(int n, u8 format, u16 entries, u16 strings, const char *what)
{
    return {(i16)n, format, 2, entries, strings, 1, ASSET_MAX_BYTES, 0, 0, what};
}
constexpr AssetEntry asset_sheet(int n, u16 entries, const char *what, u32 sheet_min = 0,
                                 u32 sheet_max = ASSET_MAX_SHEET)
{
    return {(i16)n, ASSET_IMAGE_SET, 1, entries, 0, 1, ASSET_MAX_BYTES, sheet_min, sheet_max, what};
}
constexpr AssetEntry asset_packed(int n, u8 format, u16 frames, const char *what)
{
    return {(i16)n, format, 1, frames, 0, 9, ASSET_MAX_BYTES, 0, 0, what};
}

// clang-format off
inline constexpr AssetEntry ASSET_MANIFEST[] = {
    // Records and tables: read straight into fixed-size destinations.
    asset_records(41, 40, 40, "language choice"),
    asset_records(43, 37605, 37605, "new-game state"),
    asset_records(48, 714, 714, "news events"),
    asset_records(201, 4623, 4623, "films"),
    asset_records(202, 2907, 2907, "series"),
    asset_records(203, 22185, 22185, "screenplays"),
    asset_records(204, 1224, 1224, "advertising contracts"),
    asset_records(205, 4010, 4010, "news follow-ups"),
    asset_records(206, 2856, 2856, "news word lists"),
    asset_records(208, 6084, 6800, "initial tables"),
    {164, ASSET_COVERAGE_MAP, 2, 0, 0, 4578, ASSET_MAX_BYTES, 0, 0, "coverage map"},
    // Language-dependent texts, German then English.
    asset_text(199, ASSET_TEXT_TABLE, ASSET_TEXT_COUNT, 0, "texts (German)"),
    asset_text(253, ASSET_TEXT_TABLE, ASSET_TEXT_COUNT, 0, "texts (English)"),
    asset_text(42, ASSET_CAST_NAMES, ASSET_CAST_WORDS, 0, "cast names (German)"),
    asset_text(246, ASSET_CAST_NAMES, ASSET_CAST_WORDS, 0, "cast names (English)"),
    asset_text(207, ASSET_STRING_TABLE, 200, 2, "film texts (German)"),
    asset_text(252, ASSET_STRING_TABLE, 200, 2, "film texts (English)"),
    asset_text(47, ASSET_STRING_TABLE, 50, 22, "series texts (German)"),
    asset_text(251, ASSET_STRING_TABLE, 50, 22, "series texts (English)"),
    asset_text(45, ASSET_STRING_TABLE, 50, 16, "screenplay texts (German)"),
    asset_text(250, ASSET_STRING_TABLE, 50, 16, "screenplay texts (English)"),
    asset_text(46, ASSET_AD_TEXTS, ASSET_AD_CONTRACTS, 0, "advert texts (German)"),
    asset_text(249, ASSET_AD_TEXTS, ASSET_AD_CONTRACTS, 0, "advert texts (English)"),
    asset_text(49, ASSET_NEWS_TEXTS, ASSET_NEWS_STORIES, 0, "news texts (German)"),
    asset_text(248, ASSET_NEWS_TEXTS, ASSET_NEWS_STORIES, 0, "news texts (English)"),
    asset_text(44, ASSET_NEWS_WORDS, ASSET_NEWS_LISTS, 0, "news words (German)"),
    asset_text(247, ASSET_NEWS_WORDS, ASSET_NEWS_LISTS, 0, "news words (English)"),
    // Palettes.
    {1, ASSET_PALETTE, 1, 1, 0, 5, ASSET_MAX_BYTES, 0, 0, "game palette"},
    {299, ASSET_PALETTE, 1, 1, 0, 5, ASSET_MAX_BYTES, 0, 0, "start palette"},
    // Fixed sheets of the interface and the building.
    asset_sheet(2, 30, "pointers, tiles and band caps"),
    asset_sheet(3, 118, "main font"),
    asset_sheet(4, 12, "view frame", 522, 574),
    asset_sheet(5, 2, "day side panels"),
    asset_sheet(14, 2, "night side panels"),
    asset_sheet(6, 30, "building objects"),
    asset_sheet(7, 17, "band sheet"),
    asset_sheet(9, 2, "status panel left"),
    asset_sheet(10, 4, "status panel right"),
    asset_sheet(11, 16, "building pieces"),
    asset_sheet(12, 1, "roof"),
    asset_sheet(13, 18, "marks"),
    asset_sheet(15, 16, "panel sheet"),
    asset_sheet(16, 2, "start crowd"),
    asset_sheet(17, 10, "figure bank: player 1"),
    asset_sheet(18, 10, "figure bank: player 2"),
    asset_sheet(19, 10, "figure bank: player 3"),
    asset_sheet(20, 10, "figure bank: walker"),
    asset_sheet(21, 10, "figure bank: walker"),
    asset_sheet(22, 10, "figure bank: bailiff and watchdog"),
    asset_sheet(23, 10, "figure bank: factions"),
    asset_sheet(24, 10, "figure bank: slow walk"),
    asset_sheet(25, 8, "fall frames: player 1"),
    asset_sheet(26, 8, "fall frames: player 2"),
    asset_sheet(27, 8, "fall frames: player 3"),
    asset_sheet(28, 6, "dismissal shaft tiles"),
    asset_sheet(29, 2, "dismissal cabin and landing"),
    asset_sheet(30, 4, "dismissal picture pieces"),
    // Room backgrounds: picture c at (0, 4), picture c - 50 at (160, 4).
    asset_sheet(101, 1, "archive background"), asset_sheet(51, 1, "archive background right"),
    asset_sheet(102, 1, "sweetheart background"), asset_sheet(52, 1, "sweetheart background right"),
    asset_sheet(103, 1, "screenplay agency background"), asset_sheet(53, 1, "screenplay agency background right"),
    asset_sheet(104, 1, "office background"), asset_sheet(54, 1, "office background right"),
    asset_sheet(105, 1, "boss background"), asset_sheet(55, 1, "boss background right"),
    asset_sheet(106, 1, "film agency background"), asset_sheet(56, 1, "film agency background right"),
    asset_sheet(108, 1, "estate agent background"), asset_sheet(58, 1, "estate agent background right"),
    asset_sheet(109, 1, "supermarket background"), asset_sheet(59, 1, "supermarket background right"),
    asset_sheet(110, 1, "news studio background"), asset_sheet(60, 1, "news studio background right"),
    asset_sheet(111, 1, "advertising agency background"), asset_sheet(61, 1, "advertising agency background right"),
    asset_sheet(112, 1, "studio overlay left"), asset_sheet(62, 1, "studio overlay right"),
    asset_sheet(113, 1, "studio background, size 1"), asset_sheet(63, 1, "studio background right, size 1"),
    asset_sheet(114, 1, "studio background, size 2"), asset_sheet(64, 1, "studio background right, size 2"),
    asset_sheet(115, 1, "studio background, size 3"), asset_sheet(65, 1, "studio background right, size 3"),
    asset_sheet(116, 1, "save room background"), asset_sheet(66, 1, "save room background right"),
    asset_sheet(117, 1, "tenant 22 background"), asset_sheet(67, 1, "tenant 22 background right"),
    asset_sheet(118, 1, "tenant 23 background"), asset_sheet(68, 1, "tenant 23 background right"),
    asset_sheet(119, 1, "tenant 17 background"), asset_sheet(69, 1, "tenant 17 background right"),
    asset_sheet(120, 1, "tenant 16 background"), asset_sheet(70, 1, "tenant 16 background right"),
    asset_sheet(121, 1, "tenant 24 background"), asset_sheet(71, 1, "tenant 24 background right"),
    asset_sheet(122, 1, "tenant 21 background"), asset_sheet(72, 1, "tenant 21 background right"),
    asset_sheet(123, 1, "tenant 20 background"), asset_sheet(73, 1, "tenant 20 background right"),
    asset_sheet(124, 1, "porter background"), asset_sheet(74, 1, "porter background right"),
    asset_sheet(126, 1, "tenant 18 background"), asset_sheet(76, 1, "tenant 18 background right"),
    asset_sheet(127, 1, "tenant 19 background"), asset_sheet(77, 1, "tenant 19 background right"),
    // Room sheets: the counts cover the highest entry the rooms draw.
    asset_sheet(150, 88, "panel frames and icons"),
    asset_sheet(151, 10, "presents"),
    asset_sheet(152, 118, "alternative font"),
    asset_sheet(153, 22, "station map sprites"),
    asset_sheet(154, 10, "bag panel"),
    asset_sheet(155, 10, "film agency offers"),
    asset_sheet(156, 2, "advertising agency"),
    asset_sheet(157, 3, "film icon and answer icons"),
    asset_sheet(158, 12, "planner frame"),
    asset_sheet(159, 10, "sweetheart"),
    asset_sheet(160, 15, "rental plan"),
    asset_sheet(161, 7, "notice board and lift"),
    asset_sheet(162, 9, "news studio tabs, switches and page arrows"),
    asset_sheet(163, 20, "station map"),
    asset_sheet(165, 6, "screenplay agency"),
    asset_sheet(166, 25, "archive visitor"),
    asset_sheet(167, 15, "candidate pictures 1..15"),
    asset_sheet(168, 23, "equipment"),
    asset_sheet(169, 20, "shopping list"),
    asset_sheet(170, 8, "studio"),
    asset_sheet(171, 2, "supermarket"),
    asset_sheet(172, 15, "candidate pictures 16.."),
    asset_sheet(174, 4, "supermarket sprites"),
    asset_sheet(175, 43, "planner charts and options"),
    // TV family: any three loaded together must fit their arena, so each stays small.
    asset_sheet(176, 16, "TV family member 1", 0, 4000),
    asset_sheet(177, 15, "TV family member 3", 0, 4000),
    asset_sheet(178, 10, "TV family member 4", 0, 4000),
    asset_sheet(179, 19, "TV family member 5", 0, 4000),
    asset_sheet(180, 13, "TV family member 2", 0, 4000),
    asset_sheet(181, 26, "office"),
    asset_sheet(182, 7, "boss and save room"),
    asset_sheet(185, 27, "screenplay agency desk"),
    asset_sheet(186, 7, "news studio animation"),
    asset_sheet(187, 11, "film agency dealer"),
    asset_sheet(188, 1, "film agency picture, early"),
    asset_sheet(189, 1, "film agency picture"),
    asset_sheet(190, 1, "film agency picture"),
    asset_sheet(191, 1, "film agency picture, late"),
    asset_sheet(192, 17, "studio animation"),
    asset_sheet(193, 4, "estate agent"),
    asset_sheet(194, 2, "estate piles, few"),
    asset_sheet(195, 2, "estate piles"),
    asset_sheet(196, 2, "estate piles"),
    asset_sheet(197, 12, "supermarket shelves"),
    asset_sheet(198, 2, "estate piles, many"),
    // Office monitor pictures.
    asset_sheet(220, 1, "monitor: test picture"),
    asset_sheet(221, 1, "monitor: love story"), asset_sheet(222, 1, "monitor: action"),
    asset_sheet(223, 1, "monitor: epic"), asset_sheet(224, 1, "monitor: comedy"),
    asset_sheet(225, 1, "monitor: whodunit"), asset_sheet(226, 1, "monitor: cultural"),
    asset_sheet(227, 1, "monitor: live"), asset_sheet(228, 1, "monitor: show"),
    asset_sheet(229, 1, "monitor: science fiction"), asset_sheet(230, 1, "monitor: sundry"),
    asset_sheet(231, 1, "monitor: series category 1"), asset_sheet(232, 1, "monitor: series category 2"),
    asset_sheet(233, 1, "monitor: series category 3"), asset_sheet(234, 1, "monitor: series category 4"),
    asset_sheet(235, 1, "monitor: series category 5"),
    asset_sheet(236, 1, "monitor: news"), asset_sheet(237, 1, "monitor: advert"),
    asset_sheet(238, 3, "monitor: channel and overlays"),
    // Intro and closing.
    asset_sheet(307, 1, "title left"), asset_sheet(308, 1, "title middle"), asset_sheet(309, 1, "title right"),
    asset_sheet(301, 1, "intro scene 2"), asset_sheet(305, 1, "intro scene 1"),
    asset_sheet(310, 1, "intro scene 3"), asset_sheet(314, 1, "intro scene 4"),
    asset_sheet(316, 1, "intro scene 5"), asset_sheet(318, 1, "intro scene 6"),
    asset_sheet(320, 1, "intro scenes 7 and 8"), asset_sheet(323, 1, "intro scene 9"),
    asset_sheet(325, 1, "intro scene 10"), asset_sheet(327, 1, "intro scene 11"),
    asset_sheet(329, 1, "intro scene 12"), asset_sheet(333, 1, "intro scene 13"),
    asset_sheet(336, 1, "intro scene 14"),
    asset_packed(300, ASSET_ANIMATION, 35, "intro stream, scene 2 (holds at frame 35)"),
    asset_packed(302, ASSET_ANIMATION, 1, "intro stream"), asset_packed(303, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(304, ASSET_ANIMATION, 1, "intro stream"), asset_packed(311, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(312, ASSET_ANIMATION, 1, "intro stream"), asset_packed(315, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(317, ASSET_ANIMATION, 1, "intro stream"), asset_packed(319, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(321, ASSET_ANIMATION, 1, "intro stream"), asset_packed(322, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(324, ASSET_ANIMATION, 1, "intro stream"), asset_packed(326, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(328, ASSET_ANIMATION, 1, "intro stream"), asset_packed(330, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(331, ASSET_ANIMATION, 1, "intro stream"), asset_packed(332, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(334, ASSET_ANIMATION, 1, "intro stream"), asset_packed(335, ASSET_ANIMATION, 1, "intro stream"),
    asset_packed(337, ASSET_ANIMATION, 1, "intro stream"),
    asset_sheet(75, 1, "closing picture right"), asset_sheet(125, 1, "closing picture left"),
    asset_sheet(239, 1, "closing picture middle"),
    asset_sheet(240, 6, "closing sprites"),
    // Songs.
    asset_packed(78, ASSET_SONG, 0, "song: human's room 78"), asset_packed(79, ASSET_SONG, 0, "song: film agency"),
    asset_packed(80, ASSET_SONG, 0, "song: tenant 16"), asset_packed(81, ASSET_SONG, 0, "song: supermarket"),
    asset_packed(82, ASSET_SONG, 0, "song: human's room 82"), asset_packed(83, ASSET_SONG, 0, "song: tenant 23"),
    asset_packed(84, ASSET_SONG, 0, "song: tenant 21"), asset_packed(85, ASSET_SONG, 0, "song: tenant 20"),
    asset_packed(86, ASSET_SONG, 0, "song: closing"), asset_packed(87, ASSET_SONG, 0, "song: human's room 87"),
    asset_packed(88, ASSET_SONG, 0, "song: advertising agency"), asset_packed(89, ASSET_SONG, 0, "song: tenant 18"),
    asset_packed(90, ASSET_SONG, 0, "song: tenant 19"), asset_packed(91, ASSET_SONG, 0, "song: tenant 24"),
    asset_packed(92, ASSET_SONG, 0, "song: sweetheart"), asset_packed(93, ASSET_SONG, 0, "song: rival rooms"),
    asset_packed(94, ASSET_SONG, 0, "song: estate agent"), asset_packed(96, ASSET_SONG, 0, "song: human's room 96"),
    asset_packed(97, ASSET_SONG, 0, "song: human's room 97"), asset_packed(147, ASSET_SONG, 0, "song: screenplay agency"),
    asset_packed(148, ASSET_SONG, 0, "song: tenant 22"), asset_packed(149, ASSET_SONG, 0, "song: intro"),
    asset_packed(254, ASSET_SONG, 0, "song: tenant 17"), asset_packed(255, ASSET_SONG, 0, "song: building"),
};
// clang-format on

// Entry sizes the game's code relies on: entries first..last of a sheet have a width and a
// height within the ranges (inclusive).
struct AssetShape {
    i16 number;
    u8 first, last;
    u8 min_width, max_width;
    u8 min_height, max_height;
};

// clang-format off
inline constexpr AssetShape ASSET_SHAPES[] = {
    // Figure banks: frames are copied 304 bytes apart (two cells x 19 rows).
    {17, 1, 10, 9, 16, 19, 19}, {18, 1, 10, 9, 16, 19, 19}, {19, 1, 10, 9, 16, 19, 19},
    {20, 1, 10, 9, 16, 19, 19}, {21, 1, 10, 9, 16, 19, 19}, {22, 1, 10, 9, 16, 19, 19},
    {23, 1, 10, 9, 16, 19, 19}, {24, 1, 10, 9, 16, 19, 19},
    // Fonts: one cell per glyph, line step 8 (7 rows in the alternative font).
    {3, 1, 118, 8, 8, 1, 8}, {152, 1, 118, 8, 8, 1, 7},
    {2, 4, 21, 8, 8, 8, 8},                      // tile sets A and B
    {5, 1, 2, 56, 56, 109, 255}, {14, 1, 2, 56, 56, 109, 255},
    {6, 7, 7, 8, 8, 10, 10}, {6, 9, 14, 24, 24, 24, 24},
    {6, 20, 20, 32, 32, 17, 17}, {6, 21, 21, 16, 16, 13, 13}, {6, 22, 22, 16, 16, 10, 10},
    {6, 23, 23, 24, 24, 11, 11}, {6, 24, 24, 16, 16, 21, 21}, {6, 25, 25, 24, 24, 15, 15},
    {6, 26, 26, 32, 32, 28, 28}, {6, 27, 27, 32, 32, 33, 255}, {6, 28, 28, 24, 24, 28, 28},
    {7, 1, 1, 8, 8, 8, 8}, {7, 7, 7, 16, 16, 13, 13}, {7, 10, 10, 16, 16, 20, 20},
    {7, 15, 17, 8, 8, 8, 255},
    {9, 1, 1, 120, 120, 1, 255}, {9, 2, 2, 200, 200, 1, 255},
    {13, 6, 6, 8, 8, 4, 4}, {13, 7, 7, 8, 8, 10, 10},
    {151, 1, 10, 32, 32, 24, 24},
    // What the built screens draw, at the size of the rectangle each is drawn into.
    // Planner: tools at (296, 8 + 17i) and the delete tool at (12, 93), each on a 16x16 click
    // area; side and background tiles every 8 px; the page tabs at (12, 12) and (12, 30) and the
    // pressed highlight over a tab or the tool; the lit message tool at (296, 93).
    {150, 1, 6, 16, 16, 16, 16}, {150, 7, 8, 8, 8, 8, 8}, {150, 9, 11, 16, 16, 16, 16},
    {150, 33, 33, 16, 16, 16, 16}, {150, 88, 88, 16, 16, 16, 16},
    // Statistics chart and balance sheet: tiles every 8 px; the player, period and page buttons
    // and the chosen-player frame on 48x11 click areas; ticks, hour marks, the axes from (76, 91)
    // and (91, 8), the rules every 8 px; the bars' 1-row bodies and caps 28, 5 and 12 px wide;
    // the rank marks at (30i + 70, 102) above the view's bottom edge.
    {175, 1, 2, 8, 8, 8, 8}, {175, 3, 7, 48, 48, 11, 11}, {175, 8, 8, 4, 4, 1, 1},
    {175, 9, 9, 1, 1, 3, 3}, {175, 10, 10, 228, 228, 1, 1}, {175, 11, 11, 1, 1, 84, 84},
    {175, 13, 13, 1, 1, 2, 2}, {175, 20, 20, 8, 8, 1, 1}, {175, 29, 32, 28, 28, 1, 1},
    {175, 33, 34, 12, 12, 12, 12}, {175, 35, 35, 1, 1, 3, 3}, {175, 36, 39, 5, 5, 1, 1},
    {175, 40, 43, 12, 12, 1, 1},
    // Options panel: the heading at (97, 12) above the first switch box; the switch frame over
    // the strip's 32x10 window and the slider that fills the window at both ends of its slide
    // (at 33 - offset for offsets 0..30); the speed buttons on 32x12 click areas and their labels.
    {175, 21, 21, 94, 94, 12, 12}, {175, 22, 22, 32, 32, 10, 10}, {175, 23, 23, 62, 62, 8, 8},
    {175, 24, 25, 32, 32, 12, 12}, {175, 26, 28, 30, 30, 10, 10},
    // Office: the open safe at (63, 12) inside the safe's click area.
    {181, 1, 1, 27, 27, 50, 50},
    // Save room: save and load on 24x24 click areas, yes and no on 16x16 ones, the name field
    // of x .. x + 78 and 8 rows (fields 17 px apart).
    {182, 1, 2, 24, 24, 24, 24}, {182, 3, 4, 16, 16, 16, 16}, {182, 5, 5, 79, 79, 8, 8},
    // Notice board and lift panel: plates on the 72x8 signs, the divider between the columns
    // every 8 rows, the empty place of a carried sign.
    {161, 1, 5, 72, 72, 8, 8}, {161, 6, 6, 8, 8, 8, 8}, {161, 7, 7, 72, 72, 8, 8},
    // Rental plan: door icons and the lift within a 15-row band, the header in the left column's
    // first band, the number plate under its two digits, the floor line tiled every 8 px.
    {160, 1, 8, 16, 16, 11, 11}, {160, 12, 15, 16, 16, 11, 11}, {160, 9, 9, 120, 120, 12, 12},
    {160, 10, 10, 16, 16, 12, 12}, {160, 11, 11, 8, 8, 15, 15},
    // Boss: the answer arrows at (156, 76) and (156, 92) on 16x16 click areas.
    {182, 6, 7, 16, 16, 16, 16},
    {156, 2, 2, 16, 16, 30, 30},
    {157, 1, 1, 16, 16, 29, 29}, {157, 2, 3, 16, 16, 16, 16},
    {165, 6, 6, 16, 16, 29, 29},
    // The transmitter map: the country one pixel per cell, the coverage tiles one pixel each
    // (the rest transparent), the transmitters covering their 16 x 16 disc.
    {163, 1, 1, 168, 168, 109, 109}, {163, 15, 18, 8, 8, 1, 1}, {153, 3, 5, 16, 16, 16, 16},
    {167, 1, 15, 32, 32, 20, 20}, {172, 1, 15, 32, 32, 20, 20},
    // Shopping list: role pictures and equipment in 32x20 places, the frames and level marks two
    // rows above them, the name plates under the 88-px columns.
    {169, 1, 9, 32, 32, 20, 20}, {169, 10, 12, 32, 32, 24, 24}, {169, 17, 17, 88, 88, 10, 10},
    {168, 1, 23, 32, 32, 20, 20},
    {307, 1, 1, 112, 112, 1, 255}, {308, 1, 1, 96, 96, 1, 255}, {309, 1, 1, 112, 112, 1, 255},
    {75, 1, 1, 112, 112, 1, 255}, {125, 1, 1, 112, 112, 1, 255}, {239, 1, 1, 96, 96, 1, 255},
    {301, 1, 1, 208, 208, 144, 144}, {305, 1, 1, 208, 208, 144, 144}, {310, 1, 1, 208, 208, 144, 144},
    {314, 1, 1, 208, 208, 144, 144}, {316, 1, 1, 208, 208, 144, 144}, {318, 1, 1, 208, 208, 144, 144},
    {320, 1, 1, 208, 208, 144, 144}, {323, 1, 1, 208, 208, 144, 144}, {325, 1, 1, 208, 208, 144, 144},
    {327, 1, 1, 208, 208, 144, 144}, {329, 1, 1, 208, 208, 144, 144}, {333, 1, 1, 208, 208, 144, 144},
    {336, 1, 1, 208, 208, 144, 144},
    // Closing: the picture over the 128x142 background at (96, 35); each keyframe sprite inside
    // that rectangle from its place ((127, 69), (142, 87), (152, 97), (156, 104), (158, 104)).
    {240, 1, 1, 128, 128, 142, 142}, {240, 2, 2, 1, 96, 1, 108}, {240, 3, 3, 1, 80, 1, 90},
    {240, 4, 4, 1, 72, 1, 80}, {240, 5, 6, 1, 64, 1, 73},
    // The office computer's game: the screen from (103, 4) covering the counters, the well's
    // frame and the buttons inside the popup (72..255 x 0..119); 5x5 blocks and empty cells;
    // the pressed buttons over their hotspots; the countdown and game-over pictures inside the
    // well (137..186 x 8..107) from where the game draws them.
    {181, 11, 11, 112, 152, 108, 116}, {181, 12, 17, 5, 5, 5, 5},
    {181, 18, 19, 13, 13, 12, 12}, {181, 20, 21, 13, 13, 10, 10},
    {181, 22, 22, 1, 44, 1, 78}, {181, 23, 23, 1, 47, 1, 78}, {181, 24, 24, 1, 35, 1, 78},
    {181, 25, 25, 1, 44, 1, 78}, {181, 26, 26, 1, 41, 1, 58},
};
// clang-format on

// Entries first..last of a sheet that the game draws as the whole background of what follows:
// no pixel of them may be colour 0, or what was drawn there before would show through.
struct AssetOpaque {
    i16 number;
    u8 first, last;
};

inline constexpr AssetOpaque ASSET_OPAQUE[] = {
    {181, 11, 16},  // the blocks game's screen, redrawn under the well every step, and its blocks
};

// The manifest row of resource n, or null when the game never reads it by that number.
inline const AssetEntry *asset_find(int n)
{
    for (const AssetEntry &e : ASSET_MANIFEST)
        if (e.number == n)
            return &e;
    return nullptr;
}

// The data file that carries resource n: the manifest's, else 2 (tables and texts).
inline int asset_file(int n)
{
    const AssetEntry *e = asset_find(n);
    return e ? e->file : 2;
}
