// The menu bar drawn by the shell at the top of the window: titles, dropdowns with greyed items,
// check and radio marks and accelerators, opened by a click in a modal loop inside the event
// pump (the game stands still meanwhile, as under a native menu loop), and the window rules for
// F10, Alt in full screen and clicks on the bar.
#include "shell/host_clock.h"
#include "shell/host_language.h"
#include "shell/host_log.h"
#include "shell/host_menu_font.h"
#include "shell/host_script.h"
#include "shell/host_video.h"
#include "shell/sdl/menu_bar.h"

#include <SDL.h>
#include <cstdlib>

namespace {

constexpr i32 TITLE_PAD = 8, TITLE_LEFT = 4;
constexpr i32 ITEM_HEIGHT = 20, SEPARATOR_HEIGHT = 7;
constexpr i32 MARK_COLUMN = 22, ARROW_COLUMN = 20, ACCEL_GAP = 24, MIN_POPUP_WIDTH = 120;
constexpr i32 TEXT_TOP = 4;  // the font's 13 rows sit in the 20-point rows from here

struct Colour {
    Uint8 r, g, b;
};
constexpr Colour BAR_BACK = {232, 232, 232}, BAR_LINE = {160, 160, 160};
constexpr Colour POPUP_BACK = {246, 246, 246}, POPUP_BORDER = {112, 112, 112};
constexpr Colour SEPARATOR = {192, 192, 192}, TEXT = {0, 0, 0}, GREY = {150, 150, 150};
constexpr Colour HOT_BACK = {48, 96, 192}, HOT_TEXT = {255, 255, 255};

// 7 x 7 marks, bit 6 the leftmost column.
constexpr u8 CHECK_MARK[7] = {0x01, 0x03, 0x46, 0x6C, 0x38, 0x10, 0x00};
constexpr u8 RADIO_MARK[7] = {0x00, 0x1C, 0x3E, 0x3E, 0x3E, 0x1C, 0x00};
constexpr u8 SUBMENU_ARROW[7] = {0x00, 0x40, 0x60, 0x70, 0x60, 0x40, 0x00};

// One open dropdown: its table, place and size in window points, the highlighted entry.
struct Popup {
    const MenuItem *table;
    i32 x, y, w, h;
    i32 hot;  // -1 none
};

struct BarState {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    i32 exists = 0;
    // The menu loop: the open title and one or two dropdowns (a submenu on the second).
    i32 open = 0;
    i32 title = -1;
    Popup level[2] = {};
    i32 depth = 0;
    i32 chosen = 0;
    u32 buttons_held = 0;  // presses the menu took: their releases are the menu's too
    i32 log = -1;          // QUENBO_MENULOG: each opened title and chosen item as a line
    i32 cursor_shown = 0;  // the system pointer, shown over the bar where the game draws none
    i32 k = 1;             // output pixels per point while drawing
};
BarState bar;

i32 language() { return host_menu_language(); }

bool menu_log()
{
    if (bar.log < 0)
        bar.log = std::getenv("QUENBO_MENULOG") ? 1 : 0;
    return bar.log == 1;
}

i32 entry_count(const MenuItem *t)
{
    i32 n = 0;
    while (t[n].label[0])
        ++n;
    return n;
}

i32 entry_height(const MenuItem &m) { return m.id == MENU_SEPARATOR ? SEPARATOR_HEIGHT : ITEM_HEIGHT; }

i32 title_width(i32 i) { return host_menu_text_width(host_menu_item_label(host_menu_top()[i], language())) + 2 * TITLE_PAD; }

i32 title_x(i32 i)
{
    i32 x = TITLE_LEFT;
    for (i32 j = 0; j < i; ++j)
        x += title_width(j);
    return x;
}

// The title under a window point, or -1.
i32 title_at(i32 x, i32 y)
{
    if (y < 0 || y >= MENU_BAR_HEIGHT)
        return -1;
    for (i32 i = 0, n = entry_count(host_menu_top()); i < n; ++i)
        if (x >= title_x(i) && x < title_x(i) + title_width(i))
            return i;
    return -1;
}

Popup layout_popup(const MenuItem *table, i32 x, i32 y)
{
    i32 label = 0, accel = 0, h = 2;
    for (i32 i = 0, n = entry_count(table); i < n; ++i) {
        const MenuItem &m = table[i];
        h += entry_height(m);
        i32 lw = host_menu_text_width(host_menu_item_label(m, language()));
        const char *a = host_menu_item_accelerator(m, language());
        i32 aw = a ? host_menu_text_width(a) : 0;
        label = lw > label ? lw : label;
        accel = aw > accel ? aw : accel;
    }
    i32 w = MARK_COLUMN + label + (accel ? ACCEL_GAP + accel : 0) + ARROW_COLUMN;
    return {table, x, y, w > MIN_POPUP_WIDTH ? w : MIN_POPUP_WIDTH, h, -1};
}

i32 entry_top(const Popup &p, i32 index)
{
    i32 y = p.y + 1;
    for (i32 i = 0; i < index; ++i)
        y += entry_height(p.table[i]);
    return y;
}

bool inside(const Popup &p, i32 x, i32 y) { return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h; }

// The entry under a window point (separators included), or -1.
i32 entry_at(const Popup &p, i32 x, i32 y)
{
    if (!inside(p, x, y))
        return -1;
    for (i32 i = 0, n = entry_count(p.table); i < n; ++i) {
        i32 top = entry_top(p, i);
        if (y >= top && y < top + entry_height(p.table[i]))
            return p.table[i].id == MENU_SEPARATOR ? -1 : i;
    }
    return -1;
}

void open_title(i32 t)
{
    bar.title = t;
    bar.level[0] = layout_popup(host_menu_top()[t].submenu, title_x(t), MENU_BAR_HEIGHT);
    bar.depth = 1;
    if (menu_log())
        host_log("menu open %s at %u ms", host_menu_item_label(host_menu_top()[t], 1), host_ticks_ms());
}

void open_submenu()
{
    Popup &p = bar.level[0];
    const MenuItem &m = p.table[p.hot];
    bar.level[1] = layout_popup(m.submenu, p.x + p.w - 3, entry_top(p, p.hot) - 1);
    bar.depth = 2;
}

// Moves the highlight of the innermost dropdown by step, over the separators, round the ends.
void move_hot(i32 step)
{
    Popup &p = bar.level[bar.depth - 1];
    i32 n = entry_count(p.table);
    i32 i = p.hot < 0 ? (step > 0 ? -1 : n) : p.hot;
    for (i32 tries = 0; tries < n; ++tries) {
        i = (i + step + n) % n;
        if (p.table[i].id != MENU_SEPARATOR) {
            p.hot = i;
            break;
        }
    }
}

// The entry activated (Enter, a release over it): a submenu opens, an enabled command ends the
// loop with its id.
void activate(i32 level, i32 index)
{
    const MenuItem &m = bar.level[level].table[index];
    if (m.submenu) {
        if (level == 0) {
            bar.level[0].hot = index;
            open_submenu();
            bar.level[1].hot = 0;
        }
        return;
    }
    if (!host_menu_item_enabled(m.id, host_menu_state(host_is_fullscreen())))
        return;
    bar.chosen = m.id;
    bar.open = 0;
}

void on_pointer(i32 x, i32 y)
{
    i32 t = title_at(x, y);
    if (t >= 0 && t != bar.title) {
        open_title(t);
        return;
    }
    if (bar.depth == 2 && inside(bar.level[1], x, y)) {
        bar.level[1].hot = entry_at(bar.level[1], x, y);
        return;
    }
    if (!inside(bar.level[0], x, y))
        return;
    Popup &p = bar.level[0];
    p.hot = entry_at(p, x, y);
    if (p.hot >= 0 && p.table[p.hot].submenu)
        open_submenu();
    else
        bar.depth = 1;
}

void on_menu_key(SDL_Keycode key)
{
    Popup &inner = bar.level[bar.depth - 1];
    i32 titles = entry_count(host_menu_top());
    switch (key) {
    case SDLK_ESCAPE:
        if (bar.depth == 2)
            bar.depth = 1;
        else
            bar.open = 0;
        break;
    case SDLK_UP:
        move_hot(-1);
        break;
    case SDLK_DOWN:
        move_hot(1);
        break;
    case SDLK_RIGHT:
        if (bar.depth == 1 && inner.hot >= 0 && inner.table[inner.hot].submenu) {
            activate(0, inner.hot);
        } else {
            open_title((bar.title + 1) % titles);
            bar.level[0].hot = 0;
        }
        break;
    case SDLK_LEFT:
        if (bar.depth == 2) {
            bar.depth = 1;
        } else {
            open_title((bar.title + titles - 1) % titles);
            bar.level[0].hot = 0;
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (inner.hot >= 0)
            activate(bar.depth - 1, inner.hot);
        break;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_F10:
        bar.open = 0;
        break;
    default:
        break;
    }
}

u32 button_mask(u8 button) { return button < 32 ? 1u << button : 0; }

void on_menu_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT:
        // Ends the loop; the pump then sees the quit as usual.
        SDL_PushEvent(const_cast<SDL_Event *>(&e));
        bar.open = 0;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            bar.open = 0;
        break;
    case SDL_MOUSEMOTION:
        on_pointer(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN: {
        bar.buttons_held |= button_mask(e.button.button);
        i32 x = e.button.x, y = e.button.y;
        i32 t = title_at(x, y);
        if (t == bar.title)
            bar.open = 0;
        else if (t >= 0)
            open_title(t);
        else if (!inside(bar.level[0], x, y) && !(bar.depth == 2 && inside(bar.level[1], x, y)))
            bar.open = 0;
        else
            on_pointer(x, y);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        bar.buttons_held &= ~button_mask(e.button.button);
        i32 x = e.button.x, y = e.button.y;
        if (bar.depth == 2 && inside(bar.level[1], x, y)) {
            i32 i = entry_at(bar.level[1], x, y);
            if (i >= 0)
                activate(1, i);
        } else if (inside(bar.level[0], x, y)) {
            i32 i = entry_at(bar.level[0], x, y);
            if (i >= 0)
                activate(0, i);
        }
        break;
    }
    case SDL_KEYDOWN:
        on_menu_key(e.key.keysym.sym);
        break;
    default:
        break;
    }
}

void show_cursor(i32 on)
{
    if (on != bar.cursor_shown)
        SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
    bar.cursor_shown = on;
}

// The native menu loop: the last frame stays with the dropdown over it until an item is chosen
// or the menu is closed; the game does not run meanwhile (nor moves its pointer), so the
// system's pointer shows where the mouse is.
void run_menu(i32 title)
{
    show_cursor(1);
    bar.open = 1;
    bar.chosen = 0;
    open_title(title);
    while (bar.open) {
        host_video_redraw();
        // Timed screenshots of the scripts still come due while the menu is open.
        host_take_timed_screenshots();
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100))
            on_menu_event(e);
    }
    bar.title = -1;
    bar.depth = 0;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    show_cursor(y < MENU_BAR_HEIGHT);
    host_menu_hide_over_fullscreen();
    host_video_force_present();
    if (menu_log())
        host_log("menu closed, chosen %d", bar.chosen);
    if (!bar.chosen)
        return;
    MenuAction action = host_menu_command(bar.chosen);
    if (action != MENU_ACTION_NONE)
        host_menu_show_box(action, bar.window);
}

