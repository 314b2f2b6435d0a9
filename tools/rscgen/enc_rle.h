// Byte run-length frames of the intro and closing animations. A frame paints the changed pixels
// of a picture over the previous one: 'b' (0x62) ends it, 'c' (0x63) count fill is a run (fill
// 'd' skips), 'd' (0x64) skips one pixel, any other byte is one literal pixel. Pixel values
// 0x62 and 0x63 therefore go out as runs, and 0x64 cannot be painted at all.
#pragma once
#include "shell/types.h"
#include <vector>

// Window of the intro animations: 208 x 144 pixels, every frame covers all of it.
constexpr u32 ENC_ANIM_WIDTH = 208;
constexpr u32 ENC_ANIM_HEIGHT = 144;
constexpr u32 ENC_ANIM_PIXELS = ENC_ANIM_WIDTH * ENC_ANIM_HEIGHT;

// Appends one frame turning `before` into `after` (`pixel_count` pixels each; `before` null
// paints every pixel). 0, or -1 when a pixel to paint has the value 0x64 (nothing appended).
int enc_rle_frame(const u8 *before, const u8 *after, u32 pixel_count, std::vector<u8> &out);
// Animation stream before packing: the frame count, then each frame painted over the previous
// picture, starting from `start`. Every picture holds ENC_ANIM_PIXELS pixels. Empty when there
// are no frames or more than 255, a picture has the wrong size, or a frame cannot be painted.
std::vector<u8> enc_animation_stream(const std::vector<u8> &start, const std::vector<std::vector<u8>> &frames);
// The same stream LZW-packed into the resource the intro reads; empty on the same failures.
std::vector<u8> enc_animation(const std::vector<u8> &start, const std::vector<std::vector<u8>> &frames);
