// Talking to creatures and asking them about things.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void TalkTo(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void AskAbout(GameParts& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
