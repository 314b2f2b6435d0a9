// Key translation: SDL scancode, layout symbol and modifiers to a PC key stroke (set-1 make code
// by physical position, ASCII byte by the layout).
#include "shell/host_events.h"

#include <SDL.h>

namespace {

// Builds a key stroke from two independent halves: a make code found from the key's position, and
// an ASCII byte taken first from the layout's symbol and then from the position. Zero means a half
// is missing, and a stroke is dropped only when both are. Ranges of neighbouring scancodes are
// computed, while the other keys are looked up in tables.
struct ScanMake {
    SDL_Scancode scancode;
    u8 make;
};
constexpr ScanMake MAKE_CODES[] = {
    {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_SPACE, 57},     {SDL_SCANCODE_MINUS, 12},     {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_COMMA, 51},     {SDL_SCANCODE_PERIOD, 52},    {SDL_SCANCODE_KP_MINUS, 12},
    {SDL_SCANCODE_KP_PLUS, 78},   {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_UP, 72},        {SDL_SCANCODE_DOWN, 80},      {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},     {SDL_SCANCODE_INSERT, 82},    {SDL_SCANCODE_DELETE, 83},
    {SDL_SCANCODE_HOME, 71},      {SDL_SCANCODE_END, 79},       {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_PAGEDOWN, 81},
};
// A..Z in scancode order.
constexpr u8 LETTER_MAKE[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct ScanAscii {
    SDL_Scancode scancode;
    u8 ascii;
};
constexpr ScanAscii ASCII_BY_SCANCODE[] = {
    {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},     {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_KP_MINUS, '-'}, {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'},  {SDL_SCANCODE_KP_PLUS, '+'},
};

u8 make_code(i32 sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return LETTER_MAKE[sc - SDL_SCANCODE_A];
    // SDL puts 0 after 9, as on the keyboard, so 1 to 0 map to 2 to 11.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return (u8)(2 + sc - SDL_SCANCODE_1);
    // F1 to F10 give 59 to 68; F11 and F12 have no make code here.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return (u8)(59 + sc - SDL_SCANCODE_F1);
    for (const ScanMake &m : MAKE_CODES)
        if (m.scancode == sc)
            return m.make;
    return 0;
}

u8 ascii_byte(i32 sc, i32 sym, u32 mod)
{
    bool shift = (mod & KMOD_SHIFT) != 0;
    // Only Shift makes capitals; Caps Lock is not looked at.
    if (sym >= 'a' && sym <= 'z')
        return (u8)(shift ? sym - 32 : sym);
    // Shift is ignored for digits, so Shift+1 still gives '1' when the symbol is '1'.
    if (sym >= '0' && sym <= '9')
        return (u8)sym;
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return (u8)('1' + sym - SDLK_KP_1);
    // SDL numbers keypad 0 after keypad 9, so the range above cannot cover it.
    if (sym == SDLK_KP_0)
        return '0';
    if (sym == '+')
        return '+';
    // The symbol does not include Shift, so '+' on the equals key has to be worked out here,
    // before the table would give '='.
    if (sc == SDL_SCANCODE_EQUALS && shift)
        return '+';
    // Keys whose symbol matched nothing above are decided by position, whatever the layout.
    for (const ScanAscii &a : ASCII_BY_SCANCODE)
        if (a.scancode == sc)
            return a.ascii;
    return 0;
}

}  // namespace

i32 host_translate_key(i32 scancode, i32 symbol, u32 modifiers)
{
    u8 make = make_code(scancode);
    u8 ascii = ascii_byte(scancode, symbol, modifiers);
    if (make == 0 && ascii == 0)
        return -1;
    // Enter gives 28 << 8 | 13 = 0x1C0D, and Up gives 0x4800 with an empty ASCII half.
    return (i32)make << 8 | ascii;
}
