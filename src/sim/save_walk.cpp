/*
 * Lays the game state out as one byte stream and reads it back, both ways driven by a single table
 * of pieces. save_walk goes through PIECES in order, hands walk_piece the stream address where
 * each piece starts and moves on by the piece's size, whether or not the records behind it are
 * there. Image regions are copied raw, while films, series and scripts have field-by-field
 * layouts. Both directions share the table and the offsets, so its order and sizes are the file
 * format: after a change, existing saves would load into the wrong places.
 */
#include "sim/save_walk.h"

#include "runtime/mem.h"
#include "runtime/seg.h"
#include "sim/records.h"

#include <cstring>

namespace {

// The whole layout: record tables, the building, the players, the 77 numbered regions, names.
constexpr SavePiece PIECES[] = {
    {SAVE_FILMS, 0, FILM_COUNT * SAVE_FILM_CHUNK},
    {SAVE_SERIES, 0, SERIES_COUNT * SAVE_SERIES_CHUNK},
    {SAVE_SCRIPTS, 0, SCRIPT_COUNT * SAVE_SCRIPT_CHUNK},
    {SAVE_CONTRACT_STATES, 0, CONTRACT_COUNT},
    {SAVE_REGION, 0x7B22, 180},   // building figures
    {SAVE_REGION, 0x8C4C, 12},    // lift queue
    {SAVE_REGION, 0x8C34, 2},     // lift queue count
    {SAVE_REGION, 0x7C62, 1708},  // building floors
    {SAVE_PLAYERS, 0, PLAYER_COUNT * SAVE_PLAYER_CHUNK},
    // The numbered regions 1..77.
    {SAVE_REGION, 0x79A6, 240}, {SAVE_REGION, 0x7A96, 80},  {SAVE_REGION, 0x8A40, 104},
    {SAVE_REGION, 0x1CE9, 1848}, {SAVE_REGION, 0x6EF9, 432}, {SAVE_REGION, 0x43F7, 360},
    {SAVE_REGION, 0x3919, 360}, {SAVE_REGION, 0x248D, 40},  {SAVE_REGION, 0x609F, 130},
    {SAVE_REGION, 0x7227, 1},   {SAVE_REGION, 0x1B50, 280}, {SAVE_REGION, 0x1A25, 200},
    {SAVE_REGION, 0x7688, 8},   {SAVE_REGION, 0x7652, 8},   {SAVE_REGION, 0x1C68, 120},
    {SAVE_REGION, 0x74CA, 128}, {SAVE_REGION, 0x789E, 128}, {SAVE_REGION, 0x6D89, 128},
    {SAVE_REGION, 0x791E, 128}, {SAVE_REGION, 0x7690, 128}, {SAVE_REGION, 0x5533, 32},
    {SAVE_REGION, 0x5553, 32},  {SAVE_REGION, 0x2463, 30},  {SAVE_REGION, 0x71D1, 84},
    {SAVE_REGION, 0x7472, 84},  {SAVE_REGION, 0x732A, 2},   {SAVE_REGION, 0x455F, 2400},
    {SAVE_REGION, 0x3D4B, 480}, {SAVE_REGION, 0x36BB, 600}, {SAVE_REGION, 0x6127, 30},
    {SAVE_REGION, 0x3A81, 714}, {SAVE_REGION, 0x7228, 2},   {SAVE_REGION, 0x3F2B, 4},
    {SAVE_REGION, 0x6145, 208}, {SAVE_REGION, 0x1AED, 99},  {SAVE_REGION, 0x19CD, 88},
    {SAVE_REGION, 0x1980, 77},  {SAVE_REGION, 0x7286, 8},   {SAVE_REGION, 0x194A, 54},
    {SAVE_REGION, 0x732C, 300}, {SAVE_REGION, 0x7460, 8},   {SAVE_REGION, 0x74C6, 4},
    {SAVE_REGION, 0x71C6, 4},   {SAVE_REGION, 0x2421, 2},   {SAVE_REGION, 0x765A, 2},
    {SAVE_REGION, 0x71D0, 1},   {SAVE_REGION, 0x2710, 1},   {SAVE_REGION, 0x7282, 2},
    {SAVE_REGION, 0x2481, 8},   {SAVE_REGION, 0x71C4, 2},   {SAVE_REGION, 0x8B88, 2},
    {SAVE_REGION, 0x6123, 4},   {SAVE_REGION, 0x15EB, 1},   {SAVE_REGION, 0x00F0, 2},
    {SAVE_REGION, 0x6E09, 240}, {SAVE_REGION, 0x71C0, 4},   {SAVE_REGION, 0x24C5, 45},
    {SAVE_REGION, 0x00F2, 2},   {SAVE_REGION, 0x4EBF, 308}, {SAVE_REGION, 0x7458, 8},
    {SAVE_REGION, 0x7744, 24},  {SAVE_REGION, 0x24F2, 308}, {SAVE_REGION, 0x7292, 8},
    {SAVE_REGION, 0x7710, 8},   {SAVE_REGION, 0x754A, 264}, {SAVE_REGION, 0x2423, 64},
    {SAVE_REGION, 0x7894, 8},   {SAVE_REGION, 0x7225, 4},   {SAVE_REGION, 0x262A, 12},
    {SAVE_REGION, 0x70A9, 147}, {SAVE_REGION, 0x8AB4, 200}, {SAVE_REGION, 0x0094, 20},
    {SAVE_REGION, 0x7888, 12},  {SAVE_REGION, 0x7468, 10},  {SAVE_REGION, 0x722A, 88},
    {SAVE_REGION, 0x789C, 2},   {SAVE_REGION, 0x547F, 180},
    {SAVE_NAMES, 0, PLAYER_COUNT * SAVE_NAME_CHUNK},
};
constexpr int PIECE_COUNT = sizeof PIECES / sizeof PIECES[0];
// The nine pieces before it are the three record tables, the contract states, four building
// regions and the players.
constexpr int FIRST_NUMBERED_REGION = 9;  // index of region 1 in PIECES
static_assert(PIECE_COUNT == FIRST_NUMBERED_REGION + SAVE_REGION_COUNT + 1, "77 numbered regions");

constexpr u32 pieces_total()
{
    u32 n = 0;
    for (const SavePiece &p : PIECES)
        n += p.bytes;
    return n;
}
// This catches a changed size but not two swapped pieces, whose sum stays the same.
static_assert(pieces_total() == SAVE_STREAM_SIZE, "the walk covers the whole stream");

// Moves n bytes between the stream and the state in the walk's direction.
void move_bytes(SaveWalkDirection d, u8 *stream, void *state, u32 n)
{
    if (d == SAVE_WALK_WRITE)
        std::memcpy(stream, state, n);
    else
        std::memcpy(state, stream, n);
}

// The four saved flag bits: market bits 5 and 7, status bits 0 and 1.
u8 flag_bits(u8 market, u8 status)
{
    // Market 0xA0 gives 1 and 2, and status 0x02 gives 8, so the saved byte is 0x0B.
    return (u8)(((market >> 5) & 1) | ((market >> 7) & 1) << 1 | (status & 1) << 2 | ((status >> 1) & 1) << 3);
}
void take_flag_bits(u8 bits, u8 &market, u8 &status)
{
    // The masks clear just the saved bits, 5 and 7 in market and 0 and 1 in status, so the other
    // flags keep their current values. With bits 0x0B, market 0x41 becomes 0xE1 and status 0xFD
    // becomes 0xFE.
    market = (u8)((market & 0x5F) | (bits & 1) << 5 | ((bits >> 1) & 1) << 7);
    status = (u8)((status & 0xFC) | ((bits >> 2) & 1) | ((bits >> 3) & 1) << 1);
}

void walk_film(SaveWalkDirection d, u8 *c, FilmRecord *f)
{
    if (d == SAVE_WALK_WRITE) {
        // Byte 2 and bytes 9 to 12 carry no field: they are written as zero to keep the 18-byte
        // layout and give the same stream for the same state, and a load ignores them.
        c[2] = 0;
        c[4] = flag_bits(f->market_flags, f->status_flags);
        std::memset(c + 9, 0, 4);
    } else {
        take_flag_bits(c[4], f->market_flags, f->status_flags);
    }
    move_bytes(d, c + 0, &f->topicality_max, 1);
    move_bytes(d, c + 1, &f->topicality, 1);
    move_bytes(d, c + 3, &f->owner, 1);
    move_bytes(d, c + 5, &f->price, 4);
    move_bytes(d, c + 13, &f->extra, 1);
    move_bytes(d, c + 14, &f->live_day, 2);
    move_bytes(d, c + 16, &f->live_slot, 2);
}

void walk_series(SaveWalkDirection d, u8 *c, SeriesRecord *s)
{
    // The offsets are fixed numbers, so the episode bytes must end before byte 33, where the owner
    // goes.
    move_bytes(d, c, s->episodes, sizeof s->episodes);
    move_bytes(d, c + 33, &s->owner, 1);
    if (d == SAVE_WALK_WRITE)
        c[34] = flag_bits(s->market_flags, s->status_flags);
    else
        take_flag_bits(c[34], s->market_flags, s->status_flags);
    move_bytes(d, c + 35, &s->total_price, 4);
    move_bytes(d, c + 39, &s->next_episode, 2);
}

void walk_script(SaveWalkDirection d, u8 *c, ScriptRecord *s)
{
    move_bytes(d, c, &s->state, 1);
    move_bytes(d, c + 1, s->episodes, sizeof s->episodes);
    // The last two of the 353 bytes carry no state; zeroing them keeps old contents of the output
    // buffer out of the stream.
    if (d == SAVE_WALK_WRITE)
        c[351] = c[352] = 0;
}

// A record table walked chunk by chunk; an array that is not there leaves zero chunks.
template <class T>
void walk_records(SaveWalkDirection d, u8 *stream, int count, u32 chunk, T *(*record)(int),
                  void (*walk)(SaveWalkDirection, u8 *, T *))
{
    for (int n = 1; n <= count; ++n) {
        // Records are numbered from 1 and chunks from 0: film 3 starts at byte 36 of its table,
        // and record 0 is not saved. A missing record still takes up its chunk, so nothing after
        // it shifts.
        u8 *c = stream + (n - 1) * chunk;
        T *r = record(n);
        if (r)
            walk(d, c, r);
        else if (d == SAVE_WALK_WRITE)
            std::memset(c, 0, chunk);
    }
}

void walk_piece(SaveWalkDirection d, const SavePiece &p, u8 *stream)
{
    switch (p.kind) {
    case SAVE_FILMS:
        walk_records(d, stream, FILM_COUNT, SAVE_FILM_CHUNK, film_record, walk_film);
        break;
    case SAVE_SERIES:
        walk_records(d, stream, SERIES_COUNT, SAVE_SERIES_CHUNK, series_record, walk_series);
        break;
    case SAVE_SCRIPTS:
        walk_records(d, stream, SCRIPT_COUNT, SAVE_SCRIPT_CHUNK, script_record, walk_script);
        break;
    case SAVE_CONTRACT_STATES:
        for (int i = 1; i <= CONTRACT_COUNT; ++i)
            move_bytes(d, stream + i - 1, &ad_contract(i)->state, 1);
        break;
    case SAVE_REGION:
        move_bytes(d, stream, seg_ptr(p.offset), p.bytes);
        break;
    case SAVE_PLAYERS:
        // The copy starts at money and runs 15 bytes through the fields after it, so the order of
        // PlayerRecord from money on is part of the format.
        for (int q = 1; q <= PLAYER_COUNT; ++q)
            move_bytes(d, stream + (q - 1) * SAVE_PLAYER_CHUNK, &player_record(q)->money, SAVE_PLAYER_CHUNK);
        break;
    case SAVE_NAMES:
        for (int q = 1; q <= PLAYER_COUNT; ++q) {
            u8 *c = stream + (q - 1) * SAVE_NAME_CHUNK;
            // Loading keeps the 41st byte of the name block, its terminating zero.
            u8 *name = mem_at<u8>(player_record(q)->name);
            if (name)
                move_bytes(d, c, name, SAVE_NAME_CHUNK);
            else if (d == SAVE_WALK_WRITE)
                std::memset(c, 0, SAVE_NAME_CHUNK);
        }
        break;
    }
}

}  // namespace

