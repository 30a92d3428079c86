// Taking, wearing, dropping and removing things.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void TakeNoun(GameParts& g, const Word& noun);
void WearNoun(GameParts& g, const Word& noun);
void DropNoun(GameParts& g, const Word& noun);
void TakeAll(GameParts& g);
void WearAll(GameParts& g);
void DropAll(GameParts& g);
void RemoveAll(GameParts& g);

}  // namespace yarne
