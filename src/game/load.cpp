// Placeholder until the loader lands.
#include "game/load.h"

#include "game/game.h"

namespace yarne {
void LoadGame(Game&) {}
}  // namespace yarne
