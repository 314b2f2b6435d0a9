// Scripted input and timed screenshots for unattended runs: lists of timed entries in environment
// variables. Game-level scripts answer the game's input calls; window-level scripts push SDL events
// that pass through the event pump; screenshot scripts write BMP files.
#pragma once
#include "shell/types.h"

// Lists whose fired entries are kept as a 32-bit set hold at most this many entries.
constexpr i32 HOST_SCRIPT_MAX_MARKED = 32;

// ms[:a[:b]]: moves, absolute moves, SDL moves and SDL clicks; omitted numbers are 0.
struct ScriptPoint {
    i32 ms;
    i32 a;
    i32 b;
};
// ms:NAME*count of the game-level key list.
struct ScriptKey {
    i32 ms;
    u16 key;
    i32 count;
};
// ms or ms:R of the game-level click list; button 1 left, 2 right.
struct ScriptClick {
    i32 ms;
    u16 button;
};
// ms:NAME or msNAME of the SDL key list; name cut to 15 characters.
struct ScriptName {
    i32 ms;
    char name[16];
};
// PATH:ms of the screenshot lists; too_long marks a path over 259 characters (path left empty).
struct ScriptShot {
    i32 ms;
    char path[260];
    i32 too_long;
};

// Parsers of the list syntax: entries separated by ',', the list ends at its end or at the first
// character after an entry that is not a comma (also at a comma that ends the text). Numbers are
// decimal and clamped to the 32-bit range. Each returns the entries stored, at most max.
i32 host_parse_points(const char *list, ScriptPoint *out, i32 max);
i32 host_parse_names(const char *list, ScriptName *out, i32 max);
i32 host_parse_shots(const char *list, ScriptShot *out, i32 max);
// Entry index of a key or click list, looked up afresh; 0 when the list has no such entry.
i32 host_parse_key_entry(const char *list, i32 index, ScriptKey *out);
i32 host_parse_click_entry(const char *list, i32 index, ScriptClick *out);
// The key stroke of a key-list name ("ENTER", "F1", ... or its first character).
u16 host_script_key_code(const char *name);
// The multiplier of a QUENBO_CLOCK list at now_ms: the last due entry above 0, else 1.
i32 host_parse_clock(const char *list, u32 now_ms);
// Entry n of a QUENBO_ROOM list at now_ms (room read with base 0), or -1.
i32 host_parse_room(const char *list, i32 n, u32 now_ms);
// Decimal or base-0 integer clamped to the 32-bit range; *end past it (== s when there is none).
i32 host_parse_int(const char *s, const char **end, i32 base);

// Pushes the due SDL clicks: motion and button down at ms, button up at ms + 100.
void host_inject_sdl_clicks();
// Pushes a key down and up for each due SDL key entry.
void host_inject_sdl_keys();
// Writes every due 8-bit screenshot; arms the first due output screenshot.
void host_take_timed_screenshots();
// The next due scripted key stroke of QUENBO_STARTKEYS (the QUENBO_KEYS form, its times always
// from the start), else of QUENBO_KEYS; -1 when neither has one due.
i32 host_script_next_key();
// Runs the due scripted mouse entries (moves, absolute moves, SDL moves) and advances the scripted
// click; returns the button of the click in progress (0 none).
u16 host_script_mouse_step();
// The whole parts (towards zero) of the scripted relative motion, which keeps the remainder.
void host_script_take_motion(i16 *dx, i16 *dy);
// 1 when an SDL event was pushed by a window-level script rather than made by the user.
i32 host_script_event_pushed(const union SDL_Event *event);
// With QUENBO_SCRIPT_ROOM=r every scripted time counts from the moment the game first entered
// room r through QUENBO_ROOM, and nothing scripted is due before: a script then follows what the
// game reached, not how fast the machine got there. The game reports each such entry here.
void host_script_room_entered(i32 room);
// Forgets all script progress and reads the variables again (tests).
void host_script_reset();
