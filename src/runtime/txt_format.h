// The game's '#' formatter: a small printf whose directives start with '#'. A directive is '#',
// an optional flag ('_' pads with '{' and pads strings, '+c' pads with c and pads strings, '0'
// pads numbers with '0'), an optional width (digits, or '*N': what fits N 8-px cells), then a
// letter: d (16-bit), z (8-bit), l (32-bit), s (string), v (one raw byte), f (bar gauge).
// Without a flag the pad character is NUL, which ends the text where it stands.
#pragma once
#include "shell/types.h"

#include <type_traits>

constexpr u32 TXT_FORMAT_SIZE = 1000;
constexpr u32 TXT_MINUS_SHORT = 0x0D1F;  // "-" of d and z
constexpr u32 TXT_MINUS_LONG = 0x0D21;   // "-" of l
constexpr i32 TXT_CELLS_WIDTH = 1000;    // a '*N' width is held as N + 1000
constexpr char GAUGE_END = 1;
constexpr char GAUGE_FULL = 2;
constexpr char GAUGE_EMPTY = 3;

// One argument slot: a 32-bit value, or a text for 's' (a slot without a text reads its value
// as the handle of one; 0 = none).
struct TxtArg {
    i32 value;
    const char *text;
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    TxtArg(T v) : value((i32)v), text(nullptr) {}
    TxtArg(const char *s) : value(0), text(s) {}
};

// The formatted text in a new zeroed TXT_FORMAT_SIZE-byte block, never written past its last
// byte, which stays NUL; the caller frees it (mem_free of its handle). Directives past the
// count of slots read 0.
char *txt_format_args(const char *format, const TxtArg *args, i32 count);
template <class... A> char *txt_format(const char *format, A... args)
{
    const TxtArg slots[] = {TxtArg(args)..., TxtArg(0)};
    return txt_format_args(format, slots, (i32)sizeof...(A));
}

// Writes a decimal number for 'd'/'z' (16-bit) and 'l' (32-bit) into at most room bytes of out:
// the minus sign, pad characters up to *width, the digits. *width becomes the characters the
// field takes, max(*width, sign + digits); a number is never cut to its width.
void txt_put_short(char *out, u32 room, i16 value, i32 *width, char pad);
void txt_put_long(char *out, u32 room, i32 value, i32 *width, char pad);
