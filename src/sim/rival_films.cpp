// A rival at the film agency: choosing purchases from the dealer and the auction, reviewing the
// bids the human has topped, settling the visit's purchases, and selling weak items.
#include "sim/rival_deals.h"

#include "game/game_pending.h"
#include "game/room_manager.h"
#include "rooms/room_studio.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "sim/market.h"
#include "sim/planner.h"
#include "sim/records.h"
#include "sim/rival_measure.h"

#include <cstring>

namespace {

constexpr int DEALER_SHELF_LIMIT = 4;
constexpr int AUCTION_SHELF_LIMIT = 3;
constexpr i16 RAISE_SCORE_MIN = 2;
constexpr int SHELF_NO_SALE_A = GENRE_LIVE;
constexpr int SHELF_NO_SALE_B = 8;
constexpr int SELL_TOPICALITY_MARGIN = 3;
constexpr i16 SERIES_KEEP_TOPICALITY = 100;
constexpr int ODD_BLOCKS_KEEP = 2;

u32 purchase_count_at(int p) { return RIVAL_PURCHASE_COUNTS + 2u * (u32)p; }
u32 bid_count_at(int p) { return RIVAL_BID_COUNTS + 2u * (u32)p; }

// The shelf an item goes on: its genre, or the series shelf.
int shelf_of(i16 item)
{
    if (programme_is_series(item))
        return SHELF_SERIES;
    int g = item >= 1 && item <= FILM_COUNT ? film_record(item)->genre : 0;
    return g >= 1 && g < SHELF_SERIES ? g : 0;
}

i32 current_price(i16 item)
{
    return programme_is_series(item) ? series_price((i16)(item - PROGRAMME_SERIES_BASE)) : film_price(item);
}

// A visit's choosing state: who chooses, the topicality floor and the private shelf counts.
struct Visit {
    int p = 0, other = 0;
    i16 yt = 0;
    int shelves[SHELF_SERIES + 1] = {};
};

bool chosen_before(const Visit &v, int k, i16 item)
{
    for (int j = 0; j < k; ++j)
        if (rival_purchase(v.p, j)->item == item)
            return true;
    return false;
}

// The rules every candidate of purchase k must meet; the score through the output.
bool qualifies(const Visit &v, int k, i16 item, i32 price, int shelf_limit, i16 *score)
{
    i16 genre = 0, t = 0;
    *score = rival_item_score(item, price, &genre, &t);
    if (genre < 1 || genre > SHELF_SERIES || t < v.yt || v.shelves[genre] >= shelf_limit)
        return false;
    if (chosen_before(v, k, item) || *score <= rival_purchase(v.p, k)->score)
        return false;
    return price <= rival_budget(v.p)->pots[RIVAL_POT_FILMS];
}

// The state purchase k is chosen in: the shelves grown by purchases 0..k - 1.
Visit visit_at(int p, int k)
{
    Visit v;
    v.p = p;
    int ai = rival_index_of(p);
    v.other = ai < 0 ? 0 : rival_player(1 - ai);
    v.yt = rival_yesterday_topicality(p);
    const LibraryShelves *lib = library_shelves(p);
    for (int g = 1; g <= SHELF_SERIES; ++g)
        v.shelves[g] = lib->count[g];
    // Mended: each purchase grows the shelf of its own item (not the dealer's last qualifier's).
    for (int j = 0; j < k; ++j)
        if (rival_purchase(p, j)->item != 0)
            ++v.shelves[shelf_of(rival_purchase(p, j)->item)];
    return v;
}

void dealer_candidates(const Visit &v, int k)
{
    for (int i = 1; i <= MARKET_SLOTS; ++i) {
        const FilmOffer *o = film_offer(i);
        // An offer the human has taken (marked) is no longer for sale.
        if (o->programme == 0 || o->mark < 0)
            continue;
        i32 price = current_price(o->programme);
        i16 score = 0;
        if (!qualifies(v, k, o->programme, price, DEALER_SHELF_LIMIT, &score))
            continue;
        *rival_purchase(v.p, k) = RivalPurchase{(i16)i, score, o->programme, price, RIVAL_FROM_DEALER};
    }
}

// Auction purchases chosen in this visit before purchase k.
int auction_choices(int p, int k)
{
    int n = 0;
    for (int j = 0; j < k; ++j)
        n += rival_purchase(p, j)->item != 0 && rival_purchase(p, j)->source == RIVAL_FROM_AUCTION;
    return n;
}

int find_bid(int p, i16 entry)
{
    for (int j = 0; j < rival_bid_count(p); ++j)
        if (rival_bid(p, j)->entry == entry)
            return j;
    return -1;
}

void remove_bid(int p, int j)
{
    int n = rival_bid_count(p);
    if (j < 0 || j >= n)
        return;
    std::memmove(rival_bid(p, j), rival_bid(p, j + 1), sizeof(RivalBid) * (size_t)(n - 1 - j));
    std::memset(rival_bid(p, n - 1), 0, sizeof(RivalBid));
    seg_set_i16(bid_count_at(p), (i16)(n - 1));
}

// Settles purchase k's bid on its entry. The rival leading an entry has paid exactly the entry's
// bid from its film pot: the other rival it overtakes gets its own bid back, and the pot is
// charged the new bid (the choice reserved the price seen at choosing time).
void place_bid(int p, const RivalPurchase *c)
{
    AuctionEntry *e = auction_entry(c->slot);
    bool same_entry = e->programme == c->item && e->bidder != p && !(e->bidder & AUCTION_RAISE_PENDING);
    int j = find_bid(p, c->slot);
    if (!same_entry || (j < 0 && rival_bid_count(p) >= RIVAL_BID_SLOTS)) {
        rival_pot_add(p, RIVAL_POT_FILMS, c->price);
        return;
    }
    int ai = rival_index_of(p);
    int other = ai < 0 ? 0 : rival_player(1 - ai);
    if (other != 0 && e->bidder == other) {
        rival_pot_add(other, RIVAL_POT_FILMS, e->bid);
        remove_bid(other, find_bid(other, c->slot));
    }
    i32 bid = (i32)((u32)e->bid + (u32)auction_bid_increment(c->slot));
    e->bid = bid;
    e->bidder = (u8)p;
    rival_pot_add(p, RIVAL_POT_FILMS, (i32)((u32)c->price - (u32)bid));
    if (j < 0) {
        j = rival_bid_count(p);
        seg_set_i16(bid_count_at(p), (i16)(j + 1));
    }
    *rival_bid(p, j) = RivalBid{c->slot, bid};
}

// Puts a dealer purchase on the rival's shelf; a full shelf loses it (the price stays paid).
bool take_offer(int p, const RivalPurchase *c)
{
    FilmOffer *o = film_offer(c->slot);
    o->programme = 0;
    o->mark = (i8)(o->mark - 100);
    PlayerRecord *r = player_record(p);
    r->money = (i32)((u32)r->money - (u32)c->price);
    int g = shelf_of(c->item);
    LibraryShelves *lib = library_shelves(p);
    if (g < 1 || lib->count[g] >= SHELF_SLOTS)
        return false;
    bool series = g == SHELF_SERIES;
    lib->items[g][lib->count[g]++] = series ? (i16)(c->item - PROGRAMME_SERIES_BASE) : c->item;
    if (series)
        series_record(c->item - PROGRAMME_SERIES_BASE)->owner = (u8)p;
    else
        film_record(c->item)->owner = (u8)p;
    return true;
}

bool scheduled(i16 item)
{
    if (programme_is_series(item))
        return (series_record(item - PROGRAMME_SERIES_BASE)->status_flags & FILM_SCHEDULED) != 0;
    return (film_record(item)->status_flags & FILM_SCHEDULED) != 0;
}

}  // namespace

