// Scripted input and timed screenshots: game-level key, click and move lists answered inside the
// input calls, window-level lists pushed as SDL events for the pump, and screenshot lists.
#include "shell/host.h"
#include "shell/host_clock.h"
#include "shell/host_events.h"
#include "shell/host_log.h"
#include "shell/host_script.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Marks events pushed by the scripts, so the pump and the menu layer can tell them from real ones.
constexpr Uint32 SCRIPT_MOUSE_ID = 0x51564D53;
constexpr Uint32 SCRIPT_KEY_MARK = 0x51564B53;

// Bit i of fired and released belongs to entries[i], so a list can hold at most 32 entries before
// the masks would have to grow.
struct PointList {
    ScriptPoint entries[HOST_SCRIPT_MAX_MARKED];
    i32 count;
    u32 fired;
    u32 released;  // SDL clicks: button up sent
};
struct ShotList {
    ScriptShot entries[HOST_SCRIPT_MAX_MARKED];
    i32 count;
    u32 fired;
};

// A key or click list, read with the others and asked for its entry at the script's index on
// every poll: the entry is parsed again only when the index moved.
template <typename Entry> struct EntryList {
    // Own copy of the variable's text, since entries are parsed from it one at a time long after
    // loading.
    std::string text;
    i32 parsed = -1;  // the index `found` and `entry` belong to; -1: none parsed yet
    i32 found = 0;
    Entry entry = {};
};

struct ScriptState {
    bool loaded = false;
    EntryList<ScriptKey> keys = {}, start_keys = {};
    EntryList<ScriptClick> clicks = {};
    PointList moves = {}, absmoves = {}, sdlmoves = {}, sdlclicks = {};
    ScriptName sdlkeys[HOST_SCRIPT_MAX_MARKED] = {};
    i32 sdlkey_count = 0;
    u32 sdlkeys_fired = 0;
    ShotList outshots = {}, screenshots = {};
    // The index names the entry in turn and the repeat counts how often its key has been handed
    // out. Lists are worked strictly in order, so a later entry waits for the earlier ones even
    // when its own time has come.
    i32 key_index = 0, key_repeat = 0;
    i32 start_key_index = 0, start_key_repeat = 0;
    i32 click_index = 0, click_phase = 0, click_reads = 0;
    u32 click_start = 0;
    float move_x = 0, move_y = 0;
    i32 origin_room = 0;  // QUENBO_SCRIPT_ROOM: times count from its entry (0: from the start)
    // Kept apart from origin_ms because 0 is a possible tick value and could not mean "not entered
    // yet".
    i32 origin_set = 0;
    u32 origin_ms = 0;
};
ScriptState script;

void load_points(const char *var, PointList *l)
{
    // An unset variable reaches the parser as a null pointer, unlike in load_entries, which turns
    // it into an empty text.
    l->count = host_parse_points(std::getenv(var), l->entries, HOST_SCRIPT_MAX_MARKED);
}

void load_shots(const char *var, ShotList *l)
{
    l->count = host_parse_shots(std::getenv(var), l->entries, HOST_SCRIPT_MAX_MARKED);
}

template <typename Entry> void load_entries(const char *var, EntryList<Entry> *l)
{
    const char *v = std::getenv(var);
    l->text = v ? v : "";
}

// Entry `index` of the list as the parser reads it: 1 with *out set, else 0.
template <typename Entry>
i32 entry_at(EntryList<Entry> *l, i32 index, i32 (*parse)(const char *, i32, Entry *), Entry *out)
{
    // A failed parse is remembered too: past the end of the list the same index answers 0 without
    // another parse.
    if (l->parsed != index) {
        l->parsed = index;
        l->found = parse(l->text.c_str(), index, &l->entry);
    }
    if (l->found)
        *out = l->entry;
    return l->found;
}

// Reads the environment on the first call only; every entry point that looks at a list calls this
// first. Later changes to the variables count only after host_script_reset.
void ensure_loaded()
{
    if (script.loaded)
        return;
    script.loaded = true;
    load_entries("QUENBO_KEYS", &script.keys);
    load_entries("QUENBO_STARTKEYS", &script.start_keys);
    load_entries("QUENBO_CLICKS", &script.clicks);
    load_points("QUENBO_MOVES", &script.moves);
    load_points("QUENBO_ABSMOVES", &script.absmoves);
    load_points("QUENBO_SDLMOVES", &script.sdlmoves);
    load_points("QUENBO_SDLCLICKS", &script.sdlclicks);
    script.sdlkey_count =
        host_parse_names(std::getenv("QUENBO_SDLKEYS"), script.sdlkeys, HOST_SCRIPT_MAX_MARKED);
    load_shots("QUENBO_OUTSHOT", &script.outshots);
    load_shots("QUENBO_SCREENSHOT", &script.screenshots);
    script.origin_room = host_env_int("QUENBO_SCRIPT_ROOM");
}

