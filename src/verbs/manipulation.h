// Turning, pushing, pulling and playing things; changing places; the magic word.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void TurnNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void PushNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void PullNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void PlayNoun(GameParts& g, const Word& noun);
void ChangeLocationsNoun(GameParts& g, const Word& noun);
void SayMagicWord(GameParts& g);

}  // namespace yarne