RivalPurchase *rival_purchase(int p, int k)
{
    return seg_at<RivalPurchase>(RIVAL_PURCHASES + 77u * (u32)p + 11u * (u32)k);
}
RivalBid *rival_bid(int p, int k) { return seg_at<RivalBid>(RIVAL_BIDS + 66u * (u32)p + 6u * (u32)k); }
i16 rival_bid_count(int p)
{
    i16 n = seg_i16(bid_count_at(p));
    return n < 0 ? 0 : n > RIVAL_BID_SLOTS ? (i16)RIVAL_BID_SLOTS : n;
}

void rival_pot_add(int p, int pot, i32 amount)
{
    RivalBudget *b = rival_budget(p);
    b->pots[pot] = (i32)((u32)b->pots[pot] + (u32)amount);
}

void rival_buy_films()
{
    int p = rival_player(rival_current());
    // Purchases of a visit cut short before its settling are forgotten.
    std::memset(rival_purchase(p, 0), 0, sizeof(RivalPurchase) * RIVAL_PURCHASE_SLOTS);
    int deals = rival_budget(p)->deals_per_visit;
    if (deals > RIVAL_PURCHASE_SLOTS)
        deals = RIVAL_PURCHASE_SLOTS;
    seg_set_i16(purchase_count_at(p), -1);
    for (int k = 0; k < deals; ++k) {
        dealer_candidates(visit_at(p, k), k);
        rival_auction_candidates(k);
        RivalPurchase *c = rival_purchase(p, k);
        if (c->item == 0 || (k > 0 && c->item == rival_purchase(p, k - 1)->item)) {
            *c = RivalPurchase{};
            break;
        }
        rival_pot_add(p, RIVAL_POT_FILMS, -c->price);
        seg_set_i16(purchase_count_at(p), (i16)k);
    }
    rival_review_bids();
}

