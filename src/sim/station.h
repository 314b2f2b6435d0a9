// Transmitters and coverage: the population classes of the country map, the disc a transmitter
// covers, a player's coverage rebuilt from its transmitters, the totals the broadcast engine and
// the daily fee read, the price of a site and the settling of a visit to the transmitter map.
#pragma once
#include "shell/types.h"

struct StationBlock;

// Half-country transmitters are entries 1 and 2; disc transmitters use entries 3..32.
constexpr int STATION_HALF_LEFT = 1;
constexpr int STATION_HALF_RIGHT = 2;
constexpr int STATION_FIRST_DISC = 3;
constexpr int STATION_DISC_CELLS = 16;
constexpr i16 STATION_DISC_MAX_X = 152;  // a disc at x 0..152, y 0..93 lies inside the map
constexpr i16 STATION_DISC_MAX_Y = 93;
constexpr i16 STATION_STATE_BOUGHT = 1;  // during the current visit of the map
constexpr i16 STATION_STATE_SOLD = 2;
constexpr i32 STATION_PRICE_FACTOR = 616;  // a weighted unit is worth 616 / 10 in a site's price
constexpr i16 STATION_NO_SINGLE = 33;      // map screen: no single transmitter shown

// The base map (the country) and the working map (the player rebuilt last), as 109 x 21 words;
// both read as empty while their block is not allocated.
const u16 *station_base_map();
u16 *station_working_map();

// Weight (0, 1, 10, 100) of cell (x, y); cells off the map weigh 0.
i16 station_cell(i16 x, i16 y, const u16 *map);
// Weights of rows y0..y1 - 1 over the whole 8-cell words holding columns x0, x0 + 8, .. below
// x1; 0 when y0 >= y1.
i32 station_weighted_sum(i16 x0, i16 y0, i16 x1, i16 y1, const u16 *map);
// ORs the base cells under transmitter k's disc into the working map.
void station_stamp_circle(i16 k, i16 player, const u16 *base, u16 *working);
// Adds transmitter k's coverage to the working map when it is active and unsold: entry 1 the
// left half of the base map, entry 2 the right half, 3..32 its disc.
void station_add_coverage(i16 player, i16 k, const u16 *base, u16 *work);
// The two half sums of a rebuilt working map.
void station_store_half_sums(const u16 *work);
// Rebuilds the working map from player's active, unsold transmitters; sets the half sums.
void station_rebuild_coverage(i16 player);
// Rebuild, then the player's reach and the value of its transmitters.
void station_update_totals(i16 player);
// Weighted base population under a disc at (x, y).
i32 station_population_at(i16 x, i16 y);
// Population a disc at (x, y) adds to the working map (rebuild the player's map first).
i32 station_extra_population(i16 x, i16 y);
// Tier price of a site worth `amount`.
i32 station_price_tier(i32 amount);
// amount per hundredth of the player's full audience (0 without an audience).
i32 station_cost_per_viewers(i16 player, i32 amount);
// Settles the human's visit: sold transmitters go, bought ones are paid.
void station_commit_visit(i16 player);
// The first free disc entry (3..32, population 0) of the player, or 0.
i16 station_free_entry(i16 player);
// Number of the player's active transmitters.
i16 station_count_active(i16 player);

// The transmitter map screen: n = 0 all transmitters, 1 or 2 that half-country transmitter,
// 3..32 only that disc, 33 none singled out.
void station_draw_map_screen(i16 n);
// Coverage view of a player: mode 0 paints it and shows the figures, mode 1 closes it; both
// present, since the view is shown without a caller's present.
void station_draw_coverage(i16 player, i16 mode);
