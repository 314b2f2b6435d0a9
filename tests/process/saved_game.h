// Editing the new-game state before a process test loads it as a saved game: where image bytes
// and player fields sit in the saved stream.
#pragma once
#include "process/game_process.h"
#include "sim/records.h"
#include "sim/save_walk.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

constexpr u32 SAVED_HUMAN_PLAYER = 0x8B88;  // the human's player number

// Stream offset of the image bytes at DS:offset, or -1 when the walk does not save them.
inline int saved_at(u32 offset)
{
    int at = 0;
    for (int i = 0; i < save_walk_piece_count(); ++i) {
        const SavePiece &p = save_walk_pieces()[i];
        if (p.kind == SAVE_REGION && offset >= p.offset && offset < (u32)p.offset + p.bytes)
            return at + (int)(offset - p.offset);
        at += p.bytes;
    }
    return -1;
}

// Stream offset of player p's record bytes from `field` (an offset inside PlayerRecord) on.
inline int saved_player_at(int p, u32 field)
{
    int at = 0;
    for (int i = 0; i < save_walk_piece_count(); ++i) {
        const SavePiece &piece = save_walk_pieces()[i];
        if (piece.kind == SAVE_PLAYERS)
            return at + (p - 1) * (int)SAVE_PLAYER_CHUNK + (int)(field - offsetof(PlayerRecord, money));
        at += piece.bytes;
    }
    return -1;
}

// Little-endian values written into the stream at `at`.
inline void saved_put(std::string &s, int at, i32 v, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        s[(size_t)at + (size_t)k] = (char)((v >> (8 * k)) & 0xFF);
}

// The human's player number in the stream, 0 when it cannot be read.
inline int saved_human(const std::string &s)
{
    int at = saved_at(SAVED_HUMAN_PLAYER);
    int p = at < 0 ? 0 : (u8)s[(size_t)at];
    return p >= 1 && p <= 3 ? p : 0;
}

// The stream as save slot 1 of the staging folder dir (QUENBO_LOAD=1 loads it).
inline void saved_write_slot1(const std::filesystem::path &dir, const std::string &state)
{
    std::ofstream(dir / "save" / "210.HES", std::ios::binary) << state;
}
