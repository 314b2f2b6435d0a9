// The menu bar's tables, shown states, commands and requests, and the keys and sizing rules the
// window hook applies. Nothing here touches a window: the platform layer draws and feeds it.
#include "shell/host_language.h"
#include "shell/host_menu.h"
#include "shell/host_menu_model.h"

#include <cstdio>
#include <cstring>

namespace {

// Longest item text in bytes without the final zero; host_menu_item_text cuts to it even when the
// caller's buffer is larger.
constexpr i32 TEXT_MAX = 159;

// Every table ends with an entry of id 0 and null labels, which stands in for a length, so new
// items go before it. Text pairs hold German at index 0 and English at index 1.
const MenuItem SPEED_MENU[] = {
    {MENU_SPEED_SLOW, {"Langsam", "Slow"}, {nullptr, nullptr}, MENU_MARK_RADIO, nullptr},
    {MENU_SPEED_NORMAL, {"Normal", "Normal"}, {nullptr, nullptr}, MENU_MARK_RADIO, nullptr},
    {MENU_SPEED_FAST, {"Schnell", "Fast"}, {nullptr, nullptr}, MENU_MARK_RADIO, nullptr},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

const MenuItem GAME_MENU[] = {
    {MENU_NEW_GAME, {"Neues Spiel", "New Game"}, {nullptr, nullptr}, MENU_MARK_NONE, nullptr},
    {MENU_PAUSE, {"Pause", "Pause"}, {"Leertaste", "Space"}, MENU_MARK_CHECK, nullptr},
    {MENU_SUBMENU, {"Geschwindigkeit", "Speed"}, {nullptr, nullptr}, MENU_MARK_NONE, SPEED_MENU},
    {MENU_SEPARATOR, {"", ""}, {nullptr, nullptr}, MENU_MARK_NONE, nullptr},
    {MENU_OPT_TV_FAMILY, {"Fernsehfamilie", "TV family"}, {nullptr, nullptr}, MENU_MARK_CHECK, nullptr},
    {MENU_OPT_TV_PICTURE, {"Fernsehbild", "TV picture"}, {nullptr, nullptr}, MENU_MARK_CHECK, nullptr},
    {MENU_OPT_MUSIC, {"Musik", "Music"}, {nullptr, nullptr}, MENU_MARK_CHECK, nullptr},
    {MENU_SEPARATOR, {"", ""}, {nullptr, nullptr}, MENU_MARK_NONE, nullptr},
    {MENU_QUIT, {"Beenden", "Quit"}, {"Alt+F4", "Alt+F4"}, MENU_MARK_NONE, nullptr},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

// The names are the same in both columns, so each language is listed under its own name whatever
// the menu's language is.
const MenuItem LANGUAGE_MENU[] = {
    {MENU_LANG_GERMAN, {"Deutsch", "Deutsch"}, {"F10", "F10"}, MENU_MARK_RADIO, nullptr},
    {MENU_LANG_ENGLISH, {"English", "English"}, {"F10", "F10"}, MENU_MARK_RADIO, nullptr},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

const MenuItem SETTINGS_MENU[] = {
    {MENU_SUBMENU, {"Sprache", "Language"}, {nullptr, nullptr}, MENU_MARK_NONE, LANGUAGE_MENU},
    {MENU_FULLSCREEN, {"Vollbild", "Fullscreen"}, {"F11", "F11"}, MENU_MARK_CHECK, nullptr},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

// The literal is split after \x9C because a hex escape swallows every hex digit that follows, and
// the "b" of "ber" is one.
const MenuItem HELP_MENU[] = {
    {MENU_ABOUT, {"\xC3\x9C" "ber Quenbo Vorlanth", "About Quenbo Vorlanth"}, {nullptr, nullptr},
     MENU_MARK_NONE, nullptr},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

const MenuItem TOP_MENU[] = {
    {MENU_SUBMENU, {"Spiel", "Game"}, {nullptr, nullptr}, MENU_MARK_NONE, GAME_MENU},
    {MENU_SUBMENU, {"Einstellungen", "Settings"}, {nullptr, nullptr}, MENU_MARK_NONE, SETTINGS_MENU},
    {MENU_SUBMENU, {"Hilfe", "Help"}, {nullptr, nullptr}, MENU_MARK_NONE, HELP_MENU},
    {0, {nullptr, nullptr}, {nullptr, nullptr}, 0, nullptr},
};

// State shown by the bar, and requests that wait until they are taken. An empty request is 0,
// except for request_toggle: there 0 is a real request (first option off), so -1 means none.
struct MenuModel {
    i32 game_state = MENU_GAME_NONE, speed = 0, option_bits = 0, paused = 0;
    i32 request_quit = 0, request_fullscreen = 0, request_new_game = 0, request_pause = 0;
    i32 request_speed = 0, request_toggle = -1;
    i32 shown_fullscreen = 0, visibility_changed = 0, alt_alone = 0;
    void (*refresh)() = nullptr;
};
MenuModel menu;

// Hands a request over once by putting its empty value back. A field holds one value, so a second
// command given before the take replaces the first.
i32 take(i32 *field, i32 none)
{
    i32 v = *field;
    *field = none;
    return v;
}

}  // namespace

const MenuItem *host_menu_top() { return TOP_MENU; }

// The model does not track the window's mode, so the caller supplies fullscreen. The result is a
// copy and does not follow later changes.
MenuState host_menu_state(i32 fullscreen)
{
    return {host_menu_language(), fullscreen, menu.game_state, menu.speed, menu.option_bits, menu.paused};
}

i32 host_menu_item_enabled(i32 id, const MenuState &s)
{
    switch (id) {
    case MENU_NEW_GAME:
    case MENU_PAUSE:
    case MENU_OPT_TV_FAMILY:
    case MENU_OPT_TV_PICTURE:
        return s.game_state == MENU_GAME_RUNNING;
    case MENU_SPEED_SLOW:
    case MENU_SPEED_NORMAL:
    case MENU_SPEED_FAST:
    case MENU_OPT_MUSIC:
        return s.game_state != MENU_GAME_NONE;
    case MENU_SEPARATOR:
        return 0;
    // Language, full screen, about, quit and the submenu heads do not depend on a game.
    default:
        return 1;
    }
}

// With the language still at -1 neither language item is marked.
i32 host_menu_item_checked(i32 id, const MenuState &s)
{
    switch (id) {
    case MENU_LANG_GERMAN:
        return s.language == 0;
    case MENU_LANG_ENGLISH:
        return s.language == 1;
    case MENU_FULLSCREEN:
        return s.fullscreen != 0;
    case MENU_PAUSE:
        return s.paused != 0;
    case MENU_SPEED_SLOW:
    case MENU_SPEED_NORMAL:
    case MENU_SPEED_FAST:
        // Compares real speed values, so 30 marks Normal, while a speed such as 25 marks none of
        // the three.
        return s.game_state != MENU_GAME_NONE && s.speed == host_menu_speed_of_item(id);
    case MENU_OPT_TV_FAMILY:
    case MENU_OPT_TV_PICTURE:
    case MENU_OPT_MUSIC:
        // The item's distance from MENU_OPT_TV_FAMILY is its bit number, so option_bits 1 ticks
        // the TV family item. The order of the option ids must therefore match the order of the
        // bits.
        return s.game_state != MENU_GAME_NONE && ((s.option_bits >> (id - MENU_OPT_TV_FAMILY)) & 1);
    default:
        return 0;
    }
}

// Any language other than 1, including the unset -1, gives the German text.
const char *host_menu_item_label(const MenuItem &m, i32 language) { return m.label[language == 1 ? 1 : 0]; }

const char *host_menu_item_accelerator(const MenuItem &m, i32 language)
{
    return m.accelerator[language == 1 ? 1 : 0];
}

// Joins label and accelerator with a tab and returns the length actually stored, without the final
// zero.
i32 host_menu_item_text(const MenuItem &m, i32 language, char *out, size_t size)
{
    if (size == 0)
        return 0;
    size_t room = size < (size_t)TEXT_MAX + 1 ? size : (size_t)TEXT_MAX + 1;
    const char *label = host_menu_item_label(m, language);
    const char *acc = host_menu_item_accelerator(m, language);
    int n = acc ? std::snprintf(out, room, "%s\t%s", label ? label : "", acc)
                : std::snprintf(out, room, "%s", label ? label : "");
    if (n < 0) {
        out[0] = 0;
        return 0;
    }
    // snprintf returns the length it wanted, not what fitted. "Pause\tSpace" wants 11 bytes; with
    // size 8 only 7 are stored, and 7 is returned.
    return (size_t)n < room ? n : (i32)room - 1;
}

// 0 marks an id that is no speed item, and is also the empty value of request_speed.
i32 host_menu_speed_of_item(i32 id)
{
    switch (id) {
    case MENU_SPEED_SLOW:
        return 20;
    case MENU_SPEED_NORMAL:
        return 30;
    case MENU_SPEED_FAST:
        return 60;
    default:
        return 0;
    }
}

i32 host_menu_option_of_item(i32 id)
{
    return id >= MENU_OPT_TV_FAMILY && id <= MENU_OPT_MUSIC ? id - MENU_OPT_TV_FAMILY : -1;
}

// Changes no game or window state itself: it records a request for a later take, or returns the
// box the caller has to show. Game items are tested against the state again here, so a command
// that arrives while its item is disabled does nothing.
MenuAction host_menu_command(i32 id)
{
    // The 0 for fullscreen has no effect, because no branch below reads that field.
    MenuState s = host_menu_state(0);
    switch (id) {
    case MENU_QUIT:
        menu.request_quit = 1;
        break;
    case MENU_LANG_GERMAN:
    case MENU_LANG_ENGLISH:
        host_request_language(id == MENU_LANG_ENGLISH ? 1 : 0);
        break;
    case MENU_FULLSCREEN:
        menu.request_fullscreen = 1;
        break;
    case MENU_ABOUT:
        return MENU_ACTION_ABOUT_BOX;
    case MENU_NEW_GAME:
        // Only asks for the question box. The request itself is set by
        // host_menu_new_game_confirmed once the answer is yes.
        if (s.game_state == MENU_GAME_RUNNING)
            return MENU_ACTION_NEW_GAME_BOX;
        break;
    case MENU_PAUSE:
        if (s.game_state == MENU_GAME_RUNNING)
            menu.request_pause = 1;
        break;
    case MENU_SPEED_SLOW:
    case MENU_SPEED_NORMAL:
    case MENU_SPEED_FAST:
        if (host_menu_item_enabled(id, s))
            menu.request_speed = host_menu_speed_of_item(id);
        break;
    case MENU_OPT_TV_FAMILY:
    case MENU_OPT_TV_PICTURE:
    case MENU_OPT_MUSIC:
        // Packs the option and its wanted state as option * 2 + on: for option 0, a ticked item
        // gives 0 (turn off) and an unticked one 1 (turn on). Since it names a state and not a
        // flip, choosing the item twice before the take asks for the same thing.
        if (host_menu_item_enabled(id, s))
            menu.request_toggle = host_menu_option_of_item(id) * 2 + (host_menu_item_checked(id, s) ? 0 : 1);
        break;
    default:
        break;
    }
    return MENU_ACTION_NONE;
}

void host_menu_new_game_confirmed() { menu.request_new_game = 1; }

// Game-facing: the state the bar shows and the one-shot requests.
void host_set_menu_state(i32 game_state, i32 speed, i32 option_bits, i32 paused)
{
    // An unchanged state returns before the refresh, so repeated calls with the same values do not
    // redraw the bar.
    if (game_state == menu.game_state && speed == menu.speed && option_bits == menu.option_bits &&
        paused == menu.paused)
        return;
    menu.game_state = game_state;
    menu.speed = speed;
    menu.option_bits = option_bits;
    menu.paused = paused;
    host_menu_refresh();
}

i32 host_take_pause_request() { return take(&menu.request_pause, 0); }
i32 host_take_new_game_request() { return take(&menu.request_new_game, 0); }
i32 host_take_speed_request() { return take(&menu.request_speed, 0); }
i32 host_take_option_toggle_request() { return take(&menu.request_toggle, -1); }

i32 host_menu_take_fullscreen() { return take(&menu.request_fullscreen, 0); }
// Unlike the takes above, reading does not clear it: a quit request stands until host_menu_reset.
i32 host_menu_quit_requested() { return menu.request_quit; }

// Key repeats are ignored, or holding F10 would keep switching. German asks for English; English
// and the unset -1 ask for German. The shown language changes only when host_set_language is
// called.
void host_menu_f10_down(i32 repeat)
{
    if (!repeat)
        host_request_language(host_menu_language() == 0 ? 1 : 0);
}

void host_menu_alt_down(i32 repeat)
{
    if (!repeat)
        menu.alt_alone = 1;
}

// Any other key pressed while Alt is down makes it a combination, so releasing Alt after Alt+Enter
// leaves the bar alone.
void host_menu_other_key_down() { menu.alt_alone = 0; }

i32 host_menu_alt_up(i32 fullscreen, i32 bar_exists)
{
    // Must be worked out before alt_alone is cleared. The flag is cleared even when nothing
    // toggles, so an Alt press made in the window cannot count later in full screen.
    i32 toggled = menu.alt_alone && fullscreen && bar_exists;
    menu.alt_alone = 0;
    if (toggled) {
        menu.shown_fullscreen = !menu.shown_fullscreen;
        menu.visibility_changed = 1;
    }
    return toggled;
}

// Returns 1 only if the bar was showing, and only then reports a visibility change.
i32 host_menu_hide_over_fullscreen()
{
    if (!menu.shown_fullscreen)
        return 0;
    menu.shown_fullscreen = 0;
    menu.visibility_changed = 1;
    return 1;
}

i32 host_menu_shown_in_fullscreen() { return menu.shown_fullscreen; }
i32 host_menu_take_visibility_change() { return take(&menu.visibility_changed, 0); }

void host_menu_set_refresh(void (*refresh)()) { menu.refresh = refresh; }

// Does nothing until the platform layer has set a hook.
void host_menu_refresh()
{
    if (menu.refresh)
        menu.refresh();
}

// Keeps the client area at 4:3, rounding down: width 640 gives 480, and so does 641.
i32 host_menu_client_height_for(i32 width) { return width * 3 / 4; }
i32 host_menu_client_width_for(i32 height) { return height * 4 / 3; }

MenuRect host_menu_size_rect(MenuEdge edge, MenuRect r, i32 frame_width, i32 frame_height)
{
    // Dragging the top or bottom edge lets the height decide, and the right side moves. With a
    // frame of 16 x 59, an outer height of 539 leaves 480 for the client, so the outer width
    // becomes 640 + 16 = 656.
    if (edge == MENU_EDGE_TOP || edge == MENU_EDGE_BOTTOM) {
        i32 h = r.bottom - r.top - frame_height;
        r.right = r.left + frame_width + host_menu_client_width_for(h);
        return r;
    }
    i32 w = r.right - r.left - frame_width;
    i32 height = frame_height + host_menu_client_height_for(w);
    // Here the width decides. A top corner keeps the bottom edge fixed; side edges and bottom
    // corners keep the top fixed.
    if (edge == MENU_EDGE_TOP_LEFT || edge == MENU_EDGE_TOP_RIGHT)
        r.top = r.bottom - height;
    else
        r.bottom = r.top + height;
    return r;
}

const char *host_about_title(i32 language)
{
    return language == 1 ? "About Quenbo Vorlanth" : "\xC3\x9C" "ber Quenbo Vorlanth";
}

i32 host_about_text(char *out, size_t size, i32 language, const char *version, const char *platform)
{
    if (size == 0)
        return 0;
    // Both texts take the version first and the platform second; a changed text must keep these
    // two %s in that order.
    const char *fmt =
        language == 1
            ? "Quenbo Vorlanth %s\n\n"
              "Quenbo Vorlanth ported to %s: run a television station against two rivals, with "
              "its own pictures, texts and tunes.\nBuilt by the Quenbo Vorlanth developers.\n\n"
              "Keys:\n"
              "F10\tSwitch language\n"
              "Space\tPause\n"
              "F11\tToggle fullscreen (also Alt+Enter)\n"
              "Alt\tMenu bar in fullscreen\n\n"
              "Have fun running your station!"
            : "Quenbo Vorlanth %s\n\n"
              "Quenbo Vorlanth f\xC3\xBCr %s: Sie leiten einen Fernsehsender gegen zwei Rivalen, mit "
              "eigenen Bildern, Texten und Melodien.\nGebaut von den Quenbo-Vorlanth-Entwicklern.\n\n"
              "Tasten:\n"
              "F10\tSprache wechseln\n"
              "Leertaste\tPause\n"
              "F11\tVollbild ein/aus (auch Alt+Enter)\n"
              "Alt\tMen\xC3\xBCleiste im Vollbild\n\n"
              "Viel Spa\xC3\x9F mit Ihrem Sender!";
    int n = std::snprintf(out, size, fmt, version, platform);
    if (n < 0) {
        out[0] = 0;
        return 0;
    }
    return (size_t)n < size ? n : (i32)size - 1;
}

const char *host_new_game_question(i32 language)
{
    return language == 1 ? "Start a new game? Progress that has not been saved will be lost."
                         : "Ein neues Spiel beginnen? Nicht gespeicherter Spielfortschritt geht verloren.";
}

void host_menu_reset()
{
    // The hook is carried over the reset because it belongs to the platform layer, not to the
    // menu's state. It is not called here, and the language, kept outside this model, is
    // unaffected.
    void (*refresh)() = menu.refresh;
    menu = MenuModel();
    menu.refresh = refresh;
}
