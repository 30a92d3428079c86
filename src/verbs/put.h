// Putting a thing in, on, under or beside another.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void PutNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object);

}  // namespace yarne