void rival_auction_candidates(int k)
{
    int p = rival_player(rival_current());
    Visit v = visit_at(p, k);
    // A full list of bids takes no more (the records would run past it).
    if (rival_bid_count(p) + auction_choices(p, k) >= RIVAL_BID_SLOTS)
        return;
    for (int i = 1; i <= MARKET_SLOTS; ++i) {
        const AuctionEntry *e = auction_entry(i);
        if (e->programme == 0 || e->bidder == p || (e->bidder & AUCTION_RAISE_PENDING) ||
            (v.other != 0 && e->bidder == v.other))
            continue;
        i32 price = (i32)((u32)e->bid + (u32)auction_bid_increment((i16)i));
        i16 score = 0;
        if (!qualifies(v, k, e->programme, price, AUCTION_SHELF_LIMIT, &score))
            continue;
        *rival_purchase(p, k) = RivalPurchase{(i16)i, score, e->programme, price, RIVAL_FROM_AUCTION};
    }
}

void rival_review_bids()
{
    int p = rival_player(rival_current());
    if (player_record(p)->image <= 9)
        return;
    for (int j = 0; j < rival_bid_count(p);) {
        RivalBid *b = rival_bid(p, j);
        AuctionEntry *e = b->entry >= 1 && b->entry <= MARKET_SLOTS ? auction_entry(b->entry) : nullptr;
        if (e == nullptr || !programme_exists(e->programme)) {
            remove_bid(p, j);
            continue;
        }
        if (e->bidder != human_player()) {
            ++j;
            continue;
        }
        int t = 0, h = 0;
        if (programme_is_series(e->programme)) {
            const SeriesRecord *r = series_record(e->programme - PROGRAMME_SERIES_BASE);
            t = rival_series_topicality(e->programme);
            h = r->episode_count * r->length / 2;
        } else {
            t = film_record(e->programme)->topicality;
            h = film_record(e->programme)->length;
        }
        i32 q = e->bid / 1000;
        // The human's raise gave the rival's bid back to its pot already: a re-raise pays the
        // whole new bid, which must stay below the pot, and giving up refunds nothing more.
        i32 bid = (i32)((u32)e->bid + (u32)auction_bid_increment(b->entry));
        if (q != 0 && (i16)(t * h * 20) / q > RAISE_SCORE_MIN && bid < rival_budget(p)->pots[RIVAL_POT_FILMS]) {
            e->bidder = (u8)p;
            e->bid = bid;
            rival_pot_add(p, RIVAL_POT_FILMS, -bid);
            b->amount = bid;
            ++j;
        } else {
            remove_bid(p, j);
        }
    }
}

