// Small routines every game module uses: number to text, text length and to number, minimum and
// maximum, bits of a 16-bit word, and the process's exit-handler list and exit.
#pragma once
#include "shell/types.h"

// Digits of `value` in `radix` (2..36, characters 0-9 and a-z), most significant first,
// NUL-terminated in `dst`; returns dst. Only radix 10 is signed ('-' before a negative value);
// other radices print the 16-bit pattern unsigned. dst needs 18 bytes for radix 2.
char *txt_itoa(i16 value, char *dst, int radix);
// The same for a 32-bit value (32-bit pattern for radices other than 10); up to 34 bytes.
char *txt_ltoa(i32 value, char *dst, int radix);
// Shared step of both: the digits of `value`, after a '-' and of its negation when `negative`.
char *txt_negative_to_string(u32 value, char *dst, int radix, int negative);
// Decimal text to a number the way the C library's atoi reads it: leading white space, an
// optional sign, then digits up to the first other character; 0 when there are none.
i32 txt_atoi(const char *text);
// Length of a text without its NUL.
u16 txt_length(const char *text);

// Smaller or larger of two signed values.
i16 util_min16(i16 a, i16 b);
i16 util_max16(i16 a, i16 b);
i32 util_max32(i32 a, i32 b);

// Set, clear or read (0 or 1) bit n (0..15) of the 16-bit little-endian word at `word`, which may
// lie at any byte offset. Bits outside 0..15 are never set and read as 0.
void util_bit_set(void *word, int n);
void util_bit_clear(void *word, int n);
int util_bit_test(const void *word, int n);

// Registers a handler to run when the process exits; returns 0, or non-zero when the list is full.
int rtl_atexit(void (*handler)());
// Ends the process with the 16-bit status, running the registered handlers.
[[noreturn]] void rtl_exit(i16 status);
