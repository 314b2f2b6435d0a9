// The world's generated resources against the rules the game relies on: the whole set passes
// the invariant pass, and each kind of broken data is caught by the rule that guards it.
#include "news.h"
#include "rscgen.h"
#include "runtime/seg.h"
#include "world_check.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Both generators append to the same vector, so world and news resources are checked together as
// one set.
std::vector<Resource> generated()
{
    std::vector<Resource> all;
    world_resources(all);
    news_resources(all);
    return all;
}

// Returns the first match, or null if the number is absent. The pointer goes into the vector and
// is valid only until the vector reallocates or dies.
Resource *find(std::vector<Resource> &all, int number)
{
    for (Resource &r : all)
        if (r.number == number)
            return &r;
    return nullptr;
}

TEST(WorldData, the_generated_world_passes_every_rule)
{
    std::vector<Resource> all = generated();
    // Four of these are whole tables of fixed records: 201 is 201 records of 23 bytes, and 202,
    // 203 and 204 are 51 records of 57, 435 and 24 bytes. The cases further down compute their
    // offsets with the same record sizes.
    static const struct {
        int number;
        size_t bytes;
    } SIZES[] = {{201, 4623}, {202, 2907}, {203, 22185}, {204, 1224}, {208, 6084}, {43, 37605}};
    for (const auto &s : SIZES) {
        Resource *r = find(all, s.number);
        ASSERT_NE(r, nullptr) << s.number;
        EXPECT_EQ(r->bytes.size(), s.bytes) << s.number;
    }
    ASSERT_NE(find(all, 164), nullptr);
    EXPECT_GE(find(all, 164)->bytes.size(), 4578u);
    std::string why;
    EXPECT_EQ(world_check(all, why), 0) << why;
}

TEST(WorldData, generation_is_deterministic_and_leaves_the_callers_image_alone)
{
    // A non-zero pattern makes stray writes visible, including zeroing, if generation touches the
    // caller's image.
    std::memset(seg_image, 0x5A, SEG_IMAGE_SIZE);
    std::vector<Resource> a, b;
    world_resources(a);
    for (u32 i = 0; i < SEG_IMAGE_SIZE; ++i)
        ASSERT_EQ(seg_image[i], 0x5A) << i;
    world_resources(b);
    // Must hold before the loop, which indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].number, b[i].number);
        EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].number;
    }
    // Clears the pattern so that later tests in this process do not start from it.
    std::memset(seg_image, 0, SEG_IMAGE_SIZE);
}

// Offsets in the new-game state: the figures, the floors, the numbered regions.
constexpr size_t STATE_FIGURES = 23350;
// The floors follow 194 bytes of figures; one floor takes 122 bytes, so floor 8 starts at
// STATE_FLOORS + 976.
constexpr size_t STATE_FLOORS = 23350 + 194;
constexpr size_t STATE_GAME_VARS = 25297;
constexpr size_t STATE_GAME_SPEED = 35498;
constexpr size_t STATE_TRENDS = 37173;

TEST(WorldData, each_broken_rule_is_reported_by_its_own_check)
{
    // One case overwrites a single byte at offset at of a resource; rule is the text the resulting
    // message must begin with.
    struct Case {
        const char *what;
        int resource;
        size_t at;
        u8 value;
        const char *rule;
    };
    // Tables 201 to 204 are indexed by the number itself, so film 29 is at 29 * 23 and its changed
    // byte at 671. The 18-byte film records in 43 start with film 1, so film 58 is at 57 * 18 and
    // its byte at 1030.
    const Case cases[] = {
        {"film 29 too long for its slot", 201, 29 * 23 + 4, 6, "special films"},
        {"film 58 put on the market", 43, 57 * 18 + 4, 1, "special films"},
        {"series 19 two blocks long", 202, 19 * 57 + 35, 2, "series"},
        {"screenplay 24 made a series", 203, 24 * 435 + 5, 0x3, "screenplays"},
        {"a target film on the market", 43, 149 * 18 + 4, 1, "screenplays"},
        {"contract 5 without payment", 204, 5 * 24 + 16, 0, "contracts"},
        {"a door on floor 1", 43, STATE_FLOORS + 122 + 20, 1, "floors"},
        {"a door off the board columns", 43, STATE_FLOORS + 2 * 122, 100, "floors"},
        {"the boss out of slot 2", 43, STATE_FLOORS + 8 * 122 + 30 + 2, 1, "floors"},
        {"a figure that never moves", 43, STATE_FIGURES + 30 + 26, 0, "figures"},
        {"the clock frozen", 43, STATE_GAME_VARS + 2 * 102, 1, "starting state"},
        {"game speed 0", 43, STATE_GAME_SPEED, 0, "starting state"},
        {"a trend factor changed", 43, STATE_TRENDS + 2, 14, "starting state"},
        {"a station of 208 differing from 43", 208, 2132 + 462 + 3 * 14 + 4, 1, "state and tables"},
    };
    const std::vector<Resource> good = generated();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that only one rule is broken at a time and an earlier
        // change cannot trigger the report.
        std::vector<Resource> all = good;
        Resource *r = find(all, c.resource);
        ASSERT_NE(r, nullptr);
        ASSERT_LT(c.at, r->bytes.size());
        r->bytes[c.at] = c.value;
        // The payment takes four bytes; clearing just the first could leave a non-zero amount.
        if (c.resource == 204)
            std::memset(r->bytes.data() + c.at, 0, 4);
        std::string why;
        EXPECT_EQ(world_check(all, why), -1);
        // rfind with position 0 matches only at the start, so the rule name must open the message
        // and not merely occur in it.
        EXPECT_EQ(why.rfind(c.rule, 0), 0u) << why;
    }
}

TEST(WorldData, a_state_of_the_wrong_size_is_refused)
{
    std::vector<Resource> all = generated();
    // One byte short is enough: 37604 instead of 37605. The message only has to mention the
    // resource number somewhere.
    find(all, 43)->bytes.pop_back();
    std::string why;
    EXPECT_EQ(world_check(all, why), -1);
    EXPECT_NE(why.find("43"), std::string::npos) << why;
}

}  // namespace
