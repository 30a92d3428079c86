// Turning, pushing, pulling and playing things; changing places; the magic word.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void TurnNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);
void PushNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);
void PullNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);
void PlayNoun(Game& g, const Word& noun);
void ChangeLocations(Game& g, const Word& noun);
void SayMagicWord(Game& g);

}  // namespace yarne
