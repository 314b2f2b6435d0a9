// The three agencies entered for real on generated game data: the human with money, image
// and reach, the film agency with one dealer offer, the screenplay agency with one desk offer,
// the advertising agency with ten rack offers, and clicks put through the hotspot table.
#pragma once
#include "runtime/game_data_setup.h"
#include "game/building_start_fixture.h"
#include "rooms/hit_point_fixture.h"

#include "game/game_main.h"
#include "game/room_anim.h"
#include "game/room_manager.h"
#include "rooms/room_agency.h"
#include "rooms/room_dispatch.h"
#include "runtime/clock.h"
#include "runtime/gfx_bitmap.h"
#include "runtime/input_pointer.h"
#include "runtime/mem.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/station.h"
#include "ui/ui_window.h"

#include <cstring>

constexpr i32 MONEY = 500000;

class AgencyRoom : public BuildingStartTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        building_start_state();
        if (HasFatalFailure())
            return;
        seg_set_i16(GAME_DAY, 4);
        human()->money = MONEY;
        human()->image = 30;
        station_block(1)->totals.reach = 1000;
    }
    PlayerRecord *human() { return player_record(1); }
    i32 stat(int k) { return statistics_today()->entry[1 + k]; }
    u16 substate() { return room_substate(); }
    i16 carried_programme() { return seg_i16(ROOM_CARRIED_PROGRAMME); }
    int carrying() { return input_carried_image()->entry != 0; }
    int warning_open() { return room_current() == ROOM_POPUP_WARNING; }
    // Puts the hit point at (x, y), whatever is carried or the pointer's shape.
    void point(i16 x, i16 y)
    {
        put_hit_point(x, y);
    }
    void click(i16 x, i16 y)
    {
        point(x, y);
        room_dispatch_click();
    }
    void close_warning()
    {
        ASSERT_TRUE(warning_open());
        room_back();
    }

    // Film f on the market at a base price; series n with one available episode.
    i32 film(int f, i32 price, u8 flags = FILM_ON_MARKET)
    {
        FilmRecord *r = film_record(f);
        r->genre = 1;
        r->price = price;
        r->topicality = r->topicality_max = 100;
        r->length = 1;
        r->market_flags = flags;
        return film_price((i16)f);
    }
    i32 series(int n, i32 price, u8 flags)
    {
        SeriesRecord *r = series_record(n);
        r->category = 1;
        r->price = price;
        r->episodes[1] = {100, 100, 1};
        r->episode_count = 1;
        r->market_flags = flags;
        r->owner = 1;
        return series_price((i16)n);
    }
    void bag(std::initializer_list<i16> items)
    {
        int i = 0;
        for (i16 v : items)
            seg_set_i16(BAG_ITEMS + 2u * (u32)i++, v);
        seg_set_i16(BAG_COUNT, (i16)i);
    }
    i16 bag_count() { return seg_i16(BAG_COUNT); }
};

// The film agency with film 5 as dealer offer 1 (shelf rectangle (81, 66)..(97, 101)).
class FilmAgency : public AgencyRoom {
protected:
    i32 price = 0;
    void SetUp() override
    {
        AgencyRoom::SetUp();
        price = film(5, 80000);
        ASSERT_GT(price, 0);
        film_offer(1)->programme = 5;
        film_offer(1)->price = price;
        film_offer(1)->mark = 2;
        room_enter(ROOM_FILM_AGENCY);
        ASSERT_EQ(room_current(), ROOM_FILM_AGENCY);
    }
    void buy() { click(84, 90); }
    void to_bag() { click(230, 40); }
    void to_counter() { click(150, 70); }
    void to_auctioneer() { click(30, 30); }
};

// The screenplay agency with screenplay 3 as desk offer 1 (x 106..112, y 35..63).
class ScriptAgency : public AgencyRoom {
protected:
    void SetUp() override
    {
        AgencyRoom::SetUp();
        *script_offer(1) = ScriptOffer{3, 1, 0, 40000, 4};
        room_enter(ROOM_SCRIPT_AGENCY);
        ASSERT_EQ(room_current(), ROOM_SCRIPT_AGENCY);
    }
    i16 held() { return seg_i16(SCRIPT_HOLDING_COUNTS + 2); }
    void buy() { click(109, 50); }
    void to_holdings(i16 x = 60) { click(x, 80); }
};

// The advertising agency with contracts 1..10 on racks 1..10 (level 1, no target genres).
class AdAgency : public AgencyRoom {
protected:
    void SetUp() override
    {
        AgencyRoom::SetUp();
        u32 name = mem_calloc(8, 1);
        std::memcpy(mem_ptr(name), "Soap", 4);
        for (int j = 1; j <= MARKET_SLOTS; ++j) {
            AdContract *k = ad_contract(j);
            k->advertiser = name;
            k->level = 1;
            k->days = 5;
            k->spots = 2;
            k->payment = 1000;
            k->state = 4;
            *ad_offer(j) = AdOffer{(i16)j, 1, {0, 0, 0, 0}};
        }
        room_enter(ROOM_AD_AGENCY);
        ASSERT_EQ(room_current(), ROOM_AD_AGENCY);
    }
    i16 contracts() { return seg_i16(CONTRACT_COUNTS + 2); }
    i16 carried_contract() { return seg_i16(ROOM_CARRIED_CONTRACT); }
    void take(int j) { click((i16)(j <= 3 ? 104 + 8 * j + 3 : j <= 7 ? 124 + 8 * (j - 3) + 3 : 150 + 8 * (j - 7) + 3),
                             (i16)(j <= 3 ? 90 : j <= 7 ? 80 : 60)); }
    void to_list() { click(230, 50); }  // list cell 0
};
