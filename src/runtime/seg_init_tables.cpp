// Initial image: the falling-blocks pieces, the transmitter disc, the intro scenes, the boss's
// answers, the carry-case panels and the scenery positions of the office and the estate agent.
#include "runtime/seg_init_tables.h"

namespace {

// One rotation drawn as four rows dy = 0..3 of four cells dx = 0..3, separated by blanks:
// a digit is the piece's colour, '.' an empty cell.
struct PieceDef {
    const char *rotation[4];
};

constexpr PieceDef PIECE_DEFS[7] = {
    {{".... .11. .11. ....", ".... .11. .11. ....", ".... .11. .11. ....", ".... .11. .11. ...."}},
    {{"..2. .22. .2.. ....", ".... 22.. .22. ....", "..2. .22. .2.. ....", ".... 22.. .22. ...."}},
    {{".2.. .22. ..2. ....", ".... .22. 22.. ....", ".2.. .22. ..2. ....", ".... .22. 22.. ...."}},
    {{"..3. .33. ..3. ....", ".... .333 ..3. ....", "..3. ..33 ..3. ....", "..3. .333 .... ...."}},
    {{".44. ..4. ..4. ....", ".... .444 .4.. ....", "..4. ..4. ..44 ....", "...4 .444 .... ...."}},
    {{"..4. ..4. .44. ....", ".... .444 ...4 ....", "..44 ..4. ..4. ....", ".4.. .444 .... ...."}},
    {{".5.. .5.. .5.. .5..", ".... 5555 .... ....", ".5.. .5.. .5.. .5..", ".... 5555 .... ...."}},
};

// The image keeps each rotation column-major: cell (dx, dy) at 4 dx + dy.
constexpr SegBlocksPieces make_blocks_pieces()
{
    SegBlocksPieces p{};
    for (int b = 0; b < 7; ++b)
        for (int t = 0; t < 4; ++t)
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    char c = PIECE_DEFS[b].rotation[t][5 * dy + dx];
                    p.cells[b][t][4 * dx + dy] = c == '.' ? 0 : (u8)(c - '0');
                }
    return p;
}

// First and last covered cell of each of the disc's 16 rows.
constexpr u8 DISC_SPANS[16][2] = {
    {5, 10}, {3, 12}, {2, 13}, {1, 14}, {1, 14}, {0, 15}, {0, 15}, {0, 15},
    {0, 15}, {0, 15}, {0, 15}, {1, 14}, {1, 14}, {2, 13}, {3, 12}, {5, 10},
};

// A covered cell has both of its bits set, so ANDing with a map cell keeps the cell's class.
constexpr SegDiscMask make_disc()
{
    SegDiscMask d{};
    for (int r = 0; r < 16; ++r)
        for (int i = DISC_SPANS[r][0]; i <= DISC_SPANS[r][1]; ++i)
            d.rows[r] |= 3u << (2 * i);
    return d;
}

} // namespace

constexpr SegBlocksPieces seg_init_blocks_pieces = make_blocks_pieces();
constexpr SegDiscMask seg_init_disc = make_disc();

// intro_scenes, scenes 1..14: {picture resource, stream 1, stream 2, stream 3}, 0 = no stream.
constexpr i16 seg_init_intro_scenes[14][4] = {
    {305, 302, 303, 304}, {301, 300, 0, 0},     {310, 311, 312, 0},  {314, 315, 0, 0},
    {316, 317, 0, 0},     {318, 319, 0, 0},     {320, 321, 0, 0},    {320, 322, 0, 0},
    {323, 324, 0, 0},     {325, 326, 0, 0},     {327, 328, 0, 0},    {329, 330, 331, 332},
    {333, 334, 335, 0},   {336, 337, 0, 0},
};

// boss_answers: {answer set, choice, text number}, ended by a zero row.
constexpr i16 seg_init_boss_answers[15][3] = {
    {1, 1, 175}, {1, 2, 176}, {1, 3, 177},  // quit, more money, pay off the credit
    {2, 1, 180}, {2, 2, 181},               // on the contrary, all right then
    {3, 1, 187}, {3, 2, 188}, {3, 3, 189},  // need the money, a minimum of 100.000, fool
    {4, 1, 196}, {4, 2, 197}, {4, 3, 198},  // need the money, 200.000, 400.000 or I quit
    {5, 1, 52},  {5, 2, 56},  {5, 3, 58},   // 100.000, 200.000, all
    {0, 0, 0},
};

// ui_bag_panel_rects: the carry-case panel of kinds 1..7 as {x1, y1, x2, y2} in 8-px cells.
constexpr u8 seg_init_bag_panel_rects[7][4] = {
    {2, 5, 15, 10}, {27, 3, 34, 12}, {27, 3, 35, 12}, {2, 7, 9, 12},
    {30, 2, 37, 7}, {2, 8, 7, 12},   {2, 8, 7, 12},
};

// Office pile: where the big items 0..30 lie, {x, y} in the room view. Item 0 is the bottom
// of the pile on the desk; each further one lies 2 rows higher, shifted a little sideways.
constexpr i16 seg_init_office_pile[31][2] = {
    {154, 70}, {156, 68}, {153, 66}, {155, 64}, {157, 62}, {154, 60}, {152, 58}, {155, 56},
    {157, 54}, {154, 52}, {156, 50}, {153, 48}, {155, 46}, {158, 44}, {155, 42}, {153, 40},
    {156, 38}, {154, 36}, {152, 34}, {155, 32}, {157, 30}, {154, 28}, {156, 26}, {153, 24},
    {155, 22}, {157, 20}, {154, 18}, {152, 16}, {155, 14}, {157, 12}, {154, 10},
};

// Estate agent: the bottoms of the four paper stacks, then of the eight file columns, {x, y}
// bytes in the room view; the papers and files are stacked upward from these points.
constexpr u8 seg_init_estate_piles[12][2] = {
    {112, 78}, {128, 80}, {144, 78}, {160, 80},
    {120, 100}, {132, 101}, {144, 100}, {156, 101}, {168, 100}, {180, 101}, {192, 100}, {204, 101},
};
