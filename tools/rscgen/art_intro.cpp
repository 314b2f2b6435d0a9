// Intro and closing: the title picture (307..309), the 13 scene pictures of the 208x144 window
// and their LZW-packed RLE animation streams (300..337), the closing picture (125, 239, 75) and
// its sprites (240). Every stream ends on its scene picture, so each stream starts from it.
#include "art.h"
#include "enc_rle.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WIN_W = 208, WIN_H = 144;

struct Scene {
    int picture;
    const char *title;
    u8 sky, ground;
    // A zero marks an unused slot, which art_intro_resources skips. The slot position also sets
    // the colour and row of the moving disc, so swapping two numbers swaps what they show.
    int streams[3];
    int frames;  // frames per stream
};

// Sizes the table and bounds the loop in art_intro_resources. Raising it without adding a row
// would leave a zeroed scene with a null title that still gets drawn.
constexpr int SCENE_COUNT = 13;

const Scene *scenes()
{
    static const Scene list[SCENE_COUNT] = {
        {305, "THE CITY", art_rgb(1, 2, 4), art_rgb(1, 1, 1), {302, 303, 304}, 8},
        {301, "THE TOWER", art_rgb(2, 3, 5), art_rgb(1, 2, 1), {300, 0, 0}, 40},
        {310, "THE STUDIO", art_rgb(1, 1, 2), art_rgb(2, 1, 1), {311, 312, 0}, 10},
        {314, "THE NEWSROOM", art_rgb(3, 3, 4), art_rgb(1, 1, 2), {315, 0, 0}, 12},
        {316, "THE FAMILY", art_rgb(4, 3, 2), art_rgb(2, 1, 1), {317, 0, 0}, 12},
        {318, "THE RIVALS", art_rgb(3, 1, 1), art_rgb(1, 0, 0), {319, 0, 0}, 12},
        {320, "THE DEAL", art_rgb(2, 4, 3), art_rgb(1, 2, 1), {321, 322, 0}, 12},
        {323, "THE BOSS", art_rgb(4, 4, 3), art_rgb(2, 2, 1), {324, 0, 0}, 12},
        {325, "THE STAR", art_rgb(0, 0, 1), art_rgb(1, 1, 1), {326, 0, 0}, 12},
        {327, "THE RATINGS", art_rgb(1, 2, 2), art_rgb(0, 1, 1), {328, 0, 0}, 6},
        {329, "THE STAGE", art_rgb(2, 0, 2), art_rgb(1, 0, 1), {330, 331, 332}, 8},
        {333, "THE AWARD", art_rgb(4, 3, 0), art_rgb(2, 1, 0), {334, 335, 0}, 10},
        {336, "ON AIR", art_rgb(0, 1, 3), art_rgb(0, 0, 1), {337, 0, 0}, 12},
    };
    return list;
}

Canvas scene_picture(const Scene &s, int index)
{
    Canvas cv = art_canvas(WIN_W, WIN_H, s.sky);
    art_fill(cv, 0, 104, WIN_W, 40, s.ground);
    for (int k = 0; k < 6; ++k) {  // skyline
        // The multipliers spread the heights over 30 to 79 without a random source, so a rebuild
        // gives the same skyline. For index 0 and k = 1, 37 % 50 + 30 makes h = 67 and the roof
        // lies on row 37. The first building starts at x = -4 and the last ends at column 207, the
        // window's right edge.
        int h = 30 + (k * 37 + index * 11) % 50, x = k * 36 - 4;
        art_box(cv, x, 104 - h, 32, h, art_rgb(1 + (k + index) % 3, 1, 2), C_INK);
        for (int y = 104 - h + 5; y < 100; y += 9)
            art_fill(cv, x + 6, y, 20, 3, art_rgb(4, 4, 2));
    }
    // Drawn after the skyline, whose outer buildings would otherwise cover the border.
    art_frame(cv, 0, 0, WIN_W, WIN_H, C_WHITE);
    int w = art_label_width(s.title) + 8;
    art_box(cv, (WIN_W - w) / 2, 116, w, 13, C_BLACK, C_WHITE);
    art_label_centred(cv, WIN_W / 2, 119, s.title, C_WHITE);
    art_label(cv, 4, 4, std::to_string(s.picture), C_WHITE);
    return cv;
}

// Frame t of stream k: a small object moving across the picture; the last frame is the
// picture itself.
Canvas stream_frame(const Canvas &picture, int k, int t, int frames)
{
    Canvas cv = picture;
    if (t == frames - 1)
        return cv;
    const u8 colours[3] = {C_GOLD, art_rgb(5, 1, 1), art_rgb(1, 5, 1)};
    // The step is a whole number: 8 frames give 180 / 8 = 22, so the last moving frame, t = 6,
    // stands at x = 142. More than 180 frames would make the step zero and the disc would not
    // advance. It bobs four rows down for two frames in every four.
    int x = 10 + t * (180 / frames), y = 30 + 20 * k + (t % 4 < 2 ? 0 : 4);
    art_disc(cv, x, y, 5, colours[k]);
    art_pixel(cv, x - 2, y - 1, C_INK);
    art_pixel(cv, x + 2, y - 1, C_INK);
    return cv;
}

