// Placeholder until these verbs are built.
#include "verbs/food_light.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void EatNoun(Game& g, const Word&) { NotYetBuilt(g); }
void DrinkNoun(Game& g, const Word&) { NotYetBuilt(g); }
void ReadNoun(Game& g, const Word&) { NotYetBuilt(g); }
void LightNoun(Game& g, const Word&) { NotYetBuilt(g); }
void ExtinguishNoun(Game& g, const Word&) { NotYetBuilt(g); }

}  // namespace yarne
