// Clicks in the building view: the human's figure is sent to the lift, to a door (also the
// notice board and the porter's desk) or to a point of a floor.
#pragma once
#include "shell/types.h"

constexpr i16 BUILDING_WALK_MAX_X = 236;    // the right end of a floor a figure walks to
constexpr i16 BUILDING_LIFT_WAIT_X = 152;   // where a walk to another floor waits for the lift

// The floor under row y of the building view at the current scroll; 14 and 15 are the roof.
i16 room_building_floor_at(i16 y);
// The building's click handler (action codes of runtime/hotspot_codes.h's BuildingClick).
void room_building_click();
