// Routines of other modules that the game's start-up, loop, room manager and room set-up call,
// declared here until their modules' own headers hold them; each is a forwarding stub in its
// subsystem's stubs.cpp until then. A declaration moves out of here when its header lands.
#pragma once
#include "shell/types.h"

// Game flow: intro and scenery.
void intro_play();
void room_draw_estate_piles();
// The closing sequence after the winning present; it ends the process with status 0.
void game_closing_sequence();

// Rooms: click handlers, dialogs and their drawings.
void room_draw_office_pile();
void room_draw_office_props();
void room_draw_film_agency_picture();
void room_draw_desk_items();
