// The daily rules of the change of day, in the order the day start runs them.
#include "sim/finance_daily.h"

#include "runtime/seg.h"
#include "sim/broadcast.h"
#include "sim/day_hooks.h"
#include "sim/finance.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/rival.h"

namespace {

// Each public function is a separate step over the shared player, film and schedule records,
// comparing them with the current game day. Steps that take something away go through
// market_take_back or contract_list_remove, which change the very lists being walked, so those
// loops read the count again on every turn. Some results are only left in game variables for
// others to act on: the notices, the counts of empty slots and the player due for dismissal.
constexpr int SHELF_LIVE = GENRE_LIVE;
constexpr i16 DISMISS_IMAGE = 4;

bool in_game(int p) { return player_record(p)->out_of_game == 0; }
i16 today() { return seg_i16(GAME_DAY); }

// The first free auction entry gets the cultural programme; none when all ten are taken.
void auction_cultural_programme()
{
    // With all entries taken nothing happens; the film then still has owner 0, and the next daily
    // check tries again.
    for (int k = 1; k <= MARKET_SLOTS; ++k)
        if (auction_entry(k)->programme == 0) {
            auction_put_entry((i16)k, FILM_CULTURAL, -1);
            return;
        }
}

bool airs_today(int p, i16 programme)
{
    const ScheduleGrid *g = schedule_grid(p);
    for (int s = SLOT_FIRST_BROADCAST; s <= SLOT_LAST_BROADCAST; ++s)
        if (g->programme[s] == programme)
            return true;
    return false;
}

void renew_live_show(i16 film, int counter_var, i16 days, i16 slot, i16 repetitions)
{
    // A counter of 3 lets the show move to a new date three times; the fourth call takes it back
    // to the market and refills the counter for the next owner.
    i16 left = game_var(counter_var);
    if (left > 0) {
        game_var_set(counter_var, (i16)(left - 1));
        film_record(film)->live_day = (i16)(today() + days);
        film_record(film)->live_slot = slot;
        return;
    }
    market_take_back(film);
    game_var_set(counter_var, repetitions);
}

// The smallest k x max / parts (k = 1..parts) above t: the next step of recovery.
i8 recovered(i8 topicality, int max, int parts)
{
    int t = topicality < 0 ? 0 : topicality;
    if (t >= max)
        return topicality;
    // With max 50 and 5 parts the steps are 10, 20, 30, 40 and 50, so both 20 and 25 rise to 30.
    // The strict comparison ensures progress even where a small max makes some steps equal. The
    // last step is max itself, which is above t here.
    for (int k = 1; k <= parts; ++k)
        if (k * max / parts > t)
            return (i8)(k * max / parts);
    return (i8)max;
}

}  // namespace

void contract_daily_deadlines()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        if (!in_game(p))
            continue;
        int j = 1;
        // Removing an entry shrinks the count and moves the next contract into position j, so j
        // advances only past entries that stay.
        while (j <= seg_i16(CONTRACT_COUNTS + 2u * (u32)p) && j <= CONTRACT_LIST_SLOTS) {
            ContractListEntry *e = contract_list_entry(p, j);
            // Mended: a deadline already past (after a load or a clock jump) also falls due.
            if (e->deadline_day > today()) {
                ++j;
                continue;
            }
            // Copied because the removal overwrites the slot e points to.
            i16 c = e->contract;
            i32 penalty = c >= 1 && c <= CONTRACT_COUNT ? ad_contract(c)->penalty : 0;
            PlayerRecord *r = player_record(p);
            r->money = (i32)((u32)r->money - (u32)penalty);
            if (p == human_player()) {
                if (penalty != 0) {
                    finance_add_statistic(STAT_PENALTIES, penalty);
                    message_post(TEXT_PENALTY, (i16)p, c, penalty, 0, 0, 0);
                } else {
                    message_post(TEXT_DEADLINE_NO_PENALTY, (i16)p, c, 0, 0, 0, 0);
                }
            }
            // The expired contract's spots leave today's and tomorrow's cells, so none keeps
            // pointing to a contract the player no longer has.
            ScheduleGrid *g = schedule_grid(p);
            for (int s = 1; s <= SLOT_LAST_TOMORROW; ++s)
                if (g->advert[s] == c)
                    g->advert[s] = 0;
            // j counts from 1, the parameter from 0.
            contract_list_remove(p, j - 1);
        }
    }
}

void day_check_cultural_programme()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        game_var_set(GAME_VAR_NOTICE_BASE + p, 0);
    // The owner field has three meanings: 0 for nobody, 1 to 3 for a player, and above that an
    // auction entry.
    int o = film_record(FILM_CULTURAL)->owner;
    u32 counter = CULTURAL_COUNTER;
    // An owner above 3 is the auction entry that already holds it: it waits there for a buyer
    // (putting it in again each day would offer the one film in several entries).
    if (o > PLAYER_COUNT) {
        seg_set_i16(counter, 0);
        return;
    }
    if (o == 0) {
        auction_cultural_programme();
        seg_set_i16(counter, 0);
        return;
    }
    if (today() < 1)
        return;
    if (airs_today(o, FILM_CULTURAL)) {
        game_var_set(GAME_VAR_NOTICE_BASE + o, TEXT_SWEETHEART_LETTER);
        seg_set_i16(counter, 0);
        return;
    }
    // Counts checks in a row without a broadcast, since airing the film resets it. The first and
    // second have no effect; the third withdraws the film and halves the affection, for example
    // from 41 to 20.
    seg_set_i16(counter, (i16)(seg_i16(counter) + 1));
    if (seg_i16(counter) != 3)
        return;
    // The film leaves its owner before it is offered again. o was read earlier and still names the
    // former owner for the notice and the penalty.
    market_take_back(FILM_CULTURAL);
    auction_cultural_programme();
    game_var_set(GAME_VAR_NOTICE_BASE + o, TEXT_SWEETHEART_NOTICE);
    PlayerRecord *r = player_record(o);
    r->affection = (i16)(r->affection >> 1);
    ui_draw_affection_bar();
    seg_set_i16(counter, 0);
}

