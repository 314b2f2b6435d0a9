// Studio production and studio rental: the rules the day cycle, the broadcast engine, the
// agencies, the supermarket, the studio room and the rivals call. A studio holds one booked
// screenplay; each episode needs a shopping list whose roles all have a choice before its
// production starts; the programme reaches its producer's shelf at the completion hour.
#pragma once
#include "shell/types.h"

constexpr u8 STUDIO_FREE = 255;            // renter after a release (0: never rented)
constexpr u8 STUDIO_PENDING_RELEASE = 255; // pending: release when the production ends

// Hourly and at the day change: productions that are due end, their programmes go to the
// renter and the studio is freed for a rent or release that waited.
void studio_hourly_jobs();
// Busy studio s stops producing and runs the rent or release that waited for it.
void studio_end_production(i16 s);
// Film f has left its producer without airing (lost, seized, withdrawn): a studio kept busy by
// its own production is freed as when its last block airs.
void studio_film_gone(i16 f);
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

// Episodes a screenplay makes: the series' episode count, 1 for a film.
i16 script_episode_count(i16 s);
// 1 when every role of episode e (1..10) up to the first empty one has a choice, else 0.
i16 script_episode_complete(i16 s, i16 e);
// How well cast candidate m fits cast role r (1..10) of episode e, 0..100; 0 when the role's
// needs sum to 0.
i16 studio_cast_match_percent(i16 s, i16 e, i16 r, i16 m);
// The weighted points of episode e's choices: cast roles by their match, equipment by its
// level's quality up to the role's weight. Roles without a choice count 0.
struct StudioScore {
    i32 cast_points, cast_weight, equipment_points, equipment_weight;
};
StudioScore studio_episode_score(i16 s, i16 e);
// Quality of episode e from its score: (potential x points / weight, as 16 bits) x 125 / 100,
// 0 when the weight is 0. Not clamped.
i16 studio_episode_quality(i16 s, i16 e);
// A shopping list for the next episode of studio s's screenplay: 1 made, 0 refused (the
// human is told why, except for a series whose episodes all have lists).
i16 studio_new_shopping_list(i16 studio);
// Starts producing studio s's current episode: 1 started, 0 refused (a busy studio: text 244;
// the previous own production not yet shown: text 68).
i16 studio_start_production(i16 studio);
// The supermarket's leave action: the visit's new choices and present are booked.
void studio_book_visit_purchases(i16 p);

// The studio room's pictures: the fixed props with the screenplay's marker, and the stage items
// chosen for the episode in production.
void studio_draw_props();
void studio_draw_cast();
