// Programme planner rules: placing programmes and adverts in a player's schedule grid, clearing
// programme blocks, the episode a series cell will show, which spot of a contract an advert cell
// is, the texts of programme cells, and the planner screen with its adverts-in-stock popup. The
// rivals plan through the same rules. The daily shift and the still-scheduled flags are the day
// cycle's (sim/schedule.h).
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr i16 TEXT_SLOT_OVER = 45;         // "This slot is over!"
constexpr i16 TEXT_SLOT_ON_AIR = 46;       // "This slot is currently being shown!"
constexpr i16 TEXT_ONLY_ONCE = 47;         // "You can use this show only once!"
constexpr i16 TEXT_ENDS_AT_1AM = 49;       // "The programs end at 1 AM!"
constexpr i16 TEXT_ADVERTS_IN_STOCK = 95;  // "Adverts in stock:"
constexpr i16 TEXT_ADVERT_OK = 284;        // "#*7s~OK"

// Hours of programme number n (a film's or a series' length); 0 when n names no record.
int planner_programme_hours(int n);
// Item k (0..3) of shelf g (1..11) of player p as a programme number (series as 1000 + n);
// 0 for an empty place or a shelf or place outside the library.
i16 planner_shelf_programme(int p, int g, int k);
// Player p's contract-list entry holding contract c, or null when c is not listed.
struct ContractListEntry;
const ContractListEntry *planner_listed_contract(int p, int c);

// Places item k of shelf g of player p at slot s (1..14): 1 when placed, else 0 after showing
// the refusal's warning, if it has one. Always ends with schedule_mark_planned.
i16 schedule_place_programme(int k, int g, int s, int p);
// Puts the contract of list entry j + 1 (j = 0..9) of player p into the advert cell of slot s:
// 1, or 0 when the entry is empty or outside the list (cell unchanged).
i16 schedule_place_advert(int j, int s, int p);
// Clears the whole programme covering slot s of player p (programme and episode cells) and
// returns the slot after the block.
i16 schedule_clear_block(int p, int s);
// Clears cell `start` of player p's programme cells and the continuation cells below it (not the
// episode cells, no drawing); returns the slot after the cleared block.
i16 schedule_clear_forward(int p, int start);
// The episode the cell of series n at slot s of player p will show. Sets a next_episode of 0
// to 1.
i16 schedule_predict_episode(int p, int n, int s);
// Which spot of its contract the counted advert cell (contract + 3000) of slot s is.
i16 schedule_spot_ordinal(int p, int s);
// New formatted text of the programme cell of slot s of player p; the caller frees it.
char *schedule_cell_text(int s, int p);

// The planner screen of player p into the room view: the row frames, the rows with their tabs
// and texts, and the whole screen with its buttons.
void schedule_draw_row_frames(int p);
void schedule_draw_rows(int p);
void schedule_draw_screen(int p);
// The adverts-in-stock popup over cells (x, y)-(x + 17, y + 13): mode 0 opens, 1 closes.
void schedule_draw_adverts_in_stock(i16 x, i16 y, i16 mode, int p);
