// The boss's answer menu: the human steps through the answers of a set with two arrows and
// chooses one; the boss replies by the human's image, his credit and whether he won today's
// award, grants credit, takes repayments, or fires him.
#include "rooms/room_boss.h"

#include "audio/music.h"
#include "game/room_manager.h"
#include "rooms/dlg_speech.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/hotspot_codes.h"
#include "runtime/image_fields.h"
#include "runtime/seg.h"
#include "runtime/seg_init_data.h"
#include "sim/event.h"
#include "sim/finance.h"
#include "sim/records.h"
#include "ui/ui_status.h"
#include "ui/ui_window.h"

namespace {

// The boss's replies.
constexpr i16 TEXT_NO_CREDIT_TO_PAY = 44;
constexpr i16 TEXT_HOW_MUCH_BACK = 50;
constexpr i16 TEXT_NOT_ENOUGH_TO_PAY = 60;
constexpr i16 TEXT_PAID_BACK = 61;
constexpr i16 TEXT_FIRED_FOR_QUITTING = 178;
constexpr i16 TEXT_NOT_SO_HASTY = 179;
constexpr i16 TEXT_GET_LOST_QUITTER = 182;
constexpr i16 TEXT_SENSIBLE = 183;
constexpr i16 TEXT_OUT = 184;
constexpr i16 TEXT_CREDIT_200 = 185;
constexpr i16 TEXT_NEVER_ANOTHER_200 = 186;
constexpr i16 TEXT_WINNER_GETS_200 = 190;
constexpr i16 TEXT_GET_LOST = 191;
constexpr i16 TEXT_DONT_COME_AGAIN = 192;
constexpr i16 TEXT_GONE_TOO_FAR = 193;
constexpr i16 TEXT_CREDIT_400 = 194;
constexpr i16 TEXT_ANOTHER_400 = 195;
constexpr i16 TEXT_WINNER_GETS_400 = 199;
constexpr i16 TEXT_OUT_OF_MY_SIGHT = 200;
constexpr i16 TEXT_ONLY_THIS_ONCE = 201;
constexpr i16 TEXT_SHOW_ME = 202;

constexpr i16 SET_START = 1;       // quit, more money, pay back
constexpr i16 SET_QUITTING = 2;    // the boss holds the human back
constexpr i16 SET_HAGGLE_200 = 3;  // a second small credit
constexpr i16 SET_HAGGLE_400 = 4;  // a second large credit
constexpr i16 SET_REPAY = 5;       // 100,000, 200,000, all

constexpr i32 CREDIT_SMALL = 200000;
constexpr i32 CREDIT_LARGE = 400000;
constexpr i32 CREDIT_MINIMUM = 100000;
constexpr i16 LARGE_CREDIT_IMAGE = 50;   // from this image the boss lends 400,000
constexpr i16 SCORNED_IMAGE = 9;         // up to this image he lends nothing
constexpr i16 QUIT_HELD_BACK_IMAGE = 75; // from this image he will not let the human quit

i16 menu_state() { return game_var(GAME_VAR_BOSS_MENU_STATE); }
i16 menu_choice() { return game_var(GAME_VAR_BOSS_MENU_CHOICE); }
i32 credit() { return seg_i32(BOSS_CREDIT); }
void set_credit(i32 c) { seg_set_i32(BOSS_CREDIT, c); }
PlayerRecord *human() { return player_record(human_player()); }
bool won_award_today() { return game_var(GAME_VAR_AWARD_WINNER) == human_player(); }

void show(i16 text)
{
    dlg_boss_dialogue(DLG_REDRAW, text);
    gfx_present();
}

// The boss's reply with the answers of another set, from its first.
void show_set(i16 set, i16 text)
{
    game_var_set(GAME_VAR_BOSS_MENU_STATE, set);
    game_var_set(GAME_VAR_BOSS_MENU_CHOICE, 1);
    show(text);
}

// The boss's last word: the answers go and the next click closes the dialogue.
void final_reply(i16 text)
{
    game_var_set(GAME_VAR_BOSS_MENU_STATE, BOSS_MENU_FINAL);
    show(text);
}

void fire_on_close(i16 text)
{
    seg_set_i16(BOSS_DISMISS_REQUEST, 1);
    final_reply(text);
}

void grant(i32 amount, i16 text)
{
    set_credit((i32)((u32)credit() + (u32)amount));
    room_boss_take_credit(amount);
    ui_show_money();
    final_reply(text);
}

void ask_for_credit()
{
    i16 image = human()->image;
    i32 c = credit();
    if (image <= SCORNED_IMAGE)
        final_reply(TEXT_OUT);
    else if (image >= LARGE_CREDIT_IMAGE && c == 0)
        grant(CREDIT_LARGE, TEXT_CREDIT_400);
    else if (image >= LARGE_CREDIT_IMAGE && c <= CREDIT_LARGE)
        show_set(SET_HAGGLE_400, TEXT_ANOTHER_400);
    else if (image < LARGE_CREDIT_IMAGE && c == 0)
        grant(CREDIT_SMALL, TEXT_CREDIT_200);
    else if (image < LARGE_CREDIT_IMAGE && c <= CREDIT_SMALL && seg_i16(GAME_DAY) > 1)
        show_set(SET_HAGGLE_200, TEXT_NEVER_ANOTHER_200);
    else
        final_reply(TEXT_GONE_TOO_FAR);
}

// Pays back 100,000, 200,000 or the whole credit, at most the credit and the money there is, in
// whole multiples of 50,000. With less than that at hand (or money below 0) nothing is paid.
void repay(i16 choice)
{
    i32 c = credit();
    i32 asked = choice == 1 ? CREDIT_MINIMUM : choice == 2 ? CREDIT_SMALL : c;
    i32 m = asked < c ? asked : c;
    PlayerRecord *h = human();
    if (h->money < m)
        m = h->money;
    if (m < BOSS_REPAY_STEP) {
        final_reply(TEXT_NOT_ENOUGH_TO_PAY);
        return;
    }
    i32 paid = m / BOSS_REPAY_STEP * BOSS_REPAY_STEP;
    h->money -= paid;
    finance_add_statistic(STAT_REPAIRS, paid);
    set_credit(c - paid);
    ui_show_money();
    final_reply(TEXT_PAID_BACK);
}

void choose(i16 set, i16 choice)
{
    bool won = won_award_today();
    switch (set * 10 + choice) {
    case 11:
        if (human()->image < QUIT_HELD_BACK_IMAGE && !won)
            fire_on_close(TEXT_FIRED_FOR_QUITTING);
        else
            show_set(SET_QUITTING, TEXT_NOT_SO_HASTY);
        break;
    case 12: ask_for_credit(); break;
    case 13:
        if (credit() != 0)
            show_set(SET_REPAY, TEXT_HOW_MUCH_BACK);
        else
            show_set(SET_START, TEXT_NO_CREDIT_TO_PAY);
        break;
    case 21: fire_on_close(TEXT_GET_LOST_QUITTER); break;
    case 22: final_reply(TEXT_SENSIBLE); break;
    case 31:
        if (won)
            grant(CREDIT_SMALL, TEXT_WINNER_GETS_200);
        else
            final_reply(TEXT_GET_LOST);
        break;
    case 32: grant(CREDIT_MINIMUM, TEXT_DONT_COME_AGAIN); break;
    case 33: final_reply(TEXT_GET_LOST); break;
    case 41:
        if (won)
            grant(CREDIT_LARGE, TEXT_WINNER_GETS_400);
        else
            final_reply(TEXT_OUT_OF_MY_SIGHT);
        break;
    case 42: grant(CREDIT_SMALL, TEXT_ONLY_THIS_ONCE); break;
    case 43: final_reply(TEXT_SHOW_ME); break;
    case 51:
    case 52:
    case 53: repay(choice); break;
    default: break;  // a set and choice without an answer: nothing new
    }
}

// The arrows step through the answers of the set shown, round from either end.
void step_choice(i16 by)
{
    i16 set = menu_state();
    if (set < 1 || set > BOSS_ANSWER_SETS)
        return;
    i16 count = seg_i16(BOSS_ANSWER_COUNTS + 2u * (u32)(set - 1));
    i16 choice = (i16)(menu_choice() + by);
    if (choice < 1)
        choice = count;
    else if (choice > count)
        choice = 1;
    game_var_set(GAME_VAR_BOSS_MENU_CHOICE, choice < 1 ? (i16)1 : choice);
    show(-1);
}

// The dialogue is over: the human leaves, or is fired when the boss said so.
void leave_the_boss()
{
    room_set_substate(0);
    if (seg_i16(BOSS_DISMISS_REQUEST) == 0) {
        room_back();
        return;
    }
    seg_set_i16(BOSS_DISMISS_REQUEST, 0);
    game_var_set(GAME_VAR_DISMISSAL, human_player());
    music_leave_room(ROOM_BOSS, 0);
    event_dismiss_player();
}

}  // namespace

void room_boss_take_credit(i32 amount)
{
    PlayerRecord *h = human();
    h->money = (i32)((u32)h->money + (u32)amount);
    finance_add_statistic(STAT_SUNDRY_INCOME, amount);
}

void room_boss_menu_click()
{
    i16 state = menu_state();
    if (state == BOSS_MENU_FINAL) {
        dlg_boss_dialogue(DLG_CLOSE, 0);
        game_var_set(GAME_VAR_BOSS_MENU_STATE, BOSS_MENU_DONE);
    } else if (state == BOSS_MENU_GREETING) {
        if (seg_i16(ROOM_CLICK_CODE) == BOSS_CLICK_CHOOSE)
            show_set(SET_START, -1);
    } else {
        switch (seg_i16(ROOM_CLICK_CODE)) {
        case BOSS_CLICK_UP: step_choice(-1); break;
        case BOSS_CLICK_DOWN: step_choice(1); break;
        case BOSS_CLICK_CHOOSE: choose(state, menu_choice()); break;
        default: break;  // clicks beside the menu
        }
    }
    if (menu_state() == BOSS_MENU_DONE)
        leave_the_boss();
}
