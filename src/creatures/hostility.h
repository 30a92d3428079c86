// What the creatures do after every command.
#pragma once

namespace yarne {

struct Game;

// Advances the running turn counters; hostile creatures act here too.
void CreaturePhase(Game& g);

}  // namespace yarne
