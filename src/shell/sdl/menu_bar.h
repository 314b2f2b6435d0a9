// The drawn menu bar of the SDL layer and what it needs from the window and the presenter. The
// bar exists only on a real window system (X11, Wayland); elsewhere none of this changes
// anything. Its items, states and rules come from the platform-free menu model.
#pragma once
#include "shell/host_menu_model.h"
#include "shell/types.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

// Height of the bar in window points.
constexpr i32 MENU_BAR_HEIGHT = 20;

// 1 when the window lives on X11 or Wayland, where the bar is drawn.
i32 host_window_on_window_system(SDL_Window *window);
// On X11: the window manager keeps the part of the window below base_height at 4:3 (aspect and
// base size hints). Elsewhere nothing.
void host_window_set_aspect_hints(SDL_Window *window, i32 base_height);

// Makes the bar for the window (called once the window system is known to carry one).
void host_menu_bar_open(SDL_Window *window, SDL_Renderer *renderer);
void host_menu_bar_close();
i32 host_menu_bar_exists();
// 1 while the bar is drawn: always in a window, in full screen only after Alt.
i32 host_menu_bar_drawn();
// Draws the bar, and the open dropdown of the menu loop, onto the renderer's output at its top;
// k output pixels per window point.
void host_menu_bar_draw(i32 k, i32 output_width);
// The window-procedure rules: asked first by the event pump for each event; 1 when the event is
// the menu's and must not reach the game.
i32 host_menu_consumes_event(const SDL_Event *event);
// Shows the box a command asked for (About, the New-game question), owned by the window.
void host_menu_show_box(MenuAction action, SDL_Window *window);

// The presenter's side: where the picture sits in the window, in window points, and how many
// points one logical unit (1280 x 960 across the picture) is.
void host_video_picture_in_window(float *x, float *y, float *points_per_unit);
// A window point in logical units of the picture; with no bar SDL has mapped it already.
void host_video_window_to_logical(i32 x, i32 y, i32 *lx, i32 *ly);
// Logical units per window point of relative motion (1 with no bar: SDL scales it).
float host_video_logical_per_point();
// Shows the last picture again with the bar as it is now (the menu loop's frames).
void host_video_redraw();
// The next present is drawn even when the frame is unchanged (the bar changed).
void host_video_force_present();
