// The rivals' room work that spends their pots: films at the film agency, news, transmitters,
// the studio plan, presents and sabotage. The plan steps of the rival tick call these.
#pragma once
#include "shell/types.h"

// Plan step 2 at the film agency: phase 0 buys, phase 1 settles, phase 3 sells weak items.
void rival_buy_films();
void rival_settle_purchases();
void rival_sell_films();
// Plan step 3: fills the own news studio.
void rival_buy_news();
// Plan step 4: 0 no transmitter work, 1 work, 2 wait (the human is at the station map).
i16 rival_transmitter_ready();
void rival_coverage_step();
void rival_site_scan();
// Plan step 7: computes the RivalStudioPlan of player p and returns its code (0 nothing to do).
i16 rival_studio_plan(int p);
void rival_rent_studio();
void rival_buy_script();
void rival_book_studio();
void rival_cast_production();
void rival_start_production();
// The quality floor of screenplays player p takes, from its production history.
i16 rival_history_quality(int p);
// Plan steps 9..11.
void rival_buy_present();
void rival_give_present();
void rival_sabotage();
