// The score and the end of the game.
#pragma once

#include <cstdint>

namespace yarne {

struct Game;

void ConfirmQuit(Game& g);
void EndGame(Game& g);

}  // namespace yarne
