// The walk over the game state that saved games and the new-game state share: one fixed order
// of pieces (the changing fields of films, series and screenplays, the contract states, the
// building, the players, 77 image regions and the names) that both writes a 37,605-byte stream
// from the image and the record arrays and reads one back into them. Files and buffers are the
// caller's; this module only lays the bytes out.
#pragma once
#include "shell/types.h"

constexpr u32 SAVE_STREAM_SIZE = 37605;
constexpr u32 SAVE_FILM_CHUNK = 18;
constexpr u32 SAVE_SERIES_CHUNK = 41;
constexpr u32 SAVE_SCRIPT_CHUNK = 353;
constexpr u32 SAVE_PLAYER_CHUNK = 15;   // PlayerRecord bytes +8..+22
constexpr u32 SAVE_NAME_CHUNK = 40;
constexpr int SAVE_REGION_COUNT = 77;

enum SaveWalkDirection { SAVE_WALK_WRITE, SAVE_WALK_READ };

enum SavePieceKind { SAVE_FILMS, SAVE_SERIES, SAVE_SCRIPTS, SAVE_CONTRACT_STATES, SAVE_REGION,
                     SAVE_PLAYERS, SAVE_NAMES };

// One piece of the walk: a record table, or the image region of `bytes` at DS:`offset`.
struct SavePiece {
    SavePieceKind kind;
    u16 offset;
    u16 bytes;   // bytes the piece takes in the stream
};

// The pieces in stream order, and their number.
const SavePiece *save_walk_pieces();
int save_walk_piece_count();
// Stream offset of image region `n` (1..77) of the numbered list, or -1 outside it.
int save_walk_region_offset(int n);

// Walks the state in one direction over a stream of SAVE_STREAM_SIZE bytes; returns the bytes
// walked. Record arrays that are not allocated and players without a name block are skipped
// (their bytes are written as 0 or not read).
u32 save_walk(SaveWalkDirection direction, u8 *stream);
// Writes the stream from the image and the records; returns SAVE_STREAM_SIZE.
u32 save_walk_write(u8 *out);
// Reads a stream of `length` bytes back; returns SAVE_STREAM_SIZE, or -1 (nothing changed)
// when it is shorter than a whole stream.
i32 save_walk_read(const u8 *in, u32 length);
