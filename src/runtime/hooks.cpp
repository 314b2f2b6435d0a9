/*
 * Keeps one file-local copy of the installed table and tests each pointer at the moment of the
 * call, so a partly filled table works.
 */
#include "runtime/hooks.h"

namespace {
RuntimeHooks hooks;
}

void hooks_install(const RuntimeHooks &h) { hooks = h; }

i16 hook_frame_pump() { return hooks.frame_pump ? hooks.frame_pump() : 0; }

void hook_disk_prompt(i16 mode, i16 text)
{
    if (hooks.disk_prompt)
        hooks.disk_prompt(mode, text);
}

void hook_room_key(i16 key)
{
    if (hooks.room_key)
        hooks.room_key(key);
}

void hook_enter_room(i16 room)
{
    if (hooks.enter_room)
        hooks.enter_room(room);
}
