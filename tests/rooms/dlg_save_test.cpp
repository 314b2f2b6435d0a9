// The disk prompt drawn straight onto the screen: it shows a box over the area and puts back
// exactly what it covered.
#include "runtime/game_data_setup.h"

#include "rooms/dlg_save.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"
#include "runtime/txt_font.h"
#include "shell/host_video.h"

#include <vector>

namespace {

// Fills the screen with a byte pattern, opens the disk prompt over it and closes it again,
// checking that only the prompt's rectangle changed and that the screen and the heap end as they
// began.
class DiskPrompt : public GameDataTest {};

TEST_F(DiskPrompt, the_prompt_covers_its_area_and_gives_it_back)
{
    txt_load_table();
    seg_set_u32(TXT_FONT_SHEET, gfx_load_sheet(RES_FONT));
    gfx_set_tile_sets(gfx_load_sheet(2));
    // Multiplying by 7 makes neighbouring bytes differ, and a pixel differs from the one below it
    // by 2240, which is 192 modulo 256, so a restore shifted by a pixel or a row would show.
    for (u32 i = 0; i < sizeof host_screen; ++i)
        host_screen[i] = (u8)(i * 7 + 3);
    std::vector<u8> before(host_screen, host_screen + sizeof host_screen);
    // Counted after the font and tile sheets are loaded, so that the last check sees only blocks
    // the prompt took.
    u32 blocks = mem_used_blocks();
    dlg_disk_prompt(0, 287);
    EXPECT_NE(seg_u32(DLG_DISK_PROMPT_SAVED), 0u);
    std::vector<u8> shown(host_screen, host_screen + sizeof host_screen);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (x < 80 || x >= 240 || y < 40 || y >= 80) {
                ASSERT_EQ(shown[320 * y + x], before[320 * y + x]) << x << "," << y;
            }
        }
    }
    EXPECT_NE(shown, before) << "the text is drawn in the box";
    dlg_disk_prompt(1, 287);
    EXPECT_EQ(std::vector<u8>(host_screen, host_screen + sizeof host_screen), before);
    EXPECT_EQ(seg_u32(DLG_DISK_PROMPT_SAVED), 0u);
    EXPECT_EQ(mem_used_blocks(), blocks);
}

}  // namespace
