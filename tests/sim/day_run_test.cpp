// Ten game days in process from the new-game state with the automatic planning: the day log's
// lines, balanced images after every programme block, the daily shift of the plan, the balance
// identity of the human's statistics, and that the same start gives the same ten days.
#include "day_run.h"

#include <regex>

namespace {

constexpr int DAYS = 10;

TEST_F(DayRun, ten_days_from_the_new_game_state)
{
    std::vector<u8> first_state;
    std::string first = run(&first_state, DAYS);
    std::regex line("DAY ([0-9]+) p([123]) money=(-?[0-9]+) img=([0-9]+) stations=([0-9]+) "
                    "archive=([0-9]+) contracts=([0-9]+)");
    std::stringstream lines(first);
    std::string l;
    int count = 0;
    while (std::getline(lines, l)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        int day = 1 + count / 3;
        EXPECT_EQ(std::stoi(m[1]), day) << l;
        EXPECT_EQ(std::stoi(m[2]), 1 + count % 3) << l;
        if (count % 3 == 0) {
            EXPECT_EQ(std::stol(m[3]), (long)openings[day - 1]) << l;
        }
        EXPECT_GE(std::stoi(m[5]), 1) << l;  // every player owns its first transmitter
        ++count;
    }
    EXPECT_EQ(count, 3 * (DAYS + 1));
    EXPECT_EQ(seg_i16(GAME_DAY), DAYS + 1);
    // The automatic planning filled the human's evening from its library; its spots aired.
    int planned = 0;
    for (int s = 1; s <= 7; ++s)
        planned += schedule_yesterday(1)->programme[s] != 0;
    EXPECT_GT(planned, 0);
    EXPECT_GT(aired, 0);
    EXPECT_GT(paid, 0);

    openings.clear();
    contract = 0;
    aired = 0;
    std::vector<u8> second_state;
    std::string second = run(&second_state, DAYS);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first_state == second_state);
}

}  // namespace
