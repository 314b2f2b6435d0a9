// A rival in its news studio: the weakest of its three slots gives way to the best item of its
// received list it can pay from the news pot, up to three times a visit. The money is not
// touched: the news pot alone pays.
#include "sim/rival_deals.h"

#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/news.h"
#include "sim/records.h"

namespace {

constexpr int ITEMS_PER_VISIT = 3;
constexpr i16 SLOT_STRONG = 150;

i16 slot_quality(int p, int k)
{
    const NewsItem *s = news_studio_slot(p, k);
    return s->story != 0 ? s->quality : 0;
}

i16 average_quality(int p)
{
    int sum = 0;
    for (int k = 1; k <= NEWS_STUDIO_SLOT_COUNT; ++k)
        sum += slot_quality(p, k);
    return (i16)(sum / NEWS_STUDIO_SLOT_COUNT);
}

// The weakest slot below the strong mark (the first of equal ones), 0 when none.
int weakest_slot(int p)
{
    int best = 0;
    for (int k = 1; k <= NEWS_STUDIO_SLOT_COUNT; ++k)
        if (slot_quality(p, k) < SLOT_STRONG && (best == 0 || slot_quality(p, k) < slot_quality(p, best)))
            best = k;
    return best;
}

// The best received item priced below the pot (the first of equal ones), -1 when none.
int best_item(int p, i32 pot)
{
    int count = seg_i16(NEWS_LIST_COUNTS + 2u * (u32)p);
    int best = -1;
    for (int j = 0; j < count && j < NEWS_LIST_SLOTS; ++j) {
        const NewsItem *n = news_list_item(p, j);
        if (news_price_by_class(n->price_class) < pot &&
            (best < 0 || n->quality > news_list_item(p, best)->quality))
            best = j;
    }
    return best;
}

}  // namespace

void rival_buy_news()
{
    int p = rival_player(rival_current());
    RivalBudget *b = rival_budget(p);
    if (b->pots[RIVAL_POT_NEWS] <= 0)
        return;
    int rank = b->image_rank <= 3 ? b->image_rank : 3;
    i16 target = seg_i16(RIVAL_NEWS_QUALITY + 2u * (u32)rank);
    for (int n = 0; n < ITEMS_PER_VISIT; ++n) {
        if (average_quality(p) >= target || seg_i16(NEWS_LIST_COUNTS + 2u * (u32)p) <= 0)
            break;
        int k = weakest_slot(p);
        int j = best_item(p, b->pots[RIVAL_POT_NEWS]);
        if (k == 0 || j < 0 || news_list_item(p, j)->quality <= slot_quality(p, k))
            break;
        rival_pot_add(p, RIVAL_POT_NEWS, -news_price_by_class(news_list_item(p, j)->price_class));
        *news_studio_slot(p, k) = *news_list_item(p, j);
        news_archive_delete((i16)p, (i16)j);
        if (b->pots[RIVAL_POT_NEWS] <= 0)
            break;
    }
    news_compute_player_value((i16)p);
}
