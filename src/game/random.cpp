/*
 * Draws evenly spread whole numbers from the game's own generator.
 */
#include "game/game.h"

namespace yarne {

int RandomBelow(Game& g, int n) {
    if (n <= 1) return 0;
    std::uniform_int_distribution<int> pick(0, n - 1);
    return pick(g.Rng);
}

int RandomBetween(Game& g, int lo, int hi) {
    // An empty range gives lo too, without using up a draw.
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> pick(lo, hi);
    return pick(g.Rng);
}

}  // namespace yarne
