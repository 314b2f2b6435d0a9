// Game-flow routines that are not built yet.
#include "game/building_figures.h"
#include "game/game_main.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/stub.h"

i32 game_main(i32, char **)
{
    QUENBO_STUB("game_main");
    return 0;
}

// The figure records at their place in the image.
FigureRecord *building_figure(int i)
{
    QUENBO_STUB("building_figure");
    return seg_at<FigureRecord>(BUILDING_FIGURES + 30u * (u32)i);
}

void room_set_up(i16) { QUENBO_STUB("room_set_up"); }

// Frees the fourteen slots the room manager will own, so a room rebuilt over them starts empty.
void room_free_bitmaps()
{
    QUENBO_STUB("room_free_bitmaps");
    const u32 fixed[] = {0x8EBA, 0x8E6A, 0x00FC, 0x00F4};
    for (u32 off : fixed)
        mem_free_ptr(seg_ptr(off));
    for (u32 k = 0; k < 10; ++k)
        mem_free_ptr(seg_ptr(ROOM_SHEETS + 4 * k));
}
