// The menu's two message boxes, owned by the window: About, and the question before a new game
// whose Yes raises the new-game request.
#include "shell/host_language.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>

namespace {

const MenuItem *find_item(const MenuItem *table, i32 id)
{
    for (; table->label[0]; ++table) {
        if (table->id == id)
            return table;
        if (table->submenu)
            if (const MenuItem *m = find_item(table->submenu, id))
                return m;
    }
    return nullptr;
}

}  // namespace

void host_menu_show_box(MenuAction action, SDL_Window *window)
{
    i32 language = host_menu_language();
    if (action == MENU_ACTION_ABOUT_BOX) {
        char text[1024];
        host_about_text(text, sizeof text, language, HOST_VERSION, HOST_PLATFORM);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, host_about_title(language), text, window);
        return;
    }
    if (action != MENU_ACTION_NEW_GAME_BOX)
        return;
    const MenuItem *item = find_item(host_menu_top(), MENU_NEW_GAME);
    bool english = language == 1;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, english ? "Yes" : "Ja"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, english ? "No" : "Nein"},
    };
    // SDL has no question icon; the warning one says that progress may be lost.
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = window;
    box.title = item ? host_menu_item_label(*item, language) : "";
    box.message = host_new_game_question(language);
    box.numbuttons = 2;
    box.buttons = buttons;
    int hit = 0;
    if (SDL_ShowMessageBox(&box, &hit) == 0 && hit == 1)
        host_menu_new_game_confirmed();
}
