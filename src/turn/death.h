// Death and resurrection.
#pragma once

namespace yarne {

struct Game;

// Offers a dead player a resurrection, at most three times a game. On return
// PlayerDead is clear when the player lives on, set when the game is over.
void HandleDeath(Game& g);

}  // namespace yarne
