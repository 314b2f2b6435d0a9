// A tiny drawing kit for the generator's pictures: an 8-bit canvas of palette indices (0 is
// transparent in the game), flat shapes, and a built-in 5x7 label font for naming objects.
#pragma once
#include "enc_image_set.h"
#include "shell/types.h"
#include <string>
#include <vector>

struct Canvas {
    int w = 0, h = 0;
    std::vector<u8> px;  // w * h, row by row
};

// A w x h canvas filled with `c`.
Canvas art_canvas(int w, int h, u8 c = 0);
// Shapes, clipped to the canvas: one pixel; a filled rectangle; its 1-px outline; a filled
// rectangle with an outline of `edge`; a line; a filled disc of radius r.
void art_pixel(Canvas &cv, int x, int y, u8 c);
void art_fill(Canvas &cv, int x, int y, int w, int h, u8 c);
void art_frame(Canvas &cv, int x, int y, int w, int h, u8 c);
void art_box(Canvas &cv, int x, int y, int w, int h, u8 fill, u8 edge);
void art_line(Canvas &cv, int x0, int y0, int x1, int y1, u8 c);
void art_disc(Canvas &cv, int cx, int cy, int r, u8 c);
// A rectangle given by inclusive corners, as the game's click areas are written.
void art_box_corners(Canvas &cv, int x1, int y1, int x2, int y2, u8 fill, u8 edge);
// Label text in the 5x7 font (letters, digits, a few signs; lower case drawn as upper case),
// 6 px per character; width of a label in px; a label centred on cx.
void art_label(Canvas &cv, int x, int y, const std::string &text, u8 c);
int art_label_width(const std::string &text);
void art_label_centred(Canvas &cv, int cx, int y, const std::string &text, u8 c);
// Transparent copy of `src` (colour 0 skipped) to (x, y).
void art_blit(Canvas &dst, const Canvas &src, int x, int y);
// The part of a canvas at (x, y), w x h (outside pixels are 0).
Canvas art_crop(const Canvas &cv, int x, int y, int w, int h);
// Every pixel of colour `from` becomes `to`.
void art_recolour(Canvas &cv, u8 from, u8 to);
// The canvas as an image for the image-set encoder.
EncImage art_image(const Canvas &cv);
// Writes the canvas as an 8-bit BMP with the game palette (debug views); false on a write error.
bool art_write_bmp(const std::string &path, const Canvas &cv);
