// The screen, room and building routines that the day cycle, the broadcast engine and the money
// rules call: their own headers, and the one that no header of its module declares.
#pragma once
#include "game/building_model.h"
#include "game/room_manager.h"
#include "game/shutter.h"
#include "rooms/dlg_charts.h"
#include "rooms/room_board.h"
#include "rooms/room_planner.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_reveal.h"
#include "shell/types.h"
#include "ui/ui_popup.h"
#include "ui/ui_status.h"
#include "ui/ui_widgets.h"

// Information cards: the title of the programme on the watched channel.
void infobox_load_programme_title();
