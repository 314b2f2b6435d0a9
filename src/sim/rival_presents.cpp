// A rival courting the sweetheart: a present bought at the supermarket from the presents pot and
// given in the sweetheart's room, where it raises the rival's affection and loses some of its
// worth for every later gift.
#include "sim/rival_deals.h"

#include "runtime/seg.h"
#include "sim/records.h"

namespace {

constexpr int PRESENT_DEAREST = 9;   // presents 1, 2 and 10 are never bought by a rival
constexpr int PRESENT_CHEAPEST = 3;
constexpr int VALUE_KEPT_PERCENT = 70;

u32 present_at(int ai) { return RIVAL_PRESENT + (u32)ai; }

}  // namespace

void rival_buy_present()
{
    int ai = rival_current();
    int p = rival_player(ai);
    i32 pot = rival_budget(p)->pots[RIVAL_POT_PRESENTS];
    if (pot < RIVAL_PRESENTS_POT_MIN)
        return;
    int best = 0;
    i32 best_ratio = 0;
    for (int h = PRESENT_DEAREST; h >= PRESENT_CHEAPEST; --h) {
        const PresentRecord *r = present_record(h);
        if (r->value == 0 || r->price >= pot)
            continue;
        i32 ratio = r->price / r->value;
        if (best == 0 || ratio > best_ratio) {  // on equal ratios the higher present stays
            best = h;
            best_ratio = ratio;
        }
    }
    if (best == 0)
        return;
    rival_pot_add(p, RIVAL_POT_PRESENTS, -present_record(best)->price);
    seg_set_u8(present_at(ai), (u8)best);
}

void rival_give_present()
{
    int ai = rival_current();
    int p = rival_player(ai);
    int h = seg_u8(present_at(ai));
    if (h == 0)
        return;
    seg_set_u8(present_at(ai), 0);
    if (h > PRESENT_COUNT)
        return;
    PresentRecord *r = present_record(h);
    PlayerRecord *rec = player_record(p);
    int affection = rec->affection + r->value;
    r->given = (u8)(r->given + 1);
    r->value = (i8)(r->value * VALUE_KEPT_PERCENT / 100);
    rec->affection = (i16)(affection > rec->image ? rec->image : affection);
}
