// The rival tick: one rival per call, walking, waiting or doing one unit of its step's work.
#include "sim/rival.h"

#include "game/building_figures.h"
#include "sim/market.h"
#include "sim/records.h"
#include "sim/rival_advert.h"
#include "sim/rival_advert_pass.h"
#include "sim/rival_deals.h"
#include "sim/rival_measure.h"
#include "sim/rival_office.h"
#include "sim/rival_polish.h"

namespace {

// Gives one rival a turn per call and then hands the turn to the other, so long jobs are cut into
// units. Substate and counter hold a job's progress between turns. A rival still on its way does
// no work; once it has arrived, its step selects the job, and the job or its caller moves on to
// the next step when done.
constexpr i16 FILM_PHASE_LAST = 3;
constexpr i16 POLISH_LAST_SLOT = 14;
constexpr i16 COVERAGE_ENTRIES = 32;
constexpr int SELL_ABOVE_HOURS = 13;

// Takes four turns: phase 0 buys, 1 settles the purchases and refreshes the agency, 2 does
// nothing, and 3 sells if the library holds more than 13 hours, then resets the substate for the
// next user.
void film_agency(int ai, int p)
{
    i16 phase = rival_substate(ai);
    if (phase == 0) {
        rival_buy_films();
    } else if (phase == 1) {
        rival_settle_purchases();
        market_refresh_film_agency();
    } else if (phase == FILM_PHASE_LAST && rival_library_hours(p) > SELL_ABOVE_HOURS) {
        rival_sell_films();
    }
    if (phase >= FILM_PHASE_LAST) {
        rival_set_substate(ai, 0);
        rival_ai_next_step();
    } else {
        rival_set_substate(ai, (i16)(phase + 1));
    }
}

void transmitters(int ai, int p)
{
    i16 ready = rival_transmitter_ready();
    u32 busy = RIVAL_TRANSMITTER_BUSY + (u32)p;
    // No building now: the visit goes to advert upkeep instead, and the busy mark is cleared so
    // that the other rival may build.
    if (ready == 0) {
        rival_check_adverts();
        rival_repair_slots();
        rival_fill_adverts();
        rival_shift_adverts();
        seg_set_u8(busy, 0);
        rival_ai_next_step();
    } else if (ready == 2) {
        // While the station map room is open the work waits, and the counter returns to 0 so that
        // the shared working map is built afresh afterwards.
        rival_set_counter(ai, 0);
        seg_set_u8(busy, 1);
    } else if (ready == 1) {
        seg_set_u8(busy, 1);
        // Counter 0 clears the map and 1 to 32 add one entry each, so the scan starts after 33
        // turns. The scan ends the step itself.
        if (rival_counter(ai) <= COVERAGE_ENTRIES) {
            rival_coverage_step();
            rival_set_counter(ai, (i16)(rival_counter(ai) + 1));
        } else {
            rival_site_scan();
        }
    }
}

// The plan is worked out anew on each turn. The errands move to the next step themselves, so only
// code 0 does it here.
void studio(int p)
{
    switch (rival_studio_plan(p)) {
    case 0: rival_ai_next_step(); break;
    case 1: rival_rent_studio(); break;
    case 2:
    case 3: rival_buy_script(); break;
    case 4: rival_book_studio(); break;
    case 5: rival_cast_production(); break;
    case 6: rival_start_production(); break;
    default: break;
    }
}

void polish(int ai)
{
    rival_polish_schedule();
    // Slots 0 to 14 take one turn each; the polishing ignores slot 0.
    i16 s = (i16)(rival_substate(ai) + 1);
    if (s > POLISH_LAST_SLOT) {
        rival_set_substate(ai, 0);
        rival_ai_next_step();
    } else {
        rival_set_substate(ai, s);
    }
}

// The work of the current step at the rival's door.
void work(int ai, int p)
{
    switch (rival_step(ai)) {
    case STEP_OFFICE: rival_office_step(); break;
    case STEP_AD_AGENCY: rival_visit_ad_agency(); rival_ai_next_step(); break;
    case STEP_FILM_AGENCY: film_agency(ai, p); break;
    case STEP_NEWS: rival_buy_news(); rival_ai_next_step(); break;
    case STEP_TRANSMITTERS: transmitters(ai, p); break;
    case STEP_STUDIO: studio(p); break;
    case STEP_POLISH: polish(ai); break;
    case STEP_BUY_PRESENT: rival_buy_present(); rival_ai_next_step(); break;
    case STEP_GIVE_PRESENT: rival_give_present(); rival_ai_next_step(); break;
    case STEP_SABOTAGE: rival_sabotage(); rival_ai_next_step(); break;
    default: rival_ai_next_step(); break;  // 5, 6, 12 and the day start's 255
    }
}

}  // namespace

void rival_ai_tick()
{
    int ai = rival_current();
    int p = rival_player(ai);
    if (p >= 1 && p <= PLAYER_COUNT && player_record(p)->out_of_game == 0) {
        if (rival_ai_arrived() != 1) {
            const FigureRecord *f = building_figure(p - 1);
            const FigureRecord *h = building_figure(building_human_figure());
            // A visit to the human ends once the rival stands on its target floor and the human is
            // there too, without waiting for arrival.
            if (rival_step(ai) == STEP_VISIT_HUMAN && f->floor == f->target_floor &&
                f->target_floor == h->floor)
                rival_ai_next_step();
        } else {
            work(ai, p);
        }
    }
    // Done even when this rival is out of the game or still walking, otherwise the other one would
    // never get a turn.
    seg_set_u8(RIVAL_CURRENT, ai == 0 ? 1 : 0);
}
