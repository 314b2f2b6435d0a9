// The production shopping list as the human uses it: a film screenplay's episode with two cast
// roles of different categories, an equipment role and two more cast roles, a list with nothing
// recorded yet, and clicks resolved through the hotspot table on the real room.
#include "rooms/room_data_fixture.h"

#include "rooms/room_agency.h"
#include "rooms/room_shop.h"
#include "runtime/gfx_draw.h"
#include "runtime/gfx_sheet.h"

#include <vector>

namespace {

constexpr i32 MONEY = 1000000;
constexpr i16 SCRIPT = 1;
constexpr u8 K = 2;             // the episode's price multiplier
constexpr u8 EQUIPMENT = 20;    // the equipment role's kind
// Fees of category 1's candidates 1..15.
constexpr i32 FEES[16] = {0, 4000, 8000, 20000, 5000, 6000, 7000, 9000, 11000,
                          12000, 13000, 14000, 15000, 16000, 17000, 18000};

class ShoppingListRoom : public RoomData {
protected:
    void SetUp() override
    {
        RoomData::SetUp();
        seg_set_i16(ROOM_CURRENT, ROOM_BUILDING);
        ScriptRecord *s = script_record(SCRIPT);
        s->flags = 0;
        s->target = 1;
        s->roles[1] = 1;  // cast kind 1 plays category 1, kind 2 category 3
        s->roles[2] = 3;
        ScriptEpisode &e = s->episodes[0];
        e = ScriptEpisode{};
        e.cost_multiplier = K;
        const u8 kinds[5] = {1, 2, EQUIPMENT, 1, 1};
        for (int r = 0; r < 5; ++r)
            e.roles[r] = ScriptRole{kinds[r], 10, 0};
        *shopping_list(1, 0) = ShoppingList{SCRIPT, 1, 0, {}};
        seg_set_i16(SHOPPING_LIST_COUNTS + 2, 1);
        for (int m = 1; m <= CAST_CANDIDATES; ++m) {
            cast_candidate(1, m)->fee = FEES[m];
            cast_candidate(1, m)->person = (i16)(152 + m);
        }
        game_var_set(GAME_VAR_SHOPPING_LIST, 0);
        game_var_set(GAME_VAR_SHOPPING_CHOOSING, 1);
        game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, 0);
        game_var_set(GAME_VAR_SHOPPING_FIRST_ROLE, 0);
        room_enter(ROOM_SHOPPING_LIST);
        ASSERT_EQ(room_current(), ROOM_SHOPPING_LIST);
        ASSERT_EQ(room_substate(), SHOPPING_LIST_CHOICE);
        click(150, 115);  // below the list tabs: they close
        ASSERT_EQ(room_substate(), SHOPPING_IDLE);
    }
    ScriptRole &role(int r) { return script_record(SCRIPT)->episodes[0].roles[r - 1]; }
    void record(int r, u8 v) { shopping_list(1, 0)->choices[r - 1] = v; }
    i16 first() { return game_var(GAME_VAR_SHOPPING_FIRST_CANDIDATE); }
    i16 carried() { return seg_i16(ROOM_CARRIED_ITEM); }
    // Place j = 1..5 of the candidates shown; column i = 1..3 of the role strip and its tab.
    void take(int j) { click((i16)(130 + 36 * (j - 1)), 20); }
    void on_role(int i) { click((i16)(80 + 88 * (i - 1)), 90); }
    void tab(int i) { click((i16)(80 + 88 * (i - 1)), 106); }
    void page_on() { click(80, 15); }
    void page_back() { click(60, 15); }
    i32 price(int level) { return seg_i32(EQUIPMENT_PRICES + 16u * (EQUIPMENT - 15) + 4u * (u32)level); }
};

TEST_F(ShoppingListRoom, a_candidate_asks_for_an_image_by_fee)
{
    struct Case {
        i32 fee;
        i16 image;
        bool taken;
    } cases[] = {{5000, 9, false}, {5000, 10, true}, {10000, 14, false}, {10000, 15, true},
                 {10001, 19, false}, {10001, 20, true}, {60000, 20, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fee << " at image " << c.image);
        cast_candidate(1, 1)->fee = c.fee;
        player_record(1)->image = c.image;
        take(1);
        EXPECT_EQ(warned(), !c.taken);
        EXPECT_EQ(carrying(), c.taken);
        EXPECT_EQ(room_substate(), c.taken ? SHOPPING_CARRY : SHOPPING_IDLE);
        EXPECT_EQ(money(), MONEY) << "nothing is paid on taking";
        if (carrying())
            room_back();
        EXPECT_FALSE(carrying());
    }
}

TEST_F(ShoppingListRoom, a_placed_candidate_costs_k_times_its_fee_and_is_refunded_when_taken_back)
{
    take(1);
    on_role(1);
    EXPECT_EQ(room_substate(), SHOPPING_IDLE);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(role(1).choice, 1);
    EXPECT_EQ(money(), MONEY - K * FEES[1]);

    on_role(1);
    EXPECT_EQ(room_substate(), SHOPPING_CARRY);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(role(1).choice, 0);
    EXPECT_EQ(money(), MONEY);

    // A role of another category does not take it; Escape drops it unpaid.
    on_role(2);
    EXPECT_TRUE(carrying());
    EXPECT_EQ(role(2).choice, 0);
    room_back();
    EXPECT_FALSE(carrying());
    EXPECT_EQ(money(), MONEY);
}

