#include "runtime/seg.h"

u8 seg_image[SEG_IMAGE_SIZE];

void seg_reset()
{
    std::memset(seg_image, 0, sizeof seg_image);
    seg_load_initial_data();
}
