// Platform routines that are not built yet: each logs its name once and does the least start-up
// needs.
#include "runtime/stub.h"
#include "shell/host_platform.h"

i32 host_video_init(const char *, i32)
{
    QUENBO_STUB("host_video_init");
    return 0;
}
void host_video_shutdown() {}
void host_toggle_fullscreen() { QUENBO_STUB("host_toggle_fullscreen"); }
void host_update_relative_mouse() { QUENBO_STUB("host_update_relative_mouse"); }
i32 host_settings_read(const char *, i32 default_value)
{
    QUENBO_STUB("host_settings_read");
    return default_value;
}
