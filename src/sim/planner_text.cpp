// Planner texts: the episode a series cell will show, the spot ordinal of an aired advert cell,
// and the programme text of a cell.
#include "runtime/mem.h"
#include "runtime/txt_format.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/txt_cache.h"

i16 schedule_predict_episode(int p, int n, int s)
{
    SeriesRecord *r = series_record(n);
    int c = 1;
    while (c < 11 && (r->episodes[c].flags & 1))
        ++c;
    int k;
    if (r->next_episode == 0) {
        r->next_episode = 1;
        k = 0;
    } else {
        k = r->next_episode - 1;
    }
    const ScheduleGrid *g = schedule_grid(p);
    for (int t = 1; t <= s && t <= SLOT_LAST_TOMORROW; ++t)
        if (g->programme[t] == PROGRAMME_SERIES_BASE + n && g->episode[t] == 0)
            ++k;
    if (c != 1)
        while (k >= c)
            k -= c - 1;
    return (i16)k;
}

const ContractListEntry *planner_listed_contract(int p, int c)
{
    for (int j = 1; j <= CONTRACT_LIST_SLOTS; ++j)
        if (contract_list_entry(p, j)->contract == c)
            return contract_list_entry(p, j);
    return nullptr;
}

i16 schedule_spot_ordinal(int p, int s)
{
    const ScheduleGrid *g = schedule_grid(p);
    int c = g->advert[s] - ADVERT_COUNTED;
    if (c < 1 || c > CONTRACT_COUNT)
        return 0;
    int spots = ad_contract(c)->spots;
    const ContractListEntry *e = planner_listed_contract(p, c);
    int k = e ? e->spots_aired : spots;
    if (s <= 6)
        for (int t = SLOT_LAST_BROADCAST; t > s; --t) {
            if (g->advert[t] == ADVERT_COUNTED + c)
                --k;
            else if (g->advert[t] == ADVERT_COMPLETED + c)
                k = spots - 1;
        }
    return (i16)k;
}

namespace {

// A cached text, or an empty one when it is not cached.
const char *or_empty(const char *t) { return t ? t : ""; }

}  // namespace

char *schedule_cell_text(int s, int p)
{
    i16 v = schedule_grid(p)->programme[s];
    if (v == 0 || v == PROGRAMME_CONTINUATION)
        return txt_format("");
    // A number without a record (a film past 200, a series past 50, anything else) reads no
    // record: it shows the error text.
    if (!programme_exists(v))
        return txt_format("Fehler aufgetreten!");
    if (programme_is_film(v))
        return txt_format("#*34s", or_empty(txt_film_title(v)));
    int n = v - PROGRAMME_SERIES_BASE;
    i16 episode = schedule_grid(p)->episode[s];
    if (episode == 0)
        episode = schedule_predict_episode(p, n, s);
    const char *episode_title = episode >= 1 && episode <= 10
                              ? or_empty(txt_episode_title((i16)n, (i16)(episode - 1)))
                              : "";
    return txt_format("#*17s:~#d:#*15s", or_empty(txt_series_title((i16)n)), episode,
                      episode_title);
}
