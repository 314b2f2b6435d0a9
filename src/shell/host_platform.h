// Platform-layer services the start-up path calls (window, settings, mouse mode, diagnostics).
#pragma once
#include "shell/host_settings.h"
#include "shell/types.h"

// Window, renderer, textures and menu bar; 0 on success, -1 on failure.
i32 host_video_init(const char *title, i32 scale);
// Destroys textures, renderer and window; safe when already done.
void host_video_shutdown();
// Under X, a lost display connection logs a line and exits with status 1 (set after the video).
void host_watch_display();
// 1 once the display connection is gone: nothing may call into the video any more.
i32 host_display_lost();
// Switches between the window and desktop full screen.
void host_toggle_fullscreen();
// Relative mouse mode follows full screen and menu visibility.
void host_update_relative_mouse();

// Crash reports for fatal signals.
void host_install_crash_filter();
// Diagnostics threads: stack sampler (QUENBO_STACKDUMP) and write watchpoint (QUENBO_WATCH).
void host_start_diagnostics();
