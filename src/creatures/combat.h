// The player's attacks: bare hands or a weapon, shooting, throwing.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void Attack(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void Fire(GameParts& g, const Word& noun, const Word& preposition, const Word& object);
void ThrowNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
