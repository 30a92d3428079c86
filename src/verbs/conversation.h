// Talking to creatures and asking them about things.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void TellNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void AskNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
