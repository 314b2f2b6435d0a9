// Room music: which song plays on which screen, kept or restarted as the player moves between
// screens, and the music option's switch. Songs are LZW-packed resources handed unpacked to the
// music driver.
#pragma once
#include "runtime/seg_init_data.h"  // MUSIC_ROOM: the screen code of the last music_enter_room
#include "shell/types.h"

// Image fields, all i16 but the buffer handles.
constexpr u32 MUSIC_ENABLED = 0x1602;      // 1 after music_init; songs start only then
constexpr u32 MUSIC_SONG_ID = 0x1604;      // resource number of the song that plays, 0 none
constexpr u32 MUSIC_LEFT_ROOM = MUSIC_ROOM + 2;  // screen code of the last music_leave_room
constexpr u32 MUSIC_SONG_BUFFER = 0x8FF8;  // handle: the unpacked song, 16-byte aligned
constexpr u32 MUSIC_SONG_BLOCK = 0x9000;   // handle: the block that holds it

// Screen codes that only the music knows: the intro and the closing sequence.
constexpr i16 MUSIC_INTRO = 500;
constexpr i16 MUSIC_CLOSING = 66;

// Starts the music: enabled, driver and device up, paused.
void music_init();
// Exit handler: shuts the driver down.
void music_exit_handler();
// The screen `code` with its door's owner is about to become current: keep or stop the song.
void music_leave_room(i16 code, i16 owner);
// ...and keep the song or start the screen's own (nothing while the music option is off).
void music_enter_room(i16 code, i16 owner);
// The music option changed: off stops the song; on starts the current screen's song.
void music_resume();
// The song resource of a screen and owner, 0 for none.
i16 music_song_for_room(i16 code, i16 owner);
// Unpacks song resource n into the song block and loads it into the driver (stopped). 0, or -1
// when it is missing, does not unpack, is too long for the block or the driver refuses it.
i32 music_play_song_resource(i16 n);
// 1 when the last resume found no song for the current screen.
i16 music_room_silent();
