// The player's attacks: bare hands or a weapon, shooting, throwing.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void Attack(Game& g, const Word& noun, const Word& preposition, const Word& object);
void Fire(Game& g, const Word& noun, const Word& preposition, const Word& object);
void Throw(Game& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