// Drawing, in window points scaled by bar.k.
void set_colour(Colour c) { SDL_SetRenderDrawColor(bar.renderer, c.r, c.g, c.b, 255); }

void fill(i32 x, i32 y, i32 w, i32 h, Colour c)
{
    set_colour(c);
    SDL_Rect r = {x * bar.k, y * bar.k, w * bar.k, h * bar.k};
    SDL_RenderFillRect(bar.renderer, &r);
}

// Rows of bits (bit `width - 1` the leftmost) as filled points.
void draw_bits(const u8 *rows, i32 count, i32 width, i32 x, i32 y, Colour c)
{
    SDL_Rect rects[13 * 8];
    i32 n = 0;
    for (i32 r = 0; r < count; ++r)
        for (i32 b = 0; b < width; ++b)
            if (rows[r] & (1 << (width - 1 - b)))
                rects[n++] = {(x + b) * bar.k, (y + r) * bar.k, bar.k, bar.k};
    set_colour(c);
    SDL_RenderFillRects(bar.renderer, rects, n);
}

void draw_text(const char *text, i32 x, i32 y, Colour c)
{
    for (u32 ch; (ch = host_menu_font_decode(&text)) != 0; x += MENU_FONT_WIDTH)
        draw_bits(host_menu_font_glyph(ch), MENU_FONT_HEIGHT, MENU_FONT_WIDTH, x, y, c);
}

