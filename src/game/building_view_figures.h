// The walking figures in the building view: their movement along the floor, the frames of
// walking, boarding, alighting and waiting, and the states drawn in the last step.
#pragma once
#include "shell/types.h"

// What was drawn for one figure in the last step, for the in-between frames.
struct FigureDrawState {
    i16 anim;
    i16 action;
    i16 frame;
    i16 figure;
};

// Moves the figures on their way and plays their animations; draws them in the building.
void building_animate_figures();
// The figure with the frame (0..9 of its bank) into the room view, when its floor is visible.
void building_draw_figure(i16 figure, i16 frame);
// The states drawn in the last step in drawing order; *count of them (0..6).
const FigureDrawState *building_drawn_figures(int *count);
