// The presenter's arithmetic: pre-scale factors, the pointer in target pixels and the software
// pointer drawn into the frame.
#include "shell/host_video.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

TEST(Screen, prescale_factors_follow_the_output_size)
{
    struct Case {
        i32 w, h, sx, sy;
    } cases[] = {
        {960, 720, 3, 4}, {1280, 960, 4, 5}, {1920, 1080, 5, 6}, {100, 100, 1, 1}, {0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        i32 sx = 0, sy = 0;
        host_prescale_factors(c.w, c.h, &sx, &sy);
        EXPECT_EQ(sx, c.sx) << c.w << "x" << c.h;
        EXPECT_EQ(sy, c.sy) << c.w << "x" << c.h;
    }
}

TEST(Screen, pointer_lands_at_sub_pixel_steps_and_is_cut_to_the_frame)
{
    static u8 pixels[330 * 210];
    HostCursorImage half = {pixels, 8, 8, 8, 128, 0};
    i32 x, y, w, h;
    ASSERT_EQ(host_cursor_target_rect(&half, 4, 5, &x, &y, &w, &h), 1);
    EXPECT_EQ(x, 2);  // half a pixel at sx 4
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 40);

    HostCursorImage big = {pixels, 330, 210, 330, -300, 256 * 10 + 255};
    ASSERT_EQ(host_cursor_target_rect(&big, 3, 4, &x, &y, &w, &h), 1);
    EXPECT_EQ(w, 320 * 3);
    EXPECT_EQ(h, 200 * 4);
    EXPECT_EQ(x, -3);  // -300 * 3 / 256 truncates towards zero
    EXPECT_EQ(y, 43);

    HostCursorImage none = {nullptr, 8, 8, 8, 0, 0};
    HostCursorImage flat = {pixels, 8, 0, 8, 0, 0};
    EXPECT_EQ(host_cursor_target_rect(&none, 3, 4, &x, &y, &w, &h), 0);
    EXPECT_EQ(host_cursor_target_rect(&flat, 3, 4, &x, &y, &w, &h), 0);
}

TEST(Screen, software_pointer_skips_colour_zero_and_everything_off_the_frame)
{
    // A 3x2 pointer: colour 0 in the middle of the top row.
    const u8 img[6] = {7, 0, 9, 5, 6, 4};
    std::vector<u8> frame(64000, 1);
    HostCursorImage at_corner = {img, 3, 2, 3, -256 + 100, 198 * 256 + 255};  // (-1, 198)
    host_draw_cursor_software(frame.data(), &at_corner);
    EXPECT_EQ(frame[198 * 320 + 0], 1);  // colour 0 of column 1 leaves the frame
    EXPECT_EQ(frame[198 * 320 + 1], 9);
    EXPECT_EQ(frame[199 * 320 + 0], 6);
    EXPECT_EQ(frame[199 * 320 + 1], 4);
    EXPECT_EQ(frame[199 * 320 + 319], 1);  // column -1 does not wrap to the previous row

    std::vector<u8> clean(64000, 1);
    HostCursorImage right_edge = {img, 3, 2, 3, 318 * 256, -2 * 256};
    host_draw_cursor_software(clean.data(), &right_edge);
    EXPECT_EQ(clean, std::vector<u8>(64000, 1));  // rows -2 and -1 are skipped
}

TEST(Screen, palette_and_conversion_give_opaque_argb)
{
    u8 rgb[768] = {};
    rgb[3] = 0x12, rgb[4] = 0x34, rgb[5] = 0x56;
    rgb[765] = 0xFF;
    host_set_palette(rgb);
    EXPECT_EQ(host_palette[0], 0xFF000000u);
    EXPECT_EQ(host_palette[1], 0xFF123456u);
    EXPECT_EQ(host_palette[255], 0xFFFF0000u);

    host_clear_screen(0x101);  // low byte only
    host_screen[320 * 5 + 7] = 255;
    static u32 texels[200 * 330];
    host_convert_frame(host_screen, texels, 330 * 4);  // a pitch wider than the row
    EXPECT_EQ(texels[0], 0xFF123456u);
    EXPECT_EQ(texels[330 * 5 + 7], 0xFFFF0000u);

    const u8 ptr[4] = {0, 1, 255, 0};
    u32 out[4];
    host_convert_cursor(ptr, 2, 2, 2, out, 2 * 4);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 0xFF123456u);
    EXPECT_EQ(out[2], 0xFFFF0000u);
    EXPECT_EQ(out[3], 0u);
}
