// The closing sequence after the winning present: the closing picture of three pieces with its
// short animation in the middle, a wait for the player, the fade to black and the end.
#include "game/intro.h"

#include "audio/music.h"
#include "game/room_manager.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/gfx_blit.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_reveal.h"
#include "runtime/gfx_sheet.h"
#include "runtime/image_fields.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/timer.h"
#include "runtime/util.h"

namespace {

// Copied in this order.
constexpr PicturePiece CLOSING_PIECES[] = {{125, 0}, {75, 208}, {239, 112}};
constexpr i32 CLOSING_SPRITES = 240;

// The animated rectangle of the picture and its clean background.
constexpr i16 SCENE_X = 96, SCENE_Y = 35, SCENE_WIDTH = 128, SCENE_ROWS = 142;
constexpr int CLOSING_FRAMES = 105;
constexpr u16 FRAME_TICKS = 3;
constexpr int KEYFRAME_COUNT = 6;

struct Keyframe {
    u8 frame;
    u8 entry;  // sprite of sheet 240; 0 draws nothing
    u8 x;
    u8 y;
};
static_assert(sizeof(Keyframe) == 4, "a closing keyframe is four bytes");

void put_scene_on_screen()
{
    ScreenRect r = {room_view(), SCENE_X / 8, SCENE_Y, SCENE_WIDTH / 8, SCENE_ROWS, SCENE_X / 8, SCENE_Y};
    gfx_put_rect(&r);
}

void show_keyframe(const Keyframe &k)
{
    gfx_copy_bitmap(room_sheet(1), room_view(), SCENE_X / 8, SCENE_Y);
    if (k.entry != 0)
        gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), k.entry), k.x, k.y);
    put_scene_on_screen();
}

void wait_for_player()
{
    if (input_read_key() != KEY_NONE)
        return;
    while (input_read_key() == KEY_NONE && input_read_mouse() == 0)
        timer_read_idle();
}

}  // namespace

void game_closing_sequence()
{
    room_free_bitmaps();
    music_leave_room(MUSIC_CLOSING, 0);
    music_enter_room(MUSIC_CLOSING, 0);

    // The picture fills the whole screen, so the view grows to 320x200 and nothing clips it.
    mem_free_ptr(seg_ptr(GFX_ROOM_VIEW));
    seg_set_u32(GFX_ROOM_VIEW, gfx_new_bitmap(320, 200));
    gfx_clip()->enabled = 0;
    intro_draw_pieces(CLOSING_PIECES, 3, room_view());

    seg_set_u32(ROOM_SHEETS, gfx_load_sheet(CLOSING_SPRITES));
    seg_set_u32(ROOM_SHEETS + 4, gfx_new_bitmap(SCENE_WIDTH, SCENE_ROWS));
    gfx_grab_view(room_sheet(1), SCENE_X, SCENE_Y);
    gfx_blit_to_view(gfx_sheet_entry(room_sheet(0), 1), SCENE_X, SCENE_Y);
    gfx_reveal_bitmap(room_view(), 0, 0, 320, 200, REVEAL_FROM_CENTRE, 1);

    const Keyframe *keys = seg_at<Keyframe>(CLOSING_KEYFRAMES);
    for (int f = 1; f <= CLOSING_FRAMES; ++f) {
        timer_set(0);
        for (int i = 0; i < KEYFRAME_COUNT; ++i)
            if (keys[i].frame == f)
                show_keyframe(keys[i]);
        while (timer_read_idle() < FRAME_TICKS) {
        }
    }

    wait_for_player();
    gfx_fill_rect(room_view(), 0, 0, 320 / 8, 200, 0);
    gfx_reveal_bitmap(room_view(), 0, 0, 320, 200, REVEAL_FROM_EDGES, 1);
    rtl_exit(0);
}
