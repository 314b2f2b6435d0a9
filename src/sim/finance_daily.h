// The daily rules of the change of day: advertising deadlines, missed live shows and the two
// recurring ones, the sweetheart's cultural programme, the recovery of topicality, and the
// image balance with the choice of the player to be dismissed.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"
constexpr i16 TEXT_SWEETHEART_LETTER = 41;
constexpr i16 TEXT_SWEETHEART_NOTICE = 273;
constexpr i16 TEXT_PENALTY = 271;
constexpr i16 TEXT_DEADLINE_NO_PENALTY = 272;
constexpr i16 TEXT_LIVE_MISSED = 275;
constexpr i32 WEAKEST_GRANT = 100000;

// Penalties for contracts whose deadline has come; their cells and list entries go.
void contract_daily_deadlines();
// First rule of the day: the sweetheart's letter or notice, film 58 to the auction.
void day_check_cultural_programme();
// Live films whose day has passed without their last block: renewed or withdrawn.
void day_check_missed_live();
// Films 29 and 187: a new date while repetitions remain, else back to the market.
void day_renew_live_show_a();
void day_renew_live_show_b();
// The empty evening cells, the weakest rival's grant, the dismissal candidate.
void day_image_balance();
// On even days topicality rises to the next fifth (films) or twentieth (episodes).
void day_recover_topicality();
