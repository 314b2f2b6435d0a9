// The menu bar as data and rules, free of any window system: the item tables, what each item
// shows in a given state, the commands' one-shot requests, the keys the bar handles (F10, Alt)
// and the 4:3 rule for a dragged window frame. A platform layer draws the bar from this and
// feeds it its events.
#pragma once
#include "shell/types.h"

#include <cstddef>

// Command ids 1..13; -1 a separator; 0 an entry that only opens a submenu.
enum MenuId : i32 {
    MENU_SEPARATOR = -1,
    MENU_SUBMENU = 0,
    MENU_QUIT = 1,
    MENU_LANG_GERMAN = 2,
    MENU_LANG_ENGLISH = 3,
    MENU_FULLSCREEN = 4,
    MENU_ABOUT = 5,
    MENU_NEW_GAME = 6,
    MENU_PAUSE = 7,
    MENU_SPEED_SLOW = 8,
    MENU_SPEED_NORMAL = 9,
    MENU_SPEED_FAST = 10,
    MENU_OPT_TV_FAMILY = 11,
    MENU_OPT_TV_PICTURE = 12,
    MENU_OPT_MUSIC = 13,
};
constexpr i32 MENU_CMD_BASE = 0x1100;  // the native command number of item n is base + n

enum MenuMark : i32 { MENU_MARK_NONE = 0, MENU_MARK_CHECK = 1, MENU_MARK_RADIO = 2 };
enum MenuGameState : i32 { MENU_GAME_NONE = 0, MENU_GAME_IDLE = 1, MENU_GAME_RUNNING = 2 };

// One entry of a constant table; a table ends with an entry whose German label is null.
struct MenuItem {
    i32 id;
    const char *label[2];        // UTF-8, [0] German, [1] English
    const char *accelerator[2];  // shown right of the label; null for none
    i32 mark;
    const MenuItem *submenu;     // the popup's table; null for a command
};

struct MenuState {
    i32 language;     // 0 German, 1 English, -1 unset (German labels, no language marked)
    i32 fullscreen;
    i32 game_state;   // MenuGameState
    i32 speed;        // 20, 30, 60
    i32 option_bits;  // bit 0 TV family, bit 1 TV picture, bit 2 music
    i32 paused;
};

// The top level: Game, Settings, Help.
const MenuItem *host_menu_top();
// The state the bar shows now, with the given full-screen state.
MenuState host_menu_state(i32 fullscreen);

i32 host_menu_item_enabled(i32 id, const MenuState &s);
i32 host_menu_item_checked(i32 id, const MenuState &s);
// Entry [1] for language 1, else entry [0].
const char *host_menu_item_label(const MenuItem &m, i32 language);
const char *host_menu_item_accelerator(const MenuItem &m, i32 language);
// "label\taccelerator" or "label", at most 159 bytes and terminated; returns the length.
i32 host_menu_item_text(const MenuItem &m, i32 language, char *out, size_t size);
// 8, 9, 10 -> 20, 30, 60, else 0.
i32 host_menu_speed_of_item(i32 id);
// 11, 12, 13 -> 0, 1, 2, else -1.
i32 host_menu_option_of_item(i32 id);

// What the platform has to show after a command.
enum MenuAction : i32 { MENU_ACTION_NONE = 0, MENU_ACTION_ABOUT_BOX = 1, MENU_ACTION_NEW_GAME_BOX = 2 };
// Carries out item id's command on the requests; the boxes are the platform's to show.
MenuAction host_menu_command(i32 id);
// The New-game question answered Yes.
void host_menu_new_game_confirmed();

// Requests for the event pump.
i32 host_menu_take_fullscreen();
i32 host_menu_quit_requested();  // never cleared

// F10 pressed (repeat: an auto-repeat of a held key): requests the other language, German while
// unset. The key never reaches the game either way.
void host_menu_f10_down(i32 repeat);
// Alt pressed alone so far; any other key-down, or losing the focus, clears it.
void host_menu_alt_down(i32 repeat);
void host_menu_other_key_down();
// Alt released: with Alt alone, full screen and a bar, toggles the bar over the full screen and
// returns 1; the Alt state is cleared in every case.
i32 host_menu_alt_up(i32 fullscreen, i32 bar_exists);
// Hides the bar shown over the full screen (a click into the picture, a closed menu); 1 when it
// was shown.
i32 host_menu_hide_over_fullscreen();
i32 host_menu_shown_in_fullscreen();
i32 host_menu_take_visibility_change();

// Called when the shown state may have changed (the bar's redraw); unset: nothing.
void host_menu_set_refresh(void (*refresh)());
void host_menu_refresh();

// The dragged part of a window frame while sizing.
enum MenuEdge : i32 {
    MENU_EDGE_LEFT,
    MENU_EDGE_RIGHT,
    MENU_EDGE_TOP,
    MENU_EDGE_BOTTOM,
    MENU_EDGE_TOP_LEFT,
    MENU_EDGE_TOP_RIGHT,
    MENU_EDGE_BOTTOM_LEFT,
    MENU_EDGE_BOTTOM_RIGHT,
};
struct MenuRect {
    i32 left, top, right, bottom;
};
// The proposed window rectangle made to keep the client area 4:3; the frame sizes are window
// minus client of the current window (the height includes the bar).
MenuRect host_menu_size_rect(MenuEdge edge, MenuRect proposed, i32 frame_width, i32 frame_height);
// The client height for a client width under the 4:3 rule, and the other way round.
i32 host_menu_client_height_for(i32 width);
i32 host_menu_client_width_for(i32 height);

// Box texts in the language (1 English, else German).
const char *host_about_title(i32 language);
// The About text with version and platform into out (1024 bytes are enough); returns the length.
i32 host_about_text(char *out, size_t size, i32 language, const char *version, const char *platform);
const char *host_new_game_question(i32 language);
constexpr const char *HOST_VERSION = "0.4.1";
constexpr const char *HOST_PLATFORM = "Linux";

// Forgets every request and stored state (tests).
void host_menu_reset();
