// The news studio's click handler: subscriptions, the agency list and the studio's news slots.
#pragma once
#include "shell/types.h"

struct NewsItem;

constexpr i16 NEWS_SUBSTATE_LISTS = 1;
constexpr i16 NEWS_SUBSTATE_CARRYING = 2;
constexpr i16 TEXT_AGENCY_REFUSES = 204;
constexpr i16 TEXT_AGENCY_NAMES = 289;  // + agency 1..3

void room_news_click();
// Puts the item's picture (its text and date line) on the pointer, held at (x, y) of it.
void room_news_item_image(const NewsItem *item, i16 x, i16 y);
// Escape while carrying: the item goes back where it came from (its slot, or the agency list).
void room_news_return_carried();
