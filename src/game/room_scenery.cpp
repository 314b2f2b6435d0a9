// The rooms' static scenery, drawn by the room set-up into the room view: the office pile and
// desk props, the film agency's picture, the estate agent's piles and the screenplays on the
// agency desk.
#include "game/room_anim.h"

#include "game/room_anim_parts.h"
#include "game/room_manager.h"
#include "game/room_setup.h"
#include "runtime/game_vars.h"
#include "runtime/rand.h"
#include "runtime/seg_init_data.h"

namespace {

using namespace room_anim;

constexpr i16 OFFICE_PILE_DRAWN_MAX = 36;
constexpr i16 OFFICE_PILE_BASE_X = 155;
constexpr i16 OFFICE_PILE_BASE_Y = 72;
constexpr i16 NOTICE_WITH_LETTER = 41;
constexpr u16 SALT_PAPERS = 0x0D00;  // the piles' jitter, apart from the rules' chances
constexpr int GAME_VAR_DESK_FIRST = 42;  // words 42..46: x of the five desk screenplays
constexpr int GAME_VAR_NOTICE_BASE_WORD = 58;

void blit(int sheet_slot, i16 n, i16 x, i16 y)
{
    u32 e = entry(sheet_slot, n);
    if (e)
        gfx_blit_to_view(e, x, y);
}

void clip_view_rows(i16 bottom) { *gfx_clip() = ClipWindow{1, 0, 0, 320, bottom}; }

}  // namespace

void room_draw_office_pile()
{
    i16 count = game_var(GAME_VAR_OFFICE_PILE);
    if (count > OFFICE_PILE_DRAWN_MAX)
        count = OFFICE_PILE_DRAWN_MAX;
    if (count <= 0)
        return;
    gfx_clip_room_view();
    blit(0, 2, 122, 69);
    if (count <= 6) {
        for (i16 r = 0; r < count - 1; ++r) {
            u32 row = ROOM_OFFICE_SMALL_PILE + 6u * (u32)r;
            blit(0, seg_i16(row + 4), (i16)(OFFICE_PILE_BASE_X + seg_i16(row)),
                 (i16)(OFFICE_PILE_BASE_Y + seg_i16(row + 2)));
        }
        return;
    }
    for (i16 k = (i16)(count - 6); k >= 0; --k) {
        u32 at = ROOM_OFFICE_PILE + 4u * (u32)k;
        blit(0, 7, seg_i16(at), seg_i16(at + 2));
    }
}

void room_draw_office_props()
{
    i16 owner = room_owner();
    if (owner < 1 || owner > 3)
        return;
    i16 v = game_var(GAME_VAR_NOTICE_BASE_WORD + owner);
    if (v == 0)
        return;
    gfx_clip_room_view();
    blit(0, 9, 176, 76);
    if (v == NOTICE_WITH_LETTER)
        blit(0, 10, 196, 88);
}

void room_draw_film_agency_picture()
{
    static const i16 AT[4][2] = {{161, 27}, {160, 34}, {160, 38}, {160, 28}};
    i16 n = game_var(GAME_VAR_FILM_AGENCY_PICTURE);
    if (n < 188 || n > 191)
        return;
    gfx_clip_room_view();
    blit(4, 1, AT[n - 188][0], AT[n - 188][1]);
}

void room_draw_estate_piles()
{
    static const i16 PILE_INDEX[ESTATE_PILES_MAX + 1] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3};
    i16 piles = game_var(GAME_VAR_ESTATE_PILES);
    piles = piles < 0 ? (i16)0 : piles > ESTATE_PILES_MAX ? (i16)ESTATE_PILES_MAX : piles;
    clip_view_rows(113);
    i16 index = PILE_INDEX[piles];
    game_var_set(GAME_VAR_ESTATE_PILE_SHEET, index);
    const u8 *picture = seg_ptr(ROOM_ESTATE_PILE_PICTURES + 2u * (u32)index);
    blit(1, 1, picture[0], picture[1]);
    // Four paper stacks, the back one first, each paper a little askew.
    for (i16 n = 3; n >= 0; --n) {
        const u8 *at = seg_ptr(ROOM_ESTATE_STACKS + 2u * (u32)n);
        i16 y = at[1];
        for (i16 i = 1; i <= piles / 2 + n - 3; ++i) {
            i16 dx = (i16)(rand_range(3, (u16)(SALT_PAPERS + i)) - 2);
            blit(0, i % 2 ? (i16)1 : (i16)2, (i16)(at[0] + dx), y);
            y = (i16)(y - (i % 2 ? 7 : 5));
        }
    }
    // Eight columns of files, the higher the more houses are for sale.
    for (i16 i = 0; i < 8; ++i) {
        const u8 *at = seg_ptr(ROOM_ESTATE_FILES + 2u * (u32)i);
        i16 files = (i16)(piles * 6 / 10 - i / 2);
        for (i16 k = 0; k < files; ++k)
            blit(0, i % 2 ? (i16)4 : (i16)3, at[0], (i16)(at[1] - 4 * k));
    }
}

void room_draw_desk_items()
{
    clip_view_rows(113);
    for (i16 j = 0; j < 5; ++j) {
        i16 x = game_var(GAME_VAR_DESK_FIRST + j);
        if (x >= 1)
            blit(3, (i16)(18 + j), x, 100);
    }
}