const SavePiece *save_walk_pieces() { return PIECES; }
int save_walk_piece_count() { return PIECE_COUNT; }

int save_walk_region_offset(int n)
{
    if (n < 1 || n > SAVE_REGION_COUNT)
        return -1;
    int at = 0;
    // Region 1 starts after the nine leading pieces; region 2 starts 240 bytes later, the size of
    // region 1.
    for (int i = 0; i < FIRST_NUMBERED_REGION + n - 1; ++i)
        at += PIECES[i].bytes;
    return at;
}

u32 save_walk(SaveWalkDirection direction, u8 *stream)
{
    u32 at = 0;
    // Regions may overlap: the single byte at 0x7227 lies inside the later four-byte piece at
    // 0x7225. On a load the later piece is written last, so its copy is the one that stays.
    for (const SavePiece &p : PIECES) {
        walk_piece(direction, p, stream + at);
        at += p.bytes;
    }
    return at;
}

u32 save_walk_write(u8 *out) { return save_walk(SAVE_WALK_WRITE, out); }

i32 save_walk_read(const u8 *in, u32 length)
{
    // A longer stream passes and its tail is ignored; save_load_stream is what insists on the
    // exact length. save_walk itself checks no length, so a direct caller must bring a whole
    // stream.
    if (length < SAVE_STREAM_SIZE)
        return -1;
    // The read direction never writes into the stream.
    return (i32)save_walk(SAVE_WALK_READ, const_cast<u8 *>(in));
}
