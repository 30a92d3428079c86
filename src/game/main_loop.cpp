// Placeholder until the main loop lands.
#include "game/main_loop.h"

#include "game/game.h"

namespace yarne {
void PlayGame(Game& g) {
    while (true) g.Io.ReadKey();
}
}  // namespace yarne
