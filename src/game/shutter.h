// The status-panel window and its shutter.
#pragma once
#include "shell/types.h"

// One simulation step of the shutter.
void shutter_step();
// Runs once per new host frame: the shutter's in-between frame.
void shutter_frame_hook();
