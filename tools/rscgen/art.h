// The generator's pictures: palettes, fonts, interface pieces, the building, figures, rooms,
// monitor pictures, intro and closing. Each theme file appends its resources; these helpers
// give every sheet its own colour scheme and numbered, labelled stand-in entries.
#pragma once
#include "art_canvas.h"
#include "art_palette.h"
#include "asset_manifest.h"
#include "rscgen.h"

#include <string>
#include <vector>

// Colours of one resource: fill, edge and label, chosen from its number.
struct ArtScheme {
    u8 fill, edge, text;
};
ArtScheme art_scheme(int number);

// A flat labelled icon: a filled box with an edge and its label centred (omitted when it does
// not fit).
Canvas art_icon(int w, int h, const ArtScheme &s, const std::string &label);
// Appends icons numbered first..last (label = the entry number) of one size to `sheet`.
void art_numbered(std::vector<Canvas> &sheet, int first, int last, int w, int h, const ArtScheme &s);
// Encodes a sheet as resource `number` in its manifest file; a sheet that cannot be encoded is a
// generator fault and stops the program.
void art_add_sheet(std::vector<Resource> &out, int number, const std::vector<Canvas> &sheet);
// Sets entry `entry` (1-based) of a sheet, growing it with blank 8x8 entries as needed.
void art_set(std::vector<Canvas> &sheet, int entry, const Canvas &cv);

// Theme modules.
void art_palette_resources(std::vector<Resource> &out);  // 1, 299
void art_font_resources(std::vector<Resource> &out);     // 3, 152
void art_ui_resources(std::vector<Resource> &out);       // 2, 4, 7, 9, 10, 15
void art_building_resources(std::vector<Resource> &out); // 5, 6, 11..14, 16
void art_figure_resources(std::vector<Resource> &out);   // 17..30
void art_room_resources(std::vector<Resource> &out);     // backgrounds 51..127
void art_room_sheet_resources(std::vector<Resource> &out); // room sheets 150..198
void art_shop_resources(std::vector<Resource> &out);       // 159, 168, 169
// The scenery sprites the rooms animate, set into room sheet `number` (art_scenery.cpp).
void art_scenery_entries(int number, std::vector<Canvas> &sheet);
// Entries 11..26 of the office sheet: the falling-blocks game's screen and pieces.
void art_blocks_screen(std::vector<Canvas> &sheet);
void art_monitor_resources(std::vector<Resource> &out);  // 220..238, 176..180, 167, 172
void art_intro_resources(std::vector<Resource> &out);    // 300..337, 75, 125, 239, 240

// Font glyph g (1..118) of the main font as an 8x8 canvas (the alternative font derives from it).
Canvas art_font_glyph(int g, u8 ink);
