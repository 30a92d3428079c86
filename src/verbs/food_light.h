// Eating, drinking, reading, and lights.
#pragma once

#include <string_view>

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void EatNoun(GameParts& g, const Word& noun);
void DrinkNoun(GameParts& g, const Word& noun);
void ReadNoun(GameParts& g, const Word& noun);
void LightNoun(GameParts& g, const Word& noun);
void ExtinguishNoun(GameParts& g, const Word& noun);

// The end of EAT and DRINK, given the thing's number and its word in lower
// case: the thing goes down, is used up when it can be moved, and may poison
// the player.
void Swallow(GameParts& g, int n, std::string_view noun);

}  // namespace yarne
