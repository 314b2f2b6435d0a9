// Sizes of the scenery sprites the rooms animate: each entry fits the work rectangle it is
// drawn into at its place (rscgen --check).
#pragma once
#include "asset_manifest.h"

// clang-format off
inline constexpr AssetShape SCENERY_SHAPES[] = {
    {181, 8, 8, 1, 29, 1, 14},                                  // office light at (11, 2) of 40x16
    {186, 1, 1, 1, 18, 1, 10}, {186, 2, 7, 1, 18, 1, 4},        // news ticker and monitor, 24x10
    // Studio crew in the 80x83 work.
    {192, 1, 1, 1, 76, 1, 83}, {192, 2, 3, 1, 76, 1, 34}, {192, 4, 5, 1, 73, 1, 82},
    {192, 6, 6, 1, 56, 1, 75}, {192, 7, 10, 1, 56, 1, 66}, {192, 11, 14, 1, 54, 1, 67},
    {192, 15, 17, 1, 39, 1, 79},
    // Film dealer and the passing clerk in the 72x53 work.
    {187, 1, 2, 1, 68, 1, 31}, {187, 3, 4, 1, 58, 1, 40}, {187, 5, 10, 1, 54, 1, 29},
    {187, 11, 11, 1, 68, 1, 53},
    // The estate agent looking up, in the 32x10 work.
    {194, 2, 2, 1, 29, 1, 9}, {195, 2, 2, 1, 29, 1, 9}, {196, 2, 2, 1, 29, 1, 9},
    {198, 2, 2, 1, 29, 1, 9},
    // Shopkeeper and catalogue in the 48x94 work.
    {174, 1, 4, 1, 31, 1, 94}, {197, 1, 1, 1, 36, 1, 40}, {197, 3, 9, 1, 42, 1, 93},
    {197, 10, 10, 1, 19, 1, 83}, {197, 11, 11, 1, 18, 1, 88}, {197, 12, 12, 1, 16, 1, 90},
    // Archive visitor in the 56x45 picture.
    {166, 1, 8, 1, 46, 1, 28}, {166, 9, 13, 1, 54, 1, 45}, {166, 14, 21, 1, 34, 1, 8},
    {166, 22, 25, 1, 46, 1, 28},
    // Screenplay clerk in the 48x40 work; the flyers in their 24x12 and 32x20 overlays (drawn
    // at (2, 0)), the larger ones also on the desk at row 100 above the view's row 113.
    {185, 2, 2, 1, 23, 1, 28}, {185, 3, 3, 1, 24, 1, 12}, {185, 4, 6, 1, 23, 1, 21},
    {185, 7, 9, 1, 24, 1, 19}, {185, 26, 27, 1, 24, 1, 19}, {185, 23, 23, 1, 42, 1, 40},
    {185, 24, 25, 1, 31, 1, 30}, {185, 10, 17, 1, 22, 1, 12}, {185, 18, 22, 1, 30, 1, 13},
};
// clang-format on
