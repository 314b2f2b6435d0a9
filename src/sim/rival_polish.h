// A rival improving its schedule: programmes placed so that a contract's spots can air, weak
// films of the open hours replaced, and hours where it ranks badly polished.
#pragma once
#include "shell/types.h"

// Places programmes (and their spots) of the current rival for contract list index j until n
// hours of them stand.
void rival_place_for_contract(int j, int n);
// Replaces the weak films of the current rival's open slots.
void rival_repair_slots();
// Polishes slot `substate` of the current rival towards a better rank.
void rival_polish_schedule();
