// Routines of other modules that the game's start-up, loop, room manager and room set-up call,
// declared here until their modules' own headers hold them; each is a forwarding stub in its
// subsystem's stubs.cpp until then. A declaration moves out of here when its header lands.
#pragma once
#include "shell/types.h"

// Game flow: scenery.
void room_draw_estate_piles();

// Rooms: click handlers, dialogs and their drawings.
void room_draw_office_pile();
void room_draw_office_props();
void room_draw_film_agency_picture();
void room_draw_desk_items();
