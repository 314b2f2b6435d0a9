// The linear row stretch of the software renderer, done by the presenter itself where the
// picture keeps its width: the pre-scaled picture is brought to the output height without the
// renderer's two-dimensional filter and its intermediate render target.
#pragma once
#include "shell/types.h"

// One output row: the blend of source rows `top` and top + 1 (top alone when it is the last),
// weight/128 of the lower one.
struct HostStretchRow {
    i32 top;
    i32 weight;  // 0..127
};

// Rows of a stretch from src_rows down to dst_rows (dst_rows <= src_rows, both at least 1),
// computed as the software renderer does: a 16.16 step, the first output row's centre at half
// a step, seven bits of weight.
void host_stretch_rows(i32 src_rows, i32 dst_rows, HostStretchRow *rows);

// out[i] = (a[i] x (128 - weight) + b[i] x weight) >> 7 in each of the four bytes.
void host_blend_row(const u32 *a, const u32 *b, i32 weight, u32 *out, i32 n);

// Each of n pixels written k times: a 320-pixel row widened to the output.
void host_widen_row(const u32 *src, i32 n, i32 k, u32 *out);

// n pixels copied to an output row that is not read again (non-temporal where out is 16-byte
// aligned); host_stream_end before the output is handed on.
void host_stream_row(const u32 *src, u32 *out, i32 n);
void host_stream_end();
