// The supermarket and what the human buys there: presents for the sweetheart, given in her
// office, and the cast and equipment of the productions, chosen on the shopping list (room 63).
// A present bought here carries a mark of 100 until the supermarket is left and may be handed
// back for its price until then; shopping-list choices are paid when placed on a role and
// refunded when taken back, at the episode's price multiplier. The click handlers are in
// rooms/room_dispatch.h; the panels they draw are below.
#pragma once
#include "shell/types.h"

// Supermarket sub-states.
constexpr u16 SUPERMARKET_IDLE = 0;
constexpr u16 SUPERMARKET_MENU = 1;
constexpr u16 SUPERMARKET_CATALOGUE = 3;
constexpr u16 SUPERMARKET_CARRY_BOUGHT = 4;  // a present just bought
constexpr u16 SUPERMARKET_CARRY_SLOT = 5;    // the present taken from the slot
constexpr u16 SUPERMARKET_CLERK = 6;         // the clerk brings the menu
// Sweetheart sub-states.
constexpr u16 SWEETHEART_IDLE = 0;
constexpr u16 SWEETHEART_GREETING = 1;
constexpr u16 SWEETHEART_CARRY = 2;
// Shopping-list sub-states.
constexpr u16 SHOPPING_IDLE = 0;
constexpr u16 SHOPPING_CARRY = 1;            // a candidate or an equipment level
constexpr u16 SHOPPING_LIST_CHOICE = 2;      // the list tabs are open

// A present bought during the current visit: 100 + its number.
constexpr i16 PRESENT_BOUGHT_MARK = 100;
constexpr i16 PRESENT_NO_LOSS = 2;           // resets the affection
constexpr i16 PRESENT_WINNING = 10;          // wins the game at full affection

constexpr i16 TEXT_PRESENT_HELD = 70;
constexpr i16 TEXT_NO_SHOPPING_LIST = 236;
constexpr i16 TEXT_PRICE_REFUSED = 262;
constexpr i16 TEXT_SPEECHLESS = 263;
constexpr i16 TEXT_SCOLDS = 264;
constexpr i16 TEXT_MASTER_KEY = 349;
constexpr i16 TEXT_BAD_NAME = 153;

// Supermarket: the carried present into the human's present slot; the carried present back
// onto the shelves, refunded when bought in this visit, else lost.
void room_supermarket_keep_present();
void room_supermarket_return_item();
// Sweetheart: the carried present back into the slot.
void room_sweetheart_keep_present();

// Shopping list: the panel drawn again and presented.
void room_shopping_list_redraw();
// The carried image of cast candidate game_vars[8] of the category shown; of equipment level n
// of the kind shown.
void room_draw_scene_item();
void room_draw_cast_item(i16 n);

// The human's list shown (game_vars[13]) and its episode, read by the handler and the panels.
// A list, screenplay or episode out of range reads as one without roles.
struct ScriptRole;
i16 shop_list_count();
// Role r = 1..10 of the shown list's episode; a spare all-zero role outside 1..10.
ScriptRole *shop_role(i16 r);
// Its kind (0 none), its category (a cast role's through the screenplay's role table, an
// equipment role's kind), and the choice the list recorded when a visit last ended.
i16 shop_role_kind(i16 r);
i16 shop_role_category(i16 r);
u8 shop_recorded(i16 r);
// What choice (a candidate or a level) costs on role r: the episode's multiplier times the
// fee or price; 0 for a choice that does not exist.
i32 shop_role_cost(i16 r, i16 choice);
// The fee of candidate m of category v, the price of level n of equipment kind q; 0 outside.
i32 shop_fee(i16 v, i16 m);
i32 shop_price(i16 q, i16 n);
// The episode's price multiplier.
i16 shop_multiplier();
bool shop_is_cast_category(i16 v);
bool shop_is_equipment_kind(i16 q);
// 1 when candidate m of cast category v may be shown and taken: m 1..15 with a person.
bool shop_candidate_exists(i16 v, i16 m);
// The picture entry of candidate m of category v: numbers above 15 from room sheet 3, the
// others from sheet 0; 0 for none.
u32 shop_candidate_picture(i16 v, i16 m);

// The boxes: mode 0 opens and draws, 2 redraws, 1 closes.
void dlg_supermarket_menu(i16 mode);
void dlg_present_catalogue(i16 mode);
// The sweetheart's board: the players' affection markers and, while the award collects
// points, its bars. Does not present.
void dlg_sweetheart_panel();
// The shopping list's upper panel (candidates or equipment levels) and role strip; the list
// tabs with the screenplay's title over the upper panel. Neither presents.
void dlg_shopping_list_panel();
void dlg_shopping_list_header();
