// The award's three-day cycle: on the first day a kind is chosen, on the second the players
// collect points (the broadcast engine and the studios add them), on the third a jury names the
// winner, who gains image at the others' cost. A tie keeps the points one more day.
#include "sim/event.h"

#include "runtime/game_vars.h"
#include "runtime/image_fields.h"
#include "runtime/rand.h"
#include "runtime/seg.h"
#include "sim/broadcast.h"
#include "sim/finance.h"
#include "sim/records.h"

namespace {

// Runs the award from AWARD_CYCLE modulo 3: award_daily_jury chooses a kind in phase 0 and judges
// in phase 2. Kind, points and cycle live in the game's segment, and kind 0 means no award is
// running. Scores combine points with affection and decide both the winner and the percentage
// shares. The cycle is not advanced here, only set back by one on a tie.
constexpr i16 PHASE_CHOOSE = 0;
constexpr i16 PHASE_JURY = 2;
constexpr i16 KINDS_EARLY = 2;   // up to day 4 only the first two kinds are given
constexpr i16 KINDS_ALL = 4;
constexpr i16 EARLY_DAYS = 4;
constexpr i16 TEXT_NO_WINNER = 43;
constexpr i16 TEXT_OTHER_WON = 344;
constexpr i16 TEXT_YOU_WON = 345;
constexpr i16 TEXT_TIE = 346;

i16 points(int p) { return seg_i16(AWARD_POINTS + 2u * (u32)p); }
void set_points(int p, i16 v) { seg_set_i16(AWARD_POINTS + 2u * (u32)p, v); }
bool in_game(int p) { return player_record(p)->out_of_game == 0; }

void choose_kind()
{
    i16 day = seg_i16(GAME_DAY);
    seg_set_i16(AWARD_KIND, rand_range(day <= EARLY_DAYS ? KINDS_EARLY : KINDS_ALL, (u16)day));
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        set_points(p, 0);
}

void judge()
{
    i16 kind = seg_i16(AWARD_KIND);
    i16 human = human_player();
    i16 w = award_best_player();
    if (w == 0) {
        // Two zero scores are enough to show that nobody scored, as a third player with more would
        // have won alone.
        if (award_player_score(1) == 0 && award_player_score(2) == 0) {
            message_post(TEXT_NO_WINNER, human, kind, 0, 0, 0, 0);
            seg_set_i16(AWARD_KIND, 0);
        } else {
            // Kind and points stay. A cycle of 5 drops to 4, phase 1, and the jury meets again
            // once it is back at 5.
            seg_set_i16(AWARD_CYCLE, (i16)(seg_i16(AWARD_CYCLE) - 1));
            message_post(TEXT_TIE, human, kind, 0, 0, 0, 0);
        }
        return;
    }
    game_var_set(GAME_VAR_AWARD_WINNER, w);
    i16 bonus = kind >= 1 && kind <= KINDS_ALL ? seg_i16(AWARD_BONUS + 2u * (u32)kind) : 0;
    int active = 0;
    for (int p = 1; p <= PLAYER_COUNT; ++p)
        active += in_game(p);
    i16 d[4] = {0, 0, 0, 0};
    for (int p = 1; p <= PLAYER_COUNT; ++p) {
        // The winner keeps one point, so with the kind back at 0 its share reads 100 percent until
        // choose_kind clears the points.
        set_points(p, p == w ? 1 : 0);
        if (p == w)
            d[p] = bonus;
        else if (in_game(p))
            d[p] = (i16)(active == 3 ? -(bonus / 2) : -bonus);
    }
    if (active >= 2)
        broadcast_apply_image_changes(d);
    if (w == human)
        message_post(TEXT_YOU_WON, human, kind, 0, 0, 0, 0);
    else
        message_post(TEXT_OTHER_WON, human, kind, w, 0, 0, 0);
    seg_set_i16(AWARD_KIND, 0);
}

}  // namespace

i16 award_player_score(i16 p)
{
    // Without points a player scores 0, however high its affection.
    if (p < 1 || p > PLAYER_COUNT || !in_game(p) || points(p) == 0)
        return 0;
    i16 a = player_record(p)->affection;
    // For kind 1, 6 points and affection 9 give 6 + 4 = 10.
    switch (seg_i16(AWARD_KIND)) {
    case 1:
    case 4: return (i16)(points(p) + a / 2);
    case 2: return (i16)(points(p) + a);
    case 3: return (i16)(points(p) + a / 3);
    default: return points(p);
    }
}

i16 award_best_player()
{
    i16 best = 0, best_score = 0;
    for (i16 p = 1; p <= PLAYER_COUNT; ++p) {
        i16 s = award_player_score(p);
        // The best == 0 test makes player 1 the first candidate even with a score of 0.
        if (best == 0 || s > best_score) {
            best = p;
            best_score = s;
        }
    }
    // Players out of the game also score 0, so they are skipped here and cannot cause a tie.
    for (i16 p = 1; p <= PLAYER_COUNT; ++p)
        if (p != best && in_game(p) && award_player_score(p) == best_score)
            return 0;
    return best;
}

i16 award_daily_jury()
{
    i16 phase = (i16)(seg_i16(AWARD_CYCLE) % 3);
    i16 kind = seg_i16(AWARD_KIND);
    if (phase == PHASE_CHOOSE && kind == 0)
        choose_kind();
    else if (phase == PHASE_JURY && kind != 0)
        judge();
    // The cycle is read again because a tie in judge has just set it back.
    return (i16)(seg_i16(AWARD_CYCLE) % 3);
}

i16 award_share_percent(i16 p)
{
    i32 sum = 0;
    for (i16 q = 1; q <= PLAYER_COUNT; ++q)
        sum += award_player_score(q);
    if (sum == 0)
        return 0;
    // Shares are cut to whole percents, so three equal scores give 33 each.
    return (i16)((i32)award_player_score(p) * 100 / sum);
}
