// The image share an audience needs: the advertising agency compares it with the player's image.
#include "sim/station_cost.h"

#include "sim/records.h"

i32 station_cost_per_viewers(int p, i32 amount)
{
    i64 v = (i64)station_block(p)->totals.reach * VIEWERS_PER_REACH;
    i64 d = v / 100;
    if (d == 0)
        return 0;
    return (i32)((amount + v / 200) / d);
}