// Whether every entry of a list of `count` is marked in `bits`. A list with nothing left to fire
// does not read the clock: the polls ask every list several times per pass.
bool all_marked(u32 bits, i32 count)
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Three entries give the
    // mask 7; an empty list gives 0 and so counts as finished.
    u32 every = count >= 32 ? ~0u : (1u << count) - 1u;
    return (bits & every) == every;
}

bool due(i64 ms, u32 now)
{
    ensure_loaded();
    // With a script room set, nothing is due until that room has been entered. If it was entered
    // at 5000 ms, an entry for 200 comes due at 5200. The unsigned difference stays right across a
    // wrap of the tick counter.
    if (script.origin_room > 0)
        return script.origin_set && (i64)(now - script.origin_ms) >= ms;
    return (i64)now >= ms;
}

// Logical 1280x960 units to window coordinates of the picture; the pump maps them back.
void logical_to_window(i32 x, i32 y, i32 *wx, i32 *wy, float *scale)
{
    // With offset 0 and scale 1.5, x = 5 gives 7.5 and is raised to 8, which divides back to 5.33
    // and truncates to 5. The 0.001 taken off keeps float noise from lifting an exact 6 to 7.
    float ox, oy, s;
    host_video_picture_in_window(&ox, &oy, &s);
    // Rounded up, as the way back truncates.
    *wx = (i32)std::ceil(ox + x * s - 0.001f);
    *wy = (i32)std::ceil(oy + y * s - 0.001f);
    *scale = s;
}

void push_motion(i32 x, i32 y, i32 xrel, i32 yrel)
{
    SDL_Event e = {};
    float s;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = host_window_id();
    e.motion.which = SCRIPT_MOUSE_ID;
    logical_to_window(x, y, &e.motion.x, &e.motion.y, &s);
    // Relative motion is a distance, so it is scaled without the picture's offset and rounded to
    // the nearest point instead of upwards.
    e.motion.xrel = (i32)std::lround(xrel * s);
    e.motion.yrel = (i32)std::lround(yrel * s);
    SDL_PushEvent(&e);
}

void push_button(Uint32 type, i32 x, i32 y)
{
    SDL_Event e = {};
    float s;
    e.button.type = type;
    e.button.windowID = host_window_id();
    e.button.which = SCRIPT_MOUSE_ID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    logical_to_window(x, y, &e.button.x, &e.button.y, &s);
    SDL_PushEvent(&e);
}

SDL_Scancode sdl_key_scancode(const char *name)
{
    // SDL numbers the letter scancodes consecutively from A, so "C" becomes SDL_SCANCODE_A + 2.
    // Only single capitals match; a lower-case name ends as unknown.
    if (name[0] >= 'A' && name[0] <= 'Z' && name[1] == 0)
        return (SDL_Scancode)(SDL_SCANCODE_A + (name[0] - 'A'));
    struct Named {
        const char *name;
        SDL_Scancode scancode;
    };
    static const Named NAMES[] = {
        {"ALT", SDL_SCANCODE_LALT}, {"ESC", SDL_SCANCODE_ESCAPE}, {"ENTER", SDL_SCANCODE_RETURN},
        {"UP", SDL_SCANCODE_UP},    {"DOWN", SDL_SCANCODE_DOWN},  {"LEFT", SDL_SCANCODE_LEFT},
        {"RIGHT", SDL_SCANCODE_RIGHT}, {"F10", SDL_SCANCODE_F10}, {"F11", SDL_SCANCODE_F11},
    };
    for (const Named &n : NAMES)
        if (std::strcmp(name, n.name) == 0)
            return n.scancode;
    return SDL_SCANCODE_UNKNOWN;
}

