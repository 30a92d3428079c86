// Eating, drinking, reading, and lights.
#pragma once

#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void EatNoun(Game& g, const Word& noun);
void DrinkNoun(Game& g, const Word& noun);
void ReadNoun(Game& g, const Word& noun);
void LightNoun(Game& g, const Word& noun);
void ExtinguishNoun(Game& g, const Word& noun);

// The end of EAT and DRINK, given the thing's number and its word in lower
// case: the thing goes down, is used up when it can be moved, and may poison
// the player.
void Swallow(Game& g, int n, std::string_view noun);

}  // namespace yarne
