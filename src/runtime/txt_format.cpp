// The '#' formatter.
#include "runtime/txt_format.h"

#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "runtime/txt_font.h"
#include "runtime/util.h"

#include <cstring>

namespace {

constexpr u32 MARKER_BYTES = 4;
// Keeps the digits within the buffer of width_of, which has one more byte for the NUL.
constexpr u32 MAX_WIDTH_DIGITS = 10;
constexpr char PAD_BLANK = '{';

// Length of a text read only within the block or image it lies in.
u32 text_length(const char *s) { return (u32)strnlen(s, res_block_room(s, UINT32_MAX)); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The output block and its write position; nothing is written past the last byte but one.
struct Out {
    char *text;
    u32 pos;
};

// The block is allocated zeroed and its last byte is never written, so the output ends in a NUL
// even when it is full.
constexpr u32 OUT_LIMIT = TXT_FORMAT_SIZE - 1;

void put(Out &o, char c)
{
    if (o.pos < OUT_LIMIT)
        o.text[o.pos++] = c;
}

void put_pads(Out &o, char pad, i64 count)
{
    // Stops as soon as the block is full, so a width in the billions costs no more than the free
    // room. A negative count writes nothing.
    for (i64 k = 0; k < count && o.pos < OUT_LIMIT; ++k)
        put(o, pad);
}

// The format read within its block; past its end it reads as NUL.
struct Format {
    const char *text;
    u32 length;
    // Reading NUL past the end lets the parser look ahead without checking bounds at every step.
    char at(u32 i) const { return i < length ? text[i] : 0; }
};

// Writes the sign before the padding, so -42 with width 6 and pad '0' becomes "-00042". Characters
// beyond room are dropped, but *width still reports the full field.
void put_number(char *out, u32 room, i32 value, bool is_long, i32 *width, char pad)
{
    char digits[16];
    if (is_long)
        txt_ltoa(value, digits, 10);
    else
        txt_itoa((i16)value, digits, 10);
    bool negative = digits[0] == '-';
    const char *d = negative ? digits + 1 : digits;
    i32 sign = negative ? 1 : 0, count = (i32)std::strlen(d);
    u32 pos = 0;
    auto emit = [&](char c) {
        if (pos < room)
            out[pos++] = c;
    };
    if (negative)
        emit(seg_str(is_long ? TXT_MINUS_LONG : TXT_MINUS_SHORT)[0]);
    // Computed in 64 bits because a ten-digit width can wrap to a large negative number, from
    // which the subtraction could overflow 32 bits.
    for (i64 k = 0; k < (i64)*width - sign - count && pos < room; ++k)
        emit(pad);
    for (i32 k = 0; k < count; ++k)
        emit(d[k]);
    *width = *width > sign + count ? *width : sign + count;
}

void put_field(Out &o, i32 value, bool is_long, i32 width, char pad)
{
    u32 room = OUT_LIMIT - o.pos;
    put_number(o.text + o.pos, room, value, is_long, &width, pad);
    // put_number never sees the write position, so it is advanced here by the field's width,
    // capped at the room left.
    o.pos += (u32)width < room ? (u32)width : room;
}

void put_string(Out &o, const char *s, i32 width, bool cells, char pad, bool pad_strings)
{
    if (!s) {
        if (pad_strings && !cells)
            put_pads(o, pad, width);
        return;
    }
    u32 length = text_length(s);
    i64 n = width;
    if (cells) {
        // Characters are taken until their measured width in whole cells reaches N.
        i32 measured = 0;
        n = 0;
        while ((u32)n < length && measured / 8 < (i64)width - TXT_CELLS_WIDTH)
            measured += txt_char_width((u8)s[n++]);
    }
    // No width, or no characters fitting the cells, prints the whole string unless a padding flag
    // is set; with the flag it prints nothing.
    if (n <= 0) {
        if (!pad_strings)
            for (u32 k = 0; k < length; ++k)
                put(o, s[k]);
        return;
    }
    // The width both cuts and pads: "abcd" at width 2 gives "ab", and "abc" at width 6 with '_'
    // gives "abc{{{". A cell width only cuts, since n is then at most the length.
    u32 take = (u64)n < length ? (u32)n : length;
    for (u32 k = 0; k < take; ++k)
        put(o, s[k]);
    if (pad_strings)
        put_pads(o, pad, n - take);
}

// A run of w - 1 cells between two end caps; every q-th cell carries a mark (the middle one a
// bigger mark). Widths 2 and 3 have q = 0 and are drawn without marks.
void put_gauge(Out &o, i16 v, i32 w)
{
    // For w = 40 there are 39 cells with marks at 10, 20 and 30, the one at 20 being the middle.
    // For w = 10 the marks fall on even cells and the middle would be 5, so no bigger mark
    // appears.
    i64 q = w / 4, h = w / 2, last = (i64)w - 1;
    put(o, GAUGE_END);
    for (i64 i = 1; i <= last && o.pos < OUT_LIMIT; ++i) {
        // A negative v, or one of at least w - 1, fills the whole bar; v = 0 leaves it empty.
        bool filled = v < 0 || v >= last || i <= v;
        bool mark = q != 0 && i % q == 0;
        bool middle = mark && i % h == 0;
        char c = filled ? (mark ? (middle ? 6 : 4) : GAUGE_FULL)
                        : (mark ? (middle ? 7 : 5) : GAUGE_EMPTY);
        put(o, c);
    }
    put(o, GAUGE_END);
}

void put_marker(Out &o)
{
    for (u32 k = 0; k < MARKER_BYTES; ++k)
        put(o, (char)seg_u8(TXT_MALFORMED_MARKER + k));
}

// The decimal value of digits [from, to) of the format, at most ten of them.
i32 width_of(const Format &f, u32 from, u32 to)
{
    char digits[MAX_WIDTH_DIGITS + 1] = {};
    for (u32 k = from; k < to; ++k)
        digits[k - from] = f.at(k);
    return txt_atoi(digits);
}

}  // namespace

void txt_put_short(char *out, u32 room, i16 value, i32 *width, char pad)
{
    put_number(out, room, value, false, width, pad);
}

void txt_put_long(char *out, u32 room, i32 value, i32 *width, char pad)
{
    put_number(out, room, value, true, width, pad);
}

// Copies plain characters and expands directives from left to right. A malformed directive writes
// the marker, uses up no argument, and scanning resumes inside it, so its remaining characters are
// read again as ordinary format text.
char *txt_format_args(const char *format, const TxtArg *args, i32 count)
{
    Out o{mem_at<char>(mem_calloc(TXT_FORMAT_SIZE, 1)), 0};
    if (!format)
        return o.text;
    Format f{format, text_length(format)};
    i32 next_arg = 0;
    u32 i = 0;
    for (;;) {
        char c = f.at(i);
        if (c != '#') {
            put(o, c);
            if (i >= f.length)
                break;
            ++i;
            continue;
        }
        u32 j = i + 1;
        char pad = 0;
        bool pad_strings = false;
        if (f.at(j) == '_') {
            pad = PAD_BLANK;
            pad_strings = true;
            ++j;
        } else if (f.at(j) == '+') {
            pad = f.at(++j);
            pad_strings = true;
            // A format that ends right after '+' keeps j at its end, so the letter reads as NUL
            // and the directive counts as malformed.
            if (j < f.length)
                ++j;
        } else if (f.at(j) == '0') {
            pad = '0';
            ++j;
        }
        i32 width = 0;
        bool cells = false;
        if (is_digit(f.at(j))) {
            u32 first = j;
            while (is_digit(f.at(j)))
                ++j;
            if (j - first > MAX_WIDTH_DIGITS) {
                put_marker(o);
                i = first;
                continue;
            }
            width = width_of(f, first, j);
        } else if (f.at(j) == '*') {
            u32 star = j++, first = j;
            while (is_digit(f.at(j)))
                ++j;
            if (j - first > MAX_WIDTH_DIGITS) {
                put_marker(o);
                i = star;
                continue;
            }
            // The offset marks a cell width: "*3" is held as 1003 and put_string takes the 1000
            // off again. Adding unsigned lets ten-digit widths wrap.
            width = (i32)((u32)width_of(f, first, j) + (u32)TXT_CELLS_WIDTH);
            cells = true;
        }
        char letter = f.at(j);
        // strchr also finds the terminating NUL of its list, so a format that ends inside a
        // directive needs the separate test for 0.
        if (!std::strchr("dzlsvf", letter) || letter == 0) {
            put_marker(o);
            i = j;
            continue;
        }
        TxtArg arg = next_arg < count ? args[next_arg] : TxtArg(0);
        ++next_arg;
        switch (letter) {
        case 'd': put_field(o, (i16)arg.value, false, width, pad); break;
        // Only the low byte counts and it is signed, so 255 prints as -1; likewise 'd' prints
        // 40000 as -25536.
        case 'z': put_field(o, (i8)(arg.value & 0xFF), false, width, pad); break;
        case 'l': put_field(o, arg.value, true, width, pad); break;
        case 's':
            put_string(o, arg.text ? arg.text : mem_at<const char>((u32)arg.value), width, cells,
                       pad, pad_strings);
            break;
        // The low byte of value - 64, wrapping in 32 bits as the game's own subtraction does.
        case 'v': put(o, (char)(u8)((u32)arg.value - 64u)); break;
        case 'f': put_gauge(o, (i16)arg.value, width); break;
        }
        i = j + 1;
    }
    return o.text;
}
