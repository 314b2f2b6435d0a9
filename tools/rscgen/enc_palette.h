// Palette resources: u16 count, then count colours of three 6-bit components (0..63).
#pragma once
#include "shell/types.h"
#include <vector>

struct PaletteColour {
    u8 r, g, b;  // 0..63 each
};

// The palette resource; empty when there are no colours, more than 65,535, or a component
// above 63.
std::vector<u8> enc_palette(const std::vector<PaletteColour> &colours);
