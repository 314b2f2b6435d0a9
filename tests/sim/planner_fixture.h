// A small planner state for the planner rules, the planner room and the office: the drawing
// scene of the interface tests (room view, tile sets, a font whose glyphs read back as text),
// the record arrays, player 1 the human, and a few game texts of our own so that a warning's
// text number can be read off the screen.
#pragma once
#include "game/room_manager.h"
#include "runtime/clock.h"
#include "runtime/mem.h"
#include "runtime/seg.h"
#include "ui/ui_window.h"
#include "runtime/txt_table.h"
#include "ui/ui_popup.h"
#include "ui/ui_fixture.h"
#include "sim/day.h"
#include "sim/planner.h"
#include "sim/records.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

class PlannerState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui_fixture::set_up_scene();
        seg_set_u32(FILM_RECORDS_FIELD, mem_calloc(FILM_COUNT + 1, sizeof(FilmRecord)));
        seg_set_u32(SERIES_RECORDS_FIELD, mem_calloc(SERIES_COUNT + 1, sizeof(SeriesRecord)));
        seg_set_u32(SCRIPT_RECORDS_FIELD, mem_calloc(SCRIPT_COUNT + 1, sizeof(ScriptRecord)));
        seg_set_i16(HUMAN_PLAYER, 1);
        seg_set_i16(GAME_DAY, 3);
        game_var_set(GAME_VAR_ROOM_OWNER, 1);
        // The warning texts: text 89 keeps only the text it frames.
        set_text(89, "#s");
        set_text(TEXT_SLOT_OVER, "OVER");
        set_text(TEXT_SLOT_ON_AIR, "SHOWN");
        set_text(TEXT_ENDS_AT_1AM, "ONEAM");
        set_text(TEXT_ONLY_ONCE, "ONCE");
        at(19, 0);
    }

    void set_text(i16 n, const char *s)
    {
        u32 h = mem_calloc((u16)(std::strlen(s) + 1), 1);
        std::memcpy(mem_ptr(h), s, std::strlen(s));
        seg_set_u32(TXT_TABLE + 4u * (u32)n, h);
    }
    void at(i16 hour, i16 minute)
    {
        seg_set_i16(GAME_HOUR, hour);
        seg_set_i16(GAME_MINUTE, minute);
    }
    FilmRecord *film(int f, u8 length, u8 genre = 1)
    {
        FilmRecord *r = film_record(f);
        r->length = length;
        r->genre = genre;
        return r;
    }
    SeriesRecord *series(int n, u8 length = 1)
    {
        SeriesRecord *r = series_record(n);
        r->length = length;
        return r;
    }
    // Puts programme v (a film, or 1000 + n) on shelf g of player p at place k.
    void shelve(int p, int g, int k, i16 v)
    {
        LibraryShelves *l = library_shelves(p);
        l->items[g][k] = g == SHELF_SERIES ? (i16)(v - PROGRAMME_SERIES_BASE) : v;
        if (l->count[g] < k + 1)
            l->count[g] = (u8)(k + 1);
    }
    ScheduleGrid *grid(int p = 1) { return schedule_grid(p); }
    // The text of the warning on the screen since the last call ("" for none), and the popup
    // room it opened closed again by hand.
    std::string take_warning()
    {
        if (seg_i16(ROOM_CURRENT) != ROOM_POPUP_WARNING)
            return "";
        std::string t = ui_fixture::read_text(37, 84, 240);
        seg_set_i16(ROOM_CURRENT, 0);
        seg_set_i16(ROOM_STACK_TOP, 0);
        seg_set_i16(WINDOW_STACK_COUNT, 0);
        for (int s = 1; s < UI_POPUP_SLOTS; ++s)
            seg_set_u32(UI_POPUP_SAVED + 4u * (u32)s, 0);
        return t;
    }
};
