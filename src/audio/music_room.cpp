// Room music: the song tables and the keep-or-restart rules of screen changes. The room manager
// calls leave, then enter, both with the screen about to become current.
#include "audio/music.h"
#include "audio/music_driver.h"
#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_log.h"

namespace {

struct RoomMusic {
    i16 owner = 0;   // the owner passed with the last enter
    i16 silent = 0;  // the last resume found no song for the remembered screen
};
RoomMusic room_music;

// The notice board, the lift panel and the porter keep the building's song.
bool over_building(i16 c)
{
    return c == ROOM_NOTICE_BOARD || c == ROOM_LIFT_PANEL || c == ROOM_PORTER;
}

bool music_off() { return game_var(GAME_VAR_MUSIC_OFF) != 0; }
i16 song_id() { return seg_i16(MUSIC_SONG_ID); }

bool leave_keeps_neutral(i16 c, i16 left)
{
    if (over_building(c))
        return true;
    return c == ROOM_BUILDING && over_building(left);
}

// Whether the song goes on when screen c of owner o is about to be shown, given the screen last
// left. The human's office shares its song with the station map and the save screen, the estate
// agent with its rental plan; screens opened from a rival's room keep the rival's song.
bool leave_keeps(i16 c, i16 o, i16 left)
{
    if (o == human_player()) {
        if (c == ROOM_STATION_MAP || c == ROOM_SAVE_LOAD || c == ROOM_STUDIO_RENTAL) return true;
        if (c == ROOM_OFFICE) return left != ROOM_BUILDING && left != ROOM_PLANNER;
        if (c == ROOM_ESTATE_AGENT) return left != ROOM_BUILDING;
        return leave_keeps_neutral(c, left);
    }
    if (c == ROOM_STUDIO_RENTAL) return true;
    if (c == ROOM_ESTATE_AGENT) return left != ROOM_BUILDING;
    if (o == 0) return leave_keeps_neutral(c, left);
    if (c == ROOM_BUILDING) return over_building(left);
    return left != ROOM_BUILDING || over_building(c);
}

bool enter_keeps_neutral(i16 c, i16 last)
{
    if (c == ROOM_BUILDING)
        return over_building(last);
    return over_building(c) || c == ROOM_STUDIO_RENTAL;
}

// The same on entering, given the screen last entered: the silent planner makes the office
// start afresh, and the building keeps its song when re-entered from the screens over it.
bool enter_keeps(i16 c, i16 o, i16 last)
{
    if (o == human_player()) {
        if (c == ROOM_OFFICE) return last != ROOM_BUILDING && last != ROOM_PLANNER;
        if (c == ROOM_ESTATE_AGENT) return last != ROOM_BUILDING;
        if (c == ROOM_STATION_MAP || c == ROOM_SAVE_LOAD) return true;
        return enter_keeps_neutral(c, last);
    }
    if (c == ROOM_ESTATE_AGENT) return last != ROOM_BUILDING;
    if (o == 0) return enter_keeps_neutral(c, last);
    if (c == ROOM_BUILDING) return over_building(last);
    return last != ROOM_BUILDING || enter_keeps_neutral(c, last);
}

void stop_song()
{
    if (song_id() == 0)
        return;
    music_driver_control(MUSIC_STOP, 0);
    music_driver_set_playing(0);
    mem_free_ptr(seg_ptr(MUSIC_SONG_BLOCK));
    seg_set_u32(MUSIC_SONG_BUFFER, 0);
    seg_set_i16(MUSIC_SONG_ID, 0);
}

// Starts song n at full volume.
void play(i16 n)
{
    if (music_play_song_resource(n) != 0)
        return;
    music_driver_set_playing(1);
    music_driver_control(MUSIC_FADE_IN, 0);
    room_music.silent = 0;
}

void start(i16 c, i16 o)
{
    // A song still playing is stopped first, so its block is freed before the next is made.
    stop_song();
    if (seg_i16(MUSIC_ENABLED) != 1)
        return;
    i16 n = music_song_for_room(c, o);
    seg_set_i16(MUSIC_SONG_ID, n);
    if (n != 0)
        play(n);
}

struct SongRow {
    i16 code, song;
};
// The songs of the human's own rooms: office, news studio, boss, archive, studio.
constexpr SongRow HUMAN_SONGS[] = {{1, 97}, {2, 87}, {3, 96}, {4, 82}, {5, 78}};
// The songs of rooms that belong to nobody.
constexpr SongRow PUBLIC_SONGS[] = {
    {8, 79}, {9, 147}, {10, 94}, {11, 88}, {12, 81}, {14, 92},
    {16, 80}, {17, 254}, {18, 89}, {19, 90}, {20, 85}, {21, 84}, {22, 148}, {23, 83}, {24, 91},
    {MUSIC_CLOSING, 86}, {MUSIC_INTRO, 149},
};
constexpr i16 SONG_BUILDING = 255;
constexpr i16 SONG_RIVAL = 93;

template <size_t N> i16 find_song(const SongRow (&rows)[N], i16 code)
{
    for (const SongRow &r : rows)
        if (r.code == code)
            return r.song;
    return 0;
}

// The u + 15 bytes of the song block must fit the allocator's 16-bit size.
constexpr u32 SONG_BLOCK_MAX = 0xFFFF;

}  // namespace

