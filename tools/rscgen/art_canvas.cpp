/*
 * Draws flat shapes, labels and copies onto a Canvas, a row-by-row array of palette indices. The
 * shapes, label pixels and blits all end in art_pixel, which drops anything outside the canvas, so
 * callers may pass coordinates that run over an edge. art_crop, art_recolour and art_write_bmp
 * touch the pixel array directly and rely on px holding exactly w * h entries, as art_canvas sets
 * it up. Later drawing overwrites earlier drawing, so the order of calls decides what stays
 * visible.
 */
#include "art_canvas.h"
#include "art_palette.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The label font: 7 rows of 5 bits per character, the leftmost pixel in bit 4.
struct LabelGlyph {
    char c;
    u8 rows[7];
};

constexpr LabelGlyph LABEL_FONT[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},
    {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'$', {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'#', {0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00}},
};

const LabelGlyph *label_glyph(char c)
{
    if (c >= 'a' && c <= 'z')
        c = (char)(c - 'a' + 'A');
    for (const LabelGlyph &g : LABEL_FONT)
        if (g.c == c)
            return &g;
    // A space ends up here too: art_label draws nothing for it but still moves on.
    return nullptr;
}

} // namespace

Canvas art_canvas(int w, int h, u8 c)
{
    Canvas cv;
    cv.w = w;
    cv.h = h;
    // The product is taken in int before the cast, so w and h must not be negative and w * h must
    // fit an int.
    cv.px.assign((size_t)(w * h), c);
    return cv;
}

void art_pixel(Canvas &cv, int x, int y, u8 c)
{
    // Both axes need their own test: x == cv.w would otherwise land on the first pixel of the next
    // row.
    if (x >= 0 && y >= 0 && x < cv.w && y < cv.h)
        cv.px[(size_t)(y * cv.w + x)] = c;
}

void art_fill(Canvas &cv, int x, int y, int w, int h, u8 c)
{
    // A zero or negative w or h runs no loop and draws nothing.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            art_pixel(cv, i, j, c);
}

void art_frame(Canvas &cv, int x, int y, int w, int h, u8 c)
{
    art_fill(cv, x, y, w, 1, c);
    art_fill(cv, x, y + h - 1, w, 1, c);
    art_fill(cv, x, y, 1, h, c);
    art_fill(cv, x + w - 1, y, 1, h, c);
}

void art_box(Canvas &cv, int x, int y, int w, int h, u8 fill, u8 edge)
{
    // The fill goes first so that the edge replaces its outermost pixels; the outline lies inside
    // w x h.
    art_fill(cv, x, y, w, h, fill);
    art_frame(cv, x, y, w, h, edge);
}

void art_box_corners(Canvas &cv, int x1, int y1, int x2, int y2, u8 fill, u8 edge)
{
    // Both corners belong to the box, hence the + 1: x1 = 3 and x2 = 5 give a width of 3.
    art_box(cv, x1, y1, x2 - x1 + 1, y2 - y1 + 1, fill, edge);
}

void art_line(Canvas &cv, int x0, int y0, int x1, int y1, u8 c)
{
    // Bresenham's line in integers for every direction: dy is kept negative and err balances the
    // two axes. From (0,0) to (4,2), dx = 4, dy = -2 and err = 2, which plots (0,0), (1,1), (2,1),
    // (3,2), (4,2).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        art_pixel(cv, x0, y0, c);
        // Tested after plotting, so both ends are drawn and a line of no length is one pixel.
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once per step, so both tests below see the error from before either move; when
        // both pass, the step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void art_disc(Canvas &cv, int cx, int cy, int r, u8 c)
{
    // The extra r / 2 rounds the outline. With r = 2 the limit is 5, so (2,1) is in and (2,2), at
    // 8, is out: a 5x5 square without its corners. r = 0 gives one pixel.
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r + r / 2)
                art_pixel(cv, cx + i, cy + j, c);
}

void art_label(Canvas &cv, int x, int y, const std::string &text, u8 c)
{
    for (char ch : text) {
        if (const LabelGlyph *g = label_glyph(ch))
            for (int r = 0; r < 7; ++r)
                for (int b = 0; b < 5; ++b)
                    if (g->rows[r] >> (4 - b) & 1)
                        art_pixel(cv, x + b, y + r, c);
        // Five columns of glyph and one of gap; unknown characters advance as well, which keeps
        // art_label_width right for any text.
        x += 6;
    }
}

int art_label_width(const std::string &text)
{
    // The last character has no gap after it: five characters take 5 * 6 - 1 = 29 px. Empty text
    // must be caught, or it would give -1.
    return text.empty() ? 0 : (int)text.size() * 6 - 1;
}

void art_label_centred(Canvas &cv, int cx, int y, const std::string &text, u8 c)
{
    art_label(cv, cx - art_label_width(text) / 2, y, text, c);
}

void art_blit(Canvas &dst, const Canvas &src, int x, int y)
{
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (u8 c = src.px[(size_t)(j * src.w + i)])
                art_pixel(dst, x + i, y + j, c);
}

Canvas art_crop(const Canvas &cv, int x, int y, int w, int h)
{
    // Starts as all 0, which is what pixels outside the source keep. Unlike art_blit, the copy
    // carries colour 0 over as well.
    Canvas out = art_canvas(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < cv.w && y + j < cv.h)
                out.px[(size_t)(j * w + i)] = cv.px[(size_t)((y + j) * cv.w + x + i)];
    return out;
}

void art_recolour(Canvas &cv, u8 from, u8 to)
{
    // One pass per colour, so swapping two colours takes a third, unused index in between.
    for (u8 &p : cv.px)
        if (p == from)
            p = to;
}

EncImage art_image(const Canvas &cv)
{
    return {cv.w, cv.h, cv.px};
}

bool art_write_bmp(const std::string &path, const Canvas &cv)
{
    std::vector<PaletteColour> pal = art_palette();
    // BMP rows are padded to a multiple of 4 bytes: a width of 13 gives a stride of 16.
    int stride = (cv.w + 3) & ~3;
    // File header, info header and 256 palette entries of 4 bytes put the pixels at offset 1078.
    u32 data = 14 + 40 + 1024, size = data + (u32)(stride * cv.h);
    // Zeroed, so the header fields not set below, the row padding and missing palette entries need
    // no writing.
    std::vector<u8> b(size, 0);
    // Writes byte by byte, lowest first, as BMP wants on any host.
    auto put32 = [&](size_t at, u32 v) { for (int i = 0; i < 4; ++i) b[at + i] = (u8)(v >> 8 * i); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, data);
    put32(14, 40);
    put32(18, (u32)cv.w);
    // A positive height means the rows are stored bottom-up, which the pixel loop below has to
    // match.
    put32(22, (u32)cv.h);
    b[26] = 1;
    b[28] = 8;
    put32(46, 256);
    for (size_t i = 0; i < pal.size() && i < 256; ++i) {
        // Scales 0..63 to 0..255, so 31 becomes 125. BMP stores blue, green, red and a fourth byte
        // left at 0.
        b[54 + 4 * i] = (u8)(pal[i].b * 255 / 63);
        b[55 + 4 * i] = (u8)(pal[i].g * 255 / 63);
        b[56 + 4 * i] = (u8)(pal[i].r * 255 / 63);
    }
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x)
            b[data + (size_t)((cv.h - 1 - y) * stride + x)] = cv.px[(size_t)(y * cv.w + x)];
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first in the test so the file is closed even after a short write; its result
    // also reveals data that failed to flush.
    return std::fclose(f) == 0 && ok;
}
