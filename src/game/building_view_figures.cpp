// Figures on their way: the move by `step` pixels once they face the right way, the animation
// counters of boarding, alighting and waiting, and the frame of every state.
#include "game/building_view_figures.h"

#include "game/building_figures.h"
#include "game/building_lift.h"
#include "game/building_model.h"
#include "game/building_paint.h"
#include "game/building_view.h"
#include "game/room_manager.h"
#include "sim/records.h"

namespace {

constexpr u8 KIND_NOTICE_BOARD = 6;
constexpr u8 KIND_PORTER_DESK = 10;

struct Drawn {
    FigureDrawState states[FIGURE_COUNT] = {};
    int count = 0;
    i16 last_frame = 7;  // reused for any state outside the frame tables
};
Drawn drawn;

const i16 BOARD_FRAMES[8] = {0, 4, 9, 10, 9, 10, 4, 7};  // by anim 1..7
const i16 ALIGHT_FRAMES[6] = {0, 0, 8, 7, 8, 7};         // by anim 2..5

// Pixels per step; a step of 0 (altered saved data only) counts as 1 rather than dividing by 0.
i16 step_of(const FigureRecord *f) { return f->step > 0 ? f->step : 1; }

i16 frame_of(const FigureRecord *f)
{
    i16 a = f->anim, frame = drawn.last_frame;
    i16 cycle = (i16)(1 + f->x / step_of(f) % 3);
    if (f->action == FIGURE_IDLE || f->action == FIGURE_WALK) {
        if (a == -1)
            frame = (i16)(cycle + 3);
        else if (a == 0)
            frame = 7;
        else if (a == 1)
            frame = cycle;
        else if (a == 2)
            frame = 9;
    } else if (f->action == FIGURE_BOARD || f->action == FIGURE_WAIT) {
        if (a >= 1 && a <= 7)
            frame = BOARD_FRAMES[a];
    } else if (f->action == FIGURE_ALIGHT) {
        if (a >= 2 && a <= 5)
            frame = ALIGHT_FRAMES[a];
    }
    drawn.last_frame = frame;
    return frame;
}

// A figure at the notice board or the porter's desk stays in sight while it is "inside".
bool at_open_counter(const FigureRecord *f)
{
    if (f->target_door < 0 || f->target_door >= FLOOR_OBJECTS)
        return false;
    u8 kind = floor_record(f->target_floor)->kind[f->target_door];
    return kind == KIND_NOTICE_BOARD || kind == KIND_PORTER_DESK;
}

void walk(FigureRecord *f)
{
    i16 step = step_of(f);
    if (f->x == f->target_x) {
        f->action = FIGURE_IDLE;
    } else if (f->target_x < f->x) {
        if (f->anim < 0)
            f->x = (i16)(f->x - step);
        else if (f->anim == 2 || f->anim == 0)
            f->anim = -1;
        else if (f->anim == 1)
            f->anim = 0;
    } else if (f->anim == 1) {
        f->x = (i16)(f->x + step);
    } else if (f->anim == 2) {
        f->anim = 1;
    } else if (f->anim <= 0) {
        f->anim = (i16)(f->anim + 1);
    }
}

void animate(FigureRecord *f, int i)
{
    i16 step = step_of(f);
    f->x = (i16)(f->x / step * step);
    f->target_x = (i16)(f->target_x / step * step);
    if (f->action == FIGURE_WALK)
        walk(f);
    else if (f->action == FIGURE_BOARD || f->action == FIGURE_WAIT)
        // A figure that arrives facing left starts the count at 1 like one facing the viewer.
        f->anim = (i16)(f->anim < 1 ? 1 : f->anim + 1);
    else if (f->action == FIGURE_ALIGHT)
        f->anim = (i16)(f->anim < 2 ? 2 : f->anim + 1);
    i16 frame = frame_of(f);
    if (building_floor_visible(f->floor) && room_current() == ROOM_BUILDING) {
        building_draw_figure((i16)i, frame);
        drawn.states[drawn.count++] = FigureDrawState{f->anim, f->action, frame, (i16)i};
    }
    if (f->action == FIGURE_BOARD && f->anim > 6) {
        f->action = FIGURE_IDLE;
        f->anim = 0;
    } else if (f->action == FIGURE_ALIGHT && f->anim > 4) {
        f->action = FIGURE_IDLE;
        f->anim = 0;
    } else if (f->action == FIGURE_WAIT && f->anim > 2) {
        f->action = FIGURE_IDLE;
        f->anim = 2;
    }
}

bool in_first_group(i16 action) { return action == FIGURE_BOARD || action == FIGURE_ALIGHT || action == FIGURE_WAIT; }
bool in_second_group(i16 action) { return action == FIGURE_IDLE || action == FIGURE_WALK; }

}  // namespace

void building_animate_figures()
{
    drawn.count = 0;
    building_clip(4, 113, 320);
    // Figures stepping through doors or into the cabin are drawn first, walkers over them; the
    // riders are drawn with the cabin.
    // The groups are fixed before anything moves, so a figure whose animation ends in the
    // first group is not taken a second time.
    i16 actions[FIGURE_COUNT];
    for (int i = 0; i < FIGURE_COUNT; ++i)
        actions[i] = building_figure(i)->action;
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < FIGURE_COUNT; ++i) {
            FigureRecord *f = building_figure(i);
            if (!(group == 0 ? in_first_group(actions[i]) : in_second_group(actions[i])))
                continue;
            if (f->walk_state == FIGURE_ON_WAY || at_open_counter(f))
                animate(f, i);
        }
    }
}

void building_draw_figure(i16 i, i16 frame)
{
    const FigureRecord *f = building_figure(i);
    if (!building_floor_visible(f->floor))
        return;
    i16 y = (i16)(view_scroll() - f->floor * BUILDING_FLOOR_ROWS + 122);
    if ((f->action == FIGURE_BOARD && f->anim > 3) || (f->action == FIGURE_ALIGHT && f->anim < 3))
        y = (i16)(y - 1);
    u32 e = gfx_sheet_entry(building_field(GFX_FIGURE_SHEET), (i16)(10 * f->number + frame));
    gfx_blit_area(e, building_room_view(), f->x, y, 0, 0, 16, 19);
}

const FigureDrawState *building_drawn_figures(int *count)
{
    *count = drawn.count;
    return drawn.states;
}
