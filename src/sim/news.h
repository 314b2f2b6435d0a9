// News agency and news studio: the rules the day cycle and the broadcast engine call.
#pragma once
#include "shell/types.h"

// Ages the news items and topics (the two limits of an hour or a day).
void news_age(i16 a, i16 b);
// Generates news: n attempts of the given kind.
void news_generate(i16 n, i16 kind);
// news_value[p] = the average quality of player p's three news studio slots.
void news_compute_player_value(i16 p);
// Daily: subscriptions the player's image no longer allows are cancelled.
void news_check_subscriptions();
// News studio screens: the subscriptions of player p, the agency list.
void news_draw_subscriptions(i16 p);
void news_draw_agency(i16 mode);
