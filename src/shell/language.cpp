// The user's UI language from the locale variables, and the menu's language state and request.
#include "shell/host_language.h"
#include "shell/host_menu_model.h"

#include <cstdlib>

namespace {

struct LanguageState {
    i32 menu_language = -1;
    i32 request = -1;
};
LanguageState language_state;

bool empty(const char *s) { return !s || !*s; }

// "de" followed by the end, a territory, a code set or a modifier; `end` also ends the name.
bool names_german(const char *s, char end)
{
    return s[0] == 'd' && s[1] == 'e' &&
           (s[2] == 0 || s[2] == end || s[2] == '_' || s[2] == '.' || s[2] == '@');
}

}  // namespace

i32 host_ui_language_is_german_from(const char *language, const char *lc_all,
                                    const char *lc_messages, const char *lang)
{
    // LANGUAGE is a list of names separated by ':'; only its first item counts.
    if (!empty(language) && language[0] != ':')
        return names_german(language, ':');
    const char *rest[] = {lc_all, lc_messages, lang};
    for (const char *v : rest)
        if (!empty(v))
            return names_german(v, 0);
    return 0;
}

i32 host_ui_language_is_german()
{
    return host_ui_language_is_german_from(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                           std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void host_set_language(i32 language)
{
    language_state.menu_language = language;
    host_menu_refresh();
}

i32 host_menu_language() { return language_state.menu_language; }

void host_request_language(i32 language) { language_state.request = language; }

i32 host_take_language_request()
{
    i32 r = language_state.request;
    language_state.request = -1;
    return r;
}
