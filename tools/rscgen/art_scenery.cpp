// The rooms' scenery sprites: simple real frames for the details the rooms animate (office light
// and pile, news ticker and monitor, studio crew, film dealer and clerk, estate agent's papers,
// shopkeeper and catalogue, archive visitor, screenplay clerk and his flying screenplays), each
// at a size that fits the work rectangle it is drawn into, so that every step visibly moves.
#include "art.h"

namespace {

// Colours of the scenery, picked from the generator's palette cube on first use.
u8 SUIT, SUIT_DARK, HAIR, PAPER_A, PAPER_B, FILE_A, FILE_B, DOORWAY, DOOR, LAMP_ON, SCREEN;

void init_colours()
{
    SUIT = art_rgb(1, 1, 3);
    SUIT_DARK = art_rgb(0, 0, 2);
    HAIR = art_rgb(2, 1, 0);
    PAPER_A = art_rgb(5, 5, 5);
    PAPER_B = art_rgb(5, 5, 3);
    FILE_A = art_rgb(4, 2, 0);
    FILE_B = art_rgb(1, 3, 4);
    DOORWAY = art_rgb(1, 1, 1);
    DOOR = art_rgb(3, 2, 1);
    LAMP_ON = art_rgb(5, 5, 0);
    SCREEN = art_rgb(0, 2, 3);
}

// A head of radius r at (cx, cy) looking left (-1), ahead (0) or right (1), mouth open or not.
void head(Canvas &cv, int cx, int cy, int r, int look, bool open)
{
    art_disc(cv, cx, cy, r, C_SKIN);
    art_fill(cv, cx - r, cy - r, 2 * r + 1, 2, HAIR);
    art_pixel(cv, cx - 2 + look, cy, C_INK);
    art_pixel(cv, cx + 2 + look, cy, C_INK);
    art_fill(cv, cx - 1 + look, cy + r / 2 + 1, 3, open ? 2 : 1, art_rgb(3, 0, 0));
}

// A standing figure w x h: head, body, arms at `arm` (0 down .. 2 raised), legs apart by `step`.
Canvas person(int w, int h, u8 clothes, int look, int arm, int step, u8 back = 0)
{
    Canvas cv = art_canvas(w, h, back);
    int cx = w / 2, r = w / 5 < 3 ? 3 : w / 5;
    head(cv, cx, r + 1, r, look, false);
    int body_top = 2 * r + 3, legs = h - h / 3;
    art_box(cv, cx - w / 4, body_top, w / 2, legs - body_top, clothes, C_INK);
    int ay = arm == 0 ? legs - 4 : arm == 1 ? body_top + 3 : body_top - 3;
    art_fill(cv, cx - w / 4 - 3, ay, 3, 6, C_SKIN);
    art_fill(cv, cx + w / 4, ay, 3, 6, C_SKIN);
    art_fill(cv, cx - 3 - step, legs, 3, h - legs, SUIT_DARK);
    art_fill(cv, cx + 1 + step, legs, 3, h - legs, SUIT_DARK);
    return cv;
}

// A sheet of paper w x h of colour c with lines of writing, tilted by `tilt` rows.
Canvas paper(int w, int h, u8 c, int tilt = 0)
{
    Canvas cv = art_canvas(w, h);
    for (int x = 0; x < w; ++x) {
        int top = tilt * x / (w > 1 ? w - 1 : 1);
        art_fill(cv, x, top, 1, h - tilt, c);
    }
    for (int y = 2; y < h - tilt - 1; y += 2)
        art_fill(cv, 2, y + tilt / 2, w - 4, 1, C_MID);
    return cv;
}

void office(std::vector<Canvas> &s)
{
    // Entry 8: the desk lamp's light, blinking over the pile (drawn at (11, 2) of a 40x16 work).
    Canvas light = art_canvas(16, 12);
    art_disc(light, 8, 6, 5, LAMP_ON);
    art_disc(light, 8, 6, 2, C_WHITE);
    art_set(s, 8, light);
    // Entry 2: the pile's base, a tray; 3..6 small papers; 7 a big folder of the tall pile.
    // Drawn at (122, 69), the tray keeps to its right part under the pile (x 148 on) and leaves
    // the computer at x 121..144 in sight.
    Canvas tray = art_canvas(40, 6);
    art_box(tray, 26, 0, 14, 6, art_rgb(2, 1, 0), C_INK);
    art_set(s, 2, tray);
    art_set(s, 3, paper(8, 4, PAPER_A));
    art_set(s, 4, paper(8, 4, PAPER_B));
    art_set(s, 5, paper(16, 4, PAPER_A, 1));
    art_set(s, 6, paper(8, 4, FILE_B));
    Canvas folder = art_canvas(16, 3, FILE_A);
    art_fill(folder, 0, 2, 16, 1, C_INK);
    art_set(s, 7, folder);
    // Entries 9 and 10: the notice on the desk and the letter that comes with notice 41.
    Canvas notice = art_canvas(24, 10, PAPER_A);
    art_frame(notice, 0, 0, 24, 10, C_INK);
    art_fill(notice, 3, 3, 18, 1, art_rgb(4, 0, 0));
    art_fill(notice, 3, 6, 12, 1, C_MID);
    art_set(s, 9, notice);
    Canvas letter = art_canvas(16, 8, PAPER_B);
    art_frame(letter, 0, 0, 16, 8, C_INK);
    art_line(letter, 0, 0, 8, 4, C_INK);
    art_line(letter, 15, 0, 8, 4, C_INK);
    art_set(s, 10, letter);
}

void news_studio(std::vector<Canvas> &s)
{
    // Entry 1: the ticker's lamp (at (6, 0) of the 24x10 work); 2..7 the monitor's pictures.
    Canvas lamp = art_canvas(16, 5, art_rgb(5, 1, 0));
    art_frame(lamp, 0, 0, 16, 5, C_INK);
    art_fill(lamp, 3, 2, 10, 1, LAMP_ON);
    art_set(s, 1, lamp);
    for (int k = 2; k <= 7; ++k) {
        Canvas pic = art_canvas(16, 4, SCREEN);
        art_fill(pic, 2 * (k - 2), 1, 4, 2, art_rgb(k % 3 * 2 + 1, 5 - k % 4, k % 2 * 4));
        art_pixel(pic, 15 - k, 0, C_WHITE);
        art_set(s, k, pic);
    }
}

void studio(std::vector<Canvas> &s)
{
    // The crew in the 80x83 work: camera man (1, at (4, 0)), cable reel (2, at (4, 49)), the
    // crew turning to a message box (3..5), the floor light (6), the props men (7..10), their
    // gestures under the box (11..14) and the turning studio lamp (15..17 at (41, 4)).
    // The crew man stands left of the MENU sign (x 14 of the room): 10 px wide at x 4, 7 px
    // wide where he turns at x 7.
    art_set(s, 1, person(10, 44, art_rgb(3, 1, 1), 1, 1, 1));
    Canvas reel = art_canvas(24, 30);
    art_disc(reel, 12, 15, 11, C_DARK);
    art_disc(reel, 12, 15, 4, C_LIGHT);
    art_set(s, 2, reel);
    Canvas reel2 = reel;
    art_fill(reel2, 10, 2, 4, 26, C_LIGHT);
    art_set(s, 3, reel2);
    art_set(s, 4, person(7, 44, art_rgb(3, 1, 1), 0, 2, 0));
    art_set(s, 5, person(7, 44, art_rgb(3, 1, 1), -1, 2, 1));
    Canvas spot = art_canvas(16, 8, LAMP_ON);
    art_frame(spot, 0, 0, 16, 8, C_INK);
    art_set(s, 6, spot);
    for (int k = 7; k <= 14; ++k) {
        Canvas hand = art_canvas(16, 8);
        art_disc(hand, 3 + (k % 4) * 3, 4, 3, C_SKIN);
        art_fill(hand, 0, 6, 16, 2, art_rgb(k % 3, 2, 4));
        art_set(s, k, hand);
    }
    for (int k = 0; k < 3; ++k) {
        Canvas lamp = art_canvas(32, 24);
        art_box(lamp, 8, 4, 16, 12, C_DARK, C_INK);
        art_fill(lamp, 8 + k * 5, 6, 6, 8, LAMP_ON);
        art_fill(lamp, 15, 16, 2, 8, C_MID);
        art_set(s, 15 + k, lamp);
    }
}

void film_agency(std::vector<Canvas> &s)
{
    // The dealer in the 72x53 work: hands (1, 2 at (4, 22)), head turning and talking (3, 4 at
    // (14, 13)); the passing clerk's frames 5..10 and his last frame 11.
    Canvas hand = art_canvas(16, 8);
    art_disc(hand, 4, 4, 3, C_SKIN);
    art_set(s, 1, hand);
    Canvas hands = hand;
    art_disc(hands, 11, 3, 3, C_SKIN);
    art_set(s, 2, hands);
    Canvas face = art_canvas(16, 8);
    head(face, 8, 3, 3, 1, false);
    art_set(s, 3, face);
    Canvas talk = art_canvas(16, 8);
    head(talk, 8, 3, 3, 1, true);
    art_set(s, 4, talk);
    for (int k = 5; k <= 11; ++k)
        art_set(s, k, person(24, 24, art_rgb(0, 3, 2), k % 2 ? 1 : -1, (k - 5) % 3, (k - 5) % 2));
}

void estate_papers(std::vector<Canvas> &s)
{
    // Papers (1, 2) of the four stacks, 16 px apart; files (3, 4) of the columns 12 px apart.
    art_set(s, 1, paper(16, 7, PAPER_A));
    art_set(s, 2, paper(16, 5, PAPER_B));
    Canvas f1 = art_canvas(8, 4, FILE_A), f2 = art_canvas(8, 4, FILE_B);
    art_fill(f1, 0, 3, 8, 1, C_INK);
    art_fill(f2, 0, 3, 8, 1, C_INK);
    art_set(s, 3, f1);
    art_set(s, 4, f2);
}

void estate_pile(std::vector<Canvas> &s, int number)
{
    // Entry 1: the pile picture on the wall, taller with more houses on sale; entry 2: the
    // agent looking up from his desk (in the 32x10 work at (248, 40)).
    int level = number == 194 ? 1 : number == 195 ? 2 : number == 196 ? 3 : 4;
    Canvas pile = art_canvas(32, 40, art_rgb(4, 4, 3));
    art_frame(pile, 0, 0, 32, 40, C_INK);
    for (int i = 0; i < level; ++i)
        art_box(pile, 4 + 6 * i, 30 - 6 * i, 8, 8, art_rgb(4, 1 + i % 2, 0), C_INK);
    art_set(s, 1, pile);
    Canvas agent = art_canvas(24, 8);
    head(agent, 12, 4, 3, 0, true);
    art_fill(agent, 4, 7, 16, 1, SUIT);
    art_set(s, 2, agent);
}

void supermarket_keeper(std::vector<Canvas> &s)
{
    // Sheet 174: the shopkeeper's head turning (1..4 at (17, 0) of the 48x94 work), centred on
    // the head of the shopkeeper standing at (6, 1) (sheet 197, entry 9), which is at (22, 8).
    for (int k = 1; k <= 4; ++k) {
        Canvas cv = art_canvas(16, 16);
        head(cv, 5, 8, 6, k - 2 > 1 ? 1 : k - 2, k == 3);
        art_set(s, k, cv);
    }
}

void supermarket_shelves(std::vector<Canvas> &s)
{
    // Sheet 197: the counter (1 at (12, 54)), the shopkeeper bringing the catalogue (3..9, from
    // (5..6, 0..1)), the catalogue's pages turning (10..12 at (29, 11), (30, 6), (32, 4)).
    Canvas counter = art_canvas(32, 30, art_rgb(2, 3, 3));
    art_frame(counter, 0, 0, 32, 30, C_INK);
    art_label(counter, 2, 11, "TILL", C_WHITE);
    art_set(s, 1, counter);
    for (int k = 3; k <= 9; ++k) {
        Canvas cv = person(32, 50, art_rgb(0, 3, 2), k < 6 ? -1 : 1, k == 9 ? 2 : 1, (k - 3) % 2);
        art_box(cv, 20, 26 - (k - 3), 10, 12, art_rgb(5, 2, 2), C_INK);  // the catalogue
        art_set(s, k, cv);
    }
    for (int k = 10; k <= 12; ++k) {
        Canvas book = art_canvas(16, 12, art_rgb(5, 2, 2));
        art_frame(book, 0, 0, 16, 12, C_INK);
        art_fill(book, 3 + 4 * (k - 10), 1, 1, 10, C_WHITE);
        art_set(s, k, book);
    }
}

void archive_visitor(std::vector<Canvas> &s)
{
    // Into the 56x45 picture at (232, 12): the door opening and closing (9..13 at (2, 0)), the
    // visitor walking (1..8 at (10, 17), his shadow 14..21 at (22, 37)) and turning (22..25).
    // Every frame is opaque: it is drawn straight over the last one.
    // The door reaches the picture's last row, so the closed door covers all the visitor drew.
    for (int k = 0; k < 5; ++k) {
        Canvas cv = art_canvas(48, 45, DOORWAY);
        art_frame(cv, 0, 0, 48, 45, C_INK);
        int open = 40 - 10 * k;
        art_fill(cv, 4, 2, open > 0 ? open : 0, 43, DOOR);
        if (open > 4)
            art_pixel(cv, 4 + open - 3, 24, C_GOLD);
        art_set(s, 9 + k, cv);
    }
    for (int k = 0; k < 8; ++k)
        art_set(s, 1 + k, person(24, 28, art_rgb(4, 1, 3), 0, k % 3, k % 2 ? 2 : 0, DOORWAY));
    for (int k = 0; k < 8; ++k) {
        Canvas cv = art_canvas(16, 8, DOORWAY);
        art_fill(cv, 2 + k % 4, 5, 8, 2, C_DARK);
        art_set(s, 14 + k, cv);
    }
    for (int k = 0; k < 4; ++k)
        art_set(s, 22 + k, person(24, 28, art_rgb(4, 1, 3), k - 2 < -1 ? -1 : k - 2 > 1 ? 1 : k - 2,
                                  1, 0, DOORWAY));
}

void script_agency(std::vector<Canvas> &s)
{
    // The clerk in the 48x40 work at (208, 32): his desk and hands (3 at (24, 28)), his head
    // (4..6 idle), the arm that throws (2 at (25, 12); 7..9, 26, 27), the clerk turned to the
    // player (23 at (6, 0)) and his mouth (24, 25 at (17, 10)); the flying screenplays 10..17
    // (in 24x12 overlays) and 18..22 (in 32x20 overlays, and on the desk at y 100).
    Canvas desk = art_canvas(24, 12, art_rgb(3, 2, 1));
    art_frame(desk, 0, 0, 24, 12, C_INK);
    art_disc(desk, 6, 3, 3, C_SKIN);
    art_disc(desk, 17, 3, 3, C_SKIN);
    art_set(s, 3, desk);
    for (int k = 0; k < 3; ++k) {
        Canvas cv = art_canvas(16, 10);
        head(cv, 8, 5, 4, k - 1, false);
        art_set(s, 4 + k, cv);
    }
    Canvas shoulder = art_canvas(16, 16, SUIT);
    art_frame(shoulder, 0, 0, 16, 16, C_INK);
    art_set(s, 2, shoulder);
    const int arms[5] = {7, 8, 9, 26, 27};
    for (int k = 0; k < 5; ++k) {
        Canvas cv = art_canvas(16, 16);
        head(cv, 8, 5, 4, 1, k == 3);
        art_fill(cv, 11, 9 - k, 4, 3, C_SKIN);
        if (k < 3)
            art_fill(cv, 12, 3 - k, 4, 6, PAPER_A);  // the screenplay in his hand
        art_set(s, arms[k], cv);
    }
    Canvas turned = art_canvas(40, 40);
    head(turned, 20, 12, 9, 0, false);
    art_box(turned, 8, 22, 24, 18, SUIT, C_INK);
    art_set(s, 23, turned);
    Canvas m1 = art_canvas(8, 4), m2 = art_canvas(8, 4);
    art_fill(m1, 2, 1, 4, 1, art_rgb(3, 0, 0));
    art_fill(m2, 1, 0, 6, 3, art_rgb(3, 0, 0));
    art_set(s, 24, m1);
    art_set(s, 25, m2);
    for (int k = 0; k < 8; ++k)
        art_set(s, 10 + k, paper(16, 8, PAPER_A, k % 4));
    for (int k = 0; k < 5; ++k)
        art_set(s, 18 + k, paper(24, 12, k % 2 ? PAPER_B : PAPER_A, k % 3));
}

}  // namespace

void art_scenery_entries(int number, std::vector<Canvas> &sheet)
{
    init_colours();
    switch (number) {
    case 166: archive_visitor(sheet); break;
    case 174: supermarket_keeper(sheet); break;
    case 181: office(sheet); break;
    case 185: script_agency(sheet); break;
    case 186: news_studio(sheet); break;
    case 187: film_agency(sheet); break;
    case 192: studio(sheet); break;
    case 193: estate_papers(sheet); break;
    case 194: case 195: case 196: case 198: estate_pile(sheet, number); break;
    case 197: supermarket_shelves(sheet); break;
    default: break;
    }
}
