// The run's random numbers: the session's generator (Game::Random), drawn
// from by what is handed it.
#pragma once

#include <random>

namespace yarne {

// A uniform whole number from 0 to n - 1 (0 when n is 1 or less).
int RandomBelow(std::mt19937& random, int n);
// A uniform whole number from lo to hi, both included (lo when hi < lo).
int RandomBetween(std::mt19937& random, int lo, int hi);

}  // namespace yarne
