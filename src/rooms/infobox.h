// Hover information: the hit test that finds what lies under the pointer, the information cards
// that describe it, the status cards of the human's station and the building view's boxes in the
// status panel. A card is composed off screen and put straight onto the screen, never into the
// room view, so the next present of the room view erases it.
#pragma once
#include "shell/types.h"

// The hover record (cells are 8 pixels). The card covers cells x .. x + width, y .. y + height.
constexpr u32 INFOBOX_X = 0x8F48;              // i16
constexpr u32 INFOBOX_Y = 0x8F4A;              // i16
constexpr u32 INFOBOX_WIDTH = 0x8F8A;          // i16
constexpr u32 INFOBOX_HEIGHT = 0x8F86;         // i16: text rows
constexpr u32 INFOBOX_ARG = 0x8F88;            // i16: list index or choice, -1 none
constexpr u32 INFOBOX_SIGN_X = 0x8F3A;         // i16: door sign being tested
constexpr u32 INFOBOX_SIGN_Y = 0x8F3C;         // i16
constexpr u32 INFOBOX_VIEWERS = 0x8F3E;        // i32: viewers of the hour or transmitter
constexpr u32 INFOBOX_SHARE = 0x8F42;          // i32: share or minimum viewers
constexpr u32 INFOBOX_INDEX = 0x8F46;          // i16: inner loop; first cell of an hour's programme
constexpr u32 INFOBOX_BLOCK = 0x8F6C;          // i16: block within the programme
constexpr u32 INFOBOX_BLOCK_EPISODE = 0x8F6E;  // i16: its episode
constexpr u32 INFOBOX_PREV_BLOCK = 0x8F70;     // i16: the block as the pass found it
constexpr u32 INFOBOX_PREV_EPISODE = 0x8F72;   // i16: its episode
constexpr u32 INFOBOX_SCRIPT = 0x8F76;         // i16: screenplay of the open shopping list
constexpr u32 INFOBOX_EPISODE = 0x8F78;        // i16: its episode + 1
constexpr u32 INFOBOX_POINTER_HIDDEN = 0x8F7A; // i16: 1 while the card is drawn
constexpr u32 INFOBOX_FORCE_PRESENT = 0x8F7C;  // i16: 1 = clear the screen before the next card
constexpr u32 INFOBOX_ITEM = 0x8F7E;           // i16: scratch
constexpr u32 INFOBOX_LOOP = 0x8F80;           // i16: scratch
// The card shown last, with the room and sub-state it belongs to.
constexpr u32 INFOBOX_LAST_CODE = 0x0E80;      // i16
constexpr u32 INFOBOX_LAST_X = 0x0E82;         // i16
constexpr u32 INFOBOX_LAST_Y = 0x0E84;         // i16
constexpr u32 INFOBOX_LAST_ROOM = 0x0E86;      // i16
constexpr u32 INFOBOX_LAST_SUBSTATE = 0x0E88;  // u16
constexpr u32 INFOBOX_MAP_X = 0x0E8A;          // i16: hit point of the last buying-mode map card
constexpr u32 INFOBOX_MAP_Y = 0x0E8C;          // i16
// Titles of the programme on air for the watched channel (NUL-terminated copies).
constexpr u32 INFOBOX_TITLE_BUFFER = 0x775C;
constexpr u32 INFOBOX_EPISODE_BUFFER = 0x77F2;
constexpr u32 INFOBOX_TITLE_BYTES = 150;
// Layout strings and formats of the image.
constexpr u32 INFOBOX_LAYOUT_ONE_ROW = 0x0E8E;     // "-01"
constexpr u32 INFOBOX_LAYOUT_RENTAL = 0x0E92;
constexpr u32 INFOBOX_LAYOUT_AWARD = 0x0EAE;
constexpr u32 INFOBOX_LAYOUT_NEWS = 0x0EBA;
constexpr u32 INFOBOX_NEWS_FORMAT = 0x0EC2;        // "#s~$ #d"

