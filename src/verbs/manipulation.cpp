// Placeholder until these verbs are built.
#include "verbs/manipulation.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void TurnNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void PushNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void PullNoun(Game& g, const Word&, const Word&, const Word&) { NotYetBuilt(g); }
void PlayNoun(Game& g, const Word&) { NotYetBuilt(g); }
void ChangeLocations(Game& g, const Word&) { NotYetBuilt(g); }
void SayMagicWord(Game& g) { NotYetBuilt(g); }

}  // namespace yarne
