// The larger tables of the initial image, defined in the seg_init_*.cpp files and listed with
// their offsets by seg_init_data.cpp. Only the initial-data files include this.
#pragma once
#include "runtime/seg_init_data.h"

// txt_glyph_index and txt_glyph_width, adjacent in the image.
struct SegGlyphTables {
    u8 index[256];
    u8 width[256];
};
// input_key_ascii_map and input_key_scan_map, adjacent in the image.
struct SegKeyMaps {
    u8 ascii[130];
    u8 scan[130];
};
// Falling-blocks pieces 1..7: [piece - 1][rotation][4 dx + dy].
struct SegBlocksPieces {
    u8 cells[7][4][16];
};
// Transmitter disc: one 32-bit mask per row, 2 bits per cell, cell 0 in the lowest bits.
struct SegDiscMask {
    u32 rows[16];
};

extern const SegGlyphTables seg_init_glyphs;
extern const SegKeyMaps seg_init_key_maps;
extern const SegBlocksPieces seg_init_blocks_pieces;
extern const SegDiscMask seg_init_disc;
extern const HotspotEntry seg_init_hotspots[HOTSPOT_COUNT];
extern const i16 seg_init_intro_scenes[14][4];
extern const i16 seg_init_boss_answers[15][3];
extern const u8 seg_init_bag_panel_rects[7][4];
extern const i16 seg_init_office_pile[31][2];
extern const u8 seg_init_estate_piles[12][2];
