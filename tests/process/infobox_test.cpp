// Information cards as a process: in the film agency the pointer rests on the dealer's first offer
// and then on the money display, each time followed by a rest where nothing lies under it. The
// script repeats its round, so it works whenever the game reaches the room; the screenshots are
// judged by what they show: the card's place holds the card while the pointer rests there and
// exactly what it held before once the pointer has moved on.
#include "process/game_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Area {
    int x1, y1, x2, y2;  // pixels, inclusive
};
constexpr Area FILM_CARD = {168, 8, 311, 103};   // cells 21..38 x 1..13 above the status panel
constexpr Area MONEY_CARD = {136, 72, 207, 111};  // cells 17..25 x 9..13, the part over the room

bool same_area(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b, Area r)
{
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if (a[(size_t)(y * 320 + x)] != b[(size_t)(y * 320 + x)])
                return false;
    return true;
}

TEST(InfoboxProcess, a_card_shows_where_the_pointer_rests_and_leaves_no_trace)
{
    fs::path dir = game_stage("infobox");
    // One round: rest, the first offer, rest, the money display, rest (a point of the room
    // with nothing under it, away from both cards).
    const struct { int dx, x, y; } steps[] = {{0, 20, 110}, {700, 84, 90}, {1400, 20, 110},
                                              {2100, 170, 130}, {2800, 20, 110}};
    const int round = 3500, rounds = 6;
    std::vector<std::string> moves, shots;
    std::vector<std::vector<fs::path>> files(rounds);
    for (int r = 0; r < rounds; ++r)
        for (size_t k = 0; k < std::size(steps); ++k) {
            int t = 4000 + r * round + steps[k].dx;
            moves.push_back(std::to_string(t) + ":" + std::to_string(steps[k].x) + ":" + std::to_string(steps[k].y));
            files[(size_t)r].push_back(dir / ("r" + std::to_string(r) + "_" + std::to_string(k) + ".bmp"));
            shots.push_back(files[(size_t)r].back().string() + ":" + std::to_string(t + 600));
        }
    Game g = game_launch(dir, {"QUENBO_SPEED=8", "QUENBO_CLOCK=1", "QUENBO_NEWGAME=1", "QUENBO_ROOM=8@2000",
                               "QUENBO_ABSMOVES=" + game_script_list(moves),
                               "QUENBO_SCREENSHOT=" + game_script_list(shots)});
    std::string log = game_wait_for(g, {"QUENBO_ROOM: Raum 8 betreten"}, 60);
    ASSERT_NE(log.find("QUENBO_ROOM: Raum 8 betreten"), std::string::npos) << log;
    log = game_wait_for(g, {}, 90, {files.back().back()});
    EXPECT_EQ(game_stop(g), 0) << log;

    // A round counts once all five shots are of the agency: the rests agree with each other.
    int film_rounds = 0, money_rounds = 0;
    for (int r = 0; r < rounds; ++r) {
        std::vector<std::vector<uint8_t>> px;
        for (const fs::path &f : files[(size_t)r])
            px.push_back(game_screenshot(f));
        bool whole = true;
        for (const auto &p : px)
            whole = whole && p.size() == 64000;
        if (!whole || !same_area(px[0], px[2], FILM_CARD) || !same_area(px[2], px[4], MONEY_CARD))
            continue;
        film_rounds += !same_area(px[1], px[0], FILM_CARD);
        money_rounds += !same_area(px[3], px[2], MONEY_CARD);
    }
    EXPECT_GE(film_rounds, 1) << "no round showed the offer's card and then its place as before\n" << log;
    EXPECT_GE(money_rounds, 1) << "no round showed the money card and then its place as before\n" << log;
    fs::remove_all(dir);
}

}  // namespace
