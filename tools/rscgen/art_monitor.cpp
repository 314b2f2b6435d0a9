// Office monitor pictures (220..238), the TV family members (176..180) and the cast portraits
// of the shopping list (167, 172).
#include "art.h"

namespace {

constexpr int MON_W = 112, MON_H = 56;

struct MonitorLook {
    int number;
    const char *label;
    u8 sky, ground;
};

// n is the position in the looks table and picks only the motif; the printed number comes from
// m.number. Motifs repeat every five entries, so inserting a row changes the motif of each row
// after it.
Canvas monitor_picture(const MonitorLook &m, int n)
{
    Canvas cv = art_canvas(MON_W, MON_H, m.sky);
    art_fill(cv, 0, 38, MON_W, 18, m.ground);
    switch (n % 5) {  // a motif per picture, so neighbours differ in shape as well as colour
    case 0: art_disc(cv, 86, 16, 9, C_GOLD); break;
    case 1: art_box(cv, 60, 14, 30, 26, art_rgb(4, 4, 4), C_INK); break;
    case 2: art_disc(cv, 30, 30, 8, C_SKIN); art_fill(cv, 24, 38, 13, 14, art_rgb(4, 0, 0)); break;
    case 3: art_line(cv, 0, 50, 111, 10, C_WHITE); art_line(cv, 0, 51, 111, 11, C_WHITE); break;
    default: for (int x = 8; x < MON_W; x += 20) art_fill(cv, x, 22, 10, 16, art_rgb(1, 1, 3)); break;
    }
    int w = art_label_width(m.label) + 4;
    // Drawn over the motif, which may reach these rows: the stroke of case 3 and the figure of
    // case 2 do.
    art_box(cv, (MON_W - w) / 2, 42, w, 11, C_BLACK, C_WHITE);
    art_label_centred(cv, MON_W / 2, 44, m.label, C_WHITE);
    art_label(cv, 90, 2, std::to_string(m.number), C_WHITE);
    return cv;
}

void monitors(std::vector<Resource> &out)
{
    const MonitorLook looks[19] = {
        {220, "TEST", art_rgb(3, 3, 3), art_rgb(1, 1, 1)},     {221, "LOVE", art_rgb(5, 3, 4), art_rgb(3, 1, 2)},
        {222, "ACTION", art_rgb(5, 2, 0), art_rgb(2, 1, 0)},   {223, "EPIC", art_rgb(4, 4, 2), art_rgb(3, 2, 0)},
        {224, "COMEDY", art_rgb(5, 5, 1), art_rgb(1, 3, 1)},   {225, "CRIME", art_rgb(1, 1, 2), art_rgb(0, 0, 1)},
        {226, "CULTURE", art_rgb(3, 2, 4), art_rgb(1, 1, 2)},  {227, "LIVE", art_rgb(1, 3, 5), art_rgb(1, 3, 1)},
        {228, "SHOW", art_rgb(4, 0, 4), art_rgb(2, 0, 2)},     {229, "SCI-FI", art_rgb(0, 0, 2), art_rgb(1, 1, 1)},
        {230, "SUNDRY", art_rgb(2, 4, 4), art_rgb(1, 2, 2)},   {231, "SERIES 1", art_rgb(4, 2, 2), art_rgb(2, 1, 1)},
        {232, "SERIES 2", art_rgb(2, 4, 2), art_rgb(1, 2, 1)}, {233, "SERIES 3", art_rgb(2, 2, 4), art_rgb(1, 1, 2)},
        {234, "SERIES 4", art_rgb(4, 4, 2), art_rgb(2, 2, 1)}, {235, "SERIES 5", art_rgb(4, 2, 4), art_rgb(2, 1, 2)},
        {236, "NEWS", art_rgb(1, 1, 4), art_rgb(0, 0, 2)},     {237, "ADVERT", art_rgb(5, 4, 0), art_rgb(4, 1, 0)},
        {238, "CHANNEL", art_rgb(2, 2, 2), art_rgb(1, 1, 1)},
    };
    for (int i = 0; i < 19; ++i) {
        std::vector<Canvas> sheet = {monitor_picture(looks[i], i)};
        // Sheet 238 alone gets more entries: the picture is entry 1, so the badges of channels 2
        // and 3 land on the entries of the same number.
        if (looks[i].number == 238)
            for (int ch = 2; ch <= 3; ++ch) {
                Canvas badge = art_canvas(32, 11, art_player(ch));
                art_frame(badge, 0, 0, 32, 11, C_WHITE);
                art_label(badge, 4, 2, "CH " + std::to_string(ch), C_WHITE);
                sheet.push_back(badge);
            }
        art_add_sheet(out, looks[i].number, sheet);
    }
}

// A seated family member: head, body, arms.
Canvas family_body(int w, int h, u8 clothes, u8 hair)
{
    Canvas cv = art_canvas(w, h);
    int cx = w / 2;
    // The head is fixed while w and h vary: it fills rows 2 to 14 and the body starts at row 15,
    // so h must be above 15. The child's 24 rows leave a body of 9.
    art_disc(cv, cx, 8, 6, C_SKIN);
    art_fill(cv, cx - 6, 1, 13, 3, hair);
    art_pixel(cv, cx - 2, 8, C_INK);
    art_pixel(cv, cx + 2, 8, C_INK);
    art_fill(cv, cx - 2, 11, 5, 1, art_rgb(3, 0, 0));
    art_box(cv, cx - w / 2 + 1, 15, w - 2, h - 15, clothes, C_INK);
    return cv;
}

// Small overlay parts (eyes closed, mouths, hands): 8x8 pieces in skin and the member's colour.
Canvas family_part(int k, u8 clothes)
{
    Canvas cv = art_canvas(8, 8);
    // Called with the entry number, so entry 2 is a hand, 3 an arm or leg, 4 closed eyes and 5 an
    // open mouth, and then the cycle repeats.
    switch (k % 4) {
    case 0: art_fill(cv, 1, 3, 6, 1, C_INK); break;                          // closed eyes
    case 1: art_fill(cv, 2, 4, 4, 2, art_rgb(3, 0, 0)); break;               // open mouth
    case 2: art_disc(cv, 3, 3, 3, C_SKIN); break;                            // hand
    default: art_box(cv, 0, 2, 8, 6, clothes, C_INK); break;                 // arm or leg
    }
    return cv;
}

void family(std::vector<Resource> &out)
{
    struct Member {
        // The entries value counts the body too: 16 means one body and 15 parts.
        int number, entries, w, h;
        u8 clothes, hair;
    };
    const Member members[5] = {
        {176, 16, 24, 44, art_rgb(1, 2, 4), art_rgb(2, 1, 0)},  // member 1
        {180, 13, 24, 38, art_rgb(4, 1, 2), C_GOLD},            // member 2
        {177, 15, 24, 40, art_rgb(1, 3, 1), C_INK},             // member 3
        {178, 10, 24, 48, art_rgb(4, 3, 0), C_LIGHT},           // member 4
        {179, 19, 16, 24, art_rgb(3, 0, 3), art_rgb(3, 1, 0)},  // member 5 (a child)
    };
    for (const Member &m : members) {
        std::vector<Canvas> sheet = {family_body(m.w, m.h, m.clothes, m.hair)};
        for (int e = 2; e <= m.entries; ++e)
            sheet.push_back(family_part(e, m.clothes));
        art_add_sheet(out, m.number, sheet);
    }
}

Canvas portrait(int sheet, int k)
{
    // Sheet 172 continues the count of 167: k runs from 1 to 15 in both, giving 1 to 15 and then
    // 16 to 30.
    int n = (sheet == 172 ? 15 : 0) + k;
    // The background repeats every 12 portraits and the hair every 6, so 1 and 13 differ only in
    // the number printed on them. Each component stays within the 0 to 5 that art_rgb takes.
    Canvas cv = art_canvas(32, 20, art_rgb(1 + n % 4, 2 + n % 3, 3 + n % 2));
    art_frame(cv, 0, 0, 32, 20, C_INK);
    art_disc(cv, 16, 10, 6, C_SKIN);
    art_fill(cv, 10, 3, 13, 3, art_rgb(n % 3, n % 2, 0));
    art_pixel(cv, 14, 10, C_INK);
    art_pixel(cv, 18, 10, C_INK);
    art_fill(cv, 14, 13, 5, 1, art_rgb(3, 0, 0));
    art_label(cv, 1, 12, std::to_string(n), C_WHITE);
    return cv;
}

} // namespace

void art_monitor_resources(std::vector<Resource> &out)
{
    monitors(out);
    family(out);
    for (int s : {167, 172}) {
        std::vector<Canvas> sheet;
        // Both sheets must hold 15 portraits, or the offset in portrait no longer gives unbroken
        // numbers.
        for (int k = 1; k <= 15; ++k)
            sheet.push_back(portrait(s, k));
        art_add_sheet(out, s, sheet);
    }
}
