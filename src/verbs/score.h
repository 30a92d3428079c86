// The score and the end of the game.
#pragma once

#include <cstdint>

namespace yarne {

struct GameParts;

// Asks whether the player means to quit; true for a YES.
bool ConfirmQuit(GameParts& g);
void EndGame(GameParts& g);

}  // namespace yarne
