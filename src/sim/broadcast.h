// The broadcast and ratings engine: every broadcast hour is rated in a news, a programme and an
// advert block. News and programme values become audience shares and viewers; the programme
// block also applies trends, genre demand, the special films, the ranking and the image
// changes; the advert block airs each player's spot and pays completed contracts.
#pragma once
#include "runtime/game_vars.h"
#include "shell/types.h"

constexpr u32 RANKING_WORK = 0x8F94;  // i16[11]: [1..3] deltas, [5..7] shares, [8..10] order
constexpr int BLOCK_NEWS = 1;
constexpr int BLOCK_PROGRAMME = 2;
constexpr int BLOCK_ADVERTS = 3;
constexpr i16 FILM_CULTURAL = 58;     // the sweetheart's cultural programme
constexpr i16 FILM_LIVE_SHOW_A = 29;
constexpr i16 FILM_LIVE_SHOW_B = 187;
constexpr i16 FILM_TREND_SURVEY = 138;
constexpr i16 TEXT_TREND_SURVEY = 351;

// Rates block 1 (news), 2 (programme) or 3 (adverts) of the current hour slot 1..7; any other
// block, or a slot outside 1..7, does nothing.
void broadcast_evaluate_block(int block);
// The active players' news values summed (signed), at most 95.
i16 broadcast_news_potential();
// The active players' programme values summed, at most 95.
i16 broadcast_programme_potential();
// The hourly ranking by programme share and the image changes it brings.
void broadcast_rank_players();
// Applies image deltas d[1..3], balanced so gains equal losses, clamped to 0..100 and corrected
// so the three images sum to 100.
void broadcast_apply_image_changes(i16 d[4]);
// After the programme block: lowers the topicality of programmes whose last block aired.
void broadcast_apply_wear();
// Daily: the trends move on one entry and tomorrow's genre is drawn.
void broadcast_rotate_trend();
// 1 when contract c accepts a programme of genre code g, else 0.
i16 contract_target_matches(int c, int g);
