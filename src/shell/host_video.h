// Window, renderer and frame presenter: the game draws 8-bit palette indices into host_screen and
// sets host_palette; the shell converts, enlarges and shows the frame, with the game's pointer
// drawn at sub-pixel position, and writes the two kinds of screenshot.
#pragma once
#include "shell/types.h"

constexpr i32 HOST_SCREEN_WIDTH = 320;
constexpr i32 HOST_SCREEN_HEIGHT = 200;
constexpr i32 HOST_LOGICAL_WIDTH = 1280;
constexpr i32 HOST_LOGICAL_HEIGHT = 960;
constexpr i32 HOST_SCREENSHOT_PATH_MAX = 259;

// The game's frame: 320 columns x 200 rows of palette indices, row-major.
extern u8 host_screen[64000];
// Colour i as 0xAARRGGBB, alpha 0xFF.
extern u32 host_palette[256];

// The game's pointer callback, asked before every present. On entry *x256, *y256 hold the host
// pointer in 1/256 screen pixel (the callback may change them) and *width, *height, *stride are 0;
// returns the pointer's palette indices (colour 0 transparent) with the three sizes filled, or
// null for no pointer. moved: the real mouse moved it since the game last took the position.
typedef const u8 *(*CursorProvider)(i32 *width, i32 *height, i32 *stride, i32 *x256, i32 *y256,
                                    i32 moved);

// The pointer image of the next present; pixels null = no pointer.
struct HostCursorImage {
    const u8 *pixels;
    i32 width;
    i32 height;
    i32 stride;
    i32 x256;
    i32 y256;
};

// Colour i = opaque R, G, B from bytes 3i..3i+2 (8-bit components); shown at the next present.
void host_set_palette(const u8 rgb[768]);
// Fills the whole frame with the low byte of colour.
void host_clear_screen(i32 colour);
// Registers the game's pointer callback.
void host_set_cursor_provider(CursorProvider provider);
// The registered pointer callback, or null.
CursorProvider host_cursor_provider();
// Stores the pointer image for the next present.
void host_set_cursor(const u8 *pixels, i32 width, i32 height, i32 stride, i32 x256, i32 y256);
// The pointer image stored by host_set_cursor (none at start).
const HostCursorImage *host_cursor_image();

// Pre-scale factors for a renderer output of w x h pixels, each at least 1.
void host_prescale_factors(i32 w, i32 h, i32 *sx, i32 *sy);
// Draws the pointer into a 320x200 index buffer at whole pixels, skipping colour 0 and every
// pixel outside the frame.
void host_draw_cursor_software(u8 *frame, const HostCursorImage *cursor);
// Converts the 320x200 index frame through host_palette into 32-bit texels, rows pitch bytes apart.
void host_convert_frame(const u8 *frame, void *texels, i32 pitch);
// Converts rows x cols pointer pixels (rows stride apart) into texels, colour 0 transparent,
// rows pitch bytes apart.
void host_convert_cursor(const u8 *pixels, i32 cols, i32 rows, i32 stride, u32 *texels, i32 pitch);
// Where the pointer lands in a target of factors sx, sy: the rectangle of its cw x ch texels
// after the cut to 320x200. Returns 0 when there is nothing to draw.
i32 host_cursor_target_rect(const HostCursorImage *cursor, i32 sx, i32 sy, i32 *x, i32 *y,
                            i32 *w, i32 *h);

// Opens the window, renderer and frame texture; 0 or -1 (SDL_GetError tells why).
i32 host_video_init(const char *title, i32 scale);
// Destroys each texture, the renderer and the window that exist; safe to call twice.
void host_video_shutdown();
// Draws and shows one frame; called by host_present_now. A frame that would show exactly the
// last picture (frame, palette, pointer image and position, output size) is not drawn again
// unless an expose, resize, full-screen switch or lost device came in between: 1 when it drew
// and showed the frame, 0 when it did not.
i32 host_present_frame();
// 1 (the default): on the software renderer, a picture whose output keeps the pre-scaled width
// is finished by the presenter itself, with the same pixels as the render-target path, which 0
// forces (for comparing the two).
void host_video_set_direct_stretch(i32 on);
// 1 when the last real present was finished that way.
i32 host_video_direct_drawn();
// 1 when a present waits for the display's vertical blank.
i32 host_present_waits_for_vblank();
// Switches between the window and desktop full screen; leaving restores the windowed size.
void host_toggle_fullscreen();
// 1 while the window is in desktop full screen.
i32 host_is_fullscreen();
// SDL id of the window, 0 without one.
u32 host_window_id();
// Refresh rate of the window's display in Hz; 60 when it cannot be told or is not positive.
i32 host_display_refresh_rate();
// Arms an output screenshot written by the next present; a path longer than 259 characters is
// refused with a log line instead of being cut.
void host_request_screenshot(const char *path);
// Writes the frame with the pointer as a 320x200 8-bit BMP now; 0 or -1.
i32 host_save_screenshot_indexed(const char *path);
