// The world of the stand-in data: films, series, screenplays, contracts, the building, the
// studios, the transmitters and the players, built once into the image and the record arrays
// exactly as the game holds them after loading, then cut into the record resources and run
// through the save walk for the new-game state. Internal interface of the world_*.cpp files.
#pragma once
#include "rscgen.h"
#include "runtime/seg.h"
#include "sim/records.h"

#include <vector>

constexpr int RES_FILMS = 201;
constexpr int RES_SERIES = 202;
constexpr int RES_SCRIPTS = 203;
constexpr int RES_AD_CONTRACTS = 204;
constexpr int RES_NEWS_EVENTS = 48;
constexpr int RES_INITIAL_TABLES = 208;
constexpr int RES_COVERAGE_MAP = 164;
constexpr int RES_NEW_GAME_STATE = 43;
constexpr u32 INITIAL_TABLES_BYTES = 6084;

// One piece of resource 208: `bytes` copied to DS:`offset`, in file order.
struct InitialTablePiece {
    u32 offset;
    u32 bytes;
};
const InitialTablePiece *world_initial_table_pieces(int &count);

// Special programme numbers the game's rules name.
constexpr int FILM_LIVE_SHOW_A = 29;
constexpr int FILM_LIVE_SHOW_B = 187;
constexpr int FILM_SWEETHEART = 58;
constexpr int FILM_TREND_SURVEY = 138;
constexpr int SCRIPT_TREND_SURVEY = 24;
constexpr int SCRIPT_ALWAYS_CACHED = 34;

// Fill the record arrays (allocated, zeroed) and the image's contracts.
void world_fill_programmes();
void world_fill_contracts();
// Fill the studios, floors, figures, board signs and presents of the image.
void world_fill_building();
// Fill the players, cast candidates, equipment tables, hour factors and genre demand.
void world_fill_tables();
// The base coverage map (4,578 bytes); fills the players' transmitters and the half figures
// of the image from it.
std::vector<u8> world_coverage_map();
void world_fill_stations(const std::vector<u8> &map);
// Weight of cell (x, y) and the weighted sum under a transmitter disc with top-left (x, y).
int world_map_cell(const std::vector<u8> &map, int x, int y);
i32 world_disc_population(const std::vector<u8> &map, int x, int y);
// Weighted sum of whole 8-cell words, columns from x0 in steps of 8 below x1, rows y0..y1 - 1.
i32 world_weighted_sum(const std::vector<u8> &map, int x0, int y0, int x1, int y1);
// The new-game values of the state the save walk stores beyond the record resources.
void world_fill_new_game_state();

// The image and arena state the world is built or checked in: begin saves the caller's image,
// clears it, allocates zeroed record arrays (their handles set in the image) and zeroed 41-byte
// name blocks (left for the caller to set into the player records); end frees them all and
// puts the image back.
struct WorldScratch {
    std::vector<u8> saved_image;
    u32 arrays[3];   // films, series, screenplays
    u32 names[4];    // name blocks of players 1..3
};
void world_scratch_begin(WorldScratch &w);
void world_scratch_end(WorldScratch &w);

// Figure i (0..5) in the image.
inline FigureRecord *world_figure(int i) { return seg_at<FigureRecord>(BUILDING_FIGURES + 30 * i); }
