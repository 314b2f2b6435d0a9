// Room backgrounds: each room drawn as one 320x109 scene and stored as its two 160x109 halves
// (picture c on the left, picture c - 50 on the right). Every clickable object of the room's
// click areas stands where its rectangle is, drawn by kind and labelled.
#include "art.h"
#include "runtime/seg_init_tables.h"

namespace {

// draw_object handles each of these kinds. A new kind without a case would get no shape, only its
// label in ink.
enum ObjKind { O_DOOR, O_SAFE, O_COMPUTER, O_CHART, O_MAP, O_PAPER, O_DESK, O_SHELF, O_COUNTER,
               O_PERSON, O_BAG, O_RACK, O_SCREEN, O_BUTTON, O_BOARD, O_BIN, O_VAULT, O_WINDOW };

// An object of a room: the click-area row it stands on (or -1 with its own rectangle).
struct RoomObject {
    int row;
    ObjKind kind;
    const char *label;
    // Filled for table rows too, since at() copies them in, so drawing needs nothing else to find
    // the place. x2 and y2 belong to the rectangle, which makes its width x2 - x1 + 1.
    int x1, y1, x2, y2;  // screen rectangle when row is -1
};

struct RoomLook {
    int code;          // background code c
    std::string name;
    u8 wall, floor;
    int floor_y;       // first floor row of the picture
    int name_x;        // left edge of the name plate
    std::vector<RoomObject> objects;
};

void draw_person(Canvas &cv, int x1, int y1, int x2, int y2, u8 coat)
{
    // Sizes derive from the width. For the porter, 110 to 150, w is 41 and r is 41 / 6 + 2 = 8, so
    // the head is 17 across and the body starts 18 rows below y1. The rectangle must be taller
    // than 2 * r + 3 rows, or no body is left.
    int cx = (x1 + x2) / 2, w = x2 - x1 + 1, r = w / 6 + 2;
    art_disc(cv, cx, y1 + r + 1, r, C_SKIN);
    art_fill(cv, cx - r, y1, 2 * r + 1, 2, C_INK);
    art_box(cv, cx - w / 3, y1 + 2 * r + 2, 2 * (w / 3) + 1, y2 - y1 - 2 * r - 2, coat, C_INK);
    art_pixel(cv, cx - r / 2, y1 + r, C_INK);
    art_pixel(cv, cx + r / 2, y1 + r, C_INK);
}

void draw_object(Canvas &cv, const RoomObject &o, const ArtScheme &s)
{
    // Rectangles count screen rows while the canvas starts four rows further down, so screen row
    // 84 becomes row 80. Columns are the same in both and are not shifted.
    int x1 = o.x1, y1 = o.y1 - 4, x2 = o.x2, y2 = o.y2 - 4;
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // Ink is the default for the label; kinds with a dark body replace it, or the word would be
    // hard to read.
    u8 text = C_INK;
    switch (o.kind) {
    case O_DOOR:
        art_box(cv, x1, y1, w, h, art_rgb(3, 2, 1), C_INK);
        art_frame(cv, x1 + 4, y1 + 4, w - 8, h - 8, art_rgb(2, 1, 0));
        art_disc(cv, x2 - 6, y1 + h / 2, 2, C_GOLD);
        text = C_CREAM;
        break;
    case O_SAFE:
        // The dial sits below the label's rows so that it never covers a letter.
        art_box(cv, x1, y1, w, h, C_MID, C_INK);
        art_disc(cv, x1 + w / 2, y1 + h / 2 + 8, 5, C_DARK);
        art_disc(cv, x1 + w / 2, y1 + h / 2 + 8, 2, C_GOLD);
        break;
    case O_COMPUTER:
        art_box(cv, x1, y1, w, h, C_LIGHT, C_INK);
        art_fill(cv, x1 + 2, y1 + 2, w - 4, h - 6, art_rgb(0, 2, 1));
        art_fill(cv, x1 + 4, y1 + 4, 4, 1, art_rgb(0, 5, 0));
        text = art_rgb(0, 5, 0);
        break;
    case O_CHART:
        art_box(cv, x1, y1, w, h, C_WHITE, C_INK);
        for (int x = x1 + 8; x < x2; x += 8)
            art_fill(cv, x, y1 + 1, 1, h - 2, art_rgb(3, 4, 5));
        for (int y = y1 + 6; y < y2; y += 6)
            art_fill(cv, x1 + 1, y, w - 2, 1, art_rgb(3, 4, 5));
        break;
    case O_MAP:
        art_box(cv, x1, y1, w, h, art_rgb(1, 3, 1), C_INK);
        for (int y = y1 + 3; y < y2; y += 9)
            art_pixel(cv, x1 + w / 2, y, C_P1);
        break;
    case O_PAPER:
        art_box(cv, x1, y1, w, h, C_CREAM, C_MID);
        for (int y = y1 + 3; y < y2 - 1; y += 3)
            art_fill(cv, x1 + 3, y, w - 6, 1, C_LIGHT);
        break;
    case O_DESK:
    case O_COUNTER:
        art_box(cv, x1, y1, w, h, o.kind == O_DESK ? art_rgb(3, 2, 1) : art_rgb(2, 3, 3), C_INK);
        art_fill(cv, x1 + 1, y1 + 1, w - 2, 3, o.kind == O_DESK ? art_rgb(4, 3, 2) : art_rgb(4, 5, 5));
        text = o.kind == O_DESK ? C_CREAM : C_INK;
        break;
    case O_SHELF:
    case O_RACK:
        art_box(cv, x1, y1, w, h, art_rgb(2, 1, 0), C_INK);
        // The test y + 7 < y2 allows only items that end above the lower border: with y1 = 20 and
        // y2 = 40 they start at 22 and 31, and 40 is left out. Colours follow from x and y, so a
        // shelf looks the same on each run.
        for (int y = y1 + 2; y + 7 < y2; y += 9)
            for (int x = x1 + 2; x + 3 < x2; x += 5)
                art_fill(cv, x, y, 3, 7, art_rgb((x + y) % 3 + 2, (x / 5) % 3 + 2, 3));
        text = C_WHITE;
        break;
    case O_PERSON:
        // A person takes the room's scheme colour as coat and returns at once, so a label given
        // with this kind is not drawn. Windows return early in the same way.
        draw_person(cv, x1, y1, x2, y2, s.edge);
        return;
    case O_BAG:
        art_box(cv, x1 + 2, y1 + 6, w - 4, h - 6, art_rgb(2, 1, 0), C_INK);
        art_frame(cv, x1 + w / 2 - 8, y1, 16, 7, C_INK);
        text = C_CREAM;
        break;
    case O_SCREEN:
        art_box(cv, x1, y1, w, h, C_DARK, C_INK);
        art_fill(cv, x1 + 3, y1 + 3, w - 6, h - 6, art_rgb(1, 2, 4));
        text = C_WHITE;
        break;
    case O_BUTTON:
        art_box(cv, x1, y1, w, h, s.fill, C_INK);
        art_fill(cv, x1 + 1, y1 + 1, w - 2, 1, C_WHITE);
        break;
    case O_BOARD:
        art_box(cv, x1, y1, w, h, art_rgb(1, 1, 2), C_INK);
        for (int y = y1 + 4; y + 10 < y2; y += 14)
            art_box(cv, x1 + 4, y, w - 8, 10, art_rgb(2, 2, 4), C_MID);
        text = C_WHITE;
        break;
    case O_BIN:
        art_box(cv, x1 + 2, y1, w - 4, h, C_MID, C_INK);
        for (int x = x1 + 6; x < x2 - 4; x += 5)
            art_fill(cv, x, y1 + 3, 1, h - 6, C_DARK);
        break;
    case O_VAULT:
        art_box(cv, x1, y1, w, h, C_LIGHT, C_INK);
        art_fill(cv, x1 + w / 2 - 3, y1 + 3, 6, 2, C_DARK);
        break;
    case O_WINDOW:
        art_box(cv, x1, y1, w, h, C_SKY, C_WHITE);
        art_fill(cv, x1 + w / 2, y1, 2, h, C_WHITE);
        art_fill(cv, x1, y1 + h / 2, w, 2, C_WHITE);
        return;
    }
    // Objects without a word carry a null label, which must not reach the std::string below.
    if (!o.label)
        return;
    const std::string label = o.label;
    int n = (int)label.size();
    // Row of the text inside the object. On a safe it moves up to h / 2 - 9, because the dial's
    // top row is h / 2 + 3; on a door it sits near the top, above the handle at half height.
    int top = o.kind == O_DOOR || o.kind == O_PERSON ? 3 : o.kind == O_SAFE ? h / 2 - 9 : h / 2 - 3;
    // Three layouts are tried in turn: one line inside, letters stacked inside, one line
    // underneath. Stacking needs eight rows a letter, so DOOR needs 32 rows. If none fits, the
    // object stays without a label.
    if (art_label_width(label) <= w - 2 && h >= 9) {
        art_label_centred(cv, x1 + w / 2, y1 + top, label, text);
    } else if (art_label_width(label.substr(0, 1)) <= w - 2 && 8 * n <= h) {
        // Too narrow for the word: its letters one below the other, inside the object (drawn
        // below it, a neighbour drawn later could cover it).
        for (int i = 0; i < n; ++i)
            art_label_centred(cv, x1 + w / 2, y1 + (h - 8 * n) / 2 + 8 * i + 1, label.substr((size_t)i, 1), text);
    } else if (art_label_width(label) <= w + 40 && y2 + 9 < 109) {
        // Uses ink and not the object's text colour, because the word now lies outside the
        // object's fill. The test y2 + 9 < 109 keeps it off the picture's bottom edge.
        art_label_centred(cv, x1 + w / 2, y2 + 2, label, C_INK);
    }
}

RoomObject at(int row, ObjKind kind, const char *label)
{
    // The row is used unchecked as an index, so it must exist in the table. Reading the click
    // table itself makes the drawing follow when an area there is moved.
    const HotspotEntry &e = seg_init_hotspots[row];
    return {row, kind, label, e.x1, e.y1, e.x2, e.y2};
}

RoomObject own(ObjKind kind, const char *label, int x1, int y1, int x2, int y2)
{
    return {-1, kind, label, x1, y1, x2, y2};
}

std::vector<RoomLook> room_looks()
{
    // Objects are drawn in list order and later ones cover earlier ones. In BOSS the person
    // reaches down to row 86 and the desk begins at 70, so the desk has to come after the person
    // to hide the lower body.
    std::vector<RoomLook> looks = {
        {104, "OFFICE", art_rgb(4, 4, 5), art_rgb(2, 2, 3), 86, 186,
         {at(49, O_DOOR, "DOOR"), at(48, O_SAFE, "SAFE"), own(O_DESK, "DESK", 96, 84, 230, 100),
          at(51, O_COMPUTER, "PC"), at(47, O_CHART, "PLANNER"), at(46, O_MAP, nullptr),
          at(50, O_PAPER, "NOTICE"), own(O_WINDOW, nullptr, 150, 14, 210, 54)}},
        {110, "NEWS STUDIO", art_rgb(2, 2, 4), art_rgb(1, 1, 2), 92, 10,
         {at(113, O_SCREEN, "NEWS"), at(109, O_DESK, "LISTS"), at(110, O_BUTTON, "1"),
          at(111, O_BUTTON, "2"), at(112, O_BUTTON, "3"), at(114, O_BOARD, "ON AIR")}},
        {105, "BOSS", art_rgb(4, 3, 2), art_rgb(2, 1, 1), 88, 20,
         {own(O_WINDOW, nullptr, 190, 10, 290, 60), own(O_PERSON, nullptr, 110, 30, 160, 86),
          own(O_DESK, "BOSS", 80, 70, 200, 108), own(O_DOOR, "DOOR", 8, 20, 56, 106),
          own(O_PAPER, nullptr, 228, 78, 300, 108)}},
        {101, "ARCHIVE", art_rgb(3, 3, 2), art_rgb(2, 2, 1), 90, 60,
         {at(62, O_BAG, "BAG"), at(61, O_SHELF, nullptr), at(59, O_CHART, "GENRE"),
          at(60, O_BUTTON, "INFO"), own(O_SHELF, "FILMS", 200, 60, 300, 108)}},
        {106, "FILM AGENCY", art_rgb(4, 3, 4), art_rgb(2, 1, 2), 98, 196,
         {at(69, O_PERSON, nullptr), at(68, O_COUNTER, "DEALER"), at(67, O_BAG, "BAG"),
          own(O_PAPER, "AUCTION", 8, 58, 68, 72), own(O_PERSON, nullptr, 112, 22, 140, 60)}},
        {103, "SCRIPTS", art_rgb(3, 4, 3), art_rgb(1, 2, 1), 92, 100,
         {at(77, O_DOOR, "DOOR"), at(78, O_DESK, "DESK"), at(79, O_BAG, "BAG"),
          at(80, O_PERSON, nullptr), own(O_SHELF, nullptr, 260, 20, 308, 100)}},
        {108, "ESTATE AGENT", art_rgb(5, 4, 3), art_rgb(3, 2, 1), 94, 180,
         {at(81, O_CHART, "RENTAL PLAN"), own(O_DESK, "ESTATE", 180, 60, 300, 100),
          own(O_PERSON, nullptr, 255, 40, 265, 62)}},  // under the head that looks up
        {111, "ADVERTISING", art_rgb(5, 3, 3), art_rgb(2, 1, 1), 98, 8,
         {at(70, O_PERSON, nullptr), at(71, O_RACK, "A"), at(72, O_RACK, "B"), at(73, O_RACK, "C"),
          at(76, O_BAG, "BAG"), own(O_PAPER, "SIGN UP", 8, 50, 90, 90)}},
        {109, "SUPERMARKET", art_rgb(4, 5, 4), art_rgb(2, 3, 2), 96, 110,
         {at(96, O_PERSON, nullptr), at(102, O_SHELF, nullptr), own(O_COUNTER, "TILL", 12, 78, 43, 107)}},  // where the animation's till lies
        {102, "SWEETHEART", art_rgb(5, 3, 4), art_rgb(3, 1, 2), 90, 200,
         {at(123, O_PAPER, "NOTE"), at(121, O_PERSON, nullptr), own(O_COUNTER, "GIFTS", 16, 64, 63, 103),
          own(O_WINDOW, nullptr, 200, 20, 290, 70)}},
        {113, "STUDIO S", art_rgb(2, 3, 3), art_rgb(1, 1, 1), 94, 100,
         {at(84, O_PAPER, "MENU"), at(86, O_BAG, "BAG"), at(85, O_DESK, "SCRIPT"), at(87, O_BIN, "BIN")}},
        {114, "STUDIO M", art_rgb(3, 3, 2), art_rgb(1, 1, 1), 94, 100,
         {at(84, O_PAPER, "MENU"), at(86, O_BAG, "BAG"), at(85, O_DESK, "SCRIPT"), at(87, O_BIN, "BIN")}},
        {115, "STUDIO L", art_rgb(3, 2, 3), art_rgb(1, 1, 1), 94, 100,
         {at(84, O_PAPER, "MENU"), at(86, O_BAG, "BAG"), at(85, O_DESK, "SCRIPT"), at(87, O_BIN, "BIN")}},
        // The slot fields (x 64..142 and 182..260, y 25..100) and the boxes' buttons are drawn
        // by the room; the wall behind them stays plain.
        {116, "SAVE ROOM", art_rgb(2, 2, 2), art_rgb(1, 1, 1), 104, 20,
         {own(O_SHELF, nullptr, 272, 24, 310, 100), own(O_SHELF, nullptr, 4, 24, 42, 100)}},
        {124, "PORTER", art_rgb(4, 4, 3), art_rgb(2, 2, 2), 90, 180,
         {own(O_PERSON, nullptr, 110, 30, 150, 80), own(O_DESK, "PORTER", 80, 70, 190, 108),
          own(O_SHELF, "KEYS", 220, 20, 300, 70)}},
    };
    // Tenant rooms 16..24.
    const int tenant_codes[9] = {120, 119, 126, 127, 123, 122, 117, 118, 121};
    // t shifts desk and person eight columns a room and mixes the colours. For t = 5 the code is
    // 122, the name TENANT 21, the wall (3, 4, 3), and the desk spans 80 to 190. In the last room,
    // t = 8, the person ends at 174, still left of the window at 210.
    for (int t = 0; t < 9; ++t) {
        looks.push_back({tenant_codes[t], "TENANT " + std::to_string(16 + t), art_rgb(2 + t % 4, 2 + (t / 2) % 4, 5 - t % 3),
                         art_rgb(1 + t % 2, 1, 1 + t % 3), 90, 110,
                         {own(O_DESK, nullptr, 40 + 8 * t, 70, 150 + 8 * t, 100),
                          own(O_PERSON, nullptr, 80 + 8 * t, 30, 110 + 8 * t, 74),
                          own(O_WINDOW, nullptr, 210, 14, 290, 60)}});
    }
    return looks;
}

Canvas draw_room(const RoomLook &look)
{
    Canvas cv = art_canvas(320, 109, look.wall);
    art_fill(cv, 0, look.floor_y, 320, 109 - look.floor_y, look.floor);
    art_fill(cv, 0, look.floor_y, 320, 1, C_INK);
    ArtScheme s = art_scheme(look.code);
    for (const RoomObject &o : look.objects)
        draw_object(cv, o, s);
    // The plate comes last so that no object covers the name.
    int w = art_label_width(look.name) + 6;
    art_box(cv, look.name_x, 1, w, 11, C_CREAM, C_INK);
    art_label(cv, look.name_x + 3, 3, look.name, C_INK);
    return cv;
}

// Studio overlays: stage lights along the top (left, drawn at (4, 4)) and a camera (right,
// drawn at (160, 4)), clear of the studio's click areas and of its stage.
Canvas studio_lights()
{
    Canvas cv = art_canvas(148, 20);
    art_fill(cv, 0, 0, 148, 2, C_DARK);
    // Lamps start at column 70, leaving bare rail to their left. The canvas is drawn at x = 4, so
    // the first lamp appears at screen column 74.
    for (int x = 70; x < 148; x += 24) {
        art_fill(cv, x + 5, 2, 2, 6, C_DARK);
        art_box(cv, x, 8, 12, 8, C_MID, C_INK);
        art_fill(cv, x + 2, 16, 8, 2, art_rgb(5, 5, 3));
    }
    return cv;
}

// Kept above y 44, where the stage items stand.
Canvas studio_camera()
{
    // Drawn at y = 4, these 40 rows end at screen row 43, just above the limit.
    Canvas cv = art_canvas(48, 40);
    art_box(cv, 4, 12, 36, 16, C_DARK, C_INK);
    art_box(cv, 40, 15, 8, 10, C_MID, C_INK);
    art_disc(cv, 14, 7, 5, C_DARK);
    art_disc(cv, 28, 7, 5, C_DARK);
    art_line(cv, 22, 28, 12, 39, C_INK);
    art_line(cv, 22, 28, 32, 39, C_INK);
    art_line(cv, 22, 28, 22, 39, C_INK);
    art_label(cv, 8, 16, "CAM", C_P1);
    return cv;
}

} // namespace

void art_room_resources(std::vector<Resource> &out)
{
    // Each room takes two numbers, code and code - 50, so 104 also writes 54. A new room must
    // avoid 112 and 125: 112 and 62 hold the studio overlays, 125 and 75 are pieces of the closing
    // picture.
    for (const RoomLook &look : room_looks()) {
        Canvas full = draw_room(look);
        // Both crops come from one drawn scene, so an object crossing column 160 joins up at the
        // seam.
        art_add_sheet(out, look.code, {art_crop(full, 0, 0, 160, 109)});
        art_add_sheet(out, look.code - 50, {art_crop(full, 160, 0, 160, 109)});
    }
    art_add_sheet(out, 112, {studio_lights()});
    art_add_sheet(out, 62, {studio_camera()});
}
