/*
 * Converts integers to text and back, compares small integers, handles single bits of 16-bit words
 * and passes program exit on to the C library. Both integer-to-text routines end in one digit loop
 * and only decide whether the value counts as negative. The '#' formatter builds its number fields
 * and reads its widths with these conversions. No state is kept here, and callers supply the
 * output buffers.
 */
#include "runtime/util.h"

#include <cstdlib>
#include <cstring>

char *txt_negative_to_string(u32 value, char *dst, int radix, int negative)
{
    char *p = dst;
    if (negative) {
        *p++ = '-';
        // Unsigned negation yields the magnitude even for the lowest i32, 2,147,483,648, which has
        // no positive i32.
        value = 0u - value;
    }
    char digits[33];
    int n = 0;
    // Digits come out lowest first and are reversed below; testing at the end makes 0 print as
    // "0".
    do {
        u32 d = value % (u32)radix;
        digits[n++] = (char)(d < 10 ? '0' + d : 'a' + (d - 10));
        value /= (u32)radix;
    } while (value != 0);
    while (n > 0)
        *p++ = digits[--n];
    *p = '\0';
    return dst;
}

char *txt_itoa(i16 value, char *dst, int radix)
{
    if (radix == 10 && value < 0)
        return txt_negative_to_string((u32)(i32)value, dst, radix, 1);
    // Other radixes show the 16-bit pattern: -1 in radix 16 gives "ffff", where txt_ltoa gives
    // "ffffffff".
    return txt_negative_to_string((u16)value, dst, radix, 0);
}

char *txt_ltoa(i32 value, char *dst, int radix)
{
    return txt_negative_to_string((u32)value, dst, radix, radix == 10 && value < 0);
}

// Accumulates in 32 unsigned bits so that an over-long number wraps instead of overflowing.
i32 txt_atoi(const char *text)
{
    const char *p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    int negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    u32 v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10u + (u32)(*p - '0');
    return (i32)(negative ? 0u - v : v);
}

u16 txt_length(const char *text) { return (u16)std::strlen(text); }

i16 util_min16(i16 a, i16 b) { return a < b ? a : b; }
i16 util_max16(i16 a, i16 b) { return a > b ? a : b; }
i32 util_max32(i32 a, i32 b) { return a > b ? a : b; }

namespace {

// A bit number outside 0..15 gives an empty mask, so setting and clearing change nothing and
// testing returns 0.
u16 util_bit_mask(int n) { return n >= 0 && n < 16 ? (u16)(1u << n) : 0; }

}  // namespace

void util_bit_set(void *word, int n)
{
    u16 w;
    // Copying the bytes allows a word at any address, aligned or not.
    std::memcpy(&w, word, 2);
    w = (u16)(w | util_bit_mask(n));
    std::memcpy(word, &w, 2);
}

void util_bit_clear(void *word, int n)
{
    u16 w;
    std::memcpy(&w, word, 2);
    w = (u16)(w & ~util_bit_mask(n));
    std::memcpy(word, &w, 2);
}

int util_bit_test(const void *word, int n)
{
    u16 w;
    std::memcpy(&w, word, 2);
    return (w & util_bit_mask(n)) != 0;
}

int rtl_atexit(void (*handler)()) { return std::atexit(handler); }

// Runs the handlers registered through rtl_atexit, the latest first, and does not return.
void rtl_exit(i16 status) { std::exit(status); }