void day_check_missed_live()
{
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        LibraryShelves *lib = library_shelves(p);
        int k = 0;
        while (k < lib->count[SHELF_LIVE] && k < SHELF_SLOTS) {
            i16 f = lib->items[SHELF_LIVE][k];
            if (f < 1 || f > FILM_COUNT || film_record(f)->live_day != today()) {
                ++k;
                continue;
            }
            // The two recurring shows get a new date or go back to the market without the message
            // that other missed live films cause.
            if (f == FILM_LIVE_SHOW_A) {
                day_renew_live_show_a();
            } else if (f == FILM_LIVE_SHOW_B) {
                day_renew_live_show_b();
            } else {
                market_take_back(f);
                message_post(TEXT_LIVE_MISSED, (i16)p, f, 0, 0, 0, 0);
            }
            // The film that moves into a freed position is examined too; a film still in place
            // (renewed for a later day) is passed.
            if (lib->items[SHELF_LIVE][k] == f)
                ++k;
        }
    }
}

// The numbers are days until the next date, slot and repetitions: three days on, in slot 4, three
// times.
void day_renew_live_show_a() { renew_live_show(FILM_LIVE_SHOW_A, GAME_VAR_LIVE_SHOW_29, 3, 4, 3); }

void day_renew_live_show_b() { renew_live_show(FILM_LIVE_SHOW_B, GAME_VAR_LIVE_SHOW_187, 2, 3, 5); }

void day_image_balance()
{
    const ScheduleGrid *g = schedule_grid(human_player());
    i16 empty_programmes = 0, empty_adverts = 0;
    for (int s = SLOT_FIRST_BROADCAST; s <= SLOT_LAST_BROADCAST; ++s) {
        empty_programmes = (i16)(empty_programmes + (g->programme[s] == 0));
        empty_adverts = (i16)(empty_adverts + (g->advert[s] == 0));
    }
    game_var_set(GAME_VAR_EMPTY_PROGRAMMES, empty_programmes);
    game_var_set(GAME_VAR_EMPTY_ADVERTS, empty_adverts);

    int weakest = 0;
    // The <= gives a tie to the higher player number: with images 20, 20 and 30 player 2 is the
    // weakest. The grant is paid only if that is a rival, on days 2 to 39.
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (in_game(p) && (weakest == 0 || player_record(p)->image <= player_record(weakest)->image))
            weakest = p;
    if (weakest != 0 && weakest != human_player() && today() >= 2 && today() <= 39) {
        PlayerRecord *w = player_record(weakest);
        w->money = (i32)((u32)w->money + (u32)WEAKEST_GRANT);
        rival_add_income((i16)weakest, WEAKEST_GRANT, -1);
    }

    i16 candidate = 0;
    // If several players are at or below the limit, the highest number remains. The human's own
    // failure overrides this below and ends the step without sharing out any image.
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        if (in_game(p) && player_record(p)->image <= DISMISS_IMAGE)
            candidate = (i16)p;
    game_var_set(GAME_VAR_DISMISSAL, candidate);
    if (player_record(human_player())->image <= DISMISS_IMAGE) {
        game_var_set(GAME_VAR_DISMISSAL, human_player());
        return;
    }
    if (candidate == 0 || candidate == human_player())
        return;
    PlayerRecord *d = player_record(candidate);
    i16 e = d->image;
    // The image is set to 0 once it has been shared out, so a candidate who is still there the
    // next day has nothing left to give.
    if (e <= 0)
        return;
    bool someone_out = false;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        someone_out = someone_out || !in_game(p);
    PlayerRecord *h = player_record(human_player());
    if (someone_out) {
        h->image = (i16)(h->image + e);
    } else {
        // The odd point goes to the third player: of an image of 3 the human gets 1 and the other
        // 2. Player numbers add up to 6, so human 1 and candidate 3 leave player 2.
        h->image = (i16)(h->image + (e >> 1));
        int third = 6 - human_player() - candidate;
        player_record(third)->image = (i16)(player_record(third)->image + e - (e >> 1));
    }
    d->image = 0;
}

void day_recover_topicality()
{
    // Recovery happens on even days only.
    if (today() % 2 != 0)
        return;
    for (int f = 1; f <= FILM_COUNT; ++f) {
        FilmRecord *r = film_record(f);
        r->topicality = recovered(r->topicality, r->topicality_max, 5);
    }
    for (int n = 1; n <= SERIES_COUNT; ++n) {
        SeriesRecord *r = series_record(n);
        // At most ten episodes are treated, counted from 1. They recover in twentieths, much
        // slower than films with their fifths: with a maximum of 60, a step is 3 instead of 12.
        int count = r->episode_count > 10 ? 10 : r->episode_count;
        for (int k = 1; k <= count; ++k)
            r->episodes[k].topicality = recovered(r->episodes[k].topicality, r->episodes[k].topicality_max, 20);
    }
}
