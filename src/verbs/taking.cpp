// Placeholder until these verbs are built.
#include "verbs/taking.h"

#include "console/console.h"
#include "game/game.h"

namespace yarne {
namespace {
void NotYetBuilt(Game& g) { OutLn(g, "Sorry, you can't do that...."); }
}  // namespace

void TakeNoun(Game& g, const Word&) { NotYetBuilt(g); }
void WearNoun(Game& g, const Word&) { NotYetBuilt(g); }
void DropNoun(Game& g, const Word&) { NotYetBuilt(g); }
void TakeAll(Game& g) { NotYetBuilt(g); }
void WearAll(Game& g) { NotYetBuilt(g); }
void DropAll(Game& g) { NotYetBuilt(g); }
void RemoveAll(Game& g) { NotYetBuilt(g); }

}  // namespace yarne
