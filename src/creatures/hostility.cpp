#include "creatures/hostility.h"

#include "game/game.h"

namespace yarne {
namespace {

void AdvanceTurnCounters(Game& g) {
    for (auto& counter : g.W.State.TurnCounters)
        if (counter > 0) ++counter;
}

}  // namespace

void CreaturePhase(Game& g) { AdvanceTurnCounters(g); }

}  // namespace yarne
