// Opening, closing, locking and unlocking doors and containers.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void OpenNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);
void CloseNoun(Game& g, const Word& noun);
void LockNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);
void UnlockNoun(Game& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
