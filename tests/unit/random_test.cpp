// The random numbers of one seed are pinned: every build of the program, on
// every standard library, plays a seeded game the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "platform/run_options.h"
#include "test_game.h"

namespace yarne {
namespace {

std::vector<int> Draws(int seed, int lo, int hi, int count) {
    testing::TestGame t;
    t.g.Random.seed(static_cast<std::uint32_t>(seed));
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(RandomBetween(t.g, lo, hi));
    return out;
}

TEST(Random, TheFirstNumbersOfASeedArePinned) {
    EXPECT_EQ(Draws(1, 1, 100, 10), (std::vector<int>{42, 100, 73, 94, 1, 13, 31, 100, 15, 24}));
    EXPECT_EQ(Draws(1, 0, 5, 10), (std::vector<int>{2, 5, 4, 5, 0, 0, 1, 5, 0, 1}));
    EXPECT_EQ(Draws(42, -3, 3, 10), (std::vector<int>{-1, 2, 3, -2, 2, 2, 1, 1, -2, 0}));
    testing::TestGame t;
    t.g.Random.seed(1);
    std::vector<int> below;
    for (int i = 0; i < 10; ++i) below.push_back(RandomBelow(t.g, 7));
    EXPECT_EQ(below, (std::vector<int>{2, 6, 5, 6, 0, 0, 2, 6, 1, 1}));
}

TEST(Random, AnEmptyOrSingleRangeDrawsNothing) {
    testing::TestGame t;
    t.g.Random.seed(9);
    EXPECT_EQ(RandomBelow(t.g, 1), 0);
    EXPECT_EQ(RandomBelow(t.g, 0), 0);
    EXPECT_EQ(RandomBetween(t.g, 5, 5), 5);
    EXPECT_EQ(RandomBetween(t.g, 5, 2), 5);
    std::mt19937 fresh(9);
    EXPECT_EQ(t.g.Random(), fresh());
}

#ifdef __GLIBCXX__
// Where the library's own distribution uses the same mapping (GNU's does for
// a 32-bit generator), games seeded before the mapping was written out play
// on unchanged.
TEST(Random, MatchesTheGnuLibrarysDistribution) {
    for (int seed : {1, 2, 99, 12345}) {
        std::mt19937 reference(static_cast<std::uint32_t>(seed));
        testing::TestGame t;
        t.g.Random.seed(static_cast<std::uint32_t>(seed));
        for (int i = 0; i < 2000; ++i) {
            const int lo = -50 + i % 37;
            const int hi = lo + i % 301;
            std::uniform_int_distribution<int> pick(lo, hi);
            if (hi > lo) {
                ASSERT_EQ(RandomBetween(t.g, lo, hi), pick(reference)) << seed << " " << i;
            }
        }
    }
}
#endif

// An unseeded run takes the clock's microseconds (the low 32 bits), as read
// by the standard clock: not its seconds, nor its milliseconds.
TEST(Random, TheClockSeedIsTheClocksMicroseconds) {
    const auto micros = [] {
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
    };
    const std::uint32_t before = micros();
    const std::uint32_t seed = ClockSeed();
    const std::uint32_t after = micros();
    EXPECT_LE(static_cast<std::uint32_t>(seed - before),
              static_cast<std::uint32_t>(after - before));
}

}  // namespace
}  // namespace yarne