void draw_popup(const Popup &p, const MenuState &s)
{
    fill(p.x, p.y, p.w, p.h, POPUP_BORDER);
    fill(p.x + 1, p.y + 1, p.w - 2, p.h - 2, POPUP_BACK);
    for (i32 i = 0, n = entry_count(p.table); i < n; ++i) {
        const MenuItem &m = p.table[i];
        i32 top = entry_top(p, i);
        if (m.id == MENU_SEPARATOR) {
            fill(p.x + 4, top + 3, p.w - 8, 1, SEPARATOR);
            continue;
        }
        bool enabled = m.submenu || host_menu_item_enabled(m.id, s);
        if (i == p.hot)
            fill(p.x + 2, top, p.w - 4, ITEM_HEIGHT, HOT_BACK);
        Colour c = !enabled ? GREY : i == p.hot ? HOT_TEXT : TEXT;
        if (!m.submenu && m.mark != MENU_MARK_NONE && host_menu_item_checked(m.id, s))
            draw_bits(m.mark == MENU_MARK_RADIO ? RADIO_MARK : CHECK_MARK, 7, 7, p.x + 8, top + 6, c);
        draw_text(host_menu_item_label(m, s.language), p.x + MARK_COLUMN, top + TEXT_TOP, c);
        const char *a = host_menu_item_accelerator(m, s.language);
        if (a)
            draw_text(a, p.x + p.w - ARROW_COLUMN - host_menu_text_width(a), top + TEXT_TOP, c);
        if (m.submenu)
            draw_bits(SUBMENU_ARROW, 7, 7, p.x + p.w - 14, top + 6, c);
    }
}

