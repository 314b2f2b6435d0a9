// The programme-text caches of films, series, screenplays and news.
#pragma once
#include "runtime/types.h"

// After a language change: re-reads the texts of every filled slot of each cache.
void txt_cache_reload_all();
