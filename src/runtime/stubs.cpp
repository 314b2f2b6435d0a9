// Routines of other modules that the runtime calls before they are built: each logs its name
// once and does the least its callers need.
#include "runtime/frame_pump.h"
#include "runtime/gfx_draw.h"
#include "runtime/stub.h"
#include "runtime/types.h"

#include <chrono>
#include <thread>

// The disk-prompt box: nothing is drawn yet; the caller's wait for an input event goes on.
void dlg_disk_prompt(i16, i16) { QUENBO_STUB("dlg_disk_prompt"); }

// One pass of the frame pump: no input, no simulation; it only lets time pass so that a wait
// built on it does not spin the processor.
i16 game_frame_pump()
{
    QUENBO_STUB("game_frame_pump");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

// The present of the room view: nothing reaches the screen yet.
i16 gfx_present()
{
    QUENBO_STUB("gfx_present");
    return 0;
}

// Framed boxes: no frame is drawn yet; the box's contents still are.
void gfx_draw_tile_frame_cells(i16, i16, i16, i16, u32, i16)
{
    QUENBO_STUB("gfx_draw_tile_frame_cells");
}
