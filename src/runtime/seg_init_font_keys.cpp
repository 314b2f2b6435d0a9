// Initial image: the font's glyph index and width tables and the two key maps.
#include "runtime/seg_init_tables.h"

namespace {

// One character code of the font: its glyph number in the font sheet and its ink width in px.
struct GlyphDef {
    u8 code;
    u8 glyph;
    u8 width;
};

// Codes outside the letter and digit runs (code page 437). Every code not listed anywhere has
// glyph 0 and width 0, among them the blank.
constexpr GlyphDef GLYPH_DEFS[] = {
    {0x8E, 27, 4}, {0x99, 28, 4}, {0x9A, 29, 4},                  // Ä Ö Ü
    {0x84, 56, 4}, {0x94, 57, 4}, {0x81, 58, 4},                  // ä ö ü
    {'.', 69, 1}, {',', 70, 1}, {':', 71, 1}, {'!', 72, 1}, {'?', 73, 3},
    {'-', 74, 3}, {'=', 75, 3}, {'$', 76, 5}, {'(', 77, 2}, {')', 78, 2},
    {'+', 79, 3}, {'"', 80, 3}, {'%', 81, 4}, {'/', 82, 3}, {0xE1, 84, 4}, // ß
    {'>', 85, 3}, {'<', 86, 3}, {'\'', 87, 2}, {'&', 88, 5},
    // Gauge pieces of the formatter's bar: end cap, filled, empty, and the marked variants.
    {1, 89, 0}, {2, 90, 0}, {3, 91, 0}, {4, 94, 0}, {5, 95, 0}, {6, 96, 0}, {7, 97, 0},
    {'[', 92, 6},  // line editor cursor
    {'{', 93, 4},  // formatter's blank pad
    {'*', 98, 4},
    // Small icons.
    {0xC0, 99, 8}, {0xC1, 100, 8}, {0xC2, 101, 8}, {0xC3, 102, 8}, {0xC4, 103, 8}, {0xC5, 112, 8},
    // Accented letters.
    {0x82, 104, 4}, {0x8A, 105, 4}, {0x88, 106, 4}, {0xA0, 107, 4}, {0x85, 108, 4}, // é è ê á à
    {0x83, 109, 4}, {0xA3, 110, 4}, {0x97, 111, 4}, {0xA2, 114, 4}, {0xA4, 115, 4}, // â ú ù ó ñ
    {0x90, 116, 4}, {0xA1, 113, 2}, {0xA8, 117, 3}, {0xAD, 118, 1},                 // É í ¿ ¡
};

// Letters deviating from the usual width of 4.
constexpr GlyphDef LETTER_WIDTHS[] = {
    {'I', 0, 1}, {'J', 0, 3}, {'M', 0, 5}, {'T', 0, 5}, {'V', 0, 5}, {'W', 0, 5}, {'X', 0, 5},
    {'Y', 0, 5}, {'i', 0, 1}, {'l', 0, 1}, {'f', 0, 3}, {'j', 0, 3}, {'k', 0, 3}, {'r', 0, 3},
    {'t', 0, 3}, {'v', 0, 3}, {'x', 0, 3}, {'y', 0, 3}, {'z', 0, 3}, {'m', 0, 5}, {'w', 0, 5},
};

constexpr SegGlyphTables make_glyph_tables()
{
    SegGlyphTables t{};
    for (int c = 0; c < 26; ++c) {
        t.index['A' + c] = (u8)(1 + c);
        t.width['A' + c] = 4;
        t.index['a' + c] = (u8)(30 + c);
        t.width['a' + c] = 4;
    }
    for (const GlyphDef &d : LETTER_WIDTHS)
        t.width[d.code] = d.width;
    for (int c = 1; c <= 9; ++c) {
        t.index['0' + c] = (u8)(58 + c);
        t.width['0' + c] = 4;
    }
    t.index[(u8)'0'] = 68;
    t.width[(u8)'0'] = 4;
    for (const GlyphDef &d : GLYPH_DEFS) {
        t.index[d.code] = d.glyph;
        t.width[d.code] = d.width;
    }
    return t;
}

// Game key codes reached from an ASCII byte (index ASCII & 0x7F) or a scan code.
struct KeyDef {
    u8 from;
    u8 key;
};

constexpr KeyDef ASCII_KEYS[] = {
    {27, 20},  // Escape
    {'-', 29}, {'+', 30},
    {13, 31},  // Enter
    {' ', 32},
    {8, 33},   // Backspace
    {',', 34}, {'.', 35},
    {9, 64},   // Tab
};

constexpr KeyDef SCAN_KEYS[] = {
    {72, 21}, {80, 22}, {75, 23}, {77, 24},  // up, down, left, right
};

constexpr SegKeyMaps make_key_maps()
{
    SegKeyMaps m{};
    for (int i = 0; i < 130; ++i) {
        m.ascii[i] = 0xFF;
        m.scan[i] = 0xFF;
    }
    for (int d = 0; d < 10; ++d)
        m.ascii['0' + d] = (u8)(10 + d);
    for (int c = 0; c < 26; ++c) {
        m.ascii['A' + c] = (u8)(38 + c);
        m.ascii['a' + c] = (u8)(38 + c);
    }
    for (const KeyDef &k : ASCII_KEYS)
        m.ascii[k.from] = k.key;
    for (int f = 0; f < 10; ++f)  // F1..F10
        m.scan[59 + f] = (u8)f;
    for (const KeyDef &k : SCAN_KEYS)
        m.scan[k.from] = k.key;
    return m;
}

} // namespace

extern constexpr SegGlyphTables seg_init_glyphs = make_glyph_tables();
extern constexpr SegKeyMaps seg_init_key_maps = make_key_maps();