i16 music_song_for_room(i16 code, i16 owner)
{
    if (code == ROOM_BUILDING)
        return SONG_BUILDING;
    if (owner == human_player())
        return find_song(HUMAN_SONGS, code);
    if (owner != 0)
        return SONG_RIVAL;
    return find_song(PUBLIC_SONGS, code);
}

i32 music_play_song_resource(i16 n)
{
    u8 head[2] = {0, 0};
    if (res_read(n, head, 0, 2) != 2)
        return -1;
    u32 u = (u32)(head[0] | head[1] << 8);
    if (u + 15 > SONG_BLOCK_MAX) {
        host_log("music: song %d of %u bytes is too long to play", n, u);
        return -1;
    }
    i32 size = res_size(n);
    if (size <= 0)
        return -1;
    u32 block = mem_calloc(1, (u16)(u + 15));
    seg_set_u32(MUSIC_SONG_BLOCK, block);
    u32 buffer = (block + 15) & ~15u;
    seg_set_u32(MUSIC_SONG_BUFFER, buffer);
    u32 packed = mem_calloc(1, (u16)size);
    res_read_untimed(n, mem_ptr(packed), (u32)size);
    i32 unpacked = res_unpack(mem_ptr(packed), mem_ptr(buffer));
    mem_free(packed);
    if (unpacked != 0 || music_driver_load_song(mem_at<u8>(buffer), (u16)u) != 0) {
        mem_free_ptr(seg_ptr(MUSIC_SONG_BLOCK));
        seg_set_u32(MUSIC_SONG_BUFFER, 0);
        return -1;
    }
    return 0;
}

void music_init()
{
    seg_set_i16(MUSIC_ENABLED, 1);
    music_driver_init();
    music_driver_set_playing(0);
}

void music_exit_handler() { music_driver_shutdown(); }

void music_leave_room(i16 code, i16 owner)
{
    bool keep = leave_keeps(code, owner, seg_i16(MUSIC_LEFT_ROOM));
    seg_set_i16(MUSIC_LEFT_ROOM, code);
    if (!keep)
        stop_song();
}

void music_enter_room(i16 code, i16 owner)
{
    i16 last = seg_i16(MUSIC_ROOM);
    seg_set_i16(MUSIC_ROOM, code);
    room_music.owner = owner;
    if (music_off())
        return;
    bool keep = enter_keeps(code, owner, last);
    // A screen whose song could not be found on resume starts afresh even where it would keep.
    if (keep && room_music.silent == 1 && song_id() == 0)
        keep = false;
    if (!keep)
        start(code, owner);
}

void music_resume()
{
    if (music_off()) {
        room_music.silent = 0;
        stop_song();
        return;
    }
    if (song_id() != 0 || seg_i16(MUSIC_ENABLED) != 1)
        return;
    i16 n = music_song_for_room(seg_i16(MUSIC_ROOM), room_music.owner);
    seg_set_i16(MUSIC_SONG_ID, n);
    if (n != 0)
        play(n);
    else
        room_music.silent = 1;
}

i16 music_room_silent() { return room_music.silent; }
