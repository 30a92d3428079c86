// Taking, wearing, dropping and removing things.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void TakeNoun(Game& g, const Word& noun);
void WearNoun(Game& g, const Word& noun);
void DropNoun(Game& g, const Word& noun);
void TakeAll(Game& g);
void WearAll(Game& g);
void DropAll(Game& g);
void RemoveAll(Game& g);

}  // namespace yarne
