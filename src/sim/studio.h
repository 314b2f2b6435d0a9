// Studio production and studio rental: the rules the day cycle, the broadcast engine, the
// agencies and the rivals call.
#pragma once
#include "shell/types.h"

constexpr u8 STUDIO_FREE = 255;            // renter after a release (0: never rented)
constexpr u8 STUDIO_PENDING_RELEASE = 255; // pending: release when the production ends

// Hourly: productions that are due end.
void studio_hourly_jobs();
// Studio s = 1..12 is rented to player p: the rent grows by half and three times the new rent
// is paid; its doors become p's studio. The caller makes sure p can pay.
void studio_rent(i16 s, i16 p);
// Studio s = 1..12 becomes free; a booked screenplay goes back to its renter's holdings.
void studio_release(i16 s);
// Rents or releases at once, or, during a production, when it ends.
void studio_request_rent(i16 p, i16 s);
void studio_request_release(i16 s);
// Studio s's booked screenplay is taken out, with its renter's shopping lists for it.
void studio_cancel_booking(i16 s);
// Removes entry k (0-based) of player p's shopping lists; the later ones move up.
void studio_shopping_list_remove(i16 p, i16 k);
// Removes entry k (0-based) of player p's screenplay holdings; the later ones move up.
void studio_history_remove(i16 p, i16 k);
// The stage items (role kinds 17..41) of a screenplay's first episode.
i16 script_count_cast_roles(i16 s);
// 1 when every role of episode e (1-based) of screenplay s has a choice; else 0.
i16 script_episode_complete(i16 s, i16 e);

// Production rules the rivals' studio work calls (forwarding stubs in sim/stubs.cpp until the
// production module lands).
// Episodes to produce: a series screenplay's episode count, else 1.
i16 script_episode_count(i16 s);
// 0..100: how well candidate m fits cast role r of episode e.
i16 studio_cast_match_percent(i16 s, i16 e, i16 r, i16 m);
// Opens the next episode's shopping list of the studio's screenplay: 1 made, 0 refused.
i16 studio_new_shopping_list(i16 studio);
// Starts the studio's production of its current episode: 1 started, 0 refused.
i16 studio_start_production(i16 studio);
