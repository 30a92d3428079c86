// Eating, drinking, reading, and lights.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void EatNoun(Game& g, const Word& noun);
void DrinkNoun(Game& g, const Word& noun);
void ReadNoun(Game& g, const Word& noun);
void LightNoun(Game& g, const Word& noun);
void ExtinguishNoun(Game& g, const Word& noun);

}  // namespace yarne
