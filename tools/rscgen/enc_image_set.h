// Image sets: a header of image sizes, then one bit stream (least significant bit first) with
// 257 order-1 Huffman code trees (the main tree, then one per preceding pixel value) and the
// pixels of all images. The first leaf of every tree is the escape: from a context tree to the
// main tree, from the main tree to 8 raw bits.
#pragma once
#include "shell/types.h"
#include <vector>

// One picture: width x height palette indices, row by row; colour 0 is transparent.
struct EncImage {
    int width;   // 1..255
    int height;  // 1..255
    std::vector<u8> pixels;
};

// Huffman-coded image set. Empty when the set cannot be stored: no image or more than 255, a size
// outside 1..255, a pixel count that does not match its size, or more code-tree nodes than the
// header can count.
std::vector<u8> enc_image_set(const std::vector<EncImage> &images);
// The trivial form: every tree is the escape leaf alone (node limit 0), 8 raw bits per pixel.
std::vector<u8> enc_image_set_raw(const std::vector<EncImage> &images);
// Bytes of the sprite sheet the game builds from these images: 2 + 8 per entry + each image with
// its rows padded to whole 8-pixel cells.
u32 enc_sprite_sheet_bytes(const std::vector<EncImage> &images);