// The picture riding on the pointer.
std::vector<u8> carried_pixels()
{
    GfxImage im = gfx_image(input_carried_image()->entry);
    return std::vector<u8>(im.pixels, im.pixels + (size_t)im.stride * (size_t)im.rows);
}

TEST_F(ShoppingListRoom, a_swap_refunds_the_old_choice_charges_the_new_and_carries_the_old)
{
    take(1);
    std::vector<u8> first_picture = carried_pixels();
    on_role(1);
    take(2);
    EXPECT_NE(carried_pixels(), first_picture);
    on_role(1);
    EXPECT_EQ(role(1).choice, 2);
    EXPECT_EQ(room_substate(), SHOPPING_CARRY);
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(carried_pixels(), first_picture) << "the old choice's picture rides on the pointer";
    EXPECT_EQ(money(), MONEY - K * FEES[2]);
    on_role(2);  // role 2 is of category 3: nothing
    EXPECT_EQ(carried(), 1);
}

TEST_F(ShoppingListRoom, a_choice_the_list_recorded_is_not_taken_back_but_may_be_replaced)
{
    role(1).choice = 3;
    record(1, 3);
    on_role(1);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(role(1).choice, 3);
    EXPECT_EQ(money(), MONEY);

    // Replacing it pays the new one; the recorded one was paid for in an earlier visit.
    take(1);
    on_role(1);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(role(1).choice, 1);
    EXPECT_EQ(money(), MONEY - K * FEES[1]);
    // Taken back, the role holds its recorded choice again.
    on_role(1);
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(role(1).choice, 3);
    EXPECT_EQ(money(), MONEY);
}

TEST_F(ShoppingListRoom, an_equipment_level_is_priced_at_k_times_its_price)
{
    tab(3);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_CHOOSING), EQUIPMENT);
    click(170, 30);  // level 2
    ASSERT_TRUE(carrying());
    EXPECT_EQ(carried(), 2);
    on_role(1);  // a cast role does not take it
    EXPECT_TRUE(carrying());
    on_role(3);
    EXPECT_FALSE(carrying());
    EXPECT_EQ(role(3).choice, 2);
    EXPECT_EQ(money(), MONEY - K * price(2));
    tab(1);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_CHOOSING), 1);
}

TEST_F(ShoppingListRoom, candidate_pages_end_full_and_never_pass_candidate_15)
{
    struct Case {
        int last;                  // candidates 1..last have a person
        std::vector<i16> pages;    // first shown after each page-on click
    } cases[] = {{15, {5, 10, 10}}, {12, {5, 7, 7}}, {6, {1, 1}}, {5, {0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        for (int m = 1; m <= CAST_CANDIDATES; ++m)
            cast_candidate(1, m)->person = m <= c.last ? (i16)(152 + m) : 0;
        game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, 0);
        for (i16 expected : c.pages) {
            page_on();
            EXPECT_EQ(first(), expected);
        }
        page_back();
        EXPECT_EQ(first(), c.pages.back() > 5 ? c.pages.back() - 5 : 0);
    }
}

TEST_F(ShoppingListRoom, no_click_takes_an_empty_place_or_one_past_candidate_15)
{
    cast_candidate(1, 3)->person = 0;
    take(3);
    EXPECT_FALSE(carrying());
    EXPECT_FALSE(warned());
    // A first candidate left at 11 (by a saved state) puts candidate 16 in the last place.
    game_var_set(GAME_VAR_SHOPPING_FIRST_CANDIDATE, 11);
    take(5);
    EXPECT_FALSE(carrying());
    take(4);
    EXPECT_EQ(carried(), 15);
}

// The upper panel's area of candidate place j, the picture with its values below it.
std::vector<u8> place_pixels(int j)
{
    GfxImage im = gfx_image(room_view());
    std::vector<u8> out;
    for (int y = 7; y <= 50; ++y)
        for (int x = 120 + 36 * (j - 1); x <= 151 + 36 * (j - 1); ++x)
            out.push_back(im.pixels[y * im.stride + x]);
    return out;
}

TEST_F(ShoppingListRoom, a_place_without_a_candidate_is_left_empty)
{
    // The panel's frame tiles, so that each drawing starts from an empty panel.
    u32 ui = gfx_load_sheet(RES_UI_SHEET);
    seg_set_u32(GFX_TILE_SETS, gfx_sheet_entry(ui, 4));
    seg_set_u32(GFX_TILE_SETS + 4, gfx_sheet_entry(ui, 13));
    game_var_set(GAME_VAR_SHOPPING_CHOOSING, 0);
    dlg_shopping_list_panel();
    std::vector<u8> empty = place_pixels(3);
    game_var_set(GAME_VAR_SHOPPING_CHOOSING, 1);
    dlg_shopping_list_panel();
    EXPECT_NE(place_pixels(3), empty);
    cast_candidate(1, 3)->person = 0;
    dlg_shopping_list_panel();
    EXPECT_EQ(place_pixels(3), empty);
    EXPECT_NE(place_pixels(4), empty);
}

TEST_F(ShoppingListRoom, the_roles_scroll_by_three_and_stop_at_the_last_role)
{
    click(20, 100);  // roles on: role 5 is the last, so roles 3..5 are shown
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_FIRST_ROLE), 2);
    click(20, 100);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_FIRST_ROLE), 2);
    take(1);
    on_role(3);  // role 5
    EXPECT_EQ(role(5).choice, 1);
    click(20, 85);
    EXPECT_EQ(game_var(GAME_VAR_SHOPPING_FIRST_ROLE), 0);
}

}  // namespace
