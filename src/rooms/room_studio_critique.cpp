// The production manager's critique: how good the planned episode would come out, as a share of
// its potential, and which side lets it down, the cast or the equipment.
#include "rooms/room_studio.h"

#include "game/room_manager.h"
#include "runtime/gfx_present.h"
#include "runtime/image_fields.h"
#include "runtime/mem.h"
#include "runtime/txt_font.h"
#include "runtime/txt_format.h"
#include "runtime/txt_table.h"
#include "sim/records.h"
#include "sim/studio.h"
#include "ui/ui_window.h"

namespace {

constexpr i16 TEXT_NO_CAST = 352;
constexpr i16 TEXT_GOOD = 353;
constexpr i16 TEXT_NEAT = 354;
constexpr i16 TEXT_POOR = 355;
constexpr i16 TEXT_CATASTROPHE = 356;
constexpr i16 TEXT_PARTICULARLY_BAD = 357;
constexpr i16 TEXT_SHABBY_SCENE = 358;
constexpr i16 TEXT_AVERAGE_ACTORS = 359;
constexpr i16 TEXT_CONGRATULATIONS = 360;

// The side that scores lower is named: the scene when the cast scores higher, else the actors.
i16 weaker_side(const StudioScore &sc)
{
    // Both sides become whole percentages, and a side without weight counts as 0 instead of
    // dividing by zero. With 3 of 4 cast points (75) against 2 of 3 equipment points (66) the
    // scene is named. A tie, or a difference lost in the truncation, names the actors.
    i32 cast = sc.cast_weight == 0 ? 0 : sc.cast_points * 100 / sc.cast_weight;
    i32 equipment = sc.equipment_weight == 0 ? 0 : sc.equipment_points * 100 / sc.equipment_weight;
    return cast > equipment ? TEXT_SHABBY_SCENE : TEXT_AVERAGE_ACTORS;
}

}  // namespace

// Works out the texts without drawing anything. Every case that cannot be scored yet returns the
// preset c, the no-cast headline without a second line.
StudioCritique room_studio_critique_texts(i16 s)
{
    StudioCritique c = {TEXT_NO_CAST, 0, 0};
    if (s < 1 || s > STUDIO_COUNT)
        return c;
    const StudioRecord *st = studio_record(s);
    // These checks must come before the lookups below, because script and episode - 1 serve as
    // record and array indices. A screenplay just booked by room_studio_drop_to_studio has lists =
    // episode - 1 and therefore stops here until a list is written.
    if (st->script < 1 || st->script > SCRIPT_COUNT || st->episode < 1 || st->episode > 10 ||
        st->lists < st->episode)
        return c;
    const ScriptEpisode &ep = script_record(st->script)->episodes[st->episode - 1];
    // Entries of kind 0 are skipped; a single other role without a choice is enough to withhold
    // the critique.
    for (const ScriptRole &role : ep.roles)
        if (role.kind != 0 && role.choice == 0)
            return c;
    StudioScore sc = studio_episode_score(st->script, st->episode);
    // With no weight on either side both percentages are 0, so weaker_side names the actors.
    if (sc.cast_weight + sc.equipment_weight == 0)
        return {TEXT_CATASTROPHE, TEXT_PARTICULARLY_BAD, weaker_side(sc)};
    // A potential of 0 is replaced by 1 because it is the divisor below.
    i16 m = ep.potential == 0 ? (i16)1 : (i16)ep.potential;
    i32 q = (i32)studio_episode_quality(st->script, st->episode) * 100 / m;
    // The limits are exclusive. A quality of 45 with a potential of 60 gives 75, the neat
    // headline; exactly 80 is still neat, 60 is poor and 40 a catastrophe. Only the best grade
    // names no weaker side.
    if (q > 80)
        return {TEXT_GOOD, TEXT_CONGRATULATIONS, 0};
    i16 headline = q > 60 ? TEXT_NEAT : q > 40 ? TEXT_POOR : TEXT_CATASTROPHE;
    return {headline, TEXT_PARTICULARLY_BAD, weaker_side(sc)};
}

void room_studio_critique()
{
    ui_window_box_std(DLG_OPEN, UI_BOX_CRITIQUE);
    StudioCritique c = room_studio_critique_texts(game_var(GAME_VAR_STUDIO_SHOWN));
    char *second = c.second == 0 ? nullptr
                 : c.remark == 0 ? txt_copy(c.second)
                                 : txt_format(txt_text(c.second), txt_text(c.remark));
    char *text = second == nullptr ? txt_copy(c.headline)
                                   : txt_format("#s~#s", txt_text(c.headline), second);
    // The second line is only an ingredient of the joined text, so it is freed once txt_format has
    // read it.
    if (second)
        mem_free(mem_handle(second));
    txt_draw_box_on_free(96, 24, text, 19, 1, room_view());
    gfx_present();
    room_set_substate(STUDIO_CRITIQUE);
}
