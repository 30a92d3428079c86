// The score and the end of the game.
#pragma once

#include <cstdint>

namespace yarne {

struct Game;

// Asks whether the player means to quit; true for a YES.
bool ConfirmQuit(Game& g);
void EndGame(Game& g);

}  // namespace yarne
