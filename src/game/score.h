// The score and the end of the game.
#pragma once

#include <cstdint>

namespace yarne {

struct Game;

std::int16_t TotalScore(const Game& g);
void ConfirmQuit(Game& g);
void EndGame(Game& g);

}  // namespace yarne
