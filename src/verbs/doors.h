// Opening, closing, locking and unlocking doors and containers.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void OpenNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void CloseNoun(GameParts& g, const Word& noun);
void LockNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void UnlockNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