// Queues press and release back to back, so the key has no hold time and the pump meets both in
// this order.
void push_key(SDL_Scancode sc)
{
    for (Uint32 type : {(Uint32)SDL_KEYDOWN, (Uint32)SDL_KEYUP}) {
        SDL_Event e = {};
        e.key.type = type;
        e.key.windowID = host_window_id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        // Both codes are needed: the menu loop switches on sym, while the bar's F10 and Alt rules
        // compare the scancode.
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = KMOD_NONE;
        e.key.keysym.unused = SCRIPT_KEY_MARK;
        SDL_PushEvent(&e);
    }
}

// Runs fn on every due entry of a point list not yet fired, once.
template <typename Fn> void fire_due_points(PointList *l, u32 now, Fn fn)
{
    for (i32 i = 0; i < l->count; ++i) {
        if ((l->fired & (1u << i)) || !due(l->entries[i].ms, now))
            continue;
        // Marked before fn runs, so an entry is spent whatever fn does with it.
        l->fired |= 1u << i;
        fn(l->entries[i]);
    }
}

// Scripted click sequence: at least 80 ms and two reads pressed, then as long released.
u16 click_step(u32 now)
{
    ScriptClick c;
    if (!entry_at(&script.clicks, script.click_index, host_parse_click_entry, &c))
        return 0;
    switch (script.click_phase) {
    case 0:
        if (!due(c.ms, now))
            return 0;
        // The hold is measured from the read that first reports the press, not from the scheduled
        // time, so a late poll does not shorten the click.
        script.click_start = now;
        script.click_reads = 1;
        script.click_phase = 1;
        return c.button;
    case 1:
        script.click_reads += 1;
        // The pressing read counted as 1, so the third read is the earliest that can release.
        // Pressed at 1000 and read again at 1050, the button is still down; a read at 1080 finds
        // 80 ms and three reads and returns 0.
        if (now - script.click_start > 79 && script.click_reads > 2) {
            script.click_reads = 0;
            script.click_start = now;
            script.click_phase = 2;
            return 0;
        }
        return c.button;
    default:
        script.click_reads += 1;
        if (now - script.click_start > 79 && script.click_reads > 2) {
            // Only now does the index move on, and the next entry is first looked at on the
            // following call, so two clicks never run together without a release between them.
            script.click_phase = 0;
            script.click_index += 1;
        }
        return 0;
    }
}

}  // namespace

void host_inject_sdl_clicks()
{
    ensure_loaded();
    PointList *l = &script.sdlclicks;
    // Tests released, not fired: a click already pressed still owes its button up.
    if (all_marked(l->released, l->count))
        return;
    u32 now = host_ticks_ms();
    for (i32 i = 0; i < l->count; ++i) {
        const ScriptPoint &p = l->entries[i];
        u32 bit = 1u << i;
        if (!(l->fired & bit) && due(p.ms, now)) {
            l->fired |= bit;
            // The motion goes first so that the pointer is at the spot before the press arrives.
            push_motion(p.a, p.b, 0, 0);
            push_button(SDL_MOUSEBUTTONDOWN, p.a, p.b);
        }
        // The release is timed from the entry, not from the actual press. If an entry for 1000 is
        // first polled at 1200, both events are queued in this one pass, still in the right order.
        if ((l->fired & bit) && !(l->released & bit) && due((i64)p.ms + 100, now)) {
            l->released |= bit;
            push_button(SDL_MOUSEBUTTONUP, p.a, p.b);
        }
    }
}

void host_inject_sdl_keys()
{
    ensure_loaded();
    if (all_marked(script.sdlkeys_fired, script.sdlkey_count))
        return;
    u32 now = host_ticks_ms();
    for (i32 i = 0; i < script.sdlkey_count; ++i) {
        if ((script.sdlkeys_fired & (1u << i)) || !due(script.sdlkeys[i].ms, now))
            continue;
        // Marked before the name is looked up, so an unknown name is dropped once instead of being
        // tried again on every poll.
        script.sdlkeys_fired |= 1u << i;
        SDL_Scancode sc = sdl_key_scancode(script.sdlkeys[i].name);
        if (sc != SDL_SCANCODE_UNKNOWN)
            push_key(sc);
    }
}

