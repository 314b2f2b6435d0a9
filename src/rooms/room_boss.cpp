// The boss's daily review: a greeting by the human's image, the complaints about yesterday,
// tomorrow's award and a closing word, one speech box a click; then the room is left, or the
// failing player is fired. Game day 1 has a short welcome instead.
#include "rooms/room_boss.h"

#include "audio/music.h"
#include "game/room_manager.h"
#include "rooms/dlg_speech.h"
#include "runtime/game_vars.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/event.h"
#include "sim/records.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_WELCOME = 72;
constexpr i16 TEXT_FIRED = 154;              // greetings by image
constexpr i16 TEXT_STILL_HERE = 155;
constexpr i16 TEXT_ABOUT_TIME = 156;
constexpr i16 TEXT_MY_DEAR = 157;
constexpr i16 TEXT_CANCELLED_HOURS = 158;    // complaints, each ending its line
constexpr i16 TEXT_UNAIRED_ADVERTS = 159;
constexpr i16 TEXT_RIVAL_WON_AWARD = 160;
constexpr i16 TEXT_FAILURE = 161;
constexpr i16 TEXT_NOT_THAT_BAD = 162;
constexpr i16 TEXT_WON_AWARD = 163;
constexpr i16 TEXT_TOMORROWS_AWARD = 164;
constexpr i16 TEXT_FIND_ANOTHER_JOB = 165;   // outlook by image
constexpr i16 TEXT_PAY_ATTENTION = 166;
constexpr i16 TEXT_THE_BIGGEST = 167;
constexpr i16 TEXT_GET_OUT = 168;            // farewell by image
constexpr i16 TEXT_GET_CRACKING = 169;
constexpr i16 TEXT_BEST_OF_LUCK = 170;
constexpr i16 TEXT_AWARD_KIND_NAMES = 339;   // + award kind

i16 step() { return game_var(GAME_VAR_BOSS_REVIEW_STEP); }
void set_step(i16 s) { game_var_set(GAME_VAR_BOSS_REVIEW_STEP, s); }
i16 human_image() { return player_record(human_player())->image; }
bool dismissing() { return game_var(GAME_VAR_DISMISSAL) != 0; }

char *with_name(i16 n) { return txt_format(txt_text(n), player_record(human_player())->name); }
const char *or_empty(const char *s) { return s ? s : ""; }
void free_text(char *s)
{
    if (s)
        mem_free(mem_handle(s));
}

// Tomorrow's award, by the name of its kind.
char *award_notice()
{
    return txt_format(txt_text(TEXT_TOMORROWS_AWARD), txt_text((i16)(TEXT_AWARD_KIND_NAMES + seg_i16(AWARD_KIND))));
}

// The next box of the speech, shown at once.
void say(char *text)
{
    dlg_boss_speech(DLG_REDRAW, text);
    gfx_present();
}

// The speech closes and the review is done for today.
void close_review()
{
    dlg_boss_speech(DLG_CLOSE, nullptr);
    room_set_substate(0);
    set_step(0);
    game_var_set(GAME_VAR_BOSS_REVIEW, 2);
}

void first_day_click()
{
    switch (step()) {
    case 0:
        dlg_boss_speech(DLG_OPEN, txt_copy(TEXT_WELCOME));
        set_step(1);
        break;
    case 1:
        if (award_daily_jury() == 0) {
            say(award_notice());
            set_step(2);
            break;
        }
        [[fallthrough]];
    default:
        close_review();
        room_back();
        break;
    }
}

void greet()
{
    i16 image = human_image(), text = TEXT_MY_DEAR;
    if (image <= BOSS_DISMISS_IMAGE) {
        text = TEXT_FIRED;
        game_var_set(GAME_VAR_DISMISSAL, human_player());
    } else if (image <= 14) {
        text = TEXT_STILL_HERE;
    } else if (image <= 74) {
        text = TEXT_ABOUT_TIME;
    }
    seg_set_i16(BOSS_COMPLAINED, 0);
    // Shown by the room's reveal: the review starts as the room is entered.
    dlg_boss_speech(DLG_OPEN, with_name(text));
    set_step(1);
}

// Yesterday's cancelled hours and unaired adverts, the award another player won; with none of
// these, praise or scorn by the image; and the congratulations on an award of the human's.
void complain()
{
    char *line[3] = {nullptr, nullptr, nullptr};
    auto complaint = [](char *text) {
        seg_set_i16(BOSS_COMPLAINED, 1);
        return text;
    };
    if (i16 hours = game_var(GAME_VAR_EMPTY_PROGRAMMES))
        line[0] = complaint(txt_format(txt_text(TEXT_CANCELLED_HOURS), hours));
    if (i16 adverts = game_var(GAME_VAR_EMPTY_ADVERTS))
        line[1] = complaint(txt_format(txt_text(TEXT_UNAIRED_ADVERTS), adverts));
    i16 winner = game_var(GAME_VAR_AWARD_WINNER), human = human_player();
    if (winner != 0 && winner != human) {
        line[2] = complaint(txt_copy(TEXT_RIVAL_WON_AWARD));
    } else {
        bool complained = seg_i16(BOSS_COMPLAINED) != 0;
        if (!complained && human_image() > 19)
            line[0] = txt_copy(TEXT_NOT_THAT_BAD);
        else if (!complained)
            line[0] = complaint(txt_copy(TEXT_FAILURE));
        if (winner == human)
            line[2] = txt_copy(TEXT_WON_AWARD);
    }
    say(txt_format("#s#s#s", or_empty(line[0]), or_empty(line[1]), or_empty(line[2])));
    for (char *l : line)
        free_text(l);
    set_step(2);
}

// Tomorrow's award unless no award is pending or the player goes, and the outlook.
void outlook()
{
    char *award = !dismissing() && award_daily_jury() == 0 ? award_notice() : nullptr;
    i16 image = human_image();
    char *second = with_name(image < 20 ? TEXT_FIND_ANOTHER_JOB : image < 60 ? TEXT_PAY_ATTENTION : TEXT_THE_BIGGEST);
    say(txt_format("#s#s", or_empty(award), second));
    free_text(award);
    free_text(second);
    set_step(3);
}

void farewell()
{
    i16 image = human_image();
    say(with_name(image < 20 ? TEXT_GET_OUT : image < 75 ? TEXT_GET_CRACKING : TEXT_BEST_OF_LUCK));
    set_step(4);
}

// The end of the review: the room is left, or the boss fires the player named for dismissal.
// The human's dismissal ends the game and leaves the room by itself.
void finish()
{
    close_review();
    i16 fired = game_var(GAME_VAR_DISMISSAL);
    if (fired == 0) {
        room_back();
        return;
    }
    music_leave_room(ROOM_BOSS, 0);
    event_dismiss_player();
    if (fired != human_player())
        room_back();
}

}  // namespace

void room_boss_review_click()
{
    if (seg_i16(GAME_DAY) == 1) {
        first_day_click();
        return;
    }
    switch (step()) {
    case 0: greet(); break;
    case 1:
        if (!dismissing()) {
            complain();
            break;
        }
        [[fallthrough]];  // the player who goes hears no complaints
    case 2: outlook(); break;
    case 3: farewell(); break;
    default: finish(); break;
    }
}

void room_boss_click()
{
    switch (room_substate()) {
    case BOSS_REVIEW: room_boss_review_click(); break;
    case BOSS_TALK: room_boss_menu_click(); break;
    default: break;
    }
}
