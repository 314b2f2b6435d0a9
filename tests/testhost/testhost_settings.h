// Test-host stand-ins for the platform folders of the save folder: none until a test sets one.
#pragma once

// The folder host_platform_saved_games_folder reports; null or "" for none.
void testhost_set_saved_games_folder(const char *path);
// The folder host_platform_pref_path reports; null or "" for none.
void testhost_set_pref_path(const char *path);