void rival_settle_purchases()
{
    int p = rival_player(rival_current());
    i16 count = seg_i16(purchase_count_at(p));
    if (count < 0) {
        seg_set_i16(purchase_count_at(p), 0);
        return;
    }
    bool shelved = false;
    for (int k = 0; k <= count && k < RIVAL_PURCHASE_SLOTS; ++k) {
        RivalPurchase *c = rival_purchase(p, k);
        // A saved game may hold anything here: only a real programme of a real slot is settled.
        if (programme_exists(c->item) && c->slot >= 1 && c->slot <= MARKET_SLOTS) {
            if (c->source == RIVAL_FROM_DEALER)
                shelved = take_offer(p, c) || shelved;
            else
                place_bid(p, c);
        }
        *c = RivalPurchase{};
    }
    seg_set_i16(purchase_count_at(p), 0);
    if (shelved && room_current() == ROOM_ARCHIVE && room_owner() == p)
        room_archive_refresh_hook();
}

void rival_sell_item(int g, int position)
{
    int p = rival_player(rival_current());
    i16 item = planner_shelf_programme(p, g, position);
    if (!programme_exists(item))
        return;
    i32 price = current_price(item);
    PlayerRecord *r = player_record(p);
    r->money = (i32)((u32)r->money + (u32)price);
    rival_pot_add(p, RIVAL_POT_FILMS, price);
    market_take_back(item);
}

void rival_sell_films()
{
    int p = rival_player(rival_current());
    i16 yt = rival_yesterday_topicality(p);
    const LibraryShelves *lib = library_shelves(p);
    bool odd_full = seg_u8(rival_odd_blocks_at(0, p)) >= ODD_BLOCKS_KEEP ||
                    seg_u8(rival_odd_blocks_at(1, p)) >= ODD_BLOCKS_KEEP;
    bool films_stop = false;
    for (int g = 1; g < SHELF_SERIES && !films_stop; ++g) {
        if (g == SHELF_NO_SALE_A || g == SHELF_NO_SALE_B)
            continue;
        for (int k = 0; k < lib->count[g] && k < SHELF_SLOTS;) {
            i16 f = lib->items[g][k];
            const FilmRecord *r = f >= 1 && f <= FILM_COUNT ? film_record(f) : nullptr;
            if (r != nullptr && r->length == 1 && odd_full) {
                films_stop = true;
                break;
            }
            if (r != nullptr && !scheduled(f) && r->price != 0 && r->topicality_max + SELL_TOPICALITY_MARGIN < yt)
                rival_sell_item(g, k);  // the later items move up into place k
            else
                ++k;
        }
    }
    if (lib->count[SHELF_SERIES] < SHELF_SLOTS)
        return;
    int weakest = -1;
    i16 lowest = SERIES_KEEP_TOPICALITY;
    for (int k = 0; k < SHELF_SLOTS; ++k) {
        i16 n = lib->items[SHELF_SERIES][k];
        if (n < 1 || n > SERIES_COUNT || scheduled((i16)(PROGRAMME_SERIES_BASE + n)))
            continue;
        i16 t = rival_series_topicality(n);
        if (t < lowest) {
            lowest = t;
            weakest = k;
        }
    }
    if (weakest >= 0)
        rival_sell_item(SHELF_SERIES, weakest);
}

void rival_forget_bids(int k)
{
    for (int ai = 0; ai < 2; ++ai) {
        int p = rival_player(ai);
        if (p < 1 || p > PLAYER_COUNT)
            continue;
        for (int j = find_bid(p, (i16)k); j >= 0; j = find_bid(p, (i16)k))
            remove_bid(p, j);
    }
}
