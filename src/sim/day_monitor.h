// The office monitor picture of the status panel and the TV-family scene beside it, both chosen
// from the watched channel's and the human's programme of the hour.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"
#include "ui/ui_status.h"

constexpr i16 MONITOR_TEST_PICTURE = 220;
constexpr i16 MONITOR_NEWS_PICTURE = 236;
constexpr i16 MONITOR_ADVERT_PICTURE = 237;
constexpr i16 MONITOR_CHANNEL_PICTURE = 238;
constexpr u32 FAMILY_PRESENCE = 0x05B0;       // u8[5]: 0 or 255
constexpr u32 FAMILY_FIGURES = 0x830E;        // FamilyFigure[5]
constexpr u32 FAMILY_ARENA = 0x8C30;          // u32: the 120x100 block made at start-up, the scene's sheet arena
constexpr u32 FAMILY_ARENA_FILL = 0x8C3A;     // u16: bytes of the arena in use

// Figure j = 0..4 of the TV-family scene (member j + 1 of the status panel's animation).
struct FamilyFigure {
    u32 sheet;
    i16 x;
    i16 variant;
    i16 state;           // 0 = not shown
    i16 counter_a;
    i16 counter_b;
    i16 blink;
} PACKED;
static_assert(sizeof(FamilyFigure) == 16, "FamilyFigure");

// Draws monitor picture n unless it is shown already (238 is always redrawn); with the TV
// picture off only the test picture 220 is ever drawn.
void broadcast_show_monitor_picture(i16 n);
// The picture for the hour and minute on the watched channel, shown.
void broadcast_update_monitor();
// The picture number broadcast_update_monitor shows at the current time.
i16 broadcast_monitor_picture();
// Sets up the TV family for the human's programme of the hour: mode 0 from the clock, 1 reloads
// the sheets, 2 sets up without opening the shutter.
void broadcast_setup_screen(i16 mode);
// The same, only while the TV family is on.
void broadcast_setup_screen_if_enabled(i16 mode);
// Copies sprite sheet `resource` into the scene's arena; its address there, or 0 when it
// cannot be loaded or does not fit.
u32 family_load_sheet(i32 resource);
// Figure j of the scene.
FamilyFigure *family_figure(int j);
