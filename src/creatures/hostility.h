// What the creatures do after every command.
#pragma once

namespace yarne {

struct GameParts;

// Advances the running turn counters; hostile creatures act here too.
void CreaturePhase(GameParts& g);

}  // namespace yarne
