// Looking closely at a thing, a creature or a door.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct GameParts;

void ExamineNoun(GameParts& g, const Word& noun);

}  // namespace yarne