// Card categories: the code divided by 1000; the index is the code modulo 1000.
constexpr i16 INFOBOX_FILM = 0;
constexpr i16 INFOBOX_SERIES = 1;
constexpr i16 INFOBOX_STATION = 2;
constexpr i16 INFOBOX_AD_OFFER = 3;
constexpr i16 INFOBOX_AD_SIGNED = 4;
constexpr i16 INFOBOX_TEXT = 5;
constexpr i16 INFOBOX_SCRIPT_CARD = 6;
constexpr i16 INFOBOX_PROGRAMME_STATUS = 7;
constexpr i16 INFOBOX_PRODUCTION = 9;
constexpr i16 INFOBOX_EPISODE_CARD = 10;
constexpr i16 INFOBOX_CAST = 11;
constexpr i16 INFOBOX_EQUIPMENT = 12;
constexpr i16 INFOBOX_CANDIDATE = 13;
constexpr i16 INFOBOX_FILM_HOUR = 14;
constexpr i16 INFOBOX_SERIES_HOUR = 15;
constexpr i16 INFOBOX_PRESENT = 16;
constexpr i16 INFOBOX_MONEY = 17;
constexpr i16 INFOBOX_CURRENT_HOUR = 18;
constexpr i16 INFOBOX_TEXT_SLOTS = 8;    // slot 7 holds a plain-text card's layout string
constexpr i16 INFOBOX_LAYOUT_SLOT = 7;

// The text slots of the card being built: scratch of one pass, never saved. A slot may own its
// text (made by txt_format or txt_copy) or borrow one (a cached title, a layout string).
void infobox_slot_set(i16 k, char *owned);
void infobox_slot_borrow(i16 k, const char *text);
const char *infobox_slot(i16 k);
// Frees the owned texts of the slots named in the mask (bit k = slot k) and empties them.
void infobox_slots_free(u16 mask);

// Draws, keeps or removes the card of the code at the hover record's place.
void infobox_show(i16 code);
// Builds the card bitmap over the hover record's cells and draws the bands and texts of a layout
// string (four characters a row); the caller puts it. Returns the card bitmap, 0 for none.
u32 infobox_layout_card(const char *layout);
// The card's size in cells: width, and height in text rows.
void infobox_set_size(i16 width, i16 height);
// Lays the card out, puts it at the hover record's place and frees every owned slot.
void infobox_finish_card(const char *layout);
// The target condition of a contract's card as a new text: blank without target genres, else
// the genre names joined and text 77 (excluded) or 78 (wanted).
char *infobox_contract_condition(i16 contract);
// Frees a text made by txt_format or txt_copy; null is allowed.
void infobox_free_text(const char *text);
// The first cell of the programme in a grid's slot, walking back over continuation cells no
// further than cell 1; 0 for a slot outside the grid.
i16 infobox_first_cell(const struct ScheduleGrid *grid, i16 slot);
// Film or series genre g's name: 1..10 films, 11..15 series categories 1..5.
const char *infobox_genre_name(i16 g);

// The card builders by category (infobox_cards*.cpp, infobox_status.cpp).
void infobox_fill_programme_card(i16 film);
void infobox_card_series(i16 series);
void infobox_card_station(i16 code);
void infobox_card_contract(i16 code);
void infobox_card_script(i16 script);
void infobox_card_production(i16 script);
void infobox_card_episode(i16 code);
void infobox_card_cast(i16 slot);
void infobox_card_equipment(i16 slot);
void infobox_card_candidate(i16 index);
void infobox_card_hour(i16 category, i16 programme);
void infobox_card_present(i16 index);
void infobox_card_programme_status();
void infobox_card_money();
void infobox_card_current_hour();

// Slot 5 of a film's card: a live show's day and hour, else the film's topicality.
char *infobox_film_day_text(i16 film);
// The current hour's rating and next-advert texts (new, the caller frees) with the minimum the
// advert asks for in INFOBOX_SHARE; returns the style of the card's last band.
i16 infobox_current_hour_texts(char **rating, char **advert);
// The programme line of the panel for the player's current hour (new text), null with no
// programme; *adult is 1 for an adult film.
char *infobox_panel_programme_text(i16 player, i16 *adult);
// The human's money and credit, squeezed to at most four lines of 8 cells where it can be; a
// new text the caller frees.
char *infobox_money_text();
// Draws the programme status panel of the watched channel into a 136x56 bitmap.
void infobox_fill_programme_panel(u32 target);
// The building view's programme panel: rebuilt when the cards ask for it, put at (64, 48).
void infobox_draw_programme_panel();
// The building view's money box over cells (17, 9)-(25, 13).
void infobox_money_box();
// The building view's day box over cells (16, 12)-(22, 13).
void infobox_day_box();
// The hover test of the information cards under the pointer; the frame pump runs it on every
// pass outside the building.
void infobox_hit_test();
