// Hover information: the hit test of the information cards and the building view's boxes in the
// status panel.
#pragma once
#include "shell/types.h"

// The building view's programme panel: rebuilt when the cards ask for it, put at (64, 48).
void infobox_draw_programme_panel();
// The building view's money box over cells (17, 9)-(25, 13).
void infobox_money_box();
// The building view's day box over cells (16, 12)-(22, 13).
void infobox_day_box();
// The hover test of the information cards under the pointer; the frame pump runs it on every
// pass outside the building.
void infobox_hit_test();
