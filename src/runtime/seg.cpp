#include "runtime/seg.h"

#include "shell/host_diag.h"

// Page-aligned, so the write watch can guard a page of the image and nothing else.
alignas(4096) u8 seg_image[SEG_IMAGE_SIZE];

void seg_register_with_host() { host_diag_set_image(seg_image); }

void seg_reset()
{
    std::memset(seg_image, 0, sizeof seg_image);
    seg_load_initial_data();
}
