// Routing a parsed command to its built-in verb.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void DispatchVerb(Game& g, const Word& verb, const Word& noun, const Word& preposition,
                  const Word& object);

}  // namespace yarne