std::vector<u8> stream(const Canvas &picture, int k, int frames)
{
    std::vector<std::vector<u8>> list;
    for (int t = 0; t < frames; ++t)
        list.push_back(stream_frame(picture, k, t, frames).px);
    std::vector<u8> body = enc_animation(picture.px, list);
    // An empty result is treated as the encoder's failure signal. The tool stops with status 1
    // instead of emitting a resource without data.
    if (body.empty()) {
        std::fprintf(stderr, "rscgen: an intro stream cannot be stored\n");
        std::exit(1);
    }
    return body;
}

// A 320x199 picture split into pieces of the given widths, one sheet each.
void split(std::vector<Resource> &out, const Canvas &full, const int numbers[3], const int widths[3])
{
    // x is the running left edge. Widths 112, 96 and 112 cut at 0, 112 and 208 and add up to 320;
    // a smaller sum would drop the right-hand columns.
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        art_add_sheet(out, numbers[i], {art_crop(full, x, 0, widths[i], full.h)});
        x += widths[i];
    }
}

Canvas title_picture()
{
    Canvas cv = art_canvas(320, 199, art_rgb(0, 0, 2));
    for (int i = 0; i < 40; ++i)
        art_pixel(cv, (i * 97) % 320, (i * 53) % 120, C_WHITE);
    art_fill(cv, 0, 150, 320, 49, art_rgb(1, 1, 1));
    // Roofs lie on rows 110 to 138 and each block is 60 rows high, so k = 4 reaches row 197 and
    // covers the ground fill. The texts come later, or the blocks would hide part of PRESS A KEY.
    for (int k = 0; k < 10; ++k)
        art_box(cv, k * 32 + 2, 110 + (k * 7) % 30, 28, 60, art_rgb(1 + k % 3, 1, 2), C_INK);
    art_box(cv, 60, 40, 200, 40, C_CREAM, C_GOLD);
    art_label_centred(cv, 160, 50, "QUENBO VORLANTH", C_P1);
    art_label_centred(cv, 160, 63, "TV STATION TYCOON", C_P2);
    art_label_centred(cv, 160, 186, "PRESS A KEY", C_LIGHT);
    return cv;
}

Canvas heart(int size, u8 c)
{
    Canvas cv = art_canvas(size, size);
    int r = size / 4;
    art_disc(cv, r, r, r, c);
    art_disc(cv, size - 1 - r, r, r, c);
    for (int y = r; y < size; ++y) {
        // The half width falls in a straight line from size / 2 at row r to zero at the bottom.
        // Size 40 has r = 10: row 10 gets half 20, and row 24 gets 20 * 15 / 29 = 10.
        int half = (size / 2) * (size - 1 - y) / (size - 1 - r);
        art_fill(cv, size / 2 - half, y, 2 * half, 1, c);
    }
    return cv;
}

void closing(std::vector<Resource> &out)
{
    Canvas full = art_canvas(320, 199, art_rgb(4, 2, 3));
    art_fill(full, 0, 160, 320, 39, art_rgb(2, 1, 1));
    art_box(full, 20, 10, 280, 20, C_CREAM, C_GOLD);
    art_label_centred(full, 160, 17, "HAPPY END", C_P1);
    const int numbers[3] = {125, 239, 75}, widths[3] = {112, 96, 112};
    split(out, full, numbers, widths);
    std::vector<Canvas> sprites;
    Canvas base = art_crop(full, 96, 34, 128, 142);  // the view holds the picture from row 1
    art_box(base, 14, 40, 100, 90, art_rgb(5, 4, 4), C_INK);
    art_label_centred(base, 64, 48, "FOREVER", C_P1);
    // The base must go in first: the hearts then follow as entries 2 to 6, largest to smallest.
    sprites.push_back(base);
    const int sizes[5] = {60, 48, 40, 32, 24};
    for (int i = 0; i < 5; ++i)
        sprites.push_back(heart(sizes[i], art_rgb(5, i % 2, 1)));
    art_add_sheet(out, 240, sprites);
}

} // namespace

void art_intro_resources(std::vector<Resource> &out)
{
    const int title_numbers[3] = {307, 308, 309}, title_widths[3] = {112, 96, 112};
    split(out, title_picture(), title_numbers, title_widths);
    for (int i = 0; i < SCENE_COUNT; ++i) {
        const Scene &s = scenes()[i];
        Canvas picture = scene_picture(s, i);
        art_add_sheet(out, s.picture, {picture});
        for (int k = 0; k < 3; ++k)
            if (s.streams[k])
                out.push_back({s.streams[k], asset_file(s.streams[k]), stream(picture, k, s.frames)});
    }
    closing(out);
}
