// Saving the game to a file and restoring it.
#pragma once

#include "world/fixed_string.h"

namespace yarne {

struct Game;

void SaveGame(Game& g);
void RestoreGame(Game& g);

}  // namespace yarne
