// Shared helpers of the broadcast engine's files: the per-player values of the current hour.
#pragma once
#include "runtime/seg.h"
#include "shell/types.h"
#include "sim/records.h"

inline bool broadcast_active(int p) { return player_record(p)->out_of_game == 0; }
inline i16 broadcast_value(int p) { return seg_i16(PROGRAMME_VALUE + 2u * (u32)p); }
inline void broadcast_set_value(int p, i16 v) { seg_set_i16(PROGRAMME_VALUE + 2u * (u32)p, v); }
inline u8 broadcast_genre(int p) { return seg_u8(PROGRAMME_GENRE + (u32)p); }
inline void broadcast_set_genre(int p, u8 g) { seg_set_u8(PROGRAMME_GENRE + (u32)p, g); }
inline i8 broadcast_news(int p) { return seg_i8(NEWS_VALUE + (u32)p); }
// Viewers of a share: (share x reach / 100) x 2,464, in the game's 32-bit arithmetic (wrapping).
inline i32 broadcast_viewers(i32 share, i32 reach)
{
    i32 hundredths = (i32)((u32)share * (u32)reach) / 100;
    return (i32)((u32)hundredths * (u32)VIEWERS_PER_REACH);
}
// The programme block of slot s (1..7).
void broadcast_programme_block(int s);
// The advert block of slot s (1..7).
void broadcast_advert_block(int s);
