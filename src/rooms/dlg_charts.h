// The planner's statistics pages: the chart of viewers or image and the balance sheet.
#pragma once
#include "shell/types.h"

// Height in pixels of a bar of value v at scale d (millions per 15 px); 0 for scale 0.
i16 dlg_chart_bar_height(i32 v, i16 d);
// The chart page for game_vars[84], [25], [26] and [27] into the room view; presents.
void dlg_statistics_chart();
// The balance sheet of game_vars[25] (0 yesterday, 1 today) into the room view; presents.
void dlg_balance_sheet();
