// The office monitor's picture for the programme on air and the seats of the TV family.
#include "sim/day_monitor.h"
#include "sim/schedule.h"

#include "day_fixture.h"

namespace {

class Monitor : public DayState {
protected:
    void SetUp() override
    {
        DayState::SetUp();
        set_time(19, 10);  // slot 2, inside the programme block
        game_var_set(GAME_VAR_WATCHED_CHANNEL, 1);
    }
};

TEST_F(Monitor, a_programme_without_a_picture_shows_its_genres_picture)
{
    struct Case {
        const char *what;
        i16 programme;
        i16 picture;
    } cases[] = {
        {"series of category 1", 1001, 231}, {"series of category 5", 1005, 235},
        {"series with its own picture", 1003, 226}, {"film of genre 3", 7, 223},
        {"nothing on air", 0, MONITOR_CHANNEL_PICTURE},
    };
    for (int n = 1; n <= 5; ++n)
        series_record(n)->category = (u8)n;
    series_record(3)->picture = 226;
    film(7, 3, 10);
    for (const Case &c : cases) {
        schedule_grid(1)->programme[2] = c.programme;
        EXPECT_EQ(broadcast_monitor_picture(), c.picture) << c.what;
    }
}

// Members sit left to right from x 13, 26 pixels after the first and third and 25 after the
// others; the second member stands at x 6 and moves the first seat to 34. At most three are shown.
TEST_F(Monitor, the_family_takes_its_seats_in_member_order)
{
    install_data();
    struct Case {
        u8 flags;      // picture flags of the film: member j is bit {1, 0, 2, 4, 3}[j]
        i16 x[5];      // -1: not shown
    } cases[] = {
        {0x16, {13, -1, 39, 65, -1}},
        {0x1D, {-1, 6, 34, 60, -1}},
        {0x1A, {13, -1, -1, 39, 64}},
    };
    for (const Case &c : cases) {
        film(5, 1, 40)->market_flags = c.flags;
        schedule_grid(1)->programme[2] = 5;
        broadcast_setup_screen(2);
        for (int j = 0; j < 5; ++j) {
            const FamilyFigure *f = family_figure(j);
            if (c.x[j] < 0)
                EXPECT_EQ(f->state, 0) << (int)c.flags << " member " << j;
            else
                EXPECT_EQ(f->x, c.x[j]) << (int)c.flags << " member " << j;
        }
    }
}

}  // namespace