// The model's refresh hook: the bar shows the new state at the next present.
void refresh()
{
    host_video_force_present();
    if (menu_log()) {
        MenuState s = host_menu_state(host_is_fullscreen());
        host_log("menu state game %d speed %d options %d paused %d language %d", s.game_state,
                 s.speed, s.option_bits, s.paused, s.language);
    }
}

}  // namespace

void host_menu_bar_open(SDL_Window *window, SDL_Renderer *renderer)
{
    bar.window = window;
    bar.renderer = renderer;
    bar.exists = 1;
    host_menu_set_refresh(refresh);
}

void host_menu_bar_close()
{
    if (bar.exists)
        host_menu_set_refresh(nullptr);
    bar = BarState();
}

i32 host_menu_bar_exists() { return bar.exists; }

i32 host_menu_bar_drawn() { return bar.exists && (!host_is_fullscreen() || host_menu_shown_in_fullscreen()); }

void host_menu_bar_draw(i32 k, i32 output_width)
{
    if (!bar.exists)
        return;
    bar.k = k;
    MenuState s = host_menu_state(host_is_fullscreen());
    SDL_Rect back = {0, 0, output_width, MENU_BAR_HEIGHT * k};
    set_colour(BAR_BACK);
    SDL_RenderFillRect(bar.renderer, &back);
    back = {0, (MENU_BAR_HEIGHT - 1) * k, output_width, k};
    set_colour(BAR_LINE);
    SDL_RenderFillRect(bar.renderer, &back);
    const MenuItem *top = host_menu_top();
    for (i32 i = 0, n = entry_count(top); i < n; ++i) {
        bool hot = bar.open && i == bar.title;
        if (hot)
            fill(title_x(i), 1, title_width(i), MENU_BAR_HEIGHT - 2, HOT_BACK);
        draw_text(host_menu_item_label(top[i], s.language), title_x(i) + TITLE_PAD, TEXT_TOP,
                  hot ? HOT_TEXT : TEXT);
    }
    for (i32 d = 0; bar.open && d < bar.depth; ++d)
        draw_popup(bar.level[d], s);
}

i32 host_menu_consumes_event(const SDL_Event *e)
{
    // Events of the window-level scripts pass as the synthetic events of a native window do.
    if (!bar.exists || host_script_event_pushed(e))
        return 0;
    switch (e->type) {
    case SDL_KEYDOWN: {
        SDL_Scancode sc = e->key.keysym.scancode;
        if (sc == SDL_SCANCODE_F10) {
            host_menu_f10_down(e->key.repeat);
            return 1;
        }
        if (sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT)
            host_menu_alt_down(e->key.repeat);
        else
            host_menu_other_key_down();
        return 0;
    }
    case SDL_KEYUP: {
        SDL_Scancode sc = e->key.keysym.scancode;
        if (sc == SDL_SCANCODE_F10)
            return 1;
        if ((sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) &&
            host_menu_alt_up(host_is_fullscreen(), 1)) {
            host_video_force_present();
            if (menu_log())
                host_log("menu bar %s at %u ms", host_menu_shown_in_fullscreen() ? "shown" : "hidden",
                         host_ticks_ms());
        }
        return 0;
    }
    case SDL_WINDOWEVENT:
        if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            host_menu_other_key_down();
        return 0;
    case SDL_MOUSEMOTION:
        show_cursor(host_menu_bar_drawn() && e->motion.y < MENU_BAR_HEIGHT);
        return 0;
    case SDL_MOUSEBUTTONDOWN: {
        if (!host_menu_bar_drawn())
            return 0;
        bar.buttons_held |= button_mask(e->button.button);
        i32 t = title_at(e->button.x, e->button.y);
        if (t >= 0 && e->button.button == SDL_BUTTON_LEFT) {
            run_menu(t);
            return 1;
        }
        if (e->button.y < MENU_BAR_HEIGHT)
            return 1;
        // A left or right click into the picture while the bar is shown over the full screen
        // only hides it; other buttons pass as they would without the bar.
        bool hides = e->button.button == SDL_BUTTON_LEFT || e->button.button == SDL_BUTTON_RIGHT;
        if (hides && host_menu_hide_over_fullscreen()) {
            host_video_force_present();
            if (menu_log())
                host_log("menu bar hidden");
            return 1;
        }
        bar.buttons_held &= ~button_mask(e->button.button);
        return 0;
    }
    case SDL_MOUSEBUTTONUP: {
        u32 m = button_mask(e->button.button);
        if (!(bar.buttons_held & m))
            return 0;
        bar.buttons_held &= ~m;
        return 1;
    }
    default:
        return 0;
    }
}
