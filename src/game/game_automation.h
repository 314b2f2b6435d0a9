// Test automation of the main loop: QUENBO_LOAD and QUENBO_NEWGAME on the title screen,
// QUENBO_ROOM and QUENBO_PROG once a game runs.
#pragma once
#include "shell/types.h"

// On the title: loads the QUENBO_LOAD slot, or presses the start button for QUENBO_NEWGAME.
void game_automation_title();
// In play: enters the next QUENBO_ROOM room once its time has come, through the door the
// human would use, and logs the entry; the first entry also puts QUENBO_PROG in slot 1.
void game_automation_running();
// The door of the building leading to room t: the first floor (from 0) with one decides, and on
// it the last door owned by the human, else the first. 1 with *floor and *slot set, else 0.
i16 game_find_door(i16 t, i16 *floor, i16 *slot);
// Forgets the count of scripted entries made and the title's switches as read (tests).
void game_automation_reset();