void host_take_timed_screenshots()
{
    ensure_loaded();
    ShotList *s = &script.screenshots;
    ShotList *o = &script.outshots;
    if (all_marked(s->fired, s->count) && all_marked(o->fired, o->count))
        return;
    u32 now = host_ticks_ms();
    for (i32 i = 0; i < s->count; ++i) {
        if ((s->fired & (1u << i)) || !due(s->entries[i].ms, now))
            continue;
        s->fired |= 1u << i;
        if (s->entries[i].too_long)
            host_log("Screenshot-Pfad zu lang, QUENBO_SCREENSHOT-Eintrag %d nicht geschrieben", i);
        else
            host_save_screenshot_indexed(s->entries[i].path);
    }
    for (i32 i = 0; i < o->count; ++i) {
        if ((o->fired & (1u << i)) || !due(o->entries[i].ms, now))
            continue;
        o->fired |= 1u << i;
        if (o->entries[i].too_long)
            host_log("Screenshot-Pfad zu lang, QUENBO_OUTSHOT-Eintrag %d nicht geschrieben", i);
        else
            host_request_screenshot(o->entries[i].path);
        // One output shot is handled per call; other due entries stay unmarked and follow on later
        // calls. The loop above has no such limit.
        break;
    }
}

i32 host_script_next_key()
{
    // QUENBO_STARTKEYS first: its times count from the start even under QUENBO_SCRIPT_ROOM, for
    // what stands before the script's room (the intro's end).
    ensure_loaded();
    ScriptKey k;
    // A start key that is not due yet does not block: control falls through to the ordinary list,
    // which may overwrite k.
    if (entry_at(&script.start_keys, script.start_key_index, host_parse_key_entry, &k) &&
        (i64)host_ticks_ms() >= k.ms) {
        script.start_key_repeat += 1;
        if (script.start_key_repeat >= k.count) {
            script.start_key_repeat = 0;
            script.start_key_index += 1;
        }
        return k.key;
    }
    if (!entry_at(&script.keys, script.key_index, host_parse_key_entry, &k))
        return -1;
    if (!due(k.ms, host_ticks_ms()))
        return -1;
    // A count of 3 hands out the key on three successive calls before the index moves. A count of
    // 0 or less still yields it once, as the test comes after the increment.
    script.key_repeat += 1;
    if (script.key_repeat >= k.count) {
        script.key_repeat = 0;
        script.key_index += 1;
    }
    return k.key;
}

u16 host_script_mouse_step()
{
    ensure_loaded();
    ScriptClick c;
    // The click entry stays current through its release phase, so this shortcut cannot cut off a
    // click that is still running.
    if (all_marked(script.moves.fired, script.moves.count) &&
        all_marked(script.absmoves.fired, script.absmoves.count) &&
        all_marked(script.sdlmoves.fired, script.sdlmoves.count) &&
        !entry_at(&script.clicks, script.click_index, host_parse_click_entry, &c))
        return 0;
    u32 now = host_ticks_ms();
    fire_due_points(&script.moves, now, [](const ScriptPoint &p) {
        script.move_x += (float)p.a;
        script.move_y += (float)p.b;
    });
    fire_due_points(&script.absmoves, now, [](const ScriptPoint &p) { host_pointer_jump(p.a, p.b); });
    // The same pair serves as the target position and as the relative motion of the event.
    fire_due_points(&script.sdlmoves, now, [](const ScriptPoint &p) { push_motion(p.a, p.b, p.a, p.b); });
    return click_step(now);
}

void host_script_take_motion(i16 *dx, i16 *dy)
{
    // Only whole units are handed out, truncated towards zero, and the rest stays for the next
    // call: 2.75 gives 2 and keeps 0.75, -1.5 gives -1 and keeps -0.5.
    float wx = std::trunc(script.move_x), wy = std::trunc(script.move_y);
    script.move_x -= wx;
    script.move_y -= wy;
    *dx = (i16)wx;
    *dy = (i16)wy;
}

// host_menu_consumes_event lets events through that this recognises, so scripted clicks and keys
// do not open the bar's menu. Types the scripts do not push answer 0.
i32 host_script_event_pushed(const SDL_Event *e)
{
    switch (e->type) {
    case SDL_MOUSEMOTION:
        return e->motion.which == SCRIPT_MOUSE_ID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e->button.which == SCRIPT_MOUSE_ID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e->key.keysym.unused == SCRIPT_KEY_MARK;
    default:
        return 0;
    }
}

void host_script_room_entered(i32 room)
{
    ensure_loaded();
    // Only the first entry into the room sets the origin; coming back later does not shift the
    // times.
    if (script.origin_room > 0 && room == script.origin_room && !script.origin_set) {
        script.origin_set = 1;
        script.origin_ms = host_ticks_ms();
    }
}

// Clears the loaded flag along with the progress, so the next call reads the environment afresh
// and the lists run again from their first entries.
void host_script_reset() { script = ScriptState(); }
